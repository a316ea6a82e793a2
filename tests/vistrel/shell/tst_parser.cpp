// Copyright (c) Vistrel developers
#include "shell/parser.h"

#include "documentserver.h"
#include "shell/wmscapabilities.h"
#include "testtext.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

/// The WMS capabilities client against a loopback server.
class tst_Parser : public QObject
{
    Q_OBJECT
private slots:
    // Test mode sends QStandardPaths to separate test locations, so a path the client takes from
    // there is not one of the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void buildsTheRequestAddress_data();
    void buildsTheRequestAddress();
    void readsTheCapabilitiesWhereverTheyStand();
    void refusesAnswersItCannotRead_data();
    void refusesAnswersItCannotRead();
};

// Each row gives the Host and SLD fields and the complete address expected from them. The query is
// the same in all rows, since neither field may change it.
void tst_Parser::buildsTheRequestAddress_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("sld");
    QTest::addColumn<QString>("url");
    const QString query = s("?service=wms&version=1.1.1&request=GetCapabilities");
    QTest::newRow("path") << s("http://kaart.example") << s("geo/wms")
                          << s("http://kaart.example/geo/wms") + query;
    // With no SLD the host still gets a "/" before the query.
    QTest::newRow("no path") << s("https://kaart.example") << QString()
                             << s("https://kaart.example/") + query;
    // The path is escaped: it cannot add query items of its own.
    QTest::newRow("query in the path") << s("http://kaart.example") << s("wms?request=x")
                                       << s("http://kaart.example/wms%3Frequest=x") + query;
}

// No request is sent here: the address is built from the fields alone. Comparing the fully encoded
// form makes the escapes part of the expectation, so "wms?request=x" has to appear as
// "wms%3Frequest=x".
void tst_Parser::buildsTheRequestAddress()
{
    QFETCH(QString, host);
    QFETCH(QString, sld);
    QFETCH(QString, url);
    const parser client({{s("Host"), host}, {s("SLD"), sld}});
    QCOMPARE(client.requestUrl().toString(QUrl::FullyEncoded), url);
}

// The capabilities element sits two levels below a foreign root, so a client that looked only at
// the root would fail here. The steps follow the life of one client: nothing to parse, a fetch, a
// first parse and a second one.
void tst_Parser::readsTheCapabilitiesWhereverTheyStand()
{
    DocumentServer server("<Answer><Inner><WMT_MS_Capabilities version=\"1.1.1\"><Capability>"
                          "<Layer><Name>a</Name></Layer></Capability></WMT_MS_Capabilities>"
                          "</Inner></Answer>");
    parser client({{s("Host"), server.base()}, {s("SLD"), s("wms")}});
    // Before an answer has arrived, parsing reports false and there is no capabilities object,
    // which callers have to check for.
    QVERIFY(!client.parseCapabilities());
    QVERIFY(!client.capabilities());
    // The spy is connected before the request goes out, so the signal cannot be missed.
    QSignalSpy finished(&client, &parser::NetworkFinished);
    QVERIFY(client.requestCapabilities());
    QVERIFY(finished.wait());
    QVERIFY(client.parseCapabilities());
    const WmsCapabilities *first = client.capabilities();
    QCOMPARE(first->version(), s("1.1.1"));
    QCOMPARE(first->layers().constFirst().name(), s("a"));
    // Parsing the same answer again must not add to the earlier result: there is still one layer,
    // not two. The pointer is asked for anew instead of using first, so the test does not depend
    // on that object outliving the second parse.
    QVERIFY(client.parseCapabilities());
    QVERIFY(client.capabilities());
    QCOMPARE(client.capabilities()->layers().size(), 1);
}

// Each row gives the server's answer, the Version field, and the parts of the failure message that
// must and must not appear.
void tst_Parser::refusesAnswersItCannotRead_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("mapVersion"); // the Version field
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QStringList>("neverSays");
    const QStringList nothing;
    QTest::newRow("no XML") << QByteArray("<html><body>Not found") << QString()
                            << QStringList{s("no capabilities document.")} << nothing;
    // The 300 nested elements are well-formed, yet the answer has to end in the ordinary failure
    // message.
    QTest::newRow("nested too deep")
        << QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300) << QString()
        << QStringList{s("no capabilities document.")} << nothing;
    // A byte-order mark takes three bytes. The first, at byte 0, may open a document; the second
    // starts at byte 3, which is the position the message has to name.
    QTest::newRow("stray byte-order mark")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbf<WMT_MS_Capabilities version=\"1.1.1\"/>")
        << QString() << QStringList{s("byte-order mark"), s("at byte 3")}
        << QStringList{s("no capabilities document")};
    // The declaration is 21 bytes long and the line break is one more, so the mark starts at byte
    // 22, counted from 0.
    QTest::newRow("byte-order mark after the declaration")
        << QByteArray("<?xml version=\"1.0\"?>\n\xef\xbb\xbf<WMT_MS_Capabilities/>") << QString()
        << QStringList{s("byte-order mark"), s("at byte 22")}
        << QStringList{s("no capabilities document")};
    const QByteArray version130 =
        "<WMS_Capabilities version=\"1.3.0\" xmlns=\"http://www.opengis.net/wms\">"
        "<Capability><Layer><Name>a</Name></Layer></Capability></WMS_Capabilities>";
    // The fetch asks for 1.1.1 whatever the Version field says; the map asks for that field's.
    QTest::newRow("WMS 1.3.0, the map asking for 1.3.0")
        << version130 << s("1.3.0")
        << QStringList{s("version 1.3.0."), s("fetch asks for version 1.1.1"), s("type them"),
                       s("Version field (1.3.0)")}
        << QStringList{s("the map asks for version 1.1.1")};
    // The same answer without a Version field: the message then gives 1.1.1 as the value of that
    // field.
    QTest::newRow("WMS 1.3.0, no version set")
        << version130 << QString() << QStringList{s("Version field (1.1.1)")} << nothing;
    // The tiled page serves key-value GetTile in Web Mercator with levels named "set:level".
    QTest::newRow("WMTS")
        << QByteArray("<Capabilities xmlns=\"http://www.opengis.net/wmts/1.0\" version=\"1.0.0\">"
                      "<Contents/></Capabilities>")
        << QString() << QStringList{s("WMTS"), s("key-value GetTile"), s("EPSG:900913:5")}
        << QStringList{s("Enter its layers on the WMS Tiled page.")};
    // The double space and the line break in the exception text must come out as single spaces,
    // with a full stop after the last word.
    QTest::newRow("exception report")
        << QByteArray("<ServiceExceptionReport version=\"1.1.1\"><ServiceException "
                      "code=\"InvalidFormat\">Unknown  service\n wms</ServiceException>"
                      "</ServiceExceptionReport>")
        << QString() << QStringList{s("refused the request: Unknown service wms.")} << nothing;
    // Here the text is one level deeper than in the report above, in a prefixed ExceptionText, and
    // must still be found.
    QTest::newRow("OWS exception report")
        << QByteArray("<ows:ExceptionReport xmlns:ows=\"http://www.opengis.net/ows/1.1\">"
                      "<ows:Exception><ows:ExceptionText>Layer not known</ows:ExceptionText>"
                      "</ows:Exception></ows:ExceptionReport>")
        << QString() << QStringList{s("refused the request: Layer not known.")} << nothing;
    // An unknown root element is named in the message, in quotes.
    QTest::newRow("another document")
        << QByteArray("<feed/>") << QString() << QStringList{s("\"feed\"")} << nothing;
}

// Serves the row's answer once and waits for the failure signal, whose message is then searched.
// No SLD is set, as the server's base address is enough.
void tst_Parser::refusesAnswersItCannotRead()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, mapVersion);
    QFETCH(QStringList, says);
    QFETCH(QStringList, neverSays);
    DocumentServer server(answer);
    parser client({{s("Host"), server.base()}, {s("Version"), mapVersion}});
    QSignalSpy finished(&client, &parser::NetworkFinished);
    QSignalSpy failed(&client, &parser::NetworkFailed);
    client.requestCapabilities();
    QVERIFY(failed.wait());
    // The first argument of the first recorded signal is the message.
    const QString message = failed.constFirst().constFirst().toString();
    for (const QString &part : says)
        QVERIFY2(message.contains(part), qPrintable(message));
    for (const QString &part : neverSays)
        QVERIFY2(!message.contains(part), qPrintable(message));
    // A refused answer reports failure only, never completion as well, and leaves nothing behind
    // that could be parsed.
    QCOMPARE(finished.count(), 0);
    QVERIFY(!client.parseCapabilities());
}

QTEST_GUILESS_MAIN(tst_Parser)
#include "tst_parser.moc"
