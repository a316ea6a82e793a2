// Copyright (c) Vistrel developers
// The CIW editor and the trend dialogs against the demo server.
#include "konfexdemosession.h"

#include "shell/mainareahandler.h"

#include "lists/ciweditor.h"
#include "lists/ciwtablemodel.h"
#include "lists/defaulttrendsettings.h"
#include "lists/trend.h"
#include "lists/trendmetatags.h"
#include "scriptedprompter.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

// Runs the CIW editor and the two trend dialogs inside a main window that is logged on to a demo
// server. init() builds a new session for each test and lends its window to m_window; cleanup()
// takes both away again. The lists arrive from the server while the event loop runs, so a test
// first polls for a sign that they are there and then compares the rest at once. When a screenshot
// is asked for, the same tests save the widget they have filled.
class tst_ListEditorsDemo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void adminEnrolsTheCiwList();
    void adminSeesTheDefaultTrends();
    void adminSeesTheTrendMetaTags();

private:
    /// Saves the widget where scripts/konfex-screenshot asks, when it asks.
    static bool screenshot(QWidget &widget);

    std::unique_ptr<KonfexDemoSession> m_session;
    // Borrowed from m_session, which owns the window; valid between init() and cleanup().
    Konfex *m_window = nullptr;
};

void tst_ListEditorsDemo::init()
{
    m_session = std::make_unique<KonfexDemoSession>();
    // A failed log-on leaves init() here with m_window still null, and Qt Test then skips the test
    // function.
    QVERIFY(m_session->logOn());
    m_window = m_session->window.get();
}

void tst_ListEditorsDemo::cleanup()
{
    m_window = nullptr;
    m_session.reset();
}

bool tst_ListEditorsDemo::screenshot(QWidget &widget)
{
    const QString file = KonfexDemoSession::screenshotFile();
    // No file asked for counts as success, so callers can wrap the call in QVERIFY in ordinary
    // runs too.
    if (file.isEmpty())
        return true;
    widget.show();
    return QTest::qWaitForWindowExposed(&widget) && widget.grab().save(file);
}

void tst_ListEditorsDemo::adminEnrolsTheCiwList()
{
    m_window->showCIWEditor();
    auto *stack = m_window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    konfex::CIWEditor *editor = nullptr;
    // The assignment is part of the polled expression: the current page is read again on each try
    // until it is the editor.
    QTRY_VERIFY((editor = qobject_cast<konfex::CIWEditor *>(stack->currentWidget())));
    konfex::CiwTableModel *model = editor->model();
    QTRY_COMPARE(model->index(0, 0).data().toString(), QStringLiteral("1"));
    QVERIFY(model->index(1, 4).data().toString().endsWith(QLatin1String(" zuid")));

    if (!qEnvironmentVariableIsEmpty("KONFEX_SCREENSHOT")) {
        m_window->resize(1100, 700);
        QVERIFY(screenshot(*m_window));
        // Ends before the enrolment below, so the picture shows the list as the server sent it.
        return;
    }
    // An added point at station 2 is enrolled, kept by the server and listed again.
    const int row = editor->serverCopy().size();
    // row counts from 0 and the server copy's keys from 1: with four entries held, the new one is
    // row 4 and key 5.
    model->setData(model->index(row, 0), QStringLiteral("2"));
    model->setData(model->index(row, 1), QStringLiteral("3"));
    model->setData(model->index(row, 4), QStringLiteral("Overstort nieuw"));
    ScriptedPrompter prompter;
    // The answer has to be ready before Doorvoeren() asks its question.
    prompter.answerDialog(QMessageBox::Yes);
    editor->Doorvoeren();
    QTRY_VERIFY(editor->serverCopy().contains(row + 1));
    QCOMPARE(editor->serverCopy().value(row + 1).measureLocation(),
             QStringLiteral("Overstort nieuw"));
    QTRY_VERIFY(editor->findChild<QPushButton *>(QStringLiteral("enrollButton"))->isEnabled());
    const auto *events = m_window->findChild<QTableWidget *>(QStringLiteral("eventTable"));
    // Looked up once, without polling; the wait for the enroll button comes first for that reason.
    QVERIFY(!events->findItems(QStringLiteral("CIW Info imported successfully: CIWInfo"),
                               Qt::MatchContains)
                 .isEmpty());
}

void tst_ListEditorsDemo::adminSeesTheDefaultTrends()
{
    konfex::DefaultTrendSettings dialog(&m_window->requestRelay(), m_window);
    // The enabled button is the sign that the settings have come in; the comparisons after it do
    // not wait.
    QTRY_VERIFY(dialog.findChild<QPushButton *>(QStringLiteral("pbApply"))->isEnabled());
    QCOMPARE(dialog.trend(1)->metaTag(), QStringLiteral("LEVEL"));
    QCOMPARE(dialog.trend(2)->metaTag(), QStringLiteral("FLOW"));
    QVERIFY(screenshot(dialog));
}

void tst_ListEditorsDemo::adminSeesTheTrendMetaTags()
{
    konfex::TrendMetaTags dialog(&m_window->requestRelay(), m_window);
    QTRY_COMPARE(dialog.metaTags(), (QStringList{QStringLiteral("LEVEL"), QStringLiteral("FLOW")}));
    QVERIFY(screenshot(dialog));
}

QTEST_MAIN(tst_ListEditorsDemo)
#include "tst_listeditorsdemo.moc"
