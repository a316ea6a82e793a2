// Copyright (c) Vistrel developers
// The duty roster window: construction, the answers that fill its tables, and the sends.
#include "roster/dutyrosterwidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "net/compressionsetting.h"
#include "net/tcpclient.h"
#include "roster/rostergrid.h"
#include "roster/rostertext.h"
#include "ui/qmymessagebox.h"
#include "ui_dutyrosterwidget.h"
#include "wire/compression.h"

#include <QCalendarWidget>
#include <QMenu>

namespace {

// The one status that the four save answers below take as success; any other value brings up an
// error box.
constexpr int savedStatus = 1;
/// The server keeps alarm program actions 1001 to 1099 for duty groups.
constexpr int firstGroupAction = roster::groupCodeBase;
// ViewDienstGroep compares with both bounds exclusively, so neither the base code nor this end
// value counts as a duty group action.
constexpr int groupActionEnd = roster::groupCodeBase + roster::groupSlotCount - 1;
// Columns of the alarm programming table that hold the action for a true and for a false
// condition; ViewDienstGroep picks the group code by the column it is given.
constexpr int trueColumn = 3;
constexpr int falseColumn = 4;

// Unpacks first and then reads the bytes as Latin-1, the same encoding the sends use through
// toLatin1.
QString payloadText(qint16 compression, const QByteArray &payload)
{
    return QString::fromLatin1(wire::unpackPayload(compression, payload));
}

} // namespace

// Without a client the constructor stops after setting up the form: no signals are connected, and
// the menu and its actions stay null.
DutyRosterWidget::DutyRosterWidget(TcpClient *tcpClient, DBMemory *dbMemory, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::DutyRosterWidget>())
    , m_dbMemory(dbMemory)
    , m_mainWindow(parent)
{
    m_ui->setupUi(this);
    // Must come before the requests at the end of the constructor, because they carry the
    // widgetRef of this registration.
    if (tcpClient)
        m_registration.reset(tcpClient, this);
    m_ui->ledenwijzigen->hide();
    if (!tcpClient)
        return;

    // The requested period runs from 1 January of this year to the last second of next year. On 15
    // May 2024 that gives 20240101000000 and 20251231235959.
    const QDate today = Clock::instance().now().date();
    const QString start =
        QDateTime(QDate(today.year(), 1, 1), QTime(0, 0)).toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString end = QDateTime(QDate(today.year() + 1, 12, 31), QTime(23, 59, 59))
                            .toString(QStringLiteral("yyyyMMddHHmmss"));
    m_ui->cboDienstGroep->hide();
    m_ui->label_3->hide();
    m_ui->Groepbutton->hide();
    m_ui->dateEdit->setDate(today);
    if (QCalendarWidget *calendar = m_ui->dateEdit->calendarWidget()) {
        calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        calendar->setFirstDayOfWeek(Qt::Monday);
    }

    // The right is asked once here, so these three connections are settled for the life of the
    // window. Editing slots such as ChangeGroeps ask it again when they run.
    if (canChangeRoster()) {
        connect(m_ui->tableWidget, &QTableWidget::cellDoubleClicked, this,
                &DutyRosterWidget::ChangeDutyView);
        // ViewDienstGroep has three overloads; the one without arguments is chosen here and stands
        // for the currently selected group (change 1).
        connect(m_ui->ledenwijzigen, &QPushButton::clicked, this,
                qOverload<>(&DutyRosterWidget::ViewDienstGroep));
        connect(m_ui->allgroups, &QPushButton::clicked, this, &DutyRosterWidget::ChangeGroeps);
    }
    connect(m_ui->tableWidget->verticalHeader(), &QHeaderView::sectionClicked, this,
            &DutyRosterWidget::SchedularTask);
    connect(m_ui->alarmgroepbutton, &QPushButton::clicked, this, &DutyRosterWidget::ViewAlarmProg);
    connect(m_ui->cboDienstGroep, qOverload<int>(&QComboBox::currentIndexChanged), this,
            qOverload<>(&DutyRosterWidget::buildDutyRoster));
    connect(m_ui->Groepbutton, &QPushButton::clicked, this, &DutyRosterWidget::buildDutyRosterMG);
    for (QRadioButton *button : {m_ui->schaaldag, m_ui->schaalmaand, m_ui->schaalweek})
        connect(button, &QRadioButton::clicked, this,
                qOverload<>(&DutyRosterWidget::buildDutyRoster));
    connect(m_ui->schaaljaar, &QRadioButton::clicked, this, &DutyRosterWidget::JaarSchaal);
    // Connected after setDate above, so setting the initial date does not build a roster before
    // any table has arrived.
    connect(m_ui->dateEdit, &QDateEdit::dateChanged, this,
            qOverload<>(&DutyRosterWidget::buildDutyRoster));
    connect(m_ui->tableWidget->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &DutyRosterWidget::ChangeDateSchaal);
    // Qt emits customContextMenuRequested under this policy alone; with the default policy the
    // connection below would never fire.
    m_ui->tableWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_ui->tableWidget, &QWidget::customContextMenuRequested, this,
            &DutyRosterWidget::ChangeMultiDutyView);

    // The actions are children of this window and the menu is a child of the table, so Qt deletes
    // them and the destructor needs no code for them.
    actAddToDienst = new QAction(tr("Add to Dutyroster"), this);
    actRemoveFromDienst = new QAction(tr("Remove from Dutyroster"), this);
    connect(actAddToDienst, &QAction::triggered, this, &DutyRosterWidget::Add_ToDienst);
    connect(actRemoveFromDienst, &QAction::triggered, this, &DutyRosterWidget::Remove_FromDienst);
    dutyMenu = new QMenu(m_ui->tableWidget);
    dutyMenu->addAction(actAddToDienst);
    dutyMenu->addAction(actRemoveFromDienst);

    // The users first: the members take their colours from them.
    const qint16 widgetRef = m_registration.widgetRef();
    // The level and the reference are read now and captured by value, because the queued call runs
    // later in the client's thread and must not reach into this widget. With the client as context
    // object, Qt drops the call if the client is deleted first.
    const qint16 level = compression();
    QMetaObject::invokeMethod(
        tcpClient,
        [tcpClient, widgetRef, level, start, end] {
            tcpClient->RequestDutyRosterUsers(widgetRef, level);
            tcpClient->RequestDutyRoster(widgetRef, start, end);
            tcpClient->RequestDutyRoster(widgetRef, level);
        },
        Qt::QueuedConnection);
}

// Defaulted here and not in the header, because the unique_ptr to the form needs the complete Ui
// class, which the header only declares.
DutyRosterWidget::~DutyRosterWidget() = default;

TcpClient *DutyRosterWidget::client() const
{
    return m_registration.client();
}

// Answers false once the DBMemory is gone, since the QPointer turns null by itself.
bool DutyRosterWidget::canChangeRoster() const
{
    return m_dbMemory && m_dbMemory->hasPrivilege(Privilege::DutyRoster, Access::Write);
}

qint16 DutyRosterWidget::compression() const
{
    return compressionsetting::of(m_mainWindow, -1);
}

// Refills the tables from one combined answer and draws the roster last, when they are all in
// place. The two time stamps and the unnamed byte array are not used.
void DutyRosterWidget::LeesDatabases(QString, QString, qint16 iCompressie, QByteArray baDienst,
                                     QByteArray baAlrmBelD, QByteArray baDG, QByteArray,
                                     QByteArray baAlarmProg, QByteArray baAlrmCode)
{
    rostertext::readDutyGroups(payloadText(iCompressie, baDienst), m_tables);
    rostertext::readMembers(payloadText(iCompressie, baAlrmBelD), m_tables);
    rostertext::readAlarmCodes(payloadText(iCompressie, baAlrmCode), m_tables.alarmCodes);
    // The unpacked bytes are kept as a member next to the texts read from them.
    m_tables.monthTextPayload = wire::unpackPayload(iCompressie, baDG);
    rostertext::readMonthTexts(m_tables.monthTextPayload, m_tables.monthTexts);
    rostertext::readAlarmProgram(payloadText(iCompressie, baAlarmProg), m_tables.alarmProgram);
    // Checking a radio button in code does not emit clicked, the signal connected in the
    // constructor, so the roster has to be built explicitly afterwards.
    m_ui->schaalmaand->setChecked(true);
    buildDutyRosterMG();
}

void DutyRosterWidget::responseDutyRoster(qint16 iCompressie, QByteArray baDutyRoster)
{
    rostertext::readDutyRosterEntries(payloadText(iCompressie, baDutyRoster),
                                      m_tables.dutyRosterEntries);
}

void DutyRosterWidget::responseDutyRosterUsers(qint16 iCompressie, QByteArray baUsers)
{
    if (!m_dbMemory)
        return;
    const QString text = payloadText(iCompressie, baUsers);
    // An empty text leaves the users already held untouched.
    if (!text.isEmpty())
        rostertext::readUsers(text, m_tables.rosterUsers);
}

// Second half of ViewDienstGroep: the answer supplies the users who may be listed, and the two
// pending values tell ChangeGroepLeden which group was asked for and how to redraw afterwards. An
// empty answer opens no dialog.
void DutyRosterWidget::responseDutyRosterUsersCond(qint16 iCompressie, QByteArray baUsers)
{
    if (!m_dbMemory)
        return;
    const QString text = payloadText(iCompressie, baUsers);
    if (text.isEmpty())
        return;
    // Cleared first so that users from an earlier answer do not pass the filter in
    // ChangeGroepLeden.
    m_tables.conditionUsers.clear();
    rostertext::readUsers(text, m_tables.conditionUsers);
    ChangeGroepLeden(pendingGroupCode, pendingChange);
}

void DutyRosterWidget::setIconSize(QSize)
{
    // The window's buttons keep the size of their form.
}

// Does nothing for an empty text or without a client. The packed bytes are captured by value
// because the send is queued and runs after this method has returned.
void DutyRosterWidget::sendGroupText(const QString &text)
{
    TcpClient *link = client();
    if (!link || text.isEmpty())
        return;
    const QByteArray packed = qCompress(text.toLatin1(), -1);
    const qint16 widgetRef = m_registration.widgetRef();
    QMetaObject::invokeMethod(
        link, [link, widgetRef, packed] { link->SendDutyRoster(widgetRef, -1, packed); },
        Qt::QueuedConnection);
}

// Redraws from the local tables at once, without waiting for the server; responseSaveDutyRoster
// later just reports the outcome.
void DutyRosterWidget::sendAllDutyGroups()
{
    sendGroupText(rostertext::allGroupsText(m_tables.dutyGroups));
    buildDutyRosterMG();
}

// With keep false the group's name stays in the map but points to slot 0. The single group is
// redrawn when showGroup is set and the combo box has a selection, otherwise the overview of
// groups.
void DutyRosterWidget::sendDutyGroup(int slot, bool keep, bool showGroup)
{
    const QString name = m_tables.dutyGroups.value(slot).name;
    m_tables.groupSlotByName.insert(name, keep ? qint16(slot) : qint16(0));
    sendGroupText(rostertext::groupText(m_tables.dutyGroups, slot, keep));
    if (showGroup && m_ui->cboDienstGroep->currentIndex() >= 0)
        buildDutyRoster(0, 0);
    else
        buildDutyRosterMG();
}

// Shows the outcome and nothing more: after a failure the local tables keep the changed groups.
void DutyRosterWidget::responseSaveDutyRoster(qint16 iStatus)
{
    if (iStatus == savedStatus)
        QMyMessageBox::information(this, tr("Dutyroster"), tr("Saving OK"));
    else
        QMyMessageBox::critical(this, tr("Dutyroster"), tr("General error while saving "));
}

// Success stays silent, as one plan in SchedularTask can upload several months. Status 0 gets the
// general text, other failures show their number.
void DutyRosterWidget::responseSaveDGTXT(qint16 iStatus)
{
    if (iStatus == savedStatus)
        return;
    QMyMessageBox::critical(this, tr("DGTXT"),
                            iStatus == 0 ? tr("General error while saving ")
                                         : QString::number(iStatus));
}

void DutyRosterWidget::responseSaveAlrmCode(qint16 iStatus)
{
    if (iStatus == savedStatus)
        QMyMessageBox::information(this, tr("Alarmcode"), tr("Saving OK"));
    else
        QMyMessageBox::critical(this, tr("Alarmcode"), tr("General error while saving "));
}

void DutyRosterWidget::responseSaveAlarmProg(qint16 iStatus)
{
    if (iStatus != savedStatus)
        QMyMessageBox::critical(this, tr("Error Alarmprogramming"), tr("Not saved"));
}

void DutyRosterWidget::uploadMonth(const QString &month, int slot, int count)
{
    TcpClient *link = client();
    if (!link || !canChangeRoster())
        return;
    // Month texts are keyed by month and a slot padded to two digits: month 202405 and slot 7 give
    // 20240507. A slot of 100 takes three digits.
    const QString key = month + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
    const QByteArray packed =
        qCompress(rostertext::monthUpload(month, slot, count, m_tables.monthTexts.value(key)), -1);
    const qint16 widgetRef = m_registration.widgetRef();
    QMetaObject::invokeMethod(
        link, [link, widgetRef, packed] { link->RequestSaveDGTXT(widgetRef, -1, packed); },
        Qt::QueuedConnection);
}

void DutyRosterWidget::SaveDGTXT()
{
    const QDate date = m_ui->dateEdit->date();
    uploadMonth(date.toString(QStringLiteral("yyyyMM")), currentGroupSlot(),
                rostertext::monthSlots(date));
}

void DutyRosterWidget::SaveMeerdereDGTXT(QString datum)
{
    // The server takes the longest month's count for every month of a pattern.
    constexpr int patternCount = 31 * roster::slotsPerDay;
    // The upload is for the group selected at this moment, and its text is read from
    // m_tables.monthTexts, so a pattern must be applied there before this is called.
    uploadMonth(datum, currentGroupSlot(), patternCount);
}

// First half of opening a group's members: it settles the group, remembers it and asks the server
// for the eligible users; the dialog opens when responseDutyRosterUsersCond arrives. With change 0
// the group comes from a cell of the alarm program, with change 1 the selected group serves when
// no code is found.
void DutyRosterWidget::ViewDienstGroep(int row, int kolom, int change)
{
    pendingChange = qint16(change);
    pendingGroupCode = 0;
    int groupCode = 0;
    if (change == 0) {
        if (row < 0 || row >= m_tables.alarmProgram.size())
            return;
        // This reference points into the table, and Alarmgroepen runs a dialog during which
        // answers may replace that table, so it must not be read after that call. The group code
        // is then still 0 and the method returns below.
        const AlarmProgramLine &line = m_tables.alarmProgram.at(row);
        if (kolom == 0 && line.marker != QLatin1String("NA"))
            Alarmgroepen(row);
        else if (kolom == trueColumn)
            groupCode = line.trueAction.toInt();
        else if (kolom == falseColumn)
            groupCode = line.falseAction.toInt();
    }
    // Text that is no number becomes 0 and fails this test. Action 1012 passes, is remembered as
    // 1012 and is requested as slot 12.
    const bool groupAction = groupCode > firstGroupAction && groupCode < groupActionEnd;
    if (!groupAction && change != 1)
        return;
    pendingGroupCode = qint16(groupAction ? groupCode : 0);
    int group = pendingGroupCode != 0 ? pendingGroupCode : currentGroupSlot();
    if (group > roster::groupCodeBase)
        group -= roster::groupCodeBase;
    TcpClient *link = client();
    if (!link)
        return;
    const qint16 widgetRef = m_registration.widgetRef();
    const qint16 level = compression();
    QMetaObject::invokeMethod(
        link,
        [link, widgetRef, level, group] {
            link->RequestDutyRosterUsersCond(widgetRef, level, qint16(group));
        },
        Qt::QueuedConnection);
}

void DutyRosterWidget::ViewDienstGroep(int row, int kolom)
{
    ViewDienstGroep(row, kolom, 0);
}

void DutyRosterWidget::ViewDienstGroep()
{
    ViewDienstGroep(0, 0, 1);
}

void DutyRosterWidget::CommandSendTestAlarm(QString text, QString prioriteit, QString alarmcode)
{
    TcpClient *link = client();
    if (!link || !canChangeRoster())
        return;
    QMetaObject::invokeMethod(
        link,
        [link, text, prioriteit, alarmcode] {
            link->CommandSendTestAlarm(text, prioriteit, alarmcode);
        },
        Qt::QueuedConnection);
}

// Changes the table in memory and sends nothing; the upload happens in ViewAlarmProg once its
// dialog is accepted. Deleterow works the same way.
void DutyRosterWidget::Insertrow(int row)
{
    if (canChangeRoster())
        rostertext::insertProgramRow(m_tables.alarmProgram, row);
}

void DutyRosterWidget::Deleterow(int row)
{
    if (canChangeRoster())
        rostertext::deleteProgramRow(m_tables.alarmProgram, row);
}

// Takes a code or a slot, with 0 standing for the selected group: 1012 and 12 both give 12.
// Callers must test for -1 before they index dutyGroups, which may still be empty.
int DutyRosterWidget::groupSlotOf(int nummer) const
{
    int slot = nummer != 0 ? nummer : currentGroupSlot();
    if (slot > roster::groupCodeBase)
        slot -= roster::groupCodeBase;
    return slot >= 0 && slot < m_tables.dutyGroups.size() ? slot : -1;
}

void DutyRosterWidget::showUnknownGroup(int value)
{
    QMyMessageBox::warning(this, tr("Dutyroster"), tr("Unknown group %1").arg(value));
}
