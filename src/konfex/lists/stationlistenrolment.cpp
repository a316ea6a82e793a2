// Copyright (c) Vistrel developers
#include "lists/stationlistenrolment.h"

#include "lists/stationlistmodel.h"
#include "ui/fieldtable.h"

#include <QSet>

namespace {

// Compares the station table with the server's stations and produces text for the user and text
// for the server. The regular comparison walks the rows once: refused rows are listed and skipped,
// the others may become change, add or removal lines, and duplicates are judged after the walk.
// Forced enrolment and retry yield station numbers joined by "|" instead of station lines.
// Equality is judged through the model's cells in one shared helper, so the comparisons agree on
// what counts as a difference. An unknown connection type is reported but does not stop a row.
const QStringList &knownConnectionTypes()
{
    static const QStringList types = {
        QStringLiteral("MODEM"),     QStringLiteral("MODEM/V23"), QStringLiteral("MODEM/U0"),
        QStringLiteral("MODEM/U1"),  QStringLiteral("MODEM/U2"),  QStringLiteral("MODEM/U3"),
        QStringLiteral("MODEM/U4"),  QStringLiteral("MODEM/U5"),  QStringLiteral("MODEM/U6"),
        QStringLiteral("MODEM/U7"),  QStringLiteral("MODEM/U8"),  QStringLiteral("MODEM/U9"),
        QStringLiteral("FILEBASED"), QStringLiteral("VELTRANE"),  QStringLiteral("LEASED"),
        QStringLiteral("PRINTER"),   QStringLiteral("UPS"),       QStringLiteral("INTERN"),
        QStringLiteral("TCPIP"),     QStringLiteral("RASPPP"),    QStringLiteral("VIRTUEEL"),
        QStringLiteral("SERIEEL")};
    return types;
}

/// Lines for the user: the first `listedLines`, then how many more there were.
class Listing
{
public:
    void add(const QString &line)
    {
        // The counter keeps running past the limit so that text() can name the remainder: with a
        // limit of 20, 23 added lines show 20 and then "... and 3 more".
        if (m_count++ < StationListEnrolment::listedLines)
            m_text += line;
    }
    int count() const { return m_count; }
    QString text() const
    {
        const int more = m_count - StationListEnrolment::listedLines;
        if (more <= 0)
            return m_text;
        return m_text + StationListEnrolment::tr("... and %n more\n", nullptr, more);
    }

private:
    QString m_text;
    int m_count = 0;
};

// The text reaches tr() through a variable, so callers must wrap the literal in a translation
// macro or the translation tools will not find it.
QString enrolLine(const char *what, const QString &number, const QString &name)
{
    return StationListEnrolment::tr(what).arg(number, name);
}

// Numbers below 1 mean no station and may repeat freely. For 5, 3, 5, 0, 3, 5, 0 the result is 3,
// 5: each repeated number once, sorted because a QSet has no order of its own.
QList<int> duplicateNumbers(const QList<int> &numbers)
{
    QSet<int> seen;
    QSet<int> listed;
    for (const int number : numbers) {
        if (number <= 0)
            continue;
        if (seen.contains(number))
            listed.insert(number);
        seen.insert(number);
    }
    QList<int> duplicates = listed.values();
    std::sort(duplicates.begin(), duplicates.end());
    return duplicates;
}

void checkTemplate(const StationRecord &record, const StationListEnrolment::Templates &templates,
                   Listing &listing)
{
    const QString number = QString::number(record.recordNumber());
    if (record.protocol().isEmpty()) {
        listing.add(enrolLine(QT_TRANSLATE_NOOP("StationListEnrolment", "Empty protocol: %1 %2\n"),
                              number, record.name()));
        return;
    }
    QString protocol = record.protocol();
    // These two protocols are held to their own template list even when it is empty; another
    // protocol without templates is checked against the CSV list instead.
    const bool ownList = protocol == QLatin1String("LUMA") || protocol == QLatin1String("SMCOMLI");
    if (!ownList && templates(protocol).isEmpty())
        protocol = QStringLiteral("CSV");
    // Known names are upper case without extension, so "pump.abc" is looked up as "PUMP". The cut
    // needs a point after the first character, so a name that starts with one is kept whole. The
    // message still shows the name as typed.
    QString name = record.templateName().toUpper();
    const int point = name.indexOf(QLatin1Char('.'));
    if (point > 0)
        name.truncate(point);
    if (!templates(protocol).contains(name))
        listing.add(StationListEnrolment::tr("Unknown template: %1::%2 (%3 %4)\n")
                        .arg(protocol, record.templateName(), number, record.name()));
}

/// The problems of a row, one a line. A check runs where a field it reads was typed over the
/// server's station in its place: what nobody touched is the server's own and blocks nothing,
/// and a typed value is checked whatever the stored one held.
QString typedErrors(const StationRecord &record, const QMap<int, StationRecord> &server)
{
    // A station the server does not hold is passed to validate as a null pointer, so there is no
    // stored record to compare with.
    const auto stored = server.constFind(record.recordNumber());
    QString errors;
    record.validate(errors, stored == server.cend() ? nullptr : &*stored);
    return errors;
}

/// The problems of the row, a line each naming it; none for a row as the server holds it.
QStringList rowRefusals(int row, const StationRecord &record,
                        const QMap<int, StationRecord> &server)
{
    // For an unknown number value() gives a default-made record, so a new row passes here only if
    // its cells equal those of an empty station.
    if (StationListEnrolment::sameAsServer(record, server.value(record.recordNumber())))
        return {};
    // One problem a line, each naming its row; the name may itself be what is wrong.
    return fieldtable::rowProblems(QString::number(row + 1), typedErrors(record, server))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Shares rowRefusals with changes(), so a row refused here is also refused at enrolment.
QString StationListEnrolment::refusals(const StationListModel &table,
                                       const QMap<int, StationRecord> &server)
{
    Listing listing;
    StationRecord record;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.isUntouchedBlankRow(row))
            continue;
        table.rowToRecord(row, record);
        for (const QString &line : rowRefusals(row, record, server))
            listing.add(line + QLatin1Char('\n'));
    }
    return listing.text();
}

QStringList StationListEnrolment::duplicateNames(QStringList names)
{
    // Sorting the by-value copy makes the result independent of row order. "pump", "PUMP" and
    // "Pump" sort to "PUMP", "Pump", "pump"; the second one is the first repeat, so "Pump" is
    // reported, once.
    names.sort();
    QSet<QString> seen;
    QSet<QString> listed;
    QStringList duplicates;
    for (const QString &name : qAsConst(names)) {
        if (name.isEmpty())
            continue;
        const QString folded = name.toCaseFolded();
        if (!seen.contains(folded)) {
            seen.insert(folded);
            continue;
        }
        if (!listed.contains(folded)) {
            listed.insert(folded);
            duplicates.append(name);
        }
    }
    return duplicates;
}

bool StationListEnrolment::sameAsServer(const StationRecord &row, const StationRecord &server)
{
    // Through the cells, as the table holds the server's station: members no column shows
    // (the tree answer's lists) and suffixes the RTU ID cell cannot carry do not count.
    return StationListModel::cellsOf(row) == StationListModel::cellsOf(server);
}

StationListEnrolment::Changes StationListEnrolment::changes(const StationListModel &table,
                                                            const QMap<int, StationRecord> &server,
                                                            const Templates &templates)
{
    Changes result;
    Listing listing;
    QStringList names;
    QList<int> numbers;
    StationRecord record;
    // A row without a station number removes the server's station of that row.
    const auto remove = [&](int row, const QString &name) {
        // The removal line carries the number of the row's place, since the row itself has none:
        // row index 4 removes station 5.
        StationRecord removed;
        removed.setRecordNumber(row + 1);
        listing.add(enrolLine(QT_TR_NOOP("Remove: %1 %2\n"), QString::number(row + 1), name));
        // The command and the row list always grow together, which keeps the list an exact record
        // of the rows that have a line in the command.
        result.command += removed.emptyCsvLine();
        result.rows.append(row);
    };
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString rowText = QString::number(row + 1);
        // Most rows of a large table hold nothing: they can only remove a station.
        if (table.isUntouchedBlankRow(row)) {
            if (server.contains(row + 1))
                remove(row, QString());
            continue;
        }
        table.rowToRecord(row, record);
        const QString number = QString::number(record.recordNumber());
        // A refused row leaves before its number and name are collected, so it adds nothing to the
        // command and takes no part in the duplicate check.
        if (const QStringList refused = rowRefusals(row, record, server); !refused.isEmpty()) {
            for (const QString &line : refused)
                listing.add(line + QLatin1Char('\n'));
            result.errors = true;
            continue;
        }
        if (!record.connectionType().isEmpty() &&
            !knownConnectionTypes().contains(record.connectionType()))
            listing.add(tr("Unknown connection type in row: %1 %2 %3\n")
                            .arg(rowText, number, record.name()));
        // Only a notice: the number decides, not the place. Number 7 typed in the fourth row is
        // compared with station 7, and station 4 is not removed on account of that row.
        if (record.recordNumber() > 0 && record.recordNumber() != row + 1)
            listing.add(tr("Stationreference differs from row: %1 %2 %3\n")
                            .arg(rowText, number, record.name()));
        numbers.append(record.recordNumber());
        names.append(record.name());

        const auto stored = server.constFind(record.recordNumber());
        // Remembers the size so that the template check below can tell whether this row added a
        // line.
        const int sentBefore = result.rows.size();
        // Both sides changed the station: the user sees what he would send over the server's.
        if (const QString both = table.serverDifferences(row); !both.isEmpty())
            listing.add((table.rowState(row) == StationListModel::RowState::NotStored
                             ? tr("Not stored by the server at the last enrolment: %1 %2: %3\n")
                             : tr("Changed on the server since your edit: %1 %2: %3\n"))
                            .arg(number, record.name(), both));
        // A positive number means a change if the server holds it and an addition if not. Without
        // a number, the row removes the station of its own place, if there is one.
        if (record.recordNumber() > 0 && stored != server.cend()) {
            if (!sameAsServer(record, *stored)) {
                listing.add(enrolLine(QT_TR_NOOP("Change: %1 %2\n"), number, record.name()));
                result.command += record.toCsvLine();
                result.rows.append(row);
            }
            if (!stored->templateName().isEmpty() && record.templateName().isEmpty())
                listing.add(
                    enrolLine(QT_TR_NOOP("Template now empty: %1 %2\n"), number, record.name()));
        } else if (record.recordNumber() > 0) {
            listing.add(enrolLine(QT_TR_NOOP("Add: %1 %2\n"), number, record.name()));
            result.command += record.toCsvLine();
            result.rows.append(row);
        } else if (server.contains(row + 1)) {
            record.setTemplateName(QString());
            remove(row, record.name());
        }
        // Only the stations this enrolment sends: the others' templates are not in question.
        const bool sent = result.rows.size() > sentBefore && record.recordNumber() > 0;
        // A removal also lengthens the row list, which is why the flag asks for a positive number
        // too.
        if (sent && !record.templateName().isEmpty())
            checkTemplate(record, templates, listing);
    }
    // Taken before the next loop adds its lines. If the table matches the server but station 101
    // lies beyond its 100 rows, the listing has text while this stays false.
    result.hasLines = listing.count() > 0;
    // The table cannot show these rows, so it says nothing about them: they stay as they are.
    for (auto it = server.lowerBound(table.rowCount() + 1); it != server.cend(); ++it)
        listing.add(enrolLine(QT_TR_NOOP("Not compared (beyond the table's rows): %1 %2\n"),
                              QString::number(it.key()), it->name()));

    // Kept apart from the limited listing and put in front of it, so the line limit cannot hide a
    // duplicate.
    QString duplicates;
    for (const int number : duplicateNumbers(numbers))
        duplicates += tr("Duplicate ReferenceId: %1\n").arg(number);
    for (const QString &name : duplicateNames(names))
        duplicates += tr("Duplicate Name: %1\n").arg(name);
    result.duplicates = !duplicates.isEmpty();
    result.listing = duplicates + listing.text();
    return result;
}

StationListEnrolment::Enforcement
StationListEnrolment::enforcement(const StationListModel &table,
                                  const QMap<int, StationRecord> &server,
                                  const QVector<Range> &ranges)
{
    Enforcement result;
    Listing listing;
    QStringList references;
    StationRecord record;
    for (const Range &range : ranges) {
        // A selection that starts in any other column is passed over without a message.
        if (range.left != StationListModel::NameColumn)
            continue;
        for (int row = range.top; row <= range.bottom; ++row) {
            if (!table.rowToRecord(row, record))
                break;
            // Looked up by place, not by the typed number, so a row whose number differs from its
            // place counts as changed, although changes() would accept it.
            const auto stored = server.constFind(row + 1);
            if (record.recordNumber() < 1) {
                // An empty number over a station the server holds is an unsent removal, hence a
                // change; with no such station the row is merely skipped.
                if (stored != server.cend()) {
                    result.changed = true;
                    break;
                }
                continue;
            }
            if (stored == server.cend() || stored->recordNumber() != record.recordNumber() ||
                !sameAsServer(record, *stored)) {
                // The break leaves only this range; later ranges are still read and references
                // already gathered remain. Callers must look at the flag before using them.
                result.changed = true;
                break;
            }
            const QString number = QString::number(record.recordNumber());
            listing.add(enrolLine(QT_TR_NOOP("Enroll: %1 %2\n"), number, record.name()));
            references.append(number);
        }
    }
    result.listing = listing.text();
    result.references = references.join(QLatin1Char('|'));
    return result;
}

StationListEnrolment::Enforcement
StationListEnrolment::retry(const QStringList &failedStations,
                            const QMap<int, StationRecord> &server)
{
    Enforcement result;
    QStringList references;
    for (const QString &key : failedStations) {
        if (key.isEmpty())
            continue;
        // Text that is no number becomes 0 and is looked up like any other key. Stations that are
        // gone or have no name are left out.
        const auto stored = server.constFind(key.toInt());
        if (stored == server.cend() || stored->name().isEmpty())
            continue;
        // Each name is preceded by a line break, so a non-empty listing begins with one. The line
        // limit does not apply here.
        result.listing += QLatin1Char('\n') + stored->name();
        references.append(QString::number(stored->recordNumber()));
    }
    result.references = references.join(QLatin1Char('|'));
    return result;
}
