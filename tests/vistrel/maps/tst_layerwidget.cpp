// Copyright (c) Vistrel developers
#include "maps/layerwidget.h"

#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "fakeserver.h"
#include "indicatorpixels.h"
#include "keytyping.h"
#include "maptexts.h"
#include "mainwindowdouble.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

/// A window standing in for the map: records what the chooser tells it, connected as the map
/// window connects.
class ChooserMapDouble : public QWidget
{
    Q_OBJECT
public:
    // One entry for each signal in order of arrival, such as "switchLayer:2" or "visible:12,3".
    QStringList calls;

    // Both connections are queued, so calls grows when the event loop runs and not during the
    // click. A test that expects an entry must therefore wait with QTRY_COMPARE.
    void follow(LayerWidget &chooser)
    {
        connect(&chooser, &LayerWidget::layerChosen, this,
                [this](int layer) { calls << QStringLiteral("switchLayer:%1").arg(layer); },
                Qt::QueuedConnection);
        connect(&chooser, &LayerWidget::stationsChosen, this,
                [this](const QStringList &stations) {
                    calls << QStringLiteral("visible:") + stations.join(QLatin1Char(','));
                },
                Qt::QueuedConnection);
    }
};

/// The layer chooser: its station-type list from answer 358 and what it tells the map.
class tst_LayerWidget : public QObject, DisplayLinkTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readsTheStationTypes_data();
    void readsTheStationTypes();
    void checkedTypesChooseTheStations();
    void aChosenLayerReachesTheMapButASetOneDoesNot();
    void asksADllServerOnceAndASecondLinkDoublesNothing();
    void choicesShowTheirIndicatorsUnchecked();

private:
    // Parent of the choosers in the tests. Each chooser is a local variable and is destroyed
    // first, which takes it out of the parent's children before the window goes.
    std::unique_ptr<ChooserMapDouble> m_map;
};

void tst_LayerWidget::init()
{
    QVERIFY(startLink());
    m_map = std::make_unique<ChooserMapDouble>();
}

void tst_LayerWidget::cleanup()
{
    // The window goes while the link still stands, the reverse of the order in init().
    m_map.reset();
    endLink();
}

// Records are separated by ; and their fields by |. The first field is the type's name, the fourth
// its picture, and the stations start at the fifth. The information list holds the fields after
// the name, so for the first row it is G, info, gemaal.tof, 12, 15.
void tst_LayerWidget::readsTheStationTypes_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("gemaalInfo");
    QTest::addColumn<QStringList>("gemaalStations");
    QTest::addColumn<QString>("gemaalPicture");
    QTest::newRow("six fields")
        << QByteArray("Gemaal|G|info|gemaal.tof|12|15") << textList({"Gemaal"})
        << textList({"G", "info", "gemaal.tof", "12", "15"}) << textList({"12", "15"})
        << s("gemaal.tof");
    // Were the empty third field dropped, gemaal.tof would move up one place and 12 would be read
    // as the picture.
    QTest::newRow("empty information keeps its place")
        << QByteArray("Gemaal|G||gemaal.tof|12") << textList({"Gemaal"})
        << textList({"G", "", "gemaal.tof", "12"}) << textList({"12"}) << s("gemaal.tof");
    // Gemaal has no station field, the second record has no name and the third is empty. Riool,
    // after them, must still be read.
    QTest::newRow("four fields and an empty name are skipped")
        << QByteArray("Gemaal|G|info|gemaal.tof;|x|y|z.tof|3;;Riool|R|i|r.tof|4")
        << textList({"Riool"}) << QStringList() << QStringList() << QString();
    // The two records give two boxes but share one key: information and stations are joined in
    // order, and the picture is that of the first record.
    QTest::newRow("a name twice")
        << QByteArray("Gemaal|G|i|a.tof|1;Gemaal|H|j|b.tof|2")
        << textList({"Gemaal", "Gemaal"}) << textList({"G", "i", "a.tof", "1", "H", "j", "b.tof", "2"})
        << textList({"1", "2"}) << s("a.tof");
}

void tst_LayerWidget::readsTheStationTypes()
{
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, gemaalInfo);
    QFETCH(QStringList, gemaalStations);
    QFETCH(QString, gemaalPicture);
    // The same payload goes in with packing 0 and with packing 9, each time to a fresh chooser,
    // and the result must not depend on the packing.
    for (const qint16 packing : {qint16(0), qint16(9)}) {
        LayerWidget chooser(m_map.get(), nullptr, m_store.get());
        m_map->follow(chooser);
        chooser.responseStationTypes(packing, fake::packed(payload, packing));
        QStringList texts;
        for (const QCheckBox *box : chooser.findChildren<QCheckBox *>()) {
            // A new box starts checked, so the stations of a type show until the user turns it
            // off.
            QVERIFY(box->isChecked());
            texts << box->text();
        }
        QCOMPARE(texts, boxes);
        QCOMPARE(chooser.typeInfo().value(QStringLiteral("Gemaal")), gemaalInfo);
        QCOMPARE(chooser.typeStations().value(QStringLiteral("Gemaal")), gemaalStations);
        QCOMPARE(chooser.typePicture(QStringLiteral("Gemaal")), gemaalPicture);
        // A type that was not in the answer gives an empty picture name.
        QCOMPARE(chooser.typePicture(QStringLiteral("unknown")), QString());
    }
    QVERIFY(m_map->calls.isEmpty()); // the new boxes tell the map nothing
}

void tst_LayerWidget::checkedTypesChooseTheStations()
{
    LayerWidget chooser(m_map.get(), nullptr, m_store.get());
    m_map->follow(chooser);
    chooser.responseStationTypes(0, QByteArray("A|a|i|a.tof|12|3;B|b|j|b.tof|12"));
    // Station 12 belongs to both types and is listed twice: the list is A's stations followed by
    // B's, without removing doubles.
    QCOMPARE(chooser.visibleStations(), (textList({"12", "3", "12"})));
    const auto boxes = chooser.findChildren<QCheckBox *>();
    boxes.at(0)->click();
    // Unchecking A removes 12 and 3, but 12 stays because B, still checked, names it too.
    QTRY_COMPARE(m_map->calls, textList({"visible:12"}));
    boxes.at(1)->click();
    // With no type checked the chooser still signals, with an empty list, so the map learns that
    // it must hide the stations.
    QTRY_COMPARE(m_map->calls.last(), QStringLiteral("visible:"));
}

void tst_LayerWidget::aChosenLayerReachesTheMapButASetOneDoesNot()
{
    LayerWidget chooser(m_map.get(), nullptr, m_store.get());
    m_map->follow(chooser);
    chooser.setActiveLayer(1);
    QCOMPARE(chooser.activeLayer(), 1);
    // 5 is not a layer of the chooser, so the choice falls back to layer 0.
    chooser.setActiveLayer(5);
    QCOMPARE(chooser.activeLayer(), 0);
    chooser.findChild<QRadioButton *>(QStringLiteral("rbRain"))->click();
    // The whole list is compared. Had setActiveLayer() signalled, its queued entries would have
    // arrived before this one and the comparison would fail.
    QTRY_COMPARE(m_map->calls, textList({"switchLayer:2"}));
    QCOMPARE(chooser.activeLayer(), 2);
}

void tst_LayerWidget::asksADllServerOnceAndASecondLinkDoublesNothing()
{
    // Both the server kind and the responder must be in place before setServerLink(), because that
    // call sends request 357.
    m_store->setTarnelDllServer(true);
    // Answer 358 repeats the reference it reads at the start of the request, then gives packing 0
    // and one type with one station.
    m_server->respondTo(357, [](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{wire::FrameWriter::frame(358, request.reader().readInt16(),
                                                          qint16(0), QByteArray("A|a|i|a.tof|1"))};
    });
    LayerWidget chooser(m_map.get(), nullptr, m_store.get());
    chooser.setServerLink(m_client);
    QTRY_COMPARE(chooser.findChildren<QCheckBox *>().size(), 1);
    // Giving the same link again asks once more, which makes two requests in total, one for each
    // call.
    chooser.setServerLink(m_client);
    QVERIFY(displaylinkbench::sync(m_client, *m_server));
    QCOMPARE(m_server->requests(357).size(), 2);
    // The second answer must replace the first. If it were added, or handled twice, the list would
    // read 1, 1 and there would be more than one box.
    QTRY_COMPARE(chooser.typeStations().value(QStringLiteral("A")), textList({"1"}));
    QCOMPARE(chooser.findChildren<QCheckBox *>().size(), 1);

    chooser.setServerLink(nullptr);
    // Checked without running the event loop, so the boxes must leave the chooser during the call
    // itself.
    QVERIFY(chooser.findChildren<QCheckBox *>().isEmpty());
    QVERIFY(chooser.typeInfo().isEmpty());
}

/// The layer and type choices are transparent: their circles and boxes are drawn all the same,
/// also while not chosen.
void tst_LayerWidget::choicesShowTheirIndicatorsUnchecked()
{
    LayerWidget chooser(m_map.get(), nullptr, m_store.get());
    chooser.responseStationTypes(0, QByteArray("A|a|i|a.tof|12"));
    // rbRain is layer 2, so layer 0 leaves it unchosen.
    chooser.setActiveLayer(0);
    // Opened after the chooser is built, because Qt shows existing children along with their
    // parent but not children added later.
    QVERIFY(keytyping::open(*m_map));
    const auto boxes = chooser.findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), 1);
    // The box arrives checked and has to be cleared first, since the test is about indicators that
    // are not chosen.
    boxes.first()->setChecked(false);
    QList<QAbstractButton *> unchecked{boxes.first()};
    for (const char *name : {"rbDataOk", "rbRain"})
        unchecked << chooser.findChild<QRadioButton *>(QLatin1String(name));
    // An empty string means that no listed button lacks its indicator; otherwise QCOMPARE prints
    // what came back.
    QCOMPARE(indicatorpixels::undrawn(unchecked), QString());
}

QTEST_MAIN(tst_LayerWidget)
#include "tst_layerwidget.moc"
