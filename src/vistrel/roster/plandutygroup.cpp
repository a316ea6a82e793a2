// Copyright (c) Vistrel developers
#include "roster/plandutygroup.h"

#include "data/userrecord.h"
#include "roster/appointment.h"
#include "roster/calendar.h"
#include "roster/fieldwidth.h"
#include "roster/planperiod.h"
#include "roster/recurrence.h"
#include "ui/dialogkeys.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_plandutygroup.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {

// Fills the plan dialog from one appointment and writes the controls back into it on OK. Two combo
// boxes list the same calendars: `cbDutygroups` plans a whole group, `cbDutygroup` chooses whose
// members the table lists, and the two radio buttons decide which one counts. The period check in
// `accept` comes first; once it passes, the `accepted` signal runs `acceptSettings`. Choosing a
// whole group or accepting a series changes the working copy at once, before OK.
constexpr int planRowHeight = 20;

// The channel bit of each channel column, in column order from SMS.
constexpr quint16 planChannelBits[] = {0x01, 0x02, 0x04, 0x08, 0x10};

// Makes a cell that holds just a check box. A cell that is not enabled still shows its tick but
// cannot be clicked; the table owns the cell once `setItem` takes it.
QTableWidgetItem *channelCell(bool enabled, bool checked)
{
    auto *cell = new QTableWidgetItem;
    cell->setFlags(enabled ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled
                           : Qt::ItemFlags(Qt::ItemIsUserCheckable));
    cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return cell;
}

} // namespace

// The order of the steps matters: the combos and the table are filled before the signals that
// would write to the appointment or react to ticks are connected, so that opening the dialog does
// not count as a choice of the user.
PlanDutyGroup::PlanDutyGroup(const QMap<QString, DutyGroupRecord> &groups,
                             const QMap<quint16, UserRecord> &users,
                             const QList<Calendar *> &calendars, Appointment *appointment,
                             bool allDay, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::PlanDutygroup>())
    , m_groups(groups)
    , m_users(users)
    , m_calendars(calendars)
    , m_appointment(appointment)
    , m_allDay(allDay)
{
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/dienstrooster")));
    fieldwidth::fitDayNames(*m_ui->deStartDate);
    fieldwidth::fitDayNames(*m_ui->deEndDate);
    m_ui->cbStandbyDuty->hide();
    // The id text travels as item data, since later lookups go by id and not by name. Null entries
    // are passed over.
    for (const Calendar *calendar : qAsConst(m_calendars)) {
        if (!calendar)
            continue;
        m_ui->cbDutygroups->addItem(calendar->name(), calendar->idText());
        m_ui->cbDutygroup->addItem(calendar->name(), calendar->idText());
    }

    // A person id above 0 means that one member is planned; otherwise the appointment belongs to
    // the whole group.
    const bool person = m_appointment->personId() > 0;
    m_ui->rbPersonDutygroup->setChecked(person);
    m_ui->rbDutygroup->setChecked(!person);
    m_ui->gbPersonDutygroup->setEnabled(person);

    const Calendar *own = m_appointment->calendar();
    if (own) {
        const int index = m_ui->cbDutygroups->findData(own->idText(), Qt::UserRole,
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            m_ui->cbDutygroups->setCurrentIndex(index);
        else if (m_ui->cbDutygroups->count() > 0)
            m_ui->cbDutygroups->setCurrentIndex(0);
    } else if (m_ui->cbDutygroups->count() > 0) {
        m_ui->cbDutygroups->setCurrentIndex(0);
        // The combo's change signal is not connected yet, so an appointment without a calendar has
        // to be planned into the first one by hand.
        planInto(m_ui->cbDutygroups->itemData(0).toString());
    }

    QTableWidget *table = m_ui->twPersonDutygroup;
    table->setColumnCount(PersonColumnCount);
    table->setHorizontalHeaderLabels(
        {tr("User"), tr("SMS"), tr("TravelText"), tr("Email"), tr("WVK Mobile"), tr("Voice")});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(planRowHeight);
    table->verticalHeader()->hide();

    m_openingStart = m_appointment->start();
    m_openingEnd = m_appointment->end();
    showPeriod();
    if (m_allDay) {
        m_ui->cbAllDay->setChecked(true);
        m_ui->teStartTime->setEnabled(false);
        m_ui->teEndTime->setEnabled(false);
    }

    // `clicked` is sent for clicks of the user and not for `setChecked`, so ticking the box above
    // does not run the slot; that is why the time editors were disabled by hand.
    connect(m_ui->cbAllDay, &QCheckBox::clicked, this, &PlanDutyGroup::toggleAllDay);
    connect(m_ui->pbOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->pbRecurrence, &QPushButton::clicked, this, &PlanDutyGroup::recurrenceClicked);
    connect(m_ui->rbDutygroup, &QRadioButton::clicked, this, &PlanDutyGroup::dutyGroupClicked);
    connect(m_ui->rbPersonDutygroup, &QRadioButton::clicked, this,
            &PlanDutyGroup::personDutygroupClicked);
    connect(m_ui->cbDutygroup, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PlanDutyGroup::dutyGroupChanged);
    dutyGroupChanged(m_ui->cbDutygroup->currentIndex());

    if (own) {
        const int index = m_ui->cbDutygroup->findData(own->idText(), Qt::UserRole,
                                                      Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0) {
            m_ui->cbDutygroup->setCurrentIndex(index);
            // Called by hand because `setCurrentIndex` sends no signal when the index is already
            // current. After a real change the table is built twice, with the same result.
            dutyGroupChanged(index);
        } else if (m_ui->cbDutygroups->count() > 0) {
            m_ui->cbDutygroup->setCurrentIndex(0);
            dutyGroupChanged(0);
        }
    } else {
        dutyGroupChanged(m_ui->cbDutygroup->currentIndex());
    }

    // Connected after the combo has its opening value; earlier, the selections above would have
    // planned the appointment into a calendar.
    connect(m_ui->cbDutygroups, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PlanDutyGroup::dutyGroupsChanged);
    connect(table, &QTableWidget::itemChanged, this, &PlanDutyGroup::personDutyGroupChanged);
    connect(this, &QDialog::accepted, this, &PlanDutyGroup::acceptSettings);
    showRecurrence();
    dialogkeys::setUp(this, m_ui->pbOk);
}

PlanDutyGroup::~PlanDutyGroup() = default;

void PlanDutyGroup::setEditable(bool editable)
{
    m_ui->pbOk->setEnabled(editable);
}

// Gives the first reason found, or an empty text. The dates are compared for every kind of plan,
// the times of day just for a single appointment that is not for whole days.
QString PlanDutyGroup::periodProblem() const
{
    const QDate startDate = m_ui->deStartDate->date();
    const QDate endDate = m_ui->deEndDate->date();
    const QString endField = m_ui->lblEnd->text();
    const QString startField = m_ui->lblStart->text();
    if (endDate < startDate)
        return planperiod::endBeforeStart(endField, startField);
    // Whole days end with their last day, and each day of a series ends on the day after it
    // starts when its end time lies before its start time (a night duty).
    if (m_ui->cbAllDay->isChecked() || m_appointment->isRecurring())
        return {};
    // From 1 March 22:00 to 1 March 06:00 is refused, to 2 March 06:00 it passes. Equal moments
    // pass too, because the test is strictly less.
    if (QDateTime(endDate, m_ui->teEndTime->time()) <
        QDateTime(startDate, m_ui->teStartTime->time()))
        return planperiod::endBeforeStart(endField, startField);
    return {};
}

void PlanDutyGroup::accept()
{
    // Returning before the base class is called keeps the dialog open and `accepted` unsent, so
    // `acceptSettings` writes nothing.
    if (const QString problem = periodProblem(); !problem.isEmpty()) {
        QMyMessageBox::critical(this, windowTitle(), problem, QMessageBox::Ok,
                                QMessageBox::NoButton);
        return;
    }
    QDialog::accept();
}

// Searches the list in order and gives the first calendar with this id text, or null when none has
// it.
Calendar *PlanDutyGroup::calendarOf(const QString &idText) const
{
    for (Calendar *calendar : m_calendars) {
        if (calendar && calendar->idText() == idText)
            return calendar;
    }
    return nullptr;
}

// An empty id text changes nothing, while one that matches no calendar sets the appointment's
// calendar to null.
void PlanDutyGroup::planInto(const QString &idText)
{
    if (idText.isEmpty())
        return;
    Calendar *calendar = calendarOf(idText);
    m_appointment->setCalendar(calendar);
    // This switches on the caller's own calendar object, not a copy, and does so at once.
    if (calendar && !calendar->isShown())
        calendar->setShown(true);
}

// Replaces whatever stands in the four editors with the appointment's period, including values
// typed but not yet accepted.
void PlanDutyGroup::showPeriod()
{
    m_ui->deStartDate->setDate(m_appointment->start().date());
    m_ui->teStartTime->setTime(m_appointment->start().time());
    m_ui->deEndDate->setDate(m_appointment->end().date());
    m_ui->teEndTime->setTime(m_appointment->end().time());
}

void PlanDutyGroup::showRecurrence()
{
    const bool recurring = m_appointment->isRecurring();
    m_ui->lbRecurrenceText->setText(recurring ? m_appointment->recurrenceText() : QString());
    m_ui->lbRecurrence->setVisible(recurring);
    m_ui->lbRecurrenceText->setVisible(recurring);
}

// The editors are disabled but keep their times, so clearing the box brings the old times back
// into use. `m_allDay` is what the recurrence dialog is opened with.
void PlanDutyGroup::toggleAllDay(bool b)
{
    m_ui->teStartTime->setEnabled(!b);
    m_ui->teEndTime->setEnabled(!b);
    m_allDay = b;
}

void PlanDutyGroup::recurrenceClicked()
{
    // The dialog starts from the dates and times in the editors, which may differ from those the
    // appointment holds until OK.
    const QDateTime start(m_ui->deStartDate->date(), m_ui->teStartTime->time());
    const QDateTime end(m_ui->deEndDate->date(), m_ui->teEndTime->time());
    Recurrence dialog(start, end, m_allDay, m_appointment, this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    dialog.applyTo(*m_appointment);
    showRecurrence();
    // The series may have moved the start and the end. Since `acceptSettings` reads the editors,
    // they must show the new period, or OK would write the earlier one back.
    if (m_appointment->isRecurring())
        showPeriod();
}

void PlanDutyGroup::dutyGroupClicked(bool b)
{
    // `b` is false when the click switched the button off; switching it on again keeps one of the
    // two modes chosen.
    if (!b)
        m_ui->rbDutygroup->setChecked(true);
    // The other button is switched off by hand, with its signals blocked so that nothing reacts to
    // this as to a change of its own.
    const QSignalBlocker blocker(m_ui->rbPersonDutygroup);
    m_ui->rbPersonDutygroup->setChecked(false);
    m_ui->gbPersonDutygroup->setEnabled(false);
    m_ui->gbDutygroup->setEnabled(true);
}

// The mirror image of `dutyGroupClicked`: the member table becomes usable and the whole-group box
// is locked. The appointment itself is not touched until OK.
void PlanDutyGroup::personDutygroupClicked(bool b)
{
    if (!b)
        m_ui->rbPersonDutygroup->setChecked(true);
    const QSignalBlocker blocker(m_ui->rbDutygroup);
    m_ui->rbDutygroup->setChecked(false);
    m_ui->gbPersonDutygroup->setEnabled(true);
    m_ui->gbDutygroup->setEnabled(false);
}

void PlanDutyGroup::dutyGroupsChanged(int index)
{
    // A combo box reports index -1 when it has no current item; there is no calendar to plan into
    // then.
    if (index < 0)
        return;
    const QString idText = m_ui->cbDutygroups->itemData(index).toString();
    planInto(idText);
}

QString PlanDutyGroup::memberName(const DutyGroupMember &member) const
{
    // The user map has 16-bit keys, so the id is narrowed for the lookup. A member whose user is
    // not in the map is still listed, by number.
    const auto user = m_users.constFind(quint16(member.userId));
    if (user != m_users.cend())
        return user->name();
    return tr("user #%1").arg(member.userId);
}

// Builds the member table anew for the group current in `cbDutygroup`; the index argument is not
// used, so a direct call gives the same result as the signal.
void PlanDutyGroup::dutyGroupChanged(int)
{
    QTableWidget *table = m_ui->twPersonDutygroup;
    // Each new item and check state would otherwise send `itemChanged` and run
    // `personDutyGroupChanged` on a half-built table.
    const QSignalBlocker blocker(table);
    // Removing from the bottom up leaves the numbers of the rows still to be removed unchanged.
    for (int row = table->rowCount() - 1; row >= 0; --row)
        table->removeRow(row);
    const bool person = m_appointment->personId() > 0;
    // Without a planned person, -1 takes the place of the entry id to look for and no channel is
    // ticked.
    const int planned = person ? m_appointment->personId() : -1;
    const quint16 flags = person ? m_appointment->notifyFlags() : 0;
    const QString idText = m_ui->cbDutygroup->currentData().toString();
    if (idText.isEmpty())
        return;
    const DutyGroupRecord &group = m_groups.contains(idText) ? m_groups[idText] : m_noGroup;
    bool isNumber = false;
    // The left side of the || is finished first, so `isNumber` is set when it is read. Text such
    // as "abc" converts to 0, and without the second test it would match a group whose id is 0.
    if (group.id != idText.toInt(&isNumber) || !isNumber)
        return;
    for (const DutyGroupMember &member : group.members) {
        const int row = table->rowCount();
        table->insertRow(row);
        auto *name = new QTableWidgetItem(memberName(member));
        name->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // The planned person is matched by the member's entry id, not by the user id that gives
        // the name. Just this row gets channel boxes that can be clicked.
        const bool plannedRow = member.entryId == planned;
        name->setCheckState(plannedRow ? Qt::Checked : Qt::Unchecked);
        name->setData(Qt::UserRole, member.entryId);
        table->setItem(row, UserColumn, name);
        // Channel columns start at 1 and the bits at index 0, hence the subtraction: Email is
        // column 3, index 2, bit 0x04. Flags of 0x05 tick SMS and Email.
        for (int column = SmsColumn; column < PersonColumnCount; ++column)
            table->setItem(
                row, column,
                channelCell(plannedRow,
                            plannedRow && (flags & planChannelBits[column - SmsColumn])));
    }
}

// Makes the check boxes of the names work as a single choice. It acts when a name is ticked; a
// change in a channel column or a cleared tick is ignored.
void PlanDutyGroup::personDutyGroupChanged(QTableWidgetItem *item)
{
    QTableWidget *table = m_ui->twPersonDutygroup;
    if (!item || item->tableWidget() != table || item->column() != UserColumn ||
        item->checkState() != Qt::Checked)
        return;
    // Clearing the other ticks and changing flags would send `itemChanged` again and call this
    // slot from within its own loop.
    const QSignalBlocker blocker(table);
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem *name = table->item(row, UserColumn);
        const bool chosen = name == item;
        if (!chosen && name && name->checkState() == Qt::Checked)
            name->setCheckState(Qt::Unchecked);
        for (int column = SmsColumn; column < PersonColumnCount; ++column) {
            // Just the flags change. The channel ticks of a row that loses the choice stay, and
            // count again if its name is ticked once more.
            if (QTableWidgetItem *cell = table->item(row, column))
                cell->setFlags(chosen ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled
                                      : Qt::ItemFlags(Qt::ItemIsUserCheckable));
        }
    }
}

void PlanDutyGroup::acceptSettings()
{
    if (!m_appointment)
        return;
    const bool allDay = m_ui->cbAllDay->isChecked();
    m_appointment->setAllDay(allDay);
    // Whole days run from 00:00:00 to 23:59:59, so a plan for 2 March alone starts and ends on 2
    // March.
    const QDateTime start(m_ui->deStartDate->date(),
                          allDay ? QTime(0, 0) : m_ui->teStartTime->time());
    // With an invalid date or time the appointment keeps the start it had; the end below is
    // treated likewise.
    if (start.date().isValid() && start.time().isValid())
        m_appointment->setStart(start);
    const QDateTime end(m_ui->deEndDate->date(),
                        allDay ? QTime(23, 59, 59) : m_ui->teEndTime->time());
    if (end.date().isValid() && end.time().isValid())
        m_appointment->setEnd(end);

    const bool groupMode = m_ui->rbDutygroup->isChecked();
    QComboBox *combo = groupMode ? m_ui->cbDutygroups : m_ui->cbDutygroup;
    if (combo->currentIndex() < 0)
        return;
    const QString idText = combo->currentData().toString();
    if (!idText.isEmpty()) {
        // Changing `cbDutygroup` rebuilds the table and nothing more, so in member mode this is
        // where the appointment gets its calendar.
        planInto(idText);
        m_appointment->setGroupId(idText.toInt());
    }
    // Person id 0 marks a plan for the whole group, the same mark the constructor tests with `>
    // 0`.
    if (groupMode) {
        m_appointment->setPersonId(0);
        return;
    }
    QTableWidget *table = m_ui->twPersonDutygroup;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *name = table->item(row, UserColumn);
        if (!name || name->checkState() != Qt::Checked)
            continue;
        const QVariant entry = name->data(Qt::UserRole);
        if (!entry.isValid())
            return;
        // Channel bits without a column stay with the person planned already.
        quint16 flags = 0;
        // First gathers the bits that have a column, 0x1F in all, and then keeps the stored bits
        // outside them. Stored flags 0x25 leave 0x20; with SMS and TravelText ticked the result is
        // 0x23. Another person starts from 0.
        if (entry.toInt() == m_appointment->personId()) {
            for (const quint16 bit : planChannelBits)
                flags |= bit;
            flags = m_appointment->notifyFlags() & quint16(~flags);
        }
        for (int column = SmsColumn; column < PersonColumnCount; ++column) {
            const QTableWidgetItem *cell = table->item(row, column);
            if (cell && cell->checkState() == Qt::Checked)
                flags |= planChannelBits[column - SmsColumn];
        }
        // Written after the flags are worked out, because the test above needs the person planned
        // before.
        m_appointment->setPersonId(entry.toInt());
        m_appointment->setNotifyFlags(flags);
        return;
    }
}
