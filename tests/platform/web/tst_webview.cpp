// Copyright (c) Vistrel developers
#include "web/webview.h"

#include "recordinglauncher.h"
#include "web/enginestartcheck.h"
#include "web/modulewebviewfactory.h"
#include "web/unavailablewebview.h"

#include <QLabel>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// Checks the parts of the web views that need no running engine: which address goes to the
// browser, which requests a page may make, the zoom limits, and what is shown when the engine is
// not there. Most rules are tables, where a _data slot fills rows and the slot of the same name
// runs once per row. Addresses that leave the application are gathered by a RecordingLauncher,
// created before the view that opens them. The last tests follow a failure from its reason text to
// the view that displays it.
class tst_WebView : public QObject
{
    Q_OBJECT
private slots:
    void addsTheLoginQueryOnlyForTheServiceHostOverHttps_data();
    void addsTheLoginQueryOnlyForTheServiceHostOverHttps();
    void sendsPopupsToTheBrowserOnlyWhenAsked();
    void handsOnlyWebAddressesToTheDesktop_data();
    void handsOnlyWebAddressesToTheDesktop();
    void aSelfContainedPageFetchesOnlyItself_data();
    void aSelfContainedPageFetchesOnlyItself();
    void keepsTheZoomWithinTheEnginesRange();
    void findsWhenTheEngineCannotStart_data();
    void findsWhenTheEngineCannotStart();
    void anUnavailableViewKeepsShowingWhy();
    void aModuleThatGivesNoEngineLeavesViewsThatSayWhy_data();
    void aModuleThatGivesNoEngineLeavesViewsThatSayWhy();
};

void tst_WebView::addsTheLoginQueryOnlyForTheServiceHostOverHttps_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");

    // The targets below have other paths than /portal: only scheme, host and port decide whether
    // the login is added.
    const QString service = QStringLiteral("https://zrd.example.nl/portal");
    // The login goes in front of x=2. Its %26 must stay encoded, since a plain ampersand would
    // split the value "j&k" into two parameters.
    QTest::newRow("own query after the login")
        << service << "https://zrd.example.nl/next.aspx?x=2"
        << "https://zrd.example.nl/next.aspx?a=1&u=j%26k&x=2";
    // Host names are compared without regard to case; QUrl turns the host into lower case.
    QTest::newRow("no own query") << service << "https://ZRD.example.nl/next"
                                  << "https://zrd.example.nl/next?a=1&u=j%26k";
    // An empty query of its own must not leave a stray ampersand behind the login.
    QTest::newRow("bare question mark") << service << "https://zrd.example.nl/next?"
                                        << "https://zrd.example.nl/next?a=1&u=j%26k";
    QTest::newRow("fragment kept") << service << "https://zrd.example.nl/n?x=2#top"
                                   << "https://zrd.example.nl/n?a=1&u=j%26k&x=2#top";
    QTest::newRow("other host") << service << "https://elsewhere.example/next?x=2"
                                << "https://elsewhere.example/next?x=2";
    // The service's host is only the beginning of this name, so the hosts have to match as a
    // whole.
    QTest::newRow("host as suffix") << service << "https://zrd.example.nl.evil.example/"
                                    << "https://zrd.example.nl.evil.example/";
    QTest::newRow("plain http") << service << "http://zrd.example.nl/next"
                                << "http://zrd.example.nl/next";
    // The service address names no port and so means the https default, 443; 8443 on the same host
    // counts as another service.
    QTest::newRow("other port") << service << "https://zrd.example.nl:8443/next"
                                << "https://zrd.example.nl:8443/next";
    // Here the target uses https but the service does not, and that alone is enough to withhold
    // the login.
    QTest::newRow("service over http") << "http://zrd.example.nl/"
                                       << "https://zrd.example.nl/next"
                                       << "https://zrd.example.nl/next";
    // The service's password digest never reaches the browser's history.
    QTest::newRow("password in the page's own address")
        << service << "https://zrd.example.nl/next?username=j&PASSWORD=AB12&x=2"
        << "https://zrd.example.nl/next?a=1&u=j%26k&username=j&x=2";
    // Removing the password does not depend on the host: no login is added here, yet the parameter
    // goes, and with it the question mark of the now empty query.
    QTest::newRow("password to another host") << service
                                               << "https://elsewhere.example/?password=AB12"
                                               << "https://elsewhere.example/";
}

void tst_WebView::addsTheLoginQueryOnlyForTheServiceHostOverHttps()
{
    QFETCH(QString, service);
    QFETCH(QString, target);
    QFETCH(QString, expected);

    WebView view({true, true});
    // The login itself carries a password too, and no expected address contains it. This covers
    // the removal from the login as well as from the target.
    view.setLoginQuery(QUrlQuery(QStringLiteral("a=1&u=j%26k&password=AB12")), QUrl(service));
    // Compares the fully encoded form, so that a change in percent encoding shows up as a
    // difference.
    QCOMPARE(view.browserAddress(QUrl(target)).toString(QUrl::FullyEncoded), expected);
}

// Two views get the same login and target and differ only in the second option, so the single
// opened address must come from the first view.
void tst_WebView::sendsPopupsToTheBrowserOnlyWhenAsked()
{
    RecordingLauncher launcher;
    const QUrl target(QStringLiteral("https://zrd.example.nl/next"));
    const QUrlQuery login(QStringLiteral("a=1"));

    WebView routing({true, true});
    // The target doubles as the service address, which meets the host rule and gets a=1 added.
    routing.setLoginQuery(login, target);
    routing.openPopupInBrowser(target);
    WebView closed({true, false});
    closed.setLoginQuery(login, target);
    closed.openPopupInBrowser(target);

    QCOMPARE(launcher.openedUrls(),
             QList<QUrl>{QUrl(QStringLiteral("https://zrd.example.nl/next?a=1"))});
}

// Only http and https are passed on. Other schemes could make the desktop open a file, a share or
// a program.
void tst_WebView::handsOnlyWebAddressesToTheDesktop_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("handed");
    QTest::newRow("https") << "https://example.nl/a" << true;
    QTest::newRow("http") << "http://example.nl/a" << true;
    QTest::newRow("local file") << "file:///home/operator/.ssh/id_rsa" << false;
    QTest::newRow("windows share") << "smb://fileserver/plant" << false;
    QTest::newRow("shell") << "ssh://root@10.0.0.5" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
}

void tst_WebView::handsOnlyWebAddressesToTheDesktop()
{
    QFETCH(QString, target);
    QFETCH(bool, handed);
    RecordingLauncher launcher;
    WebView view({true, true});
    // No login query is set, so the scheme alone decides the outcome.
    view.openPopupInBrowser(QUrl(target));
    QCOMPARE(launcher.openedUrls().size(), handed ? 1 : 0);
}

// Each row pairs a requested address with the address of the page that asks for it.
void tst_WebView::aSelfContainedPageFetchesOnlyItself_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("fetched");
    const QString page = QStringLiteral("file:///cache/newsflash/flash.html");
    QTest::newRow("the page") << page << page << true;
    // A fragment names a place within the same document, so it does not make this a different
    // address.
    QTest::newRow("the page at an anchor") << page + QStringLiteral("#top") << page << true;
    // A data address carries its content in itself, so nothing is fetched from elsewhere.
    QTest::newRow("inline image") << "data:image/png;base64,iVBORw0KGgo=" << page << true;
    // qrc addresses lead to resources built into the application.
    QTest::newRow("own resource") << "qrc:/icons/pump.png" << page << true;
    QTest::newRow("beacon") << "http://tracker.example/p.gif" << page << false;
    QTest::newRow("plant device") << "http://192.168.1.20/cgi-bin/reset" << page << false;
    QTest::newRow("other local file") << "file:///etc/passwd" << page << false;
    // Sharing the scheme and directory with the page is not enough; a local file has to be the
    // page itself.
    QTest::newRow("file beside it") << "file:///cache/newsflash/other.html" << page << false;
    // HTML set without a base address leaves the page address empty, and an empty address must not
    // open the way for other requests.
    QTest::newRow("html shown without an address") << "http://host/x.css" << QString() << false;
}

// mayFetch is static, so the rule can be checked without a view or an engine.
void tst_WebView::aSelfContainedPageFetchesOnlyItself()
{
    QFETCH(QString, request);
    QFETCH(QString, page);
    QFETCH(bool, fetched);
    QCOMPARE(WebView::mayFetch(QUrl(request), QUrl(page)), fetched);
}

// Values outside the range are moved to the nearest end and not refused: 0.1 gives the minimum and
// 9.0 the maximum, while 1.3 is kept as it is.
void tst_WebView::keepsTheZoomWithinTheEnginesRange()
{
    WebView view({});
    view.setZoomFactor(0.1);
    QCOMPARE(view.zoomFactor(), WebView::minimumZoomFactor);
    view.setZoomFactor(9.0);
    QCOMPARE(view.zoomFactor(), WebView::maximumZoomFactor);
    view.setZoomFactor(1.3);
    QCOMPARE(view.zoomFactor(), 1.3);
}

// Chromium refuses to run as root with its sandbox on, so only root without either way of turning
// the sandbox off counts as a problem.
void tst_WebView::findsWhenTheEngineCannotStart_data()
{
    QTest::addColumn<bool>("root");
    QTest::addColumn<bool>("sandboxVariable");
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("starts");

    const QStringList plain{QStringLiteral("Vistrel")};
    const QStringList noSandbox{QStringLiteral("Vistrel"), QStringLiteral("--no-sandbox")};
    QTest::newRow("ordinary user") << false << false << plain << true;
    QTest::newRow("root with the sandbox") << true << false << plain << false;
    QTest::newRow("root, sandbox off by variable") << true << true << plain << true;
    QTest::newRow("root, sandbox off by switch") << true << false << noSandbox << true;
    // The switch has to match as a whole; a longer word that begins with it leaves the sandbox on.
    QTest::newRow("root, a switch that only looks alike")
        << true << false << QStringList{QStringLiteral("--no-sandboxes")} << false;
}

void tst_WebView::findsWhenTheEngineCannotStart()
{
    QFETCH(bool, root);
    QFETCH(bool, sandboxVariable);
    QFETCH(QStringList, switches);
    QFETCH(bool, starts);

    // The user, the variable and the switches are passed in, so the root cases can be tested from
    // an ordinary account. An empty text means the engine can start.
    const QString problem = EngineStartCheck::problem({root, sandboxVariable, switches});
    QCOMPARE(problem.isEmpty(), starts);
    // The message has to name the setting that helps, not only report that the engine cannot
    // start.
    if (!starts)
        QVERIFY(problem.contains(QLatin1String("QTWEBENGINE_DISABLE_SANDBOX=1")));
}

void tst_WebView::anUnavailableViewKeepsShowingWhy()
{
    // The tags make the text format matter: as rich text they would vanish from the label and turn
    // into bold type.
    const QString reason = QStringLiteral("The engine is missing <b>here</b>.");
    UnavailableWebView view(reason, {});
    // A child widget counts as visible only when its window is shown, so the label check below
    // needs this.
    view.show();
    // Neither a load nor new HTML may replace the explanation.
    view.load(QUrl(QStringLiteral("https://example.nl/")));
    view.setHtml(QStringLiteral("<p>page</p>"));

    QCOMPARE(view.reason(), reason);
    const auto *label = view.findChild<QLabel *>(QStringLiteral("lblReason"));
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

// Two stages of failure: the library cannot be loaded at all, or it loads but lacks the function
// that creates views.
void tst_WebView::aModuleThatGivesNoEngineLeavesViewsThatSayWhy_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("problem");
    QTest::newRow("missing") << QStringLiteral("/nonexistent/libvistrelwebengine.so")
                             << QStringLiteral("could not be loaded");
    // A library that loads but is not the engine's module.
    QTest::newRow("without the entry")
        << QLibraryInfo::location(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt5Core.so.5")
        << QStringLiteral("offers no views");
}

void tst_WebView::aModuleThatGivesNoEngineLeavesViewsThatSayWhy()
{
    QFETCH(QString, module);
    QFETCH(QString, problem);
    ModuleWebViewFactory factory(module);
    QVERIFY(factory.problem().isEmpty()); // nothing is loaded before the first view
    // Has to be set up before create. It swallows one matching warning, and the test fails if that
    // warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no web views")));
    // Even on failure the factory returns a view, so callers need no null check. It has no parent
    // here, so the unique_ptr owns it.
    std::unique_ptr<WebView> first(factory.create({}, nullptr));
    const auto *unavailable = qobject_cast<UnavailableWebView *>(first.get());
    QVERIFY(unavailable);
    // On failure this prints the actual reason, which a plain QVERIFY would not.
    QVERIFY2(unavailable->reason().contains(problem), qPrintable(unavailable->reason()));
    // Tried once: the next view says the same without a second attempt or warning.
    std::unique_ptr<WebView> second(factory.create({}, nullptr));
    QCOMPARE(qobject_cast<UnavailableWebView *>(second.get())->reason(), unavailable->reason());
}

QTEST_MAIN(tst_WebView)
#include "tst_webview.moc"
