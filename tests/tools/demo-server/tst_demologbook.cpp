// Copyright (c) Vistrel developers
// The demo server's older event list and logbook answers, and the logbook window on them.
#include "demodisplaylogon.h"
#include "demologbook.h"
#include "demonetwork.h"
#include "demoserver.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "data/numberfilterproxymodel.h"
#include "data/sortfilterproxymodel.h"
#include "events/eventlistmodel.h"
#include "events/eventlistparser.h"
#include "events/eventwidget.h"
#include "events/logbookmodel.h"
#include "events/logboekwidget.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "stations/stationsarea.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The moment at which the clock is held and up to which the log is filled in the first two tests.
// Their periods and stamps are chosen around it.
const QDateTime logbookDemoNow(QDate(2024, 3, 12), QTime(10, 0));

} // namespace

// Covers the older period answers and the two windows that show them. The first two tests hold the
// clock and call DemoLogbook directly, which draws on the same DemoEventLog that fills the event
// list. The other two log a display on, build a LogboekWidget or an EventWidget, and add a line
// through its dialog. As the server confirms such changes later, the models are polled for the new
// row.
class tst_DemoLogbook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answersThePeriodAndTheLogbook();
    void keepsNewChangedAndDeletedEntries();
    void theDisplayShowsTheLogbookWindow();
    void theDisplayShowsTheOlderEventList();
};

void tst_DemoLogbook::initTestCase()
{
    // The windows may store settings, and test mode keeps these in folders apart from the user's
    // own.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoLogbook::answersThePeriodAndTheLogbook()
{
    // Stands before the log and the logbook, so that both are built while the clock is held at the
    // demo's moment.
    const FixedClock clock(logbookDemoNow);
    const DemoNetwork network;
    DemoEventLog log(network, logbookDemoNow);
    const DemoLogbook logbook(log, network);
    // The period starts well before the history and ends after it, so the answer must hold the
    // whole log; the count below relies on that.
    const QByteArray period =
        logbook.events(QStringLiteral("20240301000000"), QStringLiteral("20240312235959"));
    // Parsed without station names, as just the number of rows and their stamps are looked at.
    const QVector<EventRow> rows = EventListParser(QHash<int, QString>()).parseEvents(period);
    QCOMPARE(rows.size(), log.count());
    // Delta-coded stamps read back in order.
    for (int row = 1; row < rows.size(); ++row)
        QVERIFY(rows.at(row - 1).stamp.value() <= rows.at(row).stamp.value());
    const QVector<LogbookRow> entries = LogbookModel::rowsFromText(QString::fromLatin1(
        logbook.entries(QStringLiteral("20240301000000"), QStringLiteral("20240312235959"))));
    QVERIFY(!entries.isEmpty());
    // Category and user are checked separately because a mix-up in the order of the fields would
    // swap them.
    QCOMPARE(entries.first().category, QStringLiteral("Inspectie"));
    QCOMPARE(entries.first().user, QStringLiteral("mechanic"));
    QVERIFY(entries.first().stamp.isValid());
    // A period without entries gives an empty answer.
    QVERIFY(logbook.entries(QStringLiteral("20200101000000"), QStringLiteral("20200102235959"))
                .isEmpty());
}

void tst_DemoLogbook::keepsNewChangedAndDeletedEntries()
{
    const FixedClock clock(logbookDemoNow);
    const DemoNetwork network;
    DemoEventLog log(network, logbookDemoNow);
    DemoLogbook logbook(log, network);
    const QString name = network.stations().first().name;
    // An entry is known by its stamp and its user, joined by an underscore. Later changes and the
    // removal find it by this reference.
    const QString reference = QStringLiteral("20240312093000_operator");
    // The number after the reference tells what to do: 1 adds an entry, 2 changes one. The record
    // holds stamp, user, category, station and note.
    QCOMPARE(logbook.saveEntry(reference, 1,
                               QStringLiteral("20240312093000|operator|Storing|") + name +
                                   QStringLiteral("|Pump 2 tripped")),
             qint16(1));
    // The reference is taken by now, so adding it again answers 0 and leaves the first entry as it
    // was.
    QCOMPARE(
        logbook.saveEntry(reference, 1, QStringLiteral("20240312093000|operator|Storing||Again")),
        qint16(0));
    QCOMPARE(
        logbook.saveEntry(reference, 2, QStringLiteral("20240312093000|operator|Onderhoud||Reset")),
        qint16(1));
    // A record that cannot be read answers -1, to tell it from the 0 of a refused one. The entry
    // keeps its earlier change, as the next answer shows.
    QCOMPARE(logbook.saveEntry(reference, 2, QStringLiteral("garbled")), qint16(-1));
    // Begin and end are the same second, and the entry is still found: both ends belong to the
    // period.
    const QByteArray today =
        logbook.entries(QStringLiteral("20240312093000"), QStringLiteral("20240312093000"));
    // The answer has another order than the record sent: the user stands after the station, not
    // before the category. The station is empty because the change left it out.
    QCOMPARE(today, QByteArray("20240312093000|Onderhoud||operator|Reset"));
    QVERIFY(logbook.categories().split('|').contains("Onderhoud"));
    // The first removal answers 1; the second finds nothing under the reference and answers 0.
    QCOMPARE(logbook.deleteEntry(reference), qint16(1));
    QCOMPARE(logbook.deleteEntry(reference), qint16(0));
}

/// The display logged on to a demo server as `operator`, at 1280 x 800.
struct LogbookDemoDisplay : DemoDisplay
{
    // Hides the base's start() with one that also logs on, and returns true when both a user and
    // the stations are in the store.
    bool start()
    {
        if (!DemoDisplay::start(QStringLiteral("operator")))
            return false;
        // The station tree fills the store's stations, which the lists name events by.
        registerStationsArea(*window);
        // A fixed size keeps the number of visible rows, and so the screenshots, alike between
        // runs.
        window->resize(1280, 800);
        window->show();
        window->logOnSession().logInOrOut();
        // Logged on with the stations known, as an operator finds the display.
        return QTest::qWaitFor([this] {
            return window->dataStore().userId() > 0 && !window->dataStore().stations().isEmpty();
        });
    }

    /// Shows the window maximized in the display's work area, as a host would.
    void show(QWidget *module)
    {
        QMdiSubWindow *sub = window->mdiArea()->addSubWindow(module);
        // Closing the sub window deletes it, and the module inside goes with it.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(module->windowTitle());
        sub->showMaximized();
    }
};

void tst_DemoLogbook::theDisplayShowsTheLogbookWindow()
{
    // The display and the server run on the real clock here.
    LogbookDemoDisplay display;
    QVERIFY(display.start());
    MainWindow &window = *display.window;
    ScriptedPrompter &prompter = display.prompter;
    const bool screenshot = !demoScreenshotFile().isEmpty();

    // No menu opens the window: it is built as a host would build it.
    auto *logbook =
        new LogboekWidget(&window.client(), &window.dataStore(), QString(), &window, 32);
    display.show(logbook);
    QTRY_VERIFY(logbook->model()->rowCount() > 0);
    QTRY_VERIFY(logbook->categories().contains(QStringLiteral("Storing")));
    // The rows before the test adds its own; the demo's history makes this number differ from run
    // to run.
    const int loaded = logbook->model()->rowCount();

    // A new entry, confirmed by the server.
    prompter.answerDialog([](QDialog &dialog) {
        auto *stations = dialog.findChild<QComboBox *>(QStringLiteral("cbStation"));
        stations->setCurrentIndex(1);
        // The category is typed into the combo box, not picked, so the text does not depend on
        // which categories are listed.
        dialog.findChild<QComboBox *>(QStringLiteral("cbCategory"))
            ->setEditText(QStringLiteral("Storing"));
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("teNote"))
            ->setPlainText(QStringLiteral("Pump 2 tripped, reset on site"));
        return int(QDialog::Accepted);
    });
    logbook->newEntry();
    QTRY_COMPARE(logbook->model()->rowCount(), loaded + 1);
    // A confirmed entry is appended to the model, so it is the last row there, wherever the table
    // shows it.
    const int added = logbook->model()->rowCount() - 1;
    QCOMPARE(logbook->model()->row(added).text, QStringLiteral("Pump 2 tripped, reset on site"));
    if (screenshot)
        QVERIFY(window.grab().save(demoScreenshotFile()));

    // Changed: the note.
    const QString reference = logbook->model()->row(added).reference;
    // The table shows the model through two proxies, first the filter and then the page, so the
    // row is mapped through both in that order. The index is invalid when the entry is filtered
    // out or on another page.
    const QModelIndex shown = logbook->pageModel()->mapFromSource(
        logbook->filterModel()->mapFromSource(logbook->model()->index(added, 0)));
    QVERIFY(shown.isValid());
    prompter.answerDialog([](QDialog &dialog) {
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("teNote"))
            ->setPlainText(QStringLiteral("Pump 2 replaced"));
        return int(QDialog::Accepted);
    });
    logbook->editLogEntry(shown);
    // The change updates the same row; no second one is added for it.
    QTRY_COMPARE(logbook->model()->row(added).text, QStringLiteral("Pump 2 replaced"));

    // Deleted from the context menu.
    logbook->setMenuRunner([](QMenu &, const QPoint &) {});
    auto *table = logbook->findChild<QTableView *>(QStringLiteral("tableView"));
    // The menu runner set above does nothing, so the test does not block on an open menu. Showing
    // the menu at the row's centre still tells the widget which entry is meant, and deleteEntry(),
    // which takes no row, follows it.
    logbook->showLogContextMenu(table->visualRect(shown).center());
    logbook->deleteEntry();
    // Looked up by reference, because the rows behind a removed one move up.
    QTRY_VERIFY(logbook->model()->rowsOfReference(reference).isEmpty());
    // No message was shown, so none of the three changes was reported as failed.
    QCOMPARE(prompter.messages(), QStringList());
}

void tst_DemoLogbook::theDisplayShowsTheOlderEventList()
{
    LogbookDemoDisplay display;
    QVERIFY(display.start());
    MainWindow &window = *display.window;
    auto *events = new EventWidget(&window.client(), &window.dataStore(), QString(), &window, 32);
    display.show(events);
    // The rows and the categories are waited for apart, as either may be there first.
    QTRY_VERIFY(events->model()->rowCount() > 0);
    QTRY_VERIFY(events->categories().contains(QStringLiteral("Storing")));
    // The demo's history: stations by name, the newest event on top.
    const QAbstractItemModel &page = *events->pageModel();
    QVERIFY(page.rowCount() > 0);
    QStringList stations;
    // Reads the model and not the page, so that a station further down the list counts too.
    for (const EventRow &row : events->model()->rows())
        stations.append(row.station);
    QVERIFY2(stations.contains(QStringLiteral("Gemaal Noorderpolder")),
             qPrintable(stations.mid(0, 5).join(QLatin1Char(','))));
    // Compares the stamps of the first and last rows on the page; equal ones are allowed, as
    // events can share a second.
    QVERIFY(page.index(0, 0).data(SortFilterProxyModel::StampRole).toLongLong() >=
            page.index(page.rowCount() - 1, 0).data(SortFilterProxyModel::StampRole).toLongLong());
    if (!demoScreenshotFile().isEmpty())
        QVERIFY(window.grab().save(demoScreenshotFile()));

    // A user event, confirmed by the server, joins the list.
    const int loaded = events->model()->rowCount();
    display.prompter.answerDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("leEvent"))
            ->setText(QStringLiteral("Fence repaired"));
        return int(QDialog::Accepted);
    });
    events->addEvent();
    // The row is counted in the model once the server has confirmed the event, not when the dialog
    // closes.
    QTRY_COMPARE(events->model()->rowCount(), loaded + 1);
    // In the model the new event comes last, though the page puts the newest on top.
    QCOMPARE(events->model()->rows().last().description, QStringLiteral("Fence repaired"));
    QCOMPARE(display.prompter.messages(), QStringList());
}

QTEST_MAIN(tst_DemoLogbook)
#include "tst_demologbook.moc"
