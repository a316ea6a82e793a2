// Copyright (c) Vistrel developers
#include "records/useraccounttype.h"

#include <QStringList>

namespace {

// Converts an account type to and from its "|" separated text. Reading leaves the named fields to
// the base class and collects the items behind them in a map; writing puts them back in ascending
// privilege number. A flag remembers a missing description, so that a short text is written short
// again.
constexpr int minimumFieldCount = 2;
enum Field { Number, Name, Description, FirstPrivilege };

const QChar fieldSeparator = QLatin1Char('|');
const QChar levelSeparator = QLatin1Char(',');

// Changes its own copy only, so the type keeps its name: "A|B;C" is written as "A_B_C".
QString withoutSeparators(QString text)
{
    const QChar replacement = QLatin1Char('_');
    return text.replace(fieldSeparator, replacement).replace(QLatin1Char(';'), replacement);
}

QString privilegeItems(const QMap<int, int> &privileges)
{
    QString items;
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it)
        items += fieldSeparator + QString::number(it.key()) + levelSeparator +
                 QString::number(it.value());
    return items;
}

} // namespace

int UserAccountType::fromText(UserAccountType &type, const QString &text)
{
    const QStringList fields = text.split(fieldSeparator);
    if (fields.size() < minimumFieldCount)
        return 0;

    // A type without its trailing description is still a type, with its privileges.
    type.readNamedFields(fields);
    // "1|Admin" has 2 fields, so the description is missing; "1|Admin|" has 3 and holds an empty
    // one.
    type.m_withoutDescription = fields.size() <= Description;
    type.m_privileges.clear();
    for (int i = FirstPrivilege; i < fields.size(); ++i) {
        const QString &item = fields.at(i);
        const int comma = item.indexOf(levelSeparator);
        // Skips an item without a comma (-1) or with nothing before it (0).
        if (comma < 1)
            continue;
        // A repeated privilege replaces the earlier one: "5,1|5,3" leaves level 3.
        type.m_privileges.insert(item.left(comma).toInt(), item.mid(comma + 1).toInt());
    }
    return 1;
}

QString UserAccountType::toText(const UserAccountType &type)
{
    QString text = QString::number(type.number()) + fieldSeparator + withoutSeparators(type.name());
    // With privileges the description must be written even when empty, or the first privilege
    // would be read back in its place.
    if (type.m_withoutDescription && type.description().isEmpty() && type.m_privileges.isEmpty())
        return text;
    return text + fieldSeparator + withoutSeparators(type.description()) +
           privilegeItems(type.m_privileges);
}

QString UserAccountType::privilegesText(const UserAccountType &type)
{
    return QString::number(type.number()) + privilegeItems(type.m_privileges);
}

int UserAccountType::compare(const UserAccountType &first, const UserAccountType &second)
{
    // The missing-description flag is not compared, so it alone never makes two types differ.
    const bool equal = first.sameNamedFields(second) && first.m_privileges == second.m_privileges;
    return equal ? 0 : -1;
}
