// Copyright (c) Vistrel developers
#include "stations/groupsingleton.h"
#include "stations/stationwizardlists.h"

#include "data/stationrecord.h"

#include "testtext.h"

#include <QTest>

namespace {
// Checks the lists that feed the station wizard: protocols and the extra rows they show,
// transports, serial settings, alarm codes and station groups. Test cases build StationWizardLists
// from group names and read its accessors. keyOf scans the protocols for a display name and gives
// the map key that protocolFields is looked up by, or an empty text when no name matches. The
// groups are shared between instances through GroupSingleton, so that state is reset around each
// test case.
QString keyOf(const StationWizardLists &lists, const char *displayName)
{
    for (auto it = lists.protocols().cbegin(); it != lists.protocols().cend(); ++it) {
        if (it->displayName == QLatin1String(displayName))
            return it.key();
    }
    return {};
}
} // namespace

class tst_StationWizardLists : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs this before each test function and each data row. Without it the groups of an
    // earlier case would remain, and sharesOneGroupListPerRun could not expect just "Main".
    void init() { GroupSingleton::reset(); }
    void cleanup() { GroupSingleton::reset(); }
    void listsProtocolsInKeyTextOrder();
    void showsTheRowsOfWhatTheRtuIdCarries_data();
    void showsTheRowsOfWhatTheRtuIdCarries();
    void storedPartReadsBackForEveryProtocol();
    void plainListsAndOutOfRangeTexts();
    void sharesOneGroupListPerRun();
    void renamesAndAddsGroupPaths();
};

void tst_StationWizardLists::listsProtocolsInKeyTextOrder()
{
    const StationWizardLists lists({});
    QStringList names;
    for (const WizardChoice &choice : lists.protocols())
        names << choice.displayName;
    QCOMPARE(names.size(), 41);
    // Keys are texts, so they sort character by character: "10" comes before "2". The expected
    // names follow that order, not the numeric one.
    QCOMPARE(names.mid(0, 3), (QStringList{s("LumaCom"), s("Dynamic logic FSK"),
                                           s("Comli")}));
    // If the first name were absent, indexOf would give -1 and this would read place 0, "LumaCom",
    // so the comparison fails without an index out of range.
    QCOMPARE(names.at(names.indexOf(s("OBSERMET PDCC OMC-2650")) + 1),
             s("Landustrie"));
    QCOMPARE(names.last(), s("Kuipers TMX"));
    QCOMPARE(lists.protocols().value(s("26")).code, s("TBOX_IP"));
    QCOMPARE(lists.transports().size(), 23);
    // value() gives a default entry for an absent place, so a gap shows up as a failed comparison.
    // With 23 transports counted from 0, 22 is the last.
    QCOMPARE(lists.transports().value(0).code, s("NOT_USED"));
    QCOMPARE(lists.transports().value(1).displayName, s("Modem"));
    QCOMPARE(lists.transports().value(22).code, s("SERIEEL"));
    QCOMPARE(lists.stationTypes().value(s("6")).value(2), s("CPU30"));
}

void tst_StationWizardLists::showsTheRowsOfWhatTheRtuIdCarries_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("rows"); // T type, P password, N node number, I IEC104 T3
    // An empty text means that none of the four optional rows may show.
    QTest::newRow("LumaCom") << s("LumaCom") << QString();
    QTest::newRow("LumaCom RTC") << s("LumaCom RTC") << QString();
    // The station record reads a password after FSK and Landustrie plant numbers and a node
    // number after Comli ones.
    QTest::newRow("FSK") << s("Dynamic logic FSK") << s("P");
    QTest::newRow("Landustrie") << s("Landustrie") << s("P");
    QTest::newRow("Comli") << s("Comli") << s("N");
    QTest::newRow("Modbus") << s("Modbus") << s("N");
    QTest::newRow("Logimac") << s("Logimac") << s("N");
    QTest::newRow("MJK Comli") << s("MJK Comli") << s("N");
    // The expected rows do not follow from the name: this Comli variant shows a type, while plain
    // Comli and MJK Comli show a node number.
    QTest::newRow("SwedMeter") << s("SwedMeter Comli") << s("T");
    QTest::newRow("Datawatt VDUI") << s("Datawatt VDUI") << s("P");
    QTest::newRow("IEC 104") << s("Datawatt IEC 104") << s("I");
}

void tst_StationWizardLists::showsTheRowsOfWhatTheRtuIdCarries()
{
    QFETCH(QString, protocol);
    QFETCH(QString, rows);
    const StationWizardLists lists({});
    // The Latin-1 bytes are a temporary that lives until the end of this statement, which is long
    // enough because keyOf does not keep the pointer.
    const QString key = keyOf(lists, protocol.toLatin1().constData());
    // A misspelt name would otherwise look up a default entry, which could match an empty rows
    // column by accident.
    QVERIFY(!key.isEmpty());
    const ProtocolFields fields = lists.protocolFields().value(key);
    QString shown;
    // The letters are added in the fixed order T, P, N, I, so one comparison covers both missing
    // and surplus rows: FSK must give exactly "P", and a node number shown as well would give
    // "PN".
    for (const auto &[flag, letter] : {std::pair{fields.showType, 'T'},
                                       std::pair{fields.showPassword, 'P'},
                                       std::pair{fields.showNodeNumber, 'N'},
                                       std::pair{fields.showIec104T3, 'I'}}) {
        if (flag)
            shown += QLatin1Char(letter);
    }
    QCOMPARE(shown, rows);
}

void tst_StationWizardLists::storedPartReadsBackForEveryProtocol()
{
    const StationWizardLists lists({});
    for (auto it = lists.protocols().cbegin(); it != lists.protocols().cend(); ++it) {
        const WizardChoice &choice = *it;
        const ProtocolFields fields = lists.protocolFields().value(it.key());
        // What the page shows is what it stores; hidden parts keep the record's own value.
        if (!fields.showType && !fields.showPassword && !fields.showNodeNumber)
            continue;
        StationRecord record;
        record.setRecordNumber(3);
        record.setName(s("S3"));
        record.setPlantNumber(s("3"));
        record.setProtocol(choice.code);
        // The part is chosen by protocol code, while the shown rows were looked up by map key.
        // Only the part that belongs to the code gets a value, so losing it on the way through the
        // CSV line makes the records differ.
        switch (StationWizardLists::rtuIdPart(choice.code)) {
        case StationWizardLists::RtuIdPart::Type:
            record.setType(2);
            break;
        case StationWizardLists::RtuIdPart::NodeNumber:
            record.setNodeNumber(12);
            break;
        case StationWizardLists::RtuIdPart::Password:
            record.setStationPassword(s("x7"));
            break;
        }
        StationRecord readBack;
        QString line = record.toCsvLine();
        // Exactly two characters go; with a shorter line end this would cut into the last field.
        line.chop(2); // the line end
        QVERIFY(readBack.fromCsvLine(line));
        // The protocol code is the failure message, because the loop stops at the first mismatch
        // and would not otherwise tell which protocol it was.
        QVERIFY2(readBack == record, qPrintable(choice.code));
    }
}

void tst_StationWizardLists::plainListsAndOutOfRangeTexts()
{
    const StationWizardLists lists({});
    // An index outside the list gives an empty text. QString treats null and empty as equal, so
    // either passes.
    QCOMPARE(lists.parityAt(3), QString());
    QCOMPARE(lists.baudRateAt(-1), QString());
    QCOMPARE(lists.baudRateAt(8), s("19200"));
    QCOMPARE(lists.baudRateList().size(), 13);
    QCOMPARE(lists.stopBitsList().size(), 7);
    QCOMPARE(lists.dataBitsList().last(), s("8"));
    // Place 0 holds the default text and the numbered texts match their index, so the last of the
    // 100 is number 99.
    QCOMPARE(lists.alarmCodeList().size(), 100);
    QCOMPARE(lists.alarmCodeList().at(0), s("Use template setting (Default)"));
    QCOMPARE(lists.alarmCodeList().at(42), s("alarmcode 42"));
}

void tst_StationWizardLists::sharesOneGroupListPerRun()
{
    const StationWizardLists first({});
    // With no station groups at all, the list falls back to "Main".
    QCOMPARE(first.groups(), QStringList{s("Main")});
    // A later wizard adds the groups the stations have gained since.
    const StationWizardLists second({s("A")});
    QCOMPARE(second.groups(), (QStringList{s("Main"), s("A")}));
    QCOMPARE(first.groupSingleton(), second.groupSingleton());

    GroupSingleton::reset(); // log-off: the next server's stations
    const StationWizardLists third({s("A"), s("B")});
    // After the reset "Main" is not carried over, since the stations bring groups of their own.
    QCOMPARE(third.groups(), (QStringList{s("A"), s("B")}));
    QCOMPARE(third.groupAt(5), QString());
}

void tst_StationWizardLists::renamesAndAddsGroupPaths()
{
    StationWizardLists lists({s("A"), s("B"), s("C")});
    GroupSingleton *groups = lists.groupSingleton();
    groups->setCurrentIndex(1);
    // B takes a name that already exists, so its entry disappears instead of leaving A twice. The
    // current index follows to the remaining A, from 1 to 0.
    lists.renameGroup(1, s("A"));
    QCOMPARE(lists.groups(), (QStringList{s("A"), s("C")}));
    QCOMPARE(groups->currentIndex(), 0);
    lists.renameGroup(-1, s("X"));
    // An index past the end appends the name, whereas -1 above changes nothing.
    lists.renameGroup(7, s("D"));
    QCOMPARE(lists.groups(), (QStringList{s("A"), s("C"), s("D")}));

    groups->addGroup(s("Polder|Noord"));
    // Adding a group that is already there leaves the list as it is but still makes that group
    // current.
    groups->addGroup(s("C"));
    QCOMPARE(lists.groups(), (QStringList{s("A"), s("C"), s("D"),
                                          s("Polder|Noord")}));
    QCOMPARE(groups->currentGroup(), s("C"));
}

// Runs with a QCoreApplication only, so a test added here cannot create widgets.
QTEST_GUILESS_MAIN(tst_StationWizardLists)
#include "tst_stationwizardlists.moc"
