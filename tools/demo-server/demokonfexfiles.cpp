// Copyright (c) Vistrel developers
#include "demokonfexfiles.h"

#include "demonetwork.h"
#include "demoshared.h"
#include "demotrends.h"

#include <QBuffer>

#include <algorithm>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace {
// Makes the files the configuration program asks for, in memory and from the network's stations:
// logs, database files, a backup and zipped station exports. Two sets of names are the state that
// calls share. dataDump remembers the dumps it has accepted and refuses a repeat, and
// receiveBackup remembers uploaded names, which importList then looks up. An upload must therefore
// come before the import that names it. File makers report failure by an empty result, the dump
// and import calls by status numbers.
constexpr char demoFilesDay[] = "yyyyMMdd";
constexpr int demoFilesLogLines = 6;

/// The parts of a station export, as bits of the export code.
enum DemoExportPart : qint16 { ExportConfiguration = 1, ExportHistory = 2, ExportActual = 4 };
constexpr int demoExportHours = 24;
const char *const demoExportTags[] = {"NIVEAU", "DEBIET", "P1", "P2", "P1RUN", "P2RUN"};
const char *const demoExportStatusTags[] = {"ALTVTOT", "STAT"};

/// The statuses of an import list's lines; the closing line has no position.
enum DemoImportStatus : qint16 {
    ImportReady = 0,
    ConfigurationImported = 1,
    DataImported = 2,
    ImportFailed = -3
};
// Marks the closing line of an import answer, which belongs to no entry of the request.
constexpr qint16 demoReadyPosition = -1;
/// The bit of an import line's parts that asks for the configuration.
constexpr quint16 demoConfigurationPart = 1;

// The type must match exactly, case included. An unknown type gives an empty prefix, which logFile
// takes as "no such log".
QString demoLogPrefix(const QString &type)
{
    if (type == QLatin1String("TCP"))
        return QStringLiteral("tcp");
    if (type == QLatin1String("SQL_act"))
        return QStringLiteral("sqlact");
    if (type == QLatin1String("SQL_hist"))
        return QStringLiteral("sqlhist");
    if (type == QLatin1String("REP"))
        return QStringLiteral("report");
    return {};
}
} // namespace

DemoKonfexFiles::DemoKonfexFiles(const DemoNetwork &network)
    : m_network(network)
{}

DemoKonfexFiles::File DemoKonfexFiles::logFile(const QString &type, const QString &stamp,
                                               const QDateTime &now) const
{
    const QString prefix = demoLogPrefix(type);
    const QDateTime asked = QDateTime::fromString(stamp, demoshared::stampFormat);
    // Only the dates are compared, so a stamp later today is still answered while one for tomorrow
    // is not.
    if (prefix.isEmpty() || !asked.isValid() || asked.date() > now.date())
        return {};
    File file;
    file.name =
        QStringLiteral("%1_%2.log").arg(prefix, asked.date().toString(QLatin1String(demoFilesDay)));
    const QVector<DemoNetwork::Station> &stations = m_network.stations();
    for (int line = 0; line < demoFilesLogLines && !stations.isEmpty(); ++line) {
        const DemoNetwork::Station &station = stations.at(line % stations.size());
        file.bytes += QStringLiteral("%1 %2 %3 station %4 %5\r\n")
                          .arg(asked.date().toString(Qt::ISODate))
                          .arg(QTime(line + 1, line * 7 % 60).toString(QStringLiteral("HH:mm")))
                          .arg(type)
                          .arg(station.number)
                          .arg(station.name)
                          .toLatin1();
    }
    return file;
}

QByteArray DemoKonfexFiles::databaseFile(const QString &name) const
{
    // Drops the folders, with either kind of slash, so only the last part of the path decides
    // which file is meant.
    const QString bare = name.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1);
    if (bare.compare(QLatin1String("tarnel.ini"), Qt::CaseInsensitive) == 0)
        return QByteArrayLiteral("[General]\r\nPort=7000\r\nCompressie=6\r\nLogging=0\r\n");
    if (bare.compare(QLatin1String("stations.csv"), Qt::CaseInsensitive) == 0) {
        QByteArray lines("RECORDNR;NAME;GROUP\r\n");
        // Name and group are filled in by one arg call, so a "%3" inside a station name is not
        // taken for a placeholder.
        for (const DemoNetwork::Station &station : m_network.stations())
            lines += QStringLiteral("%1;%2;%3\r\n")
                         .arg(station.number)
                         .arg(station.name, station.group)
                         .toLatin1();
        return lines;
    }
    return {};
}

DemoKonfexFiles::File DemoKonfexFiles::backup(const QDateTime &now) const
{
    File file;
    file.name = QStringLiteral("backup\\configuration_%1.txt")
                    .arg(now.toString(demoshared::stampFormat));
    file.bytes = "Demo configuration backup\r\n";
    for (const DemoNetwork::Station &station : m_network.stations())
        file.bytes +=
            QStringLiteral("station %1 %2\r\n").arg(station.number).arg(station.name).toLatin1();
    return file;
}

// Returns 1 for an accepted dump, 0 when no part was chosen, -1 without a file name and -2 when
// that name was dumped before. `fileName` is only an output: it is cleared first and, except for
// -1, holds the path below "export\" afterwards, even when the dump is refused.
qint16 DemoKonfexFiles::dataDump(const QStringList &parameters, QString *fileName)
{
    bool anything = false;
    fileName->clear();
    for (const QString &parameter : parameters) {
        const QString key = parameter.section(QLatin1Char('|'), 0, 0);
        // Takes everything after the first "|", so a value may itself contain that character.
        const QString value = parameter.section(QLatin1Char('|'), 1);
        if (key == QLatin1String("FileName"))
            *fileName = value;
        else if (key != QLatin1String("Compressie") && value == QLatin1String("1"))
            anything = true;
    }
    if (fileName->isEmpty())
        return -1;
    const QString relative = QStringLiteral("export\\") + *fileName;
    *fileName = relative;
    if (!anything)
        return 0;
    // Names are compared in lower case, so "Week.zip" and "week.zip" are the same dump.
    if (m_dumps.contains(relative.toLower()))
        return -2;
    // Only the name is recorded, and only for an accepted dump; a request refused above can be
    // sent again under the same name.
    m_dumps.insert(relative.toLower());
    return 1;
}

// Collects the requested parts as named entries and then zips them in memory. `parts` is a sum of
// bits: 5 asks for the configuration and the actual values. The result is empty for an unknown
// station, when no part yields an entry, or when zipping fails.
QByteArray DemoKonfexFiles::stationExport(int station, qint16 parts,
                                          const QByteArray &configuration,
                                          const DemoTrends &trends, const QDateTime &now) const
{
    const auto &stations = m_network.stations();
    // A station the configuration program added has a configuration but no history yet.
    const bool known =
        !configuration.isEmpty() || std::any_of(stations.cbegin(), stations.cend(),
                                                [station](const DemoNetwork::Station &candidate) {
                                                    return candidate.number == station;
                                                });
    if (!known)
        return {};
    const QString prefix = QStringLiteral("%1").arg(station, 3, 10, QLatin1Char('0'));
    QList<File> entries;
    // An empty configuration is left out and the other parts still go in. If it was the only part
    // asked for, the export is empty.
    if ((parts & ExportConfiguration) && !configuration.isEmpty())
        entries.append({prefix + QStringLiteral("_configuratie.xml"), configuration});
    if (parts & ExportHistory) {
        QByteArray csv("TAG;STAMP;VALUE\r\n");
        // The integer division cuts the time down to the full hour, so 14:25 gives 14:00 as the
        // end. The start lies 24 hours earlier and is itself left out by the `from + 1` below,
        // which leaves at most 24 full hours for each quantity.
        const qint64 to =
            now.toSecsSinceEpoch() / demoshared::secondsPerHour * demoshared::secondsPerHour;
        const qint64 from = to - qint64(demoExportHours) * demoshared::secondsPerHour;
        for (const char *quantity : {"NIVEAU", "DEBIET"}) {
            const QString reference = DemoTrends::trendRef(station, quantity);
            for (const DemoTrends::Sample &sample : trends.samples(reference, from + 1, to)) {
                // Keeps only the samples that fall exactly on a full hour, whatever finer step the
                // trend has.
                if (sample.second % demoshared::secondsPerHour != 0)
                    continue;
                csv += QStringLiteral("%1.%2;%3;%4\r\n")
                           .arg(prefix, QLatin1String(quantity),
                                QDateTime::fromSecsSinceEpoch(sample.second)
                                    .toString(demoshared::stampFormat))
                           .arg(sample.value, 0, 'f', 3)
                           .toLatin1();
            }
        }
        entries.append({prefix + QStringLiteral("_historie.csv"), csv});
    }
    if (parts & ExportActual) {
        QByteArray csv("TAG;VALUE\r\n");
        QStringList names;
        // Process tags are named like "001.NIVEAU", the status tags below like "COM.001.STAT".
        // These are also the names under which the network is asked for the values.
        for (const char *tag : demoExportTags)
            names.append(prefix + QLatin1Char('.') + QLatin1String(tag));
        for (const char *tag : demoExportStatusTags)
            names.append(QStringLiteral("COM.") + prefix + QLatin1Char('.') + QLatin1String(tag));
        for (const QString &name : qAsConst(names))
            csv += (name + QLatin1Char(';') + m_network.value(name) + QStringLiteral("\r\n"))
                       .toLatin1();
        entries.append({prefix + QStringLiteral("_actueel.csv"), csv});
    }
    if (entries.isEmpty())
        return {};

    QByteArray archive;
    // The buffer writes into `archive` and the zip writes into the buffer, so they are declared in
    // this order and destroyed in the reverse one.
    QBuffer buffer(&archive);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return {};
    for (const File &entry : qAsConst(entries)) {
        QuaZipNewInfo info(entry.name);
        info.dateTime = now;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, info))
            return {};
        file.write(entry.bytes);
        // An archive takes one entry at a time, so this one must be closed before the next is
        // opened.
        file.close();
    }
    // Closing writes the archive's directory. Without it the bytes would be no readable zip, so
    // the archive is returned only after this and only if closing reported no error.
    zip.close();
    return zip.getZipError() == ZIP_OK ? archive : QByteArray();
}

bool DemoKonfexFiles::receiveBackup(const QString &fileName, const QByteArray &bytes)
{
    if (fileName.isEmpty() || bytes.isEmpty())
        return false;
    // Only the name is kept, for importList to find; the bytes are checked for being there and
    // then dropped. Sending the same name again changes nothing.
    m_received.insert(fileName);
    return true;
}

qint16 DemoKonfexFiles::importStatus(quint16 parts)
{
    // The configuration bit decides alone: parts 1 and 3 both report ConfigurationImported, part 2
    // reports DataImported.
    return (parts & demoConfigurationPart) ? ConfigurationImported : DataImported;
}

// Answers each entry "position|file|parts" with one line in the order of the request, then adds
// the closing line. With "a.zip" received, "4|a.zip|3" gives position 4 with status 1; a name not
// received gives -3. Empty entries are skipped, so an empty list is answered by the closing line
// alone.
QList<DemoKonfexFiles::ImportResult> DemoKonfexFiles::importList(const QString &list) const
{
    QList<ImportResult> results;
    for (const QString &entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList fields = entry.split(QLatin1Char('|'));
        ImportResult result;
        bool positionOk = false;
        bool partsOk = false;
        // A position that cannot be read becomes 0, and positionOk then turns the line into a
        // failed one. A bad entry does not stop those after it.
        result.position = fields.value(0).toShort(&positionOk);
        result.fileName = fields.value(1);
        const quint16 parts = fields.value(2).toUShort(&partsOk);
        result.status =
            positionOk && partsOk && fields.size() == 3 && m_received.contains(result.fileName)
                ? importStatus(parts)
                : qint16(ImportFailed);
        results.append(result);
    }
    results.append({QString(), demoReadyPosition, ImportReady});
    return results;
}

QStringList DemoKonfexFiles::receivedBackups() const
{
    QStringList names = m_received.values();
    // Sorting gives a fixed order, independent of how the set happens to store the names.
    names.sort();
    return names;
}
