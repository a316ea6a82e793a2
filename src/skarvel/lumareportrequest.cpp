// Copyright (c) Vistrel developers
#include "lumareportrequest.h"

namespace {

// Writes a request as prefixed items that each end in "|", and reads an answer by splitting it at
// the first "|" into method name and XML. Both directions share one table of method names, so the
// number set on a request is the number its answer comes back with.
const QChar itemSeparator = QLatin1Char('|');
const QChar listSeparator = QLatin1Char(',');

// Indexed by method number.
const char *const methodNames[] = {
    "GetAlarmsGroupedByType",
    "GetAlarmsGroupedByTypeAndGroupname",
    "GetAlarmsGroupedByStation",
    "GetAlarmsGroupedBySampleDate",
};
// The table's order must follow the Method enum: an entry inserted in the middle would send other
// names and route answers to the wrong chart.
constexpr int methodCount = int(sizeof(methodNames) / sizeof(methodNames[0]));

void appendItem(QString &text, QLatin1String prefix, const QString &value)
{
    text += prefix;
    text += value;
    text += itemSeparator;
}

} // namespace

LumaReportRequest::LumaReportRequest(const QString &answer)
{
    const int separator = answer.indexOf(itemSeparator);
    const QString method = separator < 0 ? answer : answer.left(separator);
    // Without a separator the XML stays null, which ResponseReportXML takes as nothing to draw.
    if (separator >= 0) {
        m_xml = answer.mid(separator + 1);
        if (m_xml.isNull())
            m_xml = QString::fromLatin1(""); // an empty XML part is empty, not absent
    }
    for (int type = 0; type < methodCount; ++type) {
        // Only the whole name matches, so the longer "GetAlarmsGroupedByTypeAndGroupname" is not
        // taken for type 0. An unknown name leaves NoMethod.
        if (method == QLatin1String(methodNames[type])) {
            m_type = type;
            break;
        }
    }
}

void LumaReportRequest::setPeriod(const QDate &start, const QDate &end)
{
    m_startDate = start;
    m_endDate = end;
}

QString LumaReportRequest::methodName(int type)
{
    // setType accepts any number, and NoMethod is -1, so the range is checked before indexing.
    if (type < 0 || type >= methodCount)
        return {};
    return QLatin1String(methodNames[type]);
}

QString LumaReportRequest::toString() const
{
    // For example, 1 to 7 March 2024 with stations 4 and 9 begins
    // "start_20240301000000|end_20240307235959|st_4,9|".
    QString text;
    // The period runs from the first second of the start day to the last of the end day.
    if (!m_startDate.isNull())
        appendItem(text, QLatin1String("start_"),
                   m_startDate.toString(QStringLiteral("yyyyMMdd")) + QLatin1String("000000"));
    if (!m_endDate.isNull())
        appendItem(text, QLatin1String("end_"),
                   m_endDate.toString(QStringLiteral("yyyyMMdd")) + QLatin1String("235959"));
    if (!m_stations.isEmpty())
        appendItem(text, QLatin1String("st_"), m_stations.join(listSeparator));
    if (!m_alarms.isEmpty())
        appendItem(text, QLatin1String("al_"), m_alarms.join(listSeparator));
    if (!m_customParameter1.isEmpty())
        appendItem(text, QLatin1String("customparameter1_"), m_customParameter1);
    if (!m_customParameter2.isEmpty())
        appendItem(text, QLatin1String("customparameter2_"), m_customParameter2);
    const QString method = methodName(m_type);
    if (!method.isEmpty())
        appendItem(text, QLatin1String("sql_"), method);
    return text;
}
