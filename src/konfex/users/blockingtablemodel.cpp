// Copyright (c) Vistrel developers
#include "users/blockingtablemodel.h"

#include "data/dbmemory.h"

#include <QColor>

namespace konfex {

namespace {
// Shows the blocking rules as a table with one row per rule number and lets cells be edited. reset
// lays out the rows, and text turns a rule's members into cell texts, looking the stations up in
// the store at each call instead of keeping their names. One pair of functions maps a column to
// its member for both reading and writing. Typed input goes through setData, which checks it and
// emits refused when it cannot be taken; a rule edited as a whole comes in through setRule.
// isEditable decides for both setData and flags which cells can be typed into.
constexpr int blockingIdWidth = 3;
const QColor blockingHighlight(233, 255, 233);
const QColor blockingNoStation(233, 233, 255);

// The position is the column number, so the order must follow the model's column enum; a missing
// entry would leave a null pointer at the end. headerData looks the texts up under the same
// translation context.
const char *const blockingHeaders[BlockingTableModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("BlokkeerWidget", "ID"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "RTU ID"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "RTU NAME"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "GROUP NAME"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "BLOCK RTU ID"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "BLOCK RTU NAME"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "BLOCK GROUP NAME"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "ALARM/MRC"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "ACT/PAS"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "PHONE NUMBER"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "RETURN ACT"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "RETURN PAS"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "ITEM"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "SUBITEM"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "ACTUAL VALUE"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "ACT LIMIT"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "ACT DELAY"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "ACT REPEAT DELAY"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "ACT REPEATS"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "PAS LIMIT"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "PAS DELAY"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "PAS REPEAT DELAY"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "PAS REPEATS"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "STATUS"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "REPEATS LEFT"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "BLOK ACT ITEM"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "BLOK ACT SUBITEM"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "BLOK ACT VALUE"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "BLOK PAS ITEM"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "BLOK PAS SUBITEM"),
    QT_TRANSLATE_NOOP("BlokkeerWidget", "BLOK PAS VALUE"),
};

/// The rule's text field a column shows and edits; null for the other columns.
template<typename Rule>
auto blockingTextField(Rule &rule, int column) -> decltype(&rule.alarmMrc)
{
    using M = BlockingTableModel;
    // The return type follows the rule: a const rule gives a pointer to const for text, a
    // changeable one a pointer that setData can write through.
    switch (column) {
    case M::AlarmMrcColumn:
        return &rule.alarmMrc;
    case M::ActPasColumn:
        return &rule.actPas;
    case M::PhoneNumberColumn:
        return &rule.phoneNumber;
    case M::ReturnActColumn:
        return &rule.returnAct;
    case M::ReturnPasColumn:
        return &rule.returnPas;
    case M::ItemColumn:
        return &rule.item;
    case M::SubitemColumn:
        return &rule.subitem;
    case M::ActualValueColumn:
        return &rule.actualValue;
    case M::ActLimitColumn:
        return &rule.actLimit;
    case M::ActDelayColumn:
        return &rule.actDelay;
    case M::PasLimitColumn:
        return &rule.pasLimit;
    case M::PasDelayColumn:
        return &rule.pasDelay;
    case M::StatusColumn:
        return &rule.status;
    case M::BlokActItemColumn:
        return &rule.blokActItem;
    case M::BlokActSubitemColumn:
        return &rule.blokActSubitem;
    case M::BlokActValueColumn:
        return &rule.blokActValue;
    case M::BlokPasItemColumn:
        return &rule.blokPasItem;
    case M::BlokPasSubitemColumn:
        return &rule.blokPasSubitem;
    case M::BlokPasValueColumn:
        return &rule.blokPasValue;
    }
    // Number, station and id columns end here; callers then try blockingNumberField.
    return nullptr;
}

// The counterpart for whole numbers, null for other columns. The two station references are not
// among them, since their columns show an RTU ID and not the reference itself.
template<typename Rule>
auto blockingNumberField(Rule &rule, int column) -> decltype(&rule.actRepeats)
{
    using M = BlockingTableModel;
    switch (column) {
    case M::ActRepeatDelayColumn:
        return &rule.actRepeatDelay;
    case M::ActRepeatsColumn:
        return &rule.actRepeats;
    case M::PasRepeatDelayColumn:
        return &rule.pasRepeatDelay;
    case M::PasRepeatsColumn:
        return &rule.pasRepeats;
    case M::RepeatsLeftColumn:
        return &rule.repeatsLeft;
    }
    return nullptr;
}

/// Columns the server fills or the station map derives; nobody types into them.
bool blockingColumnIsShownOnly(int column)
{
    using M = BlockingTableModel;
    // Some of these, such as the status, do have a text field above. This list is what keeps
    // setData from writing it. The two RTU ID columns are missing because a user types there to
    // choose a station.
    switch (column) {
    case M::IdColumn:
    case M::RtuNameColumn:
    case M::GroupNameColumn:
    case M::BlockRtuNameColumn:
    case M::BlockGroupNameColumn:
    case M::ActPasColumn:
    case M::PhoneNumberColumn:
    case M::ActualValueColumn:
    case M::StatusColumn:
    case M::RepeatsLeftColumn:
        return true;
    }
    return false;
}
} // namespace

// The store is not owned and must outlive the model. Without one, no station is known and typed
// RTU IDs are refused.
BlockingTableModel::BlockingTableModel(const DBMemory *store, QObject *parent)
    : QAbstractTableModel(parent)
    , m_store(store)
{}

void BlockingTableModel::setWritable(bool writable)
{
    // The flags of the cells depend on this, so views are told about the whole table. An empty
    // table has no last cell to name in the signal.
    m_writable = writable;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, ColumnCount - 1));
}

int BlockingTableModel::rowCount(const QModelIndex &parent) const
{
    // A table is flat: a cell has no children, so a valid parent gets 0 rows, as Qt expects.
    return parent.isValid() ? 0 : m_rows.size();
}

int BlockingTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Null for a reference of 0 or below, which stands for no station, and for one the store does not
// know. The pointer is meant for use at once, as the callers here do, not for keeping.
const KnownStation *BlockingTableModel::station(int reference) const
{
    if (!m_store || reference <= 0)
        return nullptr;
    const QMap<int, KnownStation> &stations = m_store->knownStations();
    const auto found = stations.constFind(reference);
    return found == stations.constEnd() ? nullptr : &*found;
}

bool BlockingTableModel::knowsStation(int reference) const
{
    return station(reference) != nullptr;
}

void BlockingTableModel::stationsChanged()
{
    // The station columns are read from the store as they are drawn; a shown view is told.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, columnCount() - 1),
                         {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
}

// Returns 0 for an empty text, which takes the station away, -1 when nothing matches, and
// otherwise the station's reference.
int BlockingTableModel::referenceOfRtuId(const QString &typed) const
{
    if (typed.isEmpty())
        return 0;
    if (!m_store)
        return -1;
    // The RTU ID as the column shows it ("1/1"), else the plant number alone; the lowest
    // reference wins when two stations share it.
    const QMap<int, KnownStation> &stations = m_store->knownStations();
    // All RTU IDs are tried before any plant number. If station 3 has plant number "5" and station
    // 9 has RTU ID "5", typing "5" finds 9.
    for (const auto same : {&KnownStation::rtuId, &KnownStation::plantNumber}) {
        for (auto it = stations.cbegin(); it != stations.cend(); ++it) {
            if (((*it).*same)() == typed)
                return it.key();
        }
    }
    return -1;
}

QString BlockingTableModel::text(const Row &row, int column) const
{
    // Comes before the test for a missing station, so such a row still shows its number. Rule 7 is
    // padded to "  7"; a number longer than the width is not cut.
    if (column == IdColumn)
        return QString::number(row.rule.id).rightJustified(blockingIdWidth);
    if (row.withoutStation)
        return QStringLiteral("-");
    const BlockingRule &rule = row.rule;
    const KnownStation *watched = station(rule.rtuId);
    const KnownStation *blocked = station(rule.blockRtuId);
    // A station the store does not know gives an empty cell, not its reference number.
    switch (column) {
    case RtuIdColumn:
        return watched ? watched->rtuId() : QString();
    case RtuNameColumn:
        return watched ? watched->name() : QString();
    case GroupNameColumn:
        return watched ? watched->group() : QString();
    case BlockRtuIdColumn:
        return blocked ? blocked->rtuId() : QString();
    case BlockRtuNameColumn:
        return blocked ? blocked->name() : QString();
    case BlockGroupNameColumn:
        return blocked ? blocked->group() : QString();
    }
    if (const QString *field = blockingTextField(rule, column))
        return *field;
    if (const int *number = blockingNumberField(rule, column)) {
        // An empty row shows no zeros; a rule row shows its numbers.
        return rule.rtuId > 0 || *number != 0 ? QString::number(*number) : QString();
    }
    return {};
}

bool BlockingTableModel::isEditable(const Row &row, int column) const
{
    return m_writable && !row.withoutStation && !blockingColumnIsShownOnly(column);
}

QVariant BlockingTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    // Editing starts from the same text as is shown. setData relies on that to recognise a cell
    // left unchanged.
    case Qt::EditRole:
        return text(row, index.column());
    case Qt::BackgroundRole:
        // Tested first, so a rule without station keeps this colour even when it is highlighted.
        if (row.withoutStation)
            return blockingNoStation;
        if (row.rule.rtuId > 0 && row.rule.isHighlighted())
            return blockingHighlight;
        return {};
    case Qt::ToolTipRole:
        // Explains the empty name cell of a rule whose reference is set but unknown to the store.
        if (index.column() == RtuNameColumn && row.rule.rtuId > 0 && !station(row.rule.rtuId))
            return tr("Station %1 is not in the station list (yet).").arg(row.rule.rtuId);
        return {};
    }
    return {};
}

bool BlockingTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_rows.size())
        return false;
    Row &row = m_rows[index.row()];
    const int column = index.column();
    if (!isEditable(row, column))
        return false;
    // Blanks around the input are dropped for storing, while refused carries the text as it was
    // entered.
    const QString typed = value.toString().trimmed();
    BlockingRule &rule = row.rule;
    if (column == RtuIdColumn || column == BlockRtuIdColumn) {
        // A text no station has leaves the row's station as it was.
        const int reference = referenceOfRtuId(typed);
        // An emptied cell gives 0 and is accepted. withoutStation stays false then, so the row
        // remains editable.
        if (reference < 0) {
            emit refused(tr("%1: no station has the RTU ID or plant number \"%2\"")
                             .arg(headerData(column, Qt::Horizontal).toString(), typed),
                         index.row(), column, value.toString());
            return false;
        }
        (column == RtuIdColumn ? rule.rtuId : rule.blockRtuId) = reference;
        // The whole row: a station decides which cells are shown and how they are coloured.
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
        return true;
    }
    if (QString *field = blockingTextField(rule, column)) {
        // An editor left without typing gives the cell's own text back: a stored text keeps
        // its blanks, and the rule is no edit.
        if (value.toString() == *field)
            return true;
        // The rule's text form has no escape for its separators.
        for (const QChar separator : {QLatin1Char('|'), QLatin1Char(';')}) {
            if (typed.contains(separator)) {
                emit refused(tr("%1: it may not hold \"%2\"")
                                 .arg(headerData(column, Qt::Horizontal).toString(), separator),
                             index.row(), column, value.toString());
                return false;
            }
        }
        *field = typed;
    } else if (int *number = blockingNumberField(rule, column)) {
        *number = typed.toInt();
    } else {
        return false;
    }
    // Announcing this one cell without its colour is enough: none of the fields isHighlighted
    // reads can be typed into.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags BlockingTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    const Row &row = m_rows.at(index.row());
    const int column = index.column();
    // The rule number can be neither selected nor edited, in any row.
    if (column == IdColumn)
        return Qt::NoItemFlags;
    // A rule without station is only opened in the rule dialog.
    if (row.withoutStation)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (isEditable(row, column))
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    // The server's and the station map's cells of a rule show greyed.
    if (row.rule.rtuId > 0 && blockingColumnIsShownOnly(column))
        return Qt::NoItemFlags;
    // What remains are the typed columns while the table is not writable, and the shown-only
    // columns of an empty row.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant BlockingTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Counts from 1, which matches the rule ids given out in reset.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= ColumnCount)
        return {};
    return QCoreApplication::translate("BlokkeerWidget", blockingHeaders[section]);
}

// The map is keyed by rule number. With a rowCount of 3 and rules 2 and 5, rows 1 and 3 are empty,
// row 2 holds its rule and rule 5 is left out.
void BlockingTableModel::reset(int rowCount, const QMap<int, BlockingRule> &stored)
{
    // The rows may change only between this call and endResetModel, so that views drop the indexes
    // they hold.
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rowCount);
    for (int number = 1; number <= rowCount; ++number) {
        Row row;
        const auto found = stored.constFind(number);
        if (found != stored.constEnd()) {
            row.rule = *found;
            // Set for a stored rule that names no station, which locks its cells. A number with no
            // stored rule keeps false and stays an empty row to type into.
            row.withoutStation = found->rtuId <= 0;
        }
        // Must follow the copy, which would otherwise overwrite it with the stored rule's own id.
        row.rule.id = number;
        m_rows.append(row);
    }
    endResetModel();
}

// A row outside the table gives a blank rule with id 0.
BlockingRule BlockingTableModel::rule(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).rule : BlockingRule();
}

bool BlockingTableModel::isWithoutStation(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).withoutStation;
}

void BlockingTableModel::setRule(int row, const BlockingRule &edited)
{
    if (row < 0 || row >= m_rows.size())
        return;
    Row &target = m_rows[row];
    BlockingRule &rule = target.rule;
    // The row keeps its id and what the server fills in, such as the status and the repeats left.
    rule.takeEditableFields(edited);
    // takeEditableFields leaves out these four names, so they are copied one by one. The table's
    // own station columns read the store instead.
    rule.rtuName = edited.rtuName;
    rule.blockRtuName = edited.blockRtuName;
    rule.groupName = edited.groupName;
    rule.blockGroupName = edited.blockGroupName;
    // Unlocks the row: its cells show their values instead of "-" and can be typed into while the
    // table is writable. The whole row is announced because of that.
    target.withoutStation = false;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

} // namespace konfex
