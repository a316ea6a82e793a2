// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

class AutoReportEntry;

/// What the server does by itself with one saved report configuration: how often it makes the
/// report (day to year flags, > 0 means yes) and where the result goes (disk, printer, e-mail).
/// Its 11-field ";" text is the entry's wire form for servers of the plain kind.
struct AutoReportRecord
{
    QString key;  ///< the server's identifier; for a "USER" entry its text before "_" is the user
    QString name; ///< the configuration name without the shared mark: scope, "_", title
    QString type; ///< "ALL...", "USER..." or another kind
    QString path; ///< kept by the server, carried unchanged
    int day = 0;
    int week = 0;
    int month = 0;
    int year = 0;
    int disk = 0;
    int printer = 0;
    QString email; ///< may hold ";": it is the last field and read to the end of the text
    /// The fields of the text last read: a number still holding what it read as goes back in
    /// the text it came in ("01", "", "1.5"). Not compared.
    QStringList readFields;

    void clear() { *this = AutoReportRecord(); }
    bool operator==(const AutoReportRecord &other) const;
    bool operator!=(const AutoReportRecord &other) const { return !(*this == other); }

    /// key;name;type;path;day;week;month;year;disk;printer;email; a number as it was read while
    /// it holds that value. A null text when key, name,
    /// type or path holds ";" (the text has no escape), with the reason in `errorMessage`.
    QString toText(QString *errorMessage = nullptr) const;
    /// False, leaving the record as it was, for 10 fields or fewer. Numbers that do not read
    /// give 0; everything after the tenth ";" is the e-mail text.
    bool fromText(const QString &text);

    static AutoReportRecord fromEntry(const AutoReportEntry &entry);
    /// The 14-field entry with the further numbers 0.
    AutoReportEntry toEntry() const;
};
