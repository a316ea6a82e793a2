// Copyright (c) Vistrel developers
// The family of web page windows: addresses, buttons, zoom, documents, printing and export.
#include "shell/webpagewindow.h"

#include "crypto/simplecrypt.h"
#include "data/dbmemory.h"
#include "fakewebview.h"
#include "mainwindowdouble.h"
#include "process/instancecounter.h"
#include "recordinglauncher.h"
#include "scriptedprompter.h"
#include "shell/displaysettings.h"
#include "shell/feltrixwidget.h"
#include "shell/lumadatawebwidget.h"
#include "shell/lumaexportwebwidget.h"
#include "shell/opvolgtijdwidget.h"
#include "shell/weatherinfowidget.h"

#include <QDialog>
#include <QDirIterator>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Tests five web page windows through their common base WebPageWindow, with this enum choosing
// which one makeWindow() builds. init() gives every data row a new data store, client and main
// window double, together with a fake view factory, a scripted prompter and a recording launcher.
// The tests then change the settings, press buttons or let the fake view start a download, and
// look at what the view, the prompter, the launcher and the call log recorded. Files are checked
// on disk, in a cache folder that is emptied before and after each row.
enum class Kind { Feltrix, LumaDataWeb, OpvolgTijd, LumaExport, WeatherInfo };

// The one station that init() puts in the store, with the label "BAG 0007". Any other number, such
// as 99, is an unknown station.
constexpr int stationNumber = 7;

// Gives the paths relative to the folder and sorted, because the iterator promises no particular
// order and the results are compared as whole lists.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

// Lets Kind travel through addColumn() and QFETCH. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class tst_WebPageWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void buildsTheAddressFromTheSettings_data();
    void buildsTheAddressFromTheSettings();
    void readsTheSettingsAgainAtEveryRefresh();
    void showsTheButtonsOfEachWindow_data();
    void showsTheButtonsOfEachWindow();
    void sizesTheColumnIcons();
    void thePageTakesTheRoomBesideTheButtons_data();
    void thePageTakesTheRoomBesideTheButtons();
    void zoomsWithinTheViewsRange();
    void savesDocumentsUnderSafeNamesInTheWindowsFolder_data();
    void savesDocumentsUnderSafeNamesInTheWindowsFolder();
    void opensOnlyDocumentsTheOperatorAgreesTo();
    void showsTheDownloadInTheMainWindow();
    void printsAndExportsThePage();

private:
    std::unique_ptr<WebPageWindow> makeWindow(Kind kind, int stationRef = 0,
                                              const QString &bagId = QString(), int iconSize = 0);
    FakeWebView *viewOf(WebPageWindow &window) const;
    QString cacheFolder() const;

    // The store empties the cache folder only when it is the one instance of its program;
    // copies of the test executable may run at the same time.
    FixedInstanceCounter m_onlyInstance{1};
    // The windows get a pointer to this object, so a change made here during a test is what an
    // open window sees at its next refresh.
    DisplaySettings m_settings;
    std::unique_ptr<DBMemory> m_dataStore;
    std::unique_ptr<TcpClient> m_client;
    CallLog m_calls;
    std::unique_ptr<MainWindowDouble> m_mainWindow;
    std::unique_ptr<FakeWebViewFactory> m_views;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<RecordingLauncher> m_launcher;
};

// Has to come before the first init(), which deletes the cache folder with everything in it: test
// mode makes that a test location instead of the real one.
void tst_WebPageWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// Runs before every data row. The store comes before the client and the call log before the main
// window double, since each is handed to the other as a pointer.
void tst_WebPageWindow::init()
{
    QDir(cacheFolder()).removeRecursively();
    m_settings = DisplaySettings();
    m_dataStore = std::make_unique<DBMemory>();
    // The space and the ampersand are there for the address tests: unescaped, the "&" would end
    // the user name in the query. The expected form is "j.de%20Vries%26co".
    m_dataStore->user().setZrdUser(QStringLiteral("j.de Vries&co"));
    m_dataStore->user().setZrdPassword(QStringLiteral("geheim"));
    StationEntry station;
    station.setNumber(QString::number(stationNumber));
    station.setLabel(QStringLiteral("BAG 0007"));
    m_dataStore->setStation(QString::number(stationNumber), station);
    m_client = std::make_unique<TcpClient>(m_dataStore.get());
    m_calls.clear();
    m_mainWindow = std::make_unique<MainWindowDouble>(&m_calls);
    m_views = std::make_unique<FakeWebViewFactory>();
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_launcher = std::make_unique<RecordingLauncher>();
}

// Takes things down so that what was handed out as a pointer goes last: the client before the
// store it was built on. The windows are local to the tests and are already gone by now.
void tst_WebPageWindow::cleanup()
{
    m_launcher.reset();
    m_prompter.reset();
    m_mainWindow.reset();
    m_views.reset();
    m_client.reset();
    m_dataStore.reset();
    QDir(cacheFolder()).removeRecursively();
}

QString tst_WebPageWindow::cacheFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

// The caller owns the window, although the main window double is its parent. That works as long as
// the caller destroys it first, which a local variable does because cleanup() runs later. Only the
// contracts window uses stationRef and bagId.
std::unique_ptr<WebPageWindow> tst_WebPageWindow::makeWindow(Kind kind, int stationRef,
                                                             const QString &bagId, int iconSize)
{
    TcpClient *client = m_client.get();
    DBMemory *store = m_dataStore.get();
    QWidget *main = m_mainWindow.get();
    switch (kind) {
    case Kind::Feltrix:
        return std::make_unique<FeltrixWidget>(client, store, &m_settings, main, iconSize);
    case Kind::LumaDataWeb:
        return std::make_unique<LumaDataWebWidget>(client, store, &m_settings, stationRef, main,
                                                   iconSize, bagId);
    case Kind::OpvolgTijd:
        return std::make_unique<OpvolgTijdWidget>(client, store, &m_settings, main, iconSize);
    case Kind::LumaExport:
        return std::make_unique<LumaExportWebWidget>(client, store, &m_settings, main, iconSize);
    case Kind::WeatherInfo:
        return std::make_unique<WeatherInfoWidget>(client, store, &m_settings, main, iconSize);
    }
    return nullptr;
}

// Gives null when the page view is not a fake one, so a window has to be made while the fake
// factory of init() exists.
FakeWebView *tst_WebPageWindow::viewOf(WebPageWindow &window) const
{
    return qobject_cast<FakeWebView *>(window.pageView());
}

// Each row names a window, the settings and password it starts from, and the address it must load.
// An address holding "%1" is a pattern that the test fills in; one without it is compared as it
// stands.
void tst_WebPageWindow::buildsTheAddressFromTheSettings_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("maintenanceTool");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("stationRef");
    QTest::addColumn<QString>("bagId");
    QTest::addColumn<QString>("address"); // %1 the user name, %2 the password digest
    QTest::addColumn<bool>("popupsToBrowser");

    const QString portal = QStringLiteral("https://zrd.example.nl/portal");
    const QString secret = QStringLiteral("geheim");
    const QString login = QStringLiteral("username=%1&password=%2");
    const QString reports = portal + QLatin1String("/overzicht_rapporten.aspx?") + login +
                            QLatin1String("&source=WVKPP");
    const QString contracts = portal + QLatin1String("/contracten.aspx?") + login +
                              QLatin1String("&lumadata=true&source=WVKPPLMX");

    QTest::newRow("reports") << Kind::Feltrix << portal << 0 << secret << 0 << QString() << reports
                             << true;
    // A base address that already ends in "/" must not lead to a double slash.
    QTest::newRow("reports, base ending in /") << Kind::Feltrix << portal + QLatin1String("/") << 0
                                               << secret << 0 << QString() << reports << true;
    // The digest of an empty password is empty too: "password=" then "&".
    QTest::newRow("reports, empty password")
        << Kind::Feltrix << portal << 0 << QString() << 0 << QString() << reports << true;
    // With another maintenance tool the reports window opens the setting itself, with its own
    // query and without path, user name or digest.
    QTest::newRow("reports, other tool")
        << Kind::Feltrix << "https://tool.example/start?x=1" << 1 << secret << 0 << QString()
        << "https://tool.example/start?x=1" << true;
    // Without https the page is still opened, but the whole query is left out, the source item as
    // well as the login.
    QTest::newRow("reports, no https: no credentials")
        << Kind::Feltrix << "http://zrd.example.nl" << 0 << secret << 0 << QString()
        << "http://zrd.example.nl/overzicht_rapporten.aspx" << true;
    // The bag id is the station's label from the store, "BAG 0007", with its space escaped as
    // "%20".
    QTest::newRow("contracts of a station")
        << Kind::LumaDataWeb << portal << 0 << secret << stationNumber << QString()
        << contracts + QLatin1String("&bag_id=BAG%200007") << true;
    QTest::newRow("contracts, given bag id wins")
        << Kind::LumaDataWeb << portal << 0 << secret << stationNumber << "B-12"
        << contracts + QLatin1String("&bag_id=B-12") << true;
    // A station that is not in the store leaves the bag_id item out altogether, rather than
    // sending it empty.
    QTest::newRow("contracts, unknown station")
        << Kind::LumaDataWeb << portal << 0 << secret << 99 << QString() << contracts << true;
    // Unlike the reports window, this one keeps its portal path when another tool is set and drops
    // only the query.
    QTest::newRow("contracts, other tool")
        << Kind::LumaDataWeb << portal << 1 << secret << stationNumber << QString()
        << portal + QLatin1String("/contracten.aspx") << true;
    QTest::newRow("follow-up times") << Kind::OpvolgTijd << portal << 0 << secret << 0 << QString()
                                     << portal + QLatin1String("/rapport_opvolgtijd.aspx?") +
                                            login + QLatin1String("&lumadata=true&source=WVKPPLMX")
                                     << false;
    QTest::newRow("follow-up times, other tool")
        << Kind::OpvolgTijd << portal << 1 << secret << 0 << QString()
        << portal + QLatin1String("/rapport_opvolgtijd.aspx") << false;
    // The setting already has a query, so the login is joined to it with "&" and not with a second
    // "?".
    QTest::newRow("export keeps its own query")
        << Kind::LumaExport << "https://export.example/app?lang=nl" << 0 << secret << 0 << QString()
        << QLatin1String("https://export.example/app?lang=nl&") + login +
               QLatin1String("&source=WVKPP")
        << false;
    // The weather address gets nothing added, even though it is https and a user is known.
    QTest::newRow("weather as it stands")
        << Kind::WeatherInfo << "https://weer.example/radar?r=5" << 0 << secret << 0 << QString()
        << "https://weer.example/radar?r=5" << false;
}

void tst_WebPageWindow::buildsTheAddressFromTheSettings()
{
    QFETCH(Kind, kind);
    QFETCH(QString, setting);
    QFETCH(int, maintenanceTool);
    QFETCH(QString, password);
    QFETCH(int, stationRef);
    QFETCH(QString, bagId);
    QFETCH(QString, address);
    QFETCH(bool, popupsToBrowser);
    // All three addresses get the same value, so a row need not say which of them its window
    // reads.
    m_settings.mtWebAddress = m_settings.lumaExportWebAddress = m_settings.weatherInfoWebAddress =
        setting;
    m_settings.maintenanceTool = maintenanceTool;
    m_dataStore->user().setZrdPassword(password);
    // The expected digest is made with the same function the rows rely on, so equal passwords have
    // to give equal digests. It is 96 hex digits long, that is 48 bytes, and is left empty for an
    // empty password.
    const QString digest = password.isEmpty() ? QString() : SimpleCrypt().hashToHex(password);
    QCOMPARE(digest.size(), password.isEmpty() ? 0 : 96);

    const auto window = makeWindow(kind, stationRef, bagId);
    FakeWebView *view = viewOf(*window);
    QVERIFY(view->loads().isEmpty()); // the first load waits for the event loop
    QTRY_COMPARE(view->loads().size(), 1);

    // One arg() call fills in both values. The "%20" in "BAG%200007" also looks like a
    // placeholder, number twenty, but with two arguments only the two lowest numbers, %1 and %2,
    // are replaced, so it stays as it is.
    const QString expected = address.contains(QLatin1String("%1"))
                                 ? address.arg(QStringLiteral("j.de%20Vries%26co"), digest)
                                 : address;
    QCOMPARE(view->loads().at(0).toString(QUrl::FullyEncoded), expected);
    QVERIFY(view->options().javaScript);
    QCOMPARE(view->options().popupsToBrowser, popupsToBrowser);
    // A window registers itself with the client under its own reference, which has to be above
    // zero.
    QVERIFY(window->widgetRef() > 0);
    QVERIFY(m_client->isRegistered(window->widgetRef()));
}

// Changes the settings and the user while windows are open: each refresh has to build the address
// anew instead of repeating the first one.
void tst_WebPageWindow::readsTheSettingsAgainAtEveryRefresh()
{
    const auto window = makeWindow(Kind::WeatherInfo);
    FakeWebView *view = viewOf(*window);
    // Without an address the window shows a text of its own and loads nothing. The text appears
    // only once the event loop has run, hence the waiting check.
    QTRY_VERIFY(!view->html().isEmpty());
    QVERIFY(view->html().contains(QStringLiteral("No address is set")));
    QVERIFY(view->loads().isEmpty());

    m_settings.weatherInfoWebAddress = QStringLiteral("https://weer.example/radar");
    // Only the first load is put off to the event loop. A refresh loads at once, so the comparison
    // follows without waiting.
    window->findChild<QPushButton *>(QStringLiteral("refreshButton"))->click();
    QCOMPARE(view->loads(), QList<QUrl>{QUrl(m_settings.weatherInfoWebAddress)});

    // A portal page gets the credentials of whoever is logged on at that moment.
    m_settings.mtWebAddress = QStringLiteral("https://zrd.example.nl");
    auto reports = makeWindow(Kind::Feltrix);
    FakeWebView *reportsView = viewOf(*reports);
    QTRY_COMPARE(reportsView->loads().size(), 1);
    m_dataStore->user().setZrdUser(QStringLiteral("bakker"));
    reports->doRefresh();
    // Load 0 was made for the user of init(); load 1 comes from the refresh and must carry the new
    // name.
    QVERIFY(reportsView->loads().at(1).query().startsWith(QStringLiteral("username=bakker&")));
    const QUrl popup =
        reportsView->browserAddress(QUrl(QStringLiteral("https://zrd.example.nl/x")));
    // The password digest stays out of what the browser receives (and keeps in its history).
    QCOMPARE(popup.query(), QStringLiteral("username=bakker&source=WVKPP"));

    // The reference is kept aside because the window is gone after reset(), and with it its
    // registration at the client has to end.
    const qint16 ref = reports->widgetRef();
    reports.reset();
    QVERIFY(!m_client->isRegistered(ref));
}

// Hidden means that the button exists but is not shown. The reports window has hidden export and
// print buttons, while the export application has none at all, so its hidden list is empty. The
// contracts window has no buttons of either sort.
void tst_WebPageWindow::showsTheButtonsOfEachWindow_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");

    const QStringList zoom = {QStringLiteral("zoomResetButton"), QStringLiteral("zoomInButton"),
                              QStringLiteral("zoomOutButton")};
    const QStringList output = {QStringLiteral("exportButton"), QStringLiteral("printButton")};
    const QString refresh = QStringLiteral("refreshButton");
    QTest::newRow("reports") << Kind::Feltrix << QStringList(refresh) + zoom << output;
    QTest::newRow("export application")
        << Kind::LumaExport << QStringList(refresh) + zoom << QStringList();
    QTest::newRow("weather") << Kind::WeatherInfo << QStringList(refresh) + output << zoom;
    QTest::newRow("contracts") << Kind::LumaDataWeb << QStringList() << QStringList();
}

// The lists have to match completely, so a button that is added to a window without being listed
// here makes the test fail.
void tst_WebPageWindow::showsTheButtonsOfEachWindow()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    const auto window = makeWindow(kind);

    QStringList visible;
    QStringList invisible;
    // The window itself is never shown, so isVisible() would be false for every button.
    // isVisibleTo() tells whether a button would show along with its window.
    const auto buttons = window->findChildren<QPushButton *>();
    for (const QPushButton *button : buttons)
        (button->isVisibleTo(window.get()) ? visible : invisible) << button->objectName();
    shown.sort();
    hidden.sort();
    visible.sort();
    invisible.sort();
    QCOMPARE(visible, shown);
    QCOMPARE(invisible, hidden);
}

void tst_WebPageWindow::sizesTheColumnIcons()
{
    const auto weather = makeWindow(Kind::WeatherInfo, 0, QString(), 24);
    const auto buttons = weather->findChildren<QPushButton *>();
    // Refresh, two for output and three for zoom: the hidden buttons are sized along with the
    // others.
    QCOMPARE(buttons.size(), 6);
    for (const QPushButton *button : buttons)
        QCOMPARE(button->iconSize(), QSize(24, 24));
    // The slot is called by name, so it has to stay known to the meta-object system under exactly
    // this name. An empty size falls back to 32 by 32 pixels.
    QVERIFY(QMetaObject::invokeMethod(weather.get(), "setIconSize", Q_ARG(QSize, QSize(0, 0))));
    for (const QPushButton *button : buttons)
        QCOMPARE(button->iconSize(), QSize(32, 32));

    const auto contracts = makeWindow(Kind::LumaDataWeb, 0, QString(), 16);
    // The cast is valid because makeWindow() builds this very class for Kind::LumaDataWeb; the
    // base class pointer does not give these members.
    auto *lumaData = static_cast<LumaDataWebWidget *>(contracts.get());
    QCOMPARE(lumaData->iconSize(), 16);
    // This window keeps a single number. From a size of -4 by 8 it becomes 0: the negative width
    // is raised to zero and the height is not used instead.
    QVERIFY(QMetaObject::invokeMethod(lumaData, "setIconSize", Q_ARG(QSize, QSize(-4, 8))));
    QCOMPARE(lumaData->iconSize(), 0);
    QCOMPARE(lumaData->sizeHint(), QSize(180, 180));
    QCOMPARE(lumaData->minimumSizeHint(), QSize(50, 50));
}

void tst_WebPageWindow::thePageTakesTheRoomBesideTheButtons_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("reports") << Kind::Feltrix;
    QTest::newRow("export application") << Kind::LumaExport;
    QTest::newRow("follow-up times") << Kind::OpvolgTijd;
    QTest::newRow("weather") << Kind::WeatherInfo;
}

// Guards the layout: a button column that stretched along with the window would take room from the
// page.
void tst_WebPageWindow::thePageTakesTheRoomBesideTheButtons()
{
    QFETCH(Kind, kind);
    constexpr int width = 1000;
    constexpr int widestColumn = 100;
    const auto window = makeWindow(kind);
    window->resize(width, 600);
    // A window that is not shown does not lay itself out by itself, so the widths below would mean
    // nothing without this call.
    window->layout()->activate();

    const auto buttons = window->findChildren<QPushButton *>();
    for (const QPushButton *button : buttons) {
        if (button->isVisibleTo(window.get()))
            QVERIFY2(button->width() < widestColumn, qPrintable(button->objectName()));
    }
    // At a width of 1000 the page has to be wider than 870: 100 is kept for the column and 30 for
    // what lies around it.
    QVERIFY(window->pageView()->width() > width - widestColumn - 30);
}

void tst_WebPageWindow::zoomsWithinTheViewsRange()
{
    const auto window = makeWindow(Kind::Feltrix);
    FakeWebView *view = viewOf(*window);
    auto *zoomOut = window->findChild<QPushButton *>(QStringLiteral("zoomOutButton"));
    // Seven steps of 0.1 lead from 1.0 to 0.3. Values like these have no exact binary form, so the
    // result is compared within a small margin.
    for (int i = 0; i < 7; ++i)
        zoomOut->click();
    QVERIFY(qAbs(window->zoomFactor() - 0.3) < 1e-9);
    // Further steps stop at the view's minimum, and window and view have to agree on the factor.
    zoomOut->click();
    zoomOut->click();
    QCOMPARE(window->zoomFactor(), WebView::minimumZoomFactor);
    QCOMPARE(view->zoomFactor(), WebView::minimumZoomFactor);

    window->findChild<QPushButton *>(QStringLiteral("zoomResetButton"))->click();
    window->findChild<QPushButton *>(QStringLiteral("zoomInButton"))->click();
    QCOMPARE(window->zoomFactor(), 1.1);
    // Sixty steps go well past the upper end, where the factor has to stay at the maximum. The
    // refresh after it must not set the zoom back.
    for (int i = 0; i < 60; ++i)
        window->zoomIn();
    QCOMPARE(view->zoomFactor(), WebView::maximumZoomFactor);
    window->doRefresh();
    QCOMPARE(window->zoomFactor(), WebView::maximumZoomFactor);
}

// The saved paths are relative to the cache folder. Reports, export and weather share the folder
// "feltrix"; the contracts and follow-up windows each have their own.
void tst_WebPageWindow::savesDocumentsUnderSafeNamesInTheWindowsFolder_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");

    QTest::newRow("reports") << Kind::Feltrix << "week 12.pdf"
                             << "feltrix/week 12.pdf";
    // Of a name with folders in it only the last part is kept, so "../../outside.pdf" lands inside
    // the window's folder.
    QTest::newRow("parent steps stay inside") << Kind::LumaExport << "../../outside.pdf"
                                              << "feltrix/outside.pdf";
    // Backslashes and a drive letter are cut off as well, on systems where they could be part of a
    // file name too.
    QTest::newRow("weather shares the folder") << Kind::WeatherInfo << "C:\\temp\\radar.png"
                                               << "feltrix/radar.png";
    QTest::newRow("contracts") << Kind::LumaDataWeb << "contract.docx"
                               << "lumadata/contract.docx";
    QTest::newRow("follow-up times") << Kind::OpvolgTijd << "opvolg.xlsx"
                                     << "opvolgtijd/opvolg.xlsx";
}

void tst_WebPageWindow::savesDocumentsUnderSafeNamesInTheWindowsFolder()
{
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(QString, saved);
    // A file of the same name is already there and has to be replaced, not kept beside a second
    // one. Its text is longer than the new document, so a remainder of it would show up in the
    // comparison below.
    QFile older(QDir(cacheFolder()).filePath(saved));
    QVERIFY(QDir().mkpath(QFileInfo(older).absolutePath()));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("an older version of the document");
    older.close();
    const auto window = makeWindow(kind);
    // The answer is given in advance, because the question is asked while completed() is still
    // running.
    m_prompter->answerDialog(QMessageBox::Yes);

    viewOf(*window)->startDownload(name)->completed("document bytes");

    QCOMPARE(filesBelow(cacheFolder()), QStringList{saved});
    const QString path = QDir(cacheFolder()).filePath(saved);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("document bytes"));
    // After a Yes the saved file is opened as a local file address, through the launcher.
    QCOMPARE(m_launcher->openedUrls(), QList<QUrl>{QUrl::fromLocalFile(path)});
}

void tst_WebPageWindow::opensOnlyDocumentsTheOperatorAgreesTo()
{
    const auto window = makeWindow(Kind::Feltrix);
    FakeWebView *view = viewOf(*window);

    // With No as the answer the document is still saved; it is just not opened.
    m_prompter->answerDialog(QMessageBox::No);
    view->startDownload(QStringLiteral("week.pdf"))->completed("pdf");
    QCOMPARE(m_prompter->messages().size(), 1);

    // A program is saved and the operator told where, but it is not offered for opening.
    view->startDownload(QStringLiteral("setup.exe"))->completed("MZ");
    QCOMPARE(m_prompter->messages().size(), 2);
    const QString program = QDir(cacheFolder()).filePath(QStringLiteral("feltrix/setup.exe"));
    QVERIFY(m_prompter->messages().at(1).contains(QDir::toNativeSeparators(program)));

    // A name that leaves no file is refused before anything arrives.
    m_calls.clear();
    // "../" has no last part to use as a name. The empty call log shows that the main window was
    // not even told of a download.
    view->startDownload(QStringLiteral("../"));
    QVERIFY(m_calls.isEmpty());

    // Nothing was opened in any of the three cases, while both files with a usable name are on
    // disk.
    QVERIFY(m_launcher->openedUrls().isEmpty());
    QCOMPARE(filesBelow(cacheFolder()), QStringList({QStringLiteral("feltrix/setup.exe"),
                                                     QStringLiteral("feltrix/week.pdf")}));
}

// Follows one download that succeeds and one that fails, by the calls the main window double
// writes to the log.
void tst_WebPageWindow::showsTheDownloadInTheMainWindow()
{
    const auto window = makeWindow(Kind::Feltrix);
    m_prompter->answerDialog(QMessageBox::No);
    WebDownload *download = viewOf(*window)->startDownload(QStringLiteral("big.pdf"));
    // 500000 of 2000000 bytes is 25 percent; the next report makes it 100. The 0 in the expected
    // log comes from the start of the download, before any progress report.
    download->progress(500000, 2000000);
    download->progress(2000000, 2000000);
    QCOMPARE(window->progressCount(), 2);
    download->completed("pdf");

    const QString text = QStringLiteral("init:Receiving document:%1");
    QCOMPARE(m_calls,
             QStringList({text.arg(0), text.arg(25), text.arg(100), QStringLiteral("update:-1")}));
    // The count of progress reports starts again from zero once the download is complete.
    QCOMPARE(window->progressCount(), 0);

    m_calls.clear();
    // A failed download also has to end with "update:-1", or the main window would be left showing
    // a transfer that no longer runs.
    viewOf(*window)->startDownload(QStringLiteral("lost.pdf"))->failed(QStringLiteral("reset"));
    QCOMPARE(m_calls, QStringList({text.arg(0), QStringLiteral("update:-1")}));
}

// Prints and exports by button and by direct call, each time with a confirmed and a cancelled
// dialog.
void tst_WebPageWindow::printsAndExportsThePage()
{
    const auto window = makeWindow(Kind::WeatherInfo);
    FakeWebView *view = viewOf(*window);
    const QString target = QDir(cacheFolder()).filePath(QStringLiteral("radar"));

    m_prompter->answerPath(target);
    window->findChild<QPushButton *>(QStringLiteral("exportButton"))->click();
    // An empty path stands for a cancelled file dialog. The view must then have written just the
    // one PDF from the first export.
    m_prompter->answerPath(QString());
    window->exportReport();
    QCOMPARE(view->pdfFiles(), QStringList{target});
    QCOMPARE(m_prompter->questions().at(0).title, QStringLiteral("Save Weatherinfo"));

    // Rejecting the print dialog must keep the page from being printed; only the accepted one
    // counts.
    m_prompter->answerDialog(QDialog::Rejected);
    window->findChild<QPushButton *>(QStringLiteral("printButton"))->click();
    QCOMPARE(view->printCount(), 0);
    m_prompter->answerDialog(QDialog::Accepted);
    window->print();
    QCOMPARE(view->printCount(), 1);
    QCOMPARE(m_prompter->questions().constLast().kind, QStringLiteral("QPrintDialog"));

    // The reports window has the same export, under its own caption, behind a hidden button.
    const auto reports = makeWindow(Kind::Feltrix);
    m_prompter->answerPath(target);
    reports->exportReport();
    QCOMPARE(m_prompter->questions().constLast().title, QStringLiteral("Save ZRD"));
}

QTEST_MAIN(tst_WebPageWindow)
#include "tst_webpagewindow.moc"
