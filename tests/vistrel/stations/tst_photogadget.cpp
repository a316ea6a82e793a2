// Copyright (c) Vistrel developers
#include "stations/photogadget.h"

#include "answerslots.h"
#include "net/tcpclient.h"
#include "panelbench.h"
#include "wire/framewriter.h"
#include "testimages.h"

#include <QBuffer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QStandardPaths>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

// Checks what PhotoGadget draws by listing the sizes of the pictures in its scene from the bottom
// up: the empty picture of 128 by 128, then the photo if one is shown. The photos are plain PNG
// images of chosen sizes, so a size is enough to recognise them. They reach the gadget as an
// answer over the link, from the store, or through a direct call of fillStationAddressPhoto(). In
// each of these tests the station is put in the store before it is chosen.
QByteArray pngOf(const QSize &size)
{
    return filledPng(size, Qt::darkGreen);
}

/// The sizes of the pictures in the scene, from the bottom up.
QList<QSize> pictures(const QGraphicsScene *scene)
{
    QList<QSize> sizes;
    const auto items = scene->items(Qt::AscendingOrder);
    for (const QGraphicsItem *item : items) {
        // This is the size of the pixmap itself, so a photo scaled down before it was put in the
        // scene is listed with its new size.
        if (const auto *picture = qgraphicsitem_cast<const QGraphicsPixmapItem *>(item))
            sizes.append(picture->pixmap().size());
    }
    return sizes;
}

} // namespace

class tst_PhotoGadget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void offersTheAnswerSlotsOfTheCatalogue();
    void asksForAMissingPhotoOncePerStationAndShowsTheAnswer();
    void showsACachedPhotoWithoutAsking();
    void drawsPhotosOverTheEmptyPicture_data();
    void drawsPhotosOverTheEmptyPicture();
    void refusesAPhotoDeclaringMorePixelsThanAPhotoHas();
};

void tst_PhotoGadget::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_PhotoGadget::offersTheAnswerSlotsOfTheCatalogue()
{
    QCOMPARE(missingAnswerSlots(PhotoGadget::staticMetaObject, {160, 317}), QStringList());
}

void tst_PhotoGadget::asksForAMissingPhotoOncePerStationAndShowsTheAnswer()
{
    PanelBench bench;
    QVERIFY(bench.connectLink());
    bench.addStation(12, QStringLiteral("Alpha"));
    const QByteArray photo = pngOf(QSize(60, 40));
    bench.server.respondTo(316, [&photo](const ReceivedRequest &request) {
        // The answer names the station, 12, next to the compression, and the data is packed to
        // match.
        return QList<QByteArray>{FrameWriter::frame(160, PanelBench::referenceOf(request),
                                                    qint16(6), qint16(12), fake::packed(photo, 6))};
    });
    PhotoGadget gadget(bench.client, &bench.store, QString(), -1, &bench.host);
    QCOMPARE(pictures(gadget.scene()), QList<QSize>{QSize(128, 128)});

    gadget.updateStationInfo(QStringLiteral("12"));
    // The same number, written otherwise, is the same station.
    gadget.updateStationInfo(QStringLiteral("012"));

    QTRY_COMPARE(pictures(gadget.scene()), (QList<QSize>{QSize(128, 128), QSize(60, 40)}));
    // Precedes the count, so that a second request for 012 would be counted too.
    QVERIFY(bench.sync());
    QCOMPARE(bench.server.requests(316).size(), 1);
    QCOMPARE(bench.server.requests(316).at(0).frame,
             FrameWriter::frame(316, bench.client->lowestReference(&gadget), quint16(12),
                                qint16(-1), quint16(0)));
    // The store holds the unpacked bytes of the file, not the packed ones of the answer or a
    // decoded picture.
    QCOMPARE(bench.store.station(QStringLiteral("12")).photo(), photo);
}

void tst_PhotoGadget::showsACachedPhotoWithoutAsking()
{
    PanelBench bench;
    QVERIFY(bench.connectLink());
    bench.addStation(12, QStringLiteral("Alpha"));
    bench.store.station(QStringLiteral("12")).setPhoto(pngOf(QSize(30, 30)));
    bench.addStation(20, QStringLiteral("Charlie"));
    // These bytes cannot be decoded. They still count as a stored photo: the gadget draws the
    // empty picture alone and sends no request.
    bench.store.station(QStringLiteral("20")).setPhoto("no image at all");
    PhotoGadget gadget(bench.client, &bench.store, QString(), -1, &bench.host);

    gadget.updateStationInfo(QStringLiteral("12"));
    // The cached photo is drawn within the call, so nothing has to be awaited.
    QCOMPARE(pictures(gadget.scene()), (QList<QSize>{QSize(128, 128), QSize(30, 30)}));
    gadget.updateStationInfo(QStringLiteral("20"));
    QCOMPARE(pictures(gadget.scene()), QList<QSize>{QSize(128, 128)});

    QVERIFY(bench.sync());
    QCOMPARE(bench.server.requests(316).size(), 0);
}

void tst_PhotoGadget::drawsPhotosOverTheEmptyPicture_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("shown");
    // The photo is fitted to the scene without keeping its proportions: 100 by 300 becomes 256 by
    // 256. One that fits keeps its size, even if it is smaller than the empty picture under it.
    QTest::newRow("higher than the scene") << QSize(100, 300) << QSize(256, 256);
    QTest::newRow("smaller than the empty picture") << QSize(100, 50) << QSize(100, 50);
}

void tst_PhotoGadget::drawsPhotosOverTheEmptyPicture()
{
    QFETCH(QSize, photo);
    QFETCH(QSize, shown);
    DBMemory store;
    StationEntry entry;
    entry.setNumber(QStringLiteral("7"));
    entry.setName(QStringLiteral("Golf"));
    store.setStation(QStringLiteral("7"), entry);
    PhotoGadget gadget(nullptr, &store, QString(), -1);
    gadget.updateStationInfo(QStringLiteral("7"));

    // An answer for the station shown caches the photo and draws it.
    gadget.fillStationAddressPhoto(0, 7, pngOf(photo));

    QCOMPARE(pictures(gadget.scene()), (QList<QSize>{QSize(128, 128), shown}));
    // The scene keeps its size whatever photo is drawn.
    QCOMPARE(gadget.scene()->sceneRect(), QRectF(0, 0, 256, 256));
}

void tst_PhotoGadget::refusesAPhotoDeclaringMorePixelsThanAPhotoHas()
{
    DBMemory store;
    StationEntry entry;
    entry.setNumber(QStringLiteral("7"));
    store.setStation(QStringLiteral("7"), entry);
    PhotoGadget gadget(nullptr, &store, QString(), -1);
    // The photo below is for the station shown, as in the test above, so its pixel count is what
    // keeps it out.
    gadget.updateStationInfo(QStringLiteral("7"));
    // One bit a pixel keeps the test small; the size a header declares is what counts, as a
    // small file can declare gigabytes of pixels.
    QImage picture(QSize(4100, 4100), QImage::Format_Mono);
    // A new QImage holds undefined pixels. An even fill makes them defined and lets the PNG shrink
    // to little, although it declares 4100 x 4100, or 16,810,000 pixels.
    picture.fill(1);
    QByteArray bytes;
    // The image is encoded straight into the byte array, without a file on disk.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "PNG"));

    gadget.fillStationAddressPhoto(0, 7, bytes);

    QCOMPARE(pictures(gadget.scene()), QList<QSize>{QSize(128, 128)});
}

QTEST_MAIN(tst_PhotoGadget)
#include "tst_photogadget.moc"
