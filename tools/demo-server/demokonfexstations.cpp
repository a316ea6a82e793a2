// Copyright (c) Vistrel developers
#include "demokonfexstations.h"
#include "demopng.h"

#include "demonetwork.h"
#include "demostationchanges.h"

#include "data/stationrecord.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QRegularExpression>

namespace {

// Keeps one record per station in a map by number, filled at the start from the network's stations
// and the fixed settings below, and builds the text lists from it. insert() and update() take a
// single line through read(), which parses and validates it; enrol() parses a whole list itself
// and reads an empty name as a removal. Station lines bring no photo, so update() and enrol()
// carry the stored one over and setPhoto() sets it separately. Both also pass name and group to
// the network, which must outlive this object.
struct DemoStationSettings
{
    const char *protocol;
    int nodeNumber;
    int type;
    const char *connection;
    const char *phone;
    const char *templateName;
    const char *street;
    const char *zipCode;
    const char *city;
    QRgb colour;
};

// By station number, 1 to 4.
constexpr DemoStationSettings demoSettings[] = {
    {"COMLI", 1, 0, "MODEM", "0186571234", "GEMAAL", "Noorddijk 12", "3265LA", "Piershil",
     0xff2e7d32},
    {"MODBUS", 2, 0, "TCPIP", "10.0.12.2:502", "GEMAAL", "Oosterkade 3", "3261LH", "Oud-Beijerland",
     0xff1565c0},
    {"LUMA", 0, 0, "TCPIP", "10.0.12.3:3001", "STANDAARD", "Zuiderdijk 40", "3281AB", "Numansdorp",
     0xff6a1b9a},
    {"SMCOMLI", 0, 2, "MODEM", "0186649876", "RIOOLGEMAAL", "Havenweg 7", "3291CC", "Strijen",
     0xffef6c00},
};

/// A small picture of a pumping station: a coloured house on a pale ground.
QByteArray demoPhoto(QRgb colour)
{
    constexpr int side = 48;
    constexpr int roofHeight = 16;
    constexpr int margin = 8;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(0xffe3f2fd);
    for (int y = margin; y < side - margin / 2; ++y) {
        // The roof widens by one pixel on each side per row: the inset is 24 at y 8, where the row
        // is still empty, 23 at y 9 (two pixels) and 9 at y 23. From y 24 the walls keep an inset
        // of 8, so they are 32 pixels wide, down to y 43.
        const int inset = y < margin + roofHeight ? margin + roofHeight - (y - margin) : margin;
        for (int x = qMin(inset, side / 2); x < side - qMin(inset, side / 2); ++x)
            image.setPixel(x, y, colour);
    }
    return demoPng(image);
}

} // namespace

struct DemoKonfexStations::Records
{
    // Sorted by number: lines(), addresses() and numbers() take their order from it, and insert()
    // finds the highest number with lastKey().
    QMap<int, StationRecord> stations;
    QHash<int, int> renumbered;
};

DemoKonfexStations::DemoKonfexStations(DemoNetwork &network)
    : m_records(std::make_unique<Records>())
    , m_network(network)
{
    for (const DemoNetwork::Station &station : network.stations()) {
        // The modulo keeps the index inside the table when the network has more than four
        // stations: station 5 gets the settings of station 1.
        const DemoStationSettings &settings =
            demoSettings[std::size_t(station.number - 1) % std::size(demoSettings)];
        StationRecord record;
        const QString number = QString::number(station.number);
        record.setRecordNumber(station.number);
        record.setScadaId(number);
        record.setPlantNumber(number);
        record.setRtuCode(station.label);
        record.setName(station.name);
        record.setGroup(station.group);
        record.setProtocol(QLatin1String(settings.protocol));
        record.setNodeNumber(settings.nodeNumber);
        record.setType(settings.type);
        record.setConnectionType(QLatin1String(settings.connection));
        record.setPhoneNumber(QLatin1String(settings.phone));
        record.setTemplateName(QLatin1String(settings.templateName) + QLatin1String(".CSV"));
        record.setBaudrate(QStringLiteral("19200"));
        record.setDatabits(QStringLiteral("8"));
        record.setStopbits(QStringLiteral("1"));
        record.setParity(QStringLiteral("N"));
        record.setMaxConnectionTime(QStringLiteral("10"));
        record.setConnectionTime1(QStringLiteral("01:00"));
        record.setStreet(QLatin1String(settings.street));
        record.setZipCode(QLatin1String(settings.zipCode));
        record.setCity(QLatin1String(settings.city));
        record.setCoordinates(QString::number(station.latitude, 'f', 3),
                              QString::number(station.longitude, 'f', 3));
        // Padded to three digits: station 4 gives gemaal004.png.
        record.setPhotoName(
            QStringLiteral("gemaal%1.png").arg(station.number, 3, 10, QLatin1Char('0')));
        record.setPhoto(demoPhoto(settings.colour));
        m_records->stations.insert(station.number, record);
    }
}

// Defaulted here and not in the header, because unique_ptr can delete Records only where the
// struct is complete.
DemoKonfexStations::~DemoKonfexStations() = default;

QByteArray DemoKonfexStations::photo(int number) const
{
    // For a number that is not held, value() gives a default record without adding it to the map.
    return m_records->stations.value(number).photo();
}

QByteArray DemoKonfexStations::lines() const
{
    QByteArray all;
    for (const StationRecord &record : m_records->stations)
        all += record.toCsvLine().toLatin1();
    return all;
}

QByteArray DemoKonfexStations::line(int number) const
{
    return m_records->stations.contains(number)
               ? m_records->stations.value(number).toCsvLine().toLatin1()
               : QByteArray();
}

bool DemoKonfexStations::read(const QString &line, StationRecord *record) const
{
    QString text = line;
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    QString errors;
    // The order matters: validate() needs what fromCsvLine() has filled in. Its error text is
    // dropped. A line without a name, which enrol() takes as a removal, is refused here.
    return record->fromCsvLine(text) && record->validate(errors) && !record->name().isEmpty();
}

int DemoKonfexStations::insert(const QString &line)
{
    StationRecord record;
    if (!read(line, &record))
        return 0;
    const int asked = record.recordNumber();
    int number = asked;
    // With stations 1 to 4 held, asking for 2 or 0 gives 5. Asking for 9 gives 9, and the next
    // taken number then gives 10: gaps below the highest number are not filled.
    if (number <= 0 || m_records->stations.contains(number))
        number = m_records->stations.isEmpty() ? 1 : m_records->stations.lastKey() + 1;
    record.setRecordNumber(number);
    m_records->stations.insert(number, record);
    // Noted even when the number asked for was free. A second insert asked with the same number
    // replaces the note.
    m_records->renumbered.insert(asked, number);
    return number;
}

bool DemoKonfexStations::update(const QString &line)
{
    StationRecord record;
    if (!read(line, &record) || !m_records->stations.contains(record.recordNumber()))
        return false;
    // The line carries no photo; the address command brings it.
    record.setPhoto(m_records->stations.value(record.recordNumber()).photo());
    m_records->stations.insert(record.recordNumber(), record);
    m_network.setStationNaming(record.recordNumber(), record.name(), record.group());
    return true;
}

bool DemoKonfexStations::remove(int number)
{
    return m_records->stations.remove(number) > 0;
}

int DemoKonfexStations::setPhoto(int number, const QString &photoName, const QByteArray &photo)
{
    // take() removes the note, so it works once: after an insert asked with 2 that got 5, the
    // first call for 2 sets the photo of 5, the next that of 2. Without a note it gives 0 and the
    // number is used as it stands.
    const int stored = m_records->renumbered.take(number);
    if (stored > 0)
        number = stored;
    if (!m_records->stations.contains(number))
        return 0;
    // operator[] would add an empty record for an unknown number, hence the check before it.
    StationRecord &record = m_records->stations[number];
    record.setPhotoName(photoName);
    record.setPhoto(photo);
    return number;
}

QByteArray DemoKonfexStations::addresses() const
{
    QStringList entries;
    for (const StationRecord &record : m_records->stations) {
        entries << QStringList{QString::number(record.recordNumber()), record.street(),
                               record.zipCode(), record.city()}
                       .join(QLatin1Char('|'));
    }
    return entries.join(QLatin1Char(';')).toLatin1();
}

QList<int> DemoKonfexStations::withPhotos() const
{
    QList<int> numbers;
    for (const StationRecord &record : m_records->stations) {
        if (!record.photo().isEmpty())
            numbers << record.recordNumber();
    }
    return numbers;
}

bool DemoKonfexStations::holds(int number) const
{
    return m_records->stations.contains(number);
}

QList<int> DemoKonfexStations::numbers() const
{
    return m_records->stations.keys();
}

DemoKonfexStations::Outcome DemoKonfexStations::enrol(const QString &text)
{
    Outcome outcome;
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    for (const QString &line : text.split(lineEnd, Qt::SkipEmptyParts)) {
        StationRecord record;
        // There is no validate() here, unlike in read(), since a removal line has little more than
        // its number. A line that is skipped does not stop the ones after it.
        if (!record.fromCsvLine(line) || record.recordNumber() <= 0)
            continue;
        const int number = record.recordNumber();
        if (record.name().isEmpty()) {
            // Removing a station that is not held leaves nothing in the outcome.
            if (m_records->stations.remove(number) > 0) {
                outcome.removed.append(number);
                outcome.notes << QStringLiteral("station %1 removed").arg(number);
            }
            continue;
        }
        // When a number occurs twice in the text, its second line finds what the first one stored
        // and counts as a change.
        const auto stored = m_records->stations.constFind(number);
        if (stored == m_records->stations.cend()) {
            outcome.added.append(number);
        } else {
            outcome.changed.append(number);
            // The list carries no photo.
            record.setPhoto(stored->photo());
        }
        // Must come before the insert below, while line(number) still gives the old line; for a
        // new station that is empty. The loop variable hides the method, hence this->.
        outcome.notes << QStringLiteral("station %1 stored: %2")
                             .arg(number)
                             .arg(demostationchanges::ofLines(this->line(number),
                                                              record.toCsvLine().toLatin1()));
        m_records->stations.insert(number, record);
        m_network.setStationNaming(number, record.name(), record.group());
    }
    return outcome;
}
