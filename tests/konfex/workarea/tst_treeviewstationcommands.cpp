// Copyright (c) Vistrel developers
// The configuration tree's station commands: presses, the station menu and its rights, delete,
// export and the answers that take a deleted station out.
#include "shell/treeviewhandler.h"

#include "data/dbmemory.h"
#include "data/stationrecord.h"
#include "records/stationconfiguration.h"
#include "records/stationxml.h"
#include "scriptedprompter.h"

#include "../treeviewhoststub.h"

#include <QAction>
#include <QTest>
#include <QTreeWidget>

namespace {

/// Stands in for the main window of the tree: records the calls.
class TreeMainWindow : public QWidget, public TreeViewHostStub
{
    Q_OBJECT
public:
    // One line of text for each call, in the order they arrive. A bool comes out as 1 or 0, so
    // "factory 1 6 1" is text "1", kind 6, show true. Tests compare the whole list, which catches
    // a wrong order and an extra call as well as a lost one.
    QStringList calls;
    // The answer given to configurationActionsPending(). A test sets it to true to make the delete
    // command stop after its first box.
    bool pending = false;

    bool configurationActionsPending() const override { return pending; }
    void mainScreenFactory(const QString &text, int kind, bool show) override
    {
        calls << QStringLiteral("factory %1 %2 %3").arg(text).arg(kind).arg(show);
    }
    void updateProgressBar(int value) override
    {
        calls << QStringLiteral("progress %1").arg(value);
    }
    void stationWizard(int count, bool isNew, const QString &reference) override
    {
        calls << QStringLiteral("wizard %1 %2 %3").arg(count).arg(isNew).arg(reference);
    }
    void deleteStation(quint16 number) override
    {
        calls << QStringLiteral("delete %1").arg(number);
    }
    void deleteStationWindows(const QString &reference) override
    {
        calls << QStringLiteral("windows %1").arg(reference);
    }
    void exportStationToXml(qint16 reference, const QString &name, qint16 code) override
    {
        calls << QStringLiteral("export %1 %2 %3").arg(reference).arg(name).arg(code);
    }
};

// Fills just the fields these tests look at. The group is a path with a bar between its levels:
// "Polders|Noord" puts the station in Noord under Polders. Without a scadaId the field is set to a
// null string.
StationRecord treeStation(int number, const QString &name, const QString &group,
                          const QString &scadaId = {})
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setName(name);
    record.setGroup(group);
    record.setScadaId(scadaId);
    return record;
}

// Member order matters here: the handler takes pointers to the three members above it, so it is
// built last and destroyed first. The tree has the main window as its Qt parent and is deleted
// with it.
struct TreeFixture
{
    konfex::DBMemory store;
    TreeMainWindow mainWindow;
    QTreeWidget *tree = new QTreeWidget(&mainWindow);
    konfex::TreeViewHandler handler{&store, tree, &mainWindow};

    TreeFixture()
    {
        // The start is a user who may change stations: privilege 33 at 3. Tests for the refusals
        // lower it to 1 or change the area afterwards.
        store.user().setUserLevel(1);
        store.user().setPrivilege(33, 3);
        store.setStation(QStringLiteral("1"), treeStation(1, QStringLiteral("Noord"),
                                                          QStringLiteral("Polders|Noord")));
        // The "../x" is there for the export test, which expects the path part to be gone from the
        // file name.
        store.setStation(QStringLiteral("2"), treeStation(2, QStringLiteral("Zuid"),
                                                          QStringLiteral("Polders|Zuid"),
                                                          QStringLiteral("../x")));
        // The store has to be filled before this call, since the tests look up the items of both
        // stations straight after construction. The tool entry comes later, which makes it the
        // last top-level item; pressOpensByKind() finds it by that position.
        handler.buildTreeView();
        auto *tool = new QTreeWidgetItem(tree);
        tool->setText(0, QStringLiteral("CIW Editor"));
        tool->setData(0, Qt::UserRole, QStringLiteral("CIW Editor"));
    }
    // Lets calls that the handler has queued run before a test compares the list. Events posted to
    // one thread with equal priority are delivered in order, so once this marker has run, whatever
    // was queued for the window earlier has run too.
    void settle()
    {
        bool done = false;
        QMetaObject::invokeMethod(&mainWindow, [&done] { done = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(done);
    }
};

} // namespace

class tst_TreeViewStationCommands : public QObject
{
    Q_OBJECT
private slots:
    void pressOpensByKind();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // added there.
    void menuShowsStationEntriesByRight_data();
    void menuShowsStationEntriesByRight();
    void deleteAsksAndSends();
    void deleteRefusesWhileActionsArePending();
    void answerRemovesItemGroupAndStore();
    void exportSendsCodeAndSafeName();
    void anAnswerWhileTheBoxIsOpenLeavesNoStaleItem_data();
    void anAnswerWhileTheBoxIsOpenLeavesNoStaleItem();
    void photoIsStoredInTheRecord();
};

// Checks which kind each sort of item asks for: 6 for a station, 8 for the entry below it and 7
// for a tool. The station is also the one press that passes show as true.
void tst_TreeViewStationCommands::pressOpensByKind()
{
    TreeFixture f;
    QTreeWidgetItem *station = f.handler.stationItem(1);
    f.handler.showTreeMenu(station, 0);
    f.handler.showTreeMenu(station->child(0), 0);
    // The last top-level item is the "CIW Editor" entry that the fixture added after the tree was
    // built.
    f.handler.showTreeMenu(f.tree->topLevelItem(f.tree->topLevelItemCount() - 1), 0);
    f.handler.showTreeMenu(f.handler.toolItem(QStringLiteral("Overview")), 0);
    f.settle();
    QCOMPARE(f.mainWindow.calls,
             (QStringList{QStringLiteral("factory 1 6 1"), QStringLiteral("factory 1 8 0"),
                          QStringLiteral("factory CIW Editor 7 0"),
                          QStringLiteral("factory Overview 7 0")}));
}

void tst_TreeViewStationCommands::menuShowsStationEntriesByRight_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("privilege");
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("xml");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("stationEntries");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("station, write right") << "station" << 3 << 0 << false << true << true << true;
    QTest::newRow("configuration entry") << "configuration" << 3 << 0 << false << true << false
                                         << true;
    QTest::newRow("group folder") << "folder" << 3 << 0 << false << true << false << true;
    QTest::newRow("read right only") << "station" << 1 << 0 << false << true << true << false;
    // Area 4 takes the right away although the privilege is still 3: the entries stay visible but
    // cannot be chosen.
    QTest::newRow("area without stations") << "station" << 3 << 4 << false << true << true
                                           << false;
    // Nothing is shown here, so the test ends after its first check and the last two columns of
    // this row are not read.
    QTest::newRow("xml mode shows nothing") << "station" << 3 << 0 << true << false << false
                                            << false;
}

void tst_TreeViewStationCommands::menuShowsStationEntriesByRight()
{
    QFETCH(QString, target);
    QFETCH(int, privilege);
    QFETCH(int, area);
    QFETCH(bool, xml);
    QFETCH(bool, shown);
    QFETCH(bool, stationEntries);
    QFETCH(bool, enabled);
    TreeFixture f;
    // The rights change after the tree and handler exist, so the rows pass only if
    // prepareContextMenu() reads them from the store when it is called.
    f.store.user().setPrivilege(33, privilege);
    f.store.user().setArea(area);
    f.store.setXmlMode(xml);
    QTreeWidgetItem *station = f.handler.stationItem(1);
    // A target other than the two names falls through to the station's parent, which is how
    // "folder" gets its group item.
    QTreeWidgetItem *item = target == QLatin1String("station")         ? station
                            : target == QLatin1String("configuration") ? station->child(0)
                                                                       : station->parent();
    QCOMPARE(f.handler.prepareContextMenu(item), shown);
    if (!shown)
        return;
    // A new station can be made from a folder or a configuration entry too, so this action is
    // expected in every row that gets this far, unlike the three below.
    QVERIFY(f.handler.newStationAction()->isVisible());
    QCOMPARE(f.handler.deleteStationAction()->isVisible(), stationEntries);
    QCOMPARE(f.handler.editStationAction()->isVisible(), stationEntries);
    QCOMPARE(f.handler.exportStationAction()->isVisible(), stationEntries);
    QCOMPARE(f.handler.newStationAction()->isEnabled(), enabled);
    // A hidden action also reports itself disabled.
    QCOMPARE(f.handler.deleteStationAction()->isEnabled(), enabled && stationEntries);
}

void tst_TreeViewStationCommands::deleteAsksAndSends()
{
    TreeFixture f;
    ScriptedPrompter prompter;
    // deleteStation() takes no argument: it works on the item last given to prepareContextMenu().
    // One call here serves both rounds below.
    f.handler.prepareContextMenu(f.handler.stationItem(1));
    prompter.answerDialog(QMessageBox::Cancel);
    f.handler.deleteStation();
    prompter.answerDialog(QMessageBox::Ok);
    f.handler.deleteStation();
    f.settle();
    // The list starts with the confirmed round, which shows that Cancel sent nothing. The
    // station's windows close before the request goes out.
    QCOMPARE(f.mainWindow.calls,
             (QStringList{QStringLiteral("windows 1"), QStringLiteral("progress 0"),
                          QStringLiteral("delete 1")}));
    QVERIFY(f.handler.stationItem(1)); // until the server answers

    // Without write right nothing is asked or sent, whatever the menu showed.
    f.mainWindow.calls.clear();
    // The menu was prepared while the right was still there, so deleteStation() has to check it
    // again by itself.
    f.store.user().setPrivilege(33, 1);
    f.handler.deleteStation();
    f.settle();
    QCOMPARE(f.mainWindow.calls, QStringList());
    // The two questions are those of the Cancel and Ok rounds; the third call added none.
    QCOMPARE(prompter.questions().size(), 2);
}

void tst_TreeViewStationCommands::deleteRefusesWhileActionsArePending()
{
    TreeFixture f;
    ScriptedPrompter prompter;
    f.mainWindow.pending = true;
    f.handler.prepareContextMenu(f.handler.stationItem(2));
    f.handler.deleteStation();
    f.settle();
    QCOMPARE(f.mainWindow.calls, QStringList());
    // One box does appear, but no delete follows it and the station's windows are left open.
    QCOMPARE(prompter.questions().size(), 1);
}

void tst_TreeViewStationCommands::answerRemovesItemGroupAndStore()
{
    TreeFixture f;
    // A second argument of 0 must leave the station in place; with 1 it is taken out.
    f.handler.ResponseDeleteStation(2, 0);
    QVERIFY(f.handler.stationItem(2));
    f.handler.ResponseDeleteStation(2, 1);
    QVERIFY(!f.handler.stationItem(2));
    // Zuid held just this station, so its folder goes as well. Polders stays because Noord is
    // still below it.
    QVERIFY(!f.handler.groupItem(QStringLiteral("Polders|Zuid")));
    QVERIFY(f.handler.groupItem(QStringLiteral("Polders")));
    QVERIFY(!f.store.hasStation(QStringLiteral("2")));
    // There is a single entry, so the answer with 0 closed no windows. No settle() comes before
    // this check, so the call must have been made by the time the answer returns.
    QCOMPARE(f.mainWindow.calls, QStringList{QStringLiteral("windows 2")});
}

void tst_TreeViewStationCommands::exportSendsCodeAndSafeName()
{
    TreeFixture f;
    ScriptedPrompter prompter;
    f.handler.prepareContextMenu(f.handler.stationItem(2));
    prompter.answerText(QStringLiteral("Export all"));
    f.handler.exportStationToXml();
    // Moves the command to the other station; without this the second export would again be for
    // station 2.
    f.handler.prepareContextMenu(f.handler.stationItem(1));
    prompter.answerText(QStringLiteral("Export actual data"));
    f.handler.exportStationToXml();
    f.handler.exportStationToXml(); // cancelled
    f.settle();
    // "Export all" becomes code 7 and "Export actual data" code 4. Station 2 has scada id "../x"
    // and name Zuid, giving "x_Zuid.ZIP"; station 1 has no scada id, so its name stands alone.
    QCOMPARE(f.mainWindow.calls, (QStringList{QStringLiteral("export 2 x_Zuid.ZIP 7"),
                                              QStringLiteral("export 1 Noord.ZIP 4")}));
}

namespace {

/// Runs an answer while the export question is open, as the event loop of a real one does.
class AnsweringPrompter : public ScriptedPrompter
{
public:
    // May be left empty, and then the question behaves as in the base class.
    std::function<void()> whileOpen;

    bool item(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
              QString *value) override
    {
        if (whileOpen)
            whileOpen();
        // The scripted choice is handed back after the answer has run, so the handler carries on
        // with a tree that has changed under it.
        return ScriptedPrompter::item(parent, title, label, items, value);
    }
};

} // namespace

void tst_TreeViewStationCommands::anAnswerWhileTheBoxIsOpenLeavesNoStaleItem_data()
{
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<bool>("wholeList");
    QTest::addColumn<QStringList>("calls");
    // The whole list (125, action 0) rebuilds every item; the station list of the XML mode
    // (372) rebuilds the tree without the station.
    QTest::newRow("delete, the whole list again")
        << false << true
        << QStringList{QStringLiteral("windows 1"), QStringLiteral("progress 0"),
                       QStringLiteral("delete 1")};
    // The user still says Ok in this row, yet no call is expected: there is no station left to
    // delete.
    QTest::newRow("delete, the station gone") << false << false << QStringList();
    QTest::newRow("export, the whole list again")
        << true << true << QStringList{QStringLiteral("export 1 Noord.ZIP 4")};
    QTest::newRow("export, the station gone") << true << false << QStringList();
}

void tst_TreeViewStationCommands::anAnswerWhileTheBoxIsOpenLeavesNoStaleItem()
{
    QFETCH(bool, exporting);
    QFETCH(bool, wholeList);
    QFETCH(QStringList, calls);
    TreeFixture f;
    AnsweringPrompter prompter;
    // Plays the server's answer. It is called from inside the open box, by whileOpen for an export
    // and by the dialog callback for a delete.
    const auto answer = [&f, wholeList] {
        if (wholeList) {
            const QString lines =
                treeStation(1, QStringLiteral("Noord"), QStringLiteral("Polders|Noord"))
                    .toCsvLine() +
                treeStation(2, QStringLiteral("Zuid"), QStringLiteral("Polders|Zuid")).toCsvLine();
            f.handler.ResponseStationList(0, 0, lines.toLatin1());
            return;
        }
        // The list holds station 5 and nothing else, so station 1, which the menu was opened on,
        // is missing from the rebuilt tree.
        std::map<int, StationConfiguration> configurations;
        StationConfiguration other;
        other.setId(5);
        other.setStationId("105");
        other.setName(QStringLiteral("Elders"));
        configurations.emplace(5, other);
        f.handler.ResponseStationListXML(0, 0,
                                         records::stationsToXml(configurations, false).toLatin1());
    };
    // The item chosen here is replaced before the command goes on. A handler that kept the pointer
    // across the box would then use a deleted item, so it has to look the station up again.
    QVERIFY(f.handler.prepareContextMenu(f.handler.stationItem(1)));
    if (exporting) {
        prompter.whileOpen = answer;
        prompter.answerText(QStringLiteral("Export actual data"));
        f.handler.exportStationToXml();
    } else {
        prompter.answerDialog([&answer](QDialog &) {
            answer();
            return int(QMessageBox::Ok);
        });
        f.handler.deleteStation();
    }
    f.settle();
    QCOMPARE(f.mainWindow.calls, calls);
}

void tst_TreeViewStationCommands::photoIsStoredInTheRecord()
{
    TreeFixture f;
    // The bytes go in packed by qCompress, and the record is expected to hold them unpacked.
    f.handler.fillStationAddressPhoto(6, 1, qCompress(QByteArray("png bytes"), 6));
    f.handler.fillStationAddressPhoto(0, 9, "other");
    QCOMPARE(f.store.station(QStringLiteral("1")).photo(), QByteArray("png bytes"));
    // A photo for a station that the store does not know must not create a record for it.
    QVERIFY(!f.store.hasStation(QStringLiteral("9")));
}

QTEST_MAIN(tst_TreeViewStationCommands)
#include "tst_treeviewstationcommands.moc"
