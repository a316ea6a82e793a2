// Copyright (c) Vistrel developers
#include "records/useraccounttype.h"

#include <QStringList>

namespace {

constexpr int minimumFieldCount = 2;
enum Field { Number, Name, Description, FirstPrivilege };

const QChar fieldSeparator = QLatin1Char('|');
const QChar levelSeparator = QLatin1Char(',');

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

    type.m_number = fields.at(Number).toInt();
    type.m_name = fields.at(Name);
    // A type without its trailing description is still a type, with its privileges.
    type.m_description = fields.value(Description);
    type.m_withoutDescription = fields.size() <= Description;
    type.m_privileges.clear();
    for (int i = FirstPrivilege; i < fields.size(); ++i) {
        const QString &item = fields.at(i);
        const int comma = item.indexOf(levelSeparator);
        if (comma < 1)
            continue;
        type.m_privileges.insert(item.left(comma).toInt(), item.mid(comma + 1).toInt());
    }
    return 1;
}

QString UserAccountType::toText(const UserAccountType &type)
{
    QString text = QString::number(type.m_number) + fieldSeparator + withoutSeparators(type.m_name);
    if (type.m_withoutDescription && type.m_description.isEmpty() && type.m_privileges.isEmpty())
        return text;
    return text + fieldSeparator + withoutSeparators(type.m_description) +
           privilegeItems(type.m_privileges);
}

QString UserAccountType::privilegesText(const UserAccountType &type)
{
    return QString::number(type.m_number) + privilegeItems(type.m_privileges);
}

int UserAccountType::compare(const UserAccountType &first, const UserAccountType &second)
{
    const bool equal = first.m_number == second.m_number && first.m_name == second.m_name &&
                       first.m_description == second.m_description &&
                       first.m_privileges == second.m_privileges;
    return equal ? 0 : -1;
}
