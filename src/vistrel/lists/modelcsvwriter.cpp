// Copyright (c) Vistrel developers
#include "lists/modelcsvwriter.h"

#include "lists/logging.h"
#include "records/csvline.h"
#include "core/filesave.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Builds the whole CSV text in memory, titles first and then row by row, and hands it to the file
// in one piece. text() takes each cell from the function set for its column or else from the
// model, and passes each line through record(), which quotes the fields and adds the line end.
// read() goes the other way: it finds the line ends outside quotes first and unquotes the fields
// after that.
ModelCsvWriter::ModelCsvWriter(const QAbstractItemModel &model, const QVector<int> &columns)
    : m_model(model)
    , m_columns(columns)
{}

QByteArray ModelCsvWriter::line(const QStringList &fields) const
{
    return record(fields);
}

QByteArray ModelCsvWriter::record(const QStringList &fields)
{
    if (fields.isEmpty())
        return QByteArrayLiteral("\r\n");
    records::CsvLineWriter writer("table row", records::CsvLineWriter::LineBreaks::Quoted);
    for (const QString &field : fields)
        writer.add(field, "cell");
    // The insert below puts the CR before the last character, so it counts on this line ending in
    // LF: "a,b\n" becomes "a,b\r\n".
    QByteArray text = QByteArray::fromStdString(writer.line());
    // Spreadsheets expect CR LF after every record.
    text.insert(text.size() - 1, '\r');
    return text;
}

QByteArray ModelCsvWriter::text() const
{
    QStringList fields;
    for (const int column : m_columns)
        fields.append(m_model.headerData(column, Qt::Horizontal).toString());
    QByteArray text = line(fields);
    const int rows = m_model.rowCount();
    for (int row = 0; row < rows; ++row) {
        fields.clear();
        for (const int column : m_columns) {
            const QModelIndex index = m_model.index(row, column);
            const auto own = m_cellTexts.constFind(column);
            fields.append(own != m_cellTexts.cend() ? (*own)(index)
                                                    : m_model.data(index).toString());
        }
        text += line(fields);
    }
    return text;
}

bool ModelCsvWriter::write(const QString &path, QString *errorMessage) const
{
    QString problem;
    if (filesave::write(path, text(), filesave::Access::Shared, &problem))
        return true;
    qCWarning(lcLists) << "CSV file not written:" << problem;
    // The message is optional; the log gets the problem either way.
    if (errorMessage)
        *errorMessage = problem;
    return false;
}

QList<QStringList> ModelCsvWriter::read(const QByteArray &latin1)
{
    // By size: the overload for a byte array would end the text at a NUL that a cell held.
    const QString text = QString::fromLatin1(latin1.constData(), latin1.size());
    QList<QStringList> records;
    bool quoted = false;
    int start = 0;
    for (int at = 0; at < text.size(); ++at) {
        const QChar character = text.at(at);
        if (character == QLatin1Char('"')) {
            // A doubled quote inside a quoted field flips this twice and so leaves it as it was: a
            // line break later in that field still counts as quoted.
            quoted = !quoted;
            continue;
        }
        if (quoted || character != QLatin1Char('\n'))
            continue;
        // In "a\r\nb\r\n" the first LF is at 2, so the record ends at 1 and the next starts at 3.
        // The test against start keeps an empty first line from looking at position -1.
        const int end = at > start && text.at(at - 1) == QLatin1Char('\r') ? at - 1 : at;
        QStringList fields = records::splitCsvLine(text.mid(start, end - start));
        for (QString &field : fields)
            field = records::csvFieldText(field);
        records.append(fields);
        start = at + 1;
    }
    // A last record without a line end is kept; a text that ends in LF leaves nothing here and
    // adds no empty record.
    if (start < text.size()) {
        QStringList fields = records::splitCsvLine(text.mid(start));
        for (QString &field : fields)
            field = records::csvFieldText(field);
        records.append(fields);
    }
    return records;
}

QString ModelCsvWriter::withCsvSuffix(QString path)
{
    // "report" and "report." both become "report.csv", while "report.txt" stays as chosen.
    if (QFileInfo(path).suffix().isEmpty()) {
        if (!path.endsWith(QLatin1Char('.')))
            path += QLatin1Char('.');
        path += QLatin1String("csv");
    }
    return path;
}
