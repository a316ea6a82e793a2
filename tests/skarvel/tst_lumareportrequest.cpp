// Copyright (c) Vistrel developers
#include "lumareportrequest.h"

#include <QTest>

// Qt Test pairs each function with the one of the same name ending in _data and runs it once for
// each row.
class tst_LumaReportRequest : public QObject
{
    Q_OBJECT
private slots:
    void writesTheRequestText_data();
    void writesTheRequestText();
    void readsTheAnswerText_data();
    void readsTheAnswerText();
};

namespace {
/// A list written as one comma-separated text.
QStringList list(const char *items)
{
    // Skipping empty parts turns an empty text into an empty list instead of a list with one empty
    // entry. The order is kept: "12,7" gives "12" and then "7".
    return QString::fromLatin1(items).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

const QDate march5(2024, 3, 5);
const QDate march12(2024, 3, 12);
} // namespace

// Each row fills the columns in the order they are added here, so a new column needs a value at
// the same place in every row.
void tst_LumaReportRequest::writesTheRequestText_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("stations");
    QTest::addColumn<QStringList>("alarms");
    QTest::addColumn<QString>("parameter1");
    QTest::addColumn<QString>("parameter2");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("text");

    const QStringList none;
    // Invalid dates, empty lists, empty strings and method -1 each stand for an item that is not
    // set. With nothing set the text is empty, without even a separator.
    QTest::newRow("empty request")
        << QDate() << QDate() << none << none << QString() << QString() << -1 << QString();
    // Stations keep the order they were given in; they are not sorted.
    QTest::newRow("stations 12 and 7")
        << QDate() << QDate() << list("12,7") << none << QString() << QString() << -1 << "st_12,7|";
    QTest::newRow("all alarm classes") << QDate() << QDate() << none << list("A,B,C,D,H")
                                       << QString() << QString() << -1 << "al_A,B,C,D,H|";
    // Start and end on the same day still cover the whole day, from 000000 to 235959.
    QTest::newRow("one-day period") << march5 << march5 << none << none << QString() << QString()
                                    << -1 << "start_20240305000000|end_20240305235959|";
    // The parameters are independent: the second keeps its own name and does not move up when the
    // first is empty.
    QTest::newRow("second custom parameter without a first")
        << QDate() << QDate() << none << none << QString() << "COMM" << -1
        << "customparameter2_COMM|";
    // Fixes the order of the items: period, stations, alarm classes, the two parameters, and the
    // method last.
    QTest::newRow("every item in order")
        << march5 << march12 << list("3") << list("A,H") << "Zuid"
        << "COMM" << 0
        << "start_20240305000000|end_20240312235959|st_3|al_A,H|customparameter1_Zuid|"
           "customparameter2_COMM|sql_GetAlarmsGroupedByType|";
    QTest::newRow("empty lists leave their items out")
        << march5 << march12 << none << none << "Zuid" << QString() << 2
        << "start_20240305000000|end_20240312235959|customparameter1_Zuid|"
           "sql_GetAlarmsGroupedByStation|";
    // This row and the next three tie each method number to its name. Renumbering the methods
    // would make a request ask for another report.
    QTest::newRow("method 0 last") << QDate() << QDate() << none << none << QString() << QString()
                                   << 0 << "sql_GetAlarmsGroupedByType|";
    QTest::newRow("method 1 last") << QDate() << QDate() << none << none << QString() << QString()
                                   << 1 << "sql_GetAlarmsGroupedByTypeAndGroupname|";
    QTest::newRow("method 2 last") << QDate() << QDate() << none << none << QString() << QString()
                                   << 2 << "sql_GetAlarmsGroupedByStation|";
    QTest::newRow("method 3 last") << QDate() << QDate() << none << none << QString() << QString()
                                   << 3 << "sql_GetAlarmsGroupedBySampleDate|";
    // Number 4 has no name, so the "sql_" item is left out while the rest is still written.
    QTest::newRow("no method beyond 3")
        << QDate() << QDate() << list("1") << none << QString() << QString() << 4 << "st_1|";
}

void tst_LumaReportRequest::writesTheRequestText()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, stations);
    QFETCH(QStringList, alarms);
    QFETCH(QString, parameter1);
    QFETCH(QString, parameter2);
    QFETCH(int, method);
    QFETCH(QString, text);

    LumaReportRequest request;
    request.setPeriod(start, end);
    request.setStations(stations);
    request.setAlarms(alarms);
    request.setCustomParameter1(parameter1);
    request.setCustomParameter2(parameter2);
    request.setType(method);
    QCOMPARE(request.toString(), text);
    // type() returns the number as it was set, even for -1 and 4, which write no method.
    QCOMPARE(request.type(), method);
}

void tst_LumaReportRequest::readsTheAnswerText_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("xml");
    // Kept as a column of its own because QCOMPARE finds a null QString equal to an empty one, so
    // comparing the XML alone could not tell them apart.
    QTest::addColumn<bool>("xmlNull");

    const QString rows = QStringLiteral("<Report><row/></Report>");
    QTest::newRow("method 0") << QStringLiteral("GetAlarmsGroupedByType|") + rows << 0 << rows
                              << false;
    // The name of method 0 is the beginning of this one. Matching by prefix would give 0, so the
    // whole name up to the separator has to be compared.
    QTest::newRow("method 1 is not taken for method 0")
        << QStringLiteral("GetAlarmsGroupedByTypeAndGroupname|") + rows << 1 << rows << false;
    QTest::newRow("method 2") << QStringLiteral("GetAlarmsGroupedByStation|") + rows << 2 << rows
                              << false;
    QTest::newRow("method 3") << QStringLiteral("GetAlarmsGroupedBySampleDate|") + rows << 3 << rows
                              << false;
    // Names are matched by exact case. A name that is not recognised gives -1, but the XML after
    // it is still read.
    QTest::newRow("method name in lower case")
        << QStringLiteral("getalarmsgroupedbytype|") + rows << -1 << rows << false;
    QTest::newRow("method name in upper case")
        << QStringLiteral("GETALARMSGROUPEDBYSTATION|") + rows << -1 << rows << false;
    QTest::newRow("unknown method")
        << QStringLiteral("GetAlarmsGroupedByMood|") + rows << -1 << rows << false;
    // The method is recognised without a separator after it, but the XML is null, not merely
    // empty.
    QTest::newRow("no separator: no XML") << "GetAlarmsGroupedByType" << 0 << QString() << true;
    QTest::newRow("empty text") << QString() << -1 << QString() << true;
    // With the separator present and nothing behind it, the XML is empty but not null.
    QTest::newRow("empty XML is not absent") << "GetAlarmsGroupedByType|" << 0 << "" << false;
    // Group paths are written with "|": the XML runs to the end of the text.
    QTest::newRow("XML holding a group path")
        << "GetAlarmsGroupedByTypeAndGroupname|<r><g>Polders|Noord</g></r>" << 1
        << "<r><g>Polders|Noord</g></r>" << false;
    // The text is split at the first separator and nowhere else, so "<a/>|more" stays whole.
    QTest::newRow("text after a further separator stays with the XML")
        << "GetAlarmsGroupedByType|<a/>|more" << 0 << "<a/>|more" << false;
}

void tst_LumaReportRequest::readsTheAnswerText()
{
    QFETCH(QString, answer);
    QFETCH(int, method);
    QFETCH(QString, xml);
    QFETCH(bool, xmlNull);

    const LumaReportRequest read(answer);
    QCOMPARE(read.type(), method);
    QCOMPARE(read.xml(), xml);
    QCOMPARE(read.xml().isNull(), xmlNull);
    // Nothing but method and XML comes from an answer.
    LumaReportRequest request(answer);
    // Removes the method read from the answer. A period, station, class or parameter wrongly taken
    // from the answer would now show up in the text.
    request.setType(-1);
    QCOMPARE(request.toString(), QString());
}

// Nothing here uses widgets or fonts, so the test runs without a GUI application and needs no
// display.
QTEST_GUILESS_MAIN(tst_LumaReportRequest)
#include "tst_lumareportrequest.moc"
