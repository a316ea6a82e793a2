// Copyright (c) Vistrel developers
// The configuration tree built from station list answers, station configurations and address
// answers, with the tool entries the user's rights enable.
#include "shell/treeviewhandler.h"

#include "../treeviewhoststub.h"
#include "treeviewoutline.h"

#include "data/dbmemory.h"
#include "data/stationrecord.h"
#include "data/stationrefreshflags.h"
#include "records/stationconfiguration.h"
#include "records/stationxml.h"

#include <QTest>
#include <QTreeWidget>

using TreeRights = QMap<int, int>;

namespace {

QString treeText(const char *value)
{
    return QString::fromLatin1(value);
}

// The record number and the shown number are the same here: station 7 is found as 7 and shown as
// "007". Tests that need the two to differ fill a StationRecord themselves or go through
// TreeStation.
QString stationLine(int number, const QString &name, const QString &group)
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setScadaId(QString::number(number));
    record.setName(name);
    record.setGroup(group);
    return record.toCsvLine();
}

// Nothing is put between the lines, so whatever separates two records has to come from toCsvLine
// itself. A hand-written entry such as "x" runs straight into the entry after it.
QByteArray stationLines(const QStringList &lines)
{
    return lines.join(QString()).toLatin1();
}

// The shown number is the id plus 100, so id 40 appears in the tree as "140". With the two kept
// apart, a lookup or caption that takes the wrong one fails the test.
QByteArray configurationsXml(const QList<std::tuple<int, QString, QString>> &stations)
{
    std::map<int, StationConfiguration> configurations;
    for (const auto &[id, name, group] : stations) {
        StationConfiguration configuration;
        configuration.setId(id);
        configuration.setStationId(std::to_string(id + 100));
        configuration.setName(name);
        configuration.setGroupName(group);
        // The map is keyed by id, so it holds the stations in ascending id order whatever the
        // order of the list. emplace keeps the first entry if an id occurs twice.
        configurations.emplace(id, configuration);
    }
    return records::stationsToXml(configurations, false).toLatin1();
}

/// The tree as indented captions, one line per item.
QStringList outline(const QTreeWidget &tree)
{
    QStringList lines;
    // The iterator goes depth first, parents before children, and enters collapsed items too, so
    // the lines don't depend on what is open. It takes a non-const pointer, hence the cast; the
    // tree is only read.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it) {
        int depth = 0;
        // Depth is the number of ancestors. A station in the folder "Polders|Noord" has two, so
        // its caption gets four spaces and its "Configuration" entry six.
        for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++depth;
        lines.append(QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0));
    }
    return lines;
}

/// A station as either configuration mode sends it: reference, shown number, name, group.
struct TreeStation
{
    // The key of the station: stationItem, the delete calls and the main window's requests all go
    // by it. It stays the same when the number, name or group changes.
    int ref;
    // The number as shown, padded to three digits in the caption: "11" becomes "011". It may
    // differ from ref.
    QString number;
    QString name;
    QString group;
};

// Unlike stationLine, this keeps the reference and the shown number apart, which the "renumbered"
// case needs: reference 1 shown as 11.
QString treeStationLine(const TreeStation &station)
{
    StationRecord record;
    record.setRecordNumber(station.ref);
    record.setScadaId(station.number);
    record.setName(station.name);
    record.setGroup(station.group);
    return record.toCsvLine();
}

// The XML counterpart of treeStationLine. No offset is added to the number, so one TreeStation
// list gives the same captions in both modes and the tests can share one expected tree.
QByteArray treeStationsXml(const QList<TreeStation> &stations)
{
    std::map<int, StationConfiguration> configurations;
    for (const TreeStation &station : stations) {
        StationConfiguration configuration;
        configuration.setId(station.ref);
        configuration.setStationId(station.number.toStdString());
        configuration.setName(station.name);
        configuration.setGroupName(station.group);
        configurations.emplace(station.ref, configuration);
    }
    return records::stationsToXml(configurations, false).toLatin1();
}

/// The whole list, as the server sends it after the log-on.
void sendStationList(konfex::TreeViewHandler &handler, bool xml, const QList<TreeStation> &stations)
{
    // The arguments don't line up between the two answers. ResponseStationList is told of
    // compression in its first argument and of the kind of answer in its second (0 whole list, 1
    // add, 2 requery), while ResponseStationListXML is told of compression in its second. Here the
    // payload is plain in both cases.
    if (xml) {
        handler.ResponseStationListXML(0, 0, treeStationsXml(stations));
        return;
    }
    QStringList lines;
    for (const TreeStation &station : stations)
        lines << treeStationLine(station);
    handler.ResponseStationList(0, 0, stationLines(lines));
}

/// One station again, as the server sends it after a save: the answer to the wizard (record
/// mode, a requery) or the report after an enrolment (XML configuration mode).
void sendStationAgain(konfex::TreeViewHandler &handler, bool xml, const TreeStation &station)
{
    // The XML call takes the same path for a new station and a known one. In record mode the kind
    // 2 makes it a requery of a single station; kind 0 would make this one line the whole list.
    if (xml)
        handler.UpsertConfigStationXML(0, treeStationsXml({station}));
    else
        handler.ResponseStationList(0, 2, treeStationLine(station).toLatin1());
}

// These stand at the top level after the station folders, so the expected trees append them
// unindented. "Overview" has to stay first, because enablesToolEntriesByRights_data drops it with
// mid(1).
const QStringList toolEntries{
    treeText("Overview"),   treeText("Station List"),   treeText("Automatic Report Settings"),
    treeText("CIW Editor"), treeText("Block Settings"), treeText("User Editor")};

/// The main window as the tree calls it by name.
class TreeMainWindowDouble : public QObject, public TreeViewHostStub
{
    Q_OBJECT
public:
    // One log for all three requests, in the order they arrive. The tests compare by position, so
    // it shows the sequence of calls as well as their content.
    QStringList calls;

    // The text after the verb is the station's reference, not its shown number: a station shown as
    // 140 with reference 40 is logged as 40.
    void requestAddStation(const QString &stationRef) override
    {
        calls.append(treeText("add ") + stationRef);
    }
    void requestRequeryStation(const QString &stationRef) override
    {
        calls.append(treeText("requery ") + stationRef);
    }
    // This request comes later than the requery it belongs to, once the event loop runs, so a
    // check made straight after an answer can't count on seeing it.
    void requestStationTags(quint16 stationRef) override
    {
        calls.append(treeText("tags ") + QString::number(stationRef));
    }
};

} // namespace


// Qt Test runs each private slot as a test and, where a slot of the same name ending in _data
// exists, once for every row it adds. Each test builds its own store, widget and handler, so no
// tree carries over. StationRefreshFlags is a shared instance and does carry over, so a test that
// reads a flag has to set its starting value first.
class tst_KonfexTree : public QObject
{
    Q_OBJECT
private slots:
    void buildsGroupsAndStations_data();
    void buildsGroupsAndStations();
    void requeryReplacesTheStationItem_data();
    void requeryReplacesTheStationItem();
    void tellsTheMainWindowOfAddsAndRequeries();
    void addWithoutAStationAsksNothing();
    void readsCompressedLatin1Payloads();
    void clearTreeEmptiesEverything();
    void enablesToolEntriesByRights_data();
    void enablesToolEntriesByRights();
    void storesStationAddresses_data();
    void storesStationAddresses();
    void buildsFromStationConfigurations();
    void upsertReplacesAConfigurationItem();
    void stationSentAgainKeepsItsPlace_data();
    void stationSentAgainKeepsItsPlace();
    void addedStationLandsWhereAFreshBuildPutsIt_data();
    void addedStationLandsWhereAFreshBuildPutsIt();
    void removedStationTakesNoNeighbourIntoTheSelection_data();
    void removedStationTakesNoNeighbourIntoTheSelection();
    void listSentAgainKeepsWhatWasOpenAndSelected_data();
    void listSentAgainKeepsWhatWasOpenAndSelected();
};

// Each row gives the station lines to send and the outline they must produce. A bar in the group
// separates folder levels, and each station carries one "Configuration" entry.
void tst_KonfexTree::buildsGroupsAndStations_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("tree");
    const QString c = treeText("Configuration");
    QTest::newRow("nested groups")
        << QStringList{stationLine(1, treeText("Noord"), treeText("Polders|Noord")),
                       stationLine(3, treeText("Zuid"), treeText("Polders|Zuid")),
                       stationLine(4, treeText("Haven"), treeText("Riolering"))}
        << QStringList{treeText("Polders"),    treeText("  Noord"),   treeText("    001 Noord"),
                       treeText("      ") + c, treeText("  Zuid"),    treeText("    003 Zuid"),
                       treeText("      ") + c, treeText("Riolering"), treeText("  004 Haven"),
                       treeText("    ") + c} +
               toolEntries;
    // No station sits in A itself, so the folder A exists only because the path "A|B" passes
    // through it.
    QTest::newRow("a sub-group alone makes its parent")
        << QStringList{stationLine(2, treeText("B2"), treeText("A|B"))}
        << QStringList{treeText("A"), treeText("  B"), treeText("    002 B2"),
                       treeText("      ") + c} +
               toolEntries;
    // The empty piece between two bars is dropped. "A|B" and "A||B" lead to the same folder, and
    // both stations land there rather than in a second B or a nameless level.
    QTest::newRow("doubled bars are one path")
        << QStringList{stationLine(1, treeText("A1"), treeText("A|B")),
                       stationLine(2, treeText("A2"), treeText("A||B"))}
        << QStringList{treeText("A"),          treeText("  B"),        treeText("    001 A1"),
                       treeText("      ") + c, treeText("    002 A2"), treeText("      ") + c} +
               toolEntries;
    // An empty group puts the station under "Main". Neither the stray text nor the station
    // numbered 0 gives an item, so 007 stands there alone.
    QTest::newRow("no group goes under Main, junk skipped")
        << QStringList{stationLine(7, treeText("Los"), QString()), treeText("x"),
                       stationLine(0, treeText("Zero"), QString())}
        << QStringList{treeText("Main"), treeText("  007 Los"), treeText("    ") + c} + toolEntries;
}

void tst_KonfexTree::buildsGroupsAndStations()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, tree);
    // The handler holds pointers to the store and the widget, so it is declared after them and
    // destroyed before them. The null third argument runs it without a main window.
    konfex::DBMemory store;
    QTreeWidget widget;
    konfex::TreeViewHandler handler(&store, &widget, nullptr);
    handler.ResponseStationList(0, 0, stationLines(lines));
    QCOMPARE(outline(widget), tree);
    // A second list after the same log-on leaves no trace of the first.
    handler.ResponseStationList(0, 0, stationLines(lines));
    QCOMPARE(outline(widget), tree);
}

void tst_KonfexTree::requeryReplacesTheStationItem_data()
{
    QTest::addColumn<QString>("requeried");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("toolTip");
    const QString c = treeText("Configuration");
    QTest::newRow("renamed and renumbered")
        <<
        [] {
            // Built by hand because the shown number changes while the reference stays 2. In the
            // expected tree "012 Nieuw" still stands before "005 Ander": stations are ordered by
            // reference, 2 before 5, and not by the number shown. The tool tip adds the reference
            // in brackets, as in "012 Nieuw [2]".
            StationRecord record;
            record.setRecordNumber(2);
            record.setScadaId(treeText("12"));
            record.setName(treeText("Nieuw"));
            record.setGroup(treeText("G"));
            return record.toCsvLine();
        }()
        << QStringList{treeText("G"), treeText("  012 Nieuw"), treeText("    ") + c,
                       treeText("  005 Ander"), treeText("    ") + c} +
               toolEntries
        << treeText("012 Nieuw [2]");
    // Both levels of "H|K" have to be made for the move. G stays, since station 5 is still in it.
    QTest::newRow("moved to another group")
        << stationLine(2, treeText("Oud"), treeText("H|K"))
        << QStringList{treeText("G"),         treeText("  005 Ander"), treeText("    ") + c,
                       treeText("H"),         treeText("  K"),         treeText("    002 Oud"),
                       treeText("      ") + c} +
               toolEntries
        << treeText("002 Oud [2]");
}

void tst_KonfexTree::requeryReplacesTheStationItem()
{
    QFETCH(QString, requeried);
    QFETCH(QStringList, tree);
    QFETCH(QString, toolTip);
    konfex::DBMemory store;
    QTreeWidget widget;
    konfex::TreeViewHandler handler(&store, &widget, nullptr);
    // Two stations share the folder, so the test also shows that a requery of one leaves the other
    // in place.
    handler.ResponseStationList(0, 0,
                                stationLines({stationLine(2, treeText("Oud"), treeText("G")),
                                              stationLine(5, treeText("Ander"), treeText("G"))}));
    handler.ResponseStationList(0, 2, requeried.toLatin1());
    QCOMPARE(outline(widget), tree);
    // The lookup still goes by reference 2, even in the row where the station is now shown as 12.
    QCOMPARE(handler.stationItem(2)->toolTip(0), toolTip);
}

void tst_KonfexTree::tellsTheMainWindowOfAddsAndRequeries()
{
    konfex::DBMemory store;
    QTreeWidget widget;
    TreeMainWindowDouble mainWindow;
    konfex::TreeViewHandler handler(&store, &widget, &mainWindow);
    handler.ResponseStationList(0, 0, stationLines({stationLine(1, treeText("A"), treeText("G"))}));
    // The flags outlive this test's handler and store, so the flag is put in a known state before
    // the add.
    StationRefreshFlags::instance()->set(treeText("7"), false);

    handler.ResponseStationList(0, 1, stationLine(7, treeText("New"), treeText("G|N")).toLatin1());
    QCOMPARE(mainWindow.calls, QStringList{treeText("add 7")});
    // groupItem is asked with the full path, bars included, and has to return the inner folder N
    // and not G.
    QCOMPARE(handler.stationItem(7)->parent(), handler.groupItem(treeText("G|N")));

    // Cleared again, so that finding it set further down can only come from the requery.
    StationRefreshFlags::instance()->set(treeText("7"), false);
    handler.ResponseStationList(0, 2,
                                stationLine(7, treeText("Newer"), treeText("G|N")).toLatin1());
    // The requery is told at once, the tags are asked for once the answer is handled.
    QCOMPARE(mainWindow.calls, (QStringList{treeText("add 7"), treeText("requery 7")}));
    QVERIFY(StationRefreshFlags::instance()->isSet(treeText("7")));
    // QTRY_COMPARE keeps the event loop running until the entry turns up or the time is out.
    // value(2) gives an empty string while the list is still shorter, where at(2) would assert.
    QTRY_COMPARE(mainWindow.calls.value(2), treeText("tags 7"));
}

void tst_KonfexTree::addWithoutAStationAsksNothing()
{
    konfex::DBMemory store;
    QTreeWidget widget;
    TreeMainWindowDouble mainWindow;
    konfex::TreeViewHandler handler(&store, &widget, &mainWindow);
    // An add with an empty payload leaves the tree without a single item, the tool entries
    // included. An empty whole list in XML mode is different: there the tool entries remain.
    handler.ResponseStationList(0, 1, QByteArray());
    QVERIFY(mainWindow.calls.isEmpty());
    QCOMPARE(widget.topLevelItemCount(), 0);
}

void tst_KonfexTree::readsCompressedLatin1Payloads()
{
    konfex::DBMemory store;
    QTreeWidget widget;
    konfex::TreeViewHandler handler(&store, &widget, nullptr);
    const QString name = QStringLiteral("Gemaal M\u00fcller");
    // The 6 in the first argument announces a compressed payload. The umlaut is one byte in
    // Latin-1, and that byte alone is not valid UTF-8, so decoding the text the wrong way would
    // spoil the caption compared below.
    handler.ResponseStationList(6, 0, qCompress(stationLine(5, name, QString()).toLatin1(), 6));
    QCOMPARE(handler.stationItem(5)->text(0), treeText("005 ") + name);
}

void tst_KonfexTree::clearTreeEmptiesEverything()
{
    konfex::DBMemory store;
    QTreeWidget widget;
    konfex::TreeViewHandler handler(&store, &widget, nullptr);
    handler.ResponseStationList(0, 0, stationLine(1, treeText("A"), treeText("G")).toLatin1());
    // The tool entries go as well, as the count of 0 shows. The folder lookup has to be emptied
    // along with the items, or groupItem would return a pointer to a deleted one.
    handler.clearTree();
    QCOMPARE(widget.topLevelItemCount(), 0);
    QVERIFY(!handler.groupItem(treeText("G")));
}

void tst_KonfexTree::enablesToolEntriesByRights_data()
{
    QTest::addColumn<TreeRights>("rights");
    QTest::addColumn<QStringList>("disabled");
    // With no rights only "Overview" stays enabled. "Configuration" comes first in the list
    // because the walk meets the station's entry before the tool entries.
    const QStringList allButOverview = QStringList{treeText("Configuration")} + toolEntries.mid(1);
    QTest::newRow("no rights") << TreeRights{} << allButOverview;
    // This row and the next differ only in right 21. At 1 "User Editor" stays disabled and at 2 it
    // is enabled, while for the other entries a value of 1 is enough.
    QTest::newRow("read rights, users read only")
        << TreeRights{{31, 1}, {32, 1}, {34, 1}, {35, 1}, {40, 1}, {21, 1}}
        << QStringList{treeText("User Editor")};
    QTest::newRow("users write") << TreeRights{{31, 1}, {32, 1}, {34, 1}, {35, 1}, {40, 1}, {21, 2}}
                                 << QStringList();
}

void tst_KonfexTree::enablesToolEntriesByRights()
{
    // The alias TreeRights is needed here: the comma in QMap<int, int> would split the macro's
    // argument in two.
    QFETCH(TreeRights, rights);
    QFETCH(QStringList, disabled);
    konfex::DBMemory store;
    store.user().setUserLevel(2);
    // The rights go into the store before the list is sent, so they are in place when the tree's
    // items are built.
    for (auto it = rights.cbegin(); it != rights.cend(); ++it)
        store.user().setPrivilege(it.key(), it.value());
    QTreeWidget widget;
    TreeMainWindowDouble mainWindow;
    konfex::TreeViewHandler handler(&store, &widget, &mainWindow);
    handler.ResponseStationList(0, 0, stationLine(1, treeText("A"), treeText("G")).toLatin1());
    QStringList found;
    for (QTreeWidgetItemIterator it(&widget); *it; ++it) {
        // The walk covers folders and stations too. If the folder G or station 001 were disabled,
        // its caption would turn up in the list and fail the comparison.
        if ((*it)->isDisabled())
            found.append((*it)->text(0));
    }
    QCOMPARE(found, disabled);
}

// In an answer a semicolon separates the records and a bar the fields: station, street, zip code,
// city.
void tst_KonfexTree::storesStationAddresses_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("address");
    // The spaces around the fields must be trimmed, the one before the station number included, or
    // station 3 would not be matched.
    QTest::newRow("four fields") << QByteArray(" 3 | Dijk 1 |1234 AB| Urk")
                                 << QStringList{treeText("Dijk 1"), treeText("1234 AB"),
                                                treeText("Urk")};
    // A record with fewer than four fields is dropped whole; the street and zip code it does hold
    // are not stored.
    QTest::newRow("three fields ignored")
        << QByteArray("3|Dijk 1|1234 AB") << QStringList{QString(), QString(), QString()};
    // Station 9 is not in the store, so its record is passed over without ending the reading. The
    // fifth field of the second record is ignored.
    QTest::newRow("unknown station skipped, next record read")
        << QByteArray("9|x|y|z;3|Kade|9999 ZZ|Lemmer|extra")
        << QStringList{treeText("Kade"), treeText("9999 ZZ"), treeText("Lemmer")};
}

void tst_KonfexTree::storesStationAddresses()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, address);
    konfex::DBMemory store;
    QTreeWidget widget;
    konfex::TreeViewHandler handler(&store, &widget, nullptr);
    // The station has to be in the store before its address arrives, as an address alone does not
    // create one. The check on station 9 at the end confirms that.
    handler.ResponseStationList(0, 0, stationLine(3, treeText("A"), QString()).toLatin1());
    handler.fillStationAddress(0, answer);
    const StationRecord record = store.station(treeText("3"));
    QCOMPARE((QStringList{record.street(), record.zipCode(), record.city()}), address);
    QVERIFY(!store.hasStation(treeText("9")));
}

void tst_KonfexTree::buildsFromStationConfigurations()
{
    konfex::DBMemory store;
    QTreeWidget widget;
    konfex::TreeViewHandler handler(&store, &widget, nullptr);
    // In this call the second argument announces the compression, where ResponseStationList uses
    // its first.
    handler.ResponseStationListXML(
        0, 6,
        qCompress(configurationsXml({{40, treeText("Dam"), treeText("West")},
                                     {41, treeText("Sluis"), QString()}}),
                  6));
    const QString c = treeText("Configuration");
    // "Main" stands before "West" although station 40 comes before 41: the folders don't follow
    // the order of their stations. The captions show 140 and 141, the ids plus 100.
    const QStringList expected =
        QStringList{treeText("Main"), treeText("  141 Sluis"), treeText("    ") + c,
                    treeText("West"), treeText("  140 Dam"),   treeText("    ") + c} +
        toolEntries;
    QCOMPARE(outline(widget), expected);
    QCOMPARE(handler.stationItem(40)->toolTip(0), treeText("140 Dam [40]"));

    // A list that does not read leaves the tree as it was; an empty one leaves the tools.
    handler.ResponseStationListXML(0, 0, QByteArray("<stations><station"));
    QVERIFY(handler.stationItem(40));
    // Sent after the unreadable list on purpose: station 40 is still in the tree, so there is
    // something for the empty list to remove.
    handler.ResponseStationListXML(0, 0, QByteArray());
    QCOMPARE(outline(widget), toolEntries);
}

void tst_KonfexTree::upsertReplacesAConfigurationItem()
{
    konfex::DBMemory store;
    QTreeWidget widget;
    TreeMainWindowDouble mainWindow;
    konfex::TreeViewHandler handler(&store, &widget, &mainWindow);
    handler.ResponseStationListXML(0, 0,
                                   configurationsXml({{40, treeText("Dam"), treeText("West")}}));
    handler.UpsertConfigStationXML(0,
                                   configurationsXml({{40, treeText("Dam II"), treeText("Oost")}}));
    const QString c = treeText("Configuration");
    // "West" has to disappear, because station 40 was the only one in it.
    const QStringList expected =
        QStringList{treeText("Oost"), treeText("  140 Dam II"), treeText("    ") + c} + toolEntries;
    QCOMPARE(outline(widget), expected);
    // The tree and the store are updated by the same call and checked separately, as a right
    // caption says nothing about the stored configuration.
    QCOMPARE(store.configStation(40).name(), treeText("Dam II"));
    // The station was already known, so the main window is told of a requery and not of an add,
    // and by id 40 rather than by the shown 140.
    QCOMPARE(mainWindow.calls, QStringList{treeText("requery 40")});
}

namespace {

// Two stations share a folder and one is alone in its own, which gives the tests both cases: a
// folder that outlives a station and one that is emptied. The list is in order of reference, and
// addedStationLandsWhereAFreshBuildPutsIt picks from it by index.
const QList<TreeStation> savedStations{
    {1, treeText("1"), treeText("Noord"), treeText("Polders")},
    {2, treeText("2"), treeText("Zuid"), treeText("Polders")},
    {3, treeText("3"), treeText("Haven"), treeText("Riolering")}};

/// The user's place in the saved stations' tree: both folders and the stations 1 and 3 open,
/// and station `selected` pressed, or its "Configuration" entry.
void openTheSavedStations(konfex::TreeViewHandler &handler, QTreeWidget &widget, int selected,
                          bool configuration)
{
    for (const char *folder : {"Polders", "Riolering"})
        handler.groupItem(treeText(folder))->setExpanded(true);
    // Station 2 is left closed, so the expected marks can tell a kept state from a tree in which
    // everything was simply opened.
    handler.stationItem(1)->setExpanded(true);
    handler.stationItem(3)->setExpanded(true);
    QTreeWidgetItem *station = handler.stationItem(selected);
    // Child 0 is the station's "Configuration" entry. In the widget's default selection mode,
    // making an item current also selects it, which is where the "[selected]" mark comes from.
    widget.setCurrentItem(configuration ? station->child(0) : station);
}

/// The stations of the list with one of them replaced or added.
QList<TreeStation> withStation(QList<TreeStation> stations, const TreeStation &station)
{
    // A known reference is replaced where it stands, even when its number or group has changed.
    // The list is passed by value, so savedStations itself is not touched.
    for (TreeStation &known : stations) {
        if (known.ref == station.ref) {
            known = station;
            return stations;
        }
    }
    stations.append(station);
    // The XML helper orders the stations through its map, but the record helper sends them in list
    // order. Sorting by reference gives both modes the same order: 2 added to 1, 3, 4 makes 1, 2,
    // 3, 4.
    std::sort(stations.begin(), stations.end(),
              [](const TreeStation &a, const TreeStation &b) { return a.ref < b.ref; });
    return stations;
}

/// The outline a fresh build of the stations gives.
QStringList freshOutline(bool xml, const QList<TreeStation> &stations)
{
    // A separate store and widget, and no main window, so that this build adds nothing to the
    // calls the test is recording.
    konfex::DBMemory store;
    QTreeWidget widget;
    konfex::TreeViewHandler handler(&store, &widget, nullptr);
    sendStationList(handler, xml, stations);
    return outline(widget);
}

/// The lines of a view outline that carry a mark, without their indentation.
QStringList markedLines(const QStringList &lines)
{
    QStringList marked;
    for (const QString &line : lines) {
        // The bracket comes from marks such as "[open]" and "[selected]"; the captions in these
        // tests have none. Without indentation and unmarked lines, two results can be compared
        // even if other stations were added in between.
        if (line.contains(QLatin1Char('[')))
            marked << line.trimmed();
    }
    return marked;
}

} // namespace

void tst_KonfexTree::stationSentAgainKeepsItsPlace_data()
{
    QTest::addColumn<bool>("xml");
    QTest::addColumn<int>("sentRef");
    QTest::addColumn<QString>("sentNumber");
    QTest::addColumn<QString>("sentName");
    QTest::addColumn<QString>("sentGroup");
    QTest::addColumn<bool>("onConfiguration");
    QTest::addColumn<QStringList>("expected");
    const QString c = treeText("Configuration");
    // The same six cases run in both modes against the same expected trees, so a station sent
    // again must look the same whichever way it arrives.
    for (const bool xml : {false, true}) {
        const QString mode = xml ? treeText("XML mode, ") : treeText("record mode, ");
        // Starts a row and fills its first column, xml, so each case below continues with the sent
        // reference.
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(mode + treeText(name))) << xml;
        };
        row("saved as it was, first of its folder")
            << 1 << treeText("1") << treeText("Noord") << treeText("Polders") << false
            << QStringList{treeText("Polders [open]"),
                           treeText("  001 Noord [open] [selected]"),
                           treeText("    ") + c,
                           treeText("  002 Zuid"),
                           treeText("    ") + c,
                           treeText("Riolering [open]"),
                           treeText("  003 Haven [open]"),
                           treeText("    ") + c} +
                   toolEntries;
        // The folder holds only the station being replaced. Its "[open]" mark must survive even
        // so, and the selection must return to the "Configuration" entry and not to the station
        // above it.
        row("saved as it was, alone in its folder")
            << 3 << treeText("3") << treeText("Haven") << treeText("Riolering") << true
            << QStringList{treeText("Polders [open]"),
                           treeText("  001 Noord [open]"),
                           treeText("    ") + c,
                           treeText("  002 Zuid"),
                           treeText("    ") + c,
                           treeText("Riolering [open]"),
                           treeText("  003 Haven [open]"),
                           treeText("    ") + c + treeText(" [selected]")} +
                   toolEntries;
        row("renamed") << 1 << treeText("1") << treeText("Noord II") << treeText("Polders") << true
                       << QStringList{treeText("Polders [open]"),
                                      treeText("  001 Noord II [open]"),
                                      treeText("    ") + c + treeText(" [selected]"),
                                      treeText("  002 Zuid"),
                                      treeText("    ") + c,
                                      treeText("Riolering [open]"),
                                      treeText("  003 Haven [open]"),
                                      treeText("    ") + c} +
                              toolEntries;
        // The shown number 11 is above 2, yet "011 Noord" stays ahead of "002 Zuid", because its
        // reference is still 1.
        row("renumbered") << 1 << treeText("11") << treeText("Noord") << treeText("Polders")
                          << false
                          << QStringList{treeText("Polders [open]"),
                                         treeText("  011 Noord [open] [selected]"),
                                         treeText("    ") + c,
                                         treeText("  002 Zuid"),
                                         treeText("    ") + c,
                                         treeText("Riolering [open]"),
                                         treeText("  003 Haven [open]"),
                                         treeText("    ") + c} +
                                 toolEntries;
        // The station takes its open state and the selection along and lands before station 3, by
        // reference. "Polders" still holds station 2 and stays open.
        row("regrouped") << 1 << treeText("1") << treeText("Noord") << treeText("Riolering")
                         << false
                         << QStringList{treeText("Polders [open]"),
                                        treeText("  002 Zuid"),
                                        treeText("    ") + c,
                                        treeText("Riolering [open]"),
                                        treeText("  001 Noord [open] [selected]"),
                                        treeText("    ") + c,
                                        treeText("  003 Haven [open]"),
                                        treeText("    ") + c} +
                                toolEntries;
        // "Riolering" goes with its last station. Both new levels, "Boezem" and "West", are
        // expected open, so the selected entry inside them stays in view.
        row("regrouped into a new folder, the old one emptied")
            << 3 << treeText("3") << treeText("Haven") << treeText("Boezem|West") << true
            << QStringList{treeText("Boezem [open]"),
                           treeText("  West [open]"),
                           treeText("    003 Haven [open]"),
                           treeText("      ") + c + treeText(" [selected]"),
                           treeText("Polders [open]"),
                           treeText("  001 Noord [open]"),
                           treeText("    ") + c,
                           treeText("  002 Zuid"),
                           treeText("    ") + c} +
                   toolEntries;
    }
}

void tst_KonfexTree::stationSentAgainKeepsItsPlace()
{
    QFETCH(bool, xml);
    QFETCH(int, sentRef);
    QFETCH(QString, sentNumber);
    QFETCH(QString, sentName);
    QFETCH(QString, sentGroup);
    QFETCH(bool, onConfiguration);
    QFETCH(QStringList, expected);
    konfex::DBMemory store;
    QTreeWidget widget;
    TreeMainWindowDouble mainWindow;
    konfex::TreeViewHandler handler(&store, &widget, &mainWindow);
    sendStationList(handler, xml, savedStations);
    // The station that is about to be sent again is the one selected, directly or through its
    // entry, so replacing its item puts both the selection and the open state at risk.
    openTheSavedStations(handler, widget, sentRef, onConfiguration);

    const TreeStation sent{sentRef, sentNumber, sentName, sentGroup};
    sendStationAgain(handler, xml, sent);
    QCOMPARE(treeViewOutline(widget), expected);
    // Where a fresh build of the same stations puts every item.
    QCOMPARE(outline(widget), freshOutline(xml, withStation(savedStations, sent)));
    // The tool tip has to follow the new caption and end with the reference: after renumbering it
    // reads "011 Noord [1]".
    QCOMPARE(handler.stationItem(sentRef)->toolTip(0),
             handler.stationItem(sentRef)->text(0) + QStringLiteral(" [%1]").arg(sentRef));
    // Only the first call is checked, since a request for tags may follow it. value(0) gives an
    // empty string if nothing was called, so the comparison fails instead of asserting.
    QCOMPARE(mainWindow.calls.value(0), treeText("requery ") + QString::number(sentRef));
}

// Reference 2 falls between the stations 1 and 4 already in "Polders", while 5 comes after them.
// "Boezem" does not exist yet and sorts before the other folders.
void tst_KonfexTree::addedStationLandsWhereAFreshBuildPutsIt_data()
{
    QTest::addColumn<bool>("xml");
    QTest::addColumn<int>("ref");
    QTest::addColumn<QString>("group");
    QTest::newRow("record mode, by its number among the stations of its folder")
        << false << 2 << treeText("Polders");
    QTest::newRow("record mode, a new folder") << false << 5 << treeText("Boezem");
    QTest::newRow("XML mode, after the stations of its folder") << true << 5 << treeText("Polders");
    QTest::newRow("XML mode, a new folder") << true << 5 << treeText("Boezem");
}

void tst_KonfexTree::addedStationLandsWhereAFreshBuildPutsIt()
{
    QFETCH(bool, xml);
    QFETCH(int, ref);
    QFETCH(QString, group);
    konfex::DBMemory store;
    QTreeWidget widget;
    TreeMainWindowDouble mainWindow;
    konfex::TreeViewHandler handler(&store, &widget, &mainWindow);
    // Stations 1, 3 and 4, which leaves reference 2 free for the row that inserts between
    // neighbours.
    const QList<TreeStation> before{savedStations.at(0),
                                    savedStations.at(2),
                                    {4, treeText("4"), treeText("West"), treeText("Polders")}};
    sendStationList(handler, xml, before);
    openTheSavedStations(handler, widget, 3, false);
    // Taken before the add, with station 3 selected, as the state the add must not disturb.
    const QStringList marks = markedLines(treeViewOutline(widget));

    const TreeStation added{ref, QString::number(ref), treeText("Sluis"), group};
    if (xml)
        handler.UpsertConfigStationXML(0, treeStationsXml({added}));
    else
        handler.ResponseStationList(0, 1, treeStationLine(added).toLatin1());
    QCOMPARE(outline(widget), freshOutline(xml, withStation(before, added)));
    // Equal marks mean that the new station comes in closed and unselected, and that a new folder
    // made for it stays closed too. That differs from a move, where the folders open for the
    // station.
    QCOMPARE(markedLines(treeViewOutline(widget)), marks);
}

void tst_KonfexTree::removedStationTakesNoNeighbourIntoTheSelection_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QStringList>("marks");
    // Three calls can remove a station, and each is tried on one with a neighbour in its folder
    // and on one without. The call's name travels in the row and is turned back into the call by
    // the test.
    for (const char *answer :
         {"ResponseDeleteStation", "ResponseDeleteConfigStation", "DeleteConfigStation"}) {
        QTest::newRow(qPrintable(treeText(answer) + treeText(", one of two in its folder")))
            << treeText(answer) << 1
            << QStringList{treeText("Polders [open]"), treeText("Riolering [open]"),
                           treeText("003 Haven [open]")};
        // "Riolering" is missing from the marks because the folder goes with its last station.
        QTest::newRow(qPrintable(treeText(answer) + treeText(", alone in its folder")))
            << treeText(answer) << 3
            << QStringList{treeText("Polders [open]"), treeText("001 Noord [open]")};
    }
}

void tst_KonfexTree::removedStationTakesNoNeighbourIntoTheSelection()
{
    QFETCH(QString, answer);
    QFETCH(int, removed);
    QFETCH(QStringList, marks);
    konfex::DBMemory store;
    QTreeWidget widget;
    TreeMainWindowDouble mainWindow;
    konfex::TreeViewHandler handler(&store, &widget, &mainWindow);
    // Only ResponseDeleteStation is run on a tree built from records; the other two calls get one
    // built from XML configurations.
    const bool xml = answer != treeText("ResponseDeleteStation");
    sendStationList(handler, xml, savedStations);
    openTheSavedStations(handler, widget, removed, false);
    constexpr qint16 done = 1;
    if (!xml)
        handler.ResponseDeleteStation(quint16(removed), done);
    else if (answer == treeText("ResponseDeleteConfigStation"))
        handler.ResponseDeleteConfigStation(quint16(removed), done);
    else
        handler.DeleteConfigStation(quint16(removed), done);
    QVERIFY(!handler.stationItem(removed));
    // The work area closes the station's pages; no other station stands selected beside them.
    QCOMPARE(markedLines(treeViewOutline(widget)), marks);
    // Checked apart from the marks, since an item can be current without being selected. Qt's item
    // views move the current item to a neighbour when its row is removed, so the handler has to
    // end with none.
    QVERIFY(!widget.currentItem());
}

void tst_KonfexTree::listSentAgainKeepsWhatWasOpenAndSelected_data()
{
    QTest::addColumn<bool>("xml");
    QTest::addColumn<bool>("onConfiguration");
    QTest::newRow("record mode, a station") << false << false;
    QTest::newRow("record mode, a configuration entry") << false << true;
    QTest::newRow("XML mode, a station") << true << false;
    QTest::newRow("XML mode, a configuration entry") << true << true;
}

void tst_KonfexTree::listSentAgainKeepsWhatWasOpenAndSelected()
{
    QFETCH(bool, xml);
    QFETCH(bool, onConfiguration);
    konfex::DBMemory store;
    QTreeWidget widget;
    konfex::TreeViewHandler handler(&store, &widget, nullptr);
    sendStationList(handler, xml, savedStations);
    openTheSavedStations(handler, widget, 1, onConfiguration);
    // Kept as text and not as item pointers, which may no longer be valid once the list has been
    // sent again.
    const QStringList before = treeViewOutline(widget);
    // The very same list, so any difference in the outline comes from the rebuild: a folder or
    // station that closed, or a selection that was lost or moved.
    sendStationList(handler, xml, savedStations);
    QCOMPARE(treeViewOutline(widget), before);
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(tst_KonfexTree)
#include "tst_konfextree.moc"
