// Copyright (c) Vistrel developers
#include "lists/stationlistfile.h"
#include "lists/stationlistmodel.h"

#include "data/stationrecord.h"
#include "testtext.h"

#include <QTest>

namespace {

// Checks that cell texts with commas, quotes or semicolons survive the station list file. One such
// text is typed into the middle of three stations, the table is composed to a file and parsed
// again, and a second model filled from the result has to compose the same file.
StationRecord station(int number)
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setName(s("Gemaal %1").arg(number));
    record.setPlantNumber(QString::number(number));
    record.setProtocol(s("COMLI"));
    record.setConnectionType(s("TCPIP"));
    record.setGroup(s("Polders"));
    return record;
}

} // namespace

class tst_StationListFile : public QObject
{
    Q_OBJECT
private slots:
    void writeReadWriteKeepsEveryCell_data();
    void writeReadWriteKeepsEveryCell();
};

void tst_StationListFile::writeReadWriteKeepsEveryCell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // The column was added as int and Qt Test checks the type of each value streamed in, hence the
    // casts.
    QTest::newRow("group holding a comma")
        << int(StationListModel::GroupColumn) << s("Polders, Noord");
    QTest::newRow("quoted name with a comma and more")
        << int(StationListModel::NameColumn) << s("\"Gemaal, Zuid\" 2");
    QTest::newRow("quote inside") << int(StationListModel::GroupColumn) << s("Edam \"oost\"");
    QTest::newRow("lone quote") << int(StationListModel::NameColumn) << s("5\" pomp");
    QTest::newRow("semicolon") << int(StationListModel::LatitudeColumn) << s("52;1");
    // These quotes belong to the text; taken for CSV quoting, they would be lost on reading.
    QTest::newRow("quotes around") << int(StationListModel::TemplateColumn) << s("\"pump.CSV\"");
    QTest::newRow("password behind the RTU ID")
        << int(StationListModel::RtuIdColumn) << s("2/p:w,x");
}

void tst_StationListFile::writeReadWriteKeepsEveryCell()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    const QMap<int, StationRecord> stations{{1, station(1)}, {2, station(2)}, {3, station(3)}};
    StationListModel written;
    written.reset(3, stations);
    written.setData(written.index(1, column), text);
    QCOMPARE(written.cell(1, column), text);
    const QString file = StationListFile::compose(written);

    const StationListFile::Content content = StationListFile::parse(file, 3);
    QVERIFY(content.errorLines.isEmpty());
    // The rows are keyed by table row from 0, so 1 is station 2.
    QCOMPARE(content.rows.value(1).value(column), text);
    // The later columns stay in their places.
    QCOMPARE(content.rows.value(1).value(StationListModel::ProtocolColumn), s("COMLI"));
    // A comma taken for a separator would shift the cells behind it. Two data rows change the
    // group, so it is only checked for being filled.
    QCOMPARE(content.rows.value(1).value(StationListModel::GroupColumn).isEmpty(), false);

    StationListModel read;
    read.reset(3, stations);
    for (auto it = content.rows.cbegin(); it != content.rows.cend(); ++it)
        read.setRowCells(it.key(), it.value());
    QCOMPARE(StationListFile::compose(read), file);
}

// The models need no widgets, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_StationListFile)
#include "tst_stationlistfile.moc"
