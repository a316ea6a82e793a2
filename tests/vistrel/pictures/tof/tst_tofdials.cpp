// Copyright (c) Vistrel developers
// Pixel probes of the dials, images, HTML blocks and groups: where drawing is the behaviour.
#include "pictures/tof/tofampere.h"
#include "pictures/tof/tofemfwmf.h"
#include "pictures/tof/tofgauge.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tof/tofhtml.h"
#include "pictures/tof/tofmeter.h"
#include "pictures/tof/tofrectangle.h"
#include "testtext.h"
#include "testimages.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {
constexpr int canvasSide = 200;
constexpr int solidPattern = 1; ///< the fill pattern code 0 paints no brush

QImage paintedObject(tofObject &object)
{
    QImage canvas(canvasSide, canvasSide, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    object.paint(&painter, nullptr, nullptr);
    painter.end();
    return canvas;
}

void placeDial(tofObject &dial, double minimum, double maximum, double value)
{
    dial.xl = 0;
    dial.yl = 0;
    dial.xr = canvasSide;
    dial.yr = canvasSide;
    dial.fillMinValue = minimum;
    dial.fillMaxValue = maximum;
    dial.fillLevel = value;
}

/// A solid red rectangle between the corners, for a group to own.
tofRectangle *redRectangle(float xl, float yl, float xr, float yr)
{
    auto *rectangle = new tofRectangle;
    rectangle->xl = xl;
    rectangle->yl = yl;
    rectangle->xr = xr;
    rectangle->yr = yr;
    rectangle->fillColor = Qt::red;
    rectangle->fillPattern = solidPattern;
    return rectangle;
}

bool isReddish(QRgb pixel)
{
    return qRed(pixel) > 2 * qBlue(pixel) && qRed(pixel) > 100;
}

bool isBluish(QRgb pixel)
{
    return qBlue(pixel) > 2 * qRed(pixel) && qBlue(pixel) > 100;
}
} // namespace

class tst_TofDials : public QObject
{
    Q_OBJECT
private slots:
    void gaugeReadsItsSettingsFromActions();
    void gaugeDrawsTicksAndTheAlarmColour();
    void gaugeWithOneTickDrawsNoScale();
    void meterNeedleReachesBothEndsOfItsRange_data();
    void meterNeedleReachesBothEndsOfItsRange();
    void meterWithoutStepsDrawsNoScale();
    void ampereFillsHalfItsRingAndShowsItsStatus();
    void ampereTakesTagsAsAttributeSources();
    void imageStretchesABitmap();
    void imageIsDecodedOnlyWithinItsDeclaredSize_data();
    void imageIsDecodedOnlyWithinItsDeclaredSize();
    void imageDrawsAnSvgFile();
    void missingImageShowsTheOutline();
    void htmlFromTextTags();
    void groupPaintsItsVisibleMembers();
};

void tst_TofDials::gaugeReadsItsSettingsFromActions()
{
    tofGauge gauge;
    gauge.actions = QStringList{s("TICKMAJOR==3"), s("ALARMENABLED==1"), s("ALARMTRESHOLD==7.5"),
                                s("SETVAL X 1"), s("UNKNOWN==2")};
    gauge.initialize();
    QCOMPARE(gauge.tickMajor, 3);
    QVERIFY(gauge.alarmEnabled);
    QCOMPARE(gauge.alarmThreshold, 7.5);
    QCOMPARE(gauge.actions, (QStringList{s("SETVAL X 1"), s("UNKNOWN==2")}));
}

void tst_TofDials::gaugeDrawsTicksAndTheAlarmColour()
{
    tofGauge gauge;
    placeDial(gauge, 0, 100, 90);
    gauge.showTickValues = false;
    gauge.alarmEnabled = true;
    gauge.alarmThreshold = 80;
    QImage canvas = paintedObject(gauge);
    const int xs = canvasSide / 3 + 10;
    // Major ticks every quarter of the height, eight pixels long, left of the scale line; the
    // two-pixel pens of the end ticks lie half outside the canvas.
    for (int i = 0; i < 5; ++i) {
        const int y = std::clamp(canvasSide - i * canvasSide / 4, 0, canvasSide - 1);
        QCOMPARE(qAlpha(canvas.pixel(xs - 7, y)), 255);
    }
    // The bar's colour stop lies at 30 % across: red above the threshold.
    const int probeX = xs + int(0.3 * (canvasSide - xs));
    QVERIFY(isReddish(canvas.pixel(probeX, canvasSide - 5)));
    // The alarm marker is green, at the threshold's height.
    QCOMPARE(canvas.pixelColor(canvasSide / 3 + 2, canvasSide / 5).green(), 255);

    gauge.fillLevel = 50;
    canvas = paintedObject(gauge);
    QVERIFY(isBluish(canvas.pixel(probeX, canvasSide - 5)));
}

void tst_TofDials::gaugeWithOneTickDrawsNoScale()
{
    tofGauge gauge;
    placeDial(gauge, 0, 100, 50);
    gauge.tickMajor = 1;
    gauge.tickMinor = 1;
    const QImage canvas = paintedObject(gauge); // no division by zero
    QCOMPARE(qAlpha(canvas.pixel(canvasSide / 3 + 3, canvasSide / 2)), 0);
}

void tst_TofDials::meterNeedleReachesBothEndsOfItsRange_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("side");
    QTest::newRow("minimum at nine o'clock") << 50.0 << -1;
    QTest::newRow("maximum at three o'clock") << 150.0 << 1;
}

void tst_TofDials::meterNeedleReachesBothEndsOfItsRange()
{
    QFETCH(double, value);
    QFETCH(int, side);
    tofMeter meter;
    placeDial(meter, 50, 150, value);
    meter.startAngle = 180;
    meter.endAngle = 0;
    const QImage canvas = paintedObject(meter);
    const int radius = canvasSide / 4;
    const QColor needle = canvas.pixelColor(canvasSide / 2 + side * radius / 2, canvasSide / 2);
    QCOMPARE(needle, QColor(255, 0, 0));
    const QColor other = canvas.pixelColor(canvasSide / 2 - side * radius / 2, canvasSide / 2);
    QVERIFY(other != QColor(255, 0, 0));
}

void tst_TofDials::meterWithoutStepsDrawsNoScale()
{
    tofMeter meter;
    placeDial(meter, 0, 10, 0);
    meter.lineColor = Qt::green;
    meter.startAngle = 225;
    meter.endAngle = -45;
    QImage canvas = paintedObject(meter);
    auto greenPixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(Qt::green) ? 1 : 0;
        return count;
    };
    QCOMPARE(greenPixels(canvas), 0);
    meter.steps = 4;
    canvas = paintedObject(meter);
    QVERIFY(greenPixels(canvas) > 0);
}

void tst_TofDials::ampereFillsHalfItsRingAndShowsItsStatus()
{
    tofAmpere ampere;
    placeDial(ampere, 0, 100, 50);
    ampere.showValue = false;
    ampere.showFlow = false;
    ampere.fillColor = QColor(0, 200, 0);
    ampere.fillPattern = solidPattern;
    ampere.attributeValues.insert(s("STATUSTAG"), s("2"));
    QImage canvas = paintedObject(ampere);
    // Ring between the dial (inset 20) and the inner part (inset 45).
    QCOMPARE(canvas.pixelColor(32, 100), QColor(0, 200, 0)); // nine o'clock: filled
    QCOMPARE(canvas.pixelColor(100, 32), QColor(128, 0, 0)); // twelve: the status colour
    ampere.fillLevel = 0;
    ampere.attributeValues.insert(s("STATUSTAG"), s("3"));
    canvas = paintedObject(ampere);
    QCOMPARE(canvas.pixelColor(32, 100), QColor(40, 40, 40));
}

void tst_TofDials::ampereTakesTagsAsAttributeSources()
{
    tofAmpere ampere;
    ampere.actions = QStringList{s("FLOWTAG==P1.FLOW"), s("SHOWVALUE==0"), s("SETVAL X 1")};
    ampere.initialize();
    QCOMPARE(ampere.attributeSources.value(s("FLOWTAG")), s("P1.FLOW"));
    QVERIFY(!ampere.showValue);
    QCOMPARE(ampere.actions, QStringList{s("SETVAL X 1")});
}

void tst_TofDials::imageStretchesABitmap()
{
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(red.save(&buffer, "BMP"));
    tofEmfWmf image;
    image.fileName = s("PUMP.BMP");
    image.xr = 100;
    image.yr = 50;
    image.setData(bmp);
    QVERIFY(image.hasImage());
    const QImage canvas = paintedObject(image);
    QCOMPARE(canvas.pixelColor(90, 45), QColor(Qt::red));
    QCOMPARE(qAlpha(canvas.pixel(110, 45)), 0);
}

void tst_TofDials::imageIsDecodedOnlyWithinItsDeclaredSize_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decoded");
    QImage honest(1920, 1080, QImage::Format_Mono);
    honest.fill(0);
    // A file of some kilobytes whose header declares 256 megapixels.
    QImage huge(16000, 16000, QImage::Format_Mono);
    huge.fill(0);
    QTest::newRow("screen sized") << pngBytes(honest) << true;
    QTest::newRow("16000 x 16000") << pngBytes(huge) << false;
    QTest::newRow("vector drawing under a raster name")
        << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                      "<rect width='10' height='10'/></svg>")
        << false;
}

void tst_TofDials::imageIsDecodedOnlyWithinItsDeclaredSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decoded);
    QVERIFY(!bytes.isEmpty());
    tofEmfWmf image;
    image.fileName = s("PUMP.PNG");
    image.xr = 100;
    image.yr = 50;
    image.setData(bytes);
    QCOMPARE(image.hasImage(), decoded);
    tofEmfWmf copy;
    copy.copyFrom(image);
    QCOMPARE(copy.hasImage(), decoded);
}

void tst_TofDials::imageDrawsAnSvgFile()
{
    tofEmfWmf image;
    image.fileName = s("pump.svg"); // a metafile name arrives as ".SVG"; any case is SVG
    image.xr = 100;
    image.yr = 100;
    image.setData("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
                  "<rect width='10' height='10' fill='#00ff00'/></svg>");
    QVERIFY(image.hasDrawing());
    QCOMPARE(paintedObject(image).pixelColor(50, 50), QColor(0, 255, 0));
}

void tst_TofDials::missingImageShowsTheOutline()
{
    tofEmfWmf image;
    image.fileName = s("GONE.BMP");
    image.lineColor = Qt::blue;
    image.xl = 10;
    image.yl = 10;
    image.xr = 60;
    image.yr = 60;
    image.setData(QByteArray()); // nothing is read from a local path instead
    QVERIFY(!image.hasImage() && !image.hasDrawing());
    const QImage canvas = paintedObject(image);
    QCOMPARE(canvas.pixelColor(10, 30), QColor(Qt::blue));
    QCOMPARE(qAlpha(canvas.pixel(30, 30)), 0);
}

void tst_TofDials::htmlFromTextTags()
{
    QCOMPARE(tofHtml::textAsHtml(s("<VET>Pomp</VET>\n<vet><GROOT>a</GROOT><KLEIN>b</KLEIN>")),
             s("<b>Pomp</b><BR><vet><BIG>a</BIG><SMALL>b</SMALL>"));
}

void tst_TofDials::groupPaintsItsVisibleMembers()
{
    tofGroup group;
    auto *shown = redRectangle(10, 10, 20, 20);
    auto *hidden = redRectangle(30, 5, 40, 15);
    hidden->visibleState = false;
    group.addChild(shown);
    group.addChild(hidden);
    QCOMPARE(group.boundingRect(), QRectF(0, 0, 40, 20));
    QImage canvas = paintedObject(group);
    QCOMPARE(canvas.pixelColor(15, 15), QColor(Qt::red));
    QCOMPARE(qAlpha(canvas.pixel(35, 10)), 0);
    group.visibleState = false;
    canvas = paintedObject(group);
    QCOMPARE(qAlpha(canvas.pixel(15, 15)), 0);
}

QTEST_MAIN(tst_TofDials)
#include "tst_tofdials.moc"
