// Copyright (c) Vistrel developers
#include "stations/channellistmodel.h"

#include "core/fieldcheck.h"
#include "stations/channellisttext.h"
#include "stations/channelvalue.h"

#include <QColor>
#include <QIcon>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {
// Internal id of every top-row index. A child carries its parent's row plus one instead, so it
// never gets 0: the third channel of the group in row 4 has row 2 and id 5.
constexpr quintptr topLevel = 0;
// The separator " - " alone is three characters, so a range with no bound on either side gets no
// tip, while a single digit on one side is enough for one.
constexpr int shortestRangeTip = 4;
const QColor differs(255, 0, 0);
const QVector<int> markRoles{Qt::BackgroundRole, ChannelListModel::MarkedRole};

/// A channel's bounds as the list shows it: a record without any gets the widest, so that a
/// text keeps its whole length, in every answer alike.
std::pair<QString, QString> boundsOf(const ChannelRecord &record)
{
    // Only a record without both bounds is widened; with one bound given, the missing one stays
    // empty.
    if (record.minimum.isEmpty() && record.maximum.isEmpty())
        return {QStringLiteral("-999999"), QStringLiteral("999999")};
    return {record.minimum, record.maximum};
}
} // namespace

ChannelListModel::ChannelListModel(QObject *parent)
    : QAbstractItemModel(parent)
{}

ChannelListModel::~ChannelListModel() = default;

QModelIndex ChannelListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= ColumnCount)
        return {};
    if (!parent.isValid())
        return row < m_rows.size() ? createIndex(row, column, topLevel) : QModelIndex();
    // Children hang under column 0 of a top row only; a channel inside a group has none.
    if (parent.internalId() != topLevel || parent.column() != 0)
        return {};
    const Row &top = m_rows.at(parent.row());
    // A channel on its own also sits in `channels`, as its single entry, but it is the top row
    // itself and must not appear again as a child.
    if (!top.group || row >= top.channels.size())
        return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex ChannelListModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == topLevel)
        return {};
    // Undoes the id made in `index`: id 5 leads back to top row 4. The column is 0 because `index`
    // and `rowCount` accept no other column as a parent.
    return createIndex(int(child.internalId() - 1), 0, topLevel);
}

int ChannelListModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_rows.size();
    if (parent.internalId() != topLevel || parent.column() != 0)
        return 0;
    const Row &top = m_rows.at(parent.row());
    // The size is 1 for a channel on its own, so the group flag decides, in step with `index`.
    return top.group ? top.channels.size() : 0;
}

int ChannelListModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

const ChannelListModel::Channel *ChannelListModel::channel(const QModelIndex &index) const
{
    // The lookup is written once, in the non-const version; it changes no value, and the const
    // result keeps callers from writing through it.
    return const_cast<ChannelListModel *>(this)->channelAt(index);
}

ChannelListModel::Channel *ChannelListModel::channelAt(const QModelIndex &index)
{
    // The row itself is not checked against the list, so an index has to come from the list as it
    // stands now, not from before a `build`.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    if (index.internalId() == topLevel) {
        // The pointer handed out refers into `m_rows` and holds until `build` replaces the rows.
        Row &top = m_rows[index.row()];
        return top.group ? nullptr : &top.channels[0];
    }
    return &m_rows[int(index.internalId() - 1)].channels[index.row()];
}

QVariant ChannelListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Channel *entry = channel(index);
    const int column = index.column();
    // An index of this model that has no channel is a group; it shows its name and mark in column
    // 0 and leaves the other cells empty.
    if (!entry) {
        const Row &group = m_rows.at(index.row());
        if (column != NameColumn)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return group.name;
        case Qt::BackgroundRole:
            return group.marked ? QVariant(differs) : QVariant();
        case MarkedRole:
            return group.marked;
        }
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case NameColumn:
            return entry->name;
        case UnitColumn:
            return entry->unit;
        case StationColumn:
            return entry->station;
        case CentralColumn:
            return entry->central;
        case StoredColumn:
            return entry->stored;
        }
        return {};
    case Qt::DecorationRole:
        return column == NameColumn ? QIcon(QStringLiteral(":/kanaalitem")) : QVariant();
    case Qt::ToolTipRole:
        if (column == NameColumn)
            return entry->description.isEmpty() ? entry->name : entry->description;
        if (column == CentralColumn) {
            // Types beginning with "C" or "c" get this fixed range in the tip, whatever bounds the
            // channel has.
            const bool text = entry->type.startsWith(QLatin1Char('C'), Qt::CaseInsensitive);
            const QString range = text ? QStringLiteral("0 - 16")
                                       : entry->minimum + QLatin1String(" - ") + entry->maximum;
            return range.size() >= shortestRangeTip ? range : QVariant();
        }
        return {};
    case Qt::BackgroundRole:
        // The colour is limited to the central cell, whereas `MarkedRole` answers for the channel
        // from any column.
        return column == CentralColumn && entry->marked ? QVariant(differs) : QVariant();
    case TagRole:
        return entry->tagRef;
    case TypeRole:
        return entry->type;
    case MinimumRole:
        return entry->minimum;
    case MaximumRole:
        return entry->maximum;
    case MarkedRole:
        return entry->marked;
    }
    return {};
}

bool ChannelListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Channel *entry = channelAt(index);
    if (!entry || index.column() != CentralColumn || role != Qt::EditRole)
        return false;
    const QString typed = value.toString();
    // Closing an editor without a change does not make the value unsent; a flag set earlier stays
    // as it is.
    if (typed != entry->central)
        entry->unsent = true;
    entry->central = typed;
    changedCell(index, CentralColumn, {Qt::DisplayRole, Qt::EditRole});
    // Comes after the text is stored, because `check` reads it from the channel and not from the
    // signal.
    emit typedIn(index);
    return true;
}

Qt::ItemFlags ChannelListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == CentralColumn && channel(index))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ChannelListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return tr("Setpoint/group");
    case UnitColumn:
        return tr("Unit");
    case StationColumn:
        return tr("Channellist station");
    case CentralColumn:
        return tr("Channellist central system");
    case StoredColumn:
        return m_storedListName;
    }
    return {};
}

QModelIndex ChannelListModel::findChannel(const QString &tagRef) const
{
    // An empty reference finds nothing, even if a channel has an empty one. Otherwise the first
    // match in list order wins, so of two channels with the same reference the second is never
    // found.
    if (tagRef.isEmpty())
        return {};
    for (const QModelIndex &index : channelIndexes()) {
        if (channel(index)->tagRef == tagRef)
            return index;
    }
    return {};
}

QVector<QModelIndex> ChannelListModel::channelIndexes() const
{
    QVector<QModelIndex> indexes;
    for (int row = 0; row < m_rows.size(); ++row) {
        const QModelIndex top = index(row, NameColumn);
        // A channel on its own is listed by its top row; a group is not listed itself, only its
        // channels are, so `channel` is non-null for all indexes returned.
        if (!m_rows.at(row).group) {
            indexes.append(top);
            continue;
        }
        for (int child = 0; child < m_rows.at(row).channels.size(); ++child)
            indexes.append(index(child, NameColumn, top));
    }
    return indexes;
}

void ChannelListModel::build(const QVector<ChannelRecord> &records)
{
    // Every index taken before is void after the reset. Stored values, marks and unsent flags go
    // too, as each channel is made anew.
    beginResetModel();
    m_rows.clear();
    for (const ChannelRecord &record : records) {
        Channel entry;
        entry.tagRef = record.tagRef;
        entry.name = record.name;
        entry.unit = record.unit;
        entry.description = record.description;
        entry.type = record.type;
        std::tie(entry.minimum, entry.maximum) = boundsOf(record);
        entry.station =
            channelvalue::format(record.value, entry.minimum, entry.maximum, entry.type);
        entry.stationRaw = record.value;
        // Both values start out the same, so a new list has no marks and nothing unsent.
        entry.central = entry.station;
        if (record.group.isEmpty()) {
            Row top;
            top.channels.append(entry);
            m_rows.append(top);
            continue;
        }
        // A group is made when its name first comes; a channel of that name on its own does
        // not stand for it.
        auto found = std::find_if(m_rows.begin(), m_rows.end(), [&record](const Row &top) {
            return top.group && top.name == record.group;
        });
        if (found == m_rows.end()) {
            Row group;
            group.group = true;
            group.name = record.group;
            m_rows.append(group);
            // Appending may move the rows in memory, so the iterator is taken afresh instead of
            // reusing the old end.
            found = m_rows.end() - 1;
        }
        found->channels.append(entry);
    }
    endResetModel();
}

void ChannelListModel::updateStationValues(const QVector<ChannelRecord> &records)
{
    for (const ChannelRecord &record : records) {
        const QModelIndex found = findChannel(record.tagRef);
        // A record for an unknown tag is skipped, and a channel without a record keeps its values:
        // a later answer neither adds nor removes rows.
        if (!found.isValid())
            continue;
        Channel *entry = channelAt(found);
        const auto [minimum, maximum] = boundsOf(record);
        entry->station = channelvalue::format(record.value, minimum, maximum, record.type);
        entry->stationRaw = record.value;
        changedCell(found, StationColumn, {Qt::DisplayRole, Qt::EditRole});
        // The central value is left alone. With 5 in both columns, an answer of 7 shows 7 against
        // 5 and marks the channel, though nobody typed anything. The new station value must be
        // stored before this comparison.
        mark(found, sameAsStation(*entry));
    }
}

bool ChannelListModel::check(const QModelIndex &index)
{
    Channel *entry = channelAt(index);
    if (!entry)
        return false;
    // What does not read for the channel stays as typed, to be refused when sent.
    entry->central = channelvalue::typedValue(entry->central, entry->type);
    const bool reads = channelvalue::readsAs(entry->central, entry->maximum, entry->type);
    if (reads)
        entry->central =
            channelvalue::format(entry->central, entry->minimum, entry->maximum, entry->type);
    // `sameAsStation` accepts identical texts without asking whether they read for the channel, so
    // `reads` has to come first: a text that does not read is marked even when the station shows
    // the same.
    const bool equal = reads && sameAsStation(*entry);
    // Typed back to the station's value, it holds nothing to send.
    if (equal)
        entry->unsent = false;
    changedCell(index, CentralColumn, {Qt::DisplayRole, Qt::EditRole});
    mark(index, equal);
    return equal;
}

bool ChannelListModel::sameAsStation(const Channel &entry)
{
    // The server writes a value back in its own form ("" for a blank text, "0" for "-0"): the
    // value sent is equal when it reads as the same value for the channel.
    if (entry.central == entry.station)
        return true;
    // Reached only when the texts differ; a central value that does not read for the channel
    // counts as different without comparing values.
    return channelvalue::readsAs(entry.central, entry.maximum, entry.type) &&
           channelvalue::sameValue(entry.central, entry.station, entry.type);
}

void ChannelListModel::mark(const QModelIndex &index, bool equal)
{
    Channel *entry = channelAt(index);
    // `marked` should be the opposite of `equal`, so the two being the same means the mark is out
    // of date. Only then is it flipped and the views told.
    if (entry->marked == equal) {
        entry->marked = !equal;
        changedCell(index, CentralColumn, markRoles);
    }
    const QModelIndex group = index.parent();
    if (!group.isValid())
        return;
    // One differing channel is enough to mark the group, but one equal channel is not enough to
    // unmark it: the others have to be looked at first.
    if (equal) {
        restoreGroup(group.row());
        return;
    }
    if (!m_rows[group.row()].marked) {
        m_rows[group.row()].marked = true;
        changedCell(group, NameColumn, markRoles);
    }
}

void ChannelListModel::restoreGroup(int topRow)
{
    Row &group = m_rows[topRow];
    // Compares the values afresh instead of trusting the channels' marks, which `takeOver` sets
    // without looking at the station. With two of three channels equal, the third keeps the group
    // marked.
    for (const Channel &entry : qAsConst(group.channels)) {
        if (!sameAsStation(entry))
            return;
    }
    if (!group.marked)
        return;
    group.marked = false;
    changedCell(index(topRow, NameColumn), NameColumn, markRoles);
}

bool ChannelListModel::hasUnsentValues() const
{
    for (const Row &top : m_rows) {
        // Groups and channels on their own both keep their channels here, so one loop covers them.
        for (const Channel &entry : top.channels) {
            if (entry.unsent)
                return true;
        }
    }
    return false;
}

void ChannelListModel::markSent()
{
    for (Row &top : m_rows) {
        // Only the flags are cleared. The marks stay until `check` or a later station answer
        // compares the values, and no view is told because no role shows this flag.
        for (Channel &entry : top.channels)
            entry.unsent = false;
    }
}

void ChannelListModel::takeOver(const QModelIndex &index)
{
    Channel *entry = channelAt(index);
    if (!entry)
        return;
    // The group keeps its mark either way: the next list answer compares again.
    if (entry->central == entry->stored) {
        entry->marked = false;
    } else {
        entry->central = entry->stored;
        // Marked without comparing: with central 5 and both stored and station 7, the channel is
        // marked at first, and a later comparison clears it.
        entry->marked = true;
        entry->unsent = true;
    }
    changedCell(index, CentralColumn,
                {Qt::DisplayRole, Qt::EditRole, Qt::BackgroundRole, MarkedRole});
}

void ChannelListModel::takeOverAll()
{
    // `takeOver` changes values but no rows, so the indexes collected beforehand stay good
    // throughout the loop.
    for (const QModelIndex &index : channelIndexes())
        takeOver(index);
}

void ChannelListModel::setStoredListName(const QString &name)
{
    if (name == m_storedListName)
        return;
    m_storedListName = name;
    emit headerDataChanged(Qt::Horizontal, StoredColumn, StoredColumn);
}

bool ChannelListModel::setStoredValues(const QString &text)
{
    const QVector<QModelIndex> channels = channelIndexes();
    // Clearing first leaves an empty cell for a channel the new text does not name, instead of the
    // value of the list shown before.
    for (const QModelIndex &index : channels)
        channelAt(index)->stored.clear();

    const QVector<QStringRef> parts = text.splitRef(QLatin1Char(';'));
    // "No data" counts only as the whole text, in upper or lower case; as one item among others it
    // is skipped for want of a "|".
    const bool loaded = parts.size() > 1 ||
                        parts.value(0).compare(QLatin1String("No data"), Qt::CaseInsensitive) != 0;
    if (!loaded) {
        for (const QModelIndex &index : channels)
            channelAt(index)->stored = QStringLiteral("-");
    } else {
        for (const QStringRef &part : parts) {
            // The first "|" divides tag and value, so any further one belongs to the value:
            // "T1|a|b" gives tag T1 and value "a|b".
            const int separator = part.indexOf(QLatin1Char('|'));
            if (separator < 0)
                continue;
            // For an unknown tag `findChannel` returns an invalid index, which `channelAt` turns
            // into null, and the item is passed over.
            Channel *entry = channelAt(findChannel(part.left(separator).toString()));
            if (!entry)
                continue;
            entry->stored = channelvalue::format(part.mid(separator + 1).toString(), entry->minimum,
                                                 entry->maximum, entry->type);
        }
    }
    // Column 4 of every row, the groups' empty cells too.
    for (int row = 0; row < m_rows.size(); ++row) {
        const QModelIndex top = index(row, StoredColumn);
        emit dataChanged(top, top, {Qt::DisplayRole, Qt::EditRole});
        // The children are counted and reached through the column 0 index, as `top` lies in column
        // 4 and has none. Each group needs its own signal because a changed range must lie under
        // one parent.
        const int children = rowCount(index(row, NameColumn));
        if (children > 0)
            emit dataChanged(index(0, StoredColumn, index(row, NameColumn)),
                             index(children - 1, StoredColumn, index(row, NameColumn)),
                             {Qt::DisplayRole, Qt::EditRole});
    }
    return loaded;
}

bool ChannelListModel::setpointItems(bool changedOnly, QStringList *items, QString *refusal) const
{
    items->clear();
    for (const QModelIndex &index : channelIndexes()) {
        const Channel *entry = channel(index);
        // What is marked goes: the same comparison as the mark.
        if (changedOnly && sameAsStation(*entry))
            continue;
        // The station's own value goes back as it came, unchecked.
        if (!entry->unsent && entry->central == entry->station) {
            // With nothing unsent and equal texts, `outgoingValue` gives the raw station value:
            // 1.2345 shown as 1.23 goes back as 1.2345.
            items->append(entry->tagRef + QLatin1Char('|') + outgoingValue(*entry));
            continue;
        }
        const QString typed = channelvalue::typedValue(entry->central, entry->type);
        // The range is checked on this raw form, which is also what goes out, while `carryProblem`
        // gets the typed form.
        const QString raw = channelvalue::rawValue(typed, entry->type);
        // The channel's rule also keeps out the separators of the setpoint message.
        QString problem =
            channelvalue::rangeProblem(raw, entry->minimum, entry->maximum, entry->type);
        if (problem.isEmpty())
            problem = channelvalue::carryProblem(typed, entry->maximum, entry->type);
        if (!problem.isEmpty()) {
            // Items collected before the refused one are dropped, so the caller gets a full list
            // or an empty one, never a part.
            items->clear();
            *refusal = tr("The channellist was not sent: the value of %1 is refused, %2.")
                           .arg(entry->name, problem);
            return false;
        }
        items->append(entry->tagRef + QLatin1Char('|') + raw);
    }
    return true;
}

bool ChannelListModel::storedListText(QString *text, QString *refusal) const
{
    QStringList items;
    // Takes every channel, marked or not, since a stored list holds the whole set.
    for (const QModelIndex &index : channelIndexes()) {
        const Channel *entry = channel(index);
        const QString raw = outgoingValue(*entry);
        // The stored list text has no escape for its separators and travels as Latin-1; the
        // values themselves are the list's, whether in range or not.
        if (const QString problem = fieldcheck::textProblem(raw); !problem.isEmpty()) {
            *refusal = tr("The channellist was not saved: the value of %1 is refused, %2.")
                           .arg(entry->name, problem);
            return false;
        }
        items.append(entry->tagRef + QLatin1Char('|') + raw);
    }
    *text = items.join(QLatin1Char(';'));
    // `text` is written only here, so after a refusal it still holds what the caller had in it.
    return true;
}

QString ChannelListModel::outgoingValue(const Channel &entry)
{
    // Equal texts alone are not enough. If 5 was typed and not sent, and the station then reports
    // 5.0001 shown as 5, the typed 5 goes out, not the station's raw value.
    if (!entry.unsent && entry.central == entry.station)
        return entry.stationRaw;
    return channelvalue::rawValue(channelvalue::typedValue(entry.central, entry.type), entry.type);
}

void ChannelListModel::changedCell(const QModelIndex &index, int column, const QVector<int> &roles)
{
    // Keeps the row and parent of the given index, so callers may pass an index of any column, of
    // a group or of a channel.
    const QModelIndex cell = index.siblingAtColumn(column);
    emit dataChanged(cell, cell, roles);
}
