// Copyright (c) Vistrel developers
#include "records/stationlistcsv.h"

#include "records/stationconfiguration.h"

#include <QTest>

namespace {

// Cuts each line down to its first two fields, enough to tell which record it is. The cut is made
// at plain commas, so the names used here must not contain one.
QStringList firstFields(const std::string &text)
{
    QStringList firsts;
    const QStringList lines = QString::fromLatin1(text.data(), int(text.size()))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        firsts.append(line.section(QLatin1Char(','), 0, 1));
    return firsts;
}

ConfigTag tag(int number)
{
    ConfigTag tag;
    tag.setRecordNr(number);
    tag.setRtuName("T");
    return tag;
}

} // namespace

// Checks the text made of a whole station list: the order of its lines, and that one bad record
// empties the entire text.
class tst_StationListCsv : public QObject
{
    Q_OBJECT
private slots:
    void stationsInOrderWithTheirTags();
    void refusesAStationItCannotWrite();
};

void tst_StationListCsv::stationsInOrderWithTheirTags()
{
    std::map<int, StationConfiguration> stations;
    stations[5].setId(5);
    stations[5].setName(QStringLiteral("Five"));
    // Stations and tags are added in descending order, so the ascending output cannot come from
    // the order of adding. The tag lines follow after all the stations.
    stations[5].addTag(tag(3));
    stations[5].addTag(tag(1));
    stations[2].setId(2);
    stations[2].setName(QStringLiteral("Two"));

    QCOMPARE(firstFields(records::stationsToCsvText(stations, false)),
             QStringList({QStringLiteral("2,\"Two\""), QStringLiteral("5,\"Five\"")}));
    QCOMPARE(firstFields(records::stationsToCsvText(stations, true)),
             QStringList({QStringLiteral("2,\"Two\""), QStringLiteral("5,\"Five\""),
                          QStringLiteral("1,\"T\""), QStringLiteral("3,\"T\"")}));
    QVERIFY(records::stationsToCsvText({}, true).empty());
}

void tst_StationListCsv::refusesAStationItCannotWrite()
{
    std::map<int, StationConfiguration> stations;
    stations[2].setId(2);
    ConfigTag broken = tag(4);
    broken.setUnit("m\n3");
    // No id is set on this station, so the 7 in the error can come only from its key in the map.
    stations[7].addTag(broken);

    QString error;
    // The line break sits in a tag, so the same list can still be written while tags are left out.
    QVERIFY(!records::stationsToCsvText(stations, false, &error).empty());
    QVERIFY(records::stationsToCsvText(stations, true, &error).empty());
    QVERIFY2(error.startsWith(QLatin1String("Station 7")), qPrintable(error));
    QVERIFY2(error.contains(QLatin1String("UNIT")), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_StationListCsv)
#include "tst_stationlistcsv.moc"
