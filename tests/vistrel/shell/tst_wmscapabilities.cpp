// Copyright (c) Vistrel developers
#include "shell/wmscapabilities.h"

#include "testtext.h"

#include <QDomDocument>
#include <QTest>

namespace {
/// The model read from a capabilities document.
std::unique_ptr<WmsCapabilities> capabilitiesOf(const QByteArray &xml)
{
    // The document ends with this function, so the model has to hold on to whatever it still needs
    // after reading.
    QDomDocument document;
    // Without namespace processing a prefixed name stays as it is written, so the attribute in the
    // fixtures is literally "xlink:href". A malformed fixture stops the run here instead of
    // showing up as an empty model in some later comparison.
    if (!document.setContent(xml))
        qFatal("fixture is no XML");
    auto model = std::make_unique<WmsCapabilities>();
    // The model is given the root element, not the document node around it.
    model->read(document.documentElement());
    return model;
}

/// The first layer of a document holding just the layer element.
WmsLayer layerOf(const QByteArray &layerXml)
{
    QDomDocument document;
    if (!document.setContent(layerXml))
        qFatal("fixture is no XML");
    // Here the root element is itself the layer, so a test can look at one layer without the
    // capabilities around it.
    return WmsLayer(document.documentElement());
}
} // namespace

/// The capabilities model as read from a WMS 1.1.1 document.
class tst_WmsCapabilities : public QObject
{
    Q_OBJECT
private slots:
    void readsTheServiceAndOperations();
    // Qt Test pairs this with readsLayerAttributes by the _data suffix and runs that slot once for
    // each row added here.
    void readsLayerAttributes_data();
    void readsLayerAttributes();
    void nestedLayersFormATree();
    void readsLayerParts();
    void aNullRootGivesAnEmptyModel();
};

// One document mixes filled, empty and absent parts, so the same read shows both what is picked up
// and what comes back empty.
void tst_WmsCapabilities::readsTheServiceAndOperations()
{
    const auto model = capabilitiesOf(R"(<WMT_MS_Capabilities version="1.1.1" updateSequence="3">
      <Service><Name>OGC:WMS</Name><Title>Kaarten</Title>
        <OnlineResource xlink:href="http://kaart.example/" xmlns:xlink="x"/>
        <KeywordList><Keyword>a</Keyword><Keyword></Keyword><Keyword>b</Keyword></KeywordList>
        <ContactInformation>
          <ContactPersonPrimary><ContactPerson>Jan</ContactPerson></ContactPersonPrimary>
          <ContactAddress><City>Gouda</City></ContactAddress>
        </ContactInformation>
      </Service>
      <Capability><Request>
        <GetMap><Format>image/png</Format><Format>image/jpeg</Format>
          <DCPType><HTTP><Get><OnlineResource/></Get></HTTP></DCPType></GetMap>
        <Unknown><Format>x</Format></Unknown>
      </Request>
      <Exception><Format>application/vnd.ogc.se_xml</Format></Exception>
      <UserDefinedSymbolization SupportSLD="1"/></Capability>
    </WMT_MS_Capabilities>)");
    QCOMPARE(model->version(), s("1.1.1"));
    QCOMPARE(model->updateSequence(), s("3"));
    QCOMPARE(model->serviceName(), s("OGC:WMS"));
    QCOMPARE(model->serviceOnlineResource(), s("http://kaart.example/"));
    // The empty Keyword between a and b is dropped, leaving two entries instead of three. The
    // parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(model->serviceKeywords(), (QStringList{s("a"), s("b")}));
    QCOMPARE(model->contactPerson(), s("Jan"));
    // The fixture has no organization; an absent element reads as an empty text and is no error.
    QCOMPARE(model->contactOrganization(), QString());
    QCOMPARE(model->city(), s("Gouda"));
    QCOMPARE(model->getMapFormats(), (QStringList{s("image/png"), s("image/jpeg")}));
    // The DCPType here holds only nested elements, with no text and no link in its OnlineResource,
    // and the result is empty.
    QCOMPARE(model->getMapDcpType(), QString());
    // The request has no GetFeatureInfo, and the format x of the Unknown operation must not end up
    // in this list.
    QVERIFY(model->getFeatureInfoFormats().isEmpty());
    QCOMPARE(model->exceptionFormats(), QStringList{s("application/vnd.ogc.se_xml")});
    QVERIFY(model->layers().isEmpty());
}

void tst_WmsCapabilities::readsLayerAttributes_data()
{
    // The column names are looked up at run time by QFETCH and QTEST, so they must match the names
    // used in readsLayerAttributes.
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<bool>("queryable");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<int>("cascaded");
    QTest::addColumn<int>("fixedWidth");
    QTest::addColumn<int>("fixedHeight");
    // The height 256.5 is read as 256: the fraction is cut. A plain integer conversion of that
    // text would fail and give 0.
    QTest::newRow("numbers")
        << QByteArray(
               R"(queryable="1" opaque="0" cascaded="2" fixedWidth="512" fixedHeight="256.5")")
        << true << false << 2 << 512 << 256;
    // Flags are not read as words: "yes" and "true" both give false, while "1" in the row above
    // gives true. The missing numbers give 0.
    QTest::newRow("words are false")
        << QByteArray(R"(queryable="yes" opaque="true")") << false << false << 0 << 0 << 0;
    QTest::newRow("absent") << QByteArray() << false << false << 0 << 0 << 0;
}

void tst_WmsCapabilities::readsLayerAttributes()
{
    QFETCH(QByteArray, attributes);
    // The attributes are pasted into an otherwise empty element, so the "absent" row becomes a
    // bare Layer.
    const WmsLayer layer = layerOf("<Layer " + attributes + "/>");
    // QTEST compares with the column of that name in the current row, so the expected values need
    // no QFETCH.
    QTEST(layer.queryable(), "queryable");
    QTEST(layer.opaque(), "opaque");
    QTEST(layer.cascaded(), "cascaded");
    QTEST(layer.fixedWidth(), "fixedWidth");
    QTEST(layer.fixedHeight(), "fixedHeight");
}

void tst_WmsCapabilities::nestedLayersFormATree()
{
    auto model = capabilitiesOf(R"(<WMT_MS_Capabilities><Capability>
      <Layer><Title>top</Title>
        <Layer><Name>middle</Name><Layer><Name>inner</Name></Layer></Layer>
      </Layer></Capability></WMT_MS_Capabilities>)");
    // Only direct children count: the document holds three Layer elements, but two of them are
    // nested deeper.
    QCOMPARE(model->layers().size(), 1);
    WmsLayer top = model->layers().constFirst();
    // The top layer has just a Title. Its name must stay empty and not be taken from the Name of
    // the layer inside it.
    QCOMPARE(top.name(), QString());
    QCOMPARE(top.layers().size(), 1);
    const WmsLayer middle = top.layers().constFirst();
    QCOMPARE(middle.name(), s("middle"));
    QCOMPARE(middle.layers().constFirst().name(), s("inner"));
    QVERIFY(middle.layers().constFirst().layers().isEmpty());

    // A copy outlives the model and the handle it was taken from.
    WmsLayer copy = middle;
    // Giving top another layer lets go of one handle to the tree, and the reset then deletes the
    // model. The last check has to reach "inner" without either of them.
    top = layerOf("<Layer/>");
    model.reset();
    QCOMPARE(copy.layers().constFirst().name(), s("inner"));
}

void tst_WmsCapabilities::readsLayerParts()
{
    const WmsLayer layer = layerOf(R"(<Layer xmlns:xlink="x">
      <SRS>EPSG:4326 EPSG:28992</SRS><SRS>EPSG:3857</SRS>
      <KeywordList><Keyword>a</Keyword><Keyword/><Keyword>b</Keyword></KeywordList>
      <LatLonBoundingBox minx="-10" miny="40" maxx="20" maxy="60"/>
      <BoundingBox minx="1" miny="2" maxx="3" maxy="4"/>
      <BoundingBox SRS="EPSG:28992" minx="x" resx="0.5"/>
      <Identifier authority="NL">id-7</Identifier>
      <Style><Name>default</Name>
        <LegendURL width="20" height="15"><Format>image/png</Format>
          <OnlineResource xlink:href="http://kaart.example/legend.png"/></LegendURL>
      </Style>
    </Layer>)");
    // Each SRS element gives one entry and its text is not split at the space: two entries, not
    // three.
    QCOMPARE(layer.srs(), (QStringList{s("EPSG:4326 EPSG:28992"), s("EPSG:3857")}));
    QCOMPARE(layer.keywords(), (QStringList{s("a"), s("b")}));
    // QGeoCoordinate takes the latitude first, so the top left corner is maxy with minx, (60,
    // -10), and the bottom right is miny with maxx, (40, 20).
    QCOMPARE(layer.latLonBoundingBox().topLeft(), QGeoCoordinate(60, -10));
    QCOMPARE(layer.latLonBoundingBox().bottomRight(), QGeoCoordinate(40, 20));
    QCOMPARE(layer.boundingBoxes().size(), 2);
    QCOMPARE(layer.boundingBoxes().at(0).srs, QString());
    QCOMPARE(layer.boundingBoxes().at(0).maxy, 4.0);
    // A minx that is no number reads as 0 and does not make the box drop out; its resx is still
    // read.
    QCOMPARE(layer.boundingBoxes().at(1).minx, 0.0);
    QCOMPARE(layer.boundingBoxes().at(1).resx, 0.5);
    QCOMPARE(layer.identifiers().constFirst().authority, s("NL"));
    QCOMPARE(layer.identifiers().constFirst().value, s("id-7"));
    // The size comes from attributes of LegendURL itself, the format and the link from the
    // elements inside it.
    const WmsGraphicUrl legend = layer.styles().constFirst().legendUrl;
    QCOMPARE(legend.width, 20.0);
    QCOMPARE(legend.height, 15.0);
    QCOMPARE(legend.format, s("image/png"));
    QCOMPARE(legend.href, s("http://kaart.example/legend.png"));
}

void tst_WmsCapabilities::aNullRootGivesAnEmptyModel()
{
    WmsCapabilities model;
    // A null node has no attributes or children; reading it must leave the texts and lists empty.
    model.read(QDomNode());
    QVERIFY(model.version().isEmpty());
    QVERIFY(model.layers().isEmpty());
    QVERIFY(model.getMapFormats().isEmpty());
}

// The model needs no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_WmsCapabilities)
#include "tst_wmscapabilities.moc"
