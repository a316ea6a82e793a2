// Copyright (c) Vistrel developers
#include "demodisplaylogon.h"
#include "demonetwork.h"
#include "demoreports.h"
#include "demoserver.h"
#include "demostationtree.h"
#include "demotrends.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "reports/reportarea.h"
#include "reports/reportmodulewidget.h"
#include "reports/reporttemplatewidget.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "testtext.h"
#include "web/webviewfactory.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Start moment handed to each DemoTrends built in this file, so reports made straight from
// DemoReports do not depend on the clock. The days those tests ask for, 28 February and 1 March
// 2024, lie before it.
const QDateTime reportsStarted(QDate(2024, 3, 4), QTime(12, 0));

/// Shows the report's HTML with the toolkit's own rich text, where the demo tests have no web
/// engine.
class RichTextWebView : public WebView
{
public:
    // The text browser is a child of this view, so Qt deletes the two together; the layout without
    // margins lets it fill the view.
    RichTextWebView(const Options &options, QWidget *parent)
        : WebView(options, parent)
        , m_text(new QTextBrowser(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_text);
    }
    // The base class still gets the page and its URL first; the text browser is given the HTML
    // alone.
    void setHtml(const QString &html, const QUrl &baseUrl) override
    {
        WebView::setHtml(html, baseUrl);
        m_text->setHtml(html);
    }
    // QTextBrowser writes its own HTML from the parsed document, so this is not the string given
    // to setHtml. The tests search text() instead, where the tags are gone.
    QString html() const { return m_text->toHtml(); }
    QString text() const { return m_text->toPlainText(); }

private:
    QTextBrowser *m_text;
};

// Installed as the factory from construction to destruction, when it is replaced by null. Declare
// it before the DemoDisplay of a test: locals are destroyed in reverse order, so the display and
// its windows then go while the factory is still installed.
class RichTextWebViewFactory : public WebViewFactory
{
public:
    RichTextWebViewFactory() { install(this); }
    ~RichTextWebViewFactory() override { install(nullptr); }
    WebView *create(const WebView::Options &options, QWidget *parent) override
    {
        last = new RichTextWebView(options, parent);
        return last;
    }
    // Only the newest view is kept. The pointer turns null when that view is deleted, so a wait
    // has to test it before reading its text.
    QPointer<RichTextWebView> last;
};

/// Logs `operator` on and opens the report of station 2 from its template, as the tree's details
/// open it; the window once its report is loaded, null when it does not come.
ReportTemplateWidget *openStationReport(DemoDisplay &demo, RichTextWebViewFactory &views)
{
    // Each step that fails ends in null, which the callers check with QVERIFY before they touch
    // the window.
    if (!demo.start(s("operator")))
        return nullptr;
    MainWindow &window = *demo.window;
    registerReportArea(window);
    if (!logOnWithStationTree(window, s("2")))
        return nullptr;
    // The bar separates the report's name from its layout, here "Station month_S_nl", the same
    // layout name that stored configurations carry as their second field.
    window.moduleOpener().openReport(s("*002_Overzicht|Station month_S_nl"));
    // Looked up once, directly after opening, so the report window must exist by then. If it does
    // not, the wait below runs its full ten seconds and the result is null.
    auto *reports = window.findChild<ReportTemplateWidget *>();
    constexpr int reportWaitMs = 10000;
    // Loaded means two things: the factory has made a view, and the window's status label reads
    // "Report loaded". The pointers are tested first because the condition is tried from the
    // start, before an answer can have come.
    const bool loaded = QTest::qWaitFor(
        [&] {
            return views.last && reports &&
                   reports->findChild<QLabel *>(s("lastStatus"))->text() == s("Report loaded");
        },
        reportWaitMs);
    return loaded ? reports : nullptr;
}

/// The automatic report entry dialog as the server link sees it.
class AutoEntryRecorder : public QObject
{
    Q_OBJECT
public:
    QByteArray entry;
    // Counts the answers, so that a test can tell the second save's answer from the first when
    // both carry the same status.
    int saves = 0;
    qint16 saveStatus = 0;
public slots:
    // An iCompressie of zero means the text came as it is; with another value it is unpacked, and
    // qUncompress gives an empty array for data it cannot unpack.
    void responseAutoReportEntry(const QString &, qint16 iCompressie, const QByteArray &text)
    {
        entry = iCompressie == 0 ? text : qUncompress(text);
    }
    void responseSaveAutoReportSettings(qint16 iStatus)
    {
        ++saves;
        saveStatus = iStatus;
    }
};

} // namespace

// Tests the demo server's reports on two levels. Some tests build DemoReports on a DemoNetwork and
// DemoTrends of their own and check the request parser, the HTML, the CSV and the stored
// configurations directly. The others run a whole display against its server through DemoDisplay,
// where answers arrive later, so they wait with QTRY macros before they compare. Each test builds
// its own objects, so nothing saved in one reaches the next.
class tst_DemoReports : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readsTheReportRequests();
    void makesAStandardReportOfEachPeriod();
    void keepsConfigurationsAndAutomaticEntries();
    void theAutomaticEntriesAreOneListForBothPrograms();
    void theDisplayShowsAReportAndAStandardReport();
    void aFreeSelectionReportsTheChosenItemsOnly();
    void theTreeDeletesSavedGraphsAndReportConfigurations();
};

void tst_DemoReports::initTestCase()
{
    // Sends the standard paths to Qt's test locations, so a run leaves the user's own settings and
    // data alone.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoReports::readsTheReportRequests()
{
    DemoReports::Request request;
    QString error;
    // A request has four fields between bars: begin, end, layout and selection. For this layout
    // the selection is a list of station numbers with commas.
    QVERIFY(DemoReports::readRequest(s("20240301000000|20240301235959|Stations overview_L_nl|1,3"),
                                     &request, &error));
    QCOMPARE(request.stations, (QVector<int>{1, 3}));
    // The free layout takes "station;code" pairs instead. Both pairs are of station 2, which is
    // listed once: {2}, not {2, 2}.
    QVERIFY(DemoReports::readRequest(
        s("20240301000000|20240301235959|Free values_T_nl|2;NIV|2;DEB"), &request, &error));
    QCOMPARE(request.stations, QVector<int>{2});
    // A layout that is not known is refused, and the error text names it.
    QVERIFY(!DemoReports::readRequest(s("20240301000000|20240301235959|Other_L_nl|1"), &request,
                                      &error));
    QVERIFY(error.contains(s("Other_L_nl")));
    // Layout and station are good here, so it is the unreadable begin and end that refuse the
    // request.
    QVERIFY(!DemoReports::readRequest(s("x|y|Stations overview_L_nl|1"), &request, &error));

    DemoNetwork network;
    const DemoTrends trends(network, reportsStarted);
    const DemoReports reports(network, trends);
    // Read again because the refused strings above were parsed into the same request object.
    QVERIFY(DemoReports::readRequest(s("20240301000000|20240301235959|Stations overview_L_nl|1,3"),
                                     &request, &error));
    // The reports come as Latin-1 bytes, so they are decoded as such before the search.
    const QString html = QString::fromLatin1(reports.htmlReport(request));
    QVERIFY(html.contains(s("Gemaal Noorderpolder")));
    QVERIFY(html.contains(s("Gemaal Zuiderdijk")));
    const QByteArray csv = reports.csvReport(request);
    // One heading line and 24 rows for each of the two stations: 1 + 2 * 24 = 49 line ends, the
    // last row having one too.
    QCOMPARE(csv.count("\r\n"), 1 + 2 * 24);
    // Each layout its own items: the levels layout the levels alone.
    QVERIFY(html.contains(s("Flow (m3/h)")));
    QVERIFY(DemoReports::readRequest(s("20240301000000|20240301235959|Polders_Levels_L_nl|1,2"),
                                     &request, &error));
    const QString levels = QString::fromLatin1(reports.htmlReport(request));
    QVERIFY(levels.contains(s("Level (m)")));
    QVERIFY(!levels.contains(s("Flow (m3/h)")));
}

void tst_DemoReports::makesAStandardReportOfEachPeriod()
{
    DemoNetwork network;
    const DemoTrends trends(network, reportsStarted);
    const DemoReports reports(network, trends);
    // A Wednesday in a leap year, chosen so that the start of each period differs: the day itself,
    // Monday the 26th, the 1st of the month and 1 January.
    const QDate day(2024, 2, 28);
    const struct
    {
        int type;
        const char *begin;
        // Type, first day and number of records: 24 for the day, 7 for the week, 29 for February
        // 2024 and 12 for the year.
        int records;
    } periods[] = {{0, "20240228", 24}, {1, "20240226", 7}, {2, "20240201", 29}, {3, "20240101", 12}};
    for (const auto &period : periods) {
        // The answer is one text split at bars. The first part is the begin date, the third a list
        // with semicolons, and the records follow from the fourth part on.
        const QStringList parts =
            QString::fromLatin1(reports.standardReport(1, period.type, day)).split(QLatin1Char('|'));
        QCOMPARE(parts.value(0), QString::fromLatin1(period.begin));
        QCOMPARE(parts.value(2).split(QLatin1Char(';')).size(), 8);
        // Three parts come before the records. A bar after the last record would add an empty part
        // and make the count one too high.
        QCOMPARE(parts.size() - 3, period.records);
    }
    // The network has no station 9, and the answer is then empty rather than a report without
    // records.
    QVERIFY(reports.standardReport(9, 0, day).isEmpty());
}

void tst_DemoReports::keepsConfigurationsAndAutomaticEntries()
{
    DemoNetwork network;
    const DemoTrends trends(network, reportsStarted);
    DemoReports reports(network, trends);
    // This configuration is there without having been stored, under a name that starts with an
    // asterisk.
    QVERIFY(reports.configuration(s("*001_Standaard Rapport")).startsWith("2;Station month_S_nl;"));
    reports.storeConfiguration(s("002_Week"), "2;Station month_S_nl;6;a;b;2|");
    QCOMPARE(reports.configuration(s("002_Week")), QByteArray("2;Station month_S_nl;6;a;b;2|"));
    // With no entry saved, a default one is made from the names asked for: the key is "ALL" and
    // the configuration's name joined by an underscore, and the settings are zeros.
    QCOMPARE(reports.autoReportEntry(s("ALL"), s("ALL"), s("002_Week")),
             QByteArray("ALL_002_Week;002_Week;ALL;;0;0;0;0;0;0;"));
    QVERIFY(reports.saveAutoReports("ALL_002_Week;002_Week;ALL;;1;0;0;0;0;1;ops;duty"));
    // A record of two fields is refused, and the comparison below shows that the entry saved
    // before it is untouched.
    QVERIFY(!reports.saveAutoReports("too;few"));
    QCOMPARE(reports.autoReportEntry(s("ALL"), s("ALL"), s("002_Week")),
             QByteArray("ALL_002_Week;002_Week;ALL;;1;0;0;0;0;1;ops;duty"));

    // The station tree names a configuration with its parameters' separator; the entry goes too.
    QVERIFY(reports.removeConfiguration(s("002_Week|")));
    QVERIFY(reports.configuration(s("002_Week")).isEmpty());
    // The saved entry went with its configuration, so the default one with zeros is back.
    QCOMPARE(reports.autoReportEntry(s("ALL"), s("ALL"), s("002_Week")),
             QByteArray("ALL_002_Week;002_Week;ALL;;0;0;0;0;0;0;"));
    // Nothing is left to remove the second time, which the result reports as false.
    QVERIFY(!reports.removeConfiguration(s("002_Week")));
    QVERIFY(!reports.configuration(s("*001_Standaard Rapport")).isEmpty());
}

void tst_DemoReports::theAutomaticEntriesAreOneListForBothPrograms()
{
    // The display on the configuration program's server, as the two run together.
    DemoDisplay demo;
    // Set before the display starts, so the server is in this mode from the display's first
    // request.
    demo.server.setConfigurationProgram(true);
    QVERIFY(demo.start(s("admin")));
    QVERIFY(demo.logOn());
    TcpClient &client = demo.window->client();
    AutoEntryRecorder dialog;
    // The reference goes along with each request and brings its answer back to this recorder.
    const qint16 reference = client.registerWidget(&dialog);
    const QByteArray entry("ALL_002_Week;002_Week;ALL;reports;0;1;0;0;0;1;ops@waterschap.example");
    client.requestSaveAutoReportSettings(reference, 0, entry);
    QTRY_COMPARE(dialog.saves, 1);
    QCOMPARE(dialog.saveStatus, qint16(1));
    // Reopened in the display, and listed on the configuration program's page.
    client.requestAutoReportEntry(reference, 0, s("ALL"), s("ALL"), s("002_Week"));
    QTRY_COMPARE(dialog.entry, entry);
    // The server keeps the entries as one text with bars between them; the split makes sure the
    // whole entry matches, not a part of another.
    QVERIFY(demo.server.reports().autoReports().split('|').contains(entry));
    // A page save of that entry is what the display reads next.
    const QByteArray changed(
        "ALL_002_Week;002_Week;ALL;reports;1;1;0;0;0;1;ops@waterschap.example");
    client.requestSaveAutoReportSettings(reference, 0, changed);
    // Waits for the second answer, so the entry is asked for again only after the server has
    // handled the save.
    QTRY_COMPARE(dialog.saves, 2);
    client.requestAutoReportEntry(reference, 0, s("ALL"), s("ALL"), s("002_Week"));
    QTRY_COMPARE(dialog.entry, changed);
    // The recorder is destroyed before the display, so the client must drop its reference to it
    // first.
    client.unregisterWidget(reference);
}

void tst_DemoReports::theDisplayShowsAReportAndAStandardReport()
{
    RichTextWebViewFactory views;
    DemoDisplay demo;
    // A station's report from a template, as the tree's details open it.
    QVERIFY(openStationReport(demo, views));
    MainWindow &window = *demo.window;
    QVERIFY(views.last->text().contains(s("Gemaal Oosterkade")));

    // The standard report of station 1.
    window.moduleOpener().openStandardReport(s("1"));
    auto *standard = window.findChild<ReportModuleWidget *>();
    QVERIFY(standard);
    // The window opens empty and its rows come with the server's answer, hence the wait of up to
    // ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(standard->model()->rowCount() > 0, 10000);
    // The label pads the station number to three digits, so 1 is shown as 001.
    QCOMPARE(standard->findChild<QLabel *>(s("lbLocatieNaam"))->text(),
             s("001 - Gemaal Noorderpolder"));

    // `scripts/demo-screenshot --reports` keeps a picture of both windows side by side.
    QVERIFY(keepDemoScreenshot(window, [&window] {
        window.mdiArea()->tileSubWindows();
        return true;
    }));
}

void tst_DemoReports::aFreeSelectionReportsTheChosenItemsOnly()
{
    DemoNetwork network;
    const DemoTrends trends(network, reportsStarted);
    const DemoReports reports(network, trends);
    DemoReports::Request request;
    QString error;
    // As the window sends it: "station;code" per chosen row, in the rows' order; an item the
    // network does not know is left out.
    QVERIFY(DemoReports::readRequest(
        s("20240301000000|20240302000000|Free values_T_nl|2;DEB|1;P2|1;XYZ"), &request, &error));
    // Three pairs go in and two stay: the unknown code XYZ drops out without failing the request.
    QCOMPARE(request.items.size(), 2);
    const QString html = QString::fromLatin1(reports.htmlReport(request));
    QCOMPARE(html.count(s("<tr>")), 2);
    // Station 2 was chosen first and must stay first, so the rows are not sorted by station
    // number.
    QVERIFY(html.indexOf(s("Gemaal Oosterkade</td><td>Flow (m3/h)")) <
            html.indexOf(s("Gemaal Noorderpolder</td><td>Pump 2 running (%)")));
    // indexOf gives -1 for a text that is missing, which would pass the comparison above; this
    // proves that the first row is really there.
    QVERIFY(html.indexOf(s("Gemaal Oosterkade</td><td>Flow (m3/h)")) > 0);
    for (const char *left : {"Level (m)", "Pump 1 running (%)", "Gemaal Zuiderdijk"})
        QVERIFY2(!html.contains(QLatin1String(left)), left);
    // Lines end in CR LF, so a split at LF leaves the CR on each line and an empty element after
    // the last one.
    const QList<QByteArray> csv = reports.csvReport(request).split('\n');
    QCOMPARE(csv.value(0), QByteArray("Time,Gemaal Oosterkade: Flow (m3/h),"
                                      "Gemaal Noorderpolder: Pump 2 running (%)\r"));
    // A time and two values make two commas.
    QCOMPARE(csv.value(1).count(','), 2);
    // Heading and empty last element are taken off: 26 - 2 = 24 rows, for the day from midnight to
    // midnight.
    QCOMPARE(csv.size() - 2, 24);

    // In the display: two items of two stations chosen on the Free Selection tab.
    RichTextWebViewFactory views;
    DemoDisplay demo;
    ReportTemplateWidget *reportWindow = openStationReport(demo, views);
    QVERIFY(reportWindow);
    reportWindow->findChild<QTabWidget *>(s("tabWidget"))->setCurrentIndex(1);
    auto *layouts = reportWindow->findChild<QComboBox *>(s("cbMSMTReportLayout"));
    // findText gives -1 when the layout is not in the list, and that clears the choice, which the
    // next check catches.
    layouts->setCurrentIndex(layouts->findText(s("Free values")));
    QVERIFY(layouts->currentIndex() >= 0);
    auto *stations = reportWindow->findChild<QListWidget *>(s("lbMSMTStations"));
    auto *items = reportWindow->findChild<QListWidget *>(s("lbMSMTTags"));
    // Moves one item of one station to the selection. The item list is read directly after the
    // station is made current, so it must be filled within that call. A failing QVERIFY leaves
    // only this lambda; the row count below then falls short of 2.
    const auto choose = [&](const QString &station, const QString &item) {
        const QList<QListWidgetItem *> found = stations->findItems(station, Qt::MatchStartsWith);
        QVERIFY(!found.isEmpty());
        stations->setCurrentItem(found.first());
        const QList<QListWidgetItem *> named = items->findItems(item, Qt::MatchExactly);
        QVERIFY(!named.isEmpty());
        // Clears what was selected before, so the button adds the named item alone.
        items->clearSelection();
        named.first()->setSelected(true);
        reportWindow->findChild<QPushButton *>(s("addOneButton"))->click();
    };
    choose(s("002"), s("Flow (m3/h)"));
    choose(s("001"), s("Pump 2 running (%)"));
    QCOMPARE(reportWindow->findChild<QTableView *>(s("twMSMTSelected"))->model()->rowCount(), 2);
    // Counted beforehand because loading the first report may already have added requests; one
    // click must add exactly one.
    const int asked = demo.server.requests(200).size();
    reportWindow->findChild<QPushButton *>(s("refreshButton"))->click();
    QTRY_COMPARE(demo.server.requests(200).size(), asked + 1);
    // Until the answer arrives the view still shows the first report, so the wait is for an item
    // of the new selection. The view is fetched anew at each try.
    QTRY_VERIFY_WITH_TIMEOUT(views.last->text().contains(s("Pump 2 running (%)")), 10000);
    const QString shown = views.last->text();
    QVERIFY(shown.contains(s("Flow (m3/h)")));
    for (const char *left : {"Level (m)", "Pump 1 running (%)", "Gemaal Zuiderdijk"})
        QVERIFY2(!shown.contains(QLatin1String(left)), left);
}

void tst_DemoReports::theTreeDeletesSavedGraphsAndReportConfigurations()
{
    DemoDisplay demo;
    QVERIFY(demo.start(s("operator")));
    MainWindow &window = *demo.window;
    SmartTreeView *tree = logOnWithStationTree(window);
    QVERIFY(tree);

    // The operator has saved a graph and a report configuration of station 1.
    window.client().saveTrendConfiguration(0, s("001_Weekgrafiek"), 0, "2;000000;000000;x");
    window.client().saveReportConfiguration(0, s("001_Maandrapport"), 0,
                                            "2;Station month_S_nl;30;x;y;1|");
    // Saving is asynchronous; both texts must be on the server before the test can prove that they
    // are deleted.
    QTRY_VERIFY(!demo.server.graphs().text(s("001_Weekgrafiek")).isEmpty());
    QTRY_VERIFY(!demo.server.reports().configuration(s("001_Maandrapport")).isEmpty());
    // The saves went straight through the client, so the names are also put in the display's own
    // lists, before the station is selected and its details are shown.
    window.dataStore().user().addTrendConfiguration(s("001_Weekgrafiek"));
    window.dataStore().user().addReportConfiguration(s("001_Maandrapport"));
    tree->findAndSelectStation(1, QString());

    // Each is deleted from the details as the operator does it: right-click, Delete, Yes.
    const auto deleteFromDetails = [&](const QString &caption) {
        QPushButton *button = nullptr;
        // The details may fill later, so the search is repeated until a button has the caption;
        // the assignment keeps the button found for the steps below.
        QTRY_VERIFY((button = [&]() -> QPushButton * {
            for (QPushButton *candidate : tree->findChildren<QPushButton *>()) {
                if (candidate->text() == caption)
                    return candidate;
            }
            return nullptr;
        }()));
        auto *tabs = tree->findChild<QTabWidget *>(s("tabWidget"));
        // The button can sit on a tab that is not in front; the tab that contains it is made
        // current, as it would be for a user.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tabs->widget(tab)->isAncestorOf(button))
                tabs->setCurrentIndex(tab);
        }
        // The signal is emitted directly, which asks for the context menu without a mouse event.
        emit button->customContextMenuRequested(QPoint());
        // Yes is lined up before Delete is triggered, because the question is asked while that
        // action runs.
        demo.prompter.answerDialog(int(QMessageBox::Yes));
        for (QMenu *menu : tree->findChildren<QMenu *>()) {
            for (QAction *action : menu->actions()) {
                if (action->text() == s("Delete")) {
                    menu->close();
                    action->trigger();
                }
            }
        }
    };
    deleteFromDetails(s("Weekgrafiek"));
    QTRY_VERIFY(demo.server.graphs().text(s("001_Weekgrafiek")).isEmpty());
    deleteFromDetails(s("Maandrapport"));
    QTRY_VERIFY(demo.server.reports().configuration(s("001_Maandrapport")).isEmpty());
    // The shared graphs of the other stations stay.
    QVERIFY(!demo.server.graphs().text(DemoGraphs::defaultTrendName(1)).isEmpty());
}

QTEST_MAIN(tst_DemoReports)
#include "tst_demoreports.moc"
