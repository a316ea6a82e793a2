// Copyright (c) Vistrel developers
// A station's configuration tabs logged on to the demo server: its tags arrive, an enrolment
// goes out and the demo server applies it.
#include "shell/konfex.h"
#include "shell/mainareahandler.h"
#include "shell/treeviewhandler.h"

#include "data/configurationstatus.h"
#include "lists/tageditor.h"
#include "lists/tagtablemodel.h"
#include "net/requestrelay.h"
#include "wire/compression.h"
#include "wire/framereader.h"

#include "konfexdemosession.h"
#include "scriptedprompter.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

class tst_TagsDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminEnrolsAStationsTags();
    void aReopenedStationShowsWhatTheServerNowHolds();
};

namespace {

constexpr int tagsDemoConfiguration = 8;
constexpr int tagsDemoAlarmPriority = 4;
constexpr int tagsDemoDescription = 13;

TagEditor *tagsDemoEditor(konfex::MainAreaHandler &workArea, const QString &station)
{
    QWidget *tabs = workArea.findWindow("StationConfigTab", station);
    return tabs ? tabs->findChild<TagEditor *>() : nullptr;
}

/// The tag list requests (120) the demo server received for a station.
int tagsDemoTagListRequests(const DemoServer &server, quint16 station)
{
    int count = 0;
    for (const fake::ReceivedRequest &request : server.requests(120)) {
        wire::FrameReader reader = request.reader();
        reader.readInt16();
        reader.readInt16();
        count += reader.readUInt16() == station ? 1 : 0;
    }
    return count;
}

/// The station's tags in the last tag list enrolment (161) the demo server received.
QList<TagRecord> tagsDemoLastEnrolment(const DemoServer &server)
{
    const QList<fake::ReceivedRequest> imports = server.requests(161);
    if (imports.isEmpty())
        return {};
    wire::FrameReader reader = imports.constLast().reader();
    reader.readInt16();
    reader.readInt16();
    reader.readUInt16();
    const qint16 compression = reader.readInt16();
    QList<TagRecord> tags;
    const QByteArray csv = wire::unpackPayload(compression, reader.readByteArray());
    for (const QString &line : QString::fromLatin1(csv).split(QLatin1Char('\n'))) {
        TagRecord tag;
        tag.fromCsvLine(line.trimmed());
        if (tag.recordNumber() > 0)
            tags << tag;
    }
    return tags;
}

/// Clicks the editor's enrol button and answers Yes and the gentle way of applying.
void tagsDemoEnrol(TagEditor &editor)
{
    ScriptedPrompter prompter;
    prompter.answerDialog(int(QMessageBox::Yes));
    prompter.answerText(QStringLiteral("Only apply changes if necessary"));
    editor.findChild<QPushButton *>(QStringLiteral("enrollButton"))->click();
}

} // namespace

void tst_TagsDemo::adminEnrolsAStationsTags()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    {
        Konfex &window = *session.window;
        konfex::MainAreaHandler *workArea = window.mainAreaHandler();
        // As the tree's "Configuration" entry: the tags are fetched, then the tabs open.
        workArea->mainScreenFactory(QStringLiteral("1"), 8, false);
        QTRY_VERIFY(workArea->findWindow("StationConfigTab", QStringLiteral("1")));
        // Found by name only: the work area's tests in this folder name a double of the window's
        // class.
        QWidget *tabs = workArea->findWindow("StationConfigTab", QStringLiteral("1"));
        auto *editor = tabs->findChild<TagEditor *>();
        QVERIFY(editor);
        QCOMPARE(editor->model()->index(0, 13).data().toString(), QStringLiteral("Niveau kelder"));
        auto *trends =
            tabs->findChild<QTableView *>(QStringLiteral("Trends 001Gemaal Noorderpolder"));
        QVERIFY(trends);
        QCOMPARE(trends->model()->rowCount(), 2);

        // scripts/konfex-screenshot runs this under Xvfb and names the file to save.
        const QString screenshot = KonfexDemoSession::screenshotFile();
        if (!screenshot.isEmpty()) {
            window.resize(1200, 750);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.grab().save(screenshot));
        }

        editor->model()->setData(editor->model()->index(0, 13), QStringLiteral("Niveau oost"));
        {
            ScriptedPrompter prompter;
            prompter.answerDialog(int(QMessageBox::Yes));
            prompter.answerText(QStringLiteral("Force apply changes"));
            editor->findChild<QPushButton *>(QStringLiteral("enrollButton"))->click();
            QCOMPARE(prompter.questions().size(), 2);
        }
        QCOMPARE(window.configurationStatus().openActionCount(), 1);
        // The demo server reports the enrolment done: no actions stay open.
        QTRY_COMPARE(window.configurationStatus().openActionCount(), 0);
        QVERIFY(!window.requestRelay().configurationActionsPending());

        // The tabs shown are built anew on the server's answer: the enrolled list is the one
        // Refresh shows and the next enrolment compares with, and the Trends tab follows it.
        QTRY_COMPARE(workArea->stationTags().value(1).value(0).description(),
                     QStringLiteral("Niveau oost"));
        tabs = workArea->findWindow("StationConfigTab", QStringLiteral("1"));
        QCOMPARE(
            window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget(),
            tabs);
        editor = tabs->findChild<TagEditor *>();
        trends = tabs->findChild<QTableView *>(QStringLiteral("Trends 001Gemaal Noorderpolder"));
        QCOMPARE(trends->model()->index(0, 3).data().toString(), QStringLiteral("Niveau oost"));
        {
            ScriptedPrompter prompter;
            editor->findChild<QPushButton *>(QStringLiteral("reloadButton"))->click();
            QVERIFY(prompter.questions().isEmpty());
        }
        QCOMPARE(editor->model()->index(0, 13).data().toString(), QStringLiteral("Niveau oost"));
    }
}

void tst_TagsDemo::aReopenedStationShowsWhatTheServerNowHolds()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    konfex::MainAreaHandler &workArea = *window.mainAreaHandler();
    const QString first = QStringLiteral("1");
    workArea.mainScreenFactory(first, tagsDemoConfiguration, false);
    QTRY_VERIFY(tagsDemoEditor(workArea, first));
    TagEditor *editor = tagsDemoEditor(workArea, first);
    const int asked = tagsDemoTagListRequests(session.server, 1);
    // Row 2 is FLOW, without an alarm priority on the demo server.
    QCOMPARE(editor->model()->index(1, tagsDemoAlarmPriority).data().toString(), QString());
    editor->model()->setData(editor->model()->index(1, tagsDemoAlarmPriority), QStringLiteral("3"));
    tagsDemoEnrol(*editor);
    QTRY_COMPARE(session.server.requests(161).size(), 1);
    QCOMPARE(tagsDemoLastEnrolment(session.server).value(1).alarmPriority(), QStringLiteral("3"));
    // The server reports the import done (result 6 for the station) and no actions open.
    QTRY_VERIFY(!window.requestRelay().configurationActionsPending());

    // Another station's tabs close those of the first; opened again, they show the tags the
    // server was asked for after its report, not the copy of before the enrolment.
    workArea.mainScreenFactory(QStringLiteral("2"), tagsDemoConfiguration, false);
    QTRY_VERIFY(tagsDemoEditor(workArea, QStringLiteral("2")));
    QVERIFY(!tagsDemoEditor(workArea, first));
    workArea.mainScreenFactory(first, tagsDemoConfiguration, false);
    QTRY_VERIFY(tagsDemoEditor(workArea, first));
    editor = tagsDemoEditor(workArea, first);
    QCOMPARE(tagsDemoTagListRequests(session.server, 1), asked + 1);
    QCOMPARE(editor->model()->index(1, tagsDemoAlarmPriority).data().toString(),
             QStringLiteral("3"));

    // A second change enrolled from the reopened table keeps the first one on the server.
    editor->model()->setData(editor->model()->index(0, tagsDemoDescription),
                             QStringLiteral("Niveau oost"));
    tagsDemoEnrol(*editor);
    QTRY_COMPARE(session.server.requests(161).size(), 2);
    const QList<TagRecord> sent = tagsDemoLastEnrolment(session.server);
    QCOMPARE(sent.value(0).description(), QStringLiteral("Niveau oost"));
    QCOMPARE(sent.value(1).alarmPriority(), QStringLiteral("3"));
    QTRY_VERIFY(!window.requestRelay().configurationActionsPending());
    window.requestRelay().requestStationTags(1);
    QTRY_COMPARE(workArea.stationTags().value(1).value(0).description(),
                 QStringLiteral("Niveau oost"));
    QCOMPARE(workArea.stationTags().value(1).value(1).alarmPriority(), QStringLiteral("3"));
}

QTEST_MAIN(tst_TagsDemo)
#include "tst_tagsdemo.moc"
