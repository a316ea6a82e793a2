// Copyright (c) Vistrel developers
#include "events/eventwidget.h"

#include "accesslevels.h"
#include "alarmbench.h"
#include "clientlistbench.h"
#include "answerslots.h"
#include "core/clock.h"
#include "data/numberfilterproxymodel.h"
#include "data/sortfilterproxymodel.h"
#include "events/eventlistmodel.h"
#include "lists/modelcsvwriter.h"
#include "net/tcpclient.h"
#include "testtext.h"
#include "textmodel.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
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

// The clock the bench starts with. The expected periods below are counted back from this day, so
// changing it changes them all.
const QDateTime olderNow(QDate(2012, 3, 20), QTime(10, 0));
const QMap<int, int> olderEventRights = {{2, accesslevel::write}};

/// A period answer (108): delta-coded stamps, a station by number, an unknown number and a
/// name, a record with a group path, one of nine fields, and an event of today.
const QByteArray olderEvents = "101|12|NIV|P1|Level high|20120305142210|Alarm|1.8|jan|;"
                               "102|99|NIV|P2|Level low|2233|Alarm|0.4|piet|checked;"
                               "103|Los gemaal|LOG|Log|Note, with comma|0312080000|System||"
                               "operator|x|Polders|Noord;"
                               "104|7|a|b|c|20120319|d|e|f;"
                               "105|7|SP|Set|Setpoint sent|20120320090000|Setpoint|1.45|admin|";

struct PeriodRequest
{
    QString start;
    QString end;
};

// Returns all period requests since the bench started, not just the new ones, so the tests compare
// running totals: 1 after opening, 3 after two further requests.
QList<PeriodRequest> periodRequests(AlarmBench &bench)
{
    // Work still posted to the event loop has to run before the sync, or a request it sends could
    // be missed in the count.
    QCoreApplication::sendPostedEvents();
    bench.sync();
    QList<PeriodRequest> read;
    for (const ReceivedRequest &request : bench.requests(108)) {
        wire::FrameReader reader = request.reader();
        // The fields can be read in their order alone, so the leading number is taken off before
        // the two dates.
        reader.readInt16();
        PeriodRequest period;
        period.start = reader.readString();
        period.end = reader.readString();
        read.append(period);
    }
    return read;
}

} // namespace

class tst_EventWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void asksOnlyOutsideTheLoadedRange();
    void readsThePeriodAnswer();
    void filtersOnTheClient();
    void sendsACommentForTheEventsMonth();
    void addsAUserEvent();
    void addEventRefusesASeparatorByName_data();
    void addEventRefusesASeparatorByName();
    void exportsEveryFilteredRowInTheHeadersOrder();

private:
    EventWidget *makeWindow(const QMap<int, int> &rights = olderEventRights,
                            const QString &station = QString());
    void answerPeriod(const QByteArray &text, qint16 compression = 0);

    // Owns the prompter and the bench. The two raw pointers below borrow from it and hold between
    // init() and cleanup().
    ClientListBench m_list;
    ScriptedPrompter *m_prompter = nullptr;
    AlarmBench *m_bench = nullptr;
    // Turns null when the window is deleted, so a test may delete its window itself and cleanup()
    // can still delete without harm.
    QPointer<EventWidget> m_window;
};

// Runs before each test function, so no requests, messages or rows carry over from one test to the
// next.
void tst_EventWidget::init()
{
    // Sends the standard paths to test locations, which keeps the settings and files of the user
    // out of reach.
    QStandardPaths::setTestModeEnabled(true);
    // The four numbers are the requests that the tests below count or read back.
    QVERIFY(m_list.start(olderNow, {108, 211, 272, 274}));
    m_prompter = m_list.prompter.get();
    m_bench = m_list.bench.get();
}

// The window goes first, while the client it talks to still exists. The borrowed pointers are
// cleared before stop() ends what they point to.
void tst_EventWidget::cleanup()
{
    delete m_window;
    m_bench = nullptr;
    m_prompter = nullptr;
    m_list.stop();
}

EventWidget *tst_EventWidget::makeWindow(const QMap<int, int> &rights, const QString &station)
{
    m_window = m_list.open<EventWidget>(rights, station);
    return m_window;
}

// Answers under the lowest reference the client holds for the window. The compression is used
// twice, as a field of the frame and to pack the text, and the two must agree for the widget to
// unpack it.
void tst_EventWidget::answerPeriod(const QByteArray &text, qint16 compression)
{
    const qint16 reference = m_bench->client->lowestReference(m_window);
    QVERIFY(m_bench->deliver(
        {FrameWriter::frame(108, reference, compression, fake::packed(text, compression))}));
}

void tst_EventWidget::offersTheAnswerSlotsOfTheCatalogue()
{
    // Number 108 serves as request and answer alike, while the other three are one above the
    // requests 211, 272 and 274. The check reads the meta object, so it needs no window.
    QCOMPARE(missingAnswerSlots(EventWidget::staticMetaObject, {108, 212, 273, 275}),
             QStringList());
}

void tst_EventWidget::asksOnlyOutsideTheLoadedRange()
{
    // Opening the window already sends the first period request and one request 274, without a
    // click.
    makeWindow();
    QList<PeriodRequest> asked = periodRequests(*m_bench);
    QCOMPARE(asked.size(), 1);
    // The first period starts 31 days before today: 20 March back over the 29 days of February
    // 2012 is 18 February. It runs from the first to the last second of its days.
    QCOMPARE(asked.first().start, s("20120218000000"));
    QCOMPARE(asked.first().end, s("20120320235959"));
    QCOMPARE(m_bench->requests(274).size(), 1);
    answerPeriod(olderEvents);
    QCOMPARE(m_window->loadedBegin().date(), QDate(2012, 2, 18));

    // Inside the loaded range only the filter changes.
    child<QPushButton>(m_window, "refreshButton")->click();
    child<QPushButton>(m_window, "dayButton")->click();
    // Of the four loaded rows, just the event of 20 March falls on today.
    QCOMPARE(columnTexts(*m_window->pageModel(), 0), QStringList{s("20-03-2012 09:00:00")});
    child<QPushButton>(m_window, "weekButton")->click();
    QVERIFY(!child<QPushButton>(m_window, "dayButton")->isChecked());
    // The next older event is of 12 March, eight days back, so the week shows the same single row
    // as the day.
    QCOMPARE(m_window->pageModel()->rowCount(), 1);
    child<QPushButton>(m_window, "monthButton")->click();
    QCOMPARE(m_window->pageModel()->rowCount(), 4);
    // Still the request from opening: refresh, day, week and month were all served from the loaded
    // rows.
    QCOMPARE(periodRequests(*m_bench).size(), 1);

    // One day before the loaded range asks again, and so does the year.
    child<QDateEdit>(m_window, "dateBegin")->setDate(QDate(2012, 2, 17));
    child<QPushButton>(m_window, "refreshButton")->click();
    child<QPushButton>(m_window, "yearButton")->click();
    asked = periodRequests(*m_bench);
    // The opening request, the refresh from 17 February and the year. The last two go out although
    // neither has been answered.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.at(1).start, s("20120217000000"));
    // The year counts 365 days back. The period holds 29 February 2012, so it starts on 21 March
    // and not on 20 March.
    QCOMPARE(asked.at(2).start, s("20110321000000"));
}

void tst_EventWidget::readsThePeriodAnswer()
{
    makeWindow();
    // Compression 6 takes the unpacking path; the later answers in this test use 0 and arrive as
    // plain text.
    answerPeriod(olderEvents, 6);
    const EventListModel &model = *m_window->model();
    QCOMPARE(model.columnCount(), 9);
    QCOMPARE(columnTexts(model, 0),
             (QStringList{s("05-03-2012 14:22:10"), s("05-03-2012 14:22:33"),
                          s("12-03-2012 08:00:00"), s("20-03-2012 09:00:00")}));
    // Station numbers 12 and 7 become names, the unknown 99 stays a number and a station sent as
    // text is kept.
    QCOMPARE(columnTexts(model, 1),
             (QStringList{s("Noorderpolder"), s("99"), s("Los gemaal"), s("Pumping station")}));
    QCOMPARE(columnTexts(model, 8), (QStringList{QString(), s("checked"), s("x"), QString()}));
    // The record id travels in the user role of the first column. It is what a comment request
    // names the event by.
    QCOMPARE(model.index(2, 0).data(Qt::UserRole).toString(), s("103"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), s("Type"));
    // Newest first.
    QCOMPARE(m_window->pageModel()->index(0, 3).data().toString(), s("Setpoint sent"));
    // Four rows give "1" here, so the label does not count rows. An empty list gives "0" and
    // leaves cbPage without entries.
    QCOMPARE(child<QLabel>(m_window, "lbTotal")->text(), s("1"));

    // Short stamps before the first whole one name no time; an empty answer empties the list.
    answerPeriod("1|12|a|b|c|2233|t|v|u|;2|12|a|b|c|4455|t|v|u|");
    QCOMPARE(model.rowCount(), 0);
    answerPeriod(olderEvents);
    answerPeriod(QByteArray());
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(child<QLabel>(m_window, "lbTotal")->text(), s("0"));
    QCOMPARE(child<QComboBox>(m_window, "cbPage")->count(), 0);
}

void tst_EventWidget::filtersOnTheClient()
{
    // The station text passed in is a part of the entry "007 Pumping station" and still finds its
    // row, since it is matched by containment.
    makeWindow(olderEventRights, s("007 Pumping"));
    QCOMPARE(child<QComboBox>(m_window, "cboStation")->currentText(), s("007 Pumping"));
    answerPeriod(olderEvents);
    QCOMPARE(columnTexts(*m_window->filterModel(), 1), QStringList{s("Pumping station")});

    // A chosen station matches its name exactly, typed text by containment.
    QComboBox *stations = child<QComboBox>(m_window, "cboStation");
    // The entry carries a number in front that the cells do not have, so the exact match must be
    // made on the name "Noorderpolder" alone.
    stations->setCurrentIndex(stations->findText(s("001 Noorderpolder")));
    child<QPushButton>(m_window, "refreshButton")->click();
    QVERIFY(m_window->filterModel()->exactMatch());
    QCOMPARE(columnTexts(*m_window->filterModel(), 1), QStringList{s("Noorderpolder")});
    // Text set in the edit field counts as typed. The capitals also show that containment ignores
    // case.
    stations->setEditText(s("GEMAAL"));
    child<QPushButton>(m_window, "refreshButton")->click();
    QVERIFY(!m_window->filterModel()->exactMatch());
    QCOMPARE(columnTexts(*m_window->filterModel(), 1), QStringList{s("Los gemaal")});

    // Add to filter on a date cell bounds the list to that day; Remove and reset widen it.
    m_window->resetFilter();
    QCOMPARE(m_window->filterModel()->rowCount(), 4);
    QTableView *table = child<QTableView>(m_window, "tableView");
    // A real menu would wait for a click and block the test. This runner returns at once, and the
    // test then calls the action that the menu would have offered.
    m_window->setMenuRunner([](QMenu &, const QPoint &) {});
    // The handler takes a position and not an index, so the centre of the cell is worked out from
    // the view. The cell found there is the one the next add or remove acts on.
    const auto openMenuOn = [&](int row, int column) {
        m_window->showEventContextMenu(
            table->visualRect(table->model()->index(row, column)).center());
    };
    openMenuOn(3, 0); // the oldest, 5 March
    m_window->addToFilter();
    QCOMPARE(child<QDateEdit>(m_window, "dateEnd")->date(), QDate(2012, 3, 5));
    // The end date of 5 March leaves both events of that day, 14:22:10 and 14:22:33.
    QCOMPARE(m_window->filterModel()->rowCount(), 2);
    // Row 0 is now the newer of the two, entered by piet, and column 7 holds the user.
    openMenuOn(0, 7);
    m_window->addToFilter();
    QCOMPARE(child<QLineEdit>(m_window, "lneUser")->text(), s("piet"));
    QCOMPARE(m_window->filterModel()->rowCount(), 1);
    openMenuOn(0, 7);
    m_window->removeFromFilter();
    // Removing takes away the user alone; the end date still holds the list at two rows.
    QCOMPARE(m_window->filterModel()->rowCount(), 2);
    // Beside the rows there is nothing to act on.
    m_window->showEventContextMenu(QPoint(5, table->viewport()->height() - 2));
    m_window->addToFilter();
    QCOMPARE(m_window->filterModel()->rowCount(), 2);

    // The last n events whatever the dates, newest first (the limit reverses the date sort).
    child<QPushButton>(m_window, "last10Button")->click();
    QCOMPARE(m_window->filterModel()->rowLimit(), 10);
    // The end date was still 5 March, yet all four events show: the limit of 10 takes the place of
    // the date bounds.
    QCOMPARE(m_window->filterModel()->rowCount(), 4);
    QCOMPARE(m_window->pageModel()->index(0, 0).data().toString(), s("20-03-2012 09:00:00"));
    // Everything in this test worked on the rows of the first answer, without asking the server
    // again.
    QCOMPARE(periodRequests(*m_bench).size(), 1);
}

void tst_EventWidget::sendsACommentForTheEventsMonth()
{
    makeWindow();
    // Set before the comment is sent, since the request below is expected to carry this
    // compression and a packed text.
    m_bench->host.compression = 6;
    answerPeriod(olderEvents);
    const QModelIndex oldest = m_window->pageModel()->index(3, 0);
    QCOMPARE(oldest.data().toString(), s("05-03-2012 14:22:10"));
    // Starts at the value that fails the check, so a dialog that never opens does not pass
    // unnoticed.
    bool groupShown = true;
    QString station;
    // The reply must be set before the call that opens the dialog, because it runs while that
    // dialog is open.
    m_prompter->answerDialog([&](QDialog &dialog) {
        groupShown = dialog.findChild<QLabel *>(s("lbGroup")) != nullptr;
        station = dialog.findChild<QLabel *>(s("lbStation"))->text();
        dialog.findChild<QPlainTextEdit *>(s("teComment"))->setPlainText(s("Float cleaned"));
        return int(QDialog::Accepted);
    });
    m_window->itemDoubleClicked(oldest);
    QVERIFY(!groupShown);
    QCOMPARE(station, s("Noorderpolder"));
    // The row shows the new comment before any answer from the server has been delivered.
    QCOMPARE(m_window->pageModel()->index(3, 8).data().toString(), s("Float cleaned"));
    QCoreApplication::sendPostedEvents();
    QVERIFY(m_bench->sync());
    const QList<ReceivedRequest> sent = m_bench->requests(211);
    QCOMPARE(sent.size(), 1);
    wire::FrameReader reader = sent.first().reader();
    reader.readInt16();
    QCOMPARE(reader.readString(), s("101"));
    // The month comes from the stamp of the event, 5 March 2012, and goes with the id to name the
    // record.
    QCOMPARE(reader.readString(), s("201203"));
    QCOMPARE(reader.readInt16(), qint16(6));
    QCOMPARE(qUncompress(reader.readByteArray()), QByteArray("Float cleaned"));

    // 0 is saved; another code shows the box.
    m_window->responseUpdateEventComment(s("101"), 0);
    m_window->responseUpdateEventComment(s("101"), -2);
    QCOMPARE(m_prompter->messages(),
             QStringList{s("ErrorCode: -2\n\nComment: Float cleaned\nDate/Time: 05-03-2012 "
                           "14:22:10\nDescription: Level high")});
    QCOMPARE(m_prompter->questions().last().title, s("Error in saving eventproperties"));

    // Without the right Ok stays disabled, and add and export too.
    delete m_window;
    makeWindow({{2, accesslevel::read}});
    answerPeriod(olderEvents);
    bool okEnabled = true;
    m_prompter->answerDialog([&](QDialog &dialog) {
        okEnabled = dialog.findChild<QPushButton *>(s("pbOk"))->isEnabled();
        return int(QDialog::Accepted);
    });
    m_window->itemDoubleClicked(m_window->pageModel()->index(0, 0));
    QVERIFY(!okEnabled);
    QVERIFY(!child<QPushButton>(m_window, "addEventButton")->isEnabled());
    QVERIFY(!child<QPushButton>(m_window, "exportButton")->isEnabled());
    QVERIFY(m_bench->sync());
    // The dialog returned Accepted, but nothing was edited and the right was missing, so the count
    // stays at the one comment sent earlier.
    QCOMPARE(m_bench->requests(211).size(), 1);
}

void tst_EventWidget::addsAUserEvent()
{
    makeWindow();
    answerPeriod(olderEvents);
    // The categories arrive as one text split at "|". They must be in before the dialog opens, or
    // "Storing" could not be found in its list.
    m_window->responseLogboekCategories(0, "Storing|Onderhoud");
    QString type;
    m_prompter->answerDialog([&](QDialog &dialog) {
        type = dialog.findChild<QLabel *>(s("lbType"))->text();
        auto *stations = dialog.findChild<QComboBox *>(s("cbStation"));
        stations->setCurrentIndex(stations->findText(s("007 Pumping station")));
        auto *categories = dialog.findChild<QComboBox *>(s("cbSubitem"));
        categories->setCurrentIndex(categories->findText(s("Storing")));
        dialog.findChild<QLineEdit *>(s("leEvent"))->setText(s("Fence repaired"));
        // Returning Accepted directly passes by the check behind the OK button, so the "|" reaches
        // the sending code. There it becomes a space, seen below as "north side", and the record
        // keeps its seven fields.
        dialog.findChild<QPlainTextEdit *>(s("teComment"))->setPlainText(s("north|side"));
        return int(QDialog::Accepted);
    });
    m_window->addEvent();
    // The default station, "Vezuzav", goes out as it is.
    m_prompter->answerDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("leEvent"))->setText(s("Check"));
        return int(QDialog::Accepted);
    });
    m_window->addEvent();
    QCOMPARE(type, s("System"));
    QCoreApplication::sendPostedEvents();
    QVERIFY(m_bench->sync());
    const QList<ReceivedRequest> sent = m_bench->requests(272);
    QCOMPARE(sent.size(), 2);
    wire::FrameReader reader = sent.first().reader();
    reader.readInt16();
    QCOMPARE(reader.readUInt16(), quint16(5));
    // The event is stamped with the time of the bench clock, 20 March 2012 10:00:00.
    QCOMPARE(reader.readString(), s("20120320100000"));
    QCOMPARE(reader.readInt16(), qint16(0));
    QCOMPARE(reader.readByteArray(),
             QByteArray("Pumping station|System|Fence repaired|Log|Storing||north side"));
    wire::FrameReader second = sent.at(1).reader();
    second.readInt16();
    second.readUInt16();
    second.readString();
    second.readInt16();
    // Without a category or comment the fields stay empty but are still sent, so the count is
    // seven here too.
    QCOMPARE(second.readByteArray(), QByteArray("Vezuzav|System|Check|Log|||"));

    // The confirmed event becomes a row that the filters show; a refusal shows a box.
    const qint16 reference = m_bench->client->lowestReference(m_window);
    // The answer repeats the seven fields and adds the id and stamp given by the server.
    QVERIFY(m_bench->deliver({FrameWriter::frame(
        273, reference, s("106"), s("20120320100000"), qint16(0),
        QByteArray("Pumping station|System|Fence repaired|Log|Storing||north side"))}));
    QCOMPARE(m_window->filterModel()->rowCount(), 5);
    // 10:00 is later than the 09:00 event of the same day, so the new row comes first.
    QCOMPARE(m_window->pageModel()->index(0, 3).data().toString(), s("Fence repaired"));
    // The answer carries no user name, so the window fills this cell from what it knows itself.
    QCOMPARE(m_window->pageModel()->index(0, 7).data().toString(), s("operator"));
    // Neither call may add a row: the first has the id "0", the second an id but a stamp of just
    // "2012".
    m_window->responseAddUserEvent(s("0"), s("20120320100000"), 0, QByteArray());
    m_window->responseAddUserEvent(s("107"), s("2012"), 0, QByteArray("a|b|c|d|e|f|g"));
    QCOMPARE(m_window->model()->rowCount(), 5);
    QCOMPARE(m_prompter->questions().last().title, s("Error in adding user event"));
}

void tst_EventWidget::addEventRefusesASeparatorByName_data()
{
    // An empty refusal means that the texts must pass and be sent.
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("refusal");
    // The event list carries records at ";" and fields at "|": such a text came back altered.
    QTest::newRow("event text with \";\"")
        << s("Controle gemaal; alles ok (René)") << QString() << s("Event: it may not hold \";\"");
    QTest::newRow("comment with \";\"")
        << s("Controle gemaal") << s("Pomp 1 gereinigd; café daarna")
        << s("Description / Comment: it may not hold \";\"");
    QTest::newRow("event text with \"|\"")
        << s("a|b") << QString() << s("Event: it may not hold \"|\"");
    QTest::newRow("comment with \"|\"") << s("Fence repaired") << s("north|side")
                                        << s("Description / Comment: it may not hold \"|\"");
    // The refusal quotes just the first character that cannot be sent. A hex escape in C++ takes
    // in all hex digits that follow, so the "d" after \xb3 has to be written as \x64.
    QTest::newRow("comment outside Latin-1")
        << s("Fence repaired") << s("Gemaal \xc5\x81\xc3\xb3\x64\xc5\xba")
        << s("Description / Comment: the character \"\xc5\x81\" cannot be sent (only Latin-1 "
             "characters can)");
    // What the record carries goes out as it was typed, lines of the comment included.
    QTest::newRow("Latin-1, brackets and lines pass")
        << s("Controle gemaal, alles ok (René)")
        << s("Pomp 1 gereinigd, café daarna\nmorgen (7:00)") << QString();
}

/// Through the real OK button: a refusal names the field and nothing is sent; what passes is
/// sent byte for byte in Latin-1.
void tst_EventWidget::addEventRefusesASeparatorByName()
{
    QFETCH(QString, event);
    QFETCH(QString, comment);
    QFETCH(QString, refusal);
    makeWindow();
    QString shown;
    m_prompter->answerDialog([&](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("leEvent"))->setText(event);
        dialog.findChild<QPlainTextEdit *>(s("teComment"))->setPlainText(comment);
        // Clicking the button runs the check of the dialog, which returning Accepted from here
        // would pass by.
        dialog.findChild<QPushButton *>(s("pbOk"))->click();
        // A refused dialog stays open: the box has been shown, the operator cancels.
        shown = m_prompter->messages().value(0);
        // A refused dialog was never accepted, so its result still reads as rejected and
        // addEvent() sends nothing.
        return dialog.result();
    });
    m_window->addEvent();
    QCoreApplication::sendPostedEvents();
    QVERIFY(m_bench->sync());
    const QList<ReceivedRequest> sent = m_bench->requests(272);
    QCOMPARE(shown, refusal);
    if (!refusal.isEmpty()) {
        QVERIFY(sent.isEmpty());
        return;
    }
    QCOMPARE(sent.size(), 1);
    wire::FrameReader reader = sent.first().reader();
    reader.readInt16();
    reader.readUInt16();
    reader.readString();
    reader.readInt16();
    // The two-argument arg() fills both places in one pass, so a "%" in the event text is not
    // taken for a place. The line break of the comment is expected unchanged, and "é" as one byte.
    QCOMPARE(reader.readByteArray(),
             (s("Vezuzav|System|%1|Log|||%2").arg(event, comment)).toLatin1());
}

void tst_EventWidget::exportsEveryFilteredRowInTheHeadersOrder()
{
    QTemporaryDir folder;
    makeWindow();
    answerPeriod(olderEvents);
    m_window->resetFilter();
    // Puts a single row on the page, so an export that wrote just the visible page would fail the
    // count below.
    m_window->pageModel()->setPage(0, 1);
    // Moves Description to the front in the header alone; the columns of the model keep their
    // order.
    child<QTableView>(m_window, "tableView")->horizontalHeader()->moveSection(3, 0);
    const QString path = folder.filePath(s("events.csv"));
    // The path must be ready before the click, as the export asks for it straight away.
    m_prompter->answerPath(path);
    child<QPushButton>(m_window, "exportButton")->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The comma would split the cell in two if it were not quoted. Reading the file back below
    // shows that the text stays whole.
    QVERIFY(written.contains("\"Note, with comma\""));
    const QList<QStringList> lines = ModelCsvWriter::read(written);
    // One header line and the four rows, whatever the page shows.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0).mid(0, 3), (QStringList{s("Description"), s("Date/Time"), s("Station")}));
    QCOMPARE(lines.at(2).at(0), s("Note, with comma"));
}

// Real widgets are opened here, so this test needs the full application object and a platform
// plugin.
QTEST_MAIN(tst_EventWidget)
#include "tst_eventwidget.moc"
