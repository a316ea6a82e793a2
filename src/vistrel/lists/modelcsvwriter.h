// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>

#include <functional>

class QAbstractItemModel;
class QModelIndex;

/// Writes the rows of a table model as a CSV file that spreadsheets and our own reader take
/// back field for field: a header line of the columns' titles, then one line per row; fields
/// quoted as RFC 4180 does (commas, quotes and line breaks survive), CR LF line ends, Latin-1.
class ModelCsvWriter
{
public:
    /// The text a cell is written as; by default its display text.
    using CellText = std::function<QString(const QModelIndex &index)>;

    /// Writes the model's columns in the given order. The model must outlive the writer.
    ModelCsvWriter(const QAbstractItemModel &model, const QVector<int> &columns);

    void setCellText(int column, CellText text) { m_cellTexts.insert(column, std::move(text)); }
    QByteArray text() const;
    /// Writes the text to the file whole or not at all; false with a message for the operator
    /// that names the file and the reason.
    bool write(const QString &path, QString *errorMessage = nullptr) const;

    /// Reads a text as the writer writes it: records at line ends outside quotes, their fields
    /// unquoted.
    static QList<QStringList> read(const QByteArray &latin1);
    /// One record as the writer writes it, with its CR LF; no fields give an empty line.
    static QByteArray record(const QStringList &fields);
    /// The path as chosen, with the extension ".csv" when the name has none.
    static QString withCsvSuffix(QString path);

private:
    QByteArray line(const QStringList &fields) const;

    const QAbstractItemModel &m_model;
    QVector<int> m_columns;
    QHash<int, CellText> m_cellTexts;
};
