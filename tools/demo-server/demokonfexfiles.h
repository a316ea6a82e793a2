// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class DemoNetwork;
class DemoTrends;

/// The demo server's files for the configuration program's "Logfiles" dialog and station
/// backup imports: the log files of a day, a few files by name, a small configuration backup,
/// the data dumps it pretends to write, and the backup archives uploaded for an import. It
/// keeps what it is sent for as long as it runs.
class DemoKonfexFiles
{
public:
    struct File
    {
        QString name;
        QByteArray bytes;
    };
    /// One result of an import list: archive, position and the answer's status.
    struct ImportResult
    {
        QString fileName;
        qint16 position = 0;
        qint16 status = 0;
    };

    explicit DemoKonfexFiles(const DemoNetwork &network);

    /// The log of a type ("TCP", "SQL_act", "SQL_hist", "REP") for the day of the stamp;
    /// no name for a day after today or an unknown type.
    File logFile(const QString &type, const QString &stamp, const QDateTime &now) const;
    /// A file by name (case does not matter); empty bytes for a file the demo lacks.
    QByteArray databaseFile(const QString &name) const;
    /// The configuration backup made at that time.
    File backup(const QDateTime &now) const;
    /// The status of a data dump by its parameter list: 1 created, -1 no name, -2 a dump of
    /// that name exists, 0 nothing chosen to export.
    qint16 dataDump(const QStringList &parameters, QString *fileName);
    /// Switches the TCP log to file (1) or off (0).
    void setLogging(qint16 setting) { m_logging = setting != 0; }
    bool logging() const { return m_logging; }

    /// A station's export archive (zip) with the parts the export code asks for: bit 1 the
    /// configuration (the station's XML), bit 2 a day of hourly history, bit 4 the actual values.
    /// Empty for a station with neither a configuration nor a place in the network, or a code
    /// that asks for nothing.
    QByteArray stationExport(int station, qint16 parts, const QByteArray &configuration,
                             const DemoTrends &trends, const QDateTime &now) const;

    /// Keeps an uploaded archive; false when it holds nothing.
    bool receiveBackup(const QString &fileName, const QByteArray &bytes);
    /// The results of an import list "position|file|parts;...": configuration (1) when the
    /// parts hold bit 1, data (2) otherwise, an error (-3) for an archive never received or an
    /// entry that cannot be read; then the end report (status 0, position -1).
    QList<ImportResult> importList(const QString &list) const;
    /// The result of importing one uploaded archive into a position.
    static qint16 importStatus(quint16 parts);
    QStringList receivedBackups() const;

private:
    const DemoNetwork &m_network;
    QSet<QString> m_dumps;
    QSet<QString> m_received;
    bool m_logging = false;
};
