// Copyright (c) Vistrel developers
// The station list editor logged on to the demo server: a renamed station, enrolled, comes back
// into the tree and the table through the server's answers.
#include "konfexdemosession.h"

#include "shell/mainareahandler.h"

#include "lists/csveditor.h"
#include "lists/stationlistmodel.h"
#include "data/unsentedits.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"

#include "scriptedprompter.h"
#include "testtext.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeWidget>

namespace {
/// The station list as its tree entry opens it; null when it did not open.
CSVEditor *openStationList(Konfex &window)
{
    window.mainAreaHandler()->mainScreenFactory(s("Station List"), 0, false);
    auto *stack = window.findChild<QStackedWidget *>(s("stackedWidget"));
    return qobject_cast<CSVEditor *>(stack->currentWidget());
}

/// Renames station 2 in the list and enrols it, confirming the changes listed.
void enrolOosterkadeRenamed(CSVEditor &editor, ScriptedPrompter &prompter)
{
    prompter.answerDialog(QMessageBox::Yes);
    editor.model()->setData(editor.model()->index(1, 1), s("Gemaal Oosterkade-West"));
    editor.Doorvoeren();
}
} // namespace

class tst_StationListDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminEnrolsARenamedStation();
    void rowsSentWhenTheLinkGoesAreUnsentAgain();
};

void tst_StationListDemo::adminEnrolsARenamedStation()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    CSVEditor *editor = openStationList(window);
    QVERIFY(editor);
    StationListModel *model = editor->model();
    QCOMPARE(model->cell(1, 1), s("Gemaal Oosterkade"));

    ScriptedPrompter prompter;
    enrolOosterkadeRenamed(*editor, prompter);
    QCOMPARE(prompter.questions().size(), 1);
    QCOMPARE(prompter.questions().first().text,
             s("The following changes will be enrolled.\nAre you sure?"));
    QTRY_VERIFY(window.treeViewHandler()->stationItem(2)->text(0).endsWith(
        s("Gemaal Oosterkade-West")));
    QTRY_COMPARE(model->rowState(1), StationListModel::RowState::Stored);
    QTRY_VERIFY(!window.requestRelay().configurationActionsPending());
    QCOMPARE(session.server.network().stations().at(1).name, s("Gemaal Oosterkade-West"));
    // The editor's once-a-second check frees the enrol button when nothing is pending.
    auto *enroll = editor->findChild<QPushButton *>(s("enrollButton"));
    QTRY_VERIFY_WITH_TIMEOUT(enroll->isEnabled(), 3000);

    const QString screenshot = KonfexDemoSession::screenshotFile();
    if (!screenshot.isEmpty()) {
        window.resize(1280, 760);
        window.show();
        editor->table()->setCurrentIndex(model->index(1, 1));
        window.findChild<QTreeWidget *>()->expandAll();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.grab().save(screenshot));
    }
}

void tst_StationListDemo::rowsSentWhenTheLinkGoesAreUnsentAgain()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    CSVEditor *editor = openStationList(window);
    QVERIFY(editor);
    StationListModel *model = editor->model();
    ScriptedPrompter prompter;
    enrolOosterkadeRenamed(*editor, prompter);
    QCOMPARE(model->rowState(1), StationListModel::RowState::Sent);
    // The connection ends before the server has answered: no answer will come.
    window.requestRelay().link()->closeConnection();
    QCOMPARE(model->rowState(1), StationListModel::RowState::Edited);
    QVERIFY(unsentedits::has(editor));
    QCOMPARE(model->cell(1, 1), s("Gemaal Oosterkade-West"));
}

QTEST_MAIN(tst_StationListDemo)
#include "tst_stationlistdemo.moc"
