// Copyright (c) Vistrel developers
#include "users/usertablemodel.h"

#include "core/fieldcheck.h"
#include "lists/serverchanges.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace konfex {

namespace {
using Layout = UserTableLayout;

const QColor editedRowColour(255, 248, 214);
const QColor refusedRowColour(255, 221, 214);

QString yesText()
{
    return UserTableModel::tr("Yes");
}

QString noText()
{
    return UserTableModel::tr("No");
}

/// The check cell of a value set in the table: a check, a bool, or a typed or pasted text.
QString checkCell(const QVariant &value, int role)
{
    // Only a full check counts: Qt::PartiallyChecked, which data() reports for a text that is no
    // answer, gives an empty cell here.
    if (role == Qt::CheckStateRole)
        return value.toInt() == Qt::Checked ? Layout::checkedText() : QString();
    if (value.type() == QVariant::Bool)
        return value.toBool() ? Layout::checkedText() : QString();
    return Layout::checkCellOf(value.toString());
}
} // namespace

// m_layout and m_emptyCells belong together: cell() checks a column against the layout and then
// indexes the empty cells with it. Whoever replaces the layout has to rebuild them, as reset() and
// build() do.
UserTableModel::UserTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    m_emptyCells = m_layout.emptyCells();
}

// The rows are recreated with default flags, so their edits vanish without passing through
// setEdited(). The counter is therefore cleared by hand, and the signal goes out only if there
// were edits before.
void UserTableModel::reset(const UserTableLayout &layout, int rows)
{
    beginResetModel();
    m_layout = layout;
    m_emptyCells = m_layout.emptyCells();
    m_rows.clear();
    m_rows.resize(rows);
    for (int row = 0; row < rows; ++row)
        m_rows[row].id = row + 1;
    rebuildIdIndex();
    const bool hadEdits = m_editedCount > 0;
    m_editedCount = 0;
    endResetModel();
    if (hadEdits)
        emit editsChanged(false);
}

// Lays the rows out in id order first, because a user's index is then its id less one, and sorts
// once the users are written. With minimumRows 100 and a highest id of 250 there are 250 rows, and
// user 250 goes to index 249.
void UserTableModel::build(const UserTableLayout &layout, const QMap<quint16, UserRecord> &users,
                           int minimumRows, Qt::SortOrder order)
{
    beginResetModel();
    m_layout = layout;
    m_emptyCells = m_layout.emptyCells();
    int rows = minimumRows;
    // The map is ordered by key, so its last key is the highest id; lastKey() must not be called
    // on an empty map.
    if (!users.isEmpty())
        rows = qMax(rows, int(users.lastKey()));
    m_rows.clear();
    m_rows.resize(rows);
    for (int row = 0; row < rows; ++row)
        m_rows[row].id = row + 1;
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        // Id 0 has no row: the index below would be -1.
        if (it.key() == 0)
            continue;
        Row &entry = m_rows[it.key() - 1];
        entry.cells = m_layout.cellsOf(it.value());
        entry.shownCells = entry.cells;
        entry.locked = it.value().followAccountType();
    }
    // Also builds the id index that rowOfId() needs. The reset has not ended yet, so views do not
    // see the unsorted order.
    sortRows(order);
    const bool hadEdits = m_editedCount > 0;
    m_editedCount = 0;
    endResetModel();
    if (hadEdits)
        emit editsChanged(false);
}

// A count at or below the present one changes nothing. New rows go to the end even in a sorted
// table, and since existing rows do not move, only the new ids need index entries.
void UserTableModel::growTo(int rows)
{
    const int first = m_rows.size();
    if (rows <= first)
        return;
    beginInsertRows({}, first, rows - 1);
    m_rows.resize(rows);
    for (int row = first; row < rows; ++row) {
        // The rows hold ids 1 to their count in some order, so the next ids are free.
        const int id = row + 1;
        m_rows[row].id = id;
        m_rowOfId.insert(id, row);
    }
    endInsertRows();
}

int UserTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int UserTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_layout.columnCount();
}

// Gives 0 for a row outside the table; ids start at 1, so 0 stands for no user.
int UserTableModel::idOfRow(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).id : 0;
}

// An untouched row stores no cells, so its text comes from m_emptyCells. Code that reads a row's
// cells directly has to allow for that case itself.
QString UserTableModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_layout.columnCount())
        return {};
    const Row &entry = m_rows.at(row);
    return entry.cells.isEmpty() ? m_emptyCells.at(column) : entry.cells.at(column);
}

QVector<QString> UserTableModel::rowCells(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const Row &entry = m_rows.at(row);
    return entry.cells.isEmpty() ? m_emptyCells : entry.cells;
}

bool UserTableModel::isEmptyRow(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).cells.isEmpty();
}

bool UserTableModel::isEdited(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).edited;
}

bool UserTableModel::isChangedOnServer(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).changedOnServer;
}

bool UserTableModel::isRefused(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).refused;
}

QVariant UserTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int row = index.row();
    const int column = index.column();
    const Row &entry = m_rows.at(row);
    const bool check = m_layout.kind(column) == Layout::Kind::Check;
    // A pasted text that is no answer stays in sight until it is mended.
    const bool noAnswer = check && !isChecked(row, column) && !cell(row, column).isEmpty();
    switch (role) {
    case Qt::DisplayRole:
        // A proper check cell shows only its box. A text that is no answer is shown as text,
        // together with a partially checked box.
        return check && !noAnswer ? QVariant() : QVariant(cell(row, column));
    case Qt::EditRole:
        if (column == Layout::SortColumn)
            return QString();
        if (check && !noAnswer)
            return isChecked(row, column) ? yesText() : noText();
        return cell(row, column);
    case Qt::CheckStateRole:
        if (!check)
            return {};
        if (noAnswer)
            return Qt::PartiallyChecked;
        return isChecked(row, column) ? Qt::Checked : Qt::Unchecked;
    case UserIdRole:
        return entry.id;
    case RefusedRole:
        return entry.refused;
    case Qt::BackgroundRole:
        // The order decides the colour: markRefused() marks a row as edited too, so a refused row
        // would look merely edited if that test came first.
        if (entry.refused || entry.changedOnServer)
            return QBrush(refusedRowColour);
        if (entry.edited)
            return QBrush(editedRowColour);
        return {};
    case Qt::ToolTipRole:
        if (entry.refused)
            return tr("The server refused this row at the last enrolment; the next enrolment "
                      "sends it again.");
        if (entry.changedOnServer)
            return tr("Changed here and on the server since: %1").arg(serverDifferences(row));
        if (entry.edited)
            return tr("Changed, not enrolled yet");
        return {};
    default:
        return {};
    }
}

// The flags steer what a view lets the user do; setData() does not consult them.
Qt::ItemFlags UserTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int column = index.column();
    if (column == Layout::SortColumn || m_readOnly)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    switch (m_layout.kind(column)) {
    case Layout::Kind::Check:
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    case Layout::Kind::Choice:
        // A row that follows its account type shows the type's rights, locked.
        if (m_layout.isActionColumn(column) && m_rows.at(index.row()).locked)
            return Qt::ItemIsSelectable;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    case Layout::Kind::Text:
        break;
    }
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant UserTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return m_layout.headerText(section);
    if (section < 0 || section >= m_rows.size())
        return {};
    // A name equal to the empty sort key gives a blank header, so that the key is not shown as if
    // it were a user name.
    const QString name = cell(section, Layout::NameColumn);
    return name == Layout::emptySortKey() ? QString() : name;
}

// Gives the row its own copy of the empty cells before one of them is written, since indexing an
// empty vector would be out of range. From then on isEmptyRow() is false for it, even if the texts
// are still the empty ones. The reference holds only until m_rows is resized, sorted or reset.
UserTableModel::Row &UserTableModel::materialised(int row)
{
    Row &entry = m_rows[row];
    if (entry.cells.isEmpty())
        entry.cells = m_emptyCells;
    return entry;
}

// Moves the flag and m_editedCount together; the early return keeps a second edit of the same row
// from being counted twice. The signal goes out only when the count leaves or reaches zero:
// editing two rows takes it from 0 to 1 to 2 and signals once, at the first. A directly connected
// slot must not resize or reset the table, as setData() goes on using its Row reference
// afterwards.
void UserTableModel::setEdited(Row &row, bool edited)
{
    if (row.edited == edited)
        return;
    row.edited = edited;
    const bool before = m_editedCount > 0;
    m_editedCount += edited ? 1 : -1;
    if (before != (m_editedCount > 0))
        emit editsChanged(m_editedCount > 0);
}

// Reports the whole row, because one edit can reach other cells (sort key, privilege levels) and
// the colour and tooltip apply across the row. The vertical header shows the name, so it is
// reported too.
void UserTableModel::emitRowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, m_layout.columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
}

bool UserTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return false;
    const int row = index.row();
    const int column = index.column();
    if (column == Layout::SortColumn)
        return false;
    const Layout::Kind kind = m_layout.kind(column);
    if (role == Qt::CheckStateRole && kind != Layout::Kind::Check)
        return false;
    if (role != Qt::EditRole && role != Qt::CheckStateRole)
        return false;

    QString text = kind == Layout::Kind::Check ? checkCell(value, role) : value.toString();
    // Clearing a choice means its default text. This comes before the comparison below, so
    // clearing a cell that already shows the default is no edit.
    if (kind == Layout::Kind::Choice && text.isEmpty())
        text = m_layout.defaultText(column);
    // An editor left without typing gives the cell's own text back: no edit.
    if (text == cell(row, column))
        return true;
    Row &entry = materialised(row);
    entry.cells[column] = text;
    // The sort key follows the name at once, but the row stays where it is until the next sort.
    if (column == Layout::NameColumn)
        entry.cells[Layout::SortColumn] = Layout::sortKeyOf(text);
    setEdited(entry, true);
    // Read after the cell is written, so a change of the follow cell itself already counts.
    // Clearing that cell gets into the branch with follows false, which unlocks the privileges. A
    // new type is applied only to a row that follows it.
    const bool follows = entry.cells.at(Layout::FollowColumn) == Layout::checkedText();
    if (column == Layout::FollowColumn || (follows && column == Layout::TypeColumn) ||
        (follows && m_layout.isActionColumn(column)))
        applyAccountType(row, entry.cells.at(Layout::TypeColumn), follows);
    emitRowChanged(row);
    return true;
}

// Makes the server's record the new baseline: cells and shownCells become equal and the marks are
// dropped, so edits in the row are lost. mergeServerUser() is the call that keeps them.
bool UserTableModel::fillUser(const UserRecord &record)
{
    const int row = rowOfId(record.id());
    if (row < 0)
        return false;
    Row &entry = m_rows[row];
    entry.cells = m_layout.cellsOf(record);
    entry.shownCells = entry.cells;
    entry.locked = record.followAccountType();
    entry.refused = false;
    entry.changedOnServer = false;
    setEdited(entry, false);
    emitRowChanged(row);
    return true;
}

bool UserTableModel::mergeServerUser(const UserRecord &record)
{
    const int row = rowOfId(record.id());
    if (row < 0)
        return false;
    Row &entry = m_rows[row];
    // A row marked as edited but without cells has no typed text to keep, so it is simply filled.
    if (!entry.edited || entry.cells.isEmpty())
        return fillUser(record);
    // A new user has no server copy behind it, so the empty cells stand for what the row showed
    // before.
    const QVector<QString> before = entry.shownCells.isEmpty() ? m_emptyCells : entry.shownCells;
    const QVector<QString> fresh = m_layout.cellsOf(record);
    // A value the server sends back in a form of its own is the value typed.
    entry.cells = serverchanges::merged(
        entry.cells, before, fresh, [this](int column, const QString &typed, const QString &held) {
            return fieldcheck::sameValue(m_layout.rule(column), typed, held);
        });
    // With the baseline moved to the newest copy, readRowOver() and typedProblem() take just the
    // remaining differences as typed. When none remain, fillUser() clears the marks as well.
    entry.shownCells = fresh;
    if (entry.cells == fresh)
        return fillUser(record);
    entry.changedOnServer = true;
    emitRowChanged(row);
    return true;
}

QString UserTableModel::serverDifferences(int row) const
{
    if (!isChangedOnServer(row))
        return {};
    const Row &entry = m_rows.at(row);
    const auto shown = [this](int column, const QString &text) {
        if (m_layout.kind(column) != Layout::Kind::Check)
            return text;
        if (text.isEmpty())
            return noText();
        return text == Layout::checkedText() ? yesText() : text;
    };
    QStringList lines;
    // The sort key is left out, as it follows from the name and would report the same change
    // twice.
    for (int column = Layout::NameColumn; column < entry.cells.size(); ++column) {
        if (column >= entry.shownCells.size() ||
            entry.cells.at(column) == entry.shownCells.at(column))
            continue;
        lines << serverchanges::difference(m_layout.headerText(column),
                                           shown(column, entry.cells.at(column)),
                                           shown(column, entry.shownCells.at(column)));
    }
    return lines.join(QLatin1String("; "));
}

// Does nothing unless there is exactly one cell per column. The sort key is worked out from the
// name, so the caller's value for it is ignored. shownCells stays as it was, which lets later
// reads tell the new texts from the server's.
void UserTableModel::setRowCells(int row, const QVector<QString> &cells, bool locked)
{
    if (row < 0 || row >= m_rows.size() || cells.size() != m_layout.columnCount())
        return;
    Row &entry = m_rows[row];
    entry.cells = cells;
    entry.cells[Layout::SortColumn] = Layout::sortKeyOf(cells.at(Layout::NameColumn));
    entry.locked = locked;
    setEdited(entry, true);
    emitRowChanged(row);
}

bool UserTableModel::readRow(int row, UserRecord &record) const
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const Row &entry = m_rows.at(row);
    if (entry.id <= 0)
        return false;
    record.setId(entry.id);
    m_layout.readCells(entry.cells.isEmpty() ? m_emptyCells : entry.cells, record);
    return true;
}

// Say the row was filled with cells a and x, and a was then changed to b. If `shown` holds y in
// the second field by now, the record ends up with b and y.
bool UserTableModel::readRowOver(int row, const UserRecord &shown, UserRecord &record) const
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).id <= 0)
        return false;
    const Row &entry = m_rows.at(row);
    record = shown;
    record.setId(entry.id);
    if (!entry.edited)
        return true;
    // Against the cells as the server's copy filled them, so that a newer copy's values
    // are kept where the row was not edited.
    m_layout.readChangedCells(
        entry.cells.isEmpty() ? m_emptyCells : entry.cells,
        entry.shownCells.isEmpty() ? m_layout.cellsOf(shown) : entry.shownCells, record);
    return true;
}

QString UserTableModel::typedProblem(int row, bool toFile) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const Row &entry = m_rows.at(row);
    if (!entry.edited || entry.cells.isEmpty())
        return {};
    // Only what was typed: what the server's copy filled in is the server's own.
    const QVector<QString> &before = entry.shownCells.isEmpty() ? m_emptyCells : entry.shownCells;
    for (int column = Layout::NameColumn; column < entry.cells.size(); ++column) {
        const QString &text = entry.cells.at(column);
        if (column < before.size() && text == before.at(column))
            continue;
        if (toFile && m_layout.kind(column) == Layout::Kind::Choice)
            continue;
        const QString problem = m_layout.typedProblem(column, text);
        if (!problem.isEmpty())
            return fieldcheck::refusal(m_layout.headerText(column), problem);
    }
    return {};
}

// Does not mark the row as edited: setData() has done so before it calls, and other callers have
// to see to it themselves.
void UserTableModel::applyAccountType(int row, const QString &typeName, bool follow)
{
    if (row < 0 || row >= m_rows.size())
        return;
    Row &entry = materialised(row);
    entry.locked = follow;
    if (follow) {
        // Looked up before any cell is written, because setData() passes a reference to this row's
        // own type cell as typeName.
        const QMap<int, int> levels = m_layout.accountTypeLevels(typeName);
        const QVector<Layout::Action> &actions = m_layout.actions();
        // Privilege cells stand in the order of actions(): with a first action column of 8, the
        // third action (i = 2) is column 10.
        for (int i = 0; i < actions.size(); ++i) {
            const auto level = levels.constFind(actions.at(i).id);
            // A privilege the type does not name keeps its text, locked all the same.
            if (level != levels.cend())
                entry.cells[m_layout.firstActionColumn() + i] = Layout::levelText(level.value());
        }
    }
    emitRowChanged(row);
}

// A model reset makes views drop their persistent indexes, so a caller that wants to find a row
// again should keep its id and ask rowOfId() afterwards.
void UserTableModel::sortByName(Qt::SortOrder order)
{
    beginResetModel();
    sortRows(order);
    endResetModel();
}

// Has to run inside a model reset, since it moves rows without telling the views. The sort is
// stable and the descending order swaps the operands, so rows with equal keys keep their earlier
// order either way; after build() that is the order of ids.
void UserTableModel::sortRows(Qt::SortOrder order)
{
    std::stable_sort(m_rows.begin(), m_rows.end(), [this, order](const Row &a, const Row &b) {
        const QString &first = a.cells.isEmpty() ? m_emptyCells.at(0) : a.cells.at(0);
        const QString &second = b.cells.isEmpty() ? m_emptyCells.at(0) : b.cells.at(0);
        return order == Qt::AscendingOrder ? first < second : second < first;
    });
    rebuildIdIndex();
}

void UserTableModel::markEdited(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    setEdited(m_rows[row], true);
    emitRowChanged(row);
}

// Drops the marks only; cells and shownCells keep their texts.
void UserTableModel::markClean(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].refused = false;
    m_rows[row].changedOnServer = false;
    setEdited(m_rows[row], false);
    emitRowChanged(row);
}

void UserTableModel::markRefused(int id)
{
    const int row = rowOfId(id);
    if (row < 0)
        return;
    // The row needs cells of its own here: mergeServerUser() fills an edited row without cells
    // afresh, which would wipe the refused mark.
    Row &entry = materialised(row);
    entry.refused = true;
    setEdited(entry, true);
    emitRowChanged(row);
}

// Has to follow whatever reorders or recreates rows, or rowOfId() would lead to another user's
// row. Ids must be unique, as an insert replaces the earlier entry for the same id.
void UserTableModel::rebuildIdIndex()
{
    m_rowOfId.clear();
    m_rowOfId.reserve(m_rows.size());
    for (int row = 0; row < m_rows.size(); ++row)
        m_rowOfId.insert(m_rows.at(row).id, row);
}

} // namespace konfex
