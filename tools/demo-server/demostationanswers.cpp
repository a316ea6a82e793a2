// Copyright (c) Vistrel developers
#include "demostationanswers.h"
#include "demopng.h"
#include "demoshared.h"

#include <QImage>
#include <QRect>

namespace {
// Builds the station payloads from the sample network and fixed constants, so apart from the times
// the figures follow from the station's number and repeat at each request. The communication
// overview and the monitoring lines walk all stations and take faultSteps above zero as a fault.
// The other answers concern one station, looked up with station(), and are empty when the network
// lacks it. Where the request brings a filter list, filterValue() first gets the number from its
// LokRef item.
constexpr int minutesBetweenStations = 7;
constexpr int faultSilenceHours = 3;
constexpr int trendAgeHours = 1;
constexpr int faultErrors = 3;
// The photo: a pumping house with a roof and a door under a sky, in pixels.
constexpr int photoWidth = 160;
constexpr int photoHeight = 120;
constexpr int horizon = 80;
// Covers x 50 to 109 and y 50 to 94, so the walls reach below the horizon at 80 into the grass.
// The door ends on the same bottom row, 94.
constexpr QRect house(50, 50, 60, 45);
constexpr QRect door(74, 72, 12, 23);
constexpr int roofTop = 30;
constexpr int roofSlope = 2; ///< pixels of half width per pixel down
constexpr int wallRedPerStation = 15;
constexpr int connectionsPerStation = 42;
constexpr int callsPerStation = 38;
constexpr qint64 msPerMinute = 60000;
constexpr int connectedMinutesPerStation = 95;
constexpr int extraMsPerStation = 250;
constexpr int periodDays = 31;

struct Address
{
    const char *street;
    const char *postalCode;
    const char *city;
};

// Invented addresses of the invented stations, by station number.
const Address addresses[] = {
    {"Noorderdijk 4", "2991 LA", "Polderveen"},
    {"Oosterkade 17", "2992 KB", "Polderveen"},
    {"Zuiderdijk 2", "2993 ZD", "Zuidwaard"},
    {"Havenweg 41", "2994 HW", "Havenstad"},
};

} // namespace

// Keeps only a reference, so the network must outlive this object.
DemoStationAnswers::DemoStationAnswers(const DemoNetwork &network)
    : m_network(network)
{}

const DemoNetwork::Station *DemoStationAnswers::station(int number) const
{
    for (const DemoNetwork::Station &candidate : m_network.stations()) {
        if (candidate.number == number)
            return &candidate;
    }
    return nullptr;
}

// The first matching item wins. The bar belongs to the prefix, so a longer key that merely begins
// with this one does not match. A missing key gives an empty text, which the callers' toInt()
// turns into 0.
QString DemoStationAnswers::filterValue(const QStringList &filter, const QString &key)
{
    const QString prefix = key + QLatin1Char('|');
    for (const QString &item : filter) {
        if (item.startsWith(prefix))
            return item.mid(prefix.size());
    }
    return {};
}

QByteArray DemoStationAnswers::communicationStatus(const QDateTime &now) const
{
    QStringList records;
    for (const DemoNetwork::Station &station : m_network.stations()) {
        const bool silent = station.faultSteps > 0;
        // A faulty station was last heard three hours ago, a healthy one its number times seven
        // minutes ago: station 4 gives 28 minutes. Up to number 25 (175 minutes) a healthy station
        // stays more recent than a faulty one.
        const QDateTime lastData =
            silent ? now.addSecs(-faultSilenceHours * demoshared::secondsPerHour)
                   : now.addSecs(-station.number * minutesBetweenStations * demoshared::secondsPerMinute);
        const QString report = silent ? QStringLiteral("No answer, %1 attempts").arg(faultErrors)
                                      : QStringLiteral("Called, data received");
        records.append(
            QStringList{QString::number(station.number), lastData.toString(demoshared::stampFormat),
                        now.addSecs(-trendAgeHours * demoshared::secondsPerHour).toString(demoshared::stampFormat), report,
                        QStringLiteral("02:00")}
                .join(QLatin1Char('|')));
    }
    return records.join(QLatin1Char(';')).toLatin1();
}

QByteArray DemoStationAnswers::monitoringLines() const
{
    enum Status { Active = 1, Comment = 2, Error = 3 };
    QStringList lines;
    for (const DemoNetwork::Station &station : m_network.stations()) {
        const bool fault = station.faultSteps > 0;
        // The name and the text go in through one arg() call, which fills both places in a single
        // pass, so a percent marker inside a name is left alone.
        lines.append(QStringLiteral("%1;%2;%3 - %4")
                         .arg(station.number)
                         .arg(fault ? Error : Active)
                         .arg(station.name, fault ? QStringLiteral("pump fault reported")
                                                  : QStringLiteral("monitoring active")));
    }
    lines.append(QStringLiteral("%1;%2;Maintenance window Sunday 06:00")
                     .arg(m_network.stations().size() + 1)
                     .arg(Comment));
    // The separators are the reverse of communicationStatus(): semicolons within a line, bars
    // between lines.
    return lines.join(QLatin1Char('|')).toLatin1();
}

QByteArray DemoStationAnswers::address(int number) const
{
    constexpr int addressCount = int(sizeof addresses / sizeof addresses[0]);
    // The network may hold more stations than the table has addresses, so the number is checked
    // against both before it becomes an index.
    if (!station(number) || number < 1 || number > addressCount)
        return {};
    const Address &found = addresses[number - 1];
    // The first part must be a QByteArray; adding a character to a plain C string would move the
    // pointer instead of joining text.
    return QByteArray(found.street) + '|' + found.postalCode + '|' + found.city;
}

QByteArray DemoStationAnswers::photo(int number) const
{
    if (!station(number))
        return {};
    // A pumping house under a sky: drawn pixel by pixel, so that no window system is needed.
    QImage image(photoWidth, photoHeight, QImage::Format_RGB32);
    const QRgb sky = qRgb(150, 190, 230);
    const QRgb grass = qRgb(90, 150, 70);
    // Tints the walls by station so that the pictures differ: red is 185 for station 1 and 230 for
    // station 4.
    const QRgb wall = qRgb(170 + number * wallRedPerStation, 90, 60);
    const QRgb roof = qRgb(70, 70, 80);
    const QRgb doorColour = qRgb(60, 40, 30);
    const int middle = house.center().x();
    for (int y = 0; y < photoHeight; ++y) {
        for (int x = 0; x < photoWidth; ++x) {
            QRgb colour = y < horizon ? sky : grass;
            // The roof widens downwards around the middle column 79: at y 30 it is 3 pixels wide,
            // at y 49 it spans x 40 to 118 and so overhangs the walls on both sides.
            if (y >= roofTop && y < house.top() &&
                qAbs(x - middle) <= (y - roofTop) * roofSlope + 1)
                colour = roof;
            if (house.contains(x, y))
                colour = door.contains(x, y) ? doorColour : wall;
            image.setPixel(x, y, colour);
        }
    }
    return demoPng(image);
}

QByteArray DemoStationAnswers::dutySchedule(const QStringList &filter) const
{
    const DemoNetwork::Station *found =
        station(filterValue(filter, QStringLiteral("LokRef")).toInt());
    if (!found)
        return {};
    // The group's name alone decides which duty groups are sent; the record after them is the same
    // for both cases.
    const bool polder = found->group.startsWith(QLatin1String("Polders"));
    const QString groups =
        polder ? QStringLiteral("1:Duty Polders|3:Duty Dikes") : QStringLiteral("2:Duty Sewage");
    return (groups + QLatin1String(";20240101000000|20241231235959")).toLatin1();
}

QByteArray DemoStationAnswers::communicationInfo(const QStringList &filter) const
{
    const int number = filterValue(filter, QStringLiteral("LokRef")).toInt();
    const DemoNetwork::Station *found = station(number);
    if (!found)
        return {};
    // The first three fields are read by position, so their order matters. The dates are echoed
    // from the filter as text, while the day count is fixed and does not depend on them.
    const QStringList parts = {
        filterValue(filter, QStringLiteral("BeginDate")),
        filterValue(filter, QStringLiteral("EndDate")),
        QString::number(periodDays),
        QStringLiteral("CONNECTIONCOUNT|%1").arg(connectionsPerStation + number),
        QStringLiteral("REQUESTCOUNT|%1").arg(callsPerStation + number),
        QStringLiteral("CONNECTIONTIME|%1")
            .arg(qint64(connectedMinutesPerStation * number) * msPerMinute +
                 number * extraMsPerStation),
        QStringLiteral("ERRORCOUNT|%1").arg(found->faultSteps > 0 ? faultErrors : 0),
    };
    return parts.join(QLatin1Char(';')).toLatin1();
}
