// Copyright (c) Vistrel developers
#include "users/userrules.h"

namespace {

// Builds the characters allowed in user names and in passwords and tests single characters or
// whole texts against them. Each rule class uses one set both for the field checker and for the
// single-character test, so the two cannot drift apart. The sets are put together on first use and
// then kept in function-local statics.
QString asciiLettersAndDigits()
{
    QString characters;
    for (char c = 'A'; c <= 'Z'; ++c)
        characters += QLatin1Char(c);
    for (char c = 'a'; c <= 'z'; ++c)
        characters += QLatin1Char(c);
    for (char c = '0'; c <= '9'; ++c)
        characters += QLatin1Char(c);
    return characters;
}

QString userNameCharacters()
{
    static const QString characters = [] {
        QString all = asciiLettersAndDigits() + QStringLiteral(" &@()");
        // In ASCII this runs from 35 to 95 and so takes in signs such as "+", "/" and "[".
        // Capitals and digits are added a second time, which does not matter to a search. ";" (59)
        // lies inside the range and has to be left out by hand; "|" (124) lies outside it.
        for (char c = '#'; c <= '_'; ++c) {
            if (c != ';')
                all += QLatin1Char(c);
        }
        return all;
    }();
    return characters;
}

QString passwordCharacters()
{
    static const QString characters = asciiLettersAndDigits() + QStringLiteral("_@#&()!$%*^.-");
    return characters;
}

} // namespace

fieldcheck::Rule UserNameRule::rule(const QString &field)
{
    fieldcheck::Rule rule = fieldcheck::Rule::text(field, maximumLength);
    rule.allowed = userNameCharacters();
    return rule;
}

bool UserNameRule::admits(QChar c)
{
    return userNameCharacters().contains(c);
}

bool UserNameRule::admits(const QString &text)
{
    // The field name can stay empty because the resulting message is only tested for being empty,
    // never shown.
    fieldcheck::Rule characters = rule(QString());
    characters.longest = -1;
    return fieldcheck::problem(characters, text).isEmpty();
}

fieldcheck::Rule PasswordRule::rule(const QString &field)
{
    fieldcheck::Rule rule = fieldcheck::Rule::text(field, maximumLength);
    rule.allowed = passwordCharacters();
    return rule;
}

bool PasswordRule::admits(QChar c)
{
    return passwordCharacters().contains(c);
}

bool PasswordRule::admits(const QString &text)
{
    fieldcheck::Rule characters = rule(QString());
    characters.longest = -1;
    return fieldcheck::problem(characters, text).isEmpty();
}

QString PasswordRule::mask()
{
    // The mask would pass as a password itself: "*" is an allowed character and eight of them are
    // within the maximum of 10. The rule cannot tell it from typed text, so code that shows it
    // must not read it back as a password.
    return QStringLiteral("********");
}
