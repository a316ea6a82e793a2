// Copyright (c) Vistrel developers
// Measures an overview answer of 20,000 rows (alarm type × group) on its way into the chart's
// bar sets, against reading the same XML into a QDomDocument alone (the floor any DOM reader
// pays). Prints the times and the ratios; the target is at most 3 for the whole answer.
#include "besttime.h"
#include "offscreen.h"
#include "verdict.h"
#include "reporttable.h"

#include <skarvel/skarvel.h>

#include <QApplication>
#include <QDomDocument>
#include <QTextStream>
#include <QXmlStreamWriter>

namespace {

// Ten types times 2,000 groups make the 20,000 rows; every combination occurs exactly once.
constexpr int alarmTypes = 10;
constexpr int groups = 2000;
constexpr int rounds = 7;
constexpr double allowedRatio = 3.0;
constexpr int countRange = 97;

QString overviewXml()
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("Report"));
    for (int group = 0; group < groups; ++group) {
        for (int type = 0; type < alarmTypes; ++type) {
            writer.writeStartElement(QStringLiteral("row"));
            writer.writeTextElement(QStringLiteral("al_type"),
                                    QStringLiteral("Alarmtype %1").arg(type));
            writer.writeTextElement(QStringLiteral("st_groupname"),
                                    QStringLiteral("Groep %1").arg(group));
            // Spreads the counts over 0 to 96 without random numbers, so every start measures the
            // same text. Group 3 with type 2 gives (93 + 14) % 97 = 10.
            writer.writeTextElement(QStringLiteral("al_count"),
                                    QString::number((group * 31 + type * 7) % countRange));
            writer.writeEndElement();
        }
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks the platform plugin in its constructor.
    drawOffscreenUnlessChosen();
    QApplication app(argc, argv);
    QTextStream out(stdout);

    const QString xml = overviewXml();
    // The dashboard takes the report's name and a "|" in front of the XML; the two other
    // measurements read the bare XML.
    const QString answer = QStringLiteral("GetAlarmsGroupedByTypeAndGroupname|") + xml;
    // The dashboard is given the address of this map, so the map is declared first and outlives
    // it.
    QMap<QString, Station> noStations;
    DashboardWidget dashboard(&noStations, nullptr); // no host: the first request goes nowhere

    int sink = 0;
    // The floor includes building the document and freeing it again. Each successful parse adds
    // one to the sink, which keeps the result in use.
    const double dom = bestTimeMs(rounds, [&] {
        QDomDocument document;
        sink += document.setContent(xml) ? 1 : 0;
    });
    // Times the table reading by itself, to show how much of the whole answer it accounts for. Its
    // ratio is printed but does not affect the exit code.
    const double table = bestTimeMs(rounds, [&] {
        sink += ReportTable::read(xml, {QStringLiteral("al_type"), QStringLiteral("st_groupname")})
                    .keys()
                    .size();
    });
    // The same dashboard takes the answer in every round, so from the second round on it works on
    // a widget that has already handled one.
    const double whole = bestTimeMs(rounds, [&] { dashboard.ResponseReportXML(answer); });

    out << "overview answer: " << alarmTypes * groups << " rows, " << xml.size() / 1024
        << " KiB of XML (" << alarmTypes << " alarm types x " << groups << " groups)\n";
    out << QStringLiteral("  QDomDocument alone:             %1 ms\n").arg(dom, 0, 'f', 1);
    out << QStringLiteral("  rows into bar-set values:       %1 ms  (ratio %2)\n")
               .arg(table, 0, 'f', 1)
               .arg(table / dom, 0, 'f', 2);
    out << QStringLiteral("  whole answer into the chart:    %1 ms  (ratio %2, target <= %3)\n")
               .arg(whole, 0, 'f', 1)
               .arg(whole / dom, 0, 'f', 2)
               .arg(allowedRatio, 0, 'f', 1);
    out << (whole / dom <= allowedRatio ? "  within target\n" : "  OVER TARGET\n");
    out.flush();
    // Only the ratio of the whole answer is judged here; the line printed above about the target
    // has no effect on the exit code.
    const int exitCode =
        verdict(QStringLiteral("whole answer into the chart / DOM alone"), whole / dom, "<=",
                allowedRatio);
    // A sink of 0 means that no parse succeeded and no keys were read, so the times say nothing
    // and the run fails.
    return sink > 0 ? exitCode : 1;
}
