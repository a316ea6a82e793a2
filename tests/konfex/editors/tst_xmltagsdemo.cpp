// Copyright (c) Vistrel developers
// The tag editor of XML configuration mode against the demo server: a station's tags are edited,
// one is added, the station is enrolled and its tags come back through the server's report.
#include "konfexdemosession.h"

#include "shell/mainareahandler.h"
#include "editors/configtageditor.h"
#include "editors/configtagproperties.h"
#include "editors/progresswidget.h"
#include "editors/configstationeditor.h"
#include "editors/stationcolumns.h"
#include "editors/tagcolumns.h"
#include "net/requestrelay.h"
#include "scriptedprompter.h"
#include "data/unsentedits.h"
#include "stations/stationbaseconfigtab.h"
#include "stations/stationconfigtab.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "testtext.h"

using konfex::TagColumns;

// Drives the real main window against a demo server, on station 4, whose configuration tabs
// mainScreenFactory opens in the stacked widget. Both tests reach the editors through that widget
// and start enrolments by method name. ScriptedPrompter holds the dialog answers, queued in the
// order the dialogs appear and before the call that opens them. One test follows a single tag
// editor through editing, enrolling and reloading; the other leaves the tabs for the station list
// and returns, checking the connection row and the unsent edits.
class tst_XmlTagsDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminEnrolsAStationsTagsInXmlMode();
    void theStationRowStaysAboveTheTagsAfterAStationListEnrolment_data();
    void theStationRowStaysAboveTheTagsAfterAStationListEnrolment();
};

namespace {
/// The one-row table of the station's connection above its configuration tabs.
QTableWidget *xmlTagsStationRow(Konfex &window, const QStackedWidget &stack)
{
    // The row is found by exclusion: a table inside the stack belongs to a page, and eventTable is
    // ruled out by name. The first table left over wins, so a further table placed outside the
    // stack has to be excluded here as well.
    for (QTableWidget *table : window.findChildren<QTableWidget *>()) {
        if (!stack.isAncestorOf(table) && table->objectName() != QLatin1String("eventTable"))
            return table;
    }
    return nullptr;
}
} // namespace

void tst_XmlTagsDemo::adminEnrolsAStationsTagsInXmlMode()
{
    KonfexDemoSession session(KonfexDemoSession::ServerKind::XmlConfigurations, 6);
    QVERIFY(session.logOn());
    {
        // Lives in an inner block so that the prompter is gone before the session and its window
        // are.
        ScriptedPrompter prompter;
        Konfex &window = *session.window;
        QVERIFY(window.dataStore().xmlMode());
        constexpr int station = 4;
        constexpr int configurationTabs = 8;
        // The count comes from the store, so the test does not depend on how many tags the demo
        // server holds. It also serves as the index of the added row: with 3 stored tags the rows
        // are 0 to 2 and the new one is row 3.
        const int storedTags = int(window.dataStore().configStation(station).tags().size());
        // The edit below takes the item of row 0, which is there only if the station has a tag.
        QVERIFY(storedTags > 0);
        window.mainAreaHandler()->mainScreenFactory(QString::number(station), configurationTabs,
                                                    true);
        auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        auto *tabs = qobject_cast<StationConfigTab *>(stack->currentWidget());
        QVERIFY(tabs);
        auto *editor = qobject_cast<konfex::ConfigTagEditor *>(tabs->tabWidget()->widget(0));
        QVERIFY(editor);
        auto *table = editor->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QCOMPARE(table->rowCount(), storedTags);

        // The administrator changes a unit in place and adds a tag through the dialog.
        table->item(0, TagColumns::Unit)->setText(s("cm"));
        // The question goes to the whole tab page, not to the editor: an edit in one of its tabs
        // makes the page count as unsent.
        QVERIFY(unsentedits::has(tabs));
        prompter.answerDialog([](QDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("leItem"))->setText(s("P3"));
            dialog.findChild<QLineEdit *>(QStringLiteral("leSubItem"))->setText(s("RUN"));
            dialog.findChild<QLineEdit *>(QStringLiteral("leDescription"))
                ->setText(s("Pump 3 running"));
            // The returned value becomes the dialog's result, so the new tag is accepted rather
            // than dropped.
            return int(QDialog::Accepted);
        });
        // Invoking by name returns false when the editor has no such invokable method, so a
        // renamed slot fails here. Within one thread the call is direct, and the row can be
        // counted straight after it.
        QVERIFY(QMetaObject::invokeMethod(editor, "addNewConfigTag"));
        QCOMPARE(table->rowCount(), storedTags + 1);
        // A row that the server has not numbered yet has id -1; after the enrolment the same row
        // must hold a positive id.
        QCOMPARE(editor->rowId(storedTags), -1);

        prompter.answerDialog(QMessageBox::Yes);
        bool succeeded = false;
        // Second in the queue, because the confirmation comes first and the progress window after
        // it. The cast below is unchecked, so this answer has to meet the progress window and no
        // other dialog.
        prompter.answerDialog([&](QDialog &dialog) {
            auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
            // The wait keeps the event loop running, so the server's answers can arrive while the
            // dialog is open. If it times out, succeeded() is not asked and the flag stays false.
            succeeded =
                QTest::qWaitFor([&] { return progress.isFinished(); }) && progress.succeeded();
            return int(QDialog::Accepted);
        });
        QVERIFY(QMetaObject::invokeMethod(editor, "Doorvoeren"));
        QTRY_VERIFY(succeeded);

        // The server's report (379) refreshes the store and the editor: the new tag has the
        // server's id now, and the unit stayed.
        QTRY_COMPARE(int(window.dataStore().configStation(station).tags().size()), storedTags + 1);
        // Waited for separately from the store: a tag in the store does not yet prove that the
        // editor has loaded the row again.
        QTRY_VERIFY(editor->rowId(storedTags) > 0);
        QCOMPARE(table->rowCount(), storedTags + 1);
        QCOMPARE(table->item(0, TagColumns::Unit)->text(), s("cm"));
        QCOMPARE(table->item(storedTags, TagColumns::Item)->text(), s("P3"));
        const auto &tags = window.dataStore().configStation(station).tags();
        // The first entry of the store's tags is the one shown in row 0, so the unit is checked in
        // the store as well as in the table.
        QCOMPARE(tags.begin()->second.unit(), std::string("cm"));
        QVERIFY(!unsentedits::has(tabs));

        // scripts/konfex-screenshot runs this under Xvfb and names the file to save; the tag
        // properties dialog of the new tag goes beside it ("-dialog").
        const QString screenshot = KonfexDemoSession::screenshotFile();
        // An ordinary run names no file and ends here; the pictures add no checks on the tags.
        if (!screenshot.isEmpty()) {
            window.resize(1200, 750);
            window.show();
            table->setCurrentCell(storedTags, TagColumns::Item);
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.grab().save(screenshot));
            // The last entry is the tag just added. It is a copy, so the dialog works on its own
            // tag and not on the one in the store.
            ConfigTag tag = tags.rbegin()->second;
            konfex::ConfigTagProperties dialog(tag, storedTags + 1, storedTags + 1, editor);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QString dialogShot = screenshot;
            // The suffix goes before the last dot: tags.png gives tags-dialog.png.
            dialogShot.insert(dialogShot.lastIndexOf(QLatin1Char('.')), s("-dialog"));
            QVERIFY(dialog.grab().save(dialogShot));
        }
    }
}

void tst_XmlTagsDemo::theStationRowStaysAboveTheTagsAfterAStationListEnrolment_data()
{
    // The two flags are independent. enrolled decides whether the city is changed and sent from
    // the station list; tagTypedOver decides whether a tag edit is left behind, and is also the
    // expected unsent state at the end.
    QTest::addColumn<bool>("enrolled");
    QTest::addColumn<bool>("tagTypedOver");
    QTest::newRow("enrolled, tags as stored") << true << false;
    QTest::newRow("enrolled, a tag typed over and kept") << true << true;
    // The comparison case: leaving for the list and coming back must keep the row even when no
    // report arrives.
    QTest::newRow("the station list only looked at") << false << false;
}

void tst_XmlTagsDemo::theStationRowStaysAboveTheTagsAfterAStationListEnrolment()
{
    QFETCH(bool, enrolled);
    QFETCH(bool, tagTypedOver);
    KonfexDemoSession session(KonfexDemoSession::ServerKind::XmlConfigurations);
    QVERIFY(session.logOn());
    ScriptedPrompter prompter;
    Konfex &window = *session.window;
    konfex::MainAreaHandler &area = *window.mainAreaHandler();
    auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    constexpr int station = 4;
    constexpr int configurationTabs = 8;
    area.mainScreenFactory(QString::number(station), configurationTabs, true);
    auto *tabs = qobject_cast<StationConfigTab *>(stack->currentWidget());
    QVERIFY(tabs);
    // Looked up once and used again after the return, so the checks at the end are about this same
    // widget, not about a newly found table.
    QTableWidget *stationRow = xmlTagsStationRow(window, *stack);
    QVERIFY(stationRow);
    QVERIFY(!stationRow->isHidden());
    QCOMPARE(stationRow->rowCount(), 1);
    const QString address = stationRow->item(0, 0)->text();
    QVERIFY(!address.isEmpty());
    if (tagTypedOver) {
        auto *editor = qobject_cast<konfex::ConfigTagEditor *>(tabs->tabWidget()->widget(0));
        editor->findChild<QTableWidget *>(QStringLiteral("tableWidget"))
            ->item(0, TagColumns::Unit)
            ->setText(s("cm"));
        QVERIFY(unsentedits::has(tabs));
    }

    // The station list enrols the station's city; the server reports the station (379).
    area.mainScreenFactory(s("Station List"), 0, false);
    // No answer is scripted for leaving the tabs, so the page with an unsent tag is expected to
    // give way to the list without a question.
    auto *list = qobject_cast<konfex::ConfigStationEditor *>(stack->currentWidget());
    QVERIFY(list);
    auto *rows = list->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    int row = 0;
    // rowId gives the station number of a row, so the search does not rely on the order of the
    // list. Without a match row ends at rowCount(), which the next check stops before an item is
    // taken.
    while (row < rows->rowCount() && list->rowId(row) != station)
        ++row;
    QVERIFY(row < rows->rowCount());
    const QStringList headers = konfex::StationColumns::translatedHeaders();
    if (enrolled) {
        rows->item(row, konfex::StationColumns::City)->setText(s("Pekela"));
        prompter.answerDialog(QMessageBox::Yes);
        prompter.answerDialog([](QDialog &dialog) {
            auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
            return QTest::qWaitFor([&] { return progress.isFinished(); }) ? int(QDialog::Accepted)
                                                                          : int(QDialog::Rejected);
        });
        QVERIFY(QMetaObject::invokeMethod(list, "Doorvoeren"));
        QTRY_COMPARE(window.dataStore().configStation(station).city(), s("Pekela"));
        // The city in the store shows that the report came in; this waits until the relay has no
        // action open either, so that the tabs are opened again after the enrolment has ended.
        QTRY_VERIFY(!window.requestRelay().configurationActionsPending());
    }
    // The station list keeps its own header.
    for (int column = 0; column < rows->columnCount(); ++column)
        QCOMPARE(rows->horizontalHeaderItem(column)->text(), headers.at(column));

    // Back to the station's configuration as its tree entry opens it: the station's row is
    // there above the tags.
    area.mainScreenFactory(QString::number(station), configurationTabs, false);
    QTRY_VERIFY(qobject_cast<StationConfigTab *>(stack->currentWidget()));
    QVERIFY(!stationRow->isHidden());
    QCOMPARE(stationRow->rowCount(), 1);
    QCOMPARE(stationRow->item(0, 0)->text(), address);
    // Taken from the stack again, so the checks do not depend on the page being the same object as
    // before.
    tabs = qobject_cast<StationConfigTab *>(stack->currentWidget());
    // Works both ways: the typed unit must have survived the report, and without one the report
    // must not have left the page marked as edited.
    QCOMPARE(unsentedits::has(tabs), tagTypedOver);
    // The tabs of the station's tables keep their headers and rows.
    for (StationBaseConfigTab *tab : tabs->tableTabs()) {
        const QAbstractItemModel *model = tab->table()->model();
        // Checked before the header, since a model without columns has no header text to give.
        QVERIFY(model->columnCount() > 0);
        QVERIFY(!model->headerData(0, Qt::Horizontal).toString().isEmpty());
    }
}

QTEST_MAIN(tst_XmlTagsDemo)
#include "tst_xmltagsdemo.moc"
