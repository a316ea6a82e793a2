// Copyright (c) Vistrel developers
#include "quality/validationanswer.h"

#include "quality/shortstampreader.h"
#include "wire/compression.h"

#include <cstring>

namespace validationanswer {

namespace {

// Parses a validation answer into samples keyed by their stamp. The head before the first ';'
// gives the trend reference; the records after it are split at ';' and their fields at '|', in
// place in the payload. One ShortStampReader runs through the whole body, because a shortened
// stamp builds on the records before it, so records must be read in the order they arrive. The
// overload with a compression number unpacks first and then takes the same path.
constexpr int fewestFields = 2;
constexpr int fieldsWithFlags = 11;
constexpr int fieldsWithComment = 12;

// The values are positions in a record, so their order is the wire format's.
enum Field {
    StampField,
    ValueField,
    MinFlagField,
    MaxFlagField,
    PosDeltaField,
    NegDeltaField,
    CorrectedValueField,
    CorrectedByField,
    CorrectionStampField,
    OperationField,
    SecondUserField,
    CommentField
};

// Returning `end` for a missing separator lets the last field and the last record go without one.
const char *findOr(const char *begin, const char *end, char wanted)
{
    const void *found = std::memchr(begin, wanted, size_t(end - begin));
    return found ? static_cast<const char *>(found) : end;
}

// Points into the payload without copying, so it is valid only as long as that buffer is.
struct Span
{
    const char *begin = nullptr;
    const char *end = nullptr;
    QString text() const { return QString::fromLatin1(begin, int(end - begin)); }
    /// The text, shared for the flags "0" and "1" that nearly every record carries, so that a
    /// long answer does not allocate four small strings a record for them.
    QString flagText() const
    {
        static const QString zero = QStringLiteral("0");
        static const QString one = QStringLiteral("1");
        if (end - begin == 1 && (*begin == '0' || *begin == '1'))
            return *begin == '0' ? zero : one;
        return text();
    }
    bool isEmpty() const { return begin == end; }
};

} // namespace

QString read(const QByteArray &text, Samples &all, Samples *violating)
{
    const int head = text.indexOf(';');
    // No ';' or an empty head: the result is empty and no sample is added.
    if (head <= 0)
        return QString();
    const QString trendRef =
        QString::fromLatin1(text.constData(), head).section(QLatin1Char('|'), 0, 0);
    ShortStampReader stamps;
    const char *p = text.constData() + head + 1;
    const char *const end = text.constData() + text.size();
    // Reused from record to record, so a field beyond `count` still holds an older record's text;
    // the checks on `count` below keep it from being read.
    Span fields[fieldsWithComment];
    for (bool more = true; more;) {
        const char *recordEnd = findOr(p, end, ';');
        more = recordEnd != end;
        int count = 0;
        for (const char *field = p;; ++count) {
            const char *fieldEnd = findOr(field, recordEnd, '|');
            // Further fields are counted but not stored, so a longer record is read by its first
            // twelve.
            if (count < fieldsWithComment)
                fields[count] = {field, fieldEnd};
            if (fieldEnd == recordEnd) {
                ++count;
                break;
            }
            field = fieldEnd + 1;
        }
        p = recordEnd + (more ? 1 : 0);
        // Also drops the empty record that a closing ';' leaves, which counts as one field.
        if (count < fewestFields)
            continue;
        // Comes before the validity check, since even a record that is then skipped passes its
        // parts on. After "20240305101500", a stamp of "1600" reads as 10:16:00 on the same day.
        stamps.read(fields[StampField].begin,
                    int(fields[StampField].end - fields[StampField].begin));
        const QDateTime stamp = stamps.dateTime();
        if (!stamp.isValid())
            continue;
        ValidationSample sample;
        sample.stamp = stamp;
        sample.measuredValue = fields[ValueField].text();
        // With two to ten fields, only the stamp and the measured value are taken.
        if (count >= fieldsWithFlags) {
            sample.minFlag = fields[MinFlagField].flagText();
            sample.maxFlag = fields[MaxFlagField].flagText();
            sample.posDeltaFlag = fields[PosDeltaField].flagText();
            sample.negDeltaFlag = fields[NegDeltaField].flagText();
            sample.correctedValue = fields[CorrectedValueField].text();
            sample.correctedBy = fields[CorrectedByField].text();
            if (!fields[CorrectionStampField].isEmpty())
                sample.correctionStamp = QDateTime::fromString(fields[CorrectionStampField].text(),
                                                               QStringLiteral("yyyyMMddHHmmss"));
            sample.operation = fields[OperationField].text();
            // A second user, when given, replaces the first.
            if (!fields[SecondUserField].isEmpty())
                sample.correctedBy = fields[SecondUserField].text();
            // No operation means no correction, so the user and value are dropped. This has to
            // follow the lines that set them.
            if (sample.operation.isEmpty()) {
                sample.correctedBy.clear();
                sample.correctedValue.clear();
            }
        }
        if (count >= fieldsWithComment)
            sample.comment = fields[CommentField].text();
        // Answers come in stamp order: the end is the place to look first.
        all.insert(all.cend(), stamp, sample);
        // `violating` may be null; a sample put there is in `all` as well.
        if (violating && !sample.isValid())
            violating->insert(violating->cend(), stamp, sample);
    }
    return trendRef;
}

QString read(qint16 compression, const QByteArray &payload, Samples &all, Samples *violating)
{
    return read(wire::unpackPayload(compression, payload), all, violating);
}

} // namespace validationanswer
