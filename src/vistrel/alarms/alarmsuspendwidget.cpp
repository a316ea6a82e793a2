// Copyright (c) Vistrel developers
// The alarm suspension list: the list answer, suspending and clearing all, one alarm through
// the dialog, the confirmations and stepping through the rows for the dialog.
#include "alarms/alarmsuspendwidget.h"

#include "alarms/alarmresources.h"
#include "alarms/alarmsuspend.h"
#include "alarms/alarmsuspendmodel.h"
#include "alarms/logging.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "net/compressionsetting.h"
#include "net/requestprogress.h"
#include "net/tcpclient.h"
#include "ui/childmessageboxes.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_alarmsuspendwidget.h"
#include "wire/compression.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>

namespace {
// Fetches the suspended alarms over the link, shows them in a sortable table and sends new hours
// back. The constructor queues the list request and the answer fills the model; changes go out
// through sendAlarmSuspend() or sendAllAlarmSuspend(), which both end in send(). Sending leaves
// the rows as they are: an hour changes in the model when the server confirms that it is stored.
// The sorted proxy and the model number their rows differently, so code that goes from one to the
// other has to map the index.
constexpr int rowHeight = 22;
constexpr int confirmingPercent = 50;
constexpr int applyingPercent = 75;
} // namespace

AlarmSuspendWidget::AlarmSuspendWidget(TcpClient *tcpClient, DBMemory *dataStore, int iLokNr,
                                       QWidget *mainWindow)
    : QWidget(mainWindow)
    , m_ui(std::make_unique<Ui::AlarmSuspendWidget>())
    , m_dataStore(dataStore)
    , m_mainWindow(mainWindow)
    , m_station(iLokNr)
{
    initAlarmResources();
    m_ui->setupUi(this);
    if (tcpClient)
        m_registration.reset(tcpClient, this);
    m_compression = compressionsetting::of(m_mainWindow, m_compression);
    suspendtext::prepareEditor(m_ui->dtSuspend);
    m_ui->dtSuspend->setDateTime(suspendtext::editorNow());
    // A list of all stations offers no suspending in bulk: the box is hidden here and its signals
    // stay unconnected below.
    if (m_station < 1)
        m_ui->gbSuspendAll->hide();

    m_model = new AlarmSuspendModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(AlarmSuspendModel::SortRole);
    QTableView *table = m_ui->tableView;
    table->setModel(m_proxy);
    // Column -1 means no sort, so the rows start in the order in which they were appended.
    table->sortByColumn(-1, Qt::AscendingOrder);
    table->setColumnHidden(AlarmSuspendModel::ReferenceColumn, true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's minimum would make rows taller than the list's 22 pixels.
    table->verticalHeader()->setMinimumSectionSize(rowHeight);
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    if (TcpClient *client = m_registration.client()) {
        // The request runs later, in the event loop of the client's thread. It gets copies of the
        // values because the widget may be gone by then.
        const qint16 widgetRef = m_registration.widgetRef();
        const qint16 station = qint16(m_station);
        const qint16 level = m_compression;
        QMetaObject::invokeMethod(
            client,
            [client, widgetRef, station, level] {
                client->requestAlarmSuspendList(widgetRef, station, level);
            },
            Qt::QueuedConnection);
    }
    requestprogress::update(m_mainWindow, requestprogress::requested);

    // An absent store counts as no right. What follows only connects signals, so the early returns
    // leave the double click or the group box without effect.
    const bool maySuspend =
        m_dataStore && m_dataStore->hasStationPrivilege(Privilege::AlarmSuspension, Access::Write,
                                                         m_station);
    if (!maySuspend) {
        // Listing only: nothing here can change a suspension, so nothing looks as if it could.
        m_ui->gbSuspendAll->setEnabled(false);
        return;
    }
    connect(table, &QAbstractItemView::doubleClicked, this,
            &AlarmSuspendWidget::itemDoubleClicked);
    if (m_station < 1)
        return;
    // These are clicked signals, not toggled ones: the code also checks the boxes itself, and
    // setChecked() does not emit clicked, so the handlers do not set each other off.
    connect(m_ui->gbSuspendAll, &QGroupBox::clicked, this, &AlarmSuspendWidget::suspendClicked);
    connect(m_ui->cbSuspendAll, &QCheckBox::clicked, this,
            &AlarmSuspendWidget::suspendAllClicked);
    connect(m_ui->cbClearAll, &QCheckBox::clicked, this, &AlarmSuspendWidget::clearAllClicked);
    connect(m_ui->pbApplySuspend, &QPushButton::clicked, this,
            &AlarmSuspendWidget::applySuspendClicked);
    connect(m_ui->pbApplyClear, &QPushButton::clicked, this,
            &AlarmSuspendWidget::applyClearClicked);
}

AlarmSuspendWidget::~AlarmSuspendWidget()
{
    // The dialog or a box may be open on the stack of the code that asked: they leave the
    // window, so that it does not delete them under that code, and close.
    closeChildDialogs(this);
}

QTableView *AlarmSuspendWidget::tableView() const
{
    return m_ui->tableView;
}

// The list.

void AlarmSuspendWidget::responseAlarmSuspendList(qint16 iLokNr, qint16 iCompressie,
                                                  const QByteArray &alarmSuspendList)
{
    Q_UNUSED(iLokNr)
    requestprogress::update(m_mainWindow, requestprogress::answered);
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, alarmSuspendList));
    // An empty text leaves the table and the group box as they were, but the progress still has to
    // be reported as done.
    if (text.isEmpty()) {
        requestprogress::update(m_mainWindow, requestprogress::done);
        return;
    }
    // An empty name makes readList() show the station's key instead.
    const auto nameOf = [this](const QString &key) {
        return m_dataStore && m_dataStore->hasStation(key) ? m_dataStore->station(key).name()
                                                           : QString();
    };
    const QVector<SuspendedAlarm> alarms = suspendtext::readList(text, nameOf);
    m_model->appendAlarms(alarms);
    // The columns are sized after the rows are in, because their width is measured from the
    // contents.
    m_ui->tableView->resizeColumnsToContents();
    m_ui->tableView->horizontalHeader()->setStretchLastSection(true);
    applyCommonHour(alarms);
    requestprogress::update(m_mainWindow, requestprogress::done);
}

// Shows an hour in the group box only when all alarms passed in agree on it. Twice "2024030112"
// sets the editor to 1 March 2024, 12:00; one alarm with an empty or different hour unchecks the
// box. An empty vector unchecks it too, since `same` then starts as false.
void AlarmSuspendWidget::applyCommonHour(const QVector<SuspendedAlarm> &alarms)
{
    QString common;
    bool same = !alarms.isEmpty();
    for (const SuspendedAlarm &alarm : alarms) {
        if (alarm.hour.isEmpty() || (!common.isEmpty() && alarm.hour != common)) {
            same = false;
            break;
        }
        common = alarm.hour;
    }
    // Alarms that agree on a text that is no hour are treated like alarms that differ.
    const QDateTime value = suspendtext::editorValue(common);
    if (!same || !value.isValid()) {
        m_ui->gbSuspendAll->setChecked(false);
        return;
    }
    // Every listed alarm is suspended until the same hour: the group box shows it.
    m_ui->dtSuspend->setDateTime(value);
    m_ui->gbSuspendAll->setChecked(true);
    m_ui->cbSuspendAll->setChecked(true);
    // The click handlers do not run for changes made in code, so the enabled states they would set
    // are set here.
    m_ui->dtSuspend->setEnabled(true);
    m_ui->pbApplySuspend->setEnabled(true);
    m_ui->cbClearAll->setChecked(false);
    m_ui->pbApplyClear->setEnabled(false);
}

// The group box.

void AlarmSuspendWidget::suspendClicked(bool b)
{
    if (!b)
        return;
    // Checking a QGroupBox enables its children. This takes that back for the controls whose own
    // check box is off; unchecking needs nothing, as the group box then disables them itself.
    if (!m_ui->cbSuspendAll->isChecked()) {
        m_ui->dtSuspend->setEnabled(false);
        m_ui->pbApplySuspend->setEnabled(false);
    }
    if (!m_ui->cbClearAll->isChecked())
        m_ui->pbApplyClear->setEnabled(false);
}

// Together with clearAllClicked() this keeps the two boxes exclusive: after a click on either one,
// exactly one is checked and only its controls are enabled. Unchecking this box therefore checks
// the other.
void AlarmSuspendWidget::suspendAllClicked(bool b)
{
    m_ui->dtSuspend->setEnabled(b);
    m_ui->pbApplySuspend->setEnabled(b);
    m_ui->cbClearAll->setChecked(!b);
    m_ui->pbApplyClear->setEnabled(!b);
}

void AlarmSuspendWidget::clearAllClicked(bool b)
{
    m_ui->pbApplyClear->setEnabled(b);
    m_ui->cbSuspendAll->setChecked(!b);
    m_ui->dtSuspend->setEnabled(!b);
    m_ui->pbApplySuspend->setEnabled(!b);
}

void AlarmSuspendWidget::applySuspendClicked()
{
    // The question runs its own event loop, in which this widget can be deleted. The guarded
    // pointer is tested after the answer and before a member is used, so a late "Yes" does
    // nothing.
    const QPointer<AlarmSuspendWidget> alive(this);
    if (QMyMessageBox::question(this, tr("Vistrel"),
                                tr("Are you sure you want to suspend all alarms?")) !=
            QMessageBox::Yes ||
        !alive)
        return;
    sendAllAlarmSuspend(suspendtext::hourOf(m_ui->dtSuspend->dateTime()));
}

void AlarmSuspendWidget::applyClearClicked()
{
    const QPointer<AlarmSuspendWidget> alive(this);
    if (QMyMessageBox::question(this, tr("Vistrel"),
                                tr("Are you sure you want to clear the suspend for all alarms?")) !=
            QMessageBox::Yes ||
        !alive)
        return;
    // Clearing takes the same path as suspending, with an empty hour: the record of alarm A1
    // starts with "A1|" and nothing follows for the hour.
    sendAllAlarmSuspend(QString());
}

// Sending.

QString AlarmSuspendWidget::record(const QString &reference, const QString &hour,
                                   const QString &stationKey) const
{
    // With tarnelDllServer() set a record is "A1|2024030112|S1", otherwise "A1|2024030112".
    const bool withStation = m_dataStore && m_dataStore->tarnelDllServer();
    return suspendtext::record(reference, hour, withStation ? stationKey : QString());
}

void AlarmSuspendWidget::sendAllAlarmSuspend(const QString &suspendUntil)
{
    // Tested again here because this is a public slot, which can be called without the controls
    // that the constructor leaves unconnected.
    if (!m_dataStore ||
        !m_dataStore->hasStationPrivilege(Privilege::AlarmSuspension, Access::Write, m_station))
        return;
    QStringList records;
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        // Walking the proxy gives the records in the order shown. Each row is mapped back because
        // the model's own numbers differ once the table is sorted.
        const SuspendedAlarm &alarm = m_model->alarm(m_proxy->mapToSource(m_proxy->index(row, 0)).row());
        if (!alarm.reference.isEmpty())
            records.append(record(alarm.reference, suspendUntil, alarm.stationKey));
    }
    // Without this an empty text would go out and be logged as one alarm.
    if (records.isEmpty())
        return;
    send(records.join(QLatin1Char(';')));
}

void AlarmSuspendWidget::sendAlarmSuspend(const QString &alarmRef, const QString &suspendUntil,
                                          const QString &lokRef)
{
    if (alarmRef.isEmpty() || !m_dataStore ||
        !m_dataStore->hasStationPrivilege(Privilege::AlarmSuspension, Access::Write, m_station))
        return;
    send(record(alarmRef, suspendUntil, lokRef));
}

// Packs the joined records and hands them to the link. Callers must have tested m_dataStore, whose
// user id is read here without a check.
void AlarmSuspendWidget::send(const QString &text)
{
    if (!m_registration.client())
        return;
    const QByteArray plain = text.toLatin1();
    // Level 0 sends the plain bytes, without the length that qCompress() puts in front; -1 is
    // zlib's default level.
    const QByteArray payload = m_compression == 0 ? plain : qCompress(plain, m_compression);
    const quint16 userId = m_dataStore->userId();
    // The level travels with the payload; -1 becomes 65535 in this type.
    const quint16 level = quint16(m_compression);
    // Records are joined by ';', so three records hold two separators, hence the + 1.
    qCInfo(lcAlarmSuspension) << "sending suspension hours of" << text.count(QLatin1Char(';')) + 1
                              << "alarms";
    m_registration.request([userId, level, payload](TcpClient &client, qint16 widgetRef) {
        client.requestSendAlarmSuspend(widgetRef, userId, level, payload);
    });
    requestprogress::start(m_mainWindow.data(), tr("Sending Alarm Suspend"), 0);
}

void AlarmSuspendWidget::responseSendAlarmSuspend(qint16 iCompressie,
                                                  const QByteArray &alarmSuspend)
{
    requestprogress::update(m_mainWindow, confirmingPercent);
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, alarmSuspend));
    if (text.isEmpty()) {
        requestprogress::update(m_mainWindow, requestprogress::done);
        return;
    }
    requestprogress::update(m_mainWindow, applyingPercent);
    QString errors;
    const QVector<SuspendConfirmation> confirmations = suspendtext::readConfirmations(text);
    for (const SuspendConfirmation &confirmation : confirmations) {
        const int row = m_model->rowOf(confirmation.reference);
        // A confirmation for an alarm that is not in this list is skipped, whether it was stored
        // or refused.
        if (row < 0)
            continue;
        if (confirmation.status >= 1) {
            // The row takes the hour the server confirms, not the one that was sent.
            m_model->setHour(row, confirmation.hour);
            continue;
        }
        // This text remains for a status below -2; the three known ones replace it.
        QString prefix = tr("Unknow error: ");
        if (confirmation.status == 0)
            prefix = tr("Alarm reference error: ");
        else if (confirmation.status == -1)
            prefix = tr("Database error: ");
        else if (confirmation.status == -2)
            prefix = tr("Message error: ");
        const SuspendedAlarm &alarm = m_model->alarm(row);
        errors += prefix + QLatin1Char(' ') + alarm.stationName + QLatin1Char(' ') +
                  alarm.description + QLatin1Char('\n');
    }
    // Reported before the box opens, which would otherwise hold the progress back until the user
    // closes it. No member is read after the box, as the widget may be gone by then.
    requestprogress::update(m_mainWindow, requestprogress::done);
    if (!errors.isEmpty())
        QMyMessageBox::critical(this, tr("Vistrel"), tr("Error sending alarm suspend\n\n") + errors);
}

// One alarm.

void AlarmSuspendWidget::itemDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid() || index.model() != m_proxy)
        return;
    // A copy, because the model's rows can change while the dialog is open.
    const SuspendedAlarm alarm = m_model->alarm(m_proxy->mapToSource(index).row());
    // The dialog can be deleted while it is open; the guarded pointer is then null and the delete
    // below does nothing.
    const QPointer<AlarmSuspend> dialog = new AlarmSuspend(
        alarm.reference, alarm.stationName, alarm.description, alarm.hour, alarm.stationKey, this);
    Prompter::instance().exec(*dialog);
    delete dialog;
}

std::optional<SuspendedAlarm> AlarmSuspendWidget::nextAlarm(const QString &alarmRef)
{
    return step(alarmRef, 1);
}

std::optional<SuspendedAlarm> AlarmSuspendWidget::prevAlarm(const QString &alarmRef)
{
    return step(alarmRef, -1);
}

// Goes from reference to model row to shown row, adds the offset and maps back. With C, A, B
// shown, offset 1 from A gives row 1 + 1 = 2, alarm B; from B it gives 3, which is the row count,
// so nothing is returned and the selection stays.
std::optional<SuspendedAlarm> AlarmSuspendWidget::step(const QString &alarmRef, int offset)
{
    const int row = m_model->rowOf(alarmRef);
    if (row < 0)
        return std::nullopt;
    // The rows in the order shown: the walk follows the sort the user chose.
    const int shown = m_proxy->mapFromSource(m_model->index(row, 0)).row() + offset;
    if (shown < 0 || shown >= m_proxy->rowCount())
        return std::nullopt;
    const QModelIndex target = m_proxy->index(shown, 0);
    QTableView *table = m_ui->tableView;
    table->clearSelection();
    table->selectRow(shown);
    table->scrollTo(target);
    return m_model->alarm(m_proxy->mapToSource(target).row());
}
