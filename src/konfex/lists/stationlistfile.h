// Copyright (c) Vistrel developers
#pragma once
#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class StationListModel;

/// The station list editor's CSV files: the editor's own header line (its column headers and
/// "CLOSING_0"), then one station line per table row. Latin-1 both ways; lines may end in
/// CR LF or LF.
class StationListFile
{
    Q_DECLARE_TR_FUNCTIONS(StationListFile)
public:
    /// What a file holds for the table.
    struct Content
    {
        /// Row index -> the texts of the row's first columns, as the line holds them.
        QMap<int, QStringList> rows;
        /// Numbers (from 1) of the lines with too few or too many fields.
        QList<int> errorLines;
    };

    /// Reads a file's text for a table of `rowCount` rows. Lines of stations outside the table,
    /// and the header line, are skipped.
    static Content parse(const QString &text, int rowCount);
    /// The file's text: the header line and one line per row.
    static QString compose(const StationListModel &model);
    /// Whether some row holds a password: the file must then be kept private.
    static bool holdsPasswords(const StationListModel &model);

    /// Reads the file; false, with the reason, when it cannot be read.
    static bool read(const QString &fileName, QString *text, QString *errorMessage);
    /// Writes the text through a save file, owner-only when `secret`; false, with the reason,
    /// when it cannot be written or Latin-1 cannot hold a character of it.
    static bool write(const QString &fileName, const QString &text, bool secret,
                      QString *errorMessage);
};
