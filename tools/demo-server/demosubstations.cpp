// Copyright (c) Vistrel developers
#include "demosubstations.h"

namespace {

// Keeps two things per station in memory: its sub-station rows and the link that says where it
// pumps to. A save checks the text before it replaces anything and returns 1, or a negative number
// when it refuses. Where a station receives from is worked out from the links of the others, so
// saving one link can change the answer for another station.
constexpr int demoSubStationRows = 32;
constexpr int demoSubStationFields = 7; // the key, then the six texts
const QChar demoRowSeparator = QLatin1Char(';');
const QChar demoFieldSeparator = QLatin1Char('|');

bool isDemoReference(const QString &item)
{
    bool number = false;
    item.toInt(&number);
    return number;
}

} // namespace

DemoSubStations::DemoSubStations()
{
    // Gemaal Noorderpolder has two weirs and an inlet. The polders' water goes to Gemaal
    // Oosterkade, from there to Rioolgemaal Havenweg.
    m_rows.insert(
        QStringLiteral("1"),
        {QStringLiteral("Stuw Noord|Polderweg 4|52.7213|4.8512|STUWNOORD|0363010000112233"),
         QStringLiteral("Stuw Zuid|Polderweg 19|52.7140|4.8577|STUWZUID|0363010000112234"),
         QStringLiteral("Inlaat West|Westdijk 2|52.7188|4.8420|INLAAT.tof|")});
    m_rows.insert(QStringLiteral("2"),
                  {QStringLiteral("Schuif Kade|Kadeweg 1|52.7005|4.9010|SCHUIF|0363010000223344")});
    m_links.insert(1, {{QStringLiteral("2")}, {}});
    m_links.insert(2, {{QStringLiteral("4")}, {}});
    m_links.insert(3, {{QStringLiteral("2")}, {}});
}

QString DemoSubStations::dgIni(const QString &stationRef) const
{
    return m_rows.value(stationRef).join(demoRowSeparator);
}

int DemoSubStations::saveDgIni(const QString &stationRef, const QString &rows)
{
    // The work is done on a copy, so a bad entry leaves the stored rows untouched even when
    // earlier entries were good.
    QStringList stored = m_rows.value(stationRef);
    for (const QString &entry : rows.split(demoRowSeparator)) {
        const QStringList fields = entry.split(demoFieldSeparator);
        // A key that is no number becomes 0 and fails the range check below.
        const int key = fields.first().toInt();
        if (fields.size() != demoSubStationFields || key < 1 || key > demoSubStationRows)
            return -1;
        // Key 4 with two rows stored first adds blank rows 3 and 4, each of six empty texts, and
        // then fills row 4.
        while (stored.size() < key)
            stored.append(QStringLiteral("|||||"));
        stored[key - 1] = fields.mid(1).join(demoFieldSeparator);
    }
    m_rows.insert(stationRef, stored);
    return 1;
}

QString DemoSubStations::link(int station) const
{
    QStringList pumpedFrom;
    // At the start the links of 1 and 3 name station 2, so its answer holds 4 as target and those
    // two as sources.
    for (auto it = m_links.cbegin(); it != m_links.cend(); ++it) {
        if (it.value().pumpsTo.contains(QString::number(station)))
            pumpedFrom.append(QString::number(it.key()));
    }
    const Link own = m_links.value(station);
    if (!own.pumpedFromText.isEmpty())
        pumpedFrom.append(own.pumpedFromText);
    return QString::number(station) + demoRowSeparator + own.pumpsTo.join(demoFieldSeparator) +
           demoRowSeparator + pumpedFrom.join(demoFieldSeparator);
}

int DemoSubStations::saveLink(int station, const QString &description)
{
    const QStringList parts = description.split(demoRowSeparator);
    if (parts.first() != QString::number(station))
        return -3;
    Link link;
    const QString pumpsTo = parts.value(1);
    if (!pumpsTo.isEmpty())
        link.pumpsTo = pumpsTo.split(demoFieldSeparator);
    // Only a free text is the window's to set; the references are worked out.
    for (const QString &item : parts.value(2).split(demoFieldSeparator)) {
        // A text that reads as a whole number counts as a reference and is skipped; of several
        // free texts the last one stays.
        if (!item.isEmpty() && !isDemoReference(item))
            link.pumpedFromText = item;
    }
    // The whole link is replaced, so leaving out the free text clears the former one.
    m_links.insert(station, link);
    return 1;
}
