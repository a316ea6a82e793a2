// Copyright (c) Vistrel developers
// The configuration tree built from station list answers, station configurations and address
// answers, with the tool entries the user's rights enable.
#include "shell/treeviewhandler.h"

#include "../treeviewhoststub.h"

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

QString stationLine(int number, const QString &name, const QString &group)
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setScadaId(QString::number(number));
    record.setName(name);
    record.setGroup(group);
    return record.toCsvLine();
}

QByteArray stationLines(const QStringList &lines)
{
    return lines.join(QString()).toLatin1();
}

QByteArray configurationsXml(const QList<std::tuple<int, QString, QString>> &stations)
{
    std::map<int, StationConfiguration> configurations;
    for (const auto &[id, name, group] : stations) {
        StationConfiguration configuration;
        configuration.setId(id);
        configuration.setStationId(std::to_string(id + 100));
        configuration.setName(name);
        configuration.setGroupName(group);
        configurations.emplace(id, configuration);
    }
    return records::stationsToXml(configurations, false).toLatin1();
}

/// The tree as indented captions, one line per item.
QStringList outline(const QTreeWidget &tree)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++depth;
        lines.append(QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0));
    }
    return lines;
}

const QStringList toolEntries{
    treeText("Overview"),   treeText("Station List"),   treeText("Automatic Report Settings"),
    treeText("CIW Editor"), treeText("Block Settings"), treeText("User Editor")};

/// The main window as the tree calls it by name.
class TreeMainWindowDouble : public QObject, public TreeViewHostStub
{
    Q_OBJECT
public:
    QStringList calls;

    void requestAddStation(const QString &stationRef) override
    {
        calls.append(treeText("add ") + stationRef);
    }
    void requestRequeryStation(const QString &stationRef) override
    {
        calls.append(treeText("requery ") + stationRef);
    }
    void requestStationTags(quint16 stationRef) override
    {
        calls.append(treeText("tags ") + QString::number(stationRef));
    }
};

} // namespace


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
};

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
    QTest::newRow("a sub-group alone makes its parent")
        << QStringList{stationLine(2, treeText("B2"), treeText("A|B"))}
        << QStringList{treeText("A"), treeText("  B"), treeText("    002 B2"),
                       treeText("      ") + c} +
               toolEntries;
    QTest::newRow("doubled bars are one path")
        << QStringList{stationLine(1, treeText("A1"), treeText("A|B")),
                       stationLine(2, treeText("A2"), treeText("A||B"))}
        << QStringList{treeText("A"),          treeText("  B"),        treeText("    001 A1"),
                       treeText("      ") + c, treeText("    002 A2"), treeText("      ") + c} +
               toolEntries;
    QTest::newRow("no group goes under Main, junk skipped")
        << QStringList{stationLine(7, treeText("Los"), QString()), treeText("x"),
                       stationLine(0, treeText("Zero"), QString())}
        << toolEntries + QStringList{treeText("Main"), treeText("  007 Los"), treeText("    ") + c};
}

void tst_KonfexTree::buildsGroupsAndStations()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, tree);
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
            StationRecord record;
            record.setRecordNumber(2);
            record.setScadaId(treeText("12"));
            record.setName(treeText("Nieuw"));
            record.setGroup(treeText("G"));
            return record.toCsvLine();
        }()
        << QStringList{treeText("G"), treeText("  005 Ander"), treeText("    ") + c,
                       treeText("  012 Nieuw"), treeText("    ") + c} +
               toolEntries
        << treeText("012 Nieuw [2]");
    QTest::newRow("moved to another group")
        << stationLine(2, treeText("Oud"), treeText("H|K"))
        << QStringList{treeText("G"), treeText("  005 Ander"), treeText("    ") + c} + toolEntries +
               QStringList{treeText("H"), treeText("  K"), treeText("    002 Oud"),
                           treeText("      ") + c}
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
    handler.ResponseStationList(0, 0,
                                stationLines({stationLine(2, treeText("Oud"), treeText("G")),
                                              stationLine(5, treeText("Ander"), treeText("G"))}));
    handler.ResponseStationList(0, 2, requeried.toLatin1());
    QCOMPARE(outline(widget), tree);
    QCOMPARE(handler.stationItem(2)->toolTip(0), toolTip);
}

void tst_KonfexTree::tellsTheMainWindowOfAddsAndRequeries()
{
    konfex::DBMemory store;
    QTreeWidget widget;
    TreeMainWindowDouble mainWindow;
    konfex::TreeViewHandler handler(&store, &widget, &mainWindow);
    handler.ResponseStationList(0, 0, stationLines({stationLine(1, treeText("A"), treeText("G"))}));
    StationRefreshFlags::instance()->set(treeText("7"), false);

    handler.ResponseStationList(0, 1, stationLine(7, treeText("New"), treeText("G|N")).toLatin1());
    QCOMPARE(mainWindow.calls, QStringList{treeText("add 7")});
    QCOMPARE(handler.stationItem(7)->parent(), handler.groupItem(treeText("G|N")));

    StationRefreshFlags::instance()->set(treeText("7"), false);
    handler.ResponseStationList(0, 2,
                                stationLine(7, treeText("Newer"), treeText("G|N")).toLatin1());
    // The requery is told at once, the tags are asked for once the answer is handled.
    QCOMPARE(mainWindow.calls, (QStringList{treeText("add 7"), treeText("requery 7")}));
    QVERIFY(StationRefreshFlags::instance()->isSet(treeText("7")));
    QTRY_COMPARE(mainWindow.calls.value(2), treeText("tags 7"));
}

void tst_KonfexTree::addWithoutAStationAsksNothing()
{
    konfex::DBMemory store;
    QTreeWidget widget;
    TreeMainWindowDouble mainWindow;
    konfex::TreeViewHandler handler(&store, &widget, &mainWindow);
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
    handler.ResponseStationList(6, 0, qCompress(stationLine(5, name, QString()).toLatin1(), 6));
    QCOMPARE(handler.stationItem(5)->text(0), treeText("005 ") + name);
}

void tst_KonfexTree::clearTreeEmptiesEverything()
{
    konfex::DBMemory store;
    QTreeWidget widget;
    konfex::TreeViewHandler handler(&store, &widget, nullptr);
    handler.ResponseStationList(0, 0, stationLine(1, treeText("A"), treeText("G")).toLatin1());
    handler.clearTree();
    QCOMPARE(widget.topLevelItemCount(), 0);
    QVERIFY(!handler.groupItem(treeText("G")));
}

void tst_KonfexTree::enablesToolEntriesByRights_data()
{
    QTest::addColumn<TreeRights>("rights");
    QTest::addColumn<QStringList>("disabled");
    const QStringList allButOverview = QStringList{treeText("Configuration")} + toolEntries.mid(1);
    QTest::newRow("no rights") << TreeRights{} << allButOverview;
    QTest::newRow("read rights, users read only")
        << TreeRights{{31, 1}, {32, 1}, {34, 1}, {35, 1}, {40, 1}, {21, 1}}
        << QStringList{treeText("User Editor")};
    QTest::newRow("users write") << TreeRights{{31, 1}, {32, 1}, {34, 1}, {35, 1}, {40, 1}, {21, 2}}
                                 << QStringList();
}

void tst_KonfexTree::enablesToolEntriesByRights()
{
    QFETCH(TreeRights, rights);
    QFETCH(QStringList, disabled);
    konfex::DBMemory store;
    store.user().setUserLevel(2);
    for (auto it = rights.cbegin(); it != rights.cend(); ++it)
        store.user().setPrivilege(it.key(), it.value());
    QTreeWidget widget;
    TreeMainWindowDouble mainWindow;
    konfex::TreeViewHandler handler(&store, &widget, &mainWindow);
    handler.ResponseStationList(0, 0, stationLine(1, treeText("A"), treeText("G")).toLatin1());
    QStringList found;
    for (QTreeWidgetItemIterator it(&widget); *it; ++it) {
        if ((*it)->isDisabled())
            found.append((*it)->text(0));
    }
    QCOMPARE(found, disabled);
}

void tst_KonfexTree::storesStationAddresses_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("address");
    QTest::newRow("four fields") << QByteArray(" 3 | Dijk 1 |1234 AB| Urk")
                                 << QStringList{treeText("Dijk 1"), treeText("1234 AB"),
                                                treeText("Urk")};
    QTest::newRow("three fields ignored")
        << QByteArray("3|Dijk 1|1234 AB") << QStringList{QString(), QString(), QString()};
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
    handler.ResponseStationListXML(
        0, 6,
        qCompress(configurationsXml({{40, treeText("Dam"), treeText("West")},
                                     {41, treeText("Sluis"), QString()}}),
                  6));
    const QString c = treeText("Configuration");
    const QStringList expected =
        QStringList{treeText("West"), treeText("  140 Dam"), treeText("    ") + c} + toolEntries +
        QStringList{treeText("Main"), treeText("  141 Sluis"), treeText("    ") + c};
    QCOMPARE(outline(widget), expected);
    QCOMPARE(handler.stationItem(40)->toolTip(0), treeText("140 Dam [40]"));

    // A list that does not read leaves the tree as it was; an empty one leaves the tools.
    handler.ResponseStationListXML(0, 0, QByteArray("<stations><station"));
    QVERIFY(handler.stationItem(40));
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
    const QStringList expected =
        toolEntries + QStringList{treeText("Oost"), treeText("  140 Dam II"), treeText("    ") + c};
    QCOMPARE(outline(widget), expected);
    QCOMPARE(store.configStation(40).name(), treeText("Dam II"));
    QCOMPARE(mainWindow.calls, QStringList{treeText("requery 40")});
}

QTEST_MAIN(tst_KonfexTree)
#include "tst_konfextree.moc"
