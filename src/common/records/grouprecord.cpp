// Copyright (c) Vistrel developers
#include "records/grouprecord.h"

#include <QSet>
#include <QStringList>

namespace {

// Converts group records to and from the server's eight-field text, compares them and builds their
// tree paths. Reading parses each list field with a helper, merges the result into the record and
// keeps the raw fields. Writing formats the current values, then parses the kept fields with the
// same kind of helpers and puts back the original text of those that still mean the same.
constexpr int fieldCount = 8;
enum Field { Id, Name, Type, ParentId, Stations, Users, NamedEntries1, NamedEntries2 };

const QChar fieldSeparator = QLatin1Char('|');
const QChar itemSeparator = QLatin1Char(',');
const QChar pairSeparator = QLatin1Char(':');

// A template because the two maps hold different entry types. A name already in the map gets a
// fresh entry that holds just the name.
template<typename Map>
void addNamedEntries(Map &entries, const QString &field)
{
    const QStringList names = field.split(itemSeparator, Qt::SkipEmptyParts);
    for (const QString &name : names) {
        typename Map::mapped_type entry;
        entry.name = name;
        entries.insert(name, entry);
    }
}

// Order and duplicates are kept, and toText() compares them as well: a group whose stations were
// merely reordered is written from its current list.
QVector<int> stationsOf(const QString &field)
{
    QVector<int> stations;
    for (const QString &item : field.split(itemSeparator, Qt::SkipEmptyParts))
        stations.append(item.toInt());
    return stations;
}

QMap<int, int> usersOf(const QString &field)
{
    QMap<int, int> users;
    for (const QString &item : field.split(itemSeparator)) {
        const int colon = item.indexOf(pairSeparator);
        // An item without a colon, or with nothing before it, is skipped: "5:2,:3,7" gives only
        // user 5 with type 2. When a user id repeats, the last item wins.
        if (colon >= 1)
            users.insert(item.left(colon).toInt(), item.mid(colon + 1).toInt());
    }
    return users;
}

// Passing the names through a map sorts them and drops duplicates, as the keys of the entry maps
// are. Without that, a sent "b,a" would never equal the keys a, b.
QStringList namesOf(const QString &field)
{
    QMap<QString, bool> names;
    for (const QString &name : field.split(itemSeparator, Qt::SkipEmptyParts))
        names.insert(name, true);
    return names.keys();
}

QSet<int> toSet(const QVector<int> &numbers)
{
    return QSet<int>(numbers.cbegin(), numbers.cend());
}

} // namespace

int GroupRecord::fromText(GroupRecord &group, const QString &text)
{
    const QStringList fields = text.split(fieldSeparator);
    if (fields.size() < fieldCount)
        return -1;

    group.sentFields = fields;
    group.id = fields.at(Id).toInt();
    group.name = fields.at(Name);
    group.type = fields.at(Type).toInt();
    group.parentId = fields.at(ParentId).toInt();
    // If the group already had stations, its list is now longer than the sent field, and toText()
    // writes the merged list instead of the sent text.
    group.stations += stationsOf(fields.at(Stations));
    const QMap<int, int> users = usersOf(fields.at(Users));
    for (auto it = users.cbegin(); it != users.cend(); ++it)
        group.userAccountTypes.insert(it.key(), it.value());
    addNamedEntries(group.namedEntries1, fields.at(NamedEntries1));
    addNamedEntries(group.namedEntries2, fields.at(NamedEntries2));
    return 0;
}

QString GroupRecord::toText(const GroupRecord &group)
{
    QStringList stationItems;
    for (const int station : group.stations)
        stationItems.append(QString::number(station));

    QStringList userItems;
    for (auto it = group.userAccountTypes.cbegin(); it != group.userAccountTypes.cend(); ++it)
        userItems.append(QString::number(it.key()) + pairSeparator + QString::number(it.value()));

    // The order must match the Field enum, since the loop below pairs these texts with the sent
    // ones by index.
    QStringList fields = {
        QString::number(group.id),
        group.name,
        QString::number(group.type),
        QString::number(group.parentId),
        stationItems.join(itemSeparator),
        userItems.join(itemSeparator),
        group.namedEntries1.keys().join(itemSeparator),
        group.namedEntries2.keys().join(itemSeparator),
    };
    // A field keeps the text the server sent while that text still reads as what the group
    // holds, and pieces after the eighth go back as they came.
    const QStringList &sent = group.sentFields;
    // A group that was never read has no sent fields, so its own values are the whole text.
    if (sent.size() < fieldCount)
        return fields.join(fieldSeparator);
    // The entry for the name is only a placeholder: the loop passes over Name, which is written
    // from the group itself.
    const bool same[fieldCount] = {
        sent.at(Id).toInt() == group.id,
        true,
        sent.at(Type).toInt() == group.type,
        sent.at(ParentId).toInt() == group.parentId,
        stationsOf(sent.at(Stations)) == group.stations,
        usersOf(sent.at(Users)) == group.userAccountTypes,
        namesOf(sent.at(NamedEntries1)) == group.namedEntries1.keys(),
        namesOf(sent.at(NamedEntries2)) == group.namedEntries2.keys(),
    };
    // An id sent as "07" goes back as "07" while the id is 7, and as "8" once it has been set to
    // 8.
    for (int field = 0; field < fieldCount; ++field) {
        if (same[field] && field != Name)
            fields[field] = sent.at(field);
    }
    return (fields + sent.mid(fieldCount)).join(fieldSeparator);
}

int GroupRecord::compare(const GroupRecord &first, const GroupRecord &second)
{
    // As sets, stations 3, 5, 5 equal 5, 3. The result tells only equal from different and gives
    // no order to sort by.
    const bool equal = first.id == second.id && first.name == second.name &&
                       first.parentId == second.parentId &&
                       first.userAccountTypes == second.userAccountTypes &&
                       toSet(first.stations) == toSet(second.stations);
    return equal ? 0 : -1;
}

QString GroupRecord::path() const
{
    QStringList names(name);
    // Starting with this record ends the walk when a chain of parents leads back to it.
    QSet<const GroupRecord *> visited{this};
    // An ancestor without a parent is the topmost one and is left out: for C below B below A the
    // path is "B|C". A group without a parent still gives its own name.
    for (const GroupRecord *ancestor = parent;
         ancestor && ancestor->parent && !visited.contains(ancestor); ancestor = ancestor->parent) {
        visited.insert(ancestor);
        names.prepend(ancestor->name);
    }
    return names.join(fieldSeparator);
}
