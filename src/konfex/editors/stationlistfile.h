// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>
#include <QVector>

namespace konfex {

/// The station configuration editor's CSV files: a header line naming the columns, then one
/// line per row, fields quoted as RFC 4180 does, lines ending in CR LF, Latin-1. A file is read
/// back by header name, so a file whose columns stand in another order fills the right ones.
class StationListFile
{
    Q_DECLARE_TR_FUNCTIONS(ConfigStationEditor)
public:
    /// Lines of fewer or more fields are refused by their number.
    static constexpr int minFields = 29;
    static constexpr int maxFields = 38;

    struct Contents
    {
        /// One list of cells per row, indexed by the editor's column.
        QVector<QStringList> rows;
        /// The 1-based numbers of the refused lines.
        QList<int> errorLines;
    };

    /// headers[i] names rows[..][i]; an empty text, with the reason, when a cell holds a line
    /// break.
    static QByteArray write(const QStringList &headers, const QVector<QStringList> &rows,
                            QString *errorMessage = nullptr);
    /// Reads a file; lines shorter than 3 characters are skipped but counted. Without a header
    /// line naming RTUNAME the fields are taken in column order.
    static Contents read(const QByteArray &content);
};

} // namespace konfex
