// Copyright (c) Vistrel developers
#include "users/userrules.h"

#include <algorithm>

namespace {

bool isAsciiLetterOrDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

template <typename Rule>
bool admitsEvery(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return Rule::admits(c); });
}

} // namespace

bool UserNameRule::admits(QChar c)
{
    const ushort u = c.unicode();
    if (u == ';' || u == '|')
        return false;
    return isAsciiLetterOrDigit(c) || c.isSpace() || u == '&' || u == '@' || u == '(' ||
           u == ')' || (u >= '#' && u <= '_');
}

bool UserNameRule::admits(const QString &text)
{
    return admitsEvery<UserNameRule>(text);
}

bool PasswordRule::admits(QChar c)
{
    static const QString others = QStringLiteral("_@#&()!$%*^.-");
    return isAsciiLetterOrDigit(c) || others.contains(c);
}

bool PasswordRule::admits(const QString &text)
{
    return admitsEvery<PasswordRule>(text);
}

QString PasswordRule::mask()
{
    return QStringLiteral("********");
}
