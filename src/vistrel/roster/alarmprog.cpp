// Copyright (c) Vistrel developers
#include "roster/alarmprog.h"

#include "roster/dutyrosterwidget.h"
#include "roster/input.h"
#include "roster/testalarm.h"
#include "ui/dialogkeys.h"
#include "ui/prompter.h"
#include "ui_alarmprog.h"

#include <QScrollBar>

#include <algorithm>

// Shows the alarm program as a table and lets a user with the right to change the roster insert,
// delete and edit its rows. A cell holds a display text and, under `markRole`, the stored value
// behind it. `fillTable` sets both from the window's tables, `InputBox` replaces the cells whose
// choice changed, and `writtenBack` turns the stored values into program lines again. Inserted and
// deleted rows are passed to the window at once, whereas edited cells stay in the table until
// `writtenBack` reads them.
Alarmprog::Alarmprog(DutyRosterWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::alarmprog>())
    , m_window(parent)
{
    m_ui->setupUi(this);
    for (QWidget *list : {m_ui->groepnm, m_ui->groepnr, m_ui->codenm, m_ui->codenr})
        list->hide();
    QTableWidget *table = m_ui->al_code;
    table->setColumnCount(alarmprogram::ColumnCount);
    // The blanks around the headings count as content, so they keep the columns wide even when the
    // cells are short.
    table->setHorizontalHeaderLabels({tr("     ALARMCODE/REGION     "), tr("          JUMP            "),
                                      tr("       CONDITION          "), tr("         TRUE             "),
                                      tr("         FALSE            ")});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setSectionsClickable(true);
    // Cells are not edited in place: a typed text would change what is displayed but not the
    // stored value behind it.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without the right to change the roster nothing here can change it (the buttons that
    // would are gone, and the slots check again).
    m_canChange = parent && parent->canChangeRoster();
    for (QWidget *button : {m_ui->testbutton, m_ui->okbutton, m_ui->insertrow, m_ui->changerow,
                            m_ui->deleterow})
        button->setVisible(m_canChange);

    // Has to come before `fillTable`, which needs the names to display the conditions.
    m_conditionNames = alarmprogram::conditionNames();
    fillTable();
    // Wide enough for all five columns: the FALSE column is no less read than the others.
    table->resizeColumnsToContents();
    // Row headings, all columns, the scroll bar and the frame on both sides; the resize below can
    // widen the form but not narrow it.
    const int tableWidth = table->verticalHeader()->sizeHint().width() +
                           table->horizontalHeader()->length() +
                           table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth();
    const int margins = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    resize(std::max(width(), tableWidth + margins), height());

    // Two signals, because a click on the cell that is already current does not change the current
    // cell, and moving with the keyboard is not a click.
    connect(table, &QTableWidget::cellClicked, this, &Alarmprog::cellChanged);
    connect(table, &QTableWidget::currentCellChanged, this, &Alarmprog::cellChangedPt);
    if (parent) {
        DutyRosterWidget *window = parent;
        connect(table, &QTableWidget::cellDoubleClicked, window,
                qOverload<int, int>(&DutyRosterWidget::ViewDienstGroep));
    }
    connect(m_ui->testbutton, &QPushButton::clicked, this, &Alarmprog::TestAlarmBox);
    connect(m_ui->insertrow, &QPushButton::clicked, this, &Alarmprog::A_Insertrow);
    connect(m_ui->changerow, &QPushButton::clicked, this, &Alarmprog::InputBox);
    connect(m_ui->deleterow, &QPushButton::clicked, this, &Alarmprog::A_Deleterow);
    connect(m_ui->okbutton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->rebutton, &QPushButton::clicked, this, &QDialog::reject);
    // Return confirms the table (nothing without the right to change it); Cancel would drop
    // the rows changed.
    dialogkeys::setUpButtons(this, m_ui->okbutton);
}

Alarmprog::~Alarmprog() = default;

// Without a window the table stays empty. The lookups are kept, since `InputBox` builds its
// choices from them.
void Alarmprog::fillTable()
{
    if (!m_window)
        return;
    const RosterTables &tables = m_window->tables();
    m_lookups = alarmprogram::lookups(tables.dutyGroups, tables.alarmCodes);
    m_ui->groepnm->addItems(m_lookups.groupNames);
    m_ui->groepnr->addItems(m_lookups.groupCodes);
    m_ui->codenm->addItems(m_lookups.codeNames);
    m_ui->codenr->addItems(m_lookups.codeNumbers);
    QTableWidget *table = m_ui->al_code;
    // The rows must exist before `setCell`, as an item cannot be placed outside the table.
    table->setRowCount(tables.alarmProgram.size());
    for (int row = 0; row < tables.alarmProgram.size(); ++row) {
        const alarmprogram::RowCells cells = alarmprogram::displayRow(
            tables.alarmProgram.at(row), tables.dutyGroups, tables.alarmCodes, m_conditionNames);
        for (int column = 0; column < alarmprogram::ColumnCount; ++column) {
            // A column without a cell gets no item; `storedValue` then reads it as empty.
            if (const auto &cell = cells.at(size_t(column)))
                setCell(row, column, *cell);
        }
    }
}

// Puts a new item in place of the old one, which the table deletes. Whatever was marked on the old
// item, such as `emptiedRole`, goes with it.
void Alarmprog::setCell(int row, int column, const alarmprogram::Cell &cell)
{
    auto *item = new QTableWidgetItem(cell.text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (!cell.stored.isEmpty())
        item->setData(DutyRosterWidget::markRole, cell.stored);
    if (cell.background.isValid())
        item->setBackground(cell.background);
    m_ui->al_code->setItem(row, column, item);
}

// Returns an empty text for a missing item, for a cell without a stored value and for row -1, so
// callers need not check first.
QString Alarmprog::storedValue(int row, int column) const
{
    const QTableWidgetItem *item = m_ui->al_code->item(row, column);
    return item ? item->data(DutyRosterWidget::markRole).toString() : QString();
}

// Pairs table rows and program lines by index and stops at the shorter of the two; lines beyond
// the table come back unchanged.
QVector<AlarmProgramLine> Alarmprog::writtenBack(QVector<AlarmProgramLine> rows) const
{
    const QTableWidget *table = m_ui->al_code;
    for (int row = 0; row < rows.size() && row < table->rowCount(); ++row) {
        AlarmProgramLine &line = rows[row];
        const QTableWidgetItem *first = table->item(row, alarmprogram::CodeColumn);
        if (first && first->data(emptiedRole).toBool()) {
            // An emptied row keeps its marker and loses the other four values. The mark is what
            // tells it from a row whose cells merely have no stored value.
            line = AlarmProgramLine{line.marker, {}, {}, {}, {}};
            continue;
        }
        for (int column = 0; column < alarmprogram::ColumnCount; ++column)
            alarmprogram::writeBack(line, column, storedValue(row, column));
    }
    return rows;
}

// Goes by the current cell, not the arguments. A cell showing the no-access text hides the change
// and delete buttons; a cell without an item does not.
void Alarmprog::cellChanged(int, int)
{
    const QTableWidgetItem *current = m_ui->al_code->currentItem();
    const bool noAccess = current && current->text().trimmed() == alarmprogram::noAccessText();
    m_ui->changerow->setVisible(m_canChange && !noAccess);
    m_ui->deleterow->setVisible(m_canChange && !noAccess);
}

void Alarmprog::cellChangedPt(int row, int column, int, int)
{
    cellChanged(row, column);
}

// Asks the window for the right again, so a right withdrawn while the dialog is open counts. Row
// -1 means that no cell is current.
void Alarmprog::A_Insertrow()
{
    if (!m_window || !m_window->canChangeRoster())
        return;
    const int row = m_ui->al_code->currentRow();
    if (row < 0 || row >= roster::programRowCount)
        return;
    m_ui->al_code->insertRow(row);
    // The window gets the same row number, so that the new row lands at the same place in both.
    m_window->Insertrow(row);
}

void Alarmprog::A_Deleterow()
{
    if (!m_window || !m_window->canChangeRoster())
        return;
    const int row = m_ui->al_code->currentRow();
    if (row < 0)
        return;
    m_ui->al_code->removeRow(row);
    m_window->Deleterow(row);
    // With `programRowCount` rows, the removal leaves one fewer, so inserting at `programRowCount`
    // - 1 appends an empty row at the end and restores the count. The window goes through the same
    // two steps.
    m_ui->al_code->insertRow(roster::programRowCount - 1);
    m_window->Insertrow(roster::programRowCount - 1);
}

void Alarmprog::InputBox()
{
    if (!m_window || !m_window->canChangeRoster())
        return;
    const int row = m_ui->al_code->currentRow();
    const QTableWidget *table = m_ui->al_code;
    // The text shown in the current row's column; empty when there is no current row or no item.
    auto textOf = [table, row](int column) {
        const QTableWidgetItem *item = row < 0 ? nullptr : table->item(row, column);
        return item ? item->text().trimmed() : QString();
    };
    QString code = textOf(alarmprogram::CodeColumn);
    // A row without a code may hold a jump instead; both are offered in the same list.
    if (code.isEmpty())
        code = textOf(alarmprogram::JumpColumn);
    // Condition and actions are looked up by stored value, not by the text displayed.
    const QString condition = storedValue(row, alarmprogram::ConditionColumn);
    const QString trueAction = storedValue(row, alarmprogram::TrueColumn);
    const QString falseAction = storedValue(row, alarmprogram::FalseColumn);

    Input dialog(this);
    const QStringList actions = alarmprogram::actionChoices(m_lookups);
    dialog.setChoices(Input::Code, alarmprogram::codeChoices(m_lookups), code);
    dialog.setChoices(Input::Condition,
                      alarmprogram::conditionChoices(m_lookups, m_conditionNames),
                      condition.isEmpty() ? QString()
                                          : alarmprogram::conditionChoice(condition, m_lookups,
                                                                          m_conditionNames));
    dialog.setChoices(Input::TrueAction, actions, alarmprogram::actionChoice(trueAction, m_lookups));
    dialog.setChoices(Input::FalseAction, actions,
                      alarmprogram::actionChoice(falseAction, m_lookups));
    // The dialog runs an event loop in which this window may be destroyed; the pointer then turns
    // null and the members below are not touched.
    const QPointer<Alarmprog> alive(this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted || !alive || row < 0)
        return;
    // A list left as it opened keeps the row's stored value: the lists offer only the values
    // the editor writes, and a stored "03" or "0150" is not among them.
    if (dialog.changed(Input::Code)) {
        // No result stands for the choice that empties the row.
        const auto codeCells = alarmprogram::codeCells(dialog.choice(Input::Code));
        if (!codeCells) {
            for (int column = 0; column < alarmprogram::ColumnCount; ++column)
                setCell(row, column, alarmprogram::Cell{});
            // Set after the loop, because `setCell` replaces the item and the mark would be lost.
            // The return below keeps the other three choices from refilling the row.
            m_ui->al_code->item(row, alarmprogram::CodeColumn)->setData(emptiedRole, true);
            return;
        }
        // Code and jump are replaced together, so a change from one to the other leaves no old
        // value behind. The new code item also carries no emptied mark.
        setCell(row, alarmprogram::CodeColumn, codeCells->at(0));
        setCell(row, alarmprogram::JumpColumn, codeCells->at(1));
    }
    if (dialog.changed(Input::Condition))
        setCell(row, alarmprogram::ConditionColumn,
                alarmprogram::conditionCell(dialog.choice(Input::Condition), m_conditionNames));
    if (dialog.changed(Input::TrueAction))
        setCell(row, alarmprogram::TrueColumn,
                alarmprogram::chosenActionCell(dialog.choice(Input::TrueAction), m_lookups));
    if (dialog.changed(Input::FalseAction))
        setCell(row, alarmprogram::FalseColumn,
                alarmprogram::chosenActionCell(dialog.choice(Input::FalseAction), m_lookups));
}

void Alarmprog::TestAlarmBox()
{
    if (!m_window || !m_window->canChangeRoster())
        return;
    TestAlarm dialog(this);
    const QPointer<Alarmprog> alive(this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted || !alive || !m_window)
        return;
    const QString text = dialog.text();
    // A text of nothing but blanks sends no alarm.
    if (text.trimmed().isEmpty())
        return;
    QPointer<DutyRosterWidget> window = m_window;
    const QString priority = dialog.priority();
    const QString code = dialog.alarmCode();
    // Queued, so the command runs from the event loop after this slot has returned and its dialog
    // is gone; the lambda therefore holds copies of the three texts. With the window as context,
    // Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(
        window,
        [window, text, priority, code] { window->CommandSendTestAlarm(text, priority, code); },
        Qt::QueuedConnection);
}
