// Copyright (c) Vistrel developers
#include "editors/tagenrolment.h"

#include "protocols/iprotocol.h"
#include "protocols/protocol.h"
#include "records/latin1.h"
#include "records/stationxml.h"

#include <algorithm>

namespace konfex {

namespace {

// Turns the editor's rows into an enrolment plan by comparing each readable row with the station's
// stored tag of the same id. The removed, added and changed rows then yield both the short list of
// affected tags and the full set the station will have afterwards. stationToSend needs such a
// plan: it has the telegrams worked out from the full set and leaves the affected tags alone in
// the station that goes out. Without a protocol object, raw data types and telegrams stay as they
// are.
enum class TagRowClass { Unchanged, Changed, Removed, Added, Ignored };

// An id the station lacks counts as new when it is negative and ITEM or SUBITEM is filled, which
// lets blank rows fall out as Ignored. Id -3 with ITEM "P1" is Added; id 7, unknown to the
// station, is Ignored.
TagRowClass tagRowClass(const ConfigTag &row, const StationConfiguration &station)
{
    const auto stored = station.tags().find(row.recordNr());
    if (stored == station.tags().end())
        return row.recordNr() < 0 && !(row.item().empty() && row.subItem().empty())
                   ? TagRowClass::Added
                   : TagRowClass::Ignored;
    // Compared before the empty fields are looked at, so a stored tag that has neither ITEM nor
    // SUBITEM is not removed just because its row is shown.
    if (ConfigTag::compare(stored->second, row) == 0)
        return TagRowClass::Unchanged;
    return row.item().empty() && row.subItem().empty() ? TagRowClass::Removed
                                                       : TagRowClass::Changed;
}

/// The raw data type the protocol reads the tag with; an empty answer (no rule) changes
/// nothing, so a type the administrator set is not wiped out.
void setTagRawDataType(ConfigTag &tag, const IProtocol *protocol)
{
    if (!protocol)
        return;
    const std::string type = protocol->tagRawDataType(tag);
    if (!type.empty())
        tag.setDataType2(type);
}

// Null when the station names no protocol; setTagRawDataType and stationToSend both test for that.
const IProtocol *tagProtocolOf(const StationConfiguration &station, const Protocol &protocol)
{
    return station.protocol().empty() ? nullptr : protocol.protocol(station.protocol());
}

} // namespace

// " P1 " and "2 " give "P1.2"; an empty SUBITEM still gives a key, "P1.".
QString TagEnrolment::key(const ConfigTag &tag)
{
    const QString item = records::fromLatin1(tag.item()).trimmed();
    if (item.isEmpty())
        return {};
    return item + QLatin1Char('.') + records::fromLatin1(tag.subItem()).trimmed();
}

TagEnrolment::Plan TagEnrolment::plan(const std::vector<Row> &rows,
                                      const StationConfiguration &station, const Protocol &protocol)
{
    Plan plan;
    QString lines;
    int lineCount = 0;
    const auto report = [&](const QString &prefix, const Row &row) {
        if (lineCount >= maxReportLines)
            return;
        ++lineCount;
        lines += prefix + QString::number(row.number) + QLatin1Char(' ') + row.tag.description() +
                 QLatin1Char('\n');
    };

    struct Keyed
    {
        QString folded;
        QString text;
    };
    // The three lists below point into `rows`, which therefore must not change while the plan is
    // made.
    std::vector<Keyed> keys;
    std::vector<const ConfigTag *> removed;
    std::vector<const ConfigTag *> added;
    std::vector<const ConfigTag *> changed;
    for (const Row &row : rows) {
        if (!row.readable) {
            report(tr("Error in row: "), row);
            continue;
        }
        if (const QString text = key(row.tag); !text.isEmpty())
            keys.push_back({text.toCaseFolded(), text});
        switch (tagRowClass(row.tag, station)) {
        case TagRowClass::Changed:
            report(tr("Change: "), row);
            changed.push_back(&row.tag);
            break;
        case TagRowClass::Removed:
            report(tr("Remove: "), row);
            removed.push_back(&row.tag);
            break;
        case TagRowClass::Added:
            report(tr("Add: "), row);
            added.push_back(&row.tag);
            break;
        case TagRowClass::Unchanged:
        case TagRowClass::Ignored:
            break;
        }
    }

    // Keys differing only in case name one tag on the server.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyed &a, const Keyed &b) { return a.folded < b.folded; });
    QString duplicateLines;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].folded != keys[i - 1].folded)
            continue;
        // With one key three times, the second entry reports it; the third finds the two before it
        // equal and is skipped.
        if (i >= 2 && keys[i - 1].folded == keys[i - 2].folded)
            continue; // collected once
        plan.duplicates = true;
        duplicateLines.prepend(tr("Duplicate Item.SubItem: ") + keys[i].text + QLatin1Char('\n'));
    }
    plan.report = duplicateLines + lines;
    if (lineCount >= maxReportLines)
        plan.report += QStringLiteral("...\n");

    const IProtocol *object = tagProtocolOf(station, protocol);
    plan.tags = station.tags();
    for (const ConfigTag *tag : removed) {
        if (tag->recordNr() > 0 && plan.tags.erase(tag->recordNr()))
            plan.changes[tag->recordNr()] = *tag;
    }
    for (const ConfigTag *tag : added) {
        ConfigTag fresh = *tag;
        // A new tag keeps the raw type its row gives; for a changed tag the protocol's answer
        // takes precedence.
        if (fresh.dataType2().empty())
            setTagRawDataType(fresh, object);
        plan.tags[fresh.recordNr()] = fresh;
        plan.changes[fresh.recordNr()] = fresh;
    }
    for (const ConfigTag *tag : changed) {
        ConfigTag edited = *tag;
        setTagRawDataType(edited, object);
        plan.tags[edited.recordNr()] = edited;
        plan.changes[edited.recordNr()] = edited;
    }
    return plan;
}

StationConfiguration TagEnrolment::stationToSend(const StationConfiguration &station,
                                                 const Plan &plan, const Protocol &protocol)
{
    StationConfiguration sent = station;
    // The telegrams depend on the tags the station will have, so the full set stands in for the
    // moment and is indexed before the protocol is asked.
    sent.tags() = plan.tags;
    sent.buildTagIndex();
    if (const IProtocol *object = tagProtocolOf(station, protocol))
        sent.setTelegrams(object->stationTelegrams(sent));
    // Swapped after the telegrams are set; done earlier, they would cover the affected tags alone.
    // The index is rebuilt to match.
    sent.tags() = plan.changes;
    sent.buildTagIndex();
    return sent;
}

QString TagEnrolment::document(const StationConfiguration &station)
{
    return records::stationsToXml({{station.id(), station}}, true);
}

} // namespace konfex
