// Copyright (c) Vistrel developers
#include "events/eventlistparser.h"

#include "lists/deltastampreader.h"
#include "lists/recordcutter.h"

namespace {

// Turns the bytes of an event list answer into rows in one forward pass. parse() reads the page
// header and then hands the same cutter to readRecords(), while parseEvents() starts with the
// records at once; the cutter keeps its position, so the header must be read first. Each record is
// cut again into field spans, and text is copied only when a row's strings are made.
constexpr char fieldSeparator = '|';
constexpr int numberBase = 10;

// The fields of an event record, in order; the group path fills the rest of the record.
enum Field {
    RecordIdField,
    StationField,
    ItemField,
    SubitemField,
    DescriptionField,
    StampField,
    TypeField,
    ValueField,
    UserField,
    CommentField,
    // Counting from 0 makes this 10, which is both the size of the field array and the fewest
    // fields a record may have.
    LeastFields
};

bool isBlank(char character)
{
    // The range runs from tab through line feed, vertical tab and form feed to carriage return, so
    // a line break ahead of a record's id is trimmed too.
    return character == ' ' || (character >= '\t' && character <= '\r');
}

TextSpan trimmed(TextSpan span)
{
    // The length is tested first, so a span of blanks ends at length 0 without a read beyond it.
    while (span.length > 0 && isBlank(span.begin[0])) {
        ++span.begin;
        --span.length;
    }
    while (span.length > 0 && isBlank(span.begin[span.length - 1]))
        --span.length;
    return span;
}

QString eventText(const TextSpan &span)
{
    return QString::fromLatin1(span.begin, span.length);
}

int headerNumber(const TextSpan &span)
{
    bool ok = false;
    const TextSpan digits = trimmed(span);
    // fromRawData() wraps the bytes without a copy, which holds because they outlive this call. A
    // text such as "12a", an empty one or a number too large for an int leaves ok false.
    const int value = QByteArray::fromRawData(digits.begin, digits.length).toInt(&ok, numberBase);
    return ok ? value : 0;
}

} // namespace

EventListParser::EventListParser(QHash<int, QString> stationNames)
    : m_stationNames(std::move(stationNames))
{}

EventListAnswer EventListParser::parse(const QByteArray &latin1) const
{
    EventListAnswer answer;
    RecordCutter records(latin1);
    readPageHeader(records, &answer, headerNumber);
    readRecords(records, &answer.rows);
    return answer;
}

QVector<EventRow> EventListParser::parseEvents(const QByteArray &latin1) const
{
    QVector<EventRow> rows;
    RecordCutter records(latin1);
    readRecords(records, &rows);
    return rows;
}

void EventListParser::readRecords(RecordCutter &records, QVector<EventRow> *rows) const
{
    TextSpan record;
    rows->reserve(records.remainingCount());

    // One reader serves the whole answer, since each stamp is coded against what came before; the
    // records must be read in order.
    DeltaStampReader stamps;
    TextSpan fields[LeastFields];
    while (records.next(&record)) {
        RecordCutter cutter(record, fieldSeparator);
        int count = 0;
        // The count is tested before next() is called, which keeps writes inside the array and
        // leaves the group path uncut for rest().
        while (count < LeastFields && cutter.next(&fields[count]))
            ++count;
        if (count < LeastFields)
            continue;
        const TextSpan stampField = trimmed(fields[StampField]);
        const ListStamp stamp = stamps.read(stampField.begin, stampField.length);
        if (!stamp.isValid())
            continue;

        EventRow row;
        row.stamp = stamp;
        row.recordId = eventText(trimmed(fields[RecordIdField]));
        row.station = stationText(m_stationNames, trimmed(fields[StationField]));
        row.item = eventText(trimmed(fields[ItemField]));
        row.subitem = eventText(trimmed(fields[SubitemField]));
        row.description = eventText(trimmed(fields[DescriptionField]));
        row.type = eventText(trimmed(fields[TypeField]));
        row.value = eventText(trimmed(fields[ValueField]));
        row.user = eventText(trimmed(fields[UserField]));
        row.comment = eventText(trimmed(fields[CommentField]));
        // Fields 10 to the last are the group path's levels, which keep their "|".
        row.group = eventText(cutter.rest());
        rows->append(std::move(row));
    }
}
