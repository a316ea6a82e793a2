// Copyright (c) Vistrel developers
#include "demostationchanges.h"

#include "demokonfexconfigurations.h"

#include "data/stationrecord.h"
#include "lists/tagrecord.h"
#include "records/configtag.h"
#include "records/stationconfiguration.h"

#include <QMap>
#include <QStringList>

namespace demostationchanges {

namespace {

// Describes in one line of text how a station or its tags differ before and after a save.
// ofLines() parses two station lines and compares them column by column, hiding the values of
// secret columns; ofTagLines() does the same for tag lists, matched by record number.
// ofConfigurations() turns both configurations into station lines for ofLines() and then appends
// tag counts. Nothing is kept between calls.
constexpr int rtuIdColumnIndex = 2;

// Line ends are cut off before parsing. An empty line and one that does not parse both give false,
// so the caller treats them alike, as no line.
bool readLine(const QByteArray &line, StationRecord *record)
{
    QString text = QString::fromLatin1(line);
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return !text.isEmpty() && record->fromCsvLine(text);
}

} // namespace

QString ofLines(const QByteArray &before, const QByteArray &after)
{
    StationRecord old;
    StationRecord now;
    const bool hadOld = readLine(before, &old);
    // The new line is tested first, so "removed" is also the result when neither line can be read.
    if (!readLine(after, &now))
        return QStringLiteral("removed");
    if (!hadOld)
        return QStringLiteral("added");
    const QStringList oldTexts = old.columnTexts();
    const QStringList newTexts = now.columnTexts();
    // One password on either side is enough: when it is set or cleared, the RTU ID column of the
    // other side must stay hidden too, since both values would be printed together.
    const bool stationPasswords =
        !old.stationPassword().isEmpty() || !now.stationPassword().isEmpty();
    QStringList changes;
    for (int column = 0; column < newTexts.size(); ++column) {
        // value() gives an empty text for a column the old record lacks, where at() would assert.
        if (oldTexts.value(column) == newTexts.at(column))
            continue;
        const QString header = StationRecord::columnRule(column).field;
        const bool secret = header.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive) ||
                            (column == rtuIdColumnIndex && stationPasswords);
        // The three texts are filled in by one arg() call, so a marker such as "%2" in a user's
        // value is not replaced.
        changes << (secret ? QStringLiteral("%1 changed").arg(header)
                           : QStringLiteral("%1 \"%2\" -> \"%3\"")
                                 .arg(header, oldTexts.value(column), newTexts.at(column)));
    }
    return changes.isEmpty() ? QStringLiteral("no change") : changes.join(QStringLiteral("; "));
}

namespace {

QMap<int, TagRecord> tagsOf(const QByteArray &lines)
{
    QMap<int, TagRecord> tags;
    for (const QString &line : QString::fromLatin1(lines).split(QLatin1Char('\n'))) {
        TagRecord tag;
        tag.fromCsvLine(line.trimmed());
        // Lines that leave no positive record number, such as the empty one after a final line
        // break, are dropped. If a number occurs twice, the later line replaces the earlier.
        if (tag.recordNumber() > 0)
            tags.insert(tag.recordNumber(), tag);
    }
    return tags;
}

} // namespace

QString ofTagLines(const QByteArray &before, const QByteArray &after)
{
    const QMap<int, TagRecord> oldTags = tagsOf(before);
    const QMap<int, TagRecord> newTags = tagsOf(after);
    QStringList changes;
    // The map is sorted, so added and changed tags are reported together by ascending number; the
    // removed ones follow in a second pass, as they do not occur in the new map.
    for (auto it = newTags.cbegin(); it != newTags.cend(); ++it) {
        const auto old = oldTags.constFind(it.key());
        if (old == oldTags.cend()) {
            changes << QStringLiteral("tag %1 added").arg(it.key());
            continue;
        }
        QStringList fields;
        for (int column = 0; column < TagRecord::csvColumnCount; ++column) {
            const TagRecord::Field field = TagRecord::csvField(column);
            if (old->field(field) != it->field(field))
                fields << QStringLiteral("%1 \"%2\" -> \"%3\"")
                              .arg(QLatin1String(TagRecord::csvCaptions().at(std::size_t(column))),
                                   old->field(field), it->field(field));
        }
        // The field texts go in last, after the number, so percent markers within them are not
        // filled in.
        if (!fields.isEmpty())
            changes << QStringLiteral("tag %1: %2")
                           .arg(it.key())
                           .arg(fields.join(QStringLiteral(", ")));
    }
    for (auto it = oldTags.cbegin(); it != oldTags.cend(); ++it) {
        if (!newTags.contains(it.key()))
            changes << QStringLiteral("tag %1 removed").arg(it.key());
    }
    return changes.isEmpty() ? QStringLiteral("no change") : changes.join(QStringLiteral("; "));
}

QString ofConfigurations(const StationConfiguration *before, const StationConfiguration &after)
{
    // Without an earlier configuration an empty line is passed, which ofLines() reports as
    // "added".
    QString text = ofLines(before ? demokonfex::stationLineOf(*before) : QByteArray(),
                           demokonfex::stationLineOf(after));
    int added = 0;
    int changed = 0;
    int removed = 0;
    // Stands in for the old tags when there is no earlier configuration, so each tag then counts
    // as added.
    const std::map<int, ConfigTag> none;
    const std::map<int, ConfigTag> &oldTags = before ? before->tags() : none;
    for (const auto &[id, tag] : after.tags()) {
        const auto old = oldTags.find(id);
        if (old == oldTags.end())
            ++added;
        else if (ConfigTag::compare(old->second, tag) != 0)
            ++changed;
    }
    // The comparison is true for an id missing from the new tags and adds 1.
    for (const auto &entry : oldTags)
        removed += after.tags().count(entry.first) == 0;
    // The counts follow the station text whatever it says: one edited tag alone gives "no change;
    // tags: 0 added, 1 changed, 0 removed".
    if (added + changed + removed > 0)
        text += QStringLiteral("; tags: %1 added, %2 changed, %3 removed")
                    .arg(added)
                    .arg(changed)
                    .arg(removed);
    return text;
}

} // namespace demostationchanges
