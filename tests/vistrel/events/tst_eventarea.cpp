// Copyright (c) Vistrel developers
// The event list in the real main window: registered by the area, opened for all stations,
// one station and the logbook.
#include "events/eventarea.h"

#include "accesslevels.h"
#include "data/dbmemory.h"
#include "data/stationentry.h"
#include "data/userrecord.h"
#include "events/smarteventwidget.h"
#include "fakeserver.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "wire/framereader.h"
#include "../shell/workingfolder.h"

#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using fake::ReceivedRequest;

class tst_EventArea : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensTheListForAllOrOneStation();
    void theLogbookLeavesAnOpenListAsItIs();
    void savesCategoriesThroughTheWindowsLink();

private:
    SmartEventWidget *activeList() const;
    QStringList lastFilter();

    std::unique_ptr<WorkingFolder> m_folder;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<fake::FakeServer> m_server;
    std::unique_ptr<MainWindow> m_window;
};

void tst_EventArea::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_EventArea::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isEntered());
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_server = std::make_unique<fake::FakeServer>();
    QVERIFY(m_server->listen());
    for (const quint16 number : {quint16(282), quint16(349), quint16(351)})
        m_server->respondTo(number, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    m_window = std::make_unique<MainWindow>(QStringList{QStringLiteral("Vistrel")},
                                            MainWindow::LogOn::Later);
    registerEventArea(*m_window);
    m_window->client().connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    QTRY_COMPARE(m_server->connectionCount(), 1);
    StationEntry station;
    station.setNumber(QStringLiteral("12"));
    station.setName(QStringLiteral("Noorderpolder"));
    station.setReferenceNumber(1);
    m_window->dataStore().setStation(QStringLiteral("12"), station);
    UserRecord &user = m_window->dataStore().user();
    user.setId(42);
    user.setUserLevel(1);
    user.setPrivilege(2, accesslevel::write);
}

void tst_EventArea::cleanup()
{
    m_window.reset();
    m_server.reset();
    m_prompter.reset();
    m_folder.reset();
}

SmartEventWidget *tst_EventArea::activeList() const
{
    QMdiSubWindow *active = m_window->mdiArea()->activeSubWindow();
    return active ? qobject_cast<SmartEventWidget *>(active->widget()) : nullptr;
}

QStringList tst_EventArea::lastFilter()
{
    QCoreApplication::sendPostedEvents();
    const int count = m_server->requests(282).size();
    if (!QTest::qWaitFor([&] { return m_server->requests(282).size() > count; }) && count == 0)
        return {};
    wire::FrameReader reader = m_server->requests(282).last().reader();
    reader.readInt16();
    reader.readInt16();
    reader.readInt16();
    return reader.readStringList();
}

void tst_EventArea::opensTheListForAllOrOneStation()
{
    // The logbook is an event list with its type set, in a window of its own.
    m_window->OpenLogboek();
    SmartEventWidget *logbook = activeList();
    QVERIFY(logbook);
    QVERIFY(logbook->filterList(0).contains(QStringLiteral("Type|Logbook")));
    QCOMPARE(m_window->mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("Logbook"));
    m_window->OpenEventList();
    SmartEventWidget *all = activeList();
    QVERIFY(all && all != logbook);
    QCOMPARE(m_window->mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("EventList"));

    m_window->OpenEventList(12);
    SmartEventWidget *one = activeList();
    QVERIFY(one && one != all);
    QCOMPARE(m_window->mdiArea()->activeSubWindow()->windowTitle(),
             QStringLiteral("EventList - Noorderpolder"));
    QCOMPARE(one->stationNumber(), 12);
    QVERIFY(one->filterList(0).contains(QStringLiteral("Station|Noorderpolder")));
}

void tst_EventArea::theLogbookLeavesAnOpenListAsItIs()
{
    m_window->OpenEventList();
    SmartEventWidget *list = activeList();
    QVERIFY(list);
    const int windows = m_window->mdiArea()->subWindowList().size();
    m_window->OpenLogboek(QStringLiteral("unused"));
    QCOMPARE(m_window->mdiArea()->subWindowList().size(), windows + 1);
    SmartEventWidget *logbook = activeList();
    QVERIFY(logbook && logbook != list);
    QVERIFY(logbook->filterList(0).contains(QStringLiteral("Type|Logbook")));
    QCoreApplication::processEvents();
    QVERIFY(!list->filterList(0).join(QLatin1Char(' ')).contains(QLatin1String("Type|")));
}

void tst_EventArea::savesCategoriesThroughTheWindowsLink()
{
    m_window->OpenEventList();
    SmartEventWidget *list = activeList();
    QVERIFY(list);
    // The add dialog opens the categories dialog, whose list is emptied and applied; then
    // the add dialog is cancelled.
    m_prompter->answerDialog([&](QDialog &add) {
        m_prompter->answerDialog([&](QDialog &categories) {
            categories.findChild<QListWidget *>()->clear();
            m_prompter->answerDialog(int(QMessageBox::Yes));
            categories.findChild<QPushButton *>(QStringLiteral("pbApply"))->click();
            return categories.result();
        });
        add.findChild<QPushButton *>(QStringLiteral("pbCategory"))->click();
        return int(QDialog::Rejected);
    });
    list->findChild<QToolButton *>(QStringLiteral("addEventButton"))->click();

    QTRY_COMPARE(m_server->requests(351).size(), 1);
    wire::FrameReader reader = m_server->requests(351).first().reader();
    QCOMPARE(reader.readInt16(), m_window->client().lowestReference(list));
    QCOMPARE(reader.readInt16(), qint16(0));
    QCOMPARE(reader.readByteArray(), QByteArray("ClearAll"));
    QVERIFY(m_server->requests(272).isEmpty());
}

QTEST_MAIN(tst_EventArea)
#include "tst_eventarea.moc"
