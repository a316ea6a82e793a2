// Copyright (c) Vistrel developers
#pragma once
#include "lists/recordcutter.h"

#include <QHash>
#include <QString>
#include <QVector>

/// A paged list answer as read: the page's first line, how many rows match the filter and the
/// page's rows.
template <class Row>
struct PagedListAnswer
{
    int startLine = 0;
    int totalLines = 0;
    QVector<Row> rows;
};

/// Reads the header records of a paged list answer, the page's first line and the total, each
/// with `number`.
template <class Row, class Number>
void readPageHeader(RecordCutter &records, PagedListAnswer<Row> *answer, Number number)
{
    TextSpan record;
    if (records.next(&record))
        answer->startLine = number(record);
    if (records.next(&record))
        answer->totalLines = number(record);
}

/// The shown station for a station field of a list answer: the name when the field is a known
/// station number, else the field as sent.
inline QString stationText(const QHash<int, QString> &stationNames, const TextSpan &field)
{
    constexpr int decimal = 10;
    bool ok = false;
    const int station = QByteArray::fromRawData(field.begin, field.length).toInt(&ok, decimal);
    if (ok) {
        const auto name = stationNames.constFind(station);
        if (name != stationNames.cend())
            return *name;
    }
    return QString::fromLatin1(field.begin, field.length);
}
