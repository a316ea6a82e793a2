// Copyright (c) Vistrel developers
#include "users/usergrouplists.h"

#include <QStringList>

namespace konfex::usergrouplists {

namespace {

const QChar userGroupRecordSeparator = QLatin1Char(';');
const QChar userGroupFieldSeparator = QLatin1Char('|');
const QChar userGroupLevelSeparator = QLatin1Char(',');

/// "number|name|description": the description is everything after the second "|". False
/// unless the number and the name are both there.
bool readUserGroupNumberedEntry(const QString &record, QString &number, QString &name,
                                QString &description)
{
    const int first = record.indexOf(userGroupFieldSeparator);
    if (first < 1)
        return false;
    // The description is the last field; an entry that leaves it out still names its number,
    // and users hold privileges of it.
    const int second = record.indexOf(userGroupFieldSeparator, first + 1);
    if (second == first + 1)
        return false;
    number = record.left(first);
    name = second < 0 ? record.mid(first + 1) : record.mid(first + 1, second - first - 1);
    description = second < 0 ? QString() : record.mid(second + 1);
    return !name.isEmpty();
}

} // namespace

QVector<GroupDefinition> readGroups(const QString &text)
{
    constexpr int referenceField = 0;
    constexpr int nameField = 1;
    constexpr int typeField = 2;
    constexpr int firstStationField = 3;
    QVector<GroupDefinition> groups;
    const QStringList records = text.split(userGroupRecordSeparator);
    for (const QString &record : records) {
        if (record.indexOf(userGroupFieldSeparator) < 1)
            continue;
        const QStringList fields = record.split(userGroupFieldSeparator);
        bool isNumber = false;
        const int reference = fields.at(referenceField).toInt(&isNumber);
        if (!isNumber)
            continue;
        QStringList canonical{QString::number(reference), fields.value(nameField),
                              QString::number(fields.value(typeField).toInt())};
        for (int i = firstStationField; i < fields.size(); ++i) {
            bool isStation = false;
            const int station = fields.at(i).toInt(&isStation);
            if (isStation)
                canonical.append(QString::number(station));
        }
        GroupDefinition group;
        group.fromString(canonical.join(userGroupFieldSeparator));
        groups.append(group);
    }
    return groups;
}

void readGroupTypes(const QString &text, QMap<int, QString> &into)
{
    const QStringList records = text.split(userGroupRecordSeparator);
    for (const QString &record : records) {
        const int bar = record.indexOf(userGroupFieldSeparator);
        if (bar >= 1)
            into.insert(record.left(bar).toInt(), record.mid(bar + 1));
    }
}

void readActions(const QString &text, QMap<quint16, PrivilegeDefinition> &into)
{
    const QStringList records = text.split(userGroupRecordSeparator);
    for (const QString &record : records) {
        QString number, name, description;
        if (!readUserGroupNumberedEntry(record, number, name, description))
            continue;
        PrivilegeDefinition action;
        action.setName(name);
        action.setDescription(description);
        into.insert(quint16(number.toInt()), action);
    }
}

QVector<UserAccountType> readAccountTypes(const QString &text)
{
    QVector<UserAccountType> types;
    const QStringList records = text.split(userGroupRecordSeparator);
    for (const QString &record : records) {
        QString number, name, description;
        if (!readUserGroupNumberedEntry(record, number, name, description))
            continue;
        UserAccountType type;
        type.setNumber(quint16(number.toInt()));
        type.setName(name);
        type.setDescription(description);
        types.append(type);
    }
    return types;
}

QVector<QPair<quint16, QMap<int, int>>> readAccountLevels(const QString &text)
{
    QVector<QPair<quint16, QMap<int, int>>> levels;
    if (text.isEmpty())
        return levels;
    const QStringList records = text.split(userGroupRecordSeparator);
    for (const QString &record : records) {
        const QStringList parts = record.split(userGroupFieldSeparator);
        if (parts.first().isEmpty())
            continue;
        QMap<int, int> typeLevels;
        for (int i = 1; i < parts.size(); ++i) {
            const int comma = parts.at(i).indexOf(userGroupLevelSeparator);
            if (comma >= 1)
                typeLevels.insert(parts.at(i).left(comma).toInt(),
                                  parts.at(i).mid(comma + 1).toInt());
        }
        levels.append({quint16(parts.first().toInt()), typeLevels});
    }
    return levels;
}

QVector<QPair<quint16, QString>> readUserNames(const QString &text)
{
    QVector<QPair<quint16, QString>> users;
    const QStringList records = text.split(userGroupRecordSeparator);
    for (const QString &record : records) {
        const int bar = record.indexOf(userGroupFieldSeparator);
        if (bar >= 1)
            users.append({quint16(record.left(bar).toInt()), record.mid(bar + 1)});
    }
    return users;
}

} // namespace konfex::usergrouplists
