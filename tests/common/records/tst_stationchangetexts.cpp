// Copyright (c) Vistrel developers
#include "records/stationchangetexts.h"

#include "records/stationconfiguration.h"

#include <QTest>

#include <functional>

using StationChange = std::function<void(StationConfiguration &)>;
// A test data column must have a type known to Qt's meta-type system. This lets a table row carry
// the function that makes its change.
Q_DECLARE_METATYPE(StationChange)

class tst_StationChangeTexts : public QObject
{
    Q_OBJECT
private slots:
    void linesPerChangedField_data();
    void linesPerChangedField();
    void collectTimesByPositionOrWhole();
    void appendsToWhatTheListHolds();
};

// Each row holds a change, the lines it must produce and the expected return value. The last two
// are separate because some changes are reported without a line.
void tst_StationChangeTexts::linesPerChangedField_data()
{
    QTest::addColumn<StationChange>("change");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("changed");
    // The parameter type turns each lambda into a StationChange, which the stream operator needs
    // to fit the column.
    const auto row = [](const char *name, StationChange change, QStringList lines, bool changed) {
        QTest::newRow(name) << change << lines << changed;
    };
    // Latin-1 maps each byte to one character, so an expected line can hold bytes such as \xed.
    const auto text = [](const char *line) { return QString::fromLatin1(line); };

    row(
        "nothing", [](StationConfiguration &) {}, {}, false);
    row(
        "name", [](StationConfiguration &s) { s.setName(QStringLiteral("Pump 2")); },
        {text("Change name from: Pump 1 to: Pump 2")}, true);
    row(
        "database id", [](StationConfiguration &s) { s.setId(-4); },
        {text("Change station database id from: 7 to: -4")}, true);
    // The lines are Latin-1: U+0159 has no place there and becomes a question mark, while U+00ED
    // becomes the byte \xed. The blank at the end is kept. The literal is split because the c
    // would otherwise join the hex escape.
    row(
        "city outside Latin-1 and blanks",
        [](StationConfiguration &s) { s.setCity(QStringLiteral("Z\u0159\u00edch ")); },
        {text("Change city from: Zurich to: Z?\xed"
              "ch ")},
        true);
    // The stations differ, but no line describes it. A caller must therefore go by the return
    // value, not by whether lines were added.
    row(
        "only the xml export", [](StationConfiguration &s) { s.setXmlExport("1"); }, {}, true);
    row(
        "communication alarm", [](StationConfiguration &s) { s.setCommunicationAlarm("9"); }, {},
        true);
    // Firmware and tags do not count as changes at all: no line and false.
    row(
        "firmware and tags",
        [](StationConfiguration &s) {
            s.setFirmware("2.0");
            ConfigTag tag;
            tag.setRecordNr(1);
            s.addTag(tag);
        },
        {}, false);
    // Parameters are compared as a whole, and one line without names or values stands for whatever
    // differs among them.
    row(
        "one parameter value", [](StationConfiguration &s) { s.setStationParam("Parity", "E"); },
        {text("Change communication parameters")}, true);
    row(
        "a parameter more", [](StationConfiguration &s) { s.setStationParam("TYPE", "x"); },
        {text("Change communication parameters")}, true);
    // Longitude is reported before latitude although the row sets latitude first.
    row(
        "both coordinates",
        [](StationConfiguration &s) {
            s.setLatitude("52.2");
            s.setLongitude("4.7");
        },
        {text("Change Longitude from: 4.6 to: 4.7"), text("Change Latitude from: 52.1 to: 52.2")},
        true);
    // The setters run in the order offset, picture, station id, but the lines come out the other
    // way round: the function's order decides, not that of the changes.
    row(
        "fields in their order",
        [](StationConfiguration &s) {
            s.setOffset(5);
            s.setPicture(QStringLiteral("p.jpg"));
            s.setStationId("A1");
        },
        {text("Change station id from:  to: A1"), text("Change photo from:  to: p.jpg"),
         text("Change Offset from: 0 to: 5")},
        true);
}

void tst_StationChangeTexts::linesPerChangedField()
{
    QFETCH(StationChange, change);
    QFETCH(QStringList, lines);
    QFETCH(bool, changed);

    // The rows rely on these start values, for example id 7 and the name Pump 1 in their "from"
    // parts.
    StationConfiguration before;
    before.setId(7);
    before.setName(QStringLiteral("Pump 1"));
    before.setCity(QStringLiteral("Zurich"));
    before.setStationParam("Parity", "N");
    before.addDataCollectTime(300);
    before.addDataCollectTime(600);
    before.setLatitude("52.1");
    before.setLongitude("4.6");
    // The copy makes both stations equal, so a difference can come from the row's change alone.
    StationConfiguration after = before;
    change(after);

    std::vector<std::string> found;
    QCOMPARE(records::stationChangeTexts(before, after, found), changed);
    QStringList foundLines;
    for (const std::string &line : found)
        foundLines.append(QString::fromLatin1(line.data(), int(line.size())));
    QCOMPARE(foundLines, lines);
}

void tst_StationChangeTexts::collectTimesByPositionOrWhole()
{
    // Builds two stations that differ in their collection times alone and returns the lines for
    // them.
    const auto changes = [](std::vector<int> before, std::vector<int> after) {
        StationConfiguration first;
        StationConfiguration second;
        for (const int time : before)
            first.addDataCollectTime(time);
        for (const int time : after)
            second.addDataCollectTime(time);
        std::vector<std::string> lines;
        records::stationChangeTexts(first, second, lines);
        return lines;
    };
    // With equal counts the times are compared by position, so the equal 300 gives no line and 600
    // against 900 gives one.
    QCOMPARE(changes({300, 600}, {300, 900}),
             std::vector<std::string>({"Change Data Collection Time from: 600 to: 900"}));
    // Order matters: the shared 300 has moved to another position, so both positions are reported.
    QCOMPARE(changes({300, 600}, {900, 300}),
             std::vector<std::string>({"Change Data Collection Time from: 300 to: 900",
                                       "Change Data Collection Time from: 600 to: 300"}));
    // With different counts there is no pairing by position. One line shows both lists, with a
    // semicolon after each time.
    QCOMPARE(changes({300}, {300, 900}),
             std::vector<std::string>({"Change Data Collection Times from: 300; to: 300;900;"}));
}

void tst_StationChangeTexts::appendsToWhatTheListHolds()
{
    StationConfiguration before;
    StationConfiguration after;
    after.setInterval(10);
    // The list is not cleared, so a caller can gather the lines of several comparisons in one
    // list.
    std::vector<std::string> lines{"earlier"};
    QVERIFY(records::stationChangeTexts(before, after, lines));
    QCOMPARE(lines, std::vector<std::string>({"earlier", "Change Interval from: 0 to: 10"}));
}

QTEST_GUILESS_MAIN(tst_StationChangeTexts)
#include "tst_stationchangetexts.moc"
