// Copyright (c) Vistrel developers
#include "records/stationchangetexts.h"

#include "records/latin1.h"
#include "records/recordtext.h"
#include "records/stationconfiguration.h"

namespace records {

namespace {

// Turns the differences between two station configurations into readable lines and reports whether
// anything differed. stationChangeTexts() hands the field pairs one after another to a ChangeLines
// object, whose compare overloads are picked by the field's type and pass unequal pairs on to
// record(). The lines go straight into the caller's vector, so the order of the calls is the order
// of the lines. The changed flag lives in the object and, once set, stays set.
class ChangeLines
{
public:
    explicit ChangeLines(std::vector<std::string> &lines)
        : m_lines(lines)
    {}

    bool changed() const { return m_changed; }

    void compare(const std::string &before, const std::string &after, const char *prefix)
    {
        if (before != after)
            record(before, after, prefix);
    }
    void compare(const QString &before, const QString &after, const char *prefix)
    {
        // The texts are compared as QString; the conversion to Latin-1 serves only the line.
        if (before != after)
            record(toLatin1(before), toLatin1(after), prefix);
    }
    void compare(int before, int after, const char *prefix)
    {
        if (before != after)
            record(intToText(before), intToText(after), prefix);
    }
    void compareParameters(const std::map<std::string, std::string> &before,
                           const std::map<std::string, std::string> &after)
    {
        // The maps are equal only with the same keys and values, so a key with an empty value
        // differs from a missing key. However many parameters differ, one line results, and it
        // names no key or value, so nothing of a "PPP password" parameter shows in it.
        if (before == after)
            return;
        m_changed = true;
        m_lines.emplace_back("Change communication parameters");
    }
    void compareCollectTimes(const std::vector<int> &before, const std::vector<int> &after)
    {
        if (before == after)
            return;
        // Lists of equal length are compared by position, with a line per differing pair: {360,
        // 720} against {360, 780} gives one line, from 720 to 780. The same times in another order
        // therefore count as changes too.
        if (before.size() == after.size()) {
            for (std::size_t at = 0; at < before.size(); ++at)
                compare(before[at], after[at], "Change Data Collection Time from: ");
            return;
        }
        // With different lengths the positions no longer pair up, so both lists are written whole:
        // {360} against {360, 720} gives "from: 360; to: 360;720;".
        record(timesText(before), timesText(after), "Change Data Collection Times from: ");
    }

private:
    // A null prefix counts the change without a line.
    void record(const std::string &before, const std::string &after, const char *prefix)
    {
        m_changed = true;
        if (prefix)
            m_lines.push_back(prefix + before + " to: " + after);
    }

    static std::string timesText(const std::vector<int> &times)
    {
        // A semicolon follows each time, the last one included, and an empty list gives an empty
        // text.
        std::string text;
        for (const int time : times)
            text += intToText(time) + ';';
        return text;
    }

    // A reference, so the caller's vector must outlive this object.
    std::vector<std::string> &m_lines;
    bool m_changed = false;
};

} // namespace

bool stationChangeTexts(const StationConfiguration &before, const StationConfiguration &after,
                        std::vector<std::string> &lines)
{
    ChangeLines changes(lines);
    changes.compare(before.id(), after.id(), "Change station database id from: ");
    changes.compare(before.stationId(), after.stationId(), "Change station id from: ");
    changes.compare(before.connectionAddress(), after.connectionAddress(),
                    "Change connection address from: ");
    changes.compare(before.devicePool(), after.devicePool(), "Change devicepool from: ");
    changes.compare(before.protocol(), after.protocol(), "Change protocol from: ");
    changes.compare(before.name(), after.name(), "Change name from: ");
    changes.compare(before.templateName(), after.templateName(), "Change template from: ");
    changes.compare(before.address(), after.address(), "Change address from: ");
    changes.compare(before.postalCode(), after.postalCode(), "Change postal code from: ");
    changes.compare(before.city(), after.city(), "Change city from: ");
    changes.compare(before.bagId(), after.bagId(), "Change bag id from: ");
    changes.compare(before.scadaId(), after.scadaId(), "Change scada id from: ");
    changes.compare(before.stationCode(), after.stationCode(), "Change rtu code from: ");
    changes.compare(before.defaultDataCollector(), after.defaultDataCollector(),
                    "Change default datacollector from: ");
    changes.compare(before.overviewTofName(), after.overviewTofName(),
                    "Change overview picture from: ");
    changes.compare(before.picture(), after.picture(), "Change photo from: ");
    changes.compareParameters(before.stationParams(), after.stationParams());
    changes.compareCollectTimes(before.dataCollectTimes(), after.dataCollectTimes());
    // StationConfiguration::fromCsvLine() stores INTERVAL and OFFSET here and as parameters too,
    // so between two stations read from such lines a new interval gives this line as well as the
    // one for the communication parameters.
    changes.compare(before.interval(), after.interval(), "Change Interval from: ");
    changes.compare(before.offset(), after.offset(), "Change Offset from: ");
    changes.compare(before.maxCommunicationTime(), after.maxCommunicationTime(),
                    "Change Maximal communication time from: ");
    changes.compare(before.alarmCallCode(), after.alarmCallCode(), "Change Alarm code from: ");
    // Coordinates are compared as texts: "5.1" and "5.10" count as a change.
    changes.compare(before.longitude(), after.longitude(), "Change Longitude from: ");
    changes.compare(before.latitude(), after.latitude(), "Change Latitude from: ");
    // These count for the enrolment but have no line of their own.
    changes.compare(before.xmlExport(), after.xmlExport(), nullptr);
    changes.compare(before.communicationWarning(), after.communicationWarning(), nullptr);
    changes.compare(before.communicationAlarm(), after.communicationAlarm(), nullptr);
    return changes.changed();
}

} // namespace records
