// Copyright (c) Vistrel developers
#include "reports/reportcatalogue.h"

#include <QRegularExpression>

namespace {

// Turns the server's text answers about reports into lookups. A template file name is matched
// against an ordered table of patterns and cut apart from the right, and the kind letter found
// that way decides which layout lists the template joins. Station records fill four maps, two of
// which translate between item names and item codes under a combined station key. The template
// functions keep no state, while the item lookups answer from whatever the last station records
// left in the maps.
constexpr QChar nameSeparator = QLatin1Char('_');

/// What a name pattern splits off, from the right.
enum class Split { TitleKindLanguage, NumberTitleKindLanguage, PrefixTitleKindLanguage,
                   PrefixTitleLanguage, TitleLanguage };

struct NamePattern
{
    QRegularExpression expression;
    Split split;
};

// The server's template names; "|" inside a class is a literal character, as it always was.
const QVector<NamePattern> &namePatterns()
{
    // The first match wins, so the order matters. "12_Week_L_NL" fits both the number and the
    // prefix pattern and must meet the number pattern first. The prefix pattern without a kind
    // asks for a title of at least two characters; "Week_S_NL" therefore passes it by and reaches
    // the pattern for kind S, instead of becoming prefix "Week" with title "S".
    static const QVector<NamePattern> patterns = {
        {QRegularExpression(QStringLiteral("^[A-Za-z0-9|\\-\\s]+_[LTlt|]_[A-Za-z|]{1,2}$")),
         Split::TitleKindLanguage},
        {QRegularExpression(QStringLiteral("^[0-9]{1,3}_[A-Za-z0-9|\\-\\s]+_[Ll|]_[A-Za-z|]{1,2}$")),
         Split::NumberTitleKindLanguage},
        {QRegularExpression(
             QStringLiteral("^[A-Za-z0-9|_]+_[A-Za-z0-9|\\-\\s]+_[Ll|]_[A-Za-z|]{1,2}$")),
         Split::PrefixTitleKindLanguage},
        {QRegularExpression(QStringLiteral("^[A-Za-z0-9|_]+_[A-Za-z0-9|\\-\\s]{2,}_[A-Za-z|]{1,2}$")),
         Split::PrefixTitleLanguage},
        {QRegularExpression(QStringLiteral("^[A-Za-z0-9| \\-\\s]+_[Ss|]_[A-Za-z|]{1,2}$")),
         Split::TitleKindLanguage},
        {QRegularExpression(QStringLiteral("^[A-Za-z0-9|\\-\\s]+_[A-Za-z|]{1,2}$")),
         Split::TitleLanguage},
    };
    return patterns;
}

/// Moves the text after the last "_" (at position 1 or later) of `rest` into `part`.
void splitLast(QString &rest, QString &part)
{
    const int separator = rest.lastIndexOf(nameSeparator);
    if (separator < 1)
        return;
    part = rest.mid(separator + 1);
    rest.truncate(separator);
}

// Items of all stations share one flat map, so the station key goes in front; writing and lookup
// must both build the key here.
QString keyed(const QString &stationKey, const QString &text)
{
    return stationKey + nameSeparator + text;
}

} // namespace

bool ReportCatalogue::classifyTemplateName(const QString &name, QString &prefix, QString &title,
                                           QString &kind, QString &language, QString &number)
{
    // The outputs are cleared before the name is read, so name must not be the same string as one
    // of them.
    prefix.clear();
    title.clear();
    kind.clear();
    language.clear();
    number.clear();
    for (const NamePattern &pattern : namePatterns()) {
        if (!pattern.expression.match(name).hasMatch())
            continue;
        QString rest = name;
        switch (pattern.split) {
        case Split::TitleKindLanguage:
            splitLast(rest, language);
            splitLast(rest, kind);
            title = rest;
            break;
        case Split::NumberTitleKindLanguage:
            splitLast(rest, language);
            splitLast(rest, kind);
            splitLast(rest, title);
            number = rest;
            break;
        // Cutting from the right lets the prefix keep its own separators: "AB_CD_Week_L_NL" gives
        // language "NL", kind "L", title "Week" and prefix "AB_CD".
        case Split::PrefixTitleKindLanguage:
            splitLast(rest, language);
            splitLast(rest, kind);
            splitLast(rest, title);
            prefix = rest;
            break;
        case Split::PrefixTitleLanguage:
            splitLast(rest, language);
            splitLast(rest, title);
            prefix = rest;
            break;
        case Split::TitleLanguage: {
            const int separator = rest.lastIndexOf(nameSeparator);
            if (separator >= 1) {
                language = rest.mid(separator + 1);
                title = rest.left(separator);
            }
            break;
        }
        }
        return true;
    }
    return false;
}

QString ReportCatalogue::layoutPrefix(const QString &layoutText)
{
    // A bracket counts only with a title before it: "Week (AB)" gives "AB", "(AB)" gives nothing.
    if (layoutText.indexOf(QLatin1Char('(')) < 1)
        return QString();
    QString rest = layoutText.mid(layoutText.lastIndexOf(QLatin1Char('(')) + 1);
    const int close = rest.lastIndexOf(QLatin1Char(')'));
    if (rest.indexOf(QLatin1Char(')')) >= 1 && close >= 1)
        rest.truncate(close);
    return rest;
}

ReportCatalogue::Layouts ReportCatalogue::readLayoutList(const QString &text)
{
    Layouts layouts;
    const QStringList names = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &fileName : names) {
        QString prefix, title, kind, language, number;
        if (!classifyTemplateName(fileName, prefix, title, kind, language, number))
            continue;
        const QString withPrefix =
            prefix.isEmpty() ? title : title + QStringLiteral(" (") + prefix + QLatin1Char(')');
        const auto startsWith = [&kind](char letter) {
            return kind.startsWith(QLatin1Char(letter), Qt::CaseInsensitive);
        };
        // One template can join several lists. "Week_L_NL" goes to multiStation and region,
        // "AB_Week_L_NL" only to multiStation as "Week (AB)", and "Month_NL", which has no kind,
        // to predefined.
        if (kind.isEmpty() || startsWith('S'))
            layouts.predefined.append({withPrefix, fileName});
        if (startsWith('L')) {
            layouts.multiStation.append({withPrefix, fileName});
            if (prefix.isEmpty())
                layouts.region.append({title, fileName});
        } else if (startsWith('T')) {
            layouts.freeSelection.append({title, fileName});
        }
    }
    return layouts;
}

void ReportCatalogue::readStationTemplates(const QString &text)
{
    m_items.clear();
    const QStringList records = text.split(QLatin1Char(';'));
    for (const QString &record : records) {
        const QStringList fields = record.split(QLatin1Char('|'));
        if (fields.size() < 2)
            continue;
        const QString &key = fields.at(0);
        m_prefixes.insert(key, fields.at(1));
        // Creates the entry even for a station without items; a second record with the same key in
        // one answer adds to the list.
        QStringList &items = m_items[key];
        // Codes and names come in pairs, so a last code without a name is ignored. If a name
        // occurs twice, its later code replaces the earlier one, while both codes still lead to
        // the name.
        for (int i = 2; i + 1 < fields.size(); i += 2) {
            const QString &code = fields.at(i);
            const QString &name = fields.at(i + 1);
            if (!name.isEmpty()) {
                m_itemCodes.insert(keyed(key, name), code);
                if (!code.isEmpty())
                    m_itemNames.insert(keyed(key, code), name);
            }
            items.append(name);
        }
    }
}

QString ReportCatalogue::itemCode(const QString &stationKey, const QString &name) const
{
    return m_itemCodes.value(keyed(stationKey, name));
}

// Tells an unknown name from a known one whose code is empty; itemCode gives an empty text for
// both.
bool ReportCatalogue::hasItemCode(const QString &stationKey, const QString &name) const
{
    return m_itemCodes.contains(keyed(stationKey, name));
}

QString ReportCatalogue::itemName(const QString &stationKey, const QString &code) const
{
    return m_itemNames.value(keyed(stationKey, code));
}

bool ReportCatalogue::hasItemName(const QString &stationKey, const QString &code) const
{
    return m_itemNames.contains(keyed(stationKey, code));
}
