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
};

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

        // The editor reloads the tags it was opened with, after saying so; fetched again, the
        // station's tags are the enrolled ones.
        {
            ScriptedPrompter prompter;
            prompter.answerDialog(int(QMessageBox::Yes));
            editor->findChild<QPushButton *>(QStringLiteral("reloadButton"))->click();
            QCOMPARE(prompter.questions().size(), 1);
        }
        QCOMPARE(editor->model()->index(0, 13).data().toString(), QStringLiteral("Niveau kelder"));
        window.requestRelay().requestStationTags(1);
        QTRY_COMPARE(workArea->stationTags().value(1).value(0).description(),
                     QStringLiteral("Niveau oost"));
    }
}

QTEST_MAIN(tst_TagsDemo)
#include "tst_tagsdemo.moc"
