// Copyright (c) Vistrel developers
#include "users/usergrouplists.h"

#include <QStringList>

namespace konfex::usergrouplists {

namespace {

// Cuts list texts into records at ";" and into fields at "|", keeping nothing between calls. Lists
// of number, name and description go through one shared reader, used for actions and account
// types; groups, group types, levels and user names each have a loop for their own layout. A
// record that does not fit is passed over and reading goes on with the next. Readers given a map
// add to what it already holds; the others return a new list in text order.
const QChar userGroupRecordSeparator = QLatin1Char(';');
const QChar userGroupFieldSeparator = QLatin1Char('|');
const QChar userGroupLevelSeparator = QLatin1Char(',');

/// "number|name|description": the description is everything after the second "|". False,
/// leaving the definition as it was, unless the number and the name are both there.
bool readNumberedEntry(const QString &record, NamedDefinition &definition)
{
    // "7|Alarm|a|b" has its bars at 1 and 7, so the name is the 5 characters from 2 and the
    // description is "a|b". "7|Alarm" has no second bar (-1) and gets an empty description.
    const int first = record.indexOf(userGroupFieldSeparator);
    // Below 1 covers both a missing bar (-1) and an empty number (0).
    if (first < 1)
        return false;
    // The description is the last field; an entry that leaves it out still names its number,
    // and users hold privileges of it.
    const int second = record.indexOf(userGroupFieldSeparator, first + 1);
    if (second == first + 1)
        return false;
    const QString name =
        second < 0 ? record.mid(first + 1) : record.mid(first + 1, second - first - 1);
    // Still needed after the test above: "7|" has no second bar, so its empty name shows only
    // here.
    if (name.isEmpty())
        return false;
    // Nothing may be set before this point, as a refused record must leave the definition alone.
    // The cast keeps the low 16 bits: 65541 becomes 5.
    definition.setNumber(quint16(record.left(first).toInt()));
    definition.setName(name);
    definition.setDescription(second < 0 ? QString() : record.mid(second + 1));
    return true;
}

/// The numbered entries of a list, in list order; records that are no such entry are skipped.
template<typename Definition>
QVector<Definition> readNumberedEntries(const QString &text)
{
    QVector<Definition> entries;
    for (const QString &record : text.split(userGroupRecordSeparator)) {
        Definition entry;
        if (readNumberedEntry(record, entry))
            entries.append(entry);
    }
    return entries;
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
        // The group is rebuilt from cleaned fields: "07|North|2|14|x|15|" becomes
        // "7|North|2|14|15". A missing or non-numeric type turns into 0, so the stations always
        // start at the fourth field.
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

// The map is not cleared first, so entries of an earlier text stay; a repeated number takes the
// later name.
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
    // Records are inserted in text order, so of two with the same number the later one wins.
    for (const PrivilegeDefinition &action : readNumberedEntries<PrivilegeDefinition>(text))
        into.insert(quint16(action.number()), action);
}

QVector<UserAccountType> readAccountTypes(const QString &text)
{
    return readNumberedEntries<UserAccountType>(text);
}

// "2|10,3|11,1|" gives type 2 with action 10 at level 3 and action 11 at level 1; the empty piece
// after the last bar has no comma and is dropped. A record of just "2" is kept, with no levels. A
// type that occurs twice gives two entries.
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

// Unlike the numbered entries, a user with an empty name ("5|") is kept, and a repeated id stays
// in the list twice.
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
