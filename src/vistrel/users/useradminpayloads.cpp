// Copyright (c) Vistrel developers
#include "users/useradminpayloads.h"

#include "records/groupdefinition.h"
#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"

#include <QStringList>

namespace useradminpayloads {

namespace {

// Turns the deciphered list texts of the user administration into maps and lists. The readers
// split their text at ";" and store item by item, so in the maps a later item with the same key
// overwrites an earlier one, while the user list keeps both. No reader clears its target first:
// keys that a new text does not mention stay as they were. Privilege levels arrive apart from the
// account types, so they are gathered in a map of their own and laid over the types by
// applyAccountPrivileges().
const QChar itemSeparator = QLatin1Char(';');
const QChar fieldSeparator = QLatin1Char('|');

QStringList itemsOf(const QString &text)
{
    // Empty parts are kept: an empty text gives one empty item and a trailing ";" a last empty
    // one. The readers drop these because nothing stands before a "|" in them.
    return text.split(itemSeparator);
}

/// "number|name|description" with the description free to hold "|": false when the item has
/// no second "|" or an empty number or name.
bool readNamedItem(const QString &item, QString &number, QString &name, QString &description)
{
    const int first = item.indexOf(fieldSeparator);
    // One test covers both a missing "|" (-1) and an empty number (0). "7|Name|a|b" gives "7",
    // "Name" and "a|b", while "7||x" fails at the end because its name is empty.
    if (first < 1)
        return false;
    const int second = item.indexOf(fieldSeparator, first + 1);
    if (second < 0)
        return false;
    number = item.left(first);
    name = item.mid(first + 1, second - first - 1);
    description = item.mid(second + 1);
    return !name.isEmpty();
}

/// Calls `take` with number, name and description of every item that reads as such.
template<typename Take>
void forEachNamedItem(const QString &text, Take take)
{
    for (const QString &item : itemsOf(text)) {
        QString number, name, description;
        if (readNamedItem(item, number, name, description))
            take(number, name, description);
    }
}

/// Takes the field before the next "|" of `rest` when that "|" is not its first character,
/// and leaves `rest` after it; otherwise leaves both as they are.
bool takeField(QString &rest, QString &field)
{
    const int bar = rest.indexOf(fieldSeparator);
    // With `rest` as "5|North|2|11", three calls take "5", "North" and "2" and leave "11". With
    // "|x" or "x" nothing is taken.
    if (bar < 1)
        return false;
    field = rest.left(bar);
    rest = rest.mid(bar + 1);
    return true;
}

} // namespace

void readPrivilegeDefinitions(const QString &text, QMap<quint16, PrivilegeDefinition> &into)
{
    forEachNamedItem(
        text, [&into](const QString &number, const QString &name, const QString &description) {
            PrivilegeDefinition definition;
            definition.setName(name);
            definition.setDescription(description);
            into.insert(quint16(number.toInt()), definition);
        });
}

void readNumberedNames(const QString &text, QMap<int, QString> &into)
{
    for (const QString &item : itemsOf(text)) {
        const int bar = item.indexOf(fieldSeparator);
        // An empty name is accepted here, unlike in readNamedItem(): "4|" is stored as 4 with an
        // empty text.
        if (bar >= 1)
            into.insert(item.left(bar).toInt(), item.mid(bar + 1));
    }
}

QVector<QPair<quint16, QString>> readUsers(const QString &text)
{
    QVector<QPair<quint16, QString>> users;
    for (const QString &item : itemsOf(text)) {
        const int bar = item.indexOf(fieldSeparator);
        if (bar >= 1)
            users.append({quint16(item.left(bar).toInt()), item.mid(bar + 1)});
    }
    return users;
}

void readAccountTypes(const QString &text, QMap<quint16, UserAccountType> &into)
{
    forEachNamedItem(
        text, [&into](const QString &number, const QString &name, const QString &description) {
            UserAccountType type;
            type.setNumber(quint16(number.toInt()));
            type.setName(name);
            type.setDescription(description);
            // This replaces the whole type, with any levels set on it before, so the levels have
            // to be applied again after each read.
            into.insert(quint16(type.number()), type);
        });
}

void readAccountPrivileges(const QString &text, AccountPrivileges &into)
{
    if (text.isEmpty())
        return;
    for (const QString &item : itemsOf(text)) {
        const QStringList parts = item.split(fieldSeparator);
        if (parts.first().isEmpty())
            continue;
        QMap<int, int> levels;
        for (const QString &part : parts) {
            // The type number in front passes through this loop too, but without a comma it adds
            // no pair. "3|10,2|11,1" gives type 3 the levels 10 -> 2 and 11 -> 1.
            const int comma = part.indexOf(QLatin1Char(','));
            if (comma >= 1)
                levels.insert(part.left(comma).toInt(), part.mid(comma + 1).toInt());
        }
        // Must come before the lookup below, which would create an empty entry for a type without
        // one readable pair.
        if (levels.isEmpty())
            continue;
        QMap<int, int> &kept = into[quint16(parts.first().toInt())];
        for (auto it = levels.cbegin(); it != levels.cend(); ++it)
            kept.insert(it.key(), it.value());
    }
}

void applyAccountPrivileges(const AccountPrivileges &privileges,
                            QMap<quint16, UserAccountType> &accountTypes)
{
    for (auto type = privileges.cbegin(); type != privileges.cend(); ++type) {
        // Searched with find() because operator[] would add a blank account type for every number
        // not held.
        const auto held = accountTypes.find(type.key());
        if (held == accountTypes.end())
            continue;
        for (auto it = type.value().cbegin(); it != type.value().cend(); ++it)
            held->setPrivilege(it.key(), it.value());
    }
}

void readGroups(const QString &text, QMap<quint16, GroupDefinition> &into)
{
    for (const QString &item : itemsOf(text)) {
        QString rest = item;
        QString reference;
        if (!takeField(rest, reference))
            continue;
        QString name, type;
        takeField(rest, name);
        takeField(rest, type);
        // The type is written back as a number, so one that was not taken becomes "0" and the
        // stations keep their place behind it. "7|North|2|11||12" ends as the fields 7, North, 2,
        // 11 and 12.
        QStringList fields{reference, name, QString::number(type.toInt())};
        const QStringList pieces = rest.split(fieldSeparator);
        for (const QString &piece : pieces) {
            if (!piece.isEmpty())
                fields.append(QString::number(piece.toInt()));
        }
        // The canonical text form reads back into exactly these fields.
        GroupDefinition group;
        group.fromString(fields.join(fieldSeparator));
        into.insert(quint16(reference.toInt()), group);
    }
}

} // namespace useradminpayloads
