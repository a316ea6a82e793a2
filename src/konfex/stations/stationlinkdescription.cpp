// Copyright (c) Vistrel developers
#include "stations/stationlinkdescription.h"

namespace {

// Positions of the parts after splitting at ";": "12;3|4;5" gives "12" at 0, "3|4" at 1 and "5" at
// 2.
enum Part { OwnReferencePart, PumpsToPart, PumpedFromPart };

const QChar linkPartSeparator = QLatin1Char(';');
const QChar linkItemSeparator = QLatin1Char('|');
// Used only in the window's boxes; a saved list is joined with "|" instead.
const QChar linkTypedSeparator = QLatin1Char(',');

// An empty item passes too, since the loop finds nothing to reject.
bool isReferenceItem(const QString &item)
{
    for (const QChar c : item) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

// "3, 4" gives "3" and "4". Blank text must return early, because splitting it would give one
// empty reference.
QStringList typedReferences(const QString &typed)
{
    QStringList references;
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return references;
    for (const QString &reference : trimmed.split(linkTypedSeparator))
        references.append(reference.trimmed());
    return references;
}

} // namespace

// "3|4|Foo|Bar" is shown as references "3,4" and free text "Bar", while "Foo" is kept only in
// freeTexts.
StationLinkDescription::Items StationLinkDescription::readList(const QString &part)
{
    Items items;
    // An empty list holds no item: the one empty reference it reads as would travel as "|".
    if (part.isEmpty())
        return items;
    for (const QString &item : part.split(linkItemSeparator)) {
        if (isReferenceItem(item))
            items.references.append(item);
        else
            items.freeTexts.append(item);
    }
    items.shown.references = items.references.join(linkTypedSeparator);
    if (!items.freeTexts.isEmpty())
        items.shown.freeText = items.freeTexts.last();
    return items;
}

// Splitting an empty text still gives one empty part, so after a read m_parts is not empty and
// written does not use its stationRef.
StationLinkDescription StationLinkDescription::read(const QString &text)
{
    StationLinkDescription description;
    description.m_parts = text.split(linkPartSeparator);
    description.m_pumpsTo = readList(description.m_parts.value(PumpsToPart));
    description.m_pumpedFrom = readList(description.m_parts.value(PumpedFromPart));
    return description;
}

// For "3|Foo|Bar", a typed text "Baz" gives "3|Foo|Baz" and an emptied box gives "3|Foo".
QString StationLinkDescription::rebuilt(const Items &items,
                                        const std::optional<QString> &references,
                                        const std::optional<QString> &freeText)
{
    QStringList list = references ? typedReferences(*references) : items.references;
    // The box shows only the last free text; the others stay as they were.
    list += items.freeTexts.mid(0, items.freeTexts.size() - 1);
    const QString shown = freeText ? freeText->trimmed() : items.shown.freeText.value_or(QString());
    if (!shown.isEmpty())
        list.append(shown);
    return list.join(linkItemSeparator);
}

QString StationLinkDescription::written(const QString &stationRef, const Edits &edits) const
{
    QStringList parts = m_parts.isEmpty() ? QStringList{stationRef} : m_parts;
    // Makes sure the pumps-to part can be indexed below; "12" alone becomes "12;" even without
    // edits.
    while (parts.size() <= PumpsToPart)
        parts.append(QString());
    if (edits.pumpsToReferences || edits.pumpsToText)
        parts[PumpsToPart] = rebuilt(m_pumpsTo, edits.pumpsToReferences, edits.pumpsToText);
    if (edits.pumpedFromText) {
        const QString part = rebuilt(m_pumpedFrom, std::nullopt, edits.pumpedFromText);
        // A missing third part is added only when it has content, so no extra ";" appears. Two
        // parts exist by now, so append puts it in the right place.
        if (parts.size() > PumpedFromPart)
            parts[PumpedFromPart] = part;
        else if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(linkPartSeparator);
}

// All three edits count as set: "12", "3, 4", an empty text and "Foo" give "12;3|4;Foo".
QString StationLinkDescription::compose(const QString &stationRef, const QString &pumpsToReferences,
                                        const QString &pumpsToText, const QString &pumpedFromText)
{
    return StationLinkDescription().written(stationRef,
                                            {pumpsToReferences, pumpsToText, pumpedFromText});
}
