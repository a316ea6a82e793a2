// Copyright (c) Vistrel developers
// The duty roster window's dialogs: schedule patterns, the group list, a group's members, an
// alarm code's calendar and the alarm programming table.
#include "roster/dutyrosterwidget.h"

#include "core/clock.h"
#include "net/tcpclient.h"
#include "roster/alarmgroup.h"
#include "roster/alarmprog.h"
#include "roster/alarmprogramcells.h"
#include "roster/dutygroup.h"
#include "roster/dutygroups.h"
#include "roster/rostertext.h"
#include "roster/schedular.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_dutyrosterwidget.h"

#include <QPointer>
#include <QSignalBlocker>

namespace {

// Both limits are inclusive, while the messages shown to the user name the exclusive bounds: 1 to
// 29 is "between 0 and 30", 1 to 9 is "between 0 and 10".
constexpr int longestOffset = 29;
constexpr int mostRepetitions = 9;
constexpr int lastAlarmCode = 99;

/// Runs a dialog through the prompter; false when it was not accepted or the window went.
bool runDialog(QDialog &dialog, const QPointer<DutyRosterWidget> &window)
{
    // The window is tested after exec has returned, because the dialog's event loop may run long
    // enough for the window to be deleted.
    return Prompter::instance().exec(dialog) == QDialog::Accepted && window;
}

} // namespace

// A click on a row header has two meanings: on a group row it opens that group's roster, on a
// member row it plans a schedule for that member in the selected group. The plan is applied to the
// local month texts, uploaded month by month and then drawn.
void DutyRosterWidget::SchedularTask(int index)
{
    const QTableWidgetItem *header = m_ui->tableWidget->verticalHeaderItem(index);
    if (!header)
        return;
    // Header data above the code base is a group code, anything else a member number.
    const int value = header->data(Qt::UserRole).toInt();
    if (value > roster::groupCodeBase) {
        buildDutyRoster(value, index);
        return;
    }
    if (!canChangeRoster() || m_ui->cboDienstGroep->currentIndex() < 0)
        return;
    const int slot = currentGroupSlot();
    const DutyGroupSlot &group = m_tables.dutyGroups.at(slot);
    // An always active group takes no schedule, so the dialog is not offered.
    if (group.mode == DutyGroupSlot::AlwaysActive)
        return;
    const QString groupName = group.name; // answers may refill the groups while it is open
    Schedular dialog(this);
    dialog.start(group.name, m_tables.rosterMembers.value(quint16(value)).name,
                 Clock::instance().now().date());
    const QPointer<DutyRosterWidget> alive(this);
    if (!runDialog(dialog, alive))
        return;
    SchedulePattern pattern = dialog.pattern();
    pattern.member = value;
    pattern.slot = slot;
    if (pattern.mode == SchedulePattern::Mode::Recurrence) {
        // Text that is no number becomes 0 and is reported like a value out of range; the pattern
        // then keeps the offset it came with.
        const int offset = dialog.intervalText().toInt();
        if (offset >= 1 && offset <= longestOffset)
            pattern.offsetDays = offset;
        else
            QMyMessageBox::critical(this, tr("offset"), tr("value between 0 and 30"));
        // The message box runs an event loop of its own, so the window has to be tested again
        // before members are used.
        if (!alive)
            return;
        const int count = dialog.timesText().toInt();
        if (count >= 1 && count <= mostRepetitions)
            pattern.repetitions = count;
        else
            QMyMessageBox::critical(this, tr("recurrence"), tr("Value between 0 and 10"));
        if (!alive)
            return;
    }
    // One half hour holds one member: a plan over another's duty takes it from him.
    const QList<int> displaced = pattern.displacedMembers(m_tables.monthTexts);
    if (!displaced.isEmpty()) {
        QStringList names;
        for (const int number : displaced) {
            const QString name = m_tables.rosterMembers.value(quint16(number)).name;
            names << (name.isEmpty() ? tr("member %1").arg(number) : name);
        }
        const QString question =
            pattern.mode == SchedulePattern::Mode::Clear
                ? tr("This clears the duty of %1 in %2. Clear it all the same?")
                : tr("This plan replaces the duty of %1 in %2. Plan it all the same?");
        // Both names go into one arg call, which replaces %1 and %2 in a single pass; with chained
        // calls a percent sign inside a name could be taken for a placeholder.
        const auto answer = QMyMessageBox::question(
            this, dialog.windowTitle(), question.arg(names.join(QStringLiteral(", ")), groupName),
            QMessageBox::Yes | QMessageBox::No);
        if (!alive || answer != QMessageBox::Yes)
            return;
    }
    // apply must run before the uploads: it changes the month texts and returns the months to
    // send, and uploadMonth reads the texts from the same table.
    const QStringList months = pattern.apply(m_tables.monthTexts);
    for (const QString &month : months)
        SaveMeerdereDGTXT(month);
    buildDutyRoster(0, 0);
}

// Edits one group, named by code, by slot, or by 0 for the selected one. It expects conditionUsers
// to be filled, since users missing there are not listed. A nonzero change asks for the single
// group to be redrawn afterwards.
void DutyRosterWidget::ChangeGroepLeden(int nummer, int change)
{
    const int slot = groupSlotOf(nummer);
    if (slot < 0) {
        showUnknownGroup(nummer);
        return;
    }
    DutyGroupSlot &group = m_tables.dutyGroups[slot];
    // A code of 0 marks a free slot, which has no group to edit.
    if (group.code <= 0)
        return;
    dutygroup dialog(this);
    dialog.setGroup(group.code, group.name, group.mode);
    QStringList available;
    QStringList members;
    for (auto member = m_tables.rosterMembers.cbegin(); member != m_tables.rosterMembers.cend();
         ++member) {
        const int number = member->number;
        if (number <= 0 || !m_tables.conditionUsers.contains(quint16(number)))
            continue;
        const bool inGroup =
            std::find(group.members.cbegin(), group.members.cend(), number) != group.members.cend();
        // Members of the group are left out here and gathered in the next loop, which follows
        // their places and not the order of the member table.
        if (!inGroup)
            available << member->name;
    }
    // The members in the order of their places, which is the order they are called in.
    for (const int number : group.members) {
        const auto member = m_tables.rosterMembers.constFind(quint16(number));
        if (number > 0 && member != m_tables.rosterMembers.cend() &&
            m_tables.conditionUsers.contains(quint16(number)))
            members << member->name;
    }
    dialog.setMembers(available, members);
    const bool readOnly = !canChangeRoster();
    dialog.setReadOnly(readOnly);
    const QPointer<DutyRosterWidget> alive(this);
    if (!runDialog(dialog, alive) || readOnly)
        return;
    // Looked up anew, because answers handled while the dialog was open may have refilled
    // dutyGroups and left the earlier reference dangling.
    DutyGroupSlot &edited = m_tables.dutyGroups[slot];
    const int code = dialog.code();
    // Code 1012 gives 12; a code not above the base gives 0, which makes sendDutyGroup run with
    // keep false.
    const int selector = code > roster::groupCodeBase ? code - roster::groupCodeBase : 0;
    const QStringList chosen = dialog.members();
    // Members left as they were keep their places, those the list could not show included.
    for (int place = 0; place < roster::memberPlaces && chosen != members; ++place) {
        // Places beyond the end of the chosen list are emptied, so a shortened list leaves no old
        // member behind.
        if (place >= chosen.size()) {
            edited.members[size_t(place)] = 0;
            continue;
        }
        if (chosen.at(place).isEmpty())
            continue;
        for (const RosterMember &member : qAsConst(m_tables.rosterMembers)) {
            // The dialog hands back names, so each is matched to its number again; a name without
            // a match leaves the place as it was.
            if (member.name == chosen.at(place)) {
                edited.members[size_t(place)] = member.number;
                break;
            }
        }
    }
    if (dialog.mode() >= 0)
        edited.mode = dialog.mode();
    edited.name = dialog.name();
    sendDutyGroup(slot, selector != 0, change != 0);
}

void DutyRosterWidget::ChangeGroeps()
{
    if (!canChangeRoster())
        return;
    // Keeps the button from opening a second group list while this one is open; signals return
    // when the method ends.
    const QSignalBlocker blocker(m_ui->allgroups);
    dutygroups dialog(this);
    // This refers to the vector itself and not to an element, so it stays valid when answers
    // refill the groups during the dialog.
    QVector<DutyGroupSlot> &groups = m_tables.dutyGroups;
    for (int slot = roster::firstGroupSlot; slot <= roster::lastGroupSlot; ++slot) {
        const DutyGroupSlot &group = groups.at(slot);
        if (group.name.isEmpty())
            continue;
        // The table stores the fixed English text while the dialog shows the text from
        // noAccessText; the loop over the rows turns it back before storing.
        dialog.addGroup(group.name == QLatin1String("No access") ? alarmprogram::noAccessText()
                                                                 : group.name,
                        group.code);
    }
    dialog.selectFirst();
    const QPointer<DutyRosterWidget> alive(this);
    if (!runDialog(dialog, alive))
        return;
    // The name map is rebuilt row by row below, so names that were removed or changed do not
    // linger.
    m_tables.groupSlotByName.clear();
    // Frees a slot by clearing its name and code, but leaves its members in place. A range whose
    // start lies past its end does nothing.
    auto freeSlots = [&groups](int from, int to) {
        for (int slot = from; slot <= to; ++slot) {
            groups[slot].name.clear();
            groups[slot].code = 0;
        }
    };
    const QStringList names = dialog.names();
    const QStringList codes = dialog.codes();
    int next = roster::firstGroupSlot;
    bool placingNew = false;
    for (int row = 0; row < names.size() && row < codes.size(); ++row) {
        const int code = codes.at(row).toInt();
        const int kept = code - roster::groupCodeBase;
        if (kept >= roster::firstGroupSlot && kept <= roster::lastGroupSlot) {
            // Slots skipped between two kept rows belong to removed groups. With next at 2, code
            // 1004 frees slots 2 and 3 and moves next to 5. This relies on kept rows coming in
            // ascending order and before the new ones.
            freeSlots(next, kept - 1);
            const bool noAccess = names.at(row) == alarmprogram::noAccessText();
            groups[kept].name = noAccess ? QStringLiteral("No access") : names.at(row);
            groups[kept].code = code;
            m_tables.groupSlotByName.insert(groups[kept].name, qint16(kept));
            next = kept + 1;
            continue;
        }
        if (code != dutygroups::newGroupCode)
            continue;
        // Done once, before the first new group, so that slots of removed groups at the end can be
        // reused. Repeating it for the next new group would wipe the one just placed.
        if (!placingNew) {
            freeSlots(next, roster::lastGroupSlot);
            placingNew = true;
        }
        for (int slot = roster::firstGroupSlot; slot <= roster::lastGroupSlot; ++slot) {
            if (groups[slot].code > 0)
                continue;
            // A fresh record, because a freed slot still holds the members of its former group.
            // New groups take the lowest free slot: slot 4 gets code 1004.
            DutyGroupSlot fresh;
            fresh.name = names.at(row);
            fresh.code = roster::groupCodeBase + slot;
            groups[slot] = fresh;
            m_tables.groupSlotByName.insert(fresh.name, qint16(slot));
            break;
        }
    }
    // With new groups the tail has been freed already, and doing it again would remove those
    // placed there.
    if (!placingNew)
        freeSlots(next, roster::lastGroupSlot);
    sendAllDutyGroups();
}

void DutyRosterWidget::Alarmgroepen(int rowprog)
{
    if (rowprog < 0 || rowprog >= m_tables.alarmProgram.size())
        return;
    const int code = m_tables.alarmProgram.at(rowprog).code.toInt();
    // The code indexes alarmCodes, so this range guards the access below; text that is no number
    // becomes 0 and is turned away too.
    if (code < 1 || code > lastAlarmCode)
        return;
    alarmgroup dialog(this);
    const bool canSave = canChangeRoster();
    dialog.setRecord(code, m_tables.alarmCodes.at(code), canSave);
    const QPointer<DutyRosterWidget> alive(this);
    // The right is asked again after the dialog, since it may have changed while the dialog was
    // open.
    if (!runDialog(dialog, alive) || !canChangeRoster())
        return;
    // Taken after the dialog has closed, so it refers to the current table. The record is stored
    // even when there is no client, in which case nothing is sent.
    QStringList &record = m_tables.alarmCodes[code];
    record = dialog.record(record);
    TcpClient *link = client();
    if (!link)
        return;
    const QByteArray packed = qCompress(rostertext::alarmCodeText(code, record).toLatin1(), -1);
    const qint16 widgetRef = m_registration.widgetRef();
    QMetaObject::invokeMethod(
        link, [link, widgetRef, packed] { link->SendAlrmCode(widgetRef, -1, packed); },
        Qt::QueuedConnection);
}

// The dialog can be opened and read without the write right, but its changes are dropped then.
void DutyRosterWidget::ViewAlarmProg()
{
    Alarmprog dialog(this);
    const QPointer<DutyRosterWidget> alive(this);
    if (!runDialog(dialog, alive) || !canChangeRoster())
        return;
    // Replaces the local table before the client is looked up, so the edit stays in memory even
    // when it cannot be sent.
    m_tables.alarmProgram = dialog.writtenBack(m_tables.alarmProgram);
    TcpClient *link = client();
    if (!link)
        return;
    const QByteArray packed =
        qCompress(rostertext::alarmProgramText(m_tables.alarmProgram).toLatin1(), -1);
    const qint16 widgetRef = m_registration.widgetRef();
    QMetaObject::invokeMethod(
        link, [link, widgetRef, packed] { link->requestSaveAlarmProg(widgetRef, -1, packed); },
        Qt::QueuedConnection);
}
