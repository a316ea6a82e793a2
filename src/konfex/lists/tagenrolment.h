// Copyright (c) Vistrel developers
#pragma once
#include "lists/tagrecord.h"

#include <QList>
#include <QStringList>
#include <QVector>

/// What an enrolment of the tag editor's table would change on the server, as the report the
/// administrator confirms, and the CSV text that goes out. Pure data: the editor asks and sends.
namespace tagenrolment {

/// Row lines written into a report before it ends in "...".
constexpr int listedLineLimit = 20;

struct Row
{
    int number = 0; ///< the table row, counted from 1
    TagRecord record;
    /// Captions of the columns whose text was cut to the editor's limit.
    QStringList cutColumns;
};

struct Result
{
    QString report;
    bool duplicates = false;
    /// Rows the CSV writer refused; they block the enrolment.
    QStringList refusedRows;
    /// The CSV lines of every row, in row order.
    QString csvText;
};

/// The record's tag CSV line; empty, with the reason, when the writer refuses a field or a text
/// holds characters that Latin-1 (the file's and the wire's encoding) cannot hold.
QString csvLine(const TagRecord &record, QString *problem);

/// Compares the table's rows with the server's tags. Record numbers are compared as numbers
/// ("5" and "05" name one tag), item keys without regard to case, and a server DESCRIPTION
/// after the same 50-character cut that the table's rows get.
Result compare(const QVector<Row> &rows, const QList<TagRecord> &serverTags);

} // namespace tagenrolment
