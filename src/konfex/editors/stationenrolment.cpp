// Copyright (c) Vistrel developers
#include "editors/stationenrolment.h"

#include "editors/stationcolumns.h"
#include "editors/templatename.h"
#include "lists/stationlistenrolment.h"
#include "protocols/iprotocol.h"
#include "protocols/protocol.h"
#include "records/latin1.h"
#include "records/stationchangetexts.h"
#include "records/stationxml.h"

#include <map>

namespace konfex {

namespace {

using records::fromLatin1;

// Template lines under three characters are skipped before parsing, among them the empty piece
// that split() leaves after a final CR LF.
constexpr int minTemplateLineLength = 3;

/// Writes report lines up to the limit, counting only those written.
class ReportWriter
{
public:
    // The limit counts calls, not line feeds, so each call should pass one line and bring its own
    // line feed.
    void line(const QString &text)
    {
        if (m_lines >= StationEnrolment::maxReportLines)
            return;
        m_text += text;
        ++m_lines;
    }
    QString finish()
    {
        if (m_lines >= StationEnrolment::maxReportLines)
            m_text += QStringLiteral("...\n");
        return m_text;
    }
    QString &text() { return m_text; }

private:
    QString m_text;
    int m_lines = 0;
};

/// Both option maps with every key of either, so an empty value and a missing key compare equal.
void alignOptions(StationConfiguration &first, StationConfiguration &second)
{
    // Each loop adds keys only to the other station, so the map being walked does not change under
    // its iterator. With A=1 in the first and B=2 in the second, both end up with A and B, the
    // added ones empty.
    for (const auto &[key, value] : first.stationParams()) {
        if (!second.stationParams().count(key))
            second.setStationParam(key, std::string());
    }
    for (const auto &[key, value] : second.stationParams()) {
        if (!first.stationParams().count(key))
            first.setStationParam(key, std::string());
    }
}

} // namespace

// check() asks for a template and plan() replaces the tags by this one comparison. If the two
// decided differently, plan() could miss the template's text in the cache and clear the tags
// instead.
bool StationEnrolment::sameTemplate(const StationConfiguration &stored,
                                    const StationConfiguration &row)
{
    return templatename::same(fromLatin1(stored.templateName()), fromLatin1(row.templateName()));
}

// A row that is unreadable or fails a check only adds to the report: its name is not compared for
// duplicates and its template is not asked for.
StationEnrolment::Check StationEnrolment::check(const std::vector<Row> &rows,
                                                const QMap<int, StationConfiguration> &stored,
                                                const QMap<QString, QString> &templateCache)
{
    Check result;
    ReportWriter report;
    QStringList names;
    for (const Row &row : rows) {
        const StationConfiguration &s = row.station;
        if (!row.readable) {
            // The station of an unreadable row is not used, so 0 and an empty text stand where its
            // name and the error would be: row 4 reports "4 0 " after the prefix.
            report.line(tr("Error in row: ") +
                        QStringLiteral("%1 %2 %3\n").arg(row.number).arg(0).arg(QString()));
            continue;
        }
        // What the server's own station already holds is not the user's to mend: a field
        // still holding it blocks nothing.
        const auto held = s.id() > 0 ? stored.constFind(s.id()) : stored.constEnd();
        QStringList errors;
        // New rows, and rows whose id is not in the stored map, pass null here and so have all
        // their fields checked.
        StationColumns::validate(s, errors, held != stored.constEnd() ? &*held : nullptr);
        // Empty texts are dropped before the test below, so an empty entry alone does not refuse a
        // row.
        errors.removeAll(QString());
        if (!errors.isEmpty()) {
            for (const QString &error : qAsConst(errors)) {
                // Name and error go in through one two-text arg() call, so a "%3" inside a station
                // name stays as typed and is not taken for a place marker.
                QString line = tr("Error in row: ") +
                               QStringLiteral("%1 %2 %3").arg(row.number).arg(s.name(), error);
                if (!error.endsWith(QLatin1Char('\n')))
                    line += QLatin1Char('\n');
                report.line(line);
            }
            continue;
        }
        names << s.name();
        const QString name = fromLatin1(s.templateName());
        // The cache is searched by the exact template name, here and in plan(), so "GEMAAL" and
        // "GEMAAL.CSV" are two entries although sameTemplate() holds them equal.
        if (templateCache.contains(name))
            continue;
        // A stored station needs a template only when it now names another one; a new station
        // needs whichever it names. An id that is not in the stored map asks for nothing, and
        // plan() passes over such a row as well.
        if (s.id() >= 0) {
            const auto it = stored.constFind(s.id());
            if (it != stored.constEnd() && !sameTemplate(*it, s))
                result.templates << name;
        } else if (!name.isEmpty()) {
            result.templates << name;
        }
    }
    // Duplicates by case-folded name (a neighbour comparison of the sorted list missed "AB, B,
    // ab"); the last one found stands first.
    QString duplicates;
    for (const QString &name : StationListEnrolment::duplicateNames(names))
        duplicates.prepend(tr("Duplicate Name: ") + name + QLatin1Char('\n'));
    // Duplicate names stand before the row errors and outside their limit of 20 lines, so a long
    // list of faulty rows cannot push them out.
    result.report = duplicates + report.finish();
    // Two rows with the same template lead to one fetch. The empty name gets in when a stored
    // station's template was cleared; there is nothing to fetch for it, and plan() then empties
    // the tags.
    result.templates.removeDuplicates();
    result.templates.removeAll(QString());
    return result;
}

// The comparison runs in two passes. The first takes the stations as they are; only when it finds
// something and the option maps are unequal does the second compare copies with aligned options,
// so an option missing on one side and empty on the other is no change by itself.
bool StationEnrolment::differs(const StationConfiguration &stored, const StationConfiguration &row)
{
    if (stored.groupName() != row.groupName() ||
        stored.communicationDevice() != row.communicationDevice())
        return true;
    std::vector<std::string> lines;
    if (!records::stationChangeTexts(stored, row, lines))
        return false;
    // With equal option maps, aligning them would add nothing, so the difference already found
    // stands.
    if (stored.stationParams() == row.stationParams())
        return true;
    // Copies are padded, because the row itself may be sent and should not gain empty options from
    // being compared.
    StationConfiguration first = stored;
    StationConfiguration second = row;
    alignOptions(first, second);
    lines.clear();
    return records::stationChangeTexts(first, second, lines);
}

void StationEnrolment::applyTemplate(StationConfiguration &s, const QString &templateText,
                                     const StationConfiguration *reference,
                                     const Protocol &protocol)
{
    // Null when the station has no protocol; the tags then keep the data type the template gives
    // them, even an empty one.
    IProtocol *object = s.protocol().empty() ? nullptr : protocol.protocol(s.protocol());
    std::map<int, ConfigTag> tags;
    const QStringList lines = templateText.split(QStringLiteral("\r\n"));
    for (const QString &line : lines) {
        if (line.size() < minTemplateLineLength)
            continue;
        ConfigTag tag;
        // The record number must be above zero because its negative becomes the id of a new tag,
        // and the sign tells new tags from stored ones.
        if (ConfigTag::fromCsvLine(tag, line) != 1 || tag.recordNr() <= 0)
            continue;
        if (tag.item().empty() && tag.subItem().empty())
            continue;
        // The station name is filled in before the protocol is asked for the data type, so the
        // protocol sees the tag with its station.
        if (tag.rtuName().empty())
            tag.setRtuName(records::toLatin1(s.name()));
        if (object && tag.dataType2().empty())
            tag.setDataType2(object->tagRawDataType(tag));
        // Template tag 12 with item P1 and subitem RUN becomes tag 340 when the reference holds
        // P1.RUN under 340, and -12 otherwise. Index entries below 1 are not taken over.
        int id = -tag.recordNr();
        if (reference) {
            const auto &index = reference->tagIdsByItemSubItem();
            const auto it = index.find(tag.item() + '.' + tag.subItem());
            if (it != index.end() && it->second >= 1)
                id = it->second;
        }
        // The number in the tag and its key in the map must agree. When two lines arrive at the
        // same id, the later one replaces the earlier.
        tag.setRecordNr(id);
        tags[id] = tag;
    }
    s.tags() = std::move(tags);
    // The index has to follow the swap, as the tags it was built from are gone.
    s.buildTagIndex();
}

// The rows are taken by value because their stations are completed here before being copied into
// the lists. The id and name choose the path: a negative id creates, an empty name on another id
// removes, and the rest update if they differ.
StationEnrolment::Plan StationEnrolment::plan(std::vector<Row> rows,
                                              const QMap<int, StationConfiguration> &stored,
                                              const QMap<QString, QString> &templateCache,
                                              const Protocol &protocol)
{
    Plan result;
    ReportWriter report;
    for (Row &row : rows) {
        if (!row.readable)
            continue;
        StationConfiguration &s = row.station;
        const QString number = QString::number(row.number);
        const StationConfiguration *reference = nullptr;
        bool templateChanged = false;
        bool needsProtocolData = false;
        if (s.id() < 0) {
            // A new row without a name is an empty line of the table, with nothing to create.
            if (s.name().isEmpty())
                continue;
            report.line(tr("Add: ") + number + QLatin1Char(' ') + s.name() + QLatin1Char('\n'));
            s.tags().clear();
            s.setTelegrams({});
            templateChanged = true;
            needsProtocolData = true;
        } else if (s.name().isEmpty()) {
            report.line(tr("Remove: ") + number + QLatin1Char(' ') + QLatin1Char('\n'));
            result.deletes.push_back(s);
            continue;
        } else {
            const auto it = stored.constFind(s.id());
            // Unchanged rows are neither reported nor sent.
            if (it == stored.constEnd() || !differs(*it, s))
                continue;
            // The pointer stays good through the loop, since the stored map is const and is not
            // changed meanwhile.
            reference = &*it;
            report.line(tr("Change: ") + number + QLatin1Char(' ') + s.name() + QLatin1Char('\n'));
            // "GEMAAL.CSV" and "GEMAAL" are one template: the station keeps its own tags.
            templateChanged = !sameTemplate(*reference, s);
            needsProtocolData = templateChanged || reference->protocol() != s.protocol();
            // Otherwise the row was read onto the stored configuration: its tags and telegrams
            // are already the stored ones.
        }
        // A station whose new template is empty or not in the cache is sent without tags, not with
        // those of its former template.
        if (templateChanged) {
            const QString name = fromLatin1(s.templateName());
            const auto cached = templateCache.constFind(name);
            if (!name.isEmpty() && cached != templateCache.constEnd())
                applyTemplate(s, *cached, reference, protocol);
            else
                s.tags().clear();
        }
        // Telegrams are made after the tags are in place, because the protocol is handed the whole
        // station.
        if (needsProtocolData && !s.protocol().empty()) {
            if (IProtocol *object = protocol.protocol(s.protocol()))
                s.setTelegrams(object->stationTelegrams(s));
        }
        if (s.id() < 0)
            result.creates.push_back(s);
        else
            result.updates.push_back(s);
    }
    result.report = report.finish();
    // An action is named only when its list holds a station, in the order delete, create, update.
    if (!result.deletes.empty())
        result.actions << QStringLiteral("DeleteStation");
    if (!result.creates.empty())
        result.actions << QStringLiteral("CreateStation");
    if (!result.updates.empty())
        result.actions << QStringLiteral("UpdateStation");
    return result;
}

namespace {
// Merges the three lists by station id, so ids must be distinct across them: of two stations with
// one id, only the later would remain. New stations, having negative ids, sort first.
std::map<int, StationConfiguration> stationsOf(const StationEnrolment::Plan &plan)
{
    std::map<int, StationConfiguration> stations;
    for (const auto *list : {&plan.deletes, &plan.creates, &plan.updates}) {
        for (const StationConfiguration &station : *list)
            stations[station.id()] = station;
    }
    return stations;
}
} // namespace

QString StationEnrolment::nonLatin1Field(const Plan &plan)
{
    // Looks through the same merged stations that document() writes, so what is checked is what is
    // sent.
    return records::nonLatin1Field(stationsOf(plan), true);
}

QString StationEnrolment::document(const Plan &plan)
{
    const std::map<int, StationConfiguration> stations = stationsOf(plan);
    return stations.empty() ? QString() : records::stationsToXml(stations, true);
}

} // namespace konfex
