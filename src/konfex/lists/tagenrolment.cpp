// Copyright (c) Vistrel developers
#include "lists/tagenrolment.h"

#include "lists/tagtablemodel.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace {
// Turns table rows into the CSV text an enrolment sends and into the report the user confirms.
// compare() passes each row through csvLine(), which refuses text that cannot be written, and
// matches the others by number with the server's tags to tell additions, changes and removals.
// ReportLines caps the row lines, while duplicates are found at the end and put above them.
// Nothing is sent here: the caller must look at duplicates and refusedRows before it uses csvText.
QString enrolText(const char *text)
{
    return QCoreApplication::translate("TagEditor", text);
}

// Latin-1 ends at U+00FF: "é" (U+00E9) passes, "€" (U+20AC) does not. An empty text fits.
bool fitsLatin1(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xff; });
}

/// The report's row lines, counted against the limit whatever their kind.
class ReportLines
{
public:
    void add(const QString &line)
    {
        // Lines past the limit are dropped from the report only; compare() goes on adding those
        // rows to csvText.
        if (m_count >= tagenrolment::listedLineLimit)
            return;
        m_text += line + QLatin1Char('\n');
        ++m_count;
    }
    bool full() const { return m_count >= tagenrolment::listedLineLimit; }
    const QString &text() const { return m_text; }

private:
    QString m_text;
    int m_count = 0;
};
} // namespace

namespace tagenrolment {

// An empty return means the record was refused and problem says why, so problem must not be null.
// The first column that doesn't fit ends the check.
QString csvLine(const TagRecord &record, QString *problem)
{
    for (int column = 0; column < TagRecord::csvColumnCount; ++column) {
        if (!fitsLatin1(record.field(TagRecord::csvField(column)))) {
            *problem = enrolText("The column %1 holds characters that cannot be written.")
                           .arg(QLatin1String(TagRecord::csvCaptions()[size_t(column)]));
            return {};
        }
    }
    return record.toCsvLine(problem);
}

Result compare(const QVector<Row> &rows, const QList<TagRecord> &serverTags)
{
    Result result;
    QMap<int, TagRecord> server;
    for (const TagRecord &tag : serverTags) {
        // Tags without a positive number can't be matched to a row. Should a number occur twice,
        // insert() replaces the earlier tag.
        if (tag.recordNumber() > 0)
            server.insert(tag.recordNumber(), tag);
    }
    ReportLines lines;
    QMap<int, int> numberCounts;
    QStringList itemKeys;
    for (const Row &row : rows) {
        const TagRecord &record = row.record;
        const QString r = QString::number(row.number);
        QString problem;
        const QString line = csvLine(record, &problem);
        if (line.isEmpty()) {
            const QString refusal = enrolText("Error in row: ") + r + QLatin1Char(' ')
                                    + record.recordNr() + QLatin1Char(' ') + record.description()
                                    + QLatin1String(": ") + problem;
            result.refusedRows << refusal;
            lines.add(refusal);
            // A refused row takes no part in the CSV text, the duplicate counts or the comparison;
            // its entry in refusedRows is what tells the caller.
            continue;
        }
        result.csvText += line;
        const int number = record.recordNumber();
        if (!row.cutColumns.isEmpty())
            lines.add(enrolText("Cut to %1 characters: row ").arg(TagTableModel::textLimit) + r
                      + QLatin1Char(' ') + row.cutColumns.join(QLatin1String(", ")));
        // Only reported, not refused: the number in the record decides which server tag it is
        // compared with, not the row it stands in.
        if (number > 0 && number != row.number)
            lines.add(enrolText("Tagreference differs from row: ") + r + QLatin1Char(' ')
                      + record.recordNr() + QLatin1Char(' ') + record.description());
        if (number > 0)
            ++numberCounts[number];
        // Trimmed and joined, so " 3 " with "1" gives the key "3.1". Rows with an empty item are
        // left out, or they would all count as duplicates of each other.
        if (!record.item().isEmpty())
            itemKeys << record.item().trimmed() + QLatin1Char('.') + record.subItem().trimmed();
        // A row without a number falls back on its own position: a blank row 7 finds server tag 7
        // and is reported as its removal. If the server has no tag 7 the row says nothing.
        const auto known = server.constFind(number > 0 ? number : row.number);
        if (number < 1) {
            if (known != server.cend())
                lines.add(enrolText("Remove: ") + r + QLatin1Char(' ') + record.description());
            continue;
        }
        if (known == server.cend()) {
            lines.add(enrolText("Add: ") + record.recordNr() + QLatin1Char(' ')
                      + record.description());
            continue;
        }
        TagRecord serverRecord = known.value();
        // The row's description comes already cut from the editor, so the server's is cut alike.
        // Otherwise a longer server text would show as a change in a row nobody touched.
        serverRecord.setDescription(serverRecord.description().left(TagTableModel::textLimit));
        if (!(serverRecord == record))
            lines.add(enrolText("Change: ") + record.recordNr() + QLatin1Char(' ')
                      + record.description());
    }
    // Each duplicate line goes to the very top, so the last one noted comes first.
    QString report = lines.text();
    std::sort(itemKeys.begin(), itemKeys.end());
    QSet<QString> seen;
    QSet<QString> noted;
    for (const QString &key : qAsConst(itemKeys)) {
        // Compared without regard to case, while the sort is case-sensitive, so the sets rather
        // than neighbouring keys find the matches. "a.1", "A.1", "A.1" sort to "A.1", "A.1",
        // "a.1": the second is noted, the third adds no further line.
        const QString folded = key.toCaseFolded();
        if (seen.contains(folded) && !noted.contains(folded)) {
            noted.insert(folded);
            result.duplicates = true;
            report.prepend(enrolText("Duplicate Item.SubItem: ") + key + QLatin1Char('\n'));
        }
        seen.insert(folded);
    }
    // Prepended after the item keys, so duplicate numbers stand above them, the highest first.
    // Going in front of the finished text also keeps duplicates out of the line limit.
    for (auto it = numberCounts.cbegin(); it != numberCounts.cend(); ++it) {
        if (it.value() < 2)
            continue;
        result.duplicates = true;
        report.prepend(enrolText("Duplicate ReferenceId: ") + QString::number(it.key())
                       + QLatin1Char('\n'));
    }
    if (lines.full())
        report += QLatin1String("...\n");
    result.report = report;
    return result;
}

} // namespace tagenrolment
