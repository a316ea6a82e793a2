// Copyright (c) Vistrel developers
#include "events/smarteventwidget.h"

#include "accesslevels.h"
#include "alarmbench.h"
#include "answerslots.h"
#include "core/clock.h"
#include "events/addsmarteventwidget.h"
#include "events/eventlistmodel.h"
#include "events/smarteventproperties.h"
#include "lists/modelcsvwriter.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "smartlisttest.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using fake::ReceivedRequest;
using wire::FrameWriter;
using EventColumn = EventListModel::Column;

namespace {

// A date shortly after 29 February 2024. Periods counted back in days cross the leap day, which
// shows in the begin dates expected for the month and the year.
const QDateTime eventNow(QDate(2024, 3, 12), QTime(10, 0));
const QMap<int, int> eventRights = {{2, accesslevel::write}};
// A filter line is a key, "|" and a value. The day runs from its first to its last second, so both
// ends belong to the period.
const QString todayBegin = QStringLiteral("BeginDate|20240312000000");
const QString todayEnd = QStringLiteral("EndDate|20240312235959");
// The sort lines of a list whose header was not touched. They close the filter, so most expected
// lists below end with them.
const QStringList byStamp{QStringLiteral("SortBy|Stamp"), QStringLiteral("Sort|Descending")};

/// An event of station 12 on 5 March 2024 at 14:10 with the id, description and user.
QByteArray eventRecord(int id, const QByteArray &description = "Level high",
                       const QByteArray &user = "operator")
{
    // The station is given by its number 12, which the window turns into a name with the stations
    // added in init(). The group itself holds a "|", the separator of the record, so the group
    // path spans the last two parts.
    return QByteArray::number(id) + "|12|NIVEAU|P1|" + description + "|20240305141000|Alarm|1.85|" +
           user + "|checked|Polders|Noord";
}

} // namespace

// Tests the event list window, which leaves filtering, sorting and paging to the server. A test
// fills in the form, and the window turns it into request 282; the test checks the lines of that
// filter, or plays back an answer 283 and checks the table and the pager. The base class, bound to
// these two numbers, supplies the bench, the window pointer and the helpers for requests and
// answers. QObject has to stay the first base, as moc requires.
class tst_SmartEventWidget : public QObject, SmartListTest<SmartEventWidget, 282, 283>
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void sendsTheFilterOfTheForm_data();
    void sendsTheFilterOfTheForm();
    void periodButtonsAskTwice();
    void asksAgainOnlyWhenTheLinesThatFitChange();
    void fillsTheTableAndThePagerFromTheAnswer();
    void printAndExportAnswersLeaveThePageAlone();
    void filtersFromACell_data();
    void filtersFromACell();
    void resetsAndPresetsTheFilter();
    void sendsACommentWithTheEventsMonth();
    void showsACommentErrorAndAsksAgain();
    void addsAUserEvent_data();
    void addsAUserEvent();
    void answersTheUserEventAndCategories();
    void refusesWithoutTheWriteRight();
    void exportsCsvThatReadsBack();
    void printsWithoutTheHiddenColumns();
    void asksOnceForAPrintOrExportOnItsWay();
    void survivesBeingClosedWhileADialogIsOpen();

private:
    // Both arguments preset the form: a station by its shown name, or an event type. Left empty
    // they give the plain list of today.
    SmartEventWidget *makeWindow(const QString &station = QString(),
                                 const QString &type = QString());
    // For answers other than that of the list itself. It only hands the frame to the server, so a
    // test has to wait for the effect with a QTRY macro or with a sync.
    void send(const QByteArray &frame);
};

void tst_SmartEventWidget::initTestCase()
{
    prepareFolder();
}

// Starts each test with a bench at the fixed time and three stations. The numbers given to
// startBench are those of the requests the tests count or decode.
void tst_SmartEventWidget::init()
{
    startBench(eventNow, {282, 349, 211, 272, 351});
    // The third argument is the number put before the name in station lists: 1 gives "001
    // Noorderpolder" and 7 gives "007 Pumping station". With 0, as for Los gemaal, the name stands
    // alone. It differs from the station's own number, which is 12 here.
    m_bench->addStation(12, QStringLiteral("Noorderpolder"), 1, QStringLiteral("Polders|Noord"));
    m_bench->addStation(7, QStringLiteral("Pumping station"), 7, QString());
    m_bench->addStation(3, QStringLiteral("Los gemaal"), 0, QString());
    QVERIFY(m_bench->connectLink());
}

void tst_SmartEventWidget::cleanup()
{
    // The tests leave their window open or delete it themselves; the guarded pointer makes both
    // endings work.
    closeWindow();
}

SmartEventWidget *tst_SmartEventWidget::makeWindow(const QString &station, const QString &type)
{
    // The window is built on the client, the store and the host of the bench, so it must be gone
    // before the bench is. Passing it through watch() makes it the m_window on which the helpers
    // work.
    return watch(
        new SmartEventWidget(m_bench->client, &m_bench->store, station, &m_bench->host, 0, type));
}

void tst_SmartEventWidget::send(const QByteArray &frame)
{
    m_bench->server.broadcast({frame});
}

void tst_SmartEventWidget::offersTheAnswerSlotsOfTheCatalogue()
{
    QCOMPARE(missingAnswerSlots(SmartEventWidget::staticMetaObject, {212, 273, 283, 350, 352}),
             QStringList());
}

// Each row names an arrangement that the test function carries out step by step, the function code
// the request must have (0 page, 1 print, 2 export), and the complete filter. The order of the
// lines counts: the period, the criteria, the page and then the sorting.
void tst_SmartEventWidget::sendsTheFilterOfTheForm_data()
{
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<int>("function");
    QTest::addColumn<QStringList>("filter");
    const QString lines20 = QStringLiteral("PageSize|20");
    const QString startZero = QStringLiteral("StartLine|0");
    // A page size of -1 asks for all events at once, in which case the start line is 0.
    const QStringList everything{QStringLiteral("PageSize|-1"), startZero};

    // The expected filter is left empty here because the number of lines that fit depends on the
    // fonts and the style. The test builds the expectation itself from the number shown in the
    // form.
    QTest::newRow("first request of a plain list: the lines that fit")
        << QStringLiteral("first") << 0 << QStringList();
    // The seven days include today, so the list starts on 6 March. The week button counts seven
    // full days back and starts on 5 March.
    QTest::newRow("a station's list: the last seven days and its name")
        << QStringLiteral("station") << 0
        << QStringList{QStringLiteral("BeginDate|20240306000000"), todayEnd,
                       QStringLiteral("Station|Noorderpolder"), lines20, startZero} +
               byStamp;
    QTest::newRow("the logbook view")
        << QStringLiteral("logbook") << 0
        << QStringList{todayBegin, todayEnd, QStringLiteral("Type|Logbook"), lines20, startZero} +
               byStamp;
    // A "!" before the key excludes the value. The "|" inside the group becomes ";", since "|"
    // already parts the key from the value. Description and Value have their exclude box checked
    // but no text, so neither gives a line.
    QTest::newRow("excludes, trimmed and empty fields, a group path")
        << QStringLiteral("fields") << 0
        << QStringList{todayBegin,
                       todayEnd,
                       QStringLiteral("!Type|Alarm"),
                       QStringLiteral("Group|North;Pumps"),
                       QStringLiteral("Item|P1"),
                       QStringLiteral("!User|operator"),
                       lines20,
                       startZero} +
               byStamp;
    QTest::newRow("a station without reference number by its name")
        << QStringLiteral("plain station") << 0
        << QStringList{todayBegin, todayEnd, QStringLiteral("Station|Los gemaal"), lines20,
                       startZero} +
               byStamp;
    QTest::newRow("95 events: next from 80 stays at 80")
        << QStringLiteral("95 next") << 0
        << QStringList{todayBegin, todayEnd, lines20, QStringLiteral("StartLine|80")} + byStamp;
    // 40 events fill exactly two pages, so the last one starts at 20. Starting at 40 would show an
    // empty page.
    QTest::newRow("40 events: the last page starts at 20")
        << QStringLiteral("40 last") << 0
        << QStringList{todayBegin, todayEnd, lines20, QStringLiteral("StartLine|20")} + byStamp;
    QTest::newRow("0 lines: everything")
        << QStringLiteral("no lines") << 0
        << QStringList{todayBegin, todayEnd} + everything + byStamp;
    QTest::newRow("print: everything")
        << QStringLiteral("print") << 1 << QStringList{todayBegin, todayEnd} + everything + byStamp;
    QTest::newRow("export: everything") << QStringLiteral("export") << 2
                                        << QStringList{todayBegin, todayEnd} + everything + byStamp;
    const struct
    {
        // Pairs each table column with the name the server sorts by. The names are part of the
        // request, so they stay the same whatever the header shows, and a moved column needs its
        // key moved along.
        int column;
        const char *key;
    } sorts[] = {{0, "Stamp"}, {1, "Group"},   {2, "Station"}, {3, "Type"}, {4, "Description"},
                 {5, "Item"},  {6, "SubItem"}, {7, "Value"},   {8, "User"}, {9, "Comment"}};
    for (const auto &sort : sorts)
        QTest::addRow("sorted on column %d", sort.column)
            << QStringLiteral("sort %1").arg(sort.column) << 0
            << QStringList{todayBegin,
                           todayEnd,
                           lines20,
                           startZero,
                           QStringLiteral("SortBy|") + QLatin1String(sort.key),
                           QStringLiteral("Sort|Ascending")};
}

// Brings the window into the named state and checks the last request as a whole. Arrangements that
// need the station or type at construction get it there; the others work on the open form.
void tst_SmartEventWidget::sendsTheFilterOfTheForm()
{
    QFETCH(QString, arrange);
    QFETCH(int, function);
    QFETCH(QStringList, filter);
    // The user logs on before the window is built, so the rights are known when the window sets up
    // its buttons.
    m_bench->logOn(eventRights);
    makeWindow(arrange == QLatin1String("station") ? QStringLiteral("001 Noorderpolder")
                                                   : QString(),
               arrange == QLatin1String("logbook") ? QStringLiteral("Logbook") : QString());

    if (arrange == QLatin1String("first")) {
        const SentListRequest first = lastRequest();
        QCOMPARE(first.function, qint16(0));
        const int lines = child<QSpinBox>(m_window, "spNrLines")->value();
        QVERIFY(lines >= 1);
        QCOMPARE(first.filter,
                 (QStringList{todayBegin, todayEnd, QStringLiteral("PageSize|%1").arg(lines),
                              QStringLiteral("StartLine|0")} +
                  byStamp));
        // This row ends before setLines(20), which would replace the number that was worked out
        // from the height of the table.
        return;
    }
    // From here on the page size is fixed, so the expected filters hold on each screen and with
    // each font.
    setLines(20);
    if (arrange == QLatin1String("station")) {
        QVERIFY(child<QToolButton>(m_window, "weekButton")->isChecked());
        // The window was opened with "001 Noorderpolder" and found the station's own number, 12,
        // from that name. The shown 001 is another number.
        QCOMPARE(m_window->stationNumber(), 12);
    } else if (arrange == QLatin1String("logbook")) {
        QVERIFY(child<QToolButton>(m_window, "dayButton")->isChecked());
    } else if (arrange == QLatin1String("fields")) {
        // Blanks around the text are cut off before sending, here and for the item below. A
        // description of blanks only counts as empty.
        child<QComboBox>(m_window, "cboType")->setCurrentText(QStringLiteral(" Alarm "));
        child<QCheckBox>(m_window, "cbExcludeType")->setChecked(true);
        child<QLineEdit>(m_window, "lneGroup")->setText(QStringLiteral("North|Pumps"));
        child<QLineEdit>(m_window, "lneItem")->setText(QStringLiteral("  P1 "));
        child<QLineEdit>(m_window, "lneDescription")->setText(QStringLiteral("   "));
        child<QCheckBox>(m_window, "cbExcludeDescription")->setChecked(true);
        child<QCheckBox>(m_window, "cbExcludeValue")->setChecked(true);
        child<QLineEdit>(m_window, "lneUser")->setText(QStringLiteral("operator"));
        child<QCheckBox>(m_window, "cbExcludeUser")->setChecked(true);
        m_window->refreshButtonPressed();
    } else if (arrange == QLatin1String("plain station")) {
        auto *stations = child<QComboBox>(m_window, "cboStation");
        stations->setCurrentIndex(stations->findText(QStringLiteral("Los gemaal")));
        m_window->refreshButtonPressed();
    } else if (arrange == QLatin1String("95 next")) {
        answer(0, listPage(80, 95, {}));
        QCOMPARE(child<QLabel>(m_window, "lbTotal")->text(), QStringLiteral("5"));
        m_window->nextPage();
    } else if (arrange == QLatin1String("40 last")) {
        answer(0, listPage(0, 40, {}));
        m_window->lastPage();
        QCOMPARE(child<QComboBox>(m_window, "cbPage")->currentIndex(), 1);
        m_window->nextPage();
    } else if (arrange == QLatin1String("no lines")) {
        // 0 lines switches paging off, and the number of pages is then shown as 0.
        setLines(0);
        QCOMPARE(child<QLabel>(m_window, "lbTotal")->text(), QStringLiteral("0"));
    } else if (arrange == QLatin1String("print") || arrange == QLatin1String("export")) {
        answer(0, listPage(0, 40, {}));
        m_window->nextPage();
        // Lets the request for the second page go out first, so that the print or export request
        // is the last one.
        QCoreApplication::sendPostedEvents();
        m_window->refreshEventView(qint16(function));
    } else if (arrange.startsWith(QLatin1String("sort"))) {
        // The part after "sort " is the column, so "sort 3" gives 3. Ascending differs from the
        // initial descending order, which makes this a change for column 0 too.
        m_window->tableView()->horizontalHeader()->setSortIndicator(arrange.mid(5).toInt(),
                                                                    Qt::AscendingOrder);
    }

    const SentListRequest request = lastRequest();
    QCOMPARE(int(request.function), function);
    QCOMPARE(request.filter, filter);
}

// A period button sets the dates and sends the list request twice for one click. Both requests
// have to carry the new begin, so no request with a half-changed period goes out.
void tst_SmartEventWidget::periodButtonsAskTwice()
{
    makeWindow();
    setLines(20);
    const struct
    {
        const char *button;
        // Counted back from 12 March 2024 in days: 7 give 5 March, 31 give 10 February and 365
        // give 13 March 2023. The day button comes last, so its click has another period to
        // replace.
        const char *begin;
    } periods[] = {{"weekButton", "20240305"},
                   {"monthButton", "20240210"},
                   {"yearButton", "20230313"},
                   {"dayButton", "20240312"}};
    for (const auto &period : periods) {
        const int before = requestCount();
        child<QToolButton>(m_window, period.button)->click();
        const QList<SentListRequest> sent = requestsSince(before);
        QCOMPARE(sent.size(), 2);
        // The begin date is the first line of the filter, so it can be checked without regard to
        // the page size and the sorting.
        for (const SentListRequest &request : sent)
            QCOMPARE(request.filter.first(), QLatin1String("BeginDate|") +
                                                 QLatin1String(period.begin) +
                                                 QLatin1String("000000"));
        // Exactly the clicked button may be down; the three others have to come up.
        for (const char *other : {"dayButton", "weekButton", "monthButton", "yearButton"})
            QCOMPARE(child<QToolButton>(m_window, other)->isChecked(),
                     qstrcmp(other, period.button) == 0);
    }
    // A date chosen by hand asks nothing until the refresh.
    const int before = requestCount();
    child<QDateEdit>(m_window, "dateBegin")->setDate(QDate(2024, 3, 1));
    QCOMPARE(requestCount(), before);
}

// The window asks for as many lines as its table can show. These steps check when a resize may
// cost a request: only in the active sub-window, and, while the user has not set the lines, only
// if the number of whole rows changes.
void tst_SmartEventWidget::asksAgainOnlyWhenTheLinesThatFitChange()
{
    QMdiArea area;
    area.resize(900, 600);
    makeWindow();
    // The window must be active and exposed, because the number of lines follows from the real
    // height of its table.
    showActiveIn(area);
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    m_window->initEventView(); // the lines that fit the maximized window

    // A few pixels that keep the rows ask nothing.
    int count = requestCount();
    const int height = m_window->tableView()->viewport()->height();
    // The room left before one more row of 20 pixels fits. At a height of 407 the rest is 7 and
    // the slack 12, and 419 still holds 20 rows. At 419 the slack is 0, so the area shrinks by one
    // pixel to 418, again 20 rows.
    const int slack = 19 - height % 20;
    area.resize(900, 600 + (slack > 0 ? slack : -1));
    QCoreApplication::processEvents();
    QCOMPARE(requestCount(), count);

    // Fewer rows fit: asked again with the new page size.
    const int lines = child<QSpinBox>(m_window, "spNrLines")->value();
    area.resize(900, 300);
    // The new height reaches the table through the event loop, so the request is waited for.
    QTRY_VERIFY(requestCount() > count);
    QVERIFY(child<QSpinBox>(m_window, "spNrLines")->value() < lines);
    // With no criteria in the form, the page size is the third line, after the two dates.
    QCOMPARE(lastRequest().filter.at(2),
             QStringLiteral("PageSize|%1").arg(child<QSpinBox>(m_window, "spNrLines")->value()));

    // Once the user set the lines they stay.
    setLines(7);
    count = requestCount();
    area.resize(900, 650);
    QTRY_VERIFY(requestCount() > count);
    QCOMPARE(lastRequest().filter.at(2), QStringLiteral("PageSize|7"));
    QCOMPARE(child<QSpinBox>(m_window, "spNrLines")->value(), 7);

    // An inactive sub-window ignores its resizes.
    auto *other = area.addSubWindow(new QWidget);
    other->show();
    area.setActiveSubWindow(other);
    count = requestCount();
    // Done directly instead of through the area, so only the inactive window changes its size.
    m_window->resize(m_window->width(), m_window->height() - 200);
    QCOMPARE(requestCount(), count);
}

void tst_SmartEventWidget::fillsTheTableAndThePagerFromTheAnswer()
{
    // Both passes must give the same table, once from a plain and once from a packed answer.
    for (const qint16 compression : {qint16(0), qint16(6)}) {
        makeWindow();
        setLines(20);
        // The start of 40 lies beyond the 25 events, as when events vanished since the request.
        // The second record has only nine fields, a stamp of four digits and a station that was
        // not added; it is left out without harming its neighbours.
        answer(0, listPage(40, 25, {eventRecord(1), "2|99|I|S|D|1600|T|V|U", eventRecord(3)}),
               compression);

        QCOMPARE(m_window->model()->rowCount(), 2);
        QCOMPARE(column(EventColumn::StampColumn),
                 (QStringList{QStringLiteral("05-03-2024 14:10:00"),
                              QStringLiteral("05-03-2024 14:10:00")}));
        QCOMPARE(column(EventColumn::StationColumn).first(), QStringLiteral("Noorderpolder"));
        QCOMPARE(column(EventColumn::GroupColumn).first(), QStringLiteral("Polders|Noord"));
        // The user role holds the id of the event, which the comment request needs. Row 1 has id
        // 3, so rows and ids stay in step after the dropped record.
        QCOMPARE(m_window->model()->index(1, 0).data(Qt::UserRole).toString(), QStringLiteral("3"));
        QVERIFY(!m_window->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(m_window->pager().startLine(), 24);
        QCOMPARE(child<QLabel>(m_window, "lbTotal")->text(), QStringLiteral("2"));
        QCOMPARE(child<QComboBox>(m_window, "cbPage")->currentIndex(), 1);

        // A start and a total of 0 with no records is a valid answer: it empties the table and
        // sets the pager back to the beginning.
        answer(0, "0;0");
        QCOMPARE(m_window->model()->rowCount(), 0);
        QCOMPARE(child<QLabel>(m_window, "lbTotal")->text(), QStringLiteral("0"));
        QCOMPARE(m_window->pager().startLine(), 0);
        delete m_window;
    }
}

// Answers to print and export come through the same slot as a page and differ only in their
// function code. They carry all events, so storing them in the table or the pager would lose the
// page the user was looking at.
void tst_SmartEventWidget::printAndExportAnswersLeaveThePageAlone()
{
    m_bench->logOn(eventRights);
    makeWindow();
    setLines(20);
    answer(0, listPage(20, 45, {eventRecord(1)}));
    // The path is scripted first, since exporting asks for the file before it sends the request.
    m_prompter->answerPath(m_folder.filePath(QStringLiteral("x.csv")));
    m_window->exportList();
    // The result of the print dialog that opens once the answer for function 1 has arrived; until
    // then it waits in the prompter.
    m_prompter->answerDialog(0);
    child<QToolButton>(m_window, "printButton")->click();
    QCOMPARE(requestCount(), requestCount()); // both sent

    answer(2, listPage(0, 3, {eventRecord(5), eventRecord(6), eventRecord(7)}));
    answer(1, listPage(0, 3, {eventRecord(5), eventRecord(6), eventRecord(7)}));
    QTRY_COMPARE(m_prompter->questions().size(), 2);

    // The table still holds its one row, not the three of the answers, and the start and total are
    // those of the page. The 45 lines in pages of 20 make 3 pages.
    QCOMPARE(column(EventColumn::DescriptionColumn), QStringList{QStringLiteral("Level high")});
    QCOMPARE(m_window->pager().startLine(), 20);
    QCOMPARE(m_window->pager().totalLines(), 45);
    QCOMPARE(child<QLabel>(m_window, "lbTotal")->text(), QStringLiteral("3"));
}

// The entry is the menu choice, made on a cell of a row from eventRecord(1). The expected filter
// is that of the last request after the choice.
void tst_SmartEventWidget::filtersFromACell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("filter");
    const QStringList page{QStringLiteral("PageSize|10"), QStringLiteral("StartLine|0")};
    // A date cell sets both ends of the period to the day of the event, 5 March, and adds no
    // criterion of its own.
    QTest::newRow("date: that day") << int(EventColumn::StampColumn) << QStringLiteral("add")
                                    << QStringList{QStringLiteral("BeginDate|20240305000000"),
                                                   QStringLiteral("EndDate|20240305235959")} +
                                           page + byStamp;
    QTest::newRow("excluded user")
        << int(EventColumn::UserColumn) << QStringLiteral("exclude")
        << QStringList{todayBegin, todayEnd, QStringLiteral("!User|operator")} + page + byStamp;
    // The cell shows the name without a number, and this name is also what the server compares
    // with.
    QTest::newRow("station by its bare name")
        << int(EventColumn::StationColumn) << QStringLiteral("add")
        << QStringList{todayBegin, todayEnd, QStringLiteral("Station|Noorderpolder")} + page +
               byStamp;
    // The test sets the type filter beforehand, so this row shows that the criterion goes away and
    // the period stays.
    QTest::newRow("removed type") << int(EventColumn::TypeColumn) << QStringLiteral("remove")
                                  << QStringList{todayBegin, todayEnd} + page + byStamp;
    // The separator within the path is replaced, just as for a group typed into the form.
    QTest::newRow("group path") << int(EventColumn::GroupColumn) << QStringLiteral("add")
                                << QStringList{todayBegin, todayEnd,
                                               QStringLiteral("Group|Polders;Noord")} +
                                       page + byStamp;
}

void tst_SmartEventWidget::filtersFromACell()
{
    QFETCH(int, column);
    QFETCH(QString, entry);
    QFETCH(QStringList, filter);
    makeWindow();
    setLines(10);
    answer(0, listPage(0, 1, {eventRecord(1)}));
    // The position of the cell is taken from the laid-out table. It has to be shown, and wide
    // enough for the tested column to have a valid rectangle.
    m_window->resize(1200, 600);
    m_window->show();
    QApplication::processEvents();
    const QRect cell = m_window->tableView()->visualRect(m_window->model()->index(0, column));
    QVERIFY(cell.isValid());
    if (entry == QLatin1String("remove"))
        m_window->setTypeFilter(QStringLiteral("Alarm"));
    bool excludeEnabled = false;
    // The runner stands in for the opened menu: the window calls it at the point where a user
    // would choose. What it does therefore happens while showEventContextMenu() is still running.
    m_window->setMenuRunner([&](QMenu &menu, const QPoint &) {
        excludeEnabled = menu.actions().at(1)->isEnabled();
        // A page that arrives while the menu is open does not change what it takes.
        answer(0, listPage(0, 0, {}));
        pickFilterEntry(entry);
    });
    const int before = requestCount();

    m_window->showEventContextMenu(cell.center());

    // A period can only be set, not excluded, so the second entry is disabled on a date cell.
    QCOMPARE(excludeEnabled, column != EventColumn::StampColumn);
    QCOMPARE(requestsSince(before).size(), 2); // the first page, then once more
    QCOMPARE(lastRequest().filter, filter);
    if (entry == QLatin1String("exclude"))
        QVERIFY(child<QCheckBox>(m_window, "cbExcludeUser")->isChecked());
}

void tst_SmartEventWidget::resetsAndPresetsTheFilter()
{
    makeWindow();
    setLines(10);
    QComboBox *stations = child<QComboBox>(m_window, "cboStation");
    // The first item is blank and stands for no station, so a filter can be cleared in the list
    // itself.
    QCOMPARE(stations->itemText(0), QString());
    QVERIFY(stations->findText(QStringLiteral("Los gemaal")) > 0); // no reference number: bare
    QVERIFY(stations->findText(QStringLiteral("001 Noorderpolder")) > 0);
    QCOMPARE(child<QComboBox>(m_window, "cboType")->count(), 8);

    m_window->setTypeFilter(QStringLiteral("Eigen"));
    m_window->refreshButtonPressed();
    QVERIFY(lastRequest().filter.contains(QStringLiteral("Type|Eigen")));

    // Sets a period in the past and fills criteria, so that the reset has something to undo in
    // each kind of field.
    child<QDateEdit>(m_window, "dateBegin")->setDate(QDate(2024, 3, 1));
    child<QDateEdit>(m_window, "dateEnd")->setDate(QDate(2024, 3, 2));
    child<QLineEdit>(m_window, "lneComment")->setText(QStringLiteral("x"));
    child<QCheckBox>(m_window, "cbExcludeComment")->setChecked(true);
    m_window->setStationFilter(QStringLiteral("001 Noorderpolder"));
    m_window->resetFilter();
    // The reset drops the station, type and comment together with the exclude mark, and moves the
    // end of the period to today. The begin chosen by hand, 1 March, stays.
    QCOMPARE(lastRequest().filter,
             (QStringList{QStringLiteral("BeginDate|20240301000000"), todayEnd,
                          QStringLiteral("PageSize|10"), QStringLiteral("StartLine|0")} +
              byStamp));
    QVERIFY(!child<QCheckBox>(m_window, "cbExcludeComment")->isChecked());
}

// A changed comment goes out as request 211 with the id of the event and the month of its stamp,
// here 202403 for 20240305141000. The loop covers both the plain and the packed payload.
void tst_SmartEventWidget::sendsACommentWithTheEventsMonth()
{
    for (const qint16 compression : {qint16(0), qint16(6)}) {
        // Set before the window opens, and on the bench of this pass, since the end of the pass
        // replaces the bench.
        m_bench->host.compression = compression;
        m_bench->logOn(eventRights);
        makeWindow();
        answer(0, listPage(0, 1, {eventRecord(77)}));
        QString shownDate;
        m_prompter->answerDialog([&](QDialog &dialog) {
            shownDate = dialog.findChild<QLabel *>(QStringLiteral("lbDate"))->text();
            dialog.findChild<QPlainTextEdit *>(QStringLiteral("teComment"))
                ->setPlainText(QStringLiteral("new text"));
            return int(QDialog::Accepted);
        });

        // Emitting the signal avoids having to place a double click with the mouse. The dialog
        // runs within this call, so its text is available on the next line.
        emit m_window->tableView()->doubleClicked(m_window->model()->index(0, 3));

        QCOMPARE(shownDate, QStringLiteral("05-03-2024"));
        // The table takes over the new text at once, without waiting for answer 212. If the server
        // refuses, the page is asked for again, which the next test covers.
        QCOMPARE(column(EventColumn::CommentColumn), QStringList{QStringLiteral("new text")});
        QVERIFY(m_bench->sync());
        const QList<ReceivedRequest> comments = m_bench->requests(211);
        QCOMPARE(comments.size(), 1);
        wire::FrameReader reader = comments.first().reader();
        QCOMPARE(reader.readInt16(), m_bench->client->lowestReference(m_window));
        QCOMPARE(reader.readString(), QStringLiteral("77"));
        QCOMPARE(reader.readString(), QStringLiteral("202403"));
        // The level travels in front of the payload, so the receiver knows whether to unpack it.
        QCOMPARE(reader.readInt16(), compression);
        const QByteArray payload = reader.readByteArray();
        QCOMPARE(compression == 0 ? payload : qUncompress(payload), QByteArray("new text"));
        // The window is destroyed before the bench it uses. The new bench starts without counted
        // requests, which keeps the expected count at 1 in the second pass and leaves cleanup() a
        // bench to close.
        delete m_window;
        m_bench.reset();
        init();
    }
}

void tst_SmartEventWidget::showsACommentErrorAndAsksAgain()
{
    makeWindow();
    answer(0, listPage(0, 1, {eventRecord(77, "Pump, off")}));
    const qint16 reference = m_bench->client->lowestReference(m_window);

    // 0 is success; another record is not shown.
    send(FrameWriter::frame(212, reference, QStringLiteral("77"), qint16(0)));
    send(FrameWriter::frame(212, reference, QStringLiteral("78"), qint16(3)));
    // Nothing visible marks the end of these two answers. The sync brings them to the client and
    // the event loop hands them to the window; only then does an empty list of messages mean
    // something.
    QVERIFY(m_bench->sync());
    QCoreApplication::processEvents();
    QVERIFY(m_prompter->messages().isEmpty());

    const int before = requestCount();
    // The box waits for OK, so its answer is set before the failing result is sent.
    m_prompter->answerDialog(int(QMessageBox::Ok));
    send(FrameWriter::frame(212, reference, QStringLiteral("77"), qint16(3)));
    QTRY_COMPARE(m_prompter->messages().size(), 1);
    QCOMPARE(m_prompter->questions().first().title,
             QStringLiteral("Error in saving eventproperties"));
    QCOMPARE(m_prompter->messages().first(),
             QStringLiteral("ErrorCode: 3\n\nComment: checked\nDate/Time: 05-03-2024 14:10:00\n"
                            "Description: Pump, off"));
    // The table may show a comment that was not saved, so one new request fetches what the server
    // really holds.
    QTRY_COMPARE(requestCount(), before + 1);
}

// The expected text is station, type, description, type, two empty fields and the comment. With a
// group three more fields follow: the station's own number, its shown number and the group.
// Without one these are left out, not sent empty.
void tst_SmartEventWidget::addsAUserEvent_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("text");
    QTest::newRow("no group") << QStringLiteral("007 Pumping station") << QString()
                              << QStringLiteral(
                                     "Pumping station|Logbook|Gate closed|Logbook|||a b");
    QTest::newRow("with a group")
        << QStringLiteral("007 Pumping station") << QStringLiteral("G")
        << QStringLiteral("Pumping station|Logbook|Gate closed|Logbook|||a b|7|007|G");
    // Los gemaal has no shown number, which leaves its field empty between 3 and G. Its name must
    // not be cut at the blank as if "Los" were such a number.
    QTest::newRow("a name with a blank stays whole")
        << QStringLiteral("Los gemaal") << QStringLiteral("G")
        << QStringLiteral("Los gemaal|Logbook|Gate closed|Logbook|||a b|3||G");
}

void tst_SmartEventWidget::addsAUserEvent()
{
    QFETCH(QString, station);
    QFETCH(QString, group);
    QFETCH(QString, text);
    m_bench->logOn(eventRights);
    m_bench->store.user().setName(QStringLiteral("operator"));
    makeWindow();
    QStringList offered;
    // Collects the offered stations before choosing one, then fills in the dialog as a user would.
    // The group is set on its label after the choice, so it is the value in the label that decides
    // about the three extra fields.
    m_prompter->answerDialog([&](QDialog &dialog) {
        auto *stations = dialog.findChild<QComboBox *>(QStringLiteral("cbStation"));
        for (int i = 0; i < stations->count(); ++i)
            offered.append(stations->itemText(i));
        stations->setCurrentIndex(stations->findText(station));
        dialog.findChild<QLabel *>(QStringLiteral("lbGroup"))->setText(group);
        dialog.findChild<QLineEdit *>(QStringLiteral("leEvent"))
            ->setText(QStringLiteral("Gate closed"));
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("teComment"))
            ->setPlainText(QStringLiteral("a|b"));
        return int(QDialog::Accepted);
    });

    child<QToolButton>(m_window, "addEventButton")->click();

    // The list opens with the same entry twice; the stations follow.
    QCOMPARE(offered.mid(0, 2),
             (QStringList{QStringLiteral("Vezuzav"), QStringLiteral("Vezuzav")}));
    QVERIFY(offered.contains(QStringLiteral("001 Noorderpolder")));
    QVERIFY(offered.contains(QStringLiteral("Los gemaal")));
    QVERIFY(m_bench->sync());
    const QList<ReceivedRequest> events = m_bench->requests(272);
    QCOMPARE(events.size(), 1);
    wire::FrameReader reader = events.first().reader();
    reader.readInt16();
    reader.readUInt16(); // the user id
    // The stamp of the new event is the time of the bench's clock, 12 March 2024 at 10:00:00.
    QCOMPARE(reader.readString(), QStringLiteral("20240312100000"));
    QCOMPARE(reader.readInt16(), qint16(0));
    QCOMPARE(QString::fromLatin1(reader.readByteArray()), text);
}

// Covers the three answers besides the list and the comment. Each marks success in its own way:
// 273 by an id other than 0, 350 by its payload and 352 by a result of 1.
void tst_SmartEventWidget::answersTheUserEventAndCategories()
{
    makeWindow();
    const qint16 reference = m_bench->client->lowestReference(m_window);
    QVERIFY(m_bench->sync());
    QCOMPARE(m_bench->requests(349).size(), 1); // at construction

    // 273: 0 is an error, 1234 asks for the page again.
    m_prompter->answerDialog(int(QMessageBox::Ok));
    send(FrameWriter::frame(273, reference, QStringLiteral("0"), QString(), qint16(0),
                            QByteArray()));
    QTRY_COMPARE(m_prompter->questions().size(), 1);
    QCOMPARE(m_prompter->questions().first().title, QStringLiteral("Error in adding user event"));
    // Counted after the error box, so only the successful answer can account for the one extra
    // request.
    const int before = requestCount();
    send(FrameWriter::frame(273, reference, QStringLiteral("1234"), QString(), qint16(0),
                            QByteArray()));
    QTRY_COMPARE(requestCount(), before + 1);

    // 350: an empty payload, then "a||b" packed.
    send(FrameWriter::frame(350, reference, qint16(0), QByteArray()));
    QTRY_VERIFY(m_window->categories().isEmpty());
    // An empty name between two separators is kept, so the list has three entries and their
    // positions match the answer.
    send(FrameWriter::frame(350, reference, qint16(6), fake::packed("a||b", 6)));
    QTRY_COMPARE(m_window->categories(),
                 (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));

    // 352: success asks again, -2 says "File error".
    send(FrameWriter::frame(352, reference, qint16(1)));
    QTRY_COMPARE(m_bench->requests(349).size(), 2);
    m_prompter->answerDialog(int(QMessageBox::Ok));
    send(FrameWriter::frame(352, reference, qint16(-2)));
    QTRY_COMPARE(m_prompter->questions().size(), 2);
    QCOMPARE(m_prompter->questions().last().text, QStringLiteral("File error"));
}

// With the read level the list stays usable and an event can be opened, but the ways to change or
// export something are closed.
void tst_SmartEventWidget::refusesWithoutTheWriteRight()
{
    m_bench->logOn({{2, accesslevel::read}});
    makeWindow();
    QVERIFY(!child<QToolButton>(m_window, "exportButton")->isEnabled());
    QVERIFY(!child<QToolButton>(m_window, "addEventButton")->isEnabled());
    answer(0, listPage(0, 1, {eventRecord(77)}));
    // Starts as true, so the test also fails if the double click opens no dialog.
    bool okEnabled = true;
    m_prompter->answerDialog([&](QDialog &dialog) {
        okEnabled = dialog.findChild<QPushButton *>(QStringLiteral("pbOk"))->isEnabled();
        return int(QDialog::Rejected);
    });
    emit m_window->tableView()->doubleClicked(m_window->model()->index(0, 0));
    QVERIFY(!okEnabled);
    QVERIFY(m_bench->sync());
    QVERIFY(m_bench->requests(211).isEmpty());
}

// The file has to hold each column and each character of the events, also where the table hides a
// column or the text contains the separators of the format.
void tst_SmartEventWidget::exportsCsvThatReadsBack()
{
    m_bench->logOn(eventRights);
    // With this set, the fourth column is headed "Action" instead of the "Type" that the print
    // test finds.
    m_bench->store.setTarnelDllServer(true);
    // Hides the group column in the table. The header line below still contains Group, so hiding
    // does not affect the export.
    m_bench->store.user().setHiddenEventColumns(QStringLiteral("1"));
    makeWindow();
    const QString path = m_folder.filePath(QStringLiteral("events"));
    m_prompter->answerPath(path);

    child<QToolButton>(m_window, "exportButton")->click();
    QCOMPARE(lastRequest().function, qint16(SmartEventWidget::Export));
    // The second description holds quotes and a line break, which only survive if the field is
    // quoted and its inner quotes are doubled. Reading the file back gives three rows, not four.
    answer(2, listPage(
                  0, 2,
                  {eventRecord(1, "Level high, pump 1"), eventRecord(2, "say \"hi\"\r\nthere")}));

    QFile file(path + QLatin1String(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith(
        "Date/Time,Group,Station,Action,Description,Item,Subitem,Value,User,Comment\r\n"));
    const QList<QStringList> rows = ModelCsvWriter::read(text);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(1),
             (QStringList{QStringLiteral("05-03-2024 14:10:00"), QStringLiteral("Polders|Noord"),
                          QStringLiteral("Noorderpolder"), QStringLiteral("Alarm"),
                          QStringLiteral("Level high, pump 1"), QStringLiteral("NIVEAU"),
                          QStringLiteral("P1"), QStringLiteral("1.85"), QStringLiteral("operator"),
                          QStringLiteral("checked")}));
    QCOMPARE(rows.at(2).at(4), QStringLiteral("say \"hi\"\r\nthere"));
}

// Unlike the export, a print follows the table: columns 1, 5, 6, 7 and 8 are hidden, so 0, 2, 3, 4
// and 9 remain.
void tst_SmartEventWidget::printsWithoutTheHiddenColumns()
{
    m_bench->logOn(eventRights);
    m_bench->store.user().setHiddenEventColumns(QStringLiteral("1|5|6|7|8"));
    makeWindow();
    QVERIFY(m_window->tableView()->isColumnHidden(EventColumn::GroupColumn));
    // The filter field of a hidden column is hidden along with it.
    QVERIFY(child<QLineEdit>(m_window, "lneGroup")->isHidden());
    QStringList headers;
    m_prompter->answerDialog([&](QDialog &) {
        const auto widgets = QApplication::allWidgets();
        for (QWidget *widget : widgets) {
            auto *view = qobject_cast<QTableView *>(widget);
            // The table to be printed has no parent, whereas the table of the window sits inside
            // it. That difference picks out the right view among all widgets of the application.
            if (!view || view->parent() || !view->model())
                continue;
            for (int column = 0; column < view->model()->columnCount(); ++column)
                headers.append(view->model()->headerData(column, Qt::Horizontal).toString());
        }
        return 0;
    });
    child<QToolButton>(m_window, "printButton")->click();
    QCOMPARE(lastRequest().function, qint16(SmartEventWidget::Print));

    answer(1, listPage(0, 1, {eventRecord(1)}));

    QTRY_VERIFY(!headers.isEmpty());
    QCOMPARE(headers, (QStringList{QStringLiteral("Date/Time"), QStringLiteral("Station"),
                                   QStringLiteral("Type"), QStringLiteral("Description"),
                                   QStringLiteral("Comment")}));
    // The answer has ended the first print, so a second may start without the message about a
    // request still being processed.
    child<QToolButton>(m_window, "printButton")->click();
    QVERIFY(m_prompter->messages().isEmpty());
}

// A print and an export each wait for their own answer. While one is on its way the same kind is
// refused, but the other kind may start.
void tst_SmartEventWidget::asksOnceForAPrintOrExportOnItsWay()
{
    m_bench->logOn(eventRights);
    makeWindow();
    const int before = requestCount();
    // The first click sends the request. The second finds it unanswered and only shows the
    // message.
    child<QToolButton>(m_window, "printButton")->click();
    child<QToolButton>(m_window, "printButton")->click();
    m_prompter->answerPath(QString()); // cancelled: nothing asked, nothing pending
    m_window->exportList();
    m_prompter->answerPath(m_folder.filePath(QStringLiteral("a.csv")));
    m_window->exportList();
    m_window->exportList();

    const QString waiting = QStringLiteral("Still processing previous request");
    QCOMPARE(m_prompter->messages(), (QStringList{waiting, waiting}));
    QList<qint16> asked;
    for (const SentListRequest &request : requestsSince(before))
        asked.append(request.function);
    // Five attempts lead to two requests: the repeated print, the cancelled export and the
    // repeated export send nothing.
    QCOMPARE(asked, (QList<qint16>{SmartEventWidget::Print, SmartEventWidget::Export}));

    // Nothing answers once the connection has ended: both may start again.
    m_bench->client->disconnectFromServer();
    QTRY_VERIFY(!m_bench->client->isConnected());
    m_prompter->clear();
    child<QToolButton>(m_window, "printButton")->click();
    QVERIFY(m_prompter->messages().isEmpty());
}

// A dialog runs its own event loop, in which the window can be closed. After the dialog returns,
// the code that opened it must not touch the window or send what was entered, even if the dialog
// was accepted.
void tst_SmartEventWidget::survivesBeingClosedWhileADialogIsOpen()
{
    m_bench->logOn(eventRights);
    makeWindow();
    answer(0, listPage(0, 1, {eventRecord(77)}));
    for (const bool addDialog : {false, true}) {
        // The first pass destroyed the window, so the second builds a new one. It stays without
        // rows, which adding an event does not need.
        if (!m_window)
            makeWindow();
        m_prompter->answerDialog([&](QDialog &dialog) {
            // The text is set before the window is deleted, since the dialog may not be relied on
            // after that.
            dialog.findChild<QLineEdit *>(QStringLiteral("leEvent"))->setText(QStringLiteral("x"));
            delete m_window;
            return int(QDialog::Accepted);
        });
        if (addDialog)
            m_window->addEvent();
        else
            emit m_window->tableView()->doubleClicked(m_window->model()->index(0, 0));
        // The guarded pointer turns null once the window is really gone, which shows that the
        // deletion inside the dialog took effect.
        QTRY_VERIFY(!m_window);
    }
    QVERIFY(m_bench->sync());
    QVERIFY(m_bench->requests(211).isEmpty());
    QVERIFY(m_bench->requests(272).isEmpty());
}

QTEST_MAIN(tst_SmartEventWidget)
#include "tst_smarteventwidget.moc"
