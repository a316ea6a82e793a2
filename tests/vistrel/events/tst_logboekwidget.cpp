// Copyright (c) Vistrel developers
#include "events/logboekwidget.h"

#include "accesslevels.h"
#include "alarmbench.h"
#include "clientlistbench.h"
#include "answerslots.h"
#include "core/clock.h"
#include "data/numberfilterproxymodel.h"
#include "events/logbookmodel.h"
#include "lists/modelcsvwriter.h"
#include "net/tcpclient.h"
#include "testtext.h"
#include "textmodel.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

// The clock starts on this date because February before it has only 28 days: a calendar month back
// is 15 February, while 31 days back is 12 February. The period tests rely on that gap of three
// days.
const QDateTime logbookNow(QDate(2023, 3, 15), QTime(10, 0));
// The level held under key 28 decides whether the window may write. The test without the right
// passes the same key with the read level instead.
const QMap<int, int> logbookRights = {{28, accesslevel::write}};

/// Two entries of 13 March 2023 and one of 1 March, as answer 250 sends them.
const QByteArray threeEntries = "20230313101500|Storing|Noorderpolder|jan|Pump 2 tripped;"
                                "20230313120000||Pumping station|piet|Checked;"
                                "20230301080000|Onderhoud|Los gemaal|jan|Grease, bearings";

// The fields of request 249 in the order in which they travel. Both period ends are kept as text
// of the form yyyyMMddHHmmss, so a test compares exactly what was sent.
struct LogbookRequest
{
    qint16 widgetRef = 0;
    quint16 userId = 0;
    QString start;
    QString end;
};

// The fields of request 251 after its leading widget reference, which the reader drops. The text
// is held unpacked, so tests compare it without regard to the compression level that was used.
struct EntryRequest
{
    quint16 userId = 0;
    QString reference;
    QString month;
    quint16 action = 0;
    QString text;
};

// The frame is read front to back, so these reads have to follow the order in which the fields
// were written. Each has its own statement, which fixes the order of evaluation.
LogbookRequest readLogbookRequest(const ReceivedRequest &request)
{
    wire::FrameReader reader = request.reader();
    LogbookRequest read;
    read.widgetRef = reader.readInt16();
    read.userId = reader.readUInt16();
    read.start = reader.readString();
    read.end = reader.readString();
    return read;
}

// Decodes request 251 by the same sequential rule. The payload is the last field, and the level
// just before it tells how the payload must be unpacked.
EntryRequest readEntryRequest(const ReceivedRequest &request)
{
    wire::FrameReader reader = request.reader();
    // The widget reference is not kept, but it must still be read, or each later field would be
    // taken from the wrong bytes.
    reader.readInt16();
    EntryRequest read;
    read.userId = reader.readUInt16();
    read.reference = reader.readString();
    read.month = reader.readString();
    read.action = reader.readUInt16();
    const qint16 level = reader.readInt16();
    const QByteArray payload = reader.readByteArray();
    // Level 0 means the bytes are plain text; at another level they went through qCompress. The
    // result is turned into text as Latin-1, the character set in which entries are sent.
    read.text = QString::fromLatin1(level == 0 ? payload : qUncompress(payload));
    return read;
}

} // namespace

// Drives a real logbook window against a scripted server. A test opens the window with
// makeWindow(), feeds it with answerList() or a hand-made frame, operates it through its widgets
// or public methods, and then looks at its models and at the requests the server received.
// Dialogs, message boxes and file choices are met by the prompter, whose answer has to be set
// before the call that needs it.
class tst_LogboekWidget : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each test function and around each data row, so a
    // test finds a new bench with no requests counted yet.
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void asksForTheFirstPeriod_data();
    void asksForTheFirstPeriod();
    void filtersAPeriodInsideTheLoadedOne();
    void readsTheLogbookAnswer();
    void keepsTheRowsOnAnEmptyAnswer();
    void fillsTheCategories();
    void filtersByStationAndCell();
    void sendsANewAndAChangedEntry();
    void refusesASeparatorInTheNote();
    void deletesWithoutAQuestion();
    void confirmationsFindRowsOnOtherPages();
    void showsTheFailureBoxes();
    void disablesWritingWithoutTheRight();
    void exportsEveryFilteredRow();

private:
    LogboekWidget *makeWindow(const QMap<int, int> &rights = logbookRights,
                              const QString &station = QString());
    void answerList(const QByteArray &text, qint16 compression = 0);
    QList<LogbookRequest> logbookRequests();
    void openMenuOn(int row, int column);

    ClientListBench m_list;
    // The prompter and the bench belong to m_list; these two pointers only borrow them and are
    // valid between init() and cleanup().
    ScriptedPrompter *m_prompter = nullptr;
    AlarmBench *m_bench = nullptr;
    // A guarded pointer, which turns null when the window is destroyed. Deleting it in cleanup()
    // is therefore harmless when no window is left.
    QPointer<LogboekWidget> m_window;
};

void tst_LogboekWidget::init()
{
    // Test mode redirects the standard paths to test locations, so a run leaves the settings and
    // data of the real user alone.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_list.start(logbookNow, {249, 251, 253, 274}));
    m_prompter = m_list.prompter.get();
    m_bench = m_list.bench.get();
}

void tst_LogboekWidget::cleanup()
{
    // The window goes first, while the client and the bench it was opened on still exist. Only
    // then are the borrowed pointers cleared and their owner stopped.
    delete m_window;
    m_bench = nullptr;
    m_prompter = nullptr;
    m_list.stop();
}

LogboekWidget *tst_LogboekWidget::makeWindow(const QMap<int, int> &rights, const QString &station)
{
    m_window = m_list.open<LogboekWidget>(rights, station);
    return m_window;
}

// Delivers the text as answer 250, packed at the given level. The reference is looked up for the
// current window at each call. A failing QVERIFY leaves only this helper, so the calling test runs
// on and may report further failures.
void tst_LogboekWidget::answerList(const QByteArray &text, qint16 compression)
{
    const qint16 reference = m_bench->client->lowestReference(m_window);
    QVERIFY(m_bench->deliver({FrameWriter::frame(250, reference, qint16(1), compression,
                                                 fake::packed(text, compression))}));
}

// Returns the logbook requests received since the bench started, not just the new ones, so tests
// compare running totals. Posted events are sent first because a request may still wait in the
// event queue; the sync then gives the server time to receive it.
QList<LogbookRequest> tst_LogboekWidget::logbookRequests()
{
    QCoreApplication::sendPostedEvents();
    m_bench->sync();
    QList<LogbookRequest> read;
    for (const ReceivedRequest &request : m_bench->requests(249))
        read.append(readLogbookRequest(request));
    return read;
}

// Puts the window in the state it has after a right click on a cell. The empty runner replaces the
// opening of the menu, which would otherwise wait for a user, and a test then calls the menu's
// action itself. The row counts within the table's current page.
void tst_LogboekWidget::openMenuOn(int row, int column)
{
    QTableView *table = child<QTableView>(m_window, "tableView");
    m_window->setMenuRunner([](QMenu &, const QPoint &) {});
    const QRect cell = table->visualRect(table->model()->index(row, column));
    m_window->showLogContextMenu(cell.center());
}

void tst_LogboekWidget::offersTheAnswerSlotsOfTheCatalogue()
{
    // The answers carry the number of their request plus one: 249 is answered by 250 and 274 by
    // 275. Comparing with an empty list, instead of testing a flag, makes a failure print what is
    // missing.
    QCOMPARE(missingAnswerSlots(LogboekWidget::staticMetaObject, {250, 252, 254, 275}),
             QStringList());
}

void tst_LogboekWidget::asksForTheFirstPeriod_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QDate>("startEdit");
    QTest::addColumn<bool>("refreshAsks");
    // The request and the date edit count back differently. From 15 March a calendar month gives
    // 15 February and 31 days give 12 February, so the first refresh reaches three days before the
    // loaded period and has to ask.
    QTest::newRow("15 March: a month back, but the date edit shows 31 days back")
        << logbookNow << s("20230215000000") << QDate(2023, 2, 12) << true;
    // July has 31 days, so both ways of counting back end on 15 July. The loaded period already
    // covers the date edit and the refresh sends nothing.
    QTest::newRow("15 August: both 15 July")
        << QDateTime(QDate(2023, 8, 15), QTime(10, 0)) << s("20230715000000")
        << QDate(2023, 7, 15) << false;
}

void tst_LogboekWidget::asksForTheFirstPeriod()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, start);
    QFETCH(QDate, startEdit);
    QFETCH(bool, refreshAsks);
    // The clock is set before the window opens, because the window derives its first period and
    // sends its first request while opening.
    m_list.clock->setNow(now);
    makeWindow();
    QList<LogbookRequest> asked = logbookRequests();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().widgetRef, m_bench->client->lowestReference(m_window));
    QCOMPARE(asked.first().userId, quint16(5));
    QCOMPARE(asked.first().start, start);
    // The period runs to the last second of today, so entries made later on the same day fall
    // inside it.
    QCOMPARE(asked.first().end, now.date().toString(s("yyyyMMdd")) + s("235959"));
    QCOMPARE(m_bench->requests(274).size(), 1);
    QCOMPARE(child<QDateEdit>(m_window, "deStart")->date(), startEdit);
    QVERIFY(!child<QPushButton>(m_window, "monthButton")->isChecked());

    answerList(threeEntries);
    // What counts as loaded is the start that was asked for, not the date edit. The refresh below
    // compares against this value.
    QCOMPARE(m_window->loadedBegin().date().toString(s("yyyyMMdd")) + s("000000"), start);
    child<QPushButton>(m_window, "refreshButton")->click();
    asked = logbookRequests();
    QCOMPARE(asked.size(), refreshAsks ? 2 : 1);
    if (refreshAsks)
        QCOMPARE(asked.last().start, startEdit.toString(s("yyyyMMdd")) + s("000000"));
}

void tst_LogboekWidget::filtersAPeriodInsideTheLoadedOne()
{
    makeWindow();
    answerList(threeEntries);
    QPushButton *month = child<QPushButton>(m_window, "monthButton");
    month->click();
    QCOMPARE(logbookRequests().size(), 2); // 12 February lies before the loaded 15 February
    answerList(threeEntries);

    // After the month was loaded, the week lies wholly inside it, so the click filters the rows at
    // hand and the total stays at two requests. The entry of 1 March drops out, and the two of 13
    // March remain, newest first.
    child<QPushButton>(m_window, "weekButton")->click();
    QCOMPARE(logbookRequests().size(), 2);
    QVERIFY(!month->isChecked());
    QCOMPARE(columnTexts(*m_window->pageModel(), LogbookModel::UserColumn),
             (QStringList{s("piet"), s("jan")}));
    // Clicking the checked button unchecks it and changes nothing.
    QPushButton *week = child<QPushButton>(m_window, "weekButton");
    week->click();
    QVERIFY(!week->isChecked());
    QCOMPARE(m_window->pageModel()->rowCount(), 2);
    QCOMPARE(logbookRequests().size(), 2);
}

void tst_LogboekWidget::readsTheLogbookAnswer()
{
    makeWindow();
    m_window->resetFilter(); // every loaded row, whatever its day
    // The level 6 sends this answer through the unpacking as well. The added text holds an empty
    // record and one whose stamp has seven digits; both still become rows, which makes five.
    answerList(QByteArray(threeEntries) + ";;2023031|x|y|z|bad stamp", 6);
    const LogbookModel &model = *m_window->model();
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.row(1).category, QString());
    QCOMPARE(model.row(1).station, s("Pumping station"));
    // A reference is the raw stamp, an underscore and the user. The empty record therefore yields
    // just "_", and a stamp that cannot be shown as a date still appears in its reference
    // unchanged.
    QCOMPARE(model.row(1).reference, s("20230313120000_piet"));
    QCOMPARE(model.row(3).reference, s("_"));
    QCOMPARE(model.index(4, 0).data().toString(), QString());
    QCOMPARE(model.row(4).reference, s("2023031_z"));
    QCOMPARE(model.index(0, 0).data().toString(), s("13-03-2023 10:15:00"));
    QCOMPARE(model.index(0, 0).data(Qt::UserRole).toString(), s("20230313101500_jan"));
    // Newest first.
    QCOMPARE(columnTexts(*m_window->filterModel(), 0).first(), s("13-03-2023 12:00:00"));
    QCOMPARE(child<QLabel>(m_window, "lbTotal")->text().toInt(),
             m_window->pageModel()->pageCount());
}

void tst_LogboekWidget::keepsTheRowsOnAnEmptyAnswer()
{
    makeWindow();
    answerList(threeEntries);
    // Counted after the first answer, so that only the two empty ones, plain and packed, add to
    // it. Each must still end the progress display, although neither touches the rows.
    const int before = m_bench->log.count(s("updateProgressBar:-1"));
    answerList(QByteArray());
    answerList(QByteArray(), 6);
    QCOMPARE(m_window->model()->rowCount(), 3);
    QCOMPARE(m_bench->log.count(s("updateProgressBar:-1")), before + 2);
}

void tst_LogboekWidget::fillsTheCategories()
{
    makeWindow();
    // The trailing "|" yields a third, empty category. Together with the blank first item the box
    // holds four, and the empty category stands before Onderhoud, so the box does not follow the
    // order of the answer.
    m_window->responseLogboekCategories(0, "Storing|Onderhoud|");
    QComboBox *categories = child<QComboBox>(m_window, "cbCategory");
    QCOMPARE(categories->count(), 4);
    QCOMPARE(categories->itemText(0), QString());
    QCOMPARE(categories->itemText(1), QString());
    QCOMPARE(categories->itemText(2), s("Onderhoud"));
    // An empty payload is no list of categories: the three known ones stay.
    m_window->responseLogboekCategories(0, QByteArray());
    QCOMPARE(m_window->categories().size(), 3);
}

void tst_LogboekWidget::filtersByStationAndCell()
{
    makeWindow(logbookRights, s("001 Noorderpolder"));
    QComboBox *stations = child<QComboBox>(m_window, "cbStation");
    QCOMPARE(stations->currentText(), s("001 Noorderpolder"));
    answerList(threeEntries);
    m_window->resetFilter();
    // The rows hold bare station names, so the number in front has to be dropped before comparing.
    // What is left, "Pumping", is contained in "Pumping station".
    m_window->setStationFilter(s("007 Pumping"));
    QCOMPARE(columnTexts(*m_window->filterModel(), LogbookModel::StationColumn),
             QStringList{s("Pumping station")});

    // A chosen station matches exactly; a typed one by containment.
    m_window->resetFilter();
    stations->setCurrentIndex(stations->findText(s("001 Noorderpolder")));
    // 1 March lies inside the loaded period, so the refresh only applies the form to the rows
    // already there. One of the three entries has exactly the chosen station.
    child<QDateEdit>(m_window, "deStart")->setDate(QDate(2023, 3, 1));
    child<QPushButton>(m_window, "refreshButton")->click();
    QCOMPARE(m_window->filterModel()->rowCount(), 1);
    QVERIFY(m_window->filterModel()->exactMatch());
    QCOMPARE(m_window->filterModel()->exactMatchColumn(), int(LogbookModel::StationColumn));

    // Add to filter on a Date/Time cell shows that day.
    m_window->resetFilter();
    openMenuOn(2, LogbookModel::StampColumn);
    // Read before the filter is applied, since row 2 may be another entry afterwards. The first
    // ten characters of "01-03-2023 08:00:00" are the day in the form the date edit is compared
    // with.
    const QString day = m_window->pageModel()->index(2, 0).data().toString().left(10);
    m_window->addToFilter();
    QCOMPARE(child<QDateEdit>(m_window, "deEnd")->date().toString(s("dd-MM-yyyy")), day);
    for (const QString &shown : columnTexts(*m_window->filterModel(), 0))
        QVERIFY(shown.startsWith(day));

    // A click beside the rows leaves nothing to act on.
    QTableView *table = child<QTableView>(m_window, "tableView");
    // Two pixels above the lower edge of the viewport lies below the last of three rows. The click
    // must also forget the cell of the earlier menu, or the two calls below would act on that one.
    m_window->showLogContextMenu(QPoint(5, table->viewport()->height() - 2));
    const int rows = m_window->filterModel()->rowCount();
    m_window->removeFromFilter();
    m_window->deleteEntry();
    QCOMPARE(m_window->filterModel()->rowCount(), rows);
}

void tst_LogboekWidget::sendsANewAndAChangedEntry()
{
    // The stamp of a new entry comes from this clock: 14:05:09 on 3 February 2024 becomes
    // 20240203140509, and its first six digits become the month sent along.
    m_list.clock->setNow(QDateTime(QDate(2024, 2, 3), QTime(14, 5, 9)));
    makeWindow();
    m_window->responseLogboekCategories(0, "Storing|Onderhoud");
    m_prompter->answerDialog([](QDialog &dialog) {
        auto *categories = dialog.findChild<QComboBox *>(s("cbCategory"));
        // This category is not among the two received. Typing it is allowed, and the window adds
        // it to its own list without waiting for an answer.
        categories->setEditText(s("Inspectie"));
        auto *stations = dialog.findChild<QComboBox *>(s("cbStation"));
        stations->setCurrentIndex(stations->findText(s("007 Pumping station")));
        dialog.findChild<QPlainTextEdit *>(s("teNote"))->setPlainText(s("Fence repaired"));
        return int(QDialog::Accepted);
    });
    m_window->newEntry();
    QVERIFY(m_window->categories().contains(s("Inspectie")));

    answerList("20240201093000||Los gemaal|jan|Dry run");
    m_prompter->answerDialog([](QDialog &) {
        // The station by its shown name and the missing category are kept.
        return int(QDialog::Accepted);
    });
    m_window->editLogEntry(m_window->pageModel()->index(0, 1));

    QCoreApplication::sendPostedEvents();
    QVERIFY(m_bench->sync());
    const QList<ReceivedRequest> sent = m_bench->requests(251);
    QCOMPARE(sent.size(), 2);
    const EntryRequest added = readEntryRequest(sent.at(0));
    QCOMPARE(added.userId, quint16(5));
    QCOMPARE(added.reference, s("20240203140509_operator"));
    QCOMPARE(added.month, s("202402"));
    QCOMPARE(added.action, quint16(1));
    // An entry goes out as stamp, user, category, station, text, whereas the list answer has the
    // user after the station. The station chosen as "007 Pumping station" travels without its
    // number.
    QCOMPARE(added.text, s("20240203140509|operator|Inspectie|Pumping station|Fence repaired"));
    const EntryRequest changed = readEntryRequest(sent.at(1));
    // A changed entry keeps the stamp and the user it was made with, since these form its
    // reference. Its action is 2, where a new entry has 1.
    QCOMPARE(changed.reference, s("20240201093000_jan"));
    QCOMPARE(changed.month, s("202402"));
    QCOMPARE(changed.action, quint16(2));
    QCOMPARE(changed.text, s("20240201093000|jan||Los gemaal|Dry run"));
    // Each is followed by the categories (after the one at opening).
    QCOMPARE(m_bench->requests(274).size(), 3);
}

void tst_LogboekWidget::refusesASeparatorInTheNote()
{
    makeWindow();
    QStringList shown;
    // Presses OK five times in the same open dialog, each time with one thing wrong. A refusal
    // leaves the dialog open, so its own result is returned at the end instead of a fixed
    // Accepted.
    m_prompter->answerDialog([&](QDialog &dialog) {
        dialog.findChild<QComboBox *>(s("cbCategory"))->setEditText(s("Storing"));
        dialog.findChild<QPlainTextEdit *>(s("teNote"))->setPlainText(s("a|b"));
        dialog.findChild<QPushButton *>(s("okButton"))->click();
        dialog.findChild<QComboBox *>(s("cbCategory"))->setEditText(s("Storing; nacht"));
        dialog.findChild<QPlainTextEdit *>(s("teNote"))->setPlainText(s("ok"));
        dialog.findChild<QPushButton *>(s("okButton"))->click();
        dialog.findChild<QComboBox *>(s("cbCategory"))->setEditText(s("Storing"));
        dialog.findChild<QPlainTextEdit *>(s("teNote"))->setPlainText(QString());
        dialog.findChild<QPushButton *>(s("okButton"))->click();
        dialog.findChild<QComboBox *>(s("cbCategory"))->setEditText(QString());
        dialog.findChild<QPlainTextEdit *>(s("teNote"))->setPlainText(s("text"));
        dialog.findChild<QPushButton *>(s("okButton"))->click();
        // The entry travels as Latin-1: what it lacks went as "?".
        dialog.findChild<QComboBox *>(s("cbCategory"))->setEditText(s("Storing"));
        dialog.findChild<QPlainTextEdit *>(s("teNote"))
            ->setPlainText(QString::fromUtf8("Hek \xc5\x81\xc3\xb3\x64\xc5\xba\ngerepareerd"));
        dialog.findChild<QPushButton *>(s("okButton"))->click();
        return dialog.result();
    });
    m_window->newEntry();
    QCOMPARE(m_prompter->messages(),
             (QStringList{s("Note: it may not hold \"|\""), s("Category: it may not hold \";\""),
                          s("Enter a logmessage"), s("Select a category and/or station"),
                          QString::fromUtf8("Note: the character \"\xc5\x81\" cannot be sent "
                                            "(only Latin-1 characters can)")}));
    QVERIFY(m_bench->sync());
    QCOMPARE(m_bench->requests(251).size(), 0);
}

void tst_LogboekWidget::deletesWithoutAQuestion()
{
    makeWindow();
    answerList(threeEntries);
    m_window->resetFilter();
    // With the filter reset, row 0 is the newest entry, that of 13 March at 12:00. The reference
    // and the month checked below belong to it.
    openMenuOn(0, LogbookModel::TextColumn);
    m_window->deleteEntry();
    QCoreApplication::sendPostedEvents();
    QVERIFY(m_bench->sync());
    QCOMPARE(m_prompter->questions().size(), 0);
    const QList<ReceivedRequest> deleted = m_bench->requests(253);
    QCOMPARE(deleted.size(), 1);
    wire::FrameReader reader = deleted.first().reader();
    reader.readInt16();
    QCOMPARE(reader.readUInt16(), quint16(5));
    QCOMPARE(reader.readString(), s("20230313120000_piet"));
    QCOMPARE(reader.readString(), s("202303"));
    // One request for the categories at opening and one after the deletion.
    QCOMPARE(m_bench->requests(274).size(), 2);
    QCOMPARE(m_window->model()->rowCount(), 3); // until the answer
}

void tst_LogboekWidget::confirmationsFindRowsOnOtherPages()
{
    makeWindow();
    QByteArray many;
    // Builds stamps one minute apart from 10:00 on. The three padded digits are the last digit of
    // the hour and the two of the minute: minute 7 gives "007", so the stamp is 20230313100700.
    for (int minute = 0; minute < 50; ++minute)
        many += QByteArray("202303131") + QByteArray::number(minute).rightJustified(3, '0') +
                "00|Storing|Noorderpolder|jan|Entry " + QByteArray::number(minute) + ';';
    // Removes the last ";", which would otherwise end in an empty record and so in a 51st row.
    many.chop(1);
    answerList(many);
    m_window->pageModel()->setPage(0, 10); // 10:00 and 10:01 stand on the last page
    const QString first = s("20230313100000_jan");
    const qint16 reference = m_bench->client->lowestReference(m_window);
    // Confirms a change (action 2) and a deletion for rows outside the shown page, so they can be
    // found only by reference in the full model. The text has the field order of a sent entry, and
    // the sixth field, "x", is not taken into the row.
    QVERIFY(m_bench->deliver(
        {FrameWriter::frame(252, reference, first, qint16(1), quint16(2), qint16(0),
                            QByteArray("20230313100000|jan|Onderhoud|Los gemaal|Changed|x")),
         FrameWriter::frame(254, reference, s("20230313100100_jan"), s("202303"), qint16(1))}));
    QCOMPARE(m_window->model()->rowCount(), 49);
    const int row = m_window->model()->rowsOfReference(first).value(0, -1);
    QVERIFY(row >= 0);
    QCOMPARE(m_window->model()->row(row).category, s("Onderhoud"));
    QCOMPARE(m_window->model()->row(row).text, s("Changed"));
    QCOMPARE(m_window->model()->row(row).user, s("jan"));

    // A confirmed new entry becomes a row.
    QVERIFY(m_bench->deliver({FrameWriter::frame(
        252, reference, s("20230314080000_operator"), qint16(1), quint16(1), qint16(0),
        QByteArray("20230314080000|operator|Storing|Los gemaal|New one"))}));
    // The deletion left 49 rows, so the new entry is appended as row 49 and makes 50 again.
    QCOMPARE(m_window->model()->rowCount(), 50);
    QCOMPARE(m_window->model()->row(49).reference, s("20230314080000_operator"));
}

void tst_LogboekWidget::showsTheFailureBoxes()
{
    makeWindow();
    answerList(threeEntries);
    // A result of -3 for a known reference shows a box with the text and time of its row. The
    // unknown reference on the next line shows none. For the deletion 0 is the failing result, and
    // the row stays.
    m_window->responseSendLogboekEntry(s("20230313101500_jan"), -3, 2, 0, QByteArray());
    m_window->responseSendLogboekEntry(s("20990101000000_nobody"), -3, 1, 0, QByteArray());
    m_window->responseDeleteLogboekEntry(s("20230301080000_jan"), s("202303"), 0);
    QCOMPARE(m_prompter->messages(),
             (QStringList{s("ErrorCode: -3\n\nEntry: Pump 2 tripped\nDate/Time: 13-03-2023 "
                            "10:15:00\n"),
                          s("ErrorCode: 0\n\nEntry: Grease, bearings\nDate/Time: 01-03-2023 "
                            "08:00:00\n")}));
    QCOMPARE(m_prompter->questions().at(0).title, s("Error in saving log entry"));
    QCOMPARE(m_prompter->questions().at(1).title, s("Error in removing log entry"));
    QCOMPARE(m_window->model()->rowCount(), 3);
}

void tst_LogboekWidget::disablesWritingWithoutTheRight()
{
    makeWindow({{28, accesslevel::read}});
    const QList<QAction *> actions = m_window->contextMenu()->actions();
    QStringList disabled;
    for (const QAction *action : actions) {
        // Separators are actions too and have no text, so they are left out. The other entries
        // stay usable, because reading and filtering need no right to write.
        if (!action->isSeparator() && !action->isEnabled())
            disabled.append(action->text());
    }
    QCOMPARE(disabled, (QStringList{s("New"), s("Delete")}));
    QVERIFY(!child<QPushButton>(m_window, "exportButton")->isEnabled());
    answerList(threeEntries);
    // Starts as true, so the check fails if the dialog never opens. An entry may be opened for
    // reading, but even an accepted dialog sends nothing here.
    bool okEnabled = true;
    m_prompter->answerDialog([&](QDialog &dialog) {
        okEnabled = dialog.findChild<QPushButton *>(s("okButton"))->isEnabled();
        return int(QDialog::Accepted);
    });
    m_window->editLogEntry(m_window->pageModel()->index(0, 0));
    QVERIFY(!okEnabled);
    QVERIFY(m_bench->sync());
    QCOMPARE(m_bench->requests(251).size(), 0);
}

void tst_LogboekWidget::exportsEveryFilteredRow()
{
    QTemporaryDir folder;
    makeWindow();
    answerList(threeEntries);
    m_window->resetFilter();
    // One row per page, so an export limited to the shown page would give two lines instead of
    // four.
    m_window->pageModel()->setPage(0, 1);
    const QString path = folder.filePath(s("log"));
    m_prompter->answerPath(path);
    m_window->exportLog();
    QFile file(path + s(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QStringList> lines = ModelCsvWriter::read(file.readAll());
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), (QStringList{s("Date/Time"), s("Category"), s("Station"), s("User"),
                                      s("Description")}));
    // The oldest entry comes last. Its comma is also the separator of the file, so reading it back
    // whole shows that the field was quoted.
    QCOMPARE(lines.at(3).at(4), s("Grease, bearings"));

    // The folder "missing" does not exist, so the file cannot be opened for writing and the user
    // must be told.
    m_prompter->answerPath(folder.filePath(s("missing/log.csv")));
    m_window->exportLog();
    QVERIFY(m_prompter->messages().last().startsWith(s("The logbook was not exported.")));
}

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the class with Q_OBJECT is declared in this source file instead of a header.
QTEST_MAIN(tst_LogboekWidget)
#include "tst_logboekwidget.moc"
