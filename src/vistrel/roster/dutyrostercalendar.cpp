// Copyright (c) Vistrel developers
// The duty roster calendar window: the load chain, the view modes and the appointment edits.
#include "roster/dutyrostercalendar.h"

#include "core/clock.h"
#include "crypto/cipherkeys.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "net/compressionsetting.h"
#include "net/tcpclient.h"
#include "records/grouprecord.h"
#include "roster/appointment.h"
#include "roster/calendar.h"
#include "roster/calendartablemodel.h"
#include "roster/dutygroupproperties.h"
#include "roster/plandutygroup.h"
#include "roster/quickcalendarview.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_dutyrostercalendar.h"
#include "wire/compression.h"

#include <QMenu>

#include <algorithm>

namespace {

// Construction queues groupsRequest, and each answer then asks for the next list: the users,
// urgencyRequest, dutyGroupsRequest and finally appointmentsRequest for the current year. The
// order matters because users are filtered by the groups, and appointments are placed in the
// calendars made from the duty groups. The four save and remove numbers carry edits and stand
// outside this chain.
constexpr quint16 groupsRequest = 413;
constexpr quint16 urgencyRequest = 312;
constexpr quint16 dutyGroupsRequest = 381;
constexpr quint16 appointmentsRequest = 383;
constexpr quint16 saveAppointmentRequest = 385;
constexpr quint16 removeAppointmentRequest = 388;
constexpr quint16 saveGroupRequest = 389;
constexpr quint16 removeGroupRequest = 392;
constexpr int calendarSavedStatus = 1;
constexpr int newAppointmentMinutes = 30;
constexpr int calendarLastDecember = 31;
constexpr int calendarLastHour = 23;
constexpr int lastMinuteOrSecond = 59;
constexpr int colourParts = 3;
// Monday plus 6 days is the Sunday of the same week.
constexpr int scheduleLastDay = 6;

const QString &rosterTitle()
{
    static const QString title = QStringLiteral("Vistrel");
    return title;
}

QString stamp(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyyMMddHHmmss"));
}

} // namespace

// The steps depend on each other: the form comes first, then the view and the table model that
// share m_calendars, and the day view and the first request only when those exist. A negative icon
// size is stored as 0.
DutyRosterCalendar::DutyRosterCalendar(TcpClient *tcpClient, DBMemory *dbMemory, int iconSize,
                                       QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::DutyRosterCalendar>())
    , m_dbMemory(dbMemory)
    , m_mainWindow(parent)
    , m_iconSize(iconSize > 0 ? iconSize : 0)
{
    Q_INIT_RESOURCE(roster); // the view buttons' images
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/dienstrooster")));
    if (tcpClient)
        m_registration.reset(tcpClient, this);
    m_compression = compressionsetting::of(m_mainWindow, -1);

    m_ui->pbSchedule->hide();
    setViewButtons(true, false, false, false, false);
    connect(m_ui->pbDay, &QPushButton::toggled, this, &DutyRosterCalendar::toggleDayButton);
    connect(m_ui->pbWeek, &QPushButton::toggled, this, &DutyRosterCalendar::toggleWeekButton);
    connect(m_ui->pbMonth, &QPushButton::toggled, this, &DutyRosterCalendar::toggleMonthButton);
    connect(m_ui->pbSchedule, &QPushButton::toggled, this,
            &DutyRosterCalendar::toggleScheduleButton);
    connect(m_ui->pbWorkweek, &QPushButton::toggled, this,
            &DutyRosterCalendar::toggleWorkWeekButton);

    // The right is read once here to set up the button and the menu. The slots ask for it again
    // when they run, so a change of rights after construction still counts.
    const bool write = canChangeRoster();
    if (write)
        connect(m_ui->pbNewAppointment, &QPushButton::clicked, this,
                &DutyRosterCalendar::newAppointmentClicked);
    else
        m_ui->pbNewAppointment->setEnabled(false);
    connect(m_ui->pbToday, &QPushButton::clicked, this, &DutyRosterCalendar::todayButton);
    connect(m_ui->calendarWidget, &QCalendarWidget::selectionChanged, this,
            &DutyRosterCalendar::selectedDateChanged);
    connect(m_ui->calendarWidget, &QCalendarWidget::currentPageChanged, this,
            &DutyRosterCalendar::selectedDatePageChanged);

    const QDate today = Clock::instance().now().date();
    {
        // The calendar's signals are already connected but m_view does not exist yet. Without the
        // blocker, setting the date could run selectedDateChanged, which uses m_view.
        const QSignalBlocker blocker(m_ui->calendarWidget);
        m_ui->calendarWidget->setSelectedDate(today);
    }
    m_view = new QuickCalendarView(this);
    m_view->setMonth(today.year(), today.month());
    // The view gets the address of the member list, as the table model does below, so both work
    // from the same calendars as this window.
    m_view->setCalendars(&m_calendars);
    m_ui->viewLayout->addWidget(m_view);
    connect(m_view, &QuickCalendarView::appointmentProperties, this,
            &DutyRosterCalendar::appointmentProperties);
    connect(m_view, &QuickCalendarView::appointmentContextMenu, this,
            &DutyRosterCalendar::appointmentContextMenu);
    connect(m_view, &QuickCalendarView::dateExpanded, this, &DutyRosterCalendar::dateExpanded);

    m_tableModel = new CalendarTableModel(this);
    m_tableModel->setCalendars(&m_calendars);
    m_ui->tableView->setModel(m_tableModel);
    resizeGroupColumns();
    // The signal also carries a list of roles, which the lambda leaves out. A change made in the
    // table then redraws the calendar view through refreshView.
    connect(m_tableModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                dataChanged(topLeft, bottomRight);
            });
    connect(m_ui->tableView, &QWidget::customContextMenuRequested, this,
            &DutyRosterCalendar::showDutyGroupContextMenu);

    m_groupMenu = new QMenu(this);
    m_newGroupAction =
        m_groupMenu->addAction(tr("New dutygroup"), this, &DutyRosterCalendar::newDutyGroup);
    m_groupPropertiesAction = m_groupMenu->addAction(tr("Dutygroup properties"), this,
                                                     &DutyRosterCalendar::propertiesDutyGroup);
    m_groupMenu->addSeparator();
    m_removeGroupAction =
        m_groupMenu->addAction(tr("Remove dutygroup"), this, &DutyRosterCalendar::removeDutyGroup);
    m_newGroupAction->setEnabled(write);
    m_removeGroupAction->setEnabled(write);
    m_appointmentMenu = new QMenu(this);
    m_appointmentMenu->addAction(tr("New appointment"), this,
                                 &DutyRosterCalendar::newAppointmentClicked);
    // This action and the remove action are kept in members because appointmentContextMenu
    // switches them off when the click hit no appointment.
    m_appointmentPropertiesAction = m_appointmentMenu->addAction(
        tr("Appointment properties"), this, &DutyRosterCalendar::propertiesAlarmAppointment);
    m_appointmentMenu->addSeparator();
    m_removeAppointmentAction = m_appointmentMenu->addAction(
        tr("Remove appointment"), this, &DutyRosterCalendar::removeAlarmAppointment);

    // This uses m_view, so it can't move up to the place where the buttons get their first state.
    toggleDayButton(true);
    // These texts stay in use until the server sends others. The keys also act as a filter:
    // responseAlarmPrioDescription replaces texts only for letters found here.
    m_priorityTexts = {{QStringLiteral("A"), tr("High urgency (A)")},
                       {QStringLiteral("B"), tr("No urgency (B)")},
                       {QStringLiteral("D"), tr("Low urgency (D)")},
                       {QStringLiteral("C"), tr("Lowest urgency (C)")},
                       {QStringLiteral("H"), tr("Alarm non active (H)")}};

    // Starts the load chain. The call is queued, so it runs from the client's event loop, and the
    // reference is copied so the lambda doesn't touch this window.
    if (tcpClient) {
        const qint16 widgetRef = m_registration.widgetRef();
        QMetaObject::invokeMethod(
            tcpClient,
            [tcpClient, widgetRef] { tcpClient->requestNoParams(groupsRequest, widgetRef); },
            Qt::QueuedConnection);
    }
}

// The view's items point at the appointments: the view goes first.
DutyRosterCalendar::~DutyRosterCalendar()
{
    // Left to its parent, the view would be deleted in the QWidget destructor, which runs after
    // the members of this class, and with them the owned appointments, are gone.
    delete m_view;
    m_view = nullptr;
}

TcpClient *DutyRosterCalendar::client() const
{
    return m_registration.client();
}

// Without a DBMemory there is no right to change, so the window is then read-only.
bool DutyRosterCalendar::canChangeRoster() const
{
    return m_dbMemory && m_dbMemory->hasPrivilege(Privilege::DutyRoster, Access::Write);
}

// Returns true when the change is refused, after telling the user, so callers can simply leave on
// true. Code that only needs the answer without a message uses canChangeRoster.
bool DutyRosterCalendar::refuseChange()
{
    if (canChangeRoster())
        return false;
    QMyMessageBox::information(this, rosterTitle(),
                               tr("You do not have the right to change the duty roster."));
    return true;
}

// The counterpart of sendPayload: it unpacks according to the compression value that came with the
// answer and reads the bytes as Latin-1.
QString DutyRosterCalendar::payloadText(qint16 compression, const QByteArray &payload) const
{
    return QString::fromLatin1(wire::unpackPayload(compression, payload));
}

// Without a client nothing is sent and no error is shown. The text and numbers are copied into the
// queued call, so it doesn't depend on this window still being there.
void DutyRosterCalendar::sendPayload(quint16 number, const QString &text)
{
    TcpClient *link = client();
    if (!link)
        return;
    const qint16 widgetRef = m_registration.widgetRef();
    const qint16 level = m_compression;
    QByteArray bytes = text.toLatin1();
    // Level 0 sends the bytes as they are; other values go to qCompress, where -1 means the zlib
    // default. The level travels with the bytes in the same message.
    if (level != 0)
        bytes = qCompress(bytes, level);
    QMetaObject::invokeMethod(
        link,
        [link, number, widgetRef, level, bytes] {
            link->sendQIntQByteArray(number, widgetRef, level, bytes);
        },
        Qt::QueuedConnection);
}

// Asks for each year once. The year is noted before the answer arrives, so paging back and forth
// meanwhile sends no second request. Without a client the year is not noted and can still be asked
// for later.
void DutyRosterCalendar::requestAppointments(int year)
{
    TcpClient *link = client();
    if (!link || m_requestedYears.contains(year))
        return;
    m_requestedYears.insert(year);
    // For 2024 the range runs from 20240101000000 to 20241231235959, so both the first and the
    // last second of the year are inside it.
    const QStringList range{
        QStringLiteral("BeginDate|") + stamp(QDateTime(QDate(year, 1, 1), QTime(0, 0))),
        QStringLiteral("EndDate|") +
            stamp(QDateTime(QDate(year, 12, calendarLastDecember),
                            QTime(calendarLastHour, lastMinuteOrSecond, lastMinuteOrSecond)))};
    const qint16 widgetRef = m_registration.widgetRef();
    QMetaObject::invokeMethod(
        link,
        [link, widgetRef, range] {
            link->requestQIntQIntQStringList(appointmentsRequest, widgetRef, -1, range);
        },
        Qt::QueuedConnection);
}

// Paging into a year not loaded yet asks for it; the first year comes with the load chain.
void DutyRosterCalendar::ensureYearLoaded(const QDate &date)
{
    // Before the duty groups are loaded there are no calendars, and the appointments in an answer
    // would be skipped while their year already counted as requested.
    if (m_loaded && date.isValid())
        requestAppointments(date.year());
}

// Signals are blocked while the buttons change. Otherwise checking one button and releasing
// another would call the toggle slots again from inside the slot that is setting them.
void DutyRosterCalendar::setViewButtons(bool day, bool workWeek, bool week, bool month,
                                        bool schedule)
{
    const std::pair<QPushButton *, bool> states[] = {{m_ui->pbDay, day},
                                                     {m_ui->pbWorkweek, workWeek},
                                                     {m_ui->pbWeek, week},
                                                     {m_ui->pbMonth, month},
                                                     {m_ui->pbSchedule, schedule}};
    for (const auto &state : states) {
        const QSignalBlocker blocker(state.first);
        state.first->setChecked(state.second);
    }
}

// Redraws the calendar view only; the table is brought up to date through setCalendars on its
// model.
void DutyRosterCalendar::refreshView()
{
    m_view->dataChanged();
    m_view->layoutChanged();
}

void DutyRosterCalendar::resizeGroupColumns()
{
    m_ui->tableView->resizeColumnsToContents();
}

void DutyRosterCalendar::setIconSize(QSize size)
{
    m_iconSize = size.width() > 0 ? size.width() : 0;
}

// --- View modes -----------------------------------------------------------------------------

void DutyRosterCalendar::toggleDayButton(bool b)
{
    // A release is ignored when another view button has taken over. When none has, the code goes
    // on and checks the day button again, so the window isn't left without a view mode.
    if (!b && (m_ui->pbWeek->isChecked() || m_ui->pbMonth->isChecked() ||
               m_ui->pbSchedule->isChecked() || m_ui->pbWorkweek->isChecked()))
        return;
    setViewButtons(true, false, false, false, false);
    const QDate date = m_ui->calendarWidget->selectedDate();
    // The work week leaves the view in RangeOnly mode, so the other modes have to set WholeWeeks
    // again. The label is not updated here; callers that need it call dateChanged afterwards.
    m_view->setDisplayMode(QuickCalendarView::DisplayMode::WholeWeeks);
    m_view->setMonth(date.year(), date.month());
    m_view->collapseDate();
    m_view->expandDate(date);
}

// Releasing the button while no other is checked falls back to the day view, so a second click on
// the week button leaves the week. If another button is checked, that button's slot does the work.
void DutyRosterCalendar::toggleWeekButton(bool b)
{
    if (!b) {
        if (!m_ui->pbDay->isChecked() && !m_ui->pbMonth->isChecked() &&
            !m_ui->pbWorkweek->isChecked() && !m_ui->pbSchedule->isChecked())
            toggleDayButton(true);
        return;
    }
    setViewButtons(false, false, true, false, false);
    const QDate date = m_ui->calendarWidget->selectedDate();
    m_view->setDisplayMode(QuickCalendarView::DisplayMode::WholeWeeks);
    m_view->setMonth(date.year(), date.month());
    m_view->collapseDate();
    // The week is expanded only if it isn't the expanded one already.
    if (m_view->expandedWeekNumber() != date.weekNumber()) {
        m_view->expandWeek(date.weekNumber());
        m_view->layoutChanged();
    }
    dateChanged();
}

// Uses the same fallback to the day view as the week button, but closes all expanded rows so that
// the plain month remains.
void DutyRosterCalendar::toggleMonthButton(bool b)
{
    if (!b) {
        if (!m_ui->pbDay->isChecked() && !m_ui->pbWeek->isChecked() &&
            !m_ui->pbWorkweek->isChecked() && !m_ui->pbSchedule->isChecked())
            toggleDayButton(true);
        return;
    }
    setViewButtons(false, false, false, true, false);
    const QDate date = m_ui->calendarWidget->selectedDate();
    m_view->setDisplayMode(QuickCalendarView::DisplayMode::WholeWeeks);
    m_view->setMonth(date.year(), date.month());
    m_view->collapseAll();
    dateChanged();
}

void DutyRosterCalendar::toggleWorkWeekButton(bool b)
{
    if (!b) {
        if (!m_ui->pbDay->isChecked() && !m_ui->pbWeek->isChecked() &&
            !m_ui->pbMonth->isChecked() && !m_ui->pbSchedule->isChecked())
            toggleDayButton(true);
        return;
    }
    setViewButtons(false, true, false, false, false);
    const QDate date = m_ui->calendarWidget->selectedDate();
    // dayOfWeek counts from 1 for Monday, so for Wednesday the 12th this goes back 2 days to the
    // 10th. The range then ends 4 days later, on Friday the 14th.
    const QDate monday = date.addDays(1 - date.dayOfWeek());
    m_view->setDisplayMode(QuickCalendarView::DisplayMode::RangeOnly);
    m_view->setRange(monday, monday.addDays(Qt::Friday - Qt::Monday));
    dateChanged();
}

void DutyRosterCalendar::toggleScheduleButton(bool b)
{
    if (!b) {
        if (!m_ui->pbDay->isChecked() && !m_ui->pbWeek->isChecked() &&
            !m_ui->pbMonth->isChecked() && !m_ui->pbWorkweek->isChecked())
            toggleDayButton(true);
        return;
    }
    setViewButtons(false, false, false, false, true);
    toggleDayButton(true);
    dateChanged();
}

// When today is selected already, the calendar sends no selectionChanged, so the day view has to
// be set here to bring the user back from a week or month.
void DutyRosterCalendar::todayButton()
{
    m_ui->calendarWidget->setSelectedDate(Clock::instance().now().date());
    toggleDayButton(true);
}

// Picking a date always returns to the day view. The label is set after that, because its form
// depends on the checked button.
void DutyRosterCalendar::selectedDateChanged()
{
    toggleDayButton(true);
    dateChanged();
    ensureYearLoaded(m_ui->calendarWidget->selectedDate());
}

// The form follows the button that is checked at the moment of the call: month and year for the
// month view, a week number for the week view, the full date for the day and the work week.
QString DutyRosterCalendar::labelFor(const QDate &date) const
{
    if (m_ui->pbMonth->isChecked())
        return date.toString(QStringLiteral("MMMM yyyy"));
    if (m_ui->pbWeek->isChecked())
        return tr("Week: ") + QString::number(date.weekNumber());
    if (m_ui->pbSchedule->isChecked()) {
        const QDate monday = date.addDays(1 - date.dayOfWeek());
        const QDate sunday = monday.addDays(scheduleLastDay);
        QString first;
        if (monday.month() == sunday.month() && monday.year() == sunday.year())
            first = monday.toString(QStringLiteral("d"));
        else if (monday.year() == sunday.year())
            first = monday.toString(QStringLiteral("d MMMM"));
        else
            first = monday.toString(QStringLiteral("d MMMM yyyy"));
        return first + QStringLiteral(" - ") + sunday.toString(QStringLiteral("d MMMM yyyy"));
    }
    return date.toString(QStringLiteral("d MMMM yyyy"));
}

void DutyRosterCalendar::dateChanged()
{
    m_ui->lbSelected->setText(labelFor(m_ui->calendarWidget->selectedDate()));
}

// Paging moves the selected date along to the new month, so the label, the view and the selection
// stay on the same month. The view shows the month with everything collapsed.
void DutyRosterCalendar::selectedDatePageChanged(int year, int month)
{
    const QDate old = m_ui->calendarWidget->selectedDate();
    const QDate first(year, month, 1);
    // The day is limited to the length of the new month: from the 31st, paging to a month of 30
    // days selects the 30th, where day 31 would give an invalid date.
    const QDate chosen(year, month, std::min(old.day(), first.daysInMonth()));
    {
        // Without the blocker, selectedDateChanged would run and switch to the day view while the
        // user is only paging.
        const QSignalBlocker blocker(m_ui->calendarWidget);
        m_ui->calendarWidget->setSelectedDate(chosen);
    }
    m_view->setDisplayMode(QuickCalendarView::DisplayMode::WholeWeeks);
    m_view->setMonth(year, month);
    m_view->layoutChanged();
    m_view->collapseAll();
    dateChanged();
    ensureYearLoaded(chosen);
}

void DutyRosterCalendar::itemChanged(QListWidgetItem *)
{
    toggleDayButton(true);
    dateChanged();
}

// The view expanded a date from one of its own items: the buttons change with their signals
// blocked, since a toggled day button would rebuild the rows under the item being clicked.
void DutyRosterCalendar::dateExpanded(QDate date)
{
    {
        const QSignalBlocker blocker(m_ui->calendarWidget);
        m_ui->calendarWidget->setSelectedDate(date);
    }
    m_ui->lbSelected->setText(labelFor(date));
    setViewButtons(true, false, false, false, false);
    ensureYearLoaded(date);
}

void DutyRosterCalendar::dataChanged(QModelIndex, QModelIndex)
{
    refreshView();
}

// --- The load chain -------------------------------------------------------------------------

void DutyRosterCalendar::ResponseGroupList(QByteArray grouplist)
{
    const QString plain =
        CipherKeys::cipher(CipherRole::UserAdministration).decryptBytesToString(grouplist);
    hierarchy.clear();
    for (const QString &item : plain.split(QLatin1Char(';'))) {
        GroupRecord group;
        // fromText returns 0 here for a usable record, unlike DutyGroupRecord::fromText, which
        // returns 1. Groups without a positive id are left out.
        if (GroupRecord::fromText(group, item) == 0 && group.id > 0)
            hierarchy.merge(group);
    }
    // The hierarchy is built once, after all groups are merged, and before the users are asked
    // for, because ResponseAllUsers looks their groups up in it.
    hierarchy.build();
    TcpClient *link = client();
    if (!link)
        return;
    const qint16 widgetRef = m_registration.widgetRef();
    QMetaObject::invokeMethod(
        link, [link, widgetRef] { link->RequestAllUsers(widgetRef); }, Qt::QueuedConnection);
}

// Reads items of the form "12|name", where 12 is the user id. Items with nothing before the bar
// are skipped, and a later item with the same id replaces the earlier one. Without a DBMemory the
// chain stops here.
void DutyRosterCalendar::ResponseAllUsers(QByteArray userList)
{
    if (!m_dbMemory)
        return;
    const QString plain = CipherKeys::cipher(CipherRole::Settings).decryptBytesToString(userList);
    for (const QString &item : plain.split(QLatin1Char(';'))) {
        const int bar = item.indexOf(QLatin1Char('|'));
        if (bar < 1)
            continue;
        const quint16 id = quint16(item.left(bar).toUInt());
        // Users for whom the hierarchy gives no groups are left out, so their names don't appear
        // in m_users or in the appointment texts.
        if (hierarchy.collectGroups(id, true).isEmpty())
            continue;
        UserRecord user;
        user.setId(id);
        user.setName(item.mid(bar + 1));
        m_users.insert(id, user);
    }
    // The window's one direct request: its frame is written before this answer returns.
    if (TcpClient *link = client())
        link->requestQInt(urgencyRequest, m_registration.widgetRef(), -1);
}

// The next request is sent even when the answer is empty, since the texts set in the constructor
// are enough to go on with.
void DutyRosterCalendar::responseAlarmPrioDescription(qint16 iCompressie, QByteArray baDesc)
{
    const QString text = payloadText(iCompressie, baDesc);
    if (!text.isEmpty()) {
        for (const QString &item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int bar = item.indexOf(QLatin1Char('|'));
            if (bar < 0)
                continue;
            const QString letter = item.left(bar);
            const QString description = item.mid(bar + 1);
            // For "A|Urgent;B|;X|Other" only A changes: B has no description and keeps its text,
            // and X is not a known letter.
            if (!letter.isEmpty() && !description.isEmpty() && m_priorityTexts.contains(letter))
                m_priorityTexts[letter] = description;
        }
    }
    TcpClient *link = client();
    if (!link)
        return;
    const qint16 widgetRef = m_registration.widgetRef();
    QMetaObject::invokeMethod(
        link,
        [link, widgetRef] {
            link->requestQIntQIntQStringList(dutyGroupsRequest, widgetRef, -1, QStringList());
        },
        Qt::QueuedConnection);
}

// Copies the display fields of a group to its calendar, for new calendars and after an update
// alike. The id text is the key that links the calendar to its record in m_groups.
void DutyRosterCalendar::describe(Calendar *calendar, const DutyGroupRecord &record) const
{
    calendar->setName(record.name.isEmpty() ? tr("No groupname") : record.name);
    calendar->setIdText(QString::number(record.id));
    QColor colour(255, 0, 0);
    const QStringList parts = record.colorText.split(QLatin1Char(','));
    // "0,128,255" gives that colour. A text with fewer than three parts, such as "" or "12,5",
    // leaves the red set above.
    if (record.colorText.contains(QLatin1Char(',')) && parts.size() >= colourParts)
        colour = QColor(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt());
    calendar->setColor(colour);
    calendar->setStandBy(record.standBy);
}

// The window owns the calendar through m_ownedCalendars, while m_calendars holds plain pointers
// for the view and the table. The calendar stays at the same address when the owning list grows.
Calendar *DutyRosterCalendar::addCalendar(const DutyGroupRecord &record, bool shown)
{
    m_ownedCalendars.push_back(std::make_unique<Calendar>(record.id));
    Calendar *calendar = m_ownedCalendars.back().get();
    describe(calendar, record);
    calendar->setShown(shown);
    m_calendars.append(calendar);
    return calendar;
}

void DutyRosterCalendar::responseAlarmGroupList(qint16 iCompressie, QByteArray alarmGroupList)
{
    const QString text = payloadText(iCompressie, alarmGroupList);
    if (!text.isEmpty()) {
        for (const QString &item : text.split(QLatin1Char(';'))) {
            DutyGroupRecord record;
            if (record.fromText(item) != 1)
                continue;
            const QString key = QString::number(record.id);
            if (m_groups.contains(key))
                continue; // a second list of the same groups changes nothing
            // The calendar starts hidden; responseAlarmAppointmentList shows it when an
            // appointment for the group arrives.
            addCalendar(record, false);
            m_groups.insert(key, record);
        }
    }
    m_tableModel->setCalendars(&m_calendars);
    resizeGroupColumns();
    // From here on, paging to another year may send requests. The current year is asked for
    // directly, which completes the load chain.
    m_loaded = true;
    requestAppointments(Clock::instance().now().date().year());
}

Calendar *DutyRosterCalendar::calendarOfGroup(int groupId) const
{
    for (Calendar *calendar : m_calendars) {
        bool isNumber = false;
        // toInt gives 0 for text that isn't a number, so without isNumber such a calendar would
        // match group 0.
        if (calendar->idText().toInt(&isNumber) == groupId && isNumber)
            return calendar;
    }
    return nullptr;
}

// Builds the group name followed by the people on duty in brackets, or the name alone when the
// group or its users are not known.
QString DutyRosterCalendar::displayText(const Calendar *calendar,
                                        const Appointment &appointment) const
{
    QString text = calendar->name();
    const auto group = m_groups.constFind(calendar->idText());
    if (group == m_groups.cend())
        return text;
    // personId is a key into the group's members, not a user id. The member found there gives the
    // user id for m_users, and the result looks like "Night [user]".
    if (appointment.personId() >= 1) {
        const auto member = group->members.constFind(appointment.personId());
        if (member != group->members.cend()) {
            const auto user = m_users.constFind(quint16(member->userId));
            if (user != m_users.cend())
                text += QStringLiteral(" [%1]").arg(user->name());
        }
        return text;
    }
    // With no person chosen, the appointment stands for the whole group, so every member with a
    // known user is listed, as in "Night [first,second]".
    QStringList names;
    for (const DutyGroupMember &member : group->members) {
        const auto user = m_users.constFind(quint16(member.userId));
        if (user != m_users.cend())
            names.append(user->name());
    }
    if (!names.isEmpty())
        text += QStringLiteral(" [") + names.join(QLatin1Char(',')) + QLatin1Char(']');
    return text;
}

// Takes ownership and returns the plain pointer, which stays usable until dropAppointment destroys
// the object.
Appointment *DutyRosterCalendar::adopt(std::unique_ptr<Appointment> appointment)
{
    m_ownedAppointments.push_back(std::move(appointment));
    return m_ownedAppointments.back().get();
}

bool DutyRosterCalendar::owns(const Appointment *appointment) const
{
    return std::any_of(m_ownedAppointments.cbegin(), m_ownedAppointments.cend(),
                       [appointment](const auto &owned) { return owned.get() == appointment; });
}

// Destroys an appointment after clearing the places in this class that still point at it. Callers
// must not use the pointer afterwards, and need to copy what they want from it first.
void DutyRosterCalendar::dropAppointment(Appointment *appointment)
{
    if (!appointment)
        return;
    for (Calendar *calendar : qAsConst(m_calendars))
        calendar->removeAppointment(appointment);
    // The entry itself stays in the queue with an empty pointer. Removing it would shift the
    // queue, and the next answer would be matched with the wrong edit.
    for (SentEdit &edit : m_sentEdits) {
        if (edit.appointment == appointment)
            edit.appointment = nullptr;
    }
    if (m_currentAppointment == appointment)
        m_currentAppointment = nullptr;
    // Tells appointmentProperties, which is waiting for its dialog, that its pointer is no longer
    // valid.
    if (m_editing == appointment)
        m_editingDropped = true;
    // The view is refreshed before the object is destroyed, since its items point at the
    // appointments.
    refreshView();
    const auto found =
        std::find_if(m_ownedAppointments.begin(), m_ownedAppointments.end(),
                     [appointment](const auto &owned) { return owned.get() == appointment; });
    if (found != m_ownedAppointments.end())
        m_ownedAppointments.erase(found);
    else
        delete appointment; // a new one from the view that the window had not taken yet
}

// The calendar leaves m_calendars first, so the table and the view no longer list it while its
// appointments are destroyed. The calendar object itself goes last, because its appointments are
// read from it.
void DutyRosterCalendar::dropCalendar(Calendar *calendar)
{
    m_calendars.removeOne(calendar);
    m_tableModel->setCalendars(&m_calendars);
    const QVector<Appointment *> listed = calendar->appointments();
    for (Appointment *appointment : listed)
        dropAppointment(appointment);
    refreshView();
    const auto found =
        std::find_if(m_ownedCalendars.begin(), m_ownedCalendars.end(),
                     [calendar](const auto &owned) { return owned.get() == calendar; });
    if (found != m_ownedCalendars.end())
        m_ownedCalendars.erase(found);
}

// Appointments of a year loaded before are merged by number, so a series that the server
// sends with every year is listed once.
void DutyRosterCalendar::responseAlarmAppointmentList(qint16 iCompressie,
                                                      QByteArray alarmAppointmentList)
{
    const QString text = payloadText(iCompressie, alarmAppointmentList);
    if (!text.isEmpty()) {
        for (const QString &item : text.split(QLatin1Char(';'))) {
            AppointmentData data;
            if (!data.fromText(item))
                continue;
            // An appointment whose group has no calendar is skipped, which is why the duty groups
            // must be loaded before the appointments.
            Calendar *calendar = calendarOfGroup(data.groupId());
            if (!calendar)
                continue;
            // Only positive numbers are compared, so an appointment that still has a temporary
            // negative number is not taken for one from the server.
            Appointment *known = nullptr;
            for (const auto &owned : m_ownedAppointments) {
                if (owned->id() == data.id() && owned->id() > 0 && owned->calendar())
                    known = owned.get();
            }
            if (known) {
                // Only the data part is replaced. The object stays the same, so pointers to it
                // held by the calendar, the view and the queue of sent edits remain valid.
                static_cast<AppointmentData &>(*known) = data;
                known->setText(displayText(known->calendar(), *known));
                continue;
            }
            Appointment *appointment = adopt(std::make_unique<Appointment>(data));
            appointment->setText(displayText(calendar, *appointment));
            calendar->addAppointment(appointment);
            calendar->setShown(true);
        }
    }
    m_tableModel->setCalendars(&m_calendars);
    // With one year requested this is the first load, and the day view is set up. Answers for
    // further years only redraw, so that paging doesn't throw the user out of the current view.
    if (m_requestedYears.size() <= 1) {
        toggleDayButton(true);
        dateChanged();
    } else {
        refreshView();
    }
}

// --- Appointments ---------------------------------------------------------------------------

void DutyRosterCalendar::appointmentContextMenu(QPointF pos, Appointment *app)
{
    m_currentAppointment = app;
    m_appointmentPropertiesAction->setEnabled(app != nullptr);
    m_removeAppointmentAction->setEnabled(app != nullptr);
    const QPoint global = m_view->viewport()->mapToGlobal(m_view->mapFromScene(pos));
    // exec waits until the menu closes, and the chosen action runs inside it. m_currentAppointment
    // is therefore still set for the action and can be cleared right after.
    m_appointmentMenu->exec(global);
    m_currentAppointment = nullptr;
}

void DutyRosterCalendar::newAppointmentClicked()
{
    if (refuseChange())
        return;
    QDateTime start = Clock::instance().now();
    // The start is rounded down to the hour, so at 14:37 the new appointment runs from 14:00 to
    // 14:30.
    start.setTime(QTime(start.time().hour(), 0));
    auto appointment = std::make_unique<Appointment>();
    appointment->setTimes(start, start.addSecs(newAppointmentMinutes * 60));
    appointmentProperties(adopt(std::move(appointment)));
}

// Gives a number below all those in use, and always negative because the search starts at 0: with
// smallest ids 5 and -2 the result is -3. Sent edits count too. commandAlarmAppointmentUpdate
// later replaces it with the server's number.
int DutyRosterCalendar::temporaryAppointmentId() const
{
    int smallest = 0;
    for (const Calendar *calendar : m_calendars)
        smallest = std::min(smallest, calendar->smallestId());
    for (const SentEdit &edit : m_sentEdits) {
        if (edit.appointment)
            smallest = std::min(smallest, edit.appointment->id());
    }
    return smallest - 1;
}

// Opens the dialog for a new or an existing appointment. An accepted change is shown at once and
// then sent; the old state is kept in m_sentEdits until the server answers. Without the right to
// change, an existing appointment can still be viewed.
void DutyRosterCalendar::appointmentProperties(Appointment *app)
{
    if (!app)
        return;
    if (!owns(app))
        app = adopt(std::unique_ptr<Appointment>(app)); // a drag over free time made it
    const bool editable = canChangeRoster();
    // An appointment can have a calendar set and still be new, so the calendar's own list decides.
    const bool isNew = app->calendar() == nullptr || !app->calendar()->appointments().contains(app);
    if (isNew && !editable) {
        dropAppointment(app);
        refuseChange();
        return;
    }
    if (app->id() == 0)
        app->setId(temporaryAppointmentId());

    // The dialog works on a copy, so cancelling leaves the shown appointment as it was. The
    // calendar pointer is set on the copy separately.
    Appointment copy(*app);
    copy.setCalendar(app->calendar());
    // Times from 00:00:00 to 23:59:59 count as all day even when the appointment isn't marked so;
    // an end at 23:59:00 does not. Only the times are compared, so this also holds over several
    // days.
    const bool allDay =
        app->isAllDay() ||
        (app->start().isValid() && app->end().isValid() && app->start().time() == QTime(0, 0) &&
         app->end().time() >= QTime(calendarLastHour, lastMinuteOrSecond, lastMinuteOrSecond));
    PlanDutyGroup dialog(m_groups, m_users, m_calendars, &copy, allDay, this);
    dialog.setEditable(editable);
    // Answers keep arriving while the dialog is open; a refused save may drop the appointment.
    const QPointer<DutyRosterCalendar> alive(this);
    m_editing = app;
    m_editingDropped = false;
    const bool accepted = Prompter::instance().exec(dialog) == QDialog::Accepted;
    if (!alive)
        return;
    m_editing = nullptr;
    // The appointment was destroyed while the dialog was open, so app must not be used below,
    // whatever the user chose.
    if (m_editingDropped) {
        refreshView();
        return;
    }
    if (!accepted || !editable) {
        // A new appointment that is not accepted has no place in a calendar and is destroyed; an
        // existing one only needs a redraw.
        if (isNew)
            dropAppointment(app);
        else
            refreshView(); // the dialog may have ticked a group's check box
        m_tableModel->setCalendars(&m_calendars);
        return;
    }

    // Keeps what responseAlarmAppointmentUpdate needs to undo the change, so it has to be filled
    // in before the appointment is altered.
    SentEdit edit;
    edit.appointment = app;
    edit.wasNew = isNew;
    edit.before = *app;
    edit.calendarBefore = isNew ? nullptr : app->calendar();
    edit.textBefore = app->text();
    // The appointment leaves its old calendar before it gets a new one, so a move to another group
    // doesn't leave it listed in both.
    if (Calendar *old = app->calendar())
        old->removeAppointment(app);
    static_cast<AppointmentData &>(*app) = copy.data();
    app->setCalendar(copy.calendar());
    if (Calendar *calendar = app->calendar()) {
        app->setText(displayText(calendar, *app));
        calendar->addAppointment(app);
    }
    m_tableModel->setCalendars(&m_calendars);
    refreshView();
    // The edit is queued once for each save, in the order of sending, because answers are matched
    // with edits by order alone.
    m_sentEdits.push_back(edit);
    sendPayload(saveAppointmentRequest, app->toText());
}

void DutyRosterCalendar::propertiesAlarmAppointment()
{
    if (m_currentAppointment)
        appointmentProperties(m_currentAppointment);
}

void DutyRosterCalendar::removeAlarmAppointment()
{
    Appointment *app = m_currentAppointment;
    if (!app || refuseChange())
        return;
    if (QMyMessageBox::question(this, rosterTitle(),
                                tr("Are you sure you want to remove this appointment?"),
                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (m_currentAppointment != app)
        return; // an answer dropped it while the question was open
    // The text is made before the drop, as dropAppointment destroys the appointment that it is
    // made from.
    const QString text = app->toText();
    dropAppointment(app);
    sendPayload(removeAppointmentRequest, text);
}

// Answers come in the order of the requests, so the oldest sent edit is the one answered.
void DutyRosterCalendar::responseAlarmAppointmentUpdate(quint16, qint16 iStatus)
{
    if (m_sentEdits.empty())
        return;
    const SentEdit edit = m_sentEdits.front();
    m_sentEdits.pop_front();
    if (iStatus == calendarSavedStatus)
        return;
    // The pointer is empty when the appointment was dropped after sending. There is then nothing
    // to undo, but the error is still reported.
    if (Appointment *app = edit.appointment) {
        if (edit.wasNew) {
            dropAppointment(app);
        } else {
            // Undoes the save in the reverse direction: out of the present calendar, old data and
            // text back, then into the former calendar if there was one.
            if (Calendar *current = app->calendar())
                current->removeAppointment(app);
            static_cast<AppointmentData &>(*app) = edit.before;
            app->setCalendar(edit.calendarBefore);
            app->setText(edit.textBefore);
            if (edit.calendarBefore)
                edit.calendarBefore->addAppointment(app);
            refreshView();
        }
    }
    QMyMessageBox::critical(this, rosterTitle(),
                            tr("Error saving appointment: ") + QString::number(iStatus));
}

void DutyRosterCalendar::commandAlarmAppointmentUpdate(qint16 iPrevId, qint16 iCompressie,
                                                       QByteArray baApp)
{
    AppointmentData saved;
    if (!saved.fromText(payloadText(iCompressie, baApp)))
        return;
    bool changed = false;
    // Only the number is taken over, for instance from -3 to the one the server assigned. An
    // appointment that isn't found under iPrevId is not added here.
    for (Calendar *calendar : qAsConst(m_calendars)) {
        if (Appointment *app = calendar->findAppointment(iPrevId)) {
            app->setId(saved.id());
            changed = true;
        }
    }
    if (changed)
        refreshView();
}

// --- Duty groups ----------------------------------------------------------------------------

const DutyGroupRecord *DutyRosterCalendar::groupOfRow(const QModelIndex &index) const
{
    // The result points into m_groups and is valid only until that map changes, so callers copy
    // the record before they open a dialog or a question.
    if (!index.isValid() || !index.data(Qt::DisplayRole).isValid())
        return nullptr;
    const Calendar *calendar = m_tableModel->calendarAt(index.row());
    if (!calendar)
        return nullptr;
    const auto found = m_groups.constFind(calendar->idText());
    return found == m_groups.cend() ? nullptr : &found.value();
}

// popup returns at once, so the clicked row is kept in m_groupIndex for the action that runs
// later. The rights are read again each time the menu opens.
void DutyRosterCalendar::showDutyGroupContextMenu(QPoint point)
{
    m_groupIndex = m_ui->tableView->indexAt(point);
    const bool valid = m_groupIndex.isValid();
    m_newGroupAction->setEnabled(canChangeRoster());
    m_groupPropertiesAction->setEnabled(valid);
    m_removeGroupAction->setEnabled(valid && canChangeRoster());
    m_groupMenu->popup(m_ui->tableView->viewport()->mapToGlobal(point));
}

// Returns true only for an accepted dialog with the right to change; record is then replaced as a
// whole. In all other cases the caller's record keeps its values and nothing should be sent.
bool DutyRosterCalendar::editGroup(DutyGroupRecord &record, bool editable)
{
    const QPointer<DutyRosterCalendar> alive(this);
    DutyGroupProperties dialog(&record, m_groups, m_users, m_priorityTexts, hierarchy, editable,
                               this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted || !alive || !editable)
        return false;
    DutyGroupRecord written;
    dialog.writeDutyGroup(written);
    record = written;
    return true;
}

// The new group is only sent, not listed. It appears when commandAlarmGroupUpdate brings it back
// from the server.
void DutyRosterCalendar::newDutyGroup()
{
    if (refuseChange())
        return;
    DutyGroupRecord record;
    if (!editGroup(record, true))
        return;
    // The search starts at 0, so the temporary id is always negative: groups 4 and 7 give -1, and
    // a group -1 gives -2.
    int smallest = 0;
    for (const DutyGroupRecord &group : qAsConst(m_groups))
        smallest = std::min(smallest, group.id);
    record.id = smallest - 1;
    sendPayload(saveGroupRequest, record.toText());
}

void DutyRosterCalendar::propertiesDutyGroup()
{
    const DutyGroupRecord *group = groupOfRow(m_groupIndex);
    if (!group)
        return;
    // The dialog lets other answers in, and those may change m_groups, so the record is copied
    // first and the pointer isn't used again.
    DutyGroupRecord copy = *group;
    const int id = copy.id;
    if (!editGroup(copy, canChangeRoster()))
        return;
    // editGroup fills the record anew, so the id is put back to make the server change this group.
    copy.id = id;
    sendPayload(saveGroupRequest, copy.toText());
}

void DutyRosterCalendar::removeDutyGroup()
{
    if (!canChangeRoster())
        return;
    const DutyGroupRecord *group = groupOfRow(m_groupIndex);
    if (!group)
        return;
    const DutyGroupRecord record = *group;
    if (QMyMessageBox::question(this, rosterTitle(),
                                tr("Are you sure you want to remove this dutygroup?"),
                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    sendPayload(removeGroupRequest, record.toText());
    const QString key = QString::number(record.id);
    // While the question was open an answer may have removed or renumbered the group, in which
    // case there is no entry left to take away.
    if (!m_groups.contains(key))
        return;
    m_groups.remove(key);
    for (Calendar *calendar : qAsConst(m_calendars)) {
        if (calendar->idText() == key) {
            dropCalendar(calendar);
            // dropCalendar takes an element out of the list this loop runs over, so the loop has
            // to end here.
            break;
        }
    }
    resizeGroupColumns();
}

void DutyRosterCalendar::responseAlarmGroupUpdate(quint16, qint16) {}

// Takes over a group as the server stored it. iPrevId is the id the group had before, which
// differs from the record's id when a temporary number was replaced.
void DutyRosterCalendar::commandAlarmGroupUpdate(qint16 iPrevId, qint16 iCompression,
                                                 QByteArray baApp)
{
    const QString text = payloadText(iCompression, baApp);
    DutyGroupRecord record;
    if (text.isEmpty() || record.fromText(text) != 1)
        return;
    const QString previous = QString::number(iPrevId);
    const QString key = QString::number(record.id);
    // A group this window doesn't know by its previous id is new, such as one just sent by
    // newDutyGroup, and gets a calendar that is shown at once.
    if (!m_groups.contains(previous)) {
        m_groups.insert(key, record);
        addCalendar(record, true);
        m_tableModel->setCalendars(&m_calendars);
    } else {
        // The old key goes first, so a changed id doesn't leave the group in the map twice.
        m_groups.remove(previous);
        m_groups.insert(key, record);
        for (Calendar *calendar : qAsConst(m_calendars)) {
            if (calendar->idText() == previous || calendar->idText() == key) {
                describe(calendar, record);
                calendar->setShown(true);
                break;
            }
        }
        // The texts contain the group's name and its members, and both may have changed, so they
        // are built again from the new record.
        for (Calendar *calendar : qAsConst(m_calendars)) {
            for (Appointment *appointment : calendar->appointments())
                appointment->setText(displayText(calendar, *appointment));
        }
        m_tableModel->setCalendars(&m_calendars);
    }
    refreshView();
    resizeGroupColumns();
}
