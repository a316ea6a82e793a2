// Copyright (c) Vistrel developers
// A real page in Qt WebEngine under the offscreen platform, served from loopback.
#include "web/enginewebview.h"
#include "web/enginewebviewfactory.h"
#include "web/webdownload.h"

#include "recordinglauncher.h"

#include <QApplication>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QSignalSpy>
#include <QTest>

// Named: the test class holds one of these, and the bundle builds several tests as one unit.
namespace enginewebviewtest {

/// Answers GET requests on loopback from a table of paths; one response per connection.
class LoopbackHttpServer : public QObject
{
public:
    // What one path is answered with. The status line, Content-Length and Connection: close are
    // added by answer, so headers holds only what is particular to the path.
    struct Response
    {
        QByteArray headers; ///< extra header lines, each ending in "\r\n"
        QByteArray body;
    };

    // One newConnection signal may stand for several waiting sockets, so the loop runs until
    // nextPendingConnection returns null. Each socket is deleted with deleteLater, because the
    // disconnected signal comes from the socket itself.
    LoopbackHttpServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    // Listens on a port picked by the system, so url gives a usable address only after this has
    // succeeded.
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    void serve(const QByteArray &path, const Response &response) { m_responses[path] = response; }
    /// The paths asked for, in order.
    const QList<QByteArray> &paths() const { return m_paths; }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

private:
    // Called for each readyRead. It gathers the pieces of a request per socket and replies once
    // the blank line that ends the headers has arrived.
    void answer(QTcpSocket *socket)
    {
        m_requests[socket] += socket->readAll();
        const QByteArray request = m_requests.value(socket);
        if (!request.contains("\r\n\r\n"))
            return;
        // The entry goes as soon as the request is complete, so the table keeps no key for a
        // socket that will be deleted.
        m_requests.remove(socket);
        // The request line "GET /report HTTP/1.1" splits at its spaces, which makes "/report" the
        // second part. If there is no second part, value gives an empty path.
        const QByteArray path = request.split(' ').value(1);
        m_paths.append(path);
        const auto it = m_responses.constFind(path);
        const bool found = it != m_responses.constEnd();
        // An unknown path gets a 404 with a short body. It has already been added to m_paths, so
        // requests for paths that are not served, such as the beacons, can be counted too.
        const Response response = found ? *it : Response{{}, QByteArrayLiteral("missing")};
        socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                      response.headers +
                      "Content-Length: " + QByteArray::number(response.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + response.body);
        // Closes only after the written bytes have gone out, so a large body is not cut short.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, Response> m_responses;
    QHash<QTcpSocket *, QByteArray> m_requests;
    QList<QByteArray> m_paths;
};

// Upper bound in milliseconds for one wait; a wait ends as soon as its condition holds.
constexpr int loadTimeout = 30000;

} // namespace enginewebviewtest

using namespace enginewebviewtest;

// Drives EngineWebView against pages from m_http. The server is shared by all slots: its responses
// are set up once, and its list of requested paths keeps growing from test to test.
class tst_EngineWebView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loadsAPageAndReadsItsTitle();
    void handsOutADocumentAsBytes();
    void sendsAScriptsNewWindowToTheBrowser();
    void aSelfContainedPageFetchesNothingElse();
    void stopsADocumentAboveTheLimit();

private:
    LoopbackHttpServer m_http;
};

// Qt Test runs this slot once, before the tests, so the responses are in place for all of them.
void tst_EngineWebView::initTestCase()
{
    const QByteArray html = QByteArrayLiteral("Content-Type: text/html\r\n");
    m_http.serve("/", {html, "<html><head><title>Pumping station</title></head>"
                             "<body>Level 1.25 m</body></html>"});
    // The attachment disposition makes the engine treat the answer as a download instead of a
    // page. The space in the file name checks that the quoted name survives whole.
    m_http.serve("/report", {"Content-Type: application/octet-stream\r\n"
                             "Content-Disposition: attachment; filename=\"week 12.pdf\"\r\n",
                             QByteArray("%PDF-1.4 week report", 20)});
    // The script opens its window while the page loads, without a click from a user.
    m_http.serve("/popup", {html, "<html><head><title>Popup</title><script>"
                                  "window.open('https://zrd.example.nl/next?x=2');"
                                  "</script></head></html>"});
    // Has to come before the beacon markup, which contains the server's address and therefore its
    // port.
    QVERIFY(m_http.listen());
    // Two kinds of subresource, an image by absolute address and a stylesheet by a path relative
    // to the host. Neither is served; only the requests for them matter.
    const QByteArray beacons = "<img src=\"" + m_http.url(QStringLiteral("/beacon.gif")).toEncoded() +
                               "\"><link rel=\"stylesheet\" href=\"/beacon.css\">";
    m_http.serve("/flash", {html, "<html><head><title>Flash</title>" + beacons +
                                  "</head><body>News</body></html>"});
    // 4 MiB, well above the 1 MiB limit that stopsADocumentAboveTheLimit sets.
    m_http.serve("/large", {"Content-Type: application/octet-stream\r\n"
                            "Content-Disposition: attachment; filename=\"dump.bin\"\r\n",
                            QByteArray(4 * 1024 * 1024, 'x')});
}

void tst_EngineWebView::loadsAPageAndReadsItsTitle()
{
    EngineWebView view({});
    view.resize(400, 300);
    view.show();
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.load(m_http.url(QStringLiteral("/")));
    QVERIFY(finished.wait(loadTimeout));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    // The title may arrive later than loadFinished, so it is polled instead of compared once.
    QTRY_COMPARE(view.title(), QStringLiteral("Pumping station"));
}

void tst_EngineWebView::handsOutADocumentAsBytes()
{
    EngineWebView view({});
    QString name;
    QByteArray data;
    // The completed handler is connected while downloadStarted is being delivered. With the
    // download as context object, the connection ends together with it.
    connect(&view, &WebView::downloadStarted, this, [&name, &data](WebDownload *download) {
        name = download->suggestedFileName();
        connect(download, &WebDownload::completed, download,
                [&data](const QByteArray &bytes) { data = bytes; });
    });
    view.load(m_http.url(QStringLiteral("/report")));
    QTRY_VERIFY_WITH_TIMEOUT(!data.isEmpty(), loadTimeout);
    QCOMPARE(name, QStringLiteral("week 12.pdf"));
    QCOMPARE(data, QByteArray("%PDF-1.4 week report"));
}

void tst_EngineWebView::sendsAScriptsNewWindowToTheBrowser()
{
    RecordingLauncher launcher;
    EngineWebView view({true, true});
    // The login belongs to the host of the second argument, the same host the popup page opens.
    view.setLoginQuery(QUrlQuery(QStringLiteral("username=jansen")),
                       QUrl(QStringLiteral("https://zrd.example.nl/")));
    view.load(m_http.url(QStringLiteral("/popup")));
    QTRY_COMPARE_WITH_TIMEOUT(launcher.openedUrls().size(), 1, loadTimeout);
    // The login query comes before the page's own x=2.
    QCOMPARE(launcher.openedUrls().at(0),
             QUrl(QStringLiteral("https://zrd.example.nl/next?username=jansen&x=2")));
}

// Loads the same page twice. The normal view shows that the beacons really are requested; the
// self-contained view must then leave their count unchanged.
void tst_EngineWebView::aSelfContainedPageFetchesNothingElse()
{
    // Counts over the whole life of the server, so a test has to compare against an earlier count
    // and not against zero.
    const auto beaconsAsked = [this] {
        return m_http.paths().count("/beacon.gif") + m_http.paths().count("/beacon.css");
    };
    // A page of an outside service loads what it names.
    {
        EngineWebView view({});
        QSignalSpy finished(&view, &WebView::loadFinished);
        view.load(m_http.url(QStringLiteral("/flash")));
        QVERIFY(finished.wait(loadTimeout));
        QTRY_VERIFY_WITH_TIMEOUT(beaconsAsked() > 0, loadTimeout);
    }
    const int before = beaconsAsked();
    WebView::Options options;
    options.selfContained = true;
    EngineWebView view(options);
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.load(m_http.url(QStringLiteral("/flash")));
    QVERIFY(finished.wait(loadTimeout));
    // The title shows that the page itself is still loaded when its subresources are refused.
    QTRY_COMPARE_WITH_TIMEOUT(view.title(), QStringLiteral("Flash"), loadTimeout);
    // Report HTML shown from memory.
    view.setHtml(QStringLiteral("<html><head><title>Report</title></head><body><img src=\"%1\">"
                                "</body></html>")
                     .arg(m_http.url(QStringLiteral("/beacon.gif")).toString()));
    // The title changes from "Flash" to "Report" only once the HTML from memory has replaced the
    // page.
    QTRY_COMPARE_WITH_TIMEOUT(view.title(), QStringLiteral("Report"), loadTimeout);
    // A request of the normal view's kind shows that everything before it has been asked.
    EngineWebView sentinel({});
    QSignalSpy sentinelFinished(&sentinel, &WebView::loadFinished);
    sentinel.load(m_http.url(QStringLiteral("/")));
    QVERIFY(sentinelFinished.wait(loadTimeout));
    QCOMPARE(beaconsAsked(), before);
}

void tst_EngineWebView::stopsADocumentAboveTheLimit()
{
    EngineWebView view({});
    view.setDownloadLimit(1024 * 1024);
    QString failure;
    bool completed = false;
    connect(&view, &WebView::downloadStarted, this, [&](WebDownload *download) {
        connect(download, &WebDownload::completed, download, [&] { completed = true; });
        connect(download, &WebDownload::failed, download,
                [&](const QString &reason) { failure = reason; });
    });
    view.load(m_http.url(QStringLiteral("/large")));
    // Waits for the failure first; only then does it mean something that completed was not
    // reported.
    QTRY_VERIFY_WITH_TIMEOUT(!failure.isEmpty(), loadTimeout);
    QVERIFY(!completed);
    QVERIFY(failure.contains(QStringLiteral("larger than")));
}

// Written out instead of using QTEST_MAIN, because the environment variable and prepareApplication
// have to come before QApplication is constructed.
int main(int argc, char *argv[])
{
    // Without a GPU the engine draws through Qt Quick's software renderer.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    EngineWebViewFactory::prepareApplication();
    QApplication application(argc, argv);
    tst_EngineWebView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_enginewebview.moc"
