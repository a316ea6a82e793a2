// Copyright (c) Vistrel developers
#include "reports/reporttemplatewidget.h"

#include "accesslevels.h"
#include "answerslots.h"
#include "core/clock.h"
#include "reportbench.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "web/webview.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

using wire::FrameWriter;

namespace {

// Returns null when no entry has exactly this text. Callers in this file use the result directly,
// so a misspelt station crashes the test instead of failing a check.
QListWidgetItem *templateEntry(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// Runs the report window against a bench server. makeWindow() also delivers the catalogue, so
// tests start with filled lists; they then click child widgets, read requests with sent() and play
// answers with deliver(). Report request 200 is answered by 201 and CSV request 230 by 231. The
// prompter supplies file paths in place of dialogs, and the view factory keeps the last web view
// made, where a test can read its page.
class tst_ReportTemplateWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void offersItsAnswerSlotsAndHandles();
    void asksForTheCatalogueAtStart();
    void fillsTheLayoutCombosAndStationLists();
    void buildsTheParametersOfEachTab();
    void editsTheFreeSelectionTable();
    void loadsAReportAndRestoresThePendingSelection();
    void setsThePeriodOfEachButton_data();
    void setsThePeriodOfEachButton();
    void refusesARefreshWithoutSelection();
    void writesTheCsvAnswerOnlyToTheChosenFile();
    void exportsTheShownPageAsPdf();
    void zoomsInStepsAndResets();
    void makesTheWebViewOnlyForAPage();

private:
    ReportTemplateWidget *makeWindow();
    bool deliver(const QList<QByteArray> &frames) { return m_bench->deliver(frames); }
    QList<fake::ReceivedRequest> sent(quint16 number);
    template<typename Widget>
    Widget *part(const char *name) const
    {
        return m_window->findChild<Widget *>(QLatin1String(name));
    }
    void selectPredefined(const QString &station);

    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<reportbench::PrintingWebViewFactory> m_views;
    std::unique_ptr<AlarmBench> m_bench;
    // Cleared by Qt when the window is destroyed, which keeps the delete in cleanup() valid
    // whether or not the window still exists.
    QPointer<ReportTemplateWidget> m_window;
};

void tst_ReportTemplateWidget::init()
{
    // Wednesday 13 March 2024. The start period is the month around it, so tests that leave the
    // clock alone begin with 1 to 31 March.
    m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2024, 3, 13), QTime(10, 0)));
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_views = std::make_unique<reportbench::PrintingWebViewFactory>();
    m_bench = std::make_unique<AlarmBench>();
    reportbench::addStations(*m_bench);
    m_bench->logOn({{4, accesslevel::read | accesslevel::write}});
    QVERIFY(m_bench->connectLink());
}

void tst_ReportTemplateWidget::cleanup()
{
    // The window holds pointers into the bench, so it must be gone before the bench is reset. The
    // view factory is released after both.
    delete m_window;
    m_bench.reset();
    m_views.reset();
    m_prompter.reset();
    m_clock.reset();
}

ReportTemplateWidget *tst_ReportTemplateWidget::makeWindow()
{
    m_window = new ReportTemplateWidget(m_bench->client, &m_bench->store, &m_bench->host, 0, true);
    // The answers are addressed by widget reference, so the window has to exist before the
    // catalogue is delivered. A failure is merely logged because QVERIFY returns without a value
    // and cannot be used in a function that returns one.
    if (!reportbench::deliverCatalogue(*m_bench, m_window->widgetRef()))
        qWarning("the catalogue did not arrive");
    return m_window;
}

QList<fake::ReceivedRequest> tst_ReportTemplateWidget::sent(quint16 number)
{
    // Posted events are handled first, so requests the window deferred are not missed. The list
    // holds what was sent since the start of the test, which is why tests compare its size to
    // prove that nothing more was asked.
    QCoreApplication::sendPostedEvents();
    m_bench->sync();
    return m_bench->requests(number);
}

void tst_ReportTemplateWidget::selectPredefined(const QString &station)
{
    // Leaves the window with a complete selection on the Predefined tab: layout "Monthly" and one
    // station. Tests call it when they need a refresh or an export to go through, and it requires
    // the catalogue that makeWindow() delivers.
    part<QTabWidget>("tabWidget")->setCurrentIndex(ReportTemplateWidget::Predefined);
    auto *combo = part<QComboBox>("cbSSTReportLayout");
    combo->setCurrentIndex(combo->findText(s("Monthly")));
    templateEntry(part<QListWidget>("lbSSTStations"), station)->setSelected(true);
}

void tst_ReportTemplateWidget::offersItsAnswerSlotsAndHandles()
{
    QCOMPARE(missingAnswerSlots(ReportTemplateWidget::staticMetaObject,
                                {150, 199, 201, 202, 224, 226, 231, 242, 244}),
             QStringList());
    // The main window reaches it typed: opening a report item and the Options' icon size.
    QObject *window = makeWindow();
    // The casts start from a plain QObject pointer and ask the class's metadata, so deriving from
    // a handle is not enough: it must also be declared to Qt, or the result is null.
    QVERIFY(qobject_cast<ReportWindowHandle *>(window));
    QVERIFY(qobject_cast<IconSizeHandle *>(window));
}

void tst_ReportTemplateWidget::asksForTheCatalogueAtStart()
{
    makeWindow();
    const qint16 reference = m_window->widgetRef();
    QCOMPARE(sent(149).value(0).frame, FrameWriter::frame(149, reference, s("NL")));
    QCOMPARE(sent(198).value(0).frame, FrameWriter::frame(198, reference, qint16(-1)));
    // The month is the period at start. Its dates run from the first second of 1 March to the last
    // second of the 31st, and the start field is locked because the period determines it.
    QVERIFY(part<QPushButton>("monthButton")->isChecked());
    QCOMPARE(part<QDateEdit>("startDate")->dateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    QCOMPARE(part<QDateEdit>("endDate")->dateTime(), QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
    QVERIFY(!part<QDateEdit>("startDate")->isEnabled());
    // Opening the window fetches the catalogue but no report; that waits for a refresh or
    // loadReport().
    QVERIFY(sent(200).isEmpty());
    QCOMPARE(part<QLabel>("lastStatus")->text(), s("Report templates loaded"));
}

void tst_ReportTemplateWidget::fillsTheLayoutCombosAndStationLists()
{
    makeWindow();
    const auto texts = [this](const char *name) {
        QStringList list;
        const auto *combo = part<QComboBox>(name);
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    };
    // Three combos begin with an empty item, so index 0 means no layout chosen. The free selection
    // combo has none and starts on a real layout, "Energy". "Flow balance" is offered both for
    // several stations and for regions.
    QCOMPARE(texts("cbMSFTReportLayout"), QStringList({QString(), s("Flow balance"), s("Levels (West)")}));
    QCOMPARE(texts("cbRegionReportLayout"), QStringList({QString(), s("Flow balance")}));
    QCOMPARE(texts("cbSSTReportLayout"), QStringList({QString(), s("Monthly")}));
    QCOMPARE(texts("cbMSMTReportLayout"), QStringList{s("Energy")});
    QCOMPARE(part<QListWidget>("lbRegionStations")->item(0)->text(), s("Polders|Noord"));
    // The region entry carries its station numbers as text in the user role; the parameter string
    // later takes them over as they stand.
    QCOMPARE(part<QListWidget>("lbRegionStations")->item(0)->data(Qt::UserRole).toString(), s("12,3"));

    // A prefixed layout lists only the stations of that prefix; stations stay selected.
    auto *combo = part<QComboBox>("cbMSFTReportLayout");
    auto *stations = part<QListWidget>("lbMSFTStations");
    combo->setCurrentIndex(1);
    QCOMPARE(stations->count(), 3);
    templateEntry(stations, s("012 Noorderpolder"))->setSelected(true);
    combo->setCurrentIndex(2);
    // "Levels (West)" cuts the list from three stations to two. The entry is looked up again
    // afterwards, because an item pointer taken before the layout changed may no longer be valid.
    QCOMPARE(stations->count(), 2);
    QVERIFY(templateEntry(stations, s("012 Noorderpolder"))->isSelected());
    combo->setCurrentIndex(0);
    // Going back to the empty layout keeps the filtered list; it does not bring the third station
    // back.
    QCOMPARE(stations->count(), 2);

    // An empty layout list answer leaves the empty items.
    QVERIFY(deliver({FrameWriter::frame(150, m_window->widgetRef(), qint16(0), QByteArray())}));
    QCOMPARE(texts("cbSSTReportLayout"), QStringList{QString()});
    QCOMPARE(texts("cbRegionReportLayout"), QStringList{QString()});
}

void tst_ReportTemplateWidget::buildsTheParametersOfEachTab()
{
    makeWindow();
    // Setting the dates from code works although the start field is disabled, since that blocks
    // just user input.
    part<QDateEdit>("startDate")->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    part<QDateEdit>("endDate")->setDateTime(QDateTime(QDate(2024, 3, 2), QTime(23, 59, 59)));
    // The string is start, end, layout and stations, joined by bars. The layout part is its name,
    // a letter for the kind and the language: L for several stations or a region, T for the free
    // selection, S for a predefined report.
    const QString head = s("20240301000000|20240302235959|");
    QString parameters;
    auto *tabs = part<QTabWidget>("tabWidget");

    tabs->setCurrentIndex(ReportTemplateWidget::MultiStation);
    part<QComboBox>("cbMSFTReportLayout")->setCurrentIndex(1);
    // A layout without a station is no selection: the call returns false and leaves the string
    // empty.
    QVERIFY(!m_window->buildReportParameters(parameters));
    QVERIFY(parameters.isEmpty());
    auto *stations = part<QListWidget>("lbMSFTStations");
    templateEntry(stations, s("003 Dorp"))->setSelected(true);
    templateEntry(stations, s("012 Noorderpolder"))->setSelected(true);
    QVERIFY(m_window->buildReportParameters(parameters));
    // Stations go in as bare numbers without the leading zeros of the list, so "003 Dorp" becomes
    // 3, and commas separate them.
    QCOMPARE(parameters, head + s("Flow balance_L_nl|3,12"));

    tabs->setCurrentIndex(ReportTemplateWidget::FreeSelection);
    // Cleared between tabs, so that the string of the previous tab cannot be mistaken for a new
    // result.
    parameters.clear();
    QVERIFY(!m_window->buildReportParameters(parameters));
    // The tag list follows the current station, not the selected ones, hence setCurrentItem() here
    // where the other tabs use setSelected().
    part<QListWidget>("lbMSMTStations")->setCurrentItem(
        templateEntry(part<QListWidget>("lbMSMTStations"), s("012 Noorderpolder")));
    QCOMPARE(part<QListWidget>("lbMSMTTags")->count(), 2);
    part<QPushButton>("addAllButton")->click();
    QVERIFY(m_window->buildReportParameters(parameters));
    // Station 12 lists two tags, yet the string names just A1, as "12;A1". With row 0 removed the
    // call still succeeds, and the string ends at the layout name without a trailing bar.
    QCOMPARE(parameters, head + s("Energy_T_nl|12;A1"));
    m_window->selectedItems()->removeRow(0);
    parameters.clear();
    QVERIFY(m_window->buildReportParameters(parameters));
    QCOMPARE(parameters, head + s("Energy_T_nl"));

    parameters.clear();
    selectPredefined(s("007 Zuid"));
    QVERIFY(m_window->buildReportParameters(parameters));
    QCOMPARE(parameters, head + s("Monthly_S_nl|7"));

    parameters.clear();
    tabs->setCurrentIndex(ReportTemplateWidget::Region);
    part<QComboBox>("cbRegionReportLayout")->setCurrentIndex(1);
    QVERIFY(!m_window->buildReportParameters(parameters));
    part<QListWidget>("lbRegionStations")->item(0)->setSelected(true);
    QVERIFY(m_window->buildReportParameters(parameters));
    // The numbers keep the order stored with the region, 12 before 3; they are not sorted.
    QCOMPARE(parameters, head + s("Flow balance_L_nl|12,3"));
}

void tst_ReportTemplateWidget::editsTheFreeSelectionTable()
{
    makeWindow();
    auto *stations = part<QListWidget>("lbMSMTStations");
    auto *tags = part<QListWidget>("lbMSMTTags");
    QStandardItemModel *rows = m_window->selectedItems();
    // Without a current station nothing is added.
    part<QPushButton>("addOneButton")->click();
    QCOMPARE(rows->rowCount(), 0);

    stations->setCurrentItem(templateEntry(stations, s("003 Dorp")));
    // Entry 1 of station 3 is "Flow". Once added it leaves the tag list, which is how a tag is
    // kept from being chosen twice for one station.
    tags->item(1)->setSelected(true);
    part<QPushButton>("addOneButton")->click();
    QCOMPARE(rows->item(0, 0)->text(), s("Flow"));
    QCOMPARE(rows->item(0, 1)->text(), s("003 Dorp"));
    QCOMPARE(tags->count(), 1);
    stations->setCurrentItem(templateEntry(stations, s("007 Zuid")));
    QCOMPARE(tags->count(), 1); // "Level" of station 7: chosen only for station 3
    part<QPushButton>("addAllButton")->click();
    stations->setCurrentItem(templateEntry(stations, s("003 Dorp")));
    part<QPushButton>("addAllButton")->click();
    // Writes each row as tag name plus the station number in the user role, since "Level" occurs
    // for two stations and the name alone would not tell the rows apart.
    const auto order = [rows] {
        QStringList list;
        for (int row = 0; row < rows->rowCount(); ++row)
            list << rows->item(row, 0)->text() + rows->item(row, 0)->data(Qt::UserRole).toString();
        return list;
    };
    // Rows are appended in the order they were added, not grouped by station: "Level" of station 3
    // comes after that of station 7. The second visit to station 3 adds just the tag that was
    // left.
    QCOMPARE(order(), QStringList({s("Flow3"), s("Level7"), s("Level3")}));

    auto *view = part<QTableView>("twMSMTSelected");
    QItemSelectionModel *selection = view->selectionModel();
    // Select adds to what is already selected, and Rows extends it over the full row; without
    // that, selectedRows() would not report the row.
    const auto selectRow = [rows, selection](int row) {
        selection->select(rows->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    selectRow(0);
    selectRow(1);
    part<QPushButton>("moveDown")->click();
    // Rows 0 and 1 move down together: Flow3, Level7, Level3 becomes Level3, Flow3, Level7. They
    // stay selected, now as rows 1 and 2, so another click would move the same pair.
    QCOMPARE(order(), QStringList({s("Level3"), s("Flow3"), s("Level7")}));
    QCOMPARE(selection->selectedRows().size(), 2);
    part<QPushButton>("moveDown")->click(); // the last row is among them
    QCOMPARE(order(), QStringList({s("Level3"), s("Flow3"), s("Level7")}));
    // A selection touching the edge does not move at all, not even the rows that still have room,
    // and it is dropped. The same holds upwards for row 0.
    QVERIFY(!selection->hasSelection());
    selectRow(0);
    part<QPushButton>("moveUp")->click();
    QCOMPARE(order(), QStringList({s("Level3"), s("Flow3"), s("Level7")}));
    QVERIFY(!selection->hasSelection());

    // Rows 0 and 2 are not adjacent, so taking out the first shifts the other to row 1; the
    // removal has to allow for that to leave exactly Flow3.
    selectRow(0);
    selectRow(2);
    part<QPushButton>("removeOneButton")->click();
    QCOMPARE(order(), QStringList{s("Flow3")});
    QCOMPARE(tags->count(), 1); // station 3's "Level" is back
    part<QPushButton>("removeAllButton")->click();
    QCOMPARE(rows->rowCount(), 0);
    // Station 3 is still the current one, so both of its tags are listed again once the table is
    // empty.
    QCOMPARE(tags->count(), 2);
}

void tst_ReportTemplateWidget::loadsAReportAndRestoresThePendingSelection()
{
    makeWindow();
    const qint16 reference = m_window->widgetRef();
    // The stations are passed before the layout, but the request has them the other way round. The
    // end time also goes out as given, at 12:00, although the date field later shows the end of
    // that day.
    m_window->loadReport(s("20240131000000"), s("20240131120000"), s("12"), s("Monthly_S_nl"));
    QCOMPARE(sent(200).value(0).frame,
             FrameWriter::frame(200, reference, s("20240131000000|20240131120000|Monthly_S_nl|12")));
    QCOMPARE(part<QLabel>("lastStatus")->text(), s("Requesting report for Monthly_S_nl"));
    QCOMPARE(m_window->pendingReportName(), s("Monthly_S_nl"));

    // The explicit length of 17 keeps the zero byte and "rest" in the data; without it QByteArray
    // would stop at the zero itself. The page shown must end before that byte.
    QVERIFY(deliver({FrameWriter::frame(201, reference, s("Monthly_S_nl.html"), qint16(0),
                                        QByteArray("<p>level</p>\0rest", 17))}));
    QCOMPARE(m_views->last->html(), s("<p>level</p>"));
    // The answer brings back what was asked for: the S in "Monthly_S_nl" leads to the Predefined
    // tab, the name to its layout and 12 to its station.
    QCOMPARE(part<QTabWidget>("tabWidget")->currentIndex(), int(ReportTemplateWidget::Predefined));
    QCOMPARE(part<QComboBox>("cbSSTReportLayout")->currentText(), s("Monthly"));
    QVERIFY(templateEntry(part<QListWidget>("lbSSTStations"), s("012 Noorderpolder"))->isSelected());
    QCOMPARE(part<QDateEdit>("startDate")->dateTime(), QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
    QCOMPARE(part<QDateEdit>("endDate")->dateTime(), QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
    // Start and end fall on the same day, so the day button replaces the month button that was
    // checked at start.
    QVERIFY(part<QPushButton>("dayButton")->isChecked());
    QVERIFY(!part<QPushButton>("monthButton")->isChecked());
    QVERIFY(m_window->pendingReportName().isEmpty());
    QCOMPARE(part<QLabel>("lastStatus")->text(), s("Report loaded"));
    QVERIFY(sent(200).size() == 1); // the blocked period buttons asked for nothing

    // The pending selection is used once.
    part<QTabWidget>("tabWidget")->setCurrentIndex(ReportTemplateWidget::MultiStation);
    QVERIFY(deliver({FrameWriter::frame(201, reference, s("Monthly_S_nl.html"), qint16(0),
                                        QByteArray("<p>again</p>"))}));
    QCOMPARE(part<QTabWidget>("tabWidget")->currentIndex(), int(ReportTemplateWidget::MultiStation));

    // A short start stamp leaves the start alone.
    m_window->loadReport(s("20240201"), s("20240201000000"), QString(), s("Monthly_S_nl"));
    QVERIFY(deliver({FrameWriter::frame(201, reference, s("x.html"), qint16(0), QByteArray("x"))}));
    QCOMPARE(part<QDateEdit>("startDate")->date(), QDate(2024, 1, 31));
    QCOMPARE(part<QDateEdit>("endDate")->dateTime(), QDateTime(QDate(2024, 2, 1), QTime(23, 59, 59)));
}

void tst_ReportTemplateWidget::setsThePeriodOfEachButton_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("moving");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    // On a Monday the running week is the one that just ended, 4 to 10 March; on the Wednesday
    // after, it is the current week, 11 to 17 March, including days still to come.
    const QDate monday(2024, 3, 11);
    const QDate march15(2023, 3, 15);
    QTest::newRow("running week on a Monday")
        << monday << true << s("weekButton") << QDate(2024, 3, 4) << QDate(2024, 3, 10);
    QTest::newRow("running week on a Wednesday")
        << QDate(2024, 3, 13) << true << s("weekButton") << QDate(2024, 3, 11) << QDate(2024, 3, 17);
    // The "last" periods end yesterday: for 15 March the week is the seven days from 8 to 14
    // March, not a calendar week.
    QTest::newRow("last week") << march15 << false << s("weekButton") << QDate(2023, 3, 8)
                               << QDate(2023, 3, 14);
    // Counted in days here: the start lies 31 days before the end, so 14 March leads back to 11
    // February.
    QTest::newRow("last month") << march15 << false << s("monthButton") << QDate(2023, 2, 11)
                                << QDate(2023, 3, 14);
    QTest::newRow("running year") << march15 << true << s("yearButton") << QDate(2023, 1, 1)
                                  << QDate(2023, 12, 31);
    // 29 February 2024 lies inside, so the period has 366 days. Counting back a fixed 365 would
    // start on 16 March 2023.
    QTest::newRow("last year, leap") << QDate(2024, 3, 15) << false << s("yearButton")
                                     << QDate(2023, 3, 15) << QDate(2024, 3, 14);
    QTest::newRow("today") << march15 << true << s("dayButton") << march15 << march15;
    QTest::newRow("yesterday") << march15 << false << s("dayButton") << QDate(2023, 3, 14)
                               << QDate(2023, 3, 14);
}

void tst_ReportTemplateWidget::setsThePeriodOfEachButton()
{
    QFETCH(QDate, today);
    QFETCH(bool, moving);
    QFETCH(QString, button);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    // The clock is set before the window is made, since the window takes its first period from it.
    m_clock->setNow(QDateTime(today, QTime(10, 0)));
    makeWindow();
    m_window->setMovingReport(moving);
    // The month button is checked at start, so another period is chosen first to make the click
    // under test a real change.
    if (button == s("monthButton"))
        part<QPushButton>("dayButton")->click();
    // The temporary byte array lives until the end of the whole statement, so the name pointer is
    // valid while the button is looked up.
    part<QPushButton>(button.toLatin1().constData())->click();
    QCOMPARE(part<QDateEdit>("startDate")->dateTime(), QDateTime(start, QTime(0, 0)));
    QCOMPARE(part<QDateEdit>("endDate")->dateTime(), QDateTime(end, QTime(23, 59, 59)));
    QVERIFY(!part<QDateEdit>("startDate")->isEnabled());

    // The free period keeps the dates and opens the start; a day period follows the end.
    part<QPushButton>("freeDateButton")->click();
    QVERIFY(part<QDateEdit>("startDate")->isEnabled());
    QCOMPARE(part<QDateEdit>("endDate")->date(), end);
    part<QPushButton>("dayButton")->click();
    // The date lies outside the period under test, so the start can only match by following the
    // end field.
    part<QDateEdit>("endDate")->setDate(QDate(2022, 6, 1));
    QCOMPARE(part<QDateEdit>("startDate")->date(), QDate(2022, 6, 1));
}

void tst_ReportTemplateWidget::refusesARefreshWithoutSelection()
{
    makeWindow();
    part<QPushButton>("refreshButton")->click();
    QCOMPARE(m_prompter->messages(), QStringList{s("Make a selection first")});
    QCOMPARE(part<QLabel>("lastStatus")->text(), s("Make a selection first"));
    // The refusal happens before anything goes out, so the server sees no request 200.
    QVERIFY(sent(200).isEmpty());

    selectPredefined(s("003 Dorp"));
    part<QPushButton>("refreshButton")->click();
    QCOMPARE(sent(200).size(), 1);
    // A refresh uses this general text, whereas loadReport() names the layout in the status.
    QCOMPARE(part<QLabel>("lastStatus")->text(), s("Requesting report ...."));
}

void tst_ReportTemplateWidget::writesTheCsvAnswerOnlyToTheChosenFile()
{
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(s("work")));
    const QString previous = QDir::currentPath();
    // Makes "work" the current folder, so a relative name such as "../x.csv" in the answer would
    // land directly in the temporary folder, where the test looks for it later.
    QDir::setCurrent(folder.filePath(s("work")));
    makeWindow();
    const qint16 reference = m_window->widgetRef();
    selectPredefined(s("003 Dorp"));
    QString parameters;
    QVERIFY(m_window->buildReportParameters(parameters));
    // The ending decides the kind of export: this one asks the server for CSV, a ".pdf" path is
    // written locally. Upper case counts as well.
    const QString chosen = folder.filePath(s("chosen.CSV"));
    m_prompter->answerPath(chosen);
    part<QPushButton>("exportButton")->click();
    // The chosen path goes in front of the same parameter string that a refresh would send.
    QCOMPARE(sent(230).value(0).frame,
             FrameWriter::frame(230, reference, chosen + QLatin1Char('|') + parameters));
    // The flag 1 marks the data as packed; the 1 given to qCompress is its compression level. The
    // written bytes must match the unpacked text, line end included.
    QVERIFY(deliver({FrameWriter::frame(231, reference, s("../x.csv"), qint16(1),
                                        qCompress(QByteArray("a,\"b\"\r\n"), 1))}));
    QDir::setCurrent(previous);
    QFile written(chosen);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("a,\"b\"\r\n"));
    QVERIFY(!QFile::exists(folder.filePath(s("x.csv"))));
    QCOMPARE(part<QLabel>("lastStatus")->text(), s("CSV file received"));

    // An answer that nobody asked for is dropped.
    QVERIFY(deliver({FrameWriter::frame(231, reference, s("y.csv"), qint16(0), QByteArray("z"))}));
    // The first answer used up the pending export, so a second one has no file to go to and
    // changes nothing but the status.
    QCOMPARE(part<QLabel>("lastStatus")->text(), s("CSV data received that no export asked for"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{s("chosen.CSV")});

    // A folder that does not exist is reported.
    m_prompter->answerPath(folder.filePath(s("none/out.csv")));
    part<QPushButton>("exportButton")->click();
    QVERIFY(deliver({FrameWriter::frame(231, reference, s("out.csv"), qint16(0), QByteArray("z"))}));
    // The click succeeds in asking, and the missing folder shows up in the status once the answer
    // is delivered.
    QVERIFY(part<QLabel>("lastStatus")->text().startsWith(s("Error writing CSV file")));
}

void tst_ReportTemplateWidget::exportsTheShownPageAsPdf()
{
    QTemporaryDir folder;
    makeWindow();
    // 200 paragraphs are more than one sheet can hold, so a PDF of a single page would mean that
    // the page was cut off.
    QString longPage;
    for (int line = 0; line < 200; ++line)
        longPage += QStringLiteral("<p>Level %1</p>").arg(line);
    QVERIFY(deliver({FrameWriter::frame(201, m_window->widgetRef(), s("r.html"), qint16(0),
                                        longPage.toLatin1())}));
    const QString pdf = folder.filePath(s("report.pdf"));
    m_prompter->answerPath(pdf);
    part<QPushButton>("exportButton")->click();
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // Page objects are counted in the raw bytes. The character after "/Page" must be matched too,
    // or the "/Type /Pages" node of the page tree would count as a page.
    const int pages = bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                      bytes.count("/Type /Page ") + bytes.count("/Type /Page/");
    QVERIFY2(pages >= 2, QByteArray::number(pages).constData());
    // The PDF is made from the page already shown, so the server is not asked.
    QVERIFY(sent(230).isEmpty());
    QVERIFY(part<QLabel>("lastStatus")->text().startsWith(s("Report exported to")));

    m_prompter->answerPath(folder.filePath(s("none/report.pdf")));
    part<QPushButton>("exportButton")->click();
    QVERIFY(part<QLabel>("lastStatus")->text().startsWith(s("Error writing PDF file")));
}

void tst_ReportTemplateWidget::zoomsInStepsAndResets()
{
    makeWindow();
    for (int step = 0; step < 8; ++step)
        part<QPushButton>("zoomOutButton")->click();
    // Eight steps of 0.1 lead from 1.0 to 0.2, the lower limit that the next click must not pass.
    // The tolerance is there because 0.1 has no exact binary form and the error adds up.
    QVERIFY(qAbs(m_window->zoomFactor() - 0.2) < 1e-9);
    part<QPushButton>("zoomOutButton")->click();
    QVERIFY(qAbs(m_window->zoomFactor() - 0.2) < 1e-9);
    // The view has its own lower limit, so it rests at that value while the window counts 0.2.
    QCOMPARE(m_window->webView()->zoomFactor(), WebView::minimumZoomFactor);
    part<QPushButton>("zoomResetButton")->click();
    for (int step = 0; step < 50; ++step)
        part<QPushButton>("zoomInButton")->click();
    // Fifty steps from 1.0 reach about 6.0; rounding is the reason for comparing with 5.9.
    QVERIFY(m_window->zoomFactor() > 5.9);
    part<QPushButton>("zoomResetButton")->click();
    QCOMPARE(m_window->zoomFactor(), 1.0);
    QCOMPARE(m_window->webView()->zoomFactor(), 1.0);
}

void tst_ReportTemplateWidget::makesTheWebViewOnlyForAPage()
{
    // A window that shows no page loads no web engine.
    makeWindow();
    part<QPushButton>("zoomInButton")->click();
    // Asks the factory and not webView(), which hands out a view even without a page, as the zoom
    // test relies on.
    QVERIFY(!m_views->last);

    QVERIFY(deliver({FrameWriter::frame(201, m_window->widgetRef(), s("r.html"), qint16(0),
                                        QByteArray("<p>page</p>"))}));
    QVERIFY(m_views->last);
    QCOMPARE(m_views->last->html(), s("<p>page</p>"));
    // The zoom step clicked before the page arrived does not carry over; the page is shown at 1.0.
    QCOMPARE(m_views->last->zoomFactor(), 1.0);
    // The window itself is never shown, so isVisible() would be false; isVisibleTo() tells whether
    // the view would appear along with it.
    QVERIFY(m_views->last->isVisibleTo(m_window));
    QCOMPARE(m_window->webView(), m_views->last);
}

QTEST_MAIN(tst_ReportTemplateWidget)
#include "tst_reporttemplatewidget.moc"
