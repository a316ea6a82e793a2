// Copyright (c) Vistrel developers
#include "records/usertextrules.h"

#include <QLocale>
#include <QRegularExpression>

namespace usertext {

namespace {
// Checks the characters of user record fields and converts the two packed ones, privileges and
// automatic log-off. Each character check matches the whole text against its pattern, so one
// foreign character fails it and an empty text passes. The packed fields have a writer and a
// reader that share the separators below, so a format change must be made in both.
const QChar fieldSeparator = QLatin1Char(';');
const QChar itemSeparator = QLatin1Char('|');
const QChar autoLogOffSeparator = QLatin1Char(',');
constexpr int languageCodeLength = 2;

bool matches(const QRegularExpression &pattern, const QString &text)
{
    return pattern.match(text).hasMatch();
}
} // namespace

bool hasCommonCharacters(const QString &text)
{
    // White space in the Unicode sense, as the display's records have always taken it.
    static const QRegularExpression pattern(
        QStringLiteral(R"(\A[A-Za-z0-9\s#$%&'()*+,./:<=>?@\[\\\]^_-]*\z)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return matches(pattern, text);
}

bool hasLayerCharacters(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\A[A-Za-z0-9_#&:@()\s|.-]*\z)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return matches(pattern, text);
}

bool hasEmailCharacters(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\A[A-Za-z0-9_@#&().,-]*\z)"));
    return matches(pattern, text);
}

bool hasPasswordCharacters(const QString &text)
{
    // The \z anchor, unlike $, does not match before a final line break, so a password ending in
    // one fails.
    static const QRegularExpression pattern(QStringLiteral(R"(\A[A-Za-z0-9_@#&()!$%*^.-]*\z)"));
    return matches(pattern, text);
}

bool isKnownLanguage(const QString &code)
{
    // QLocale also accepts longer names such as "en_US", so the length is tested first.
    if (code.size() != languageCodeLength)
        return false;
    // Qt names every code; an unknown one becomes the C locale.
    const QLocale::Language language = QLocale(code).language();
    return language != QLocale::C && language != QLocale::AnyLanguage;
}

bool holdsSeparator(const QStringList &items)
{
    for (const QString &item : items) {
        if (item.contains(fieldSeparator) || item.contains(itemSeparator))
            return true;
    }
    return false;
}

QString privilegesText(const QMap<int, int> &privileges)
{
    QStringList items;
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it) {
        if (it.key() > 0)
            items << QString::number(it.key()) << QString::number(it.value());
    }
    return items.join(itemSeparator);
}

void readPrivileges(const QString &text, QMap<int, int> &privileges)
{
    const QStringList items = text.split(itemSeparator);
    // Stepping by pairs, "3|1|5" sets id 3 to level 1 and stops at the 5. An id already in the map
    // gets the new level; other entries stay.
    for (int i = 0; i + 1 < items.size(); i += 2) {
        const int id = items.at(i).toInt();
        if (id > 0)
            privileges.insert(id, items.at(i + 1).toInt());
    }
}

QString autoLogOffText(int minutes, bool afterLastAction)
{
    return QString::number(minutes) + autoLogOffSeparator +
           (afterLastAction ? QLatin1Char('1') : QLatin1Char('0'));
}

void readAutoLogOff(const QString &text, int &minutes, bool &afterLastAction)
{
    const int comma = text.indexOf(autoLogOffSeparator);
    // "15,1" gives 15 and true; ",1" has its comma at position 0 and gives 0 and false.
    minutes = comma > 0 ? text.left(comma).toInt() : 0;
    afterLastAction = comma > 0 && text.mid(comma + 1).toInt() > 0;
}

} // namespace usertext
