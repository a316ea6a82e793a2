// Copyright (c) Vistrel developers
#include "stations/stationlinkdescription.h"

#include <QStringList>

namespace {

enum Part { OwnReferencePart, PumpsToPart, PumpedFromPart };

const QChar linkPartSeparator = QLatin1Char(';');
const QChar linkItemSeparator = QLatin1Char('|');
const QChar linkTypedSeparator = QLatin1Char(',');

bool isReferenceItem(const QString &item)
{
    for (const QChar c : item) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

QString withoutSeparators(QString text)
{
    return text.replace(linkItemSeparator, QLatin1Char(' '))
        .replace(linkPartSeparator, QLatin1Char(' '));
}

} // namespace

StationLinkDescription::List StationLinkDescription::readList(const QString &part)
{
    List list;
    QStringList references;
    for (const QString &item : part.split(linkItemSeparator)) {
        if (isReferenceItem(item))
            references.append(item);
        else
            list.freeText = item;
    }
    list.references = references.join(linkTypedSeparator);
    return list;
}

StationLinkDescription StationLinkDescription::read(const QString &text)
{
    const QStringList parts = text.split(linkPartSeparator);
    StationLinkDescription description;
    description.m_pumpsTo = readList(parts.value(PumpsToPart));
    description.m_pumpedFrom = readList(parts.value(PumpedFromPart));
    return description;
}

QString StationLinkDescription::compose(const QString &stationRef, const QString &pumpsToReferences,
                                        const QString &pumpsToText, const QString &pumpedFromText)
{
    const QString freeText = withoutSeparators(pumpsToText.trimmed());
    const QString fromText = withoutSeparators(pumpedFromText.trimmed());
    QStringList references;
    const QString typed = pumpsToReferences.trimmed();
    if (!typed.isEmpty()) {
        for (const QString &reference : typed.split(linkTypedSeparator))
            references.append(reference.trimmed());
    }
    QStringList pumpsTo = references;
    if (!freeText.isEmpty())
        pumpsTo.append(freeText);
    QString description = stationRef + linkPartSeparator + pumpsTo.join(linkItemSeparator);
    if (!fromText.isEmpty())
        description += linkPartSeparator + fromText;
    return description;
}
