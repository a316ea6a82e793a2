// Copyright (c) Vistrel developers
#include "maps/geomarker.h"

#include "data/dbmemory.h"
#include "geomap/geomappixmapobject.h"
#include "maps/mapsresources.h"
#include "testtext.h"

#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QTest>

namespace {

// The marker takes its number as an int, while the store and statusPixmap() use the text "7".
constexpr int stationNumber = 7;

/// What a resource picture looks like drawn `side` pixels wide over the background.
QImage drawnResource(const char *resource, const QSize &size, const QRect &target,
                     const QColor &background)
{
    // A new pixmap has undefined contents, so it is filled first. Without a resource the bare
    // background is the expected picture.
    QPixmap pixmap(size);
    pixmap.fill(background);
    if (resource && *resource) {
        QPainter painter(&pixmap);
        painter.drawPixmap(target, QPixmap(QLatin1String(resource))
                                       .scaledToWidth(target.width(), Qt::FastTransformation));
    }
    // One fixed format on both sides lets images be compared with ==, whatever format the platform
    // gives its pixmaps.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// A missing pixmap becomes a null image, so the size checks in the tests fail cleanly instead of
// following a null pointer.
QImage imageOf(const std::unique_ptr<QPixmap> &pixmap)
{
    return pixmap ? pixmap->toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

/// Station 7 with its status fields and the values of their tags (empty: no value).
void setStatus(DBMemory &store, const QStringList &values)
{
    StationEntry entry;
    entry.setNumber(s("7"));
    entry.setName(s("Gemaal Zeven"));
    store.setStation(s("7"), entry);
    // The order of this table is the order of `values`: COMSTAT, ALTVTOT, STCOM, RM, P1RUN, P2RUN.
    // Callers must pass six texts, as each row reads values.at(i).
    const struct
    {
        const char *field;
        const char *tag;
        const char *reference;
    } fields[] = {{"COMSTAT", "COM.007.STAT", "L70015"}, {"ALTVTOT", "COM.007.ALTVTOT", "L70030"},
                  {"STCOM", "COM.007.STCOM", "L70026"},  {"RM", "COM.007.RM", "L70027"},
                  {"P1RUN", "007.P1RUN", "R71"},         {"P2RUN", "007.P2RUN", "R72"}};
    for (int i = 0; i < 6; ++i) {
        // The field is tied to its reference even when the value is empty, so a test can have a
        // field that is known but has never received a value.
        store.station(s("7")).setFieldTag(s(fields[i].field), s(fields[i].reference));
        if (!values.at(i).isEmpty())
            store.processSubscription(s(fields[i].tag), s(fields[i].reference), values.at(i));
    }
}

} // namespace

/// The station marker: which pictures and colours its three styles draw for the station's
/// status values, its size and placement, its tags and its text block.
class tst_geoMarker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void stylesShowTheStatusValues_data();
    void stylesShowTheStatusValues();
    void eachStyleCentresItsPictureOnTheStation_data();
    void eachStyleCentresItsPictureOnTheStation();
    void anAbsentStationLooksNeutral();
    void noDataStoreDrawsNothing();
    void statusTagsFollowTheStyle();
    void writesItsBlock();
    void keepsAStyleWithinRange();
};

// Runs once before the other slots. Test mode keeps QStandardPaths away from the user's own
// folders, and the resources are set up before a test loads a ":/" picture.
void tst_geoMarker::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    mapsresources::init();
}

// Each row gives one set of status values and what all three styles make of it, so a row also
// shows where the styles differ.
void tst_geoMarker::stylesShowTheStatusValues_data()
{
    QTest::addColumn<QStringList>("values"); // COMSTAT, ALTVTOT, STCOM, RM, P1RUN, P2RUN
    QTest::addColumn<QStringList>("lamps");  // Default Icon, left to right
    QTest::addColumn<QString>("symbol");     // Status Icon connection symbol
    QTest::addColumn<QString>("ball");       // Status Icon ball
    QTest::addColumn<QColor>("body");        // Balloon Icon
    QTest::addColumn<QColor>("dot");

    const QString neutral = s(":/statovz_neutral");
    const QColor grey(190, 190, 190);
    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    const QColor blue(0, 0, 255);
    const QColor yellow(255, 255, 0);
    // Takes the texts in the order that setStatus() reads them.
    const auto values = [](const char *comstat, const char *altvtot, const char *stcom,
                           const char *rm, const char *p1, const char *p2) {
        return QStringList{s(comstat), s(altvtot), s(stcom), s(rm), s(p1), s(p2)};
    };
    QTest::newRow("COMSTAT 1") << values("1", "0", "0", "0", "0", "0")
                               << QStringList{s(":/statovz_verbinding"), neutral, neutral}
                               << QString() << neutral << grey << grey;
    // 99 lights no lamp in the Default Icon, unlike 1, but shows as a symbol in the Status Icon
    // and a yellow dot in the Balloon Icon.
    QTest::newRow("COMSTAT 99") << values("99", "0", "0", "0", "0", "0")
                                << QStringList{neutral, neutral, neutral}
                                << s(":/statovz_passiveconnection") << neutral << grey << yellow;
    // The Balloon Icon treats 150 like 99, with a yellow dot, while the Status Icon shows no
    // symbol for it.
    QTest::newRow("COMSTAT 150") << values("150", "0", "0", "0", "0", "0")
                                 << QStringList{neutral, neutral, neutral} << QString() << neutral
                                 << grey << yellow;
    QTest::newRow("COMSTAT 50") << values("50", "0", "0", "0", "0", "0")
                                << QStringList{neutral, neutral, neutral}
                                << s(":/statovz_activeconnection") << neutral << grey << green;
    // The value 2 turns the middle lamp and the balloon's body to failure, yet leaves the Status
    // Icon's ball neutral; the next row but one uses 1, which the ball does show.
    QTest::newRow("ALTVTOT 2 is no failure to the Status Icon")
        << values("0", "2", "0", "0", "0", "0")
        << QStringList{neutral, s(":/statovz_storing"), neutral} << QString() << neutral << red
        << grey;
    // STCOM takes precedence over COMSTAT: 50 alone gives the active symbol and a green dot, but
    // with STCOM 1 it is the error symbol and a red dot.
    QTest::newRow("STCOM 1 with COMSTAT 50")
        << values("50", "0", "1", "0", "0", "0") << QStringList{neutral, neutral, neutral}
        << s(":/statovz_connectionerror") << neutral << grey << red;
    // The ball has a picture for both states together, while the balloon has one body colour and
    // lets the failure's red win over the blue of RM.
    QTest::newRow("ALTVTOT 1 and RM 3")
        << values("0", "1", "0", "3", "0", "0")
        << QStringList{neutral, s(":/statovz_storing"), neutral} << QString()
        << s(":/statovz_storing_norlosending") << red << grey;
    QTest::newRow("RM 1") << values("0", "0", "0", "1", "0", "0")
                          << QStringList{neutral, neutral, neutral} << QString()
                          << s(":/statovz_norloactive") << blue << grey;
    // RM 1 and RM 2 give the same blue body; only the ball tells them apart.
    QTest::newRow("RM 2") << values("0", "0", "0", "2", "0", "0")
                          << QStringList{neutral, neutral, neutral} << QString()
                          << s(":/Statovz_norlosending") << blue << grey;
    // A pump runs when its value is above 0, so 0.5 must not be cut to 0 and -1 must not count as
    // running. One running pump of the two is enough.
    QTest::newRow("a pump at 0.5 runs") << values("0", "0", "0", "0", "0.5", "-1")
                                        << QStringList{neutral, neutral, s(":/statovz_active")}
                                        << QString() << s(":/statovz_verbinding") << green << grey;
    QTest::newRow("pumps at 0 and -1 stand") << values("0", "0", "0", "0", "0", "-1")
                                             << QStringList{neutral, neutral, neutral} << QString()
                                             << neutral << grey << grey;
    // Empty texts leave the fields without a value and "x" is no number; both must look the same
    // as a station with zeros throughout.
    QTest::newRow("invalid or missing values count as 0")
        << values("", "", "", "", "x", "") << QStringList{neutral, neutral, neutral} << QString()
        << neutral << grey << grey;
}

void tst_geoMarker::stylesShowTheStatusValues()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, lamps);
    QFETCH(QString, symbol);
    QFETCH(QString, ball);
    QFETCH(QColor, body);
    QFETCH(QColor, dot);
    // Declared before the marker that points to it, so it is destroyed after the marker.
    DBMemory store;
    setStatus(store, values);
    geoMarker marker(&store, nullptr);
    const QString key = s("7");

    // Default Icon: three 12-pixel lamps on the black strip at the bottom.
    const QImage defaultIcon = imageOf(marker.statusPixmap(key));
    QCOMPARE(defaultIcon.size(), QSize(36, 60));
    for (int lamp = 0; lamp < 3; ++lamp) {
        // The text behind qPrintable() lives only until the end of this statement, which is enough
        // because the picture is loaded and drawn within the call.
        const QImage expected = drawnResource(qPrintable(lamps.at(lamp)), QSize(12, 12),
                                              QRect(0, 0, 12, 12), Qt::black);
        // The strip takes the bottom 12 of 60 rows, so it starts at y = 48; lamp 2 starts at x =
        // 24.
        QVERIFY2(defaultIcon.copy(lamp * 12, 48, 12, 12) == expected,
                 qPrintable(s("lamp %1 is not %2").arg(lamp).arg(lamps.at(lamp))));
    }

    // Status Icon: the symbol shows in the ring around the ball, the ball within it.
    marker.setIconStyle(geoMarker::StatusIcon);
    const QImage statusIcon = imageOf(marker.statusPixmap(key));
    QCOMPARE(statusIcon.size(), QSize(36, 36));
    const QPoint ring(5, 18);
    // The active symbol is drawn larger than the others, 42 pixels wide and moved up by 2, so the
    // edges of the 36-pixel picture cut it off. The expected picture must be placed the same way
    // for its pixels to match.
    const QRect symbolTarget = symbol == s(":/statovz_activeconnection") ? QRect(0, -2, 42, 42)
                                                                         : QRect(0, 0, 36, 36);
    const QImage symbolAlone = drawnResource(symbol.isEmpty() ? nullptr : qPrintable(symbol),
                                             QSize(36, 36), symbolTarget, Qt::transparent);
    QCOMPARE(statusIcon.pixel(ring), symbolAlone.pixel(ring));
    // One pixel stands for the ball. The expected picture holds the ball alone, so the symbol must
    // not shine through at this point.
    const QPoint inBall(22, 23);
    const QImage ballAlone =
        drawnResource(qPrintable(ball), QSize(36, 36), QRect(4, 4, 28, 28), Qt::transparent);
    QCOMPARE(statusIcon.pixel(inBall), ballAlone.pixel(inBall));

    // Balloon Icon: the body and the dot in their colours.
    marker.setIconStyle(geoMarker::BalloonIcon);
    const QImage balloon = imageOf(marker.statusPixmap(key));
    QCOMPARE(balloon.size(), QSize(28, 63));
    // The body is sampled to the left, the dot on the middle line, at 28 / 2 = 14.
    QCOMPARE(balloon.pixelColor(5, 32), body);
    QCOMPARE(balloon.pixelColor(14, 18), dot);
}

// The offset is minus half the size, cut to whole pixels: a height of 63 gives -31.
void tst_geoMarker::eachStyleCentresItsPictureOnTheStation_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("Default Icon") << 0 << QSize(36, 60) << QPoint(-18, -30);
    QTest::newRow("Status Icon") << 1 << QSize(36, 36) << QPoint(-18, -18);
    QTest::newRow("Balloon Icon") << 2 << QSize(28, 63) << QPoint(-14, -31);
}

void tst_geoMarker::eachStyleCentresItsPictureOnTheStation()
{
    QFETCH(int, style);
    QFETCH(QSize, size);
    QFETCH(QPoint, offset);
    DBMemory store;
    setStatus(store, {s("1"), s("0"), s("0"), s("0"), s("0"), s("0")});
    geoMarker marker(&store, nullptr);
    marker.setIconStyle(style);
    marker.setStationNumber(stationNumber);
    // The size has nothing to do with the picture: it fills all four values of the bounding
    // rectangle, hence (7, 7, 7, 7) below for each style.
    marker.setSize(stationNumber);
    marker.setName(s("7 Gemaal Zeven"));
    marker.setLatitude(52.1);
    marker.setLongitude(5.2);
    // The position, name and style are set before this call, and the checks below expect to find
    // them in the map object.
    marker.initialize();
    auto *object = qobject_cast<GeoMapPixmapObject *>(marker.mapObject());
    QVERIFY(object);
    QCOMPARE(object->pixmap().size(), size);
    QCOMPARE(object->offset(), offset);
    QCOMPARE(object->coordinate(), QGeoCoordinate(52.1, 5.2));
    QCOMPARE(object->objectName(), s("7 Gemaal Zeven"));
    QCOMPARE(marker.boundingRect(), QRectF(7, 7, 7, 7));

    // A pushed change reaches the picture on refresh.
    const QImage before = object->pixmap().toImage();
    // ALTVTOT goes from 0 to 1, which has to alter the picture in each of the three styles.
    // `object` is still used afterwards, so refresh() must update the map object in place and not
    // replace it.
    store.processSubscription(s("COM.007.ALTVTOT"), s("L70030"), s("1"));
    marker.refresh();
    QVERIFY(object->pixmap().toImage() != before);
}

void tst_geoMarker::anAbsentStationLooksNeutral()
{
    DBMemory store;
    geoMarker marker(&store, nullptr);
    marker.setIconStyle(geoMarker::BalloonIcon);
    // The store is empty here, yet a picture is drawn: an unknown station is shown in grey and is
    // not left out.
    const QImage balloon = imageOf(marker.statusPixmap(s("12")));
    QCOMPARE(balloon.pixelColor(5, 32), QColor(190, 190, 190));
    QCOMPARE(balloon.pixelColor(14, 18), QColor(190, 190, 190));
    // "012" is station 12, which the store does not hold either; "7" names station 7 only
    // as itself.
    setStatus(store, {s("99"), s("1"), s("0"), s("0"), s("1"), s("0")});
    // The key "007" finds station 7. Its pump runs and ALTVTOT is 1, and the red of the failure
    // wins over the green of the pump.
    QCOMPARE(imageOf(marker.statusPixmap(s("007"))).pixelColor(5, 32), QColor(255, 0, 0));
    // Station 8 is not in the store and stays grey, whatever the state of station 7.
    QCOMPARE(imageOf(marker.statusPixmap(s("8"))).pixelColor(5, 32), QColor(190, 190, 190));
}

void tst_geoMarker::noDataStoreDrawsNothing()
{
    // Without a store there is no picture at all, unlike a station that the store does not know.
    // initialize() then leaves the marker without a map object, and refresh() has to cope with
    // that.
    geoMarker marker(nullptr, nullptr);
    QVERIFY(!marker.statusPixmap(s("7")));
    marker.initialize();
    QVERIFY(!marker.mapObject());
    marker.refresh(); // nothing to redraw, nothing to crash
}

void tst_geoMarker::statusTagsFollowTheStyle()
{
    // No store is needed, as the tags follow from the station number and the style alone.
    geoMarker marker(nullptr, nullptr);
    marker.setStationNumber(stationNumber);
    // The Default Icon shows neither STCOM nor RM, so it asks for four tags. The number is padded
    // to three digits: 7 becomes 007.
    QCOMPARE(marker.statusTags(), QStringList({s("COM.007.STAT"), s("COM.007.ALTVTOT"),
                                               s("007.P1RUN"), s("007.P2RUN")}));
    marker.setIconStyle(geoMarker::StatusIcon);
    // A number of more than three digits is written in full, and the Status Icon adds STCOM and
    // RM.
    marker.setStationNumber(1234);
    QCOMPARE(marker.statusTags(),
             QStringList({s("COM.1234.STAT"), s("COM.1234.ALTVTOT"), s("COM.1234.STCOM"),
                          s("COM.1234.RM"), s("1234.P1RUN"), s("1234.P2RUN")}));
}

void tst_geoMarker::writesItsBlock()
{
    geoMarker marker(nullptr, nullptr);
    marker.setLatitude(52.1234567);
    marker.setLongitude(5.7654321);
    marker.setScale(100);
    // Coordinates are rounded to six decimals: 52.1234567 is written as 52.123457. GEOXC holds the
    // latitude and GEOYC the longitude, and the closing tag has a backslash where a slash might be
    // expected.
    QCOMPARE(marker.toText(), s("<MARKER>\r\n   GEOXC=52.123457\r\n   GEOYC=5.765432\r\n"
                                "   LAYER=32768\r\n   SCHAAL=100\r\n<\\MARKER>\r\n"));
    QVERIFY(!marker.pictureItem());
    QCOMPARE(marker.mapKind(), int(geoObject::MarkerMapKind));
}

void tst_geoMarker::keepsAStyleWithinRange()
{
    geoMarker marker(nullptr, nullptr);
    marker.setIconStyle(2);
    // A style outside 0 to 2 is ignored and the earlier one stays. It is not moved to the nearest
    // valid one, or -1 would have ended as 0.
    marker.setIconStyle(3);
    marker.setIconStyle(-1);
    QCOMPARE(marker.iconStyle(), 2);
}

// The pictures are QPixmaps, which need a GUI application and not just a core one.
QTEST_MAIN(tst_geoMarker)
#include "tst_geomarker.moc"
