// Copyright (c) Vistrel developers
#include "records/stationconfiguration.h"

#include <QtTest>

Q_DECLARE_METATYPE(ConfigTag)

namespace {

ConfigTag makeTag(int number, const std::string &item, const std::string &subItem)
{
    ConfigTag tag;
    tag.setRecordNr(number);
    tag.setItem(item);
    tag.setSubItem(subItem);
    return tag;
}

} // namespace

class tst_StationConfiguration : public QObject
{
    Q_OBJECT
private slots:
    void newStationHasTheStartValues();
    void stationUsedIsNOrY_data();
    void stationUsedIsNOrY();
    void optionOfAnAbsentKeyIsEmptyAndAddsNothing();
    void overviewsAreUniqueCaseSensitively();
    void aTagNumberHoldsOneTag();
    void copiesAreIndependent();
    void tagIndexFollowsTheTagRules_data();
    void tagIndexFollowsTheTagRules();
    void tagIndexKeysAndRebuild();
};

void tst_StationConfiguration::newStationHasTheStartValues()
{
    const StationConfiguration station;
    QCOMPARE(station.spareNumber1(), -1);
    QCOMPARE(station.id(), 0);
    QVERIFY(station.stationUsed().isNull());
    QCOMPARE(station.showGraph(), false);
    QVERIFY(station.name().isEmpty());
    QVERIFY(station.protocol().empty());
    QVERIFY(station.tags().empty());
    QVERIFY(station.stationParams().empty());
    QVERIFY(station.overviews().isEmpty());
    QVERIFY(station.alarmTagIds().empty());
    QVERIFY(station.tagIdsByItemSubItem().empty());
}

void tst_StationConfiguration::stationUsedIsNOrY_data()
{
    QTest::addColumn<QChar>("given");
    QTest::addColumn<QChar>("stored");
    QTest::newRow("N") << QChar(QLatin1Char('N')) << QChar(QLatin1Char('N'));
    QTest::newRow("n") << QChar(QLatin1Char('n')) << QChar(QLatin1Char('Y'));
    QTest::newRow("Y") << QChar(QLatin1Char('Y')) << QChar(QLatin1Char('Y'));
    QTest::newRow("1") << QChar(QLatin1Char('1')) << QChar(QLatin1Char('Y'));
}

void tst_StationConfiguration::stationUsedIsNOrY()
{
    QFETCH(QChar, given);
    QFETCH(QChar, stored);
    StationConfiguration station;
    station.setStationUsed(given);
    QCOMPARE(station.stationUsed(), stored);
}

void tst_StationConfiguration::optionOfAnAbsentKeyIsEmptyAndAddsNothing()
{
    StationConfiguration station;
    station.setStationParam("Baudrate", "9600");
    QCOMPARE(station.option("TYPE"), std::string());
    QCOMPARE(station.stationParams().count("TYPE"), std::size_t(0));
    QCOMPARE(station.option("Baudrate"), std::string("9600"));
    station.setStationParam("Baudrate", "19200");
    QCOMPARE(station.option("Baudrate"), std::string("19200"));
}

void tst_StationConfiguration::overviewsAreUniqueCaseSensitively()
{
    StationConfiguration station;
    station.addOverview(QStringLiteral("main.tof|Main"));
    station.addOverview(QStringLiteral("main.tof|Main"));
    QCOMPARE(station.overviews().size(), 1);
    station.addOverview(QStringLiteral("MAIN.tof|Main"));
    QCOMPARE(station.overviews().size(), 2);
}

void tst_StationConfiguration::aTagNumberHoldsOneTag()
{
    StationConfiguration station;
    station.addTag(makeTag(4, "P1", "LEVEL"));
    station.addTag(makeTag(4, "P2", "FLOW"));
    QCOMPARE(station.tags().size(), std::size_t(1));
    QCOMPARE(station.tags().at(4).item(), std::string("P2"));
    station.setTag(makeTag(4, "P3", "SPEED"), 9);
    QCOMPARE(station.tags().at(9).item(), std::string("P3"));
    QCOMPARE(station.tags().size(), std::size_t(2));
}

void tst_StationConfiguration::copiesAreIndependent()
{
    StationConfiguration station;
    station.setName(QStringLiteral("Gemaal Noord"));
    station.addTag(makeTag(1, "P1", "LEVEL"));
    station.addDataCollectTime(300);
    station.addTelegram(Telegram());
    station.buildTagIndex();

    StationConfiguration copy = station;
    QVERIFY(copy == station);
    QCOMPARE(copy.tagIdsByItemSubItem(), station.tagIdsByItemSubItem());
    copy.tags().at(1).setItem("P9");
    copy.addTag(makeTag(2, "P2", "FLOW"));
    QCOMPARE(station.tags().size(), std::size_t(1));
    QCOMPARE(station.tags().at(1).item(), std::string("P1"));
    QVERIFY(copy != station);
}

void tst_StationConfiguration::tagIndexFollowsTheTagRules_data()
{
    QTest::addColumn<ConfigTag>("tag");
    QTest::addColumn<QString>("lists");

    ConfigTag plain;
    QTest::newRow("plain") << plain << "";
    ConfigTag alarm = plain;
    alarm.setCentralAlarm(" 3x");
    QTest::newRow("central alarm") << alarm << "alarm";
    ConfigTag setpointZero = plain;
    setpointZero.setSetpoint("0");
    QTest::newRow("setpoint 0") << setpointZero << "";
    ConfigTag setpoint = plain;
    setpoint.setSetpoint(" 2");
    QTest::newRow("setpoint blank 2") << setpoint << "setpoint";
    ConfigTag trend = plain;
    trend.setDatadrumAddress("T1");
    trend.setReportNr("4");
    QTest::newRow("trend and report") << trend << "report trend";
}

void tst_StationConfiguration::tagIndexFollowsTheTagRules()
{
    QFETCH(ConfigTag, tag);
    QFETCH(QString, lists);
    tag.setRecordNr(6);
    StationConfiguration station;
    station.addTag(tag);
    station.buildTagIndex();
    QStringList found;
    const std::vector<int> six = {6};
    if (station.alarmTagIds() == six)
        found.append(QStringLiteral("alarm"));
    if (station.setpointTagIds() == six)
        found.append(QStringLiteral("setpoint"));
    if (station.reportTagIds() == six)
        found.append(QStringLiteral("report"));
    if (station.trendTagIds() == six)
        found.append(QStringLiteral("trend"));
    QCOMPARE(found.join(QLatin1Char(' ')), lists);
}

void tst_StationConfiguration::tagIndexKeysAndRebuild()
{
    StationConfiguration station;
    ConfigTag noSubItem = makeTag(1, "P1", "");
    noSubItem.setDataDescription("LEVEL");
    ConfigTag level = makeTag(2, "P1", "LEVEL");
    level.setDataDescription("LEVEL");
    level.setAlarmKind("alarm");
    station.addTag(noSubItem);
    station.addTag(level);
    station.buildTagIndex();
    QCOMPARE(station.tagIdsByItemSubItem(), (std::map<std::string, int>{{"P1.LEVEL", 2}}));
    // Of two tags with one description, the higher number wins.
    QCOMPARE(station.tagIdsByDataDescription(), (std::map<std::string, int>{{"LEVEL", 2}}));

    // A rebuild starts from nothing: no doubled numbers, no keys of tags that changed.
    station.tags().at(2).setSubItem("FLOW");
    station.tags().at(2).setAlarmKind("");
    station.buildTagIndex();
    station.buildTagIndex();
    QCOMPARE(station.tagIdsByItemSubItem(), (std::map<std::string, int>{{"P1.FLOW", 2}}));
    QVERIFY(station.alarmTagIds().empty());
    station.tags().at(1).setReportNr("1");
    station.buildTagIndex();
    station.buildTagIndex();
    QCOMPARE(station.reportTagIds(), std::vector<int>({1}));
}

QTEST_GUILESS_MAIN(tst_StationConfiguration)
#include "tst_stationconfiguration.moc"
