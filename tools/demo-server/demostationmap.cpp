// Copyright (c) Vistrel developers
#include "demostationmap.h"

#include "demonetwork.h"

#include <QStringList>

namespace {
// Describes how the stations appear on the demo map, in records joined by ";". mapInfo and
// stationTypes walk the network's stations and use their numbers as keys, and files supplies the
// drawing that both refer to through pictureName. This number picks the one station that mapInfo
// gives the picture and the data group.
constexpr int pictureStation = 2;

// 56 x 56 picture units, shown at full size at the station's position.
const char mapPicture[] = "XL=0\r\n"
                          "XR=56\r\n"
                          "YL=0\r\n"
                          "YR=56\r\n"
                          "<RECT>\r\n"
                          "   XL=0\r\n   XR=56\r\n   YL=0\r\n   YR=56\r\n"
                          "   KLEUR=40,60,90\r\n   VULKLEUR=236,240,244\r\n   VULSTIJL=1\r\n"
                          "   LIJNDIKTE=2\r\n"
                          "<\\RECT>\r\n"
                          "<RECT>\r\n"
                          "   XL=6\r\n   XR=28\r\n   YL=8\r\n   YR=50\r\n"
                          "   KLEUR=40,60,90\r\n   VULKLEUR=255,255,255\r\n   VULSTIJL=1\r\n"
                          "<\\RECT>\r\n"
                          "<RECT>\r\n"
                          "   XL=7\r\n   XR=27\r\n   YL=9\r\n   YR=49\r\n"
                          "   KLEUR=70,140,220\r\n   VULKLEUR=70,140,220\r\n   VULSTIJL=1\r\n"
                          "   FILL=BT\r\n   FILLSOURCE=@XXX.NIVEAU\r\n   FILLMIN=0\r\n"
                          "   FILLMAX=2.5\r\n"
                          "<\\RECT>\r\n"
                          "<CIRCLE>\r\n"
                          "   XL=33\r\n   XR=51\r\n   YL=7\r\n   YR=25\r\n   LIJNDIKTE=2\r\n"
                          "   VULSTIJL=1\r\n   OPMAAKTABEL=POMP.DVT\r\n   SOURCE=@XXX.P1\r\n"
                          "<\\CIRCLE>\r\n"
                          "<CIRCLE>\r\n"
                          "   XL=33\r\n   XR=51\r\n   YL=31\r\n   YR=49\r\n   LIJNDIKTE=2\r\n"
                          "   VULSTIJL=1\r\n   OPMAAKTABEL=ALARM.DVT\r\n"
                          "   SOURCE=@COM.XXX.ALTVTOT>0\r\n"
                          "<\\CIRCLE>\r\n";

// The inlet of Gemaal Oosterkade, a little to the north-east: id, position, title, subtitle,
// no picture (the neutral icon), data key.
const char dataGroup[] = "1|51.801000|4.676000|Inlaat Oosterkade|Debietmeting||OKD-IN";
} // namespace

// Station 2 gives "2|OKDKAART|1|51.801000|4.676000|" and the rest of the data group. Any other
// station gives its number and a bar, such as "1|", so its picture field is there but empty.
QByteArray demostationmap::mapInfo(const DemoNetwork &network)
{
    QStringList records;
    for (const DemoNetwork::Station &station : network.stations()) {
        if (station.number == pictureStation)
            records.append(QStringLiteral("%1|%2|%3")
                               .arg(station.number)
                               .arg(QLatin1String(pictureName), QLatin1String(dataGroup)));
        else
            records.append(QString::number(station.number) + QLatin1Char('|'));
    }
    return records.join(QLatin1Char(';')).toLatin1();
}

QByteArray demostationmap::stationTypes(const DemoNetwork &network)
{
    // The fields are known by their place: three texts, the picture, then station numbers up to
    // the end of the record. The picture must therefore be appended before the loop adds the first
    // number.
    QStringList polders{QStringLiteral("Poldergemaal"), QStringLiteral("PG"),
                        QStringLiteral("Bemaalt de polder op de boezem")};
    QStringList sewage{QStringLiteral("Rioolgemaal"), QStringLiteral("RG"),
                       QStringLiteral("Verpompt afvalwater naar de zuivering")};
    // The name carries its extension here, while mapInfo gives it bare and files has it as ".TOF"
    // in capitals.
    const QString picture = QLatin1String(pictureName) + QLatin1String(".tof");
    polders.append(picture);
    sewage.append(picture);
    for (const DemoNetwork::Station &station : network.stations()) {
        // Only the part of the group before the first bar counts, and it must match exactly:
        // "Polders|Noord" makes a polder station, "polders" a sewage station.
        const bool polder = station.group.section(QLatin1Char('|'), 0, 0) == QLatin1String("Polders");
        (polder ? polders : sewage).append(QString::number(station.number));
    }
    // A type without stations still stands in the answer, with its four leading fields alone.
    return (polders.join(QLatin1Char('|')) + QLatin1Char(';') + sewage.join(QLatin1Char('|')))
        .toLatin1();
}

QMap<QString, QByteArray> demostationmap::files()
{
    // The array takes the text up to its terminating null, which is not part of the file.
    return {{QLatin1String(pictureName) + QLatin1String(".TOF"), QByteArray(mapPicture)}};
}
