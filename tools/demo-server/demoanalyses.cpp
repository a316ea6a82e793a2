// Copyright (c) Vistrel developers
#include "demoanalyses.h"

#include "demoalarmlog.h"
#include "demonetwork.h"
#include "demostationmap.h"
#include "demotrends.h"

#include <QDateTime>
#include <QSet>

namespace {
// Writes two analysis texts once, in the constructor, from the stations of the network and keeps
// them under upper-case names, so that a later request for a file is only a lookup. The answers
// for history and alarms use none of that state: each splits a request text, takes samples or log
// entries of a period from the object passed in and joins them into one text per tag or one for
// all events. Stamps are yyyyMMddHHmmss with a fixed width, so comparing them as text also orders
// them by time.
const QString demoStampFormat = QStringLiteral("yyyyMMddHHmmss");
constexpr int stampLength = 14;

// Both arguments go into one arg call, so a "%1" inside a value stays as it is. The line brings
// its own indent and line end, and callers simply add lines together: BOLD and 1 give "   BOLD=1"
// and a CRLF.
QString keyLine(const QString &key, const QString &value)
{
    return QStringLiteral("   %1=%2\r\n").arg(key, value);
}

// Fixed notation with six decimals keeps small values out of exponent form; 52.1 becomes
// "52.100000".
QString coordinate(double degrees)
{
    return QString::number(degrees, 'f', 6);
}

/// The view block and a mini picture per station, as the designer writes them.
QByteArray analysisText(const DemoNetwork &network, const QList<int> &stations, double zoom,
                        bool alarmList, const QString &label)
{
    // These collect sums over the stations placed and are divided by their count for the centre of
    // the view: latitudes 52.0 and 52.2 centre it on 52.1.
    double latitude = 0;
    double longitude = 0;
    int placed = 0;
    QString blocks;
    for (const DemoNetwork::Station &station : network.stations()) {
        // The pictures follow the order of the network, not of the list, and a listed number that
        // the network lacks is passed over.
        if (!stations.contains(station.number))
            continue;
        latitude += station.latitude;
        longitude += station.longitude;
        ++placed;
        // Latitude goes into GEOXC and longitude into GEOYC, here as well as in the view block.
        // The number after "#" in FILENAME ties the shared picture to one station.
        blocks += QStringLiteral("<MINITOF>\r\n") + keyLine(QStringLiteral("GEOXC"), coordinate(station.latitude)) +
                  keyLine(QStringLiteral("GEOYC"), coordinate(station.longitude)) +
                  keyLine(QStringLiteral("FILENAME"), QLatin1String(demostationmap::pictureName) +
                                                          QStringLiteral(".tof#%1").arg(station.number)) +
                  keyLine(QStringLiteral("LAYER"), QStringLiteral("32768")) +
                  keyLine(QStringLiteral("SCHAAL"), QStringLiteral("100")) +
                  QStringLiteral("<\\MINITOF>\r\n");
        // The label is written once, with the first station placed, slightly north and west of it
        // so that it does not cover the picture's own point.
        if (placed == 1) {
            blocks += QStringLiteral("<GEOTEXT>\r\n") +
                      keyLine(QStringLiteral("GEOTX"), coordinate(station.latitude + 0.012)) +
                      keyLine(QStringLiteral("GEOTY"), coordinate(station.longitude - 0.01)) +
                      keyLine(QStringLiteral("KLEUR"), QStringLiteral("20,40,90")) +
                      keyLine(QStringLiteral("FONTNAME"), QStringLiteral("DejaVu Sans")) +
                      keyLine(QStringLiteral("FONTSIZE"), QStringLiteral("12")) +
                      keyLine(QStringLiteral("BOLD"), QStringLiteral("1")) +
                      keyLine(QStringLiteral("ITALIC"), QStringLiteral("0")) +
                      keyLine(QStringLiteral("UNDERLINED"), QStringLiteral("0")) +
                      keyLine(QStringLiteral("TEKST"), label) +
                      keyLine(QStringLiteral("LAYER"), QStringLiteral("32768")) +
                      QStringLiteral("<\\GEOTEXT>\r\n");
        }
    }
    // Without a station there is no centre, and the averages below would divide by zero. The empty
    // result is what file() also gives for an unknown name.
    if (placed == 0)
        return QByteArray();
    QString text = QStringLiteral("VERSIE=2\r\n") + keyLine(QStringLiteral("XL"), QStringLiteral("0")) +
                   keyLine(QStringLiteral("YL"), QStringLiteral("0")) +
                   keyLine(QStringLiteral("YR"), QStringLiteral("0")) +
                   keyLine(QStringLiteral("XR"), QStringLiteral("0")) +
                   keyLine(QStringLiteral("GEOXC"), coordinate(latitude / placed)) +
                   keyLine(QStringLiteral("GEOYC"), coordinate(longitude / placed)) +
                   keyLine(QStringLiteral("SCHAAL"), QString::number(zoom)) +
                   keyLine(QStringLiteral("TEKST"), QStringLiteral("offline")) +
                   keyLine(QStringLiteral("ACHTERGROND"), QStringLiteral("0,0,0")) +
                   keyLine(QStringLiteral("VULKLEUR"), QStringLiteral("192,192,192")) +
                   keyLine(QStringLiteral("VULSTIJL"), QStringLiteral("1")) +
                   keyLine(QStringLiteral("LAYER"), QStringLiteral("0"));
    // The action belongs to the view block, so it has to be added before the station blocks are
    // appended.
    if (alarmList)
        text += keyLine(QStringLiteral("ACTION"), QStringLiteral("SHOWALARMLIST"));
    return (text + blocks).toLatin1();
}

/// The stamp shortened against the one before, as the server sends history.
QString shortened(const QString &stamp, const QString &previous)
{
    int same = 0;
    // An empty previous stamp ends the loop at once and leaves the stamp whole. After
    // 20240101110000, the stamp 20240101120000 agrees in nine characters, which the step below
    // rounds down to eight, leaving "120000".
    while (same < stampLength && previous.size() == stampLength && stamp.at(same) == previous.at(same))
        ++same;
    // Whole digit pairs only, so that a reader can tell the fields apart.
    same -= same % 2;
    // Two equal stamps leave an empty text, so that item starts directly with its "|".
    return stamp.mid(same);
}

// These codes are not the states of the alarm register, where 2 means dropped and 3 acknowledged.
// An empty code marks an action that is no event for the player, and alarms() skips it.
QString eventCode(DemoAlarmLog::Action action)
{
    switch (action) {
    case DemoAlarmLog::Action::Raised:
        return QStringLiteral("1");
    case DemoAlarmLog::Action::Acknowledged:
        return QStringLiteral("2");
    case DemoAlarmLog::Action::Dropped:
        return QStringLiteral("0");
    case DemoAlarmLog::Action::SentTo:
        break;
    }
    return QString();
}
} // namespace

DemoAnalyses::DemoAnalyses(const DemoNetwork &network)
{
    const QString polders = QStringLiteral("stored\\Polders_Gemalen.ana");
    const QString sewer = QStringLiteral("stored\\Netwerk_Overzicht.ana");
    // The key is upper-cased here and again in file(), which is what makes the lookup ignore case.
    // The names listed below keep their own spelling.
    m_files.insert(polders.toUpper(), analysisText(network, {1, 2, 3}, 12, true,
                                                   QStringLiteral("Polders")));
    m_files.insert(sewer.toUpper(), analysisText(network, {1, 2, 3, 4}, 11, false,
                                                 QStringLiteral("Netwerk")));
    m_names = QStringList{polders, sewer,
                          QLatin1String(demostationmap::pictureName) + QStringLiteral(".tof")};
}

QByteArray DemoAnalyses::names() const
{
    return m_names.join(QLatin1Char('|')).toLatin1();
}

QByteArray DemoAnalyses::file(const QString &name) const
{
    // The analysis an alarm opens shows every station with the map's picture.
    if (name.compare(QLatin1String("stdanalyse.tof"), Qt::CaseInsensitive) == 0)
        return demostationmap::files().value(QLatin1String(demostationmap::pictureName) +
                                             QLatin1String(".TOF"));
    return m_files.value(name.toUpper());
}

// A request with fewer than two fields or an unreadable begin or end gets no answers at all.
// Otherwise each tag gets one, in the order of the request.
QList<QByteArray> DemoAnalyses::history(const DemoTrends &trends, const QByteArray &request)
{
    const QStringList fields = QString::fromLatin1(request).split(QLatin1Char(';'));
    QList<QByteArray> answers;
    if (fields.size() < 2)
        return answers;
    const QDateTime begin = QDateTime::fromString(fields.at(0), demoStampFormat);
    const QDateTime end = QDateTime::fromString(fields.at(1), demoStampFormat);
    if (!begin.isValid() || !end.isValid())
        return answers;
    for (int i = 2; i < fields.size(); ++i) {
        const QString &tag = fields.at(i);
        // A tag without samples in the period is still answered, with just its name.
        QString text = tag;
        // This starts empty for each tag, so the first stamp of every answer is complete and can
        // be read without the other answers.
        QString previous;
        const auto samples = trends.samples(tag, begin.toSecsSinceEpoch(), end.toSecsSinceEpoch());
        for (const DemoTrends::Sample &sample : samples) {
            const QString stamp =
                QDateTime::fromSecsSinceEpoch(sample.second).toString(demoStampFormat);
            text += QLatin1Char(';') + shortened(stamp, previous) + QLatin1Char('|') +
                    QString::number(sample.value, 'f', 2);
            previous = stamp;
        }
        answers.append(text.toLatin1());
    }
    return answers;
}

QByteArray DemoAnalyses::alarms(const DemoAlarmLog &log, const QStringList &request)
{
    QString begin;
    QString end;
    QSet<int> stations;
    for (const QString &item : request) {
        // This takes everything after the first "|", so a value may hold further bars.
        const QString value = item.section(QLatin1Char('|'), 1);
        if (item.startsWith(QLatin1String("BeginDate|")))
            begin = value;
        else if (item.startsWith(QLatin1String("EndDate|")))
            end = value;
        else if (item.startsWith(QLatin1String("LokRef|")))
            stations.insert(value.toInt());
    }
    QStringList records;
    for (const DemoAlarmLog::Entry &entry : log.entries()) {
        const QString code = eventCode(entry.action);
        // Both ends of the period count as inside. Without an EndDate the end stays empty, every
        // stamp sorts after it and the answer is empty; a missing BeginDate merely leaves the
        // start open. Without any LokRef no station matches.
        if (code.isEmpty() || entry.stamp < begin || entry.stamp > end ||
            !stations.contains(entry.station))
            continue;
        records.append(QStringList{entry.stamp, entry.alarmId, QString::number(entry.station),
                                   entry.description, code}
                           .join(QLatin1Char('|')));
    }
    return records.join(QLatin1Char(';')).toLatin1();
}
