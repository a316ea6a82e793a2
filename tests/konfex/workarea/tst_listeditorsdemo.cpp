// Copyright (c) Vistrel developers
// The CIW editor and the trend dialogs against the demo server.
#include "shell/konfex.h"
#include "shell/mainareahandler.h"
#include "shell/treeviewhandler.h"

#include "core/inifile.h"
#include "lists/ciweditor.h"
#include "lists/ciwtablemodel.h"
#include "lists/defaulttrendsettings.h"
#include "lists/trend.h"
#include "lists/trendmetatags.h"
#include "scriptedprompter.h"

#include "demoserver.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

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

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previous;
    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<Konfex> m_window;
};

void tst_ListEditorsDemo::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_previous = QDir::currentPath();
    QDir::setCurrent(m_folder->path());
    m_server = std::make_unique<DemoServer>();
    m_server->setConfigurationProgram(true);
    QVERIFY(m_server->listen(0));
    IniFile ini(QStringLiteral("konfex.ini"));
    ini.setValue(QStringLiteral("TCPIPPort"), m_server->port());
    ini.setValue(QStringLiteral("TCPIPAddress"), QStringLiteral("127.0.0.1"));
    QVERIFY(ini.save());
    m_window = std::make_unique<Konfex>();
    m_window->setLoginRunner([](Konfex &, QString *name, QString *password) {
        *name = QStringLiteral("admin");
        *password = QStringLiteral("admin");
        return true;
    });
    m_window->logInLogOut();
    QTRY_VERIFY(m_window->treeViewHandler()->stationItem(4));
}

void tst_ListEditorsDemo::cleanup()
{
    m_window.reset();
    m_server.reset();
    QDir::setCurrent(m_previous);
    m_folder.reset();
}

bool tst_ListEditorsDemo::screenshot(QWidget &widget)
{
    const QString file = qEnvironmentVariable("KONFEX_SCREENSHOT");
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
    QTRY_VERIFY((editor = qobject_cast<konfex::CIWEditor *>(stack->currentWidget())));
    konfex::CiwTableModel *model = editor->model();
    QTRY_COMPARE(model->index(0, 0).data().toString(), QStringLiteral("1"));
    QVERIFY(model->index(1, 4).data().toString().endsWith(QLatin1String(" zuid")));

    if (!qEnvironmentVariableIsEmpty("KONFEX_SCREENSHOT")) {
        m_window->resize(1100, 700);
        QVERIFY(screenshot(*m_window));
        return;
    }
    // An added point at station 2 is enrolled, kept by the server and listed again.
    const int row = editor->serverCopy().size();
    model->setData(model->index(row, 0), QStringLiteral("2"));
    model->setData(model->index(row, 1), QStringLiteral("3"));
    model->setData(model->index(row, 4), QStringLiteral("Overstort nieuw"));
    ScriptedPrompter prompter;
    prompter.answerDialog(QMessageBox::Yes);
    editor->Doorvoeren();
    QTRY_VERIFY(editor->serverCopy().contains(row + 1));
    QCOMPARE(editor->serverCopy().value(row + 1).measureLocation(),
             QStringLiteral("Overstort nieuw"));
    QTRY_VERIFY(editor->findChild<QPushButton *>(QStringLiteral("enrollButton"))->isEnabled());
    const auto *events = m_window->findChild<QTableWidget *>(QStringLiteral("eventTable"));
    QVERIFY(!events->findItems(QStringLiteral("CIW Info imported successfully: CIWInfo"),
                               Qt::MatchContains)
                 .isEmpty());
}

void tst_ListEditorsDemo::adminSeesTheDefaultTrends()
{
    konfex::DefaultTrendSettings dialog(m_window->tcpClient(), m_window->compressie(),
                                        m_window.get());
    QTRY_VERIFY(dialog.findChild<QPushButton *>(QStringLiteral("pbApply"))->isEnabled());
    QCOMPARE(dialog.trend(1)->metaTag(), QStringLiteral("LEVEL"));
    QCOMPARE(dialog.trend(2)->metaTag(), QStringLiteral("FLOW"));
    QVERIFY(screenshot(dialog));
}

void tst_ListEditorsDemo::adminSeesTheTrendMetaTags()
{
    konfex::TrendMetaTags dialog(m_window->tcpClient(), m_window->compressie(), m_window.get());
    QTRY_COMPARE(dialog.metaTags(), (QStringList{QStringLiteral("LEVEL"), QStringLiteral("FLOW")}));
    QVERIFY(screenshot(dialog));
}

QTEST_MAIN(tst_ListEditorsDemo)
#include "tst_listeditorsdemo.moc"
