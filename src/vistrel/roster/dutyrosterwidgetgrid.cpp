// Copyright (c) Vistrel developers
// The duty roster window's grid: both views at the four scales, header clicks and the edits
// made in the grid.
#include "roster/dutyrosterwidget.h"

#include "roster/rostergrid.h"
#include "roster/rostertext.h"
#include "ui_dutyrosterwidget.h"

#include <QMenu>
#include <QSignalBlocker>

using rostergrid::Scale;

namespace {

/// Month texts this long are not drawn (the server never sends such texts for one month).
constexpr int singleGroupTextLimit = 100000;
// Once the month text reaches this size, fillGroupRow leaves the group's row blank.
constexpr int allGroupsTextLimit = 1000000;
// Slots whose name is shorter than this are treated as not in use and left out by listedGroups.
constexpr int shortestGroupName = 2;
// A slot byte of 255 counts as nobody on duty, the same as 0.
constexpr int blankMember = 255;
const QColor alwaysActiveColour(85, 255, 127);
// Cells of an always active group whose first member number is not above 0; they also show the
// "ERR" text.
const QColor missingMemberColour(233, 233, 255);

// The flags leave out editing, so a cell can be selected but not typed into; duties change through
// setDuty and ChangeDutyView. The caller must hand the item to the table, which then owns it.
// Without a mark, markRole stays unset and reads back as an empty string.
QTableWidgetItem *gridItem(const QColor &background = QColor(), const QString &mark = QString())
{
    auto *item = new QTableWidgetItem(QStringLiteral(" "));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (background.isValid())
        item->setBackground(background);
    if (!mark.isEmpty())
        item->setData(DutyRosterWidget::markRole, mark);
    return item;
}

// A name Qt does not know gives an invalid colour, and gridItem then keeps the table's default
// background.
QColor namedColour(const QString &name)
{
    QColor colour;
    colour.setNamedColor(name);
    return colour;
}

} // namespace

// With no button checked the scale is Week; if several were checked, the last test that matches
// would win.
Scale DutyRosterWidget::scale() const
{
    Scale result = Scale::Week;
    if (m_ui->schaaldag->isChecked())
        result = Scale::Day;
    if (m_ui->schaalweek->isChecked())
        result = Scale::Week;
    if (m_ui->schaalmaand->isChecked())
        result = Scale::Month;
    if (m_ui->schaaljaar->isChecked())
        result = Scale::Year;
    return result;
}

// The result keeps slot order. Grid rows in the all-groups view and entries of the chooser are
// positions in this list, not slot numbers, so a position must be turned back into a slot before
// it is used on the tables.
QVector<int> DutyRosterWidget::listedGroups() const
{
    QVector<int> listed;
    for (int slot = roster::firstGroupSlot; slot <= roster::lastGroupSlot; ++slot) {
        const QString &name = m_tables.dutyGroups.at(slot).name;
        if (name.size() >= shortestGroupName && name != QLatin1String("No access"))
            listed << slot;
    }
    return listed;
}

// Looks the slot up by the chooser's text; an unknown or empty name gives 0.
int DutyRosterWidget::currentGroupSlot() const
{
    return m_tables.groupSlotByName.value(m_ui->cboDienstGroep->currentText(), 0);
}

// The chooser's index doubles as the view state: buildDutyRosterMG empties the chooser, which
// makes the index -1, and the single-group view fills it again.
bool DutyRosterWidget::inSingleGroupDayView() const
{
    return scale() == Scale::Day && m_ui->cboDienstGroep->currentIndex() >= 0;
}

// Sets up the parts both views share and leaves a table with columns but no rows. It must run
// before any cell is set, since it drops the old ones, and the callers set the row count
// afterwards.
void DutyRosterWidget::prepareGrid(bool singleGroup)
{
    m_ui->cboDienstGroep->setVisible(singleGroup);
    // The form leaves the chooser disabled; in the group's view it is how one changes group.
    m_ui->cboDienstGroep->setEnabled(singleGroup);
    m_ui->label_3->setVisible(singleGroup);
    m_ui->ledenwijzigen->setVisible(singleGroup);
    m_ui->Groepbutton->setVisible(singleGroup);
    m_ui->alarmgroepbutton->setVisible(!singleGroup);
    m_ui->allgroups->setVisible(!singleGroup);
    m_ui->dienstgroep->hide();

    // The week shown starts on its Monday; the date follows without a second rebuild.
    if (scale() == Scale::Week) {
        const QSignalBlocker blocker(m_ui->dateEdit);
        m_ui->dateEdit->setDate(rostergrid::weekMonday(m_ui->dateEdit->date()));
    }
    QTableWidget *table = m_ui->tableWidget;
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionsClickable(true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setSectionsClickable(true);
    // Deletes the items and headers but keeps the dimensions, so both counts are also set to zero
    // before the new scale's columns are made.
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
    // Read only now, because the week scale may just have moved the date back to its Monday.
    const QDate date = m_ui->dateEdit->date();
    table->setColumnCount(rostergrid::columnCount(scale(), date));
    table->setHorizontalHeaderLabels(rostergrid::columnHeaders(scale(), date));
}

// Redraws whichever view is current, judged by the chooser's index. The zero arguments keep the
// group that is chosen.
void DutyRosterWidget::rebuild()
{
    if (m_ui->cboDienstGroep->currentIndex() < 0)
        buildDutyRosterMG();
    else
        buildDutyRoster(0, 0);
}

void DutyRosterWidget::buildDutyRoster()
{
    rebuild();
}

// Switches to the all-groups view, one row per listed group. Emptying the chooser is what makes a
// later rebuild() return here and what keeps the editing methods from acting.
void DutyRosterWidget::buildDutyRosterMG()
{
    prepareGrid(false);
    {
        // Clearing changes the current index; the blocker keeps that from reaching the slots
        // connected to the chooser.
        const QSignalBlocker blocker(m_ui->cboDienstGroep);
        m_ui->cboDienstGroep->clear();
    }
    const QVector<int> groups = listedGroups();
    QTableWidget *table = m_ui->tableWidget;
    table->setRowCount(groups.size());
    const QDate date = m_ui->dateEdit->date();
    for (int row = 0; row < groups.size(); ++row) {
        const DutyGroupSlot &group = m_tables.dutyGroups.at(groups.at(row));
        auto *header = new QTableWidgetItem(group.name);
        // Here the header carries a group code, while in the single-group view the same role
        // carries a member number. Code that reads it has to know which view is shown.
        header->setData(Qt::UserRole, group.code);
        table->setVerticalHeaderItem(row, header);
        fillGroupRow(row, groups.at(row), date);
    }
}

// Draws one group's row from its month texts. Cells without a duty get no item at all, unlike in
// fillMemberRows.
void DutyRosterWidget::fillGroupRow(int row, int slot, const QDate &date)
{
    QTableWidget *table = m_ui->tableWidget;
    const int columns = table->columnCount();
    const DutyGroupSlot &group = m_tables.dutyGroups.at(slot);
    if (m_tables.monthTexts.value(rostertext::monthKey(date, slot)).size() >= allGroupsTextLimit)
        return;
    if (group.mode == DutyGroupSlot::AlwaysActive) {
        const bool hasMember = group.members[0] > 0;
        // An always active group is drawn without looking at its month text; the bound leaves the
        // last column blank.
        for (int column = 0; column + 1 < columns; ++column) {
            QTableWidgetItem *item = gridItem(hasMember ? alwaysActiveColour : missingMemberColour);
            if (!hasMember)
                item->setText(tr("ERR"));
            table->setItem(row, column, item);
        }
        return;
    }
    if (group.mode != DutyGroupSlot::ByPerson && group.mode != DutyGroupSlot::ByGroup)
        return;
    // The mark is month key, on/off flag and two-digit day, joined by colons, and setDuty splits
    // it again. The day is that of the date field, not of the cell's column, so it locates a duty
    // only in the day view.
    const QString mark = rostertext::monthKey(date, slot) + QStringLiteral(":true:") +
                         QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    const QColor colour = rostergrid::groupColour(slot);
    const QString slotDigits = QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
    // Each grid day names its own month, so a week that runs over a month's end is read from two
    // texts. Slot 7 is joined to the month as "07".
    for (const rostergrid::GridDay &day : rostergrid::gridDays(scale(), date)) {
        const QByteArray text = m_tables.monthTexts.value(day.month + slotDigits);
        for (int half = 0; half < roster::slotsPerDay; ++half) {
            const int index = day.firstSlot + half;
            // A month text may be shorter than its month; slots past its end count as empty.
            if (index >= text.size())
                break;
            // Plain char can be signed: without the cast, member 200 would come out as -56.
            const int member = quint8(text.at(index));
            if (member == 0 || member == blankMember)
                continue;
            // In the day view each half hour has its own column. At the other scales a day's slots
            // share one column, so a single filled slot is enough to colour it.
            const int column = day.perHalfHour ? day.column + half : day.column;
            if (!table->item(row, column))
                table->setItem(row, column, gridItem(colour, mark));
        }
    }
}

// With selectgroup 0 the chooser keeps its position, or takes the first entry when it had none (-1
// becomes 0). With another value, index is the chooser position to select.
void DutyRosterWidget::buildDutyRoster(int selectgroup, int index)
{
    prepareGrid(true);
    QComboBox *chooser = m_ui->cboDienstGroep;
    {
        const QSignalBlocker blocker(chooser);
        // Has to be read before clear(), which resets the index to -1.
        const int previous = chooser->currentIndex();
        chooser->clear();
        for (const int slot : listedGroups())
            chooser->addItem(m_tables.dutyGroups.at(slot).name);
        chooser->setCurrentIndex(selectgroup == 0 ? std::max(previous, 0) : index);
    }
    // With no entry that leads to a valid slot the grid stays without rows; the range test
    // protects the lookup in fillMemberRows.
    const auto found = m_tables.groupSlotByName.constFind(chooser->currentText());
    if (found == m_tables.groupSlotByName.cend() || *found < 0 ||
        *found >= m_tables.dutyGroups.size())
        return;
    fillMemberRows(*found, m_ui->dateEdit->date());
}

// Works in layers: member headers, then a blank cell everywhere, then coloured cells that replace
// the blank ones where there is duty.
void DutyRosterWidget::fillMemberRows(int slot, const QDate &date)
{
    QTableWidget *table = m_ui->tableWidget;
    const DutyGroupSlot &group = m_tables.dutyGroups.at(slot);
    QVector<int> rowMembers;
    for (const int number : group.members) {
        const auto member = m_tables.rosterMembers.constFind(quint16(number));
        // The sign test is needed besides the lookup, because the cast to quint16 turns -1 into
        // 65535. Numbers without a roster entry or a name get no row.
        if (number > 0 && member != m_tables.rosterMembers.cend() && !member->name.isEmpty())
            rowMembers << number;
    }
    table->setRowCount(rowMembers.size());
    for (int row = 0; row < rowMembers.size(); ++row) {
        const RosterMember &member = m_tables.rosterMembers[quint16(rowMembers.at(row))];
        auto *header = new QTableWidgetItem(member.name);
        // This number is what setDuty and ChangeDutyView write into the month text.
        header->setData(Qt::UserRole, member.number);
        table->setVerticalHeaderItem(row, header);
    }
    const int columns = table->columnCount();
    const QString key = rostertext::monthKey(date, slot);
    const QString day = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    const bool drawn = m_tables.monthTexts.value(key).size() < singleGroupTextLimit;
    for (int row = 0; row < rowMembers.size(); ++row) {
        // Empty slots need an item too, so that they can be selected and carry the "false" mark.
        // When the text is not drawn the mark is left out, and setDuty stops at such a cell.
        for (int column = 0; column < columns; ++column)
            table->setItem(row, column,
                           gridItem(QColor(), drawn ? key + QStringLiteral(":false:") + day
                                                    : QString()));
    }
    if (!drawn)
        return;
    auto colourOf = [this, &rowMembers](int row) {
        return namedColour(m_tables.rosterMembers.value(quint16(rowMembers.at(row))).colour);
    };
    if (group.mode == DutyGroupSlot::AlwaysActive) {
        for (int row = 0; row < rowMembers.size(); ++row) {
            for (int column = 0; column + 1 < columns; ++column)
                table->setItem(row, column, gridItem(colourOf(row)));
        }
        return;
    }
    if (group.mode != DutyGroupSlot::ByPerson && group.mode != DutyGroupSlot::ByGroup)
        return; // members listed, no duties drawn
    const QString slotDigits = key.right(2);
    // One flag per cell, so that slots sharing a column do not build the same item again and
    // again.
    QVector<QVector<bool>> filled(rowMembers.size(), QVector<bool>(columns, false));
    for (const rostergrid::GridDay &gridDay : rostergrid::gridDays(scale(), date)) {
        const QByteArray text = m_tables.monthTexts.value(gridDay.month + slotDigits);
        for (int half = 0; half < roster::slotsPerDay; ++half) {
            const int index = gridDay.firstSlot + half;
            if (index >= text.size())
                break;
            const int member = quint8(text.at(index));
            // Empty slots and members without a row both become -1 and are skipped.
            const int row = member == 0 || member == blankMember ? -1 : rowMembers.indexOf(member);
            if (row < 0)
                continue;
            const int column = gridDay.perHalfHour ? gridDay.column + half : gridDay.column;
            if (group.mode == DutyGroupSlot::ByPerson) {
                if (!filled[row][column])
                    table->setItem(row, column,
                                   gridItem(colourOf(row), key + QStringLiteral(":true:") + day));
                filled[row][column] = true;
                continue;
            }
            // By group, one listed member on duty puts the whole group on duty: with three rows
            // and a duty in column 16, all three get a cell there, each in its own member's
            // colour.
            for (int other = 0; other < rowMembers.size(); ++other) {
                if (!filled[other][column])
                    table->setItem(other, column, gridItem(colourOf(other)));
                filled[other][column] = true;
            }
        }
    }
}

// Moves the date to 1 January of its year and selects the year scale with signals blocked, then
// rebuilds once itself.
void DutyRosterWidget::JaarSchaal()
{
    {
        const QSignalBlocker year(m_ui->schaaljaar);
        const QSignalBlocker date(m_ui->dateEdit);
        m_ui->dateEdit->setDate(QDate(m_ui->dateEdit->date().year(), 1, 1));
        m_ui->schaaljaar->setChecked(true);
    }
    rebuild();
}

// A header click zooms in: headerClick turns the section number into a date and a finer scale. In
// the day view nothing is left to zoom into, so the grid is only redrawn.
void DutyRosterWidget::ChangeDateSchaal(int nrday)
{
    const Scale current = scale();
    if (current != Scale::Day) {
        const rostergrid::HeaderTarget target =
            rostergrid::headerClick(current, m_ui->dateEdit->date(), nrday);
        const QSignalBlocker date(m_ui->dateEdit);
        if (target.date.isValid())
            m_ui->dateEdit->setDate(target.date);
        QRadioButton *button = target.scale == Scale::Week ? m_ui->schaalweek : m_ui->schaaldag;
        const QSignalBlocker scaleButton(button);
        button->setChecked(true);
    }
    rebuild();
}

void DutyRosterWidget::ChangeMultiDutyView(const QPoint &point)
{
    if (!dutyMenu || !inSingleGroupDayView())
        return;
    // The point is taken as relative to the viewport, not to the table with its headers, so it is
    // mapped from there.
    dutyMenu->popup(m_ui->tableWidget->viewport()->mapToGlobal(point));
}

// Writes the row's member number into each selected half hour, or 0 to clear it, then saves and
// redraws. The redraw deletes the table's items, so the pointers in cells must not be used after
// this call.
void DutyRosterWidget::setDuty(const QList<QTableWidgetItem *> &cells, bool add)
{
    // Rows are members only in the single-group view; the day view's last column is blank.
    if (!canChangeRoster() || !inSingleGroupDayView())
        return;
    QTableWidget *table = m_ui->tableWidget;
    const int monthLength = rostertext::monthSlots(m_ui->dateEdit->date());
    for (QTableWidgetItem *cell : cells) {
        const QStringList mark = cell->data(markRole).toString().split(QLatin1Char(':'));
        if (mark.size() < 3)
            return;
        const int column = cell->column();
        if (column >= roster::slotsPerDay)
            continue;
        // Creates an empty text when the month has none yet; the padding with zeros below then
        // lets every day of the month be indexed.
        QByteArray &text = m_tables.monthTexts[mark.at(0)];
        if (text.size() < monthLength)
            text.append(QByteArray(monthLength - text.size(), char(0)));
        const QTableWidgetItem *header = table->verticalHeaderItem(cell->row());
        const int member = add && header ? header->data(Qt::UserRole).toInt() : 0;
        // Days count from 1 in the mark: with 48 slots a day, day 5 and column 16 give 4 * 48 + 16
        // = 208.
        const int index = (mark.at(2).toInt() - 1) * roster::slotsPerDay + column;
        if (index >= 0 && index < text.size())
            text[index] = char(member);
    }
    SaveDGTXT();
    buildDutyRoster(0, 0);
}

void DutyRosterWidget::Add_ToDienst()
{
    setDuty(m_ui->tableWidget->selectedItems(), true);
}

void DutyRosterWidget::Remove_FromDienst()
{
    setDuty(m_ui->tableWidget->selectedItems(), false);
}

// Toggles the current cell: a mark of "true" clears the slot, and otherwise the row's member is
// written, replacing whoever held it.
void DutyRosterWidget::ChangeDutyView()
{
    if (!canChangeRoster() || !inSingleGroupDayView())
        return;
    QTableWidget *table = m_ui->tableWidget;
    const int row = table->currentRow();
    const int column = table->currentColumn();
    if (row < 0 || column < 0 || column >= roster::slotsPerDay)
        return;
    const QDate date = m_ui->dateEdit->date();
    QByteArray &text = m_tables.monthTexts[rostertext::monthKey(date, currentGroupSlot())];
    const int monthLength = rostertext::monthSlots(date);
    if (text.size() < monthLength)
        text.append(QByteArray(monthLength - text.size(), char(0)));
    const QTableWidgetItem *item = table->item(row, column);
    // A cell without an item or mark counts as off.
    const QStringList mark =
        item ? item->data(markRole).toString().split(QLatin1Char(':')) : QStringList();
    const bool on = mark.size() >= 2 && mark.at(1) == QLatin1String("true");
    const QTableWidgetItem *header = table->verticalHeaderItem(row);
    const int member = on || !header ? 0 : header->data(Qt::UserRole).toInt();
    text[(date.day() - 1) * roster::slotsPerDay + column] = char(member);
    SaveDGTXT();
    // Colours and marks come from the month text, so the grid has to be rebuilt before the next
    // toggle can read the right state.
    buildDutyRoster(0, 0);
}
