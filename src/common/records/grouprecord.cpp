// Copyright (c) Vistrel developers
#include "records/grouprecord.h"

#include <QSet>
#include <QStringList>

namespace {

constexpr int fieldCount = 8;
enum Field { Id, Name, Type, ParentId, Stations, Users, NamedEntries1, NamedEntries2 };

const QChar fieldSeparator = QLatin1Char('|');
const QChar itemSeparator = QLatin1Char(',');
const QChar pairSeparator = QLatin1Char(':');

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

    group.id = fields.at(Id).toInt();
    group.name = fields.at(Name);
    group.type = fields.at(Type).toInt();
    group.parentId = fields.at(ParentId).toInt();

    const QStringList stationItems = fields.at(Stations).split(itemSeparator, Qt::SkipEmptyParts);
    for (const QString &item : stationItems)
        group.stations.append(item.toInt());

    const QStringList userItems = fields.at(Users).split(itemSeparator);
    for (const QString &item : userItems) {
        const int colon = item.indexOf(pairSeparator);
        if (colon < 1)
            continue;
        group.userAccountTypes.insert(item.left(colon).toInt(), item.mid(colon + 1).toInt());
    }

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

    const QStringList fields = {
        QString::number(group.id),
        group.name,
        QString::number(group.type),
        QString::number(group.parentId),
        stationItems.join(itemSeparator),
        userItems.join(itemSeparator),
        group.namedEntries1.keys().join(itemSeparator),
        group.namedEntries2.keys().join(itemSeparator),
    };
    return fields.join(fieldSeparator);
}

int GroupRecord::compare(const GroupRecord &first, const GroupRecord &second)
{
    const bool equal = first.id == second.id && first.name == second.name &&
                       first.parentId == second.parentId &&
                       first.userAccountTypes == second.userAccountTypes &&
                       toSet(first.stations) == toSet(second.stations);
    return equal ? 0 : -1;
}

QString GroupRecord::path() const
{
    QStringList names(name);
    QSet<const GroupRecord *> visited{this};
    for (const GroupRecord *ancestor = parent;
         ancestor && ancestor->parent && !visited.contains(ancestor); ancestor = ancestor->parent) {
        visited.insert(ancestor);
        names.prepend(ancestor->name);
    }
    return names.join(fieldSeparator);
}
