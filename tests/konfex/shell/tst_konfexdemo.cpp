// Copyright (c) Vistrel developers
// The configuration program logged on to the demo server.
#include "konfexdemosession.h"

#include "editors/configstationeditor.h"
#include "editors/progresswidget.h"
#include "editors/stationcolumns.h"
#include "net/requestrelay.h"
#include "scriptedprompter.h"
#include "shell/mainareahandler.h"
#include "stations/stationwizard.h"
#include "treeviewoutline.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

// Each test runs once per server kind: the bool column picks plain records or XML configurations.
// A test builds its own session, checks that the log-on worked and only then reads the tree and
// the data store.
class tst_KonfexDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminSeesTheStationsInTheirFolders_data();
    void adminSeesTheStationsInTheirFolders();
    void theTreeStaysAsItWasAfterASave_data();
    void theTreeStaysAsItWasAfterASave();
};

void tst_KonfexDemo::adminSeesTheStationsInTheirFolders_data()
{
    QTest::addColumn<bool>("configurations");
    QTest::newRow("station lines") << false;
    QTest::newRow("configurations of XML mode") << true;
}

void tst_KonfexDemo::adminSeesTheStationsInTheirFolders()
{
    QFETCH(bool, configurations);
    using Kind = KonfexDemoSession::ServerKind;
    KonfexDemoSession session(configurations ? Kind::XmlConfigurations : Kind::Plain, 6);
    QVERIFY(session.logOn());
    {
        Konfex &window = *session.window;
        konfex::TreeViewHandler *tree = window.treeViewHandler();
        // Entry n - 1 is the folder of station n, with "|" between the folder levels: station 3
        // belongs in Zuid below Polders.
        const QStringList folders{QStringLiteral("Polders|Noord"), QStringLiteral("Polders|Noord"),
                                  QStringLiteral("Polders|Zuid"), QStringLiteral("Riolering")};
        for (int station = 1; station <= 4; ++station) {
            QTreeWidgetItem *item = tree->stationItem(station);
            QVERIFY(item);
            QCOMPARE(item->parent(), tree->groupItem(folders.at(station - 1)));
            // Relies on the station having an entry below it, since child(0) is null for an item
            // without children.
            QVERIFY(!item->child(0)->isDisabled());
        }
        // Shows that the row really ran in the mode it names.
        QCOMPARE(window.dataStore().xmlMode(), configurations);
        QVERIFY(tree->toolItem(QStringLiteral("User Editor")));
        // scripts/konfex-screenshot runs this under Xvfb and names the file to save.
        const QString screenshot = KonfexDemoSession::screenshotFile();
        // Both rows would save under the same name, so only the plain one takes the picture.
        if (!screenshot.isEmpty() && !configurations) {
            window.resize(1100, 700);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.findChild<QTreeWidget *>(QStringLiteral("treeStation"))->expandAll();
            QVERIFY(window.grab().save(screenshot));
        }
    }
}

void tst_KonfexDemo::theTreeStaysAsItWasAfterASave_data()
{
    QTest::addColumn<bool>("configurations");
    QTest::newRow("record mode, the station wizard") << false;
    QTest::newRow("XML mode, an enrolment of the station list") << true;
}

/// After a save the server sends the station again; the administrator keeps his place.
void tst_KonfexDemo::theTreeStaysAsItWasAfterASave()
{
    QFETCH(bool, configurations);
    using Kind = KonfexDemoSession::ServerKind;
    KonfexDemoSession session(configurations ? Kind::XmlConfigurations : Kind::Plain, 6);
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    konfex::TreeViewHandler *handler = window.treeViewHandler();
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("treeStation"));
    ScriptedPrompter prompter;
    // Every folder open, station 1 (the first of its folder) open and pressed, as the
    // administrator left it before he saved it.
    for (const char *folder : {"Polders", "Polders|Noord", "Polders|Zuid", "Riolering"})
        handler->groupItem(QString::fromLatin1(folder))->setExpanded(true);
    handler->stationItem(1)->setExpanded(true);
    tree->setCurrentItem(handler->stationItem(1));
    // Taken before the save. Captions, order, depth, open folders and selection are all in the
    // lines, so a rebuild that loses one of them differs in the last comparison.
    const QStringList before = treeViewOutline(*tree);
    // Without this check a tree that had the station current but unselected from the start would
    // pass as unchanged.
    QVERIFY(handler->stationItem(1)->isSelected());

    if (!configurations) {
        // The answer is scripted before the call that opens the dialog, as the test cannot act
        // while the wizard runs.
        prompter.answerDialog([](QDialog &dialog) {
            auto &wizard = static_cast<StationWizard &>(dialog);
            wizard.restart();
            // A wizard gives -1 as the next page on its last one. Each page must validate, because
            // next() stays on a page that does not and the loop would not end.
            while (wizard.nextId() != -1)
                wizard.next();
            // Typed after the walk: entering a page initialises it, which could overwrite an
            // earlier text.
            wizard.findChild<QLineEdit *>(QStringLiteral("leStreet"))
                ->setText(QStringLiteral("Dijkweg 2"));
            wizard.accept();
            return wizard.result();
        });
        window.stationWizard(8, false, QStringLiteral("1"));
        // The new street arrives after the wizard has closed. The tree is compared only when the
        // open actions have ended too.
        QTRY_COMPARE(window.dataStore().station(QStringLiteral("1")).street(),
                     QStringLiteral("Dijkweg 2"));
        QTRY_VERIFY(!window.requestRelay().configurationActionsPending());
    } else {
        window.mainAreaHandler()->mainScreenFactory(QStringLiteral("Station List"), 0, false);
        auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        auto *editor = qobject_cast<konfex::ConfigStationEditor *>(stack->currentWidget());
        QVERIFY(editor);
        auto *table = editor->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        // The row is searched by station number, as its place in the table is not fixed. A missing
        // station leaves row at rowCount() and fails the check below.
        int row = 0;
        while (row < table->rowCount() && editor->rowId(row) != 1)
            ++row;
        QVERIFY(row < table->rowCount());
        table->item(row, konfex::StationColumns::City)->setText(QStringLiteral("Pekela"));
        // Two dialogs follow each other, so two answers are scripted in that order: Yes to the
        // question, then the progress window.
        prompter.answerDialog(QMessageBox::Yes);
        prompter.answerDialog([](QDialog &dialog) {
            auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
            // Keeps the event loop running, so that the server's answers come in while the
            // progress window is open; a timeout rejects the dialog.
            const bool finished = QTest::qWaitFor([&] { return progress.isFinished(); });
            return int(finished ? QDialog::Accepted : QDialog::Rejected);
        });
        // Called by name; the result is false if the editor has no such slot.
        QVERIFY(QMetaObject::invokeMethod(editor, "Doorvoeren"));
        QTRY_COMPARE(window.dataStore().configStation(1).city(), QStringLiteral("Pekela"));
    }
    QCOMPARE(treeViewOutline(*tree), before);
}

QTEST_MAIN(tst_KonfexDemo)
#include "tst_konfexdemo.moc"
