// Copyright (c) Vistrel developers
#include "alarms/alarmlistparser.h"

#include "lists/deltastampreader.h"
#include "lists/recordcutter.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns the bytes of an alarm list answer into rows in a single pass. The page header is read
// first, then each record is cut into spans that point into the answer's own bytes, and text is
// copied only for records that are kept. Stamps and priority texts depend on earlier records, so
// the records have to be read in the order they were sent.
constexpr char fieldSeparator = '|';
constexpr char suspensionMark = '~';
constexpr int decimal = 10;

// The fields of an alarm record, in order; the group path fills the rest of the record.
enum Field {
    StationField,
    StampField,
    AlarmIdField,
    DescriptionField,
    StateField,
    ReferenceField,
    PriorityField,
    RecipientsField,
    GroupField,
    FieldCount
};
constexpr int leastFields = GroupField;

using Span = TextSpan;

// Copies the bytes into a string, so the row stays valid after the answer's buffer is gone.
QString text(const Span &span)
{
    return QString::fromLatin1(span.begin, span.length);
}

/// The span's decimal number; `ok` false when it is none.
int number(const Span &span, bool *ok)
{
    return QByteArray::fromRawData(span.begin, span.length).toInt(ok, decimal);
}

// An empty or unreadable number counts as 0, so a bad state or suspension value does not cost the
// whole record.
int numberOrZero(const Span &span)
{
    bool ok = false;
    const int value = number(span, &ok);
    return ok ? value : 0;
}

const QString &sharedStateText(const Span &span)
{
    // The usual states share one text each: a page may hold a hundred thousand alarms.
    static const QString states[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    static const QString none;
    // "2" picks index 1. Anything else returns the null text, which tells parse to make a string
    // of its own from the field.
    if (span.length == 1 && span.begin[0] >= '1' && span.begin[0] <= '3')
        return states[span.begin[0] - '1'];
    return none;
}

} // namespace

AlarmListParser::AlarmListParser(QHash<int, QString> stationNames,
                                 QHash<QString, QString> priorities)
    : m_stationNames(std::move(stationNames))
    , m_priorities(std::move(priorities))
{}

QString AlarmListParser::priorityText(const char *code, int length) const
{
    const QString key = QString::fromLatin1(code, length);
    // A code without a description is shown as the code itself.
    return m_priorities.value(key, key);
}

AlarmListAnswer AlarmListParser::parse(const QByteArray &latin1) const
{
    AlarmListAnswer answer;
    RecordCutter records(latin1);
    readPageHeader(records, &answer, numberOrZero);
    // Reserves room for all the records left, so the rows do not move repeatedly while a large
    // page is read. Skipped records leave some of it unused.
    answer.rows.reserve(records.remainingCount());

    // A description is looked up once per run of one code, not once per alarm.
    QByteArray lastCode;
    QString lastPriority;
    // One reader serves the whole answer, because a stamp may be coded against the one before it.
    DeltaStampReader stamps;
    Span record;
    Span fields[FieldCount];
    while (records.next(&record)) {
        const char *const recordEnd = record.begin + record.length;
        const char *field = record.begin;
        int count = 0;
        // Cuts the first eight fields. Afterwards `field` points behind the eighth separator,
        // where the group path starts, or is null when the record ended without one.
        while (field && count < GroupField) {
            const char *stop = static_cast<const char *>(
                std::memchr(field, fieldSeparator, size_t(recordEnd - field)));
            fields[count++] = {field, int((stop ? stop : recordEnd) - field)};
            field = stop ? stop + 1 : nullptr;
        }
        // A record that is too short is dropped before its stamp is read, so it does not touch the
        // reader's state.
        if (count < GroupField)
            continue;
        const ListStamp stamp = stamps.read(fields[StampField].begin, fields[StampField].length);
        if (!stamp.isValid())
            continue;

        AlarmRow row;
        row.stamp = stamp;
        row.station = stationText(m_stationNames, fields[StationField]);
        row.alarmId = text(fields[AlarmIdField]);
        row.description = text(fields[DescriptionField]);
        row.stateText = sharedStateText(fields[StateField]);
        if (row.stateText.isEmpty())
            row.stateText = text(fields[StateField]);
        row.state = numberOrZero(fields[StateField]);
        row.reference = text(fields[ReferenceField]);

        const Span &priority = fields[PriorityField];
        const char *mark = static_cast<const char *>(
            std::memchr(priority.begin, suspensionMark, size_t(priority.length)));
        // "5~1" gives the code "5" and a suspended alarm; "5~0", "5~" and plain "5" give the same
        // code without suspension.
        const int codeLength = mark ? int(mark - priority.begin) : priority.length;
        if (mark)
            row.suspended =
                numberOrZero({mark + 1, int(priority.begin + priority.length - mark - 1)}) > 0;
        const QByteArray code = QByteArray::fromRawData(priority.begin, codeLength);
        // The null test forces the first lookup: an empty first code would otherwise equal the
        // empty lastCode and get no text. The comparison works on the record's bytes without
        // copying them.
        if (code != lastCode || lastPriority.isNull()) {
            lastCode = QByteArray(priority.begin, codeLength);
            lastPriority = priorityText(priority.begin, codeLength);
        }
        row.priority = lastPriority;
        row.recipients = text(fields[RecipientsField]);
        // Fields 8 to the last are the group path's levels, which keep their "|".
        if (field)
            row.group = QString::fromLatin1(field, int(recordEnd - field));
        answer.rows.append(std::move(row));
    }
    return answer;
}
