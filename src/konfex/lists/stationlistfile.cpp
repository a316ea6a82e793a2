// Copyright (c) Vistrel developers
#include "lists/stationlistfile.h"

#include "lists/stationlistmodel.h"
#include "core/filesave.h"

#include "records/csvline.h"
#include "records/recordtext.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
// Converts between station list text and table cells, and moves such text to and from disk as
// Latin-1. Parsing gives cells keyed by zero-based row, plus the numbers of lines with a wrong
// field count. Composing writes a header and then a line for every table row. Disk access is
// separate from the conversion and reports failure by returning false with a message.
constexpr int fewestFileFields = 29;
constexpr int mostFileFields = 39;
constexpr int shortestFileLine = 3;
} // namespace

StationListFile::Content StationListFile::parse(const QString &text, int rowCount)
{
    Content content;
    // The text ends at its first NUL, as the server's texts do.
    const int nul = text.indexOf(QChar(0));
    const QString whole = nul >= 0 ? text.left(nul) : text;
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    const QStringList lines = whole.split(lineEnd);
    for (int number = 1; number <= lines.size(); ++number) {
        const QString &line = lines.at(number - 1);
        // Lines this short, blank ones included, are no errors, but they still count, so reported
        // numbers match the text.
        if (line.size() < shortestFileLine)
            continue;
        const QStringList fields = records::splitCsvLine(line);
        if (fields.size() < fewestFileFields || fields.size() > mostFileFields) {
            content.errorLines.append(number);
            continue;
        }
        // Text that is no number gives 0, so such a line is dropped without an error, as is a
        // station beyond the table.
        const int station = fields.first().toInt();
        if (station < 1 || station > rowCount)
            continue;
        // Station 12 lands under key 11. If a station occurs twice, the later line overwrites cell
        // by cell, and cells beyond its length keep the earlier values.
        QStringList &cells = content.rows[station - 1];
        // The last field closes the line; it is no column.
        const int columns = qMin(int(fields.size()) - 1, int(StationListModel::ColumnCount));
        for (int column = 0; column < columns; ++column) {
            const QString cell = records::csvFieldText(fields.at(column));
            if (column < cells.size())
                cells[column] = cell;
            else
                cells.append(cell);
        }
    }
    return content;
}

QString StationListFile::compose(const StationListModel &model)
{
    QString text = model.headerTexts().join(QLatin1Char(',')) + QStringLiteral(",CLOSING_0\r\n");
    StationRecord record;
    for (int row = 0; row < model.rowCount(); ++row) {
        model.rowToRecord(row, record);
        text += record.toCsvLine();
    }
    return text;
}

bool StationListFile::holdsPasswords(const StationListModel &model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        // Either the cell or the record made from the row is enough, so a password visible in only
        // one of them still counts.
        if (!model.cell(row, StationListModel::PasswordColumn).isEmpty())
            return true;
        StationRecord record;
        model.rowToRecord(row, record);
        if (!record.stationPassword().isEmpty())
            return true;
    }
    return false;
}

bool StationListFile::read(const QString &fileName, QString *text, QString *errorMessage)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *errorMessage = tr("Could not open file %1: %2")
                            .arg(QDir::toNativeSeparators(fileName), file.errorString());
        return false;
    }
    *text = QString::fromLatin1(file.readAll());
    return true;
}

bool StationListFile::write(const QString &fileName, const QString &text, bool secret,
                            QString *errorMessage)
{
    const QByteArray bytes = text.toLatin1();
    // toLatin1 replaces what it cannot hold, so converting back reveals any loss before the file
    // is touched.
    if (QString::fromLatin1(bytes) != text) {
        *errorMessage = tr("The list holds characters that a station list file cannot hold "
                           "(Latin-1); nothing was written.");
        return false;
    }
    QString problem;
    if (!filesave::write(fileName, bytes,
                         secret ? filesave::Access::OwnerOnly : filesave::Access::Shared,
                         &problem)) {
        *errorMessage = tr("Could not save file: %1").arg(problem);
        return false;
    }
    return true;
}
