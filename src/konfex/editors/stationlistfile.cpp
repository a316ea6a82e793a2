// Copyright (c) Vistrel developers
#include "editors/stationlistfile.h"

#include "editors/stationcolumns.h"
#include "records/csvline.h"

namespace konfex {

namespace {
// Shorter lines are passed over when reading, such as the empty piece after the last line feed.
constexpr int minLineLength = 3;
const char closingHeader[] = "CLOSING_0";
const char closingField[] = "0";
} // namespace

QByteArray StationListFile::write(const QStringList &headers, const QVector<QStringList> &rows,
                                  QString *errorMessage)
{
    // The extra closing column brings the editor's 37 columns to 38 fields, which is the maxFields
    // that read() accepts.
    QByteArray out = headers.join(QLatin1Char(',')).toLatin1() + ',' + closingHeader + "\r\n";
    for (const QStringList &row : rows) {
        records::CsvLineWriter writer("station list");
        // value() gives an empty text for a missing cell, so a short row still fills every column.
        for (int column = 0; column < headers.size(); ++column)
            writer.add(row.value(column), "cell");
        writer.add(std::string(closingField), "closing");
        std::string line = writer.line(errorMessage);
        // An empty line means the writer failed; the whole file is given up, not just this row.
        if (line.empty())
            return {};
        line.pop_back(); // the writer's line feed
        out += QByteArray::fromStdString(line) + "\r\n";
    }
    return out;
}

StationListFile::Contents StationListFile::read(const QByteArray &content)
{
    Contents contents;
    const QStringList lines = QString::fromLatin1(content).split(QLatin1Char('\n'));
    // The editor column of each field position; -1 marks a header that names none, and its fields
    // are ignored.
    QVector<int> columnOfField;
    bool headerSeen = false;
    for (int index = 0; index < lines.size(); ++index) {
        QString line = lines.at(index);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.size() < minLineLength)
            continue;
        const QStringList fields = records::splitCsvLine(line);
        if (!headerSeen) {
            headerSeen = true;
            if (fields.contains(StationColumns::header(StationColumns::RtuName))) {
                for (const QString &field : fields)
                    columnOfField << StationColumns::columnOfHeader(field);
                continue;
            }
            // Without a header, position and column are the same, and this first line goes on
            // below as a data row.
            for (int column = 0; column < StationColumns::ColumnCount; ++column)
                columnOfField << column;
        }
        if (fields.size() < minFields || fields.size() > maxFields) {
            contents.errorLines << index + 1;
            continue;
        }
        QStringList cells;
        for (int column = 0; column < StationColumns::ColumnCount; ++column)
            cells << QString();
        // Fields beyond the known positions are dropped, such as the 38th of a file without a
        // header.
        for (int field = 0; field < fields.size() && field < columnOfField.size(); ++field) {
            const int column = columnOfField.at(field);
            if (column >= 0)
                cells[column] = records::csvFieldText(fields.at(field));
        }
        contents.rows << cells;
    }
    return contents;
}

} // namespace konfex
