// Copyright (c) Vistrel developers
// The event list in the real main window: registered by the area, opened for all stations,
// one station and the logbook.
#include "events/eventarea.h"

#include "accesslevels.h"
#include "data/dbmemory.h"
#include "events/smarteventwidget.h"
#include "shell/mainwindow.h"
#include "shell/moduleopener.h"
#include "wire/framereader.h"
#include "../shell/areabench.h"

#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using fake::ReceivedRequest;

// Runs the event list inside the real main window over a fake server and checks which windows open
// and what they send. Each test gets a fresh bench from init(), opens windows through the module
// opener, takes the active one and reads its title, its filter lines or the requests the server
// recorded. The bench is the one state the functions share, and cleanup() drops it, so no window
// pointer may outlive its test.
class tst_EventArea : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensTheListForAllOrOneStation();
    void theLogbookLeavesAnOpenListAsItIs();
    void savesCategoriesThroughTheWindowsLink();

private:
    SmartEventWidget *activeList() const;
    QStringList lastFilter();

    std::unique_ptr<AreaBench> m_bench;
};

void tst_EventArea::init()
{
    m_bench = std::make_unique<AreaBench>();
    // QVERIFY leaves init() when the start fails, and Qt then skips the test function, so no test
    // runs on a half-started bench.
    QVERIFY(m_bench->start({282, 349, 351}, registerEventArea, 42));
    m_bench->user().setPrivilege(2, accesslevel::write);
}

void tst_EventArea::cleanup()
{
    m_bench.reset();
}

// The logbook and the event lists share this type, so callers tell them apart by pointer, title or
// filter, after checking for null.
SmartEventWidget *tst_EventArea::activeList() const
{
    return m_bench->activeWindow<SmartEventWidget>();
}

QStringList tst_EventArea::lastFilter()
{
    QCoreApplication::sendPostedEvents();
    const int count = m_bench->server.requests(282).size();
    if (!QTest::qWaitFor([&] { return m_bench->server.requests(282).size() > count; }) && count == 0)
        return {};
    wire::FrameReader reader = m_bench->server.requests(282).last().reader();
    reader.readInt16();
    reader.readInt16();
    reader.readInt16();
    return reader.readStringList();
}

void tst_EventArea::opensTheListForAllOrOneStation()
{
    // The logbook is an event list with its type set, in a window of its own.
    m_bench->window->moduleOpener().openLogbook();
    SmartEventWidget *logbook = activeList();
    QVERIFY(logbook);
    QVERIFY(logbook->filterList(0).contains(QStringLiteral("Type|Logbook")));
    QCOMPARE(m_bench->activeTitle(), QStringLiteral("Logbook"));
    m_bench->window->moduleOpener().openEventList();
    SmartEventWidget *all = activeList();
    // The pointer must differ from the logbook's: opening the list may not turn the open logbook
    // into one.
    QVERIFY(all && all != logbook);
    QCOMPARE(m_bench->activeTitle(), QStringLiteral("EventList"));

    m_bench->window->moduleOpener().openEventList(12);
    SmartEventWidget *one = activeList();
    QVERIFY(one && one != all);
    QCOMPARE(m_bench->activeTitle(), QStringLiteral("EventList - Noorderpolder"));
    QCOMPARE(one->stationNumber(), 12);
    // The window is opened by number, 12, but its filter names the station.
    QVERIFY(one->filterList(0).contains(QStringLiteral("Station|Noorderpolder")));
}

void tst_EventArea::theLogbookLeavesAnOpenListAsItIs()
{
    m_bench->window->moduleOpener().openEventList();
    SmartEventWidget *list = activeList();
    QVERIFY(list);
    // Counted with the list already open, so the one window more is the logbook.
    const int windows = m_bench->window->mdiArea()->subWindowList().size();
    m_bench->window->moduleOpener().openLogbook();
    QCOMPARE(m_bench->window->mdiArea()->subWindowList().size(), windows + 1);
    SmartEventWidget *logbook = activeList();
    QVERIFY(logbook && logbook != list);
    QVERIFY(logbook->filterList(0).contains(QStringLiteral("Type|Logbook")));
    // Lets work queued by opening the logbook run first; a late change to the list would otherwise
    // escape the next check.
    QCoreApplication::processEvents();
    // Joined, because QStringList::contains() matches whole entries and "Type|" is only the start
    // of one.
    QVERIFY(!list->filterList(0).join(QLatin1Char(' ')).contains(QLatin1String("Type|")));
}

void tst_EventArea::savesCategoriesThroughTheWindowsLink()
{
    m_bench->window->moduleOpener().openEventList();
    SmartEventWidget *list = activeList();
    QVERIFY(list);
    // The add dialog opens the categories dialog, whose list is emptied and applied; then
    // the add dialog is cancelled.
    m_bench->prompter.answerDialog([&](QDialog &add) {
        m_bench->prompter.answerDialog([&](QDialog &categories) {
            categories.findChild<QListWidget *>()->clear();
            // Queued before the click, which asks about the emptied list before it returns.
            m_bench->prompter.answerDialog(int(QMessageBox::Yes));
            categories.findChild<QPushButton *>(QStringLiteral("pbApply"))->click();
            return categories.result();
        });
        add.findChild<QPushButton *>(QStringLiteral("pbCategory"))->click();
        // Rejecting the add dialog does not take the categories back: they were applied in the
        // inner dialog.
        return int(QDialog::Rejected);
    });
    list->findChild<QToolButton *>(QStringLiteral("addEventButton"))->click();

    QTRY_COMPARE(m_bench->server.requests(351).size(), 1);
    wire::FrameReader reader = m_bench->server.requests(351).first().reader();
    // The reads consume the frame in order: the reference that ties the request to this list, a
    // zero, then the text.
    QCOMPARE(reader.readInt16(), m_bench->window->client().lowestReference(list));
    QCOMPARE(reader.readInt16(), qint16(0));
    QCOMPARE(reader.readByteArray(), QByteArray("ClearAll"));
    QVERIFY(m_bench->server.requests(272).isEmpty());
}

QTEST_MAIN(tst_EventArea)
#include "tst_eventarea.moc"
