// Copyright (c) Vistrel developers
#pragma once
#include "data/stationrecord.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

namespace konfex {
class DBMemory;
}

/// Writes the data store's stations to a station list CSV file and reads one back: a header
/// line, then one station line per station, Latin-1, each line ending in CR LF. Read files may
/// end their lines in LF alone. The lines that carry a station (a record number above 0) are
/// kept as read, for the server's update text.
class StationCsvFile
{
    Q_DECLARE_TR_FUNCTIONS(StationCsvFile)
public:
    /// The header line with its line end.
    static QString header();

    /// No file and no store: write and read do nothing.
    StationCsvFile() = default;
    /// store (not owned) may be null when the file is only read.
    StationCsvFile(const konfex::DBMemory *store, const QString &fileName);

    /// Writes the header and every station of the store, replacing the file only when all of
    /// it was written. A file holding passwords is readable by its owner only. False, with the
    /// reason, when it could not be written.
    bool write(QString *errorMessage = nullptr);
    /// Reads the whole file; false, with the reason, when it could not be read (the lines,
    /// stations and update text then keep what they held).
    bool read(QString *errorMessage = nullptr);

    /// Whether the last write put passwords into the file.
    bool holdsPasswords() const { return m_holdsPasswords; }
    QStringList lines() const { return m_lines; }
    QList<StationRecord> stations() const { return m_stations; }
    /// The accepted lines, each followed by CR LF, without the very last character (the LF).
    QString commandText() const { return m_commandText; }

private:
    void readStationLine(const QString &line);

    QString m_fileName;
    const konfex::DBMemory *m_store = nullptr;
    QStringList m_lines;
    QString m_commandText;
    QList<StationRecord> m_stations;
    bool m_holdsPasswords = false;
};
