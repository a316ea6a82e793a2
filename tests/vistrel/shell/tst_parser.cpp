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
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void buildsTheRequestAddress_data();
    void buildsTheRequestAddress();
    void readsTheCapabilitiesWhereverTheyStand();
    void refusesAnswersItCannotRead_data();
    void refusesAnswersItCannotRead();
};

void tst_Parser::buildsTheRequestAddress_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("sld");
    QTest::addColumn<QString>("url");
    const QString query = s("?service=wms&version=1.1.1&request=GetCapabilities");
    QTest::newRow("path") << s("http://kaart.example") << s("geo/wms")
                          << s("http://kaart.example/geo/wms") + query;
    QTest::newRow("no path") << s("https://kaart.example") << QString()
                             << s("https://kaart.example/") + query;
    // The path is escaped: it cannot add query items of its own.
    QTest::newRow("query in the path") << s("http://kaart.example") << s("wms?request=x")
                                       << s("http://kaart.example/wms%3Frequest=x") + query;
}

void tst_Parser::buildsTheRequestAddress()
{
    QFETCH(QString, host);
    QFETCH(QString, sld);
    QFETCH(QString, url);
    const parser client({{s("Host"), host}, {s("SLD"), sld}});
    QCOMPARE(client.requestUrl().toString(QUrl::FullyEncoded), url);
}

void tst_Parser::readsTheCapabilitiesWhereverTheyStand()
{
    DocumentServer server("<Answer><Inner><WMT_MS_Capabilities version=\"1.1.1\"><Capability>"
                          "<Layer><Name>a</Name></Layer></Capability></WMT_MS_Capabilities>"
                          "</Inner></Answer>");
    parser client({{s("Host"), server.base()}, {s("SLD"), s("wms")}});
    QVERIFY(!client.parseCapabilities());
    QVERIFY(!client.capabilities());
    QSignalSpy finished(&client, &parser::NetworkFinished);
    QVERIFY(client.requestCapabilities());
    QVERIFY(finished.wait());
    QVERIFY(client.parseCapabilities());
    const WmsCapabilities *first = client.capabilities();
    QCOMPARE(first->version(), s("1.1.1"));
    QCOMPARE(first->layers().constFirst().name(), s("a"));
    QVERIFY(client.parseCapabilities());
    QVERIFY(client.capabilities());
    QCOMPARE(client.capabilities()->layers().size(), 1);
}

void tst_Parser::refusesAnswersItCannotRead_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("says");
    QTest::newRow("no XML") << QByteArray("<html><body>Not found") << s("no capabilities");
    QTest::newRow("nested too deep")
        << QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300)
        << s("no capabilities");
    QTest::newRow("stray byte-order mark")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbf<WMT_MS_Capabilities version=\"1.1.1\"/>")
        << s("no capabilities");
    QTest::newRow("WMS 1.3.0")
        << QByteArray("<WMS_Capabilities version=\"1.3.0\" xmlns=\"http://www.opengis.net/wms\">"
                      "<Capability><Layer><Name>a</Name></Layer></Capability></WMS_Capabilities>")
        << s("version 1.3.0");
    QTest::newRow("WMTS")
        << QByteArray("<Capabilities xmlns=\"http://www.opengis.net/wmts/1.0\" version=\"1.0.0\">"
                      "<Contents/></Capabilities>")
        << s("WMTS");
    QTest::newRow("exception report")
        << QByteArray("<ServiceExceptionReport version=\"1.1.1\"><ServiceException "
                      "code=\"InvalidFormat\">Unknown  service\n wms</ServiceException>"
                      "</ServiceExceptionReport>")
        << s("refused the request: Unknown service wms.");
    QTest::newRow("OWS exception report")
        << QByteArray("<ows:ExceptionReport xmlns:ows=\"http://www.opengis.net/ows/1.1\">"
                      "<ows:Exception><ows:ExceptionText>Layer not known</ows:ExceptionText>"
                      "</ows:Exception></ows:ExceptionReport>")
        << s("refused the request: Layer not known.");
    QTest::newRow("another document") << QByteArray("<feed/>") << s("\"feed\"");
}

void tst_Parser::refusesAnswersItCannotRead()
{
    QFETCH(QByteArray, answer);
    DocumentServer server(answer);
    parser client({{s("Host"), server.base()}});
    QSignalSpy finished(&client, &parser::NetworkFinished);
    QSignalSpy failed(&client, &parser::NetworkFailed);
    client.requestCapabilities();
    QFETCH(QString, says);
    QVERIFY(failed.wait());
    const QString message = failed.constFirst().constFirst().toString();
    QVERIFY2(message.contains(says), qPrintable(message));
    QCOMPARE(finished.count(), 0);
    QVERIFY(!client.parseCapabilities());
}

QTEST_GUILESS_MAIN(tst_Parser)
#include "tst_parser.moc"
