// Copyright (c) Vistrel developers
#include "stations/treereply.h"

#include <QTest>

namespace {
// Joins name and field key into one string, as in "COM.012.STAT=COMSTAT", so that one comparison
// covers both and their order.
QStringList statusTagNames(const TreeReply &reply)
{
    QStringList names;
    for (const TreeReply::StatusTag &tag : reply.statusTags)
        names.append(tag.name + QLatin1Char('=') + tag.fieldKey);
    return names;
}
} // namespace

// The parser is a set of static functions working on bytes or one line of text, so the tests need
// no fixture. A reply is a run of tokens split by ";": counted trends, counted stations, counted
// reports, then free lines. Because the counts tell where a section ends, several tests are about
// counts that do not fit the tokens.
class tst_TreeReply : public QObject
{
    Q_OBJECT
private slots:
    void readsTheSectionsAndAStationRecord();
    void namesTheStatusTagsOfAStation_data();
    void namesTheStatusTagsOfAStation();
    void aMissingTokenSkipsItsTagWhereAnEmptyOneDoesNot();
    void countsBeyondTheTokensEndWithThem();
    void readsPicturePathLines_data();
    void readsPicturePathLines();
    void readsGroupRightsLines();
};

void tst_TreeReply::readsTheSectionsAndAStationRecord()
{
    // An array with an explicit length, because the text contains a zero byte. Built from a plain
    // pointer, the QByteArray would end at that byte and the parser's own stop would go untested.
    // One is subtracted for the terminator of the literal.
    static const char payload[] =
        "2;*012_Default trend;012_Flow;1;Alpha;North|Pumps;12;3;ALP;52.1;5.2;"
        "2;alpha.svg|Overview;alpha2.svg|Detail;2;x;x;1;FLOW|m3/h;L120030;2;L120015;4;5;"
        "1;*012_Daily|p=1;S001_North|S002_Pumps|Over.svg;~!|3|Pumps|1|7;\0ignored";
    const TreeReply reply = TreeReply::parse(QByteArray(payload, int(sizeof(payload)) - 1));

    QCOMPARE(reply.trendConfigurations,
             (QStringList{QStringLiteral("*012_Default trend"), QStringLiteral("012_Flow")}));
    QCOMPARE(reply.reportConfigurations, QStringList{QStringLiteral("*012_Daily|p=1")});
    // Everything after the reports, up to the zero byte; the final ";" leaves an empty line.
    QCOMPARE(reply.lines, (QStringList{QStringLiteral("S001_North|S002_Pumps|Over.svg"),
                                       QStringLiteral("~!|3|Pumps|1|7"), QString()}));

    QCOMPARE(reply.stations.size(), 1);
    const StationEntry &alpha = reply.stations.first();
    QCOMPARE(alpha.name(), QStringLiteral("Alpha"));
    QCOMPARE(alpha.groups(), QStringLiteral("North|Pumps"));
    QCOMPARE(alpha.number(), QStringLiteral("12"));
    QCOMPARE(alpha.referenceNumber(), 3);
    QCOMPARE(alpha.label(), QStringLiteral("ALP"));
    QCOMPARE(alpha.latitude(), 52.1);
    QCOMPARE(alpha.longitude(), 5.2);
    // The first counted list of the station: "2", then two pictures with their titles.
    QCOMPARE(alpha.firstList(), (QStringList{QStringLiteral("alpha.svg|Overview"),
                                             QStringLiteral("alpha2.svg|Detail")}));
    // The reply holds "2;x;x", so a repeated entry is kept once.
    QCOMPARE(alpha.thirdList(), QStringList{QStringLiteral("x")});
    QCOMPARE(alpha.secondList(), QStringList{QStringLiteral("FLOW|m3/h")});
    QCOMPARE(alpha.fieldTag(QStringLiteral("ALTVTOT")), QStringLiteral("L120030"));
    QCOMPARE(alpha.fourthNumber(), 2);
    // The state reference is stored under COMSTAT, although the tag itself is called STAT.
    QCOMPARE(alpha.fieldTag(QStringLiteral("COMSTAT")), QStringLiteral("L120015"));
    QCOMPARE(alpha.thirdNumber(), 4);
    QCOMPARE(alpha.fifthNumber(), 5);
    // The two tags with references from the reply come first, then the four derived from the
    // station number. Other tests pick tags by this position.
    QCOMPARE(statusTagNames(reply),
             (QStringList{
                 QStringLiteral("COM.012.ALTVTOT=ALTVTOT"), QStringLiteral("COM.012.STAT=COMSTAT"),
                 QStringLiteral("COM.012.HIST=HIST"), QStringLiteral("COM.012.STCOM=STCOM"),
                 QStringLiteral("COM.012.RM=RM"), QStringLiteral("COM.012.AVB=AVB")}));
}

void tst_TreeReply::namesTheStatusTagsOfAStation_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("historyTag");
    QTest::addColumn<QStringList>("fieldTags");
    // The tag name pads the number to three digits, while the reference does not: station 12 gives
    // COM.012.HIST but L120022.
    QTest::newRow("three digits") << QStringLiteral("12") << QStringLiteral("COM.012.HIST")
                                  << QStringList{
                                         QStringLiteral("L120022"), QStringLiteral("L120026"),
                                         QStringLiteral("L120027"), QStringLiteral("L120012")};
    QTest::newRow("four digits") << QStringLiteral("1234") << QStringLiteral("COM.1234.HIST")
                                 << QStringList{
                                        QStringLiteral("L12340022"), QStringLiteral("L12340026"),
                                        QStringLiteral("L12340027"), QStringLiteral("L12340012")};
    // The references are the number times 10000 plus a code: 300000 gives 3000000022, above the
    // int maximum of 2147483647. Calculated in int it would overflow.
    QTest::newRow("past the int range of the codes")
        << QStringLiteral("300000") << QStringLiteral("COM.300000.HIST")
        << QStringList{QStringLiteral("L3000000022"), QStringLiteral("L3000000026"),
                       QStringLiteral("L3000000027"), QStringLiteral("L3000000012")};
}

void tst_TreeReply::namesTheStatusTagsOfAStation()
{
    QFETCH(QString, number);
    QFETCH(QString, historyTag);
    QFETCH(QStringList, fieldTags);
    // The empty tokens matter, since a field is known by its position alone; the number is the
    // third token of the station record.
    const TreeReply reply =
        TreeReply::parse(QStringLiteral("0;1;S;;%1;1;;0;0;0;0;0;;0;;0;0;0").arg(number).toLatin1());

    QCOMPARE(reply.stations.size(), 1);
    // Position 2 is the history tag because the tokens for the alarm total and the state are
    // present, though empty.
    QCOMPARE(reply.statusTags.at(2).name, historyTag);
    const StationEntry &station = reply.stations.first();
    QCOMPARE((QStringList{station.fieldTag(QStringLiteral("HIST")),
                          station.fieldTag(QStringLiteral("STCOM")),
                          station.fieldTag(QStringLiteral("RM")),
                          station.fieldTag(QStringLiteral("AVB"))}),
             fieldTags);
}

void tst_TreeReply::aMissingTokenSkipsItsTagWhereAnEmptyOneDoesNot()
{
    // Present but empty alarm-total and state references still subscribe their tags.
    const TreeReply empty = TreeReply::parse("0;1;S;;5;1;;0;0;0;0;0;;0;;0;0");
    // Two from the reply and four computed. What counts is that the token is there, not that it
    // holds text.
    QCOMPARE(empty.statusTags.size(), 6);
    QVERIFY(empty.stations.first().fieldTags().contains(QStringLiteral("ALTVTOT")));

    // The reply ends after the lists: only the four computed tags are made.
    const TreeReply cut = TreeReply::parse("0;1;S;;5;1;;0;0;0;0;0");
    // HIST, STCOM, RM and AVB need just the station number, so they are made even when the record
    // breaks off.
    QCOMPARE(
        statusTagNames(cut),
        (QStringList{QStringLiteral("COM.005.HIST=HIST"), QStringLiteral("COM.005.STCOM=STCOM"),
                     QStringLiteral("COM.005.RM=RM"), QStringLiteral("COM.005.AVB=AVB")}));
    QVERIFY(!cut.stations.first().fieldTags().contains(QStringLiteral("ALTVTOT")));
    QVERIFY(cut.lines.isEmpty());
}

void tst_TreeReply::countsBeyondTheTokensEndWithThem()
{
    // The count promises far more than the two names that follow. Reading ends with the tokens, so
    // a damaged count costs neither time nor memory.
    const TreeReply reply = TreeReply::parse("2000000000;a;b");
    QCOMPARE(reply.trendConfigurations, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(reply.stations.isEmpty());

    // A station count that is no number skips the stations: the next token counts the reports.
    const TreeReply bad = TreeReply::parse("0;many;1;*R;line");
    QVERIFY(bad.stations.isEmpty());
    QCOMPARE(bad.reportConfigurations, QStringList{QStringLiteral("*R")});
    QCOMPARE(bad.lines, (QStringList{QStringLiteral("line")}));

    const TreeReply huge = TreeReply::parse("0;2000000000;Name;Group");
    QVERIFY(huge.stations.isEmpty()); // no number: dropped
    // One record was begun before the tokens ran out, and its four computed tags are in the list
    // although the station is dropped. The remaining count adds no more.
    QCOMPARE(huge.statusTags.size(), 4);
}

void tst_TreeReply::readsPicturePathLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    // The letter, the digits and the underscore in front of a folder are removed, in upper or
    // lower case.
    QTest::newRow("prefixed folders")
        << QStringLiteral("S001_North|s002_Pumps|Over.svg")
        << QStringList{QStringLiteral("North"), QStringLiteral("Pumps")} << QString()
        << QStringLiteral("Over.svg") << QStringLiteral("Over");
    // A part made of digits alone is the station and keeps its leading zeros.
    QTest::newRow("a station's picture")
        << QStringLiteral("G001_North|007|Main view.tof") << QStringList{QStringLiteral("North")}
        << QStringLiteral("007") << QStringLiteral("Main view.tof") << QStringLiteral("Main view");
    // The empty part between the bars is skipped, and of 012 and 030 the later one stays. The file
    // name loses its prefix as well, its extension is recognised in capitals, and it ends the
    // path, so after.tof is ignored.
    QTest::newRow("numbered and plain folders, the last station counts")
        << QStringLiteral("001_Zuid|West||012|030|g003_p.SVG|after.tof")
        << QStringList{QStringLiteral("Zuid"), QStringLiteral("West")} << QStringLiteral("030")
        << QStringLiteral("p.SVG") << QString();
    // A bare extension still counts as the file, with an empty title.
    QTest::newRow("an extension only")
        << QStringLiteral("A|.tof") << QStringList{QStringLiteral("A")} << QString()
        << QStringLiteral(".tof") << QString();
    // Without a part that has a picture extension, each part is a folder and the file stays empty.
    QTest::newRow("no file") << QStringLiteral("A|B")
                             << QStringList{QStringLiteral("A"), QStringLiteral("B")} << QString()
                             << QString() << QString();
    // An empty line gives no folders, rather than one folder without a name.
    QTest::newRow("empty") << QString() << QStringList() << QString() << QString() << QString();
}

void tst_TreeReply::readsPicturePathLines()
{
    QFETCH(QString, line);
    QFETCH(QStringList, folders);
    QFETCH(QString, station);
    QFETCH(QString, file);
    QFETCH(QString, title);
    const TreeReply::PicturePath path = TreeReply::parsePicturePath(line);
    QCOMPARE(path.folders, folders);
    QCOMPARE(path.station, station);
    QCOMPARE(path.file, file);
    QCOMPARE(path.title(), title);
}

void tst_TreeReply::readsGroupRightsLines()
{
    QVERIFY(TreeReply::isGroupLine(QStringLiteral("~!|3|Pumps|1|7")));
    // The marker counts at the start of the line; inside a folder name it does not make a group
    // line.
    QVERIFY(!TreeReply::isGroupLine(QStringLiteral("S001_~!|x.svg")));
    TreeReply::GroupLine group;
    QVERIFY(TreeReply::parseGroupLine(QStringLiteral("~!|3|Pumps|1|7"), &group));
    QCOMPARE(group.id, 3);
    QCOMPARE(group.name, QStringLiteral("Pumps"));
    QCOMPARE(group.parentId, 1);
    QCOMPARE(group.accountType, 7);
    // The account type is missing. An incomplete line is refused by the return value, which
    // callers must check before using the group.
    QVERIFY(!TreeReply::parseGroupLine(QStringLiteral("~!|3|Pumps|1"), &group));
}

// Parsing needs no windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_TreeReply)
#include "tst_treereply.moc"
