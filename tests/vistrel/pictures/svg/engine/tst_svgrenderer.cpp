// Copyright (c) Vistrel developers
#include "svgtestsupport.h"

#include "core/clock.h"
#include "pictures/svg/engine/svgimage.h"
#include "pictures/svg/engine/svgrenderer.h"
#include "testimages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <zlib.h>

#include <limits>

using namespace vsvg;

namespace {

// Loads pictures into `QSvgRenderer` from bytes and from files and checks what comes out: inflated
// gzip, followed or refused image references, sizes and view boxes, animation, and hit tests. The
// helpers in the unnamed namespace build the input, so a test states just the attributes and
// elements it is about. Messages are compared word for word through a `MessageLog`, made after any
// setup that might log too. Animation time comes from the fixed clock that `init` renews, while
// timer ticks come from the real event loop. Frames count from the first paint and nodes can be
// hit only after one, so such tests render first.
constexpr int gzipWindowBits = 15 + 16;
constexpr int deflateMemoryLevel = 8;

// gzip of `data` repeated `times` times, written as one member.
QByteArray gzip(const QByteArray &data, int times = 1)
{
    // Zeroed allocator fields make zlib use its own allocation functions, so the struct has to be
    // cleared before `deflateInit2` reads it.
    z_stream stream = {};
    // Adding 16 to the largest window size, 15, is how zlib is told to write a gzip header and
    // trailer in place of its own format.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzipWindowBits, deflateMemoryLevel,
                 Z_DEFAULT_STRATEGY);
    QByteArray output;
    QByteArray chunk(1 << 16, '\0');
    for (int i = 0; i < times; ++i) {
        // Each round feeds the same bytes again, so a huge input costs the memory of one copy. The
        // cast is there because `next_in` is not const by default; deflate only reads through it.
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
        stream.avail_in = uInt(data.size());
        // Finishing only in the last round keeps all repeats in one member; finishing earlier
        // would end the stream while input is still to come.
        const int flush = i + 1 == times ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        // A full chunk means more output may be waiting, so deflate is called again. The last
        // round also goes on until the stream end is reported, or the gzip trailer could be
        // missing.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
            stream.avail_out = uInt(chunk.size());
            result = deflate(&stream, flush);
            // `avail_out` is what was left unused, so 65536 minus it is the number of bytes
            // written in this call.
            output.append(chunk.constData(), chunk.size() - int(stream.avail_out));
        } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }
    deflateEnd(&stream);
    return output;
}

QByteArray png(const QSize &size, const QColor &color)
{
    return filledPng(size, color);
}

// Without a second argument the picture is 200 by 150; passing an empty `size` yields a root with
// neither size nor view box, which `sizeAndViewBoxComeFromContent` needs.
QByteArray picture(const QByteArray &body, const QByteArray &size = "width='200' height='150'")
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' " +
           size + ">" + body + "</svg>";
}

QByteArray imageElement(const QByteArray &reference)
{
    // The id is fixed because `hasImage` looks for exactly this one.
    return "<image id='img' width='10' height='10' xlink:href='" + reference + "'/>";
}

bool hasImage(const QSvgTinyDocument *document)
{
    // A refused image does not fail the load, it just leaves no node behind. The node's presence
    // is therefore the sign that a reference was followed; a null document counts as no image.
    return document && document->namedNode(QStringLiteral("img"));
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in `_data` is not a
// test of its own: it fills the table for the slot with the same name, which then runs once per
// row.
class tst_SvgRenderer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void inflatesGzipPictures();
    void refusesGzipBeyondItsCaps();
    void readsOnlyTheReferencesAPictureMayFollow_data();
    void readsOnlyTheReferencesAPictureMayFollow();
    void readsPlainNamesBesideItsFile();
    void refusesLargeImages();
    void emptyRendererAnswersDefaults();
    void failedLoadLeavesNoDocument();
    void animationTimerFollowsTheLoads();
    void framesFollowTheClock();
    void nestedPictureAnimatesOnTheOuterClock();
    void mapsTheViewBoxOntoTheDevice();
    void sizeAndViewBoxComeFromContent();
    void hugeViewBoxSaturatesItsSize();
    void rendersOneElementStyledButNotMoved();
    void combinesAncestorTransforms();
    void findsNodesWithActionsAndTooltips();

private:
    std::unique_ptr<FixedClock> m_clock;
};

void tst_SvgRenderer::init()
{
    // Qt Test calls this before each test function and each data row, so time advanced in one test
    // does not shift the starting time of the next.
    m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
}

void tst_SvgRenderer::inflatesGzipPictures()
{
    const QByteArray svg = picture("<rect id='r' width='10' height='10'/>");
    QSvgRenderer renderer;
    QVERIFY(renderer.load(gzip(svg)));
    QVERIFY(renderer.elementExists(QStringLiteral("r")));
    // Layers are peeled one by one.
    QVERIFY(renderer.load(gzip(gzip(gzip(gzip(svg))))));

    // Two members in one read are joined.
    const int cut = svg.indexOf("<rect");
    // The cut leaves the opening `svg` tag in the first member and the rectangle with the closing
    // tag in the second. Neither half is a whole document, so finding `r` shows that both were
    // read.
    QVERIFY(renderer.load(gzip(svg.left(cut)) + gzip(svg.mid(cut))));
    QVERIFY(renderer.elementExists(QStringLiteral("r")));

    // A corrupt tail warns and keeps what was inflated before it.
    QByteArray corrupt = gzip(svg);
    // A gzip member ends with four checksum bytes and four length bytes, so the sixth byte from
    // the end belongs to the checksum. The compressed data stays intact and only the final check
    // fails, which is why the whole picture can still be loaded.
    corrupt[corrupt.size() - 6] = char(corrupt[corrupt.size() - 6] ^ 0x55);
    {
        svgtest::MessageLog log;
        QVERIFY(renderer.load(corrupt));
        QCOMPARE(log.messages(),
                 QStringList{QStringLiteral("Error while inflating gzip file: incorrect data "
                                            "check")});
    }

    // By name, whatever the case of the suffix; the bytes of a plain name are not inflated.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("PUMP.SVGZ")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gzip(svg));
    // Closing writes out buffered bytes; the renderer opens the file by name and would otherwise
    // find it incomplete.
    file.close();
    QVERIFY(renderer.load(file.fileName()));
    QVERIFY(renderer.elementExists(QStringLiteral("r")));
    // The copy holds the same gzip bytes under a plain suffix, so the name alone accounts for the
    // different result.
    QVERIFY(QFile::copy(file.fileName(), folder.filePath(QStringLiteral("pump.svg"))));
    svgtest::MessageLog log;
    QVERIFY(!renderer.load(folder.filePath(QStringLiteral("pump.svg"))));
    QCOMPARE(log.messages().size(), 1);
    QVERIFY(log.messages().first().startsWith(QStringLiteral("Cannot read file '")));
}

void tst_SvgRenderer::refusesGzipBeyondItsCaps()
{
    const QByteArray svg = picture("<rect id='r' width='10' height='10'/>");
    QSvgRenderer renderer;
    svgtest::MessageLog log;
    QVERIFY(!renderer.load(gzip(gzip(gzip(gzip(gzip(svg)))))));
    QCOMPARE(log.messages(),
             QStringList{QStringLiteral("Cannot read the picture: it has more than 4 gzip "
                                        "layers")});

    // Emptied so that the next comparison sees the size message alone.
    log.clear();
    // A comment that inflates past 64 MiB.
    const QByteArray filler(1 << 20, ' ');
    // 65 rounds of 1 MiB plus the 9 leading characters make 68158025 bytes, above the cap of
    // 67108864. The comment is never closed either, but the message compared below shows that the
    // size ended the read, not the markup.
    const QByteArray huge = gzip("<svg><!--" + filler, 65);
    QVERIFY(!renderer.load(huge));
    QCOMPARE(log.messages(),
             QStringList{QStringLiteral("Cannot read the picture: it inflates to more than "
                                        "67108864 bytes")});
}

void tst_SvgRenderer::readsOnlyTheReferencesAPictureMayFollow_data()
{
    const QString secret = QStringLiteral(SVG_FIXTURES "/outside/secret.png");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("asked"); // names the image source is asked for
    QTest::addColumn<QStringList>("messages");
    // A real 4 by 4 PNG, so this row goes through decoding as well as through the check of the
    // reference.
    const QString pumpData =
        QString::fromLatin1("data:image/png;base64," + png(QSize(4, 4), Qt::blue).toBase64());
    QTest::newRow("inline data") << pumpData << true << QStringList() << QStringList();
    // A vector image would be read by a reader that follows the image's own references.
    const QString vectorData = QString::fromLatin1(
        "data:image/svg+xml;base64," +
        QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
                   "<rect width='4' height='4'/></svg>")
            .toBase64());
    QTest::newRow("inline vector image")
        << vectorData << false << QStringList()
        << QStringList{QStringLiteral("image %1 refused: it is not a raster image").arg(vectorData),
                       QStringLiteral("couldn't create image from ") + vectorData};
    // The image source is asked without the `cache:` prefix.
    QTest::newRow("cache file by its base name")
        << QStringLiteral("cache:pump.png") << true << QStringList{QStringLiteral("pump.png")}
        << QStringList();
    // `..\..\etc/pump.png` is cut down to `pump.png` before the source is asked, so no folder part
    // of the reference reaches it.
    QTest::newRow("cache name with folders")
        << QStringLiteral("cache:..\\..\\etc/pump.png") << true
        << QStringList{QStringLiteral("pump.png")} << QStringList();
    // Here the source is asked but answers with no bytes, which ends like any other image that
    // could not be made: a message and no node.
    QTest::newRow("cache file missing")
        << QStringLiteral("cache:valve.png") << false << QStringList{QStringLiteral("valve.png")}
        << QStringList{QStringLiteral("couldn't create image from cache:valve.png")};
    // The name starts with `data` but lacks the colon. It is handled as a malformed inline image,
    // and neither the image source nor a file is tried in its place.
    QTest::newRow("a name that only begins like data")
        << QStringLiteral("database.png") << false << QStringList()
        << QStringList{QStringLiteral("QSvgHandler::createImageNode: Unrecognized inline image "
                                      "format!"),
                       QStringLiteral("couldn't create image from database.png")};
    // The empty `asked` list matters as much as the missing image: a path is not passed on to the
    // image source either.
    QTest::newRow("local file by absolute path")
        << secret << false << QStringList()
        << QStringList{QStringLiteral("couldn't create image from ") + secret};
    QTest::newRow("file address")
        << QStringLiteral("file://") + secret << false << QStringList()
        << QStringList{QStringLiteral("couldn't create image from file://") + secret};
    // A picture loaded from bytes has no file of its own, so there is no folder in which a plain
    // name could be looked up.
    QTest::newRow("relative name of a picture read from bytes")
        << QStringLiteral("secret.png") << false << QStringList()
        << QStringList{QStringLiteral("couldn't create image from secret.png")};
}

void tst_SvgRenderer::readsOnlyTheReferencesAPictureMayFollow()
{
    QFETCH(QString, reference);
    QFETCH(bool, loaded);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, messages);
    // Declared before the renderer because the image source holds a reference to it and must not
    // outlive it.
    QStringList askedNames;
    QSvgRenderer renderer;
    renderer.setImageSource([&](const QString &name) {
        askedNames << name;
        // Only `pump.png` is known; the empty array stands for a file the source does not have.
        return name == QLatin1String("pump.png") ? png(QSize(4, 4), Qt::green) : QByteArray();
    });
    svgtest::MessageLog log;
    // The load has to succeed in every row, the refused references included: a bad image costs the
    // picture that image only.
    QVERIFY(renderer.load(picture(imageElement(reference.toUtf8()))));
    QCOMPARE(hasImage(renderer.document()), loaded);
    // Comparing the whole list also fixes the number of calls, so asking twice for one name would
    // fail.
    QCOMPARE(askedNames, asked);
    QCOMPARE(log.messages(), messages);
}

void tst_SvgRenderer::readsPlainNamesBesideItsFile()
{
    QTemporaryDir root;
    QDir folder(root.path());
    QVERIFY(folder.mkpath(QStringLiteral("pictures/sub")));
    // The same valid image goes to all three places, so a refusal further down cannot be put down
    // to unreadable image data.
    const QByteArray image = png(QSize(4, 4), Qt::red);
    for (const QString &name :
         {QStringLiteral("pictures/ok.png"), QStringLiteral("pictures/sub/ok.png"),
          QStringLiteral("outside.png")}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image);
    }
    // The link lies inside the picture's folder and its target outside, so refusing it means that
    // the resolved target counts and not the place of the link.
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("outside.png")),
                        folder.filePath(QStringLiteral("pictures/link.png"))));

    // Rewrites `pictures/picture.svg` around the reference and loads it by name, since the file's
    // folder is what plain names are resolved against. The result is false for a failed load as
    // well as for a missing image.
    const auto loadsImage = [&](const QByteArray &reference) {
        QFile file(folder.filePath(QStringLiteral("pictures/picture.svg")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(picture(imageElement(reference)));
        file.close();
        QSvgRenderer renderer;
        return renderer.load(file.fileName()) && hasImage(renderer.document());
    };
    QVERIFY(loadsImage("ok.png"));
    QVERIFY(loadsImage("sub/ok.png"));
    QVERIFY(!loadsImage("../outside.png"));
    // Starts in an allowed subfolder and then climbs two levels, ending at the same file as the
    // row before; looking at the first folder alone would let it through.
    QVERIFY(!loadsImage("sub/../../outside.png"));
    QVERIFY(!loadsImage("link.png"));
    // This is the very file that `ok.png` reaches above, so the absolute form is refused even when
    // it points into the folder.
    QVERIFY(!loadsImage(folder.filePath(QStringLiteral("pictures/ok.png")).toUtf8()));
    QVERIFY(!loadsImage(SVG_FIXTURES "/outside/secret.png"));
}

void tst_SvgRenderer::refusesLargeImages()
{
    QSvgRenderer renderer;
    const auto loadsImage = [&](const QSize &size) {
        return renderer.load(picture(
                   imageElement("data:image/png;base64," + png(size, Qt::gray).toBase64()))) &&
               hasImage(renderer.document());
    };
    // The limit holds for a side and includes 8192 itself. The other side is 1 pixel, so the area
    // stays tiny and cannot be what refuses the second image, which is one pixel too high.
    QVERIFY(loadsImage(QSize(8192, 1)));
    svgtest::MessageLog log;
    QVERIFY(!loadsImage(QSize(1, 8193)));
    // The warning, then the debug line of every image that could not be made.
    QCOMPARE(log.messages().size(), 2);
    // The encoded bytes in the middle depend on the PNG writer, so just the two ends of the
    // message are compared.
    QVERIFY(log.messages().first().startsWith(QStringLiteral("image data:image/png;base64,")));
    QVERIFY(log.messages().first().endsWith(
        QStringLiteral("... refused: its size is unknown or above 8192 pixels on a side")));
}

void tst_SvgRenderer::emptyRendererAnswersDefaults()
{
    QSvgRenderer renderer;
    QVERIFY(!renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(-1, -1));
    QCOMPARE(renderer.viewBox(), QRectF());
    QCOMPARE(renderer.viewBoxRect(), QRect());
    QCOMPARE(renderer.currentFrame(), 0);
    QCOMPARE(renderer.animationDuration(), 0);
    // Without a document the setters have nothing to act on and must simply return; the checks
    // after them still find defaults.
    renderer.setCurrentFrame(10);
    renderer.setViewBox(QRectF(0, 0, 5, 5));
    QCOMPARE(renderer.matrixForElement(QStringLiteral("x")), QTransform());
    QVERIFY(!renderer.elementExists(QStringLiteral("x")));
    const QImage image = svgtest::renderPicture(renderer, QSize(10, 10));
    QVERIFY(svgtest::isWhite(image, 5, 5));

    svgtest::MessageLog log;
    // A negative rate is reported and dropped, leaving the 30 a new renderer starts with.
    // `framesFollowTheClock` and the timer test count on that default.
    renderer.setFramesPerSecond(-5);
    QCOMPARE(renderer.framesPerSecond(), 30);
    QCOMPARE(log.messages(),
             QStringList{QStringLiteral("QSvgRenderer::setFramesPerSecond: Cannot set negative "
                                        "value -5")});
    QCOMPARE(renderer.property("framesPerSecond").toInt(), 30);
}

void tst_SvgRenderer::failedLoadLeavesNoDocument()
{
    QSvgRenderer renderer(picture("<rect width='10' height='10'/>"));
    QVERIFY(renderer.isValid());
    // Attached after the constructor has loaded the first picture, so the single signal counted
    // below belongs to the failed load.
    QSignalSpy repaints(&renderer, &QSvgRenderer::repaintNeeded);
    // Well-formed XML whose root is not `svg`. The earlier picture is given up rather than kept,
    // and the one repaint request lets a view clear it.
    QVERIFY(!renderer.load(QByteArray("<g/>")));
    QVERIFY(!renderer.isValid());
    QCOMPARE(repaints.count(), 1);
    QCOMPARE(renderer.defaultSize(), QSize(-1, -1));
}

void tst_SvgRenderer::animationTimerFollowsTheLoads()
{
    const QByteArray animated =
        picture("<rect width='10' height='10'><animateTransform type='rotate' from='0' to='90' "
                "dur='2s'/></rect>");
    QSvgRenderer renderer;
    QSignalSpy repaints(&renderer, &QSvgRenderer::repaintNeeded);
    QVERIFY(renderer.load(animated));
    QVERIFY(renderer.isAnimated());
    QCOMPARE(renderer.animationDuration(), 2000);
    auto *timer = renderer.findChild<QTimer *>();
    QVERIFY(timer && timer->isActive());
    // 1000 ms divided by 30 frames gives 33 in whole milliseconds.
    QCOMPARE(timer->interval(), 33);
    // Waits in real time for a signal sent after this point; the fixed clock has no part in the
    // tick.
    QVERIFY(repaints.wait()); // a tick

    QVERIFY(renderer.load(picture("<rect width='10' height='10'/>")));
    QVERIFY(!timer->isActive());
    // The timer is stopped and kept, not replaced, so the pointer taken above stays good for the
    // checks that follow.
    QCOMPARE(renderer.findChild<QTimer *>(), timer);

    // No rate, or an animation of no length: nothing to tick for.
    QVERIFY(renderer.load(picture("<rect><animateTransform type='rotate' from='0' to='90' "
                                  "dur='0'/></rect>")));
    QVERIFY(renderer.isAnimated());
    QVERIFY(!timer->isActive());
    // Zero is a valid rate, unlike a negative one, and means no ticks. It is set before the load
    // because the load decides whether the timer starts.
    renderer.setFramesPerSecond(0);
    QVERIFY(renderer.load(animated));
    QVERIFY(!timer->isActive());
    QCOMPARE(renderer.currentFrame(), 0);
}

void tst_SvgRenderer::framesFollowTheClock()
{
    QSvgRenderer renderer(
        picture("<rect width='10' height='10'><animateTransform type='rotate' from='0' to='90' "
                "dur='2s'/></rect>"));
    svgtest::renderPicture(renderer, QSize(20, 20)); // starts the clock
    QCOMPARE(renderer.currentFrame(), 0);
    m_clock->advanceMs(500);
    // 500 ms at 30 frames a second is frame 15.
    QCOMPARE(renderer.currentFrame(), 15);
    renderer.setCurrentFrame(45);
    QCOMPARE(renderer.currentFrame(), 45);
    QCOMPARE(renderer.property("currentFrame").toInt(), 45);
    // Frame 45 is 1.5 s in, so another minute would be far past the end at 61.5 s; the frame is
    // held at 60 instead.
    m_clock->advanceSeconds(60);
    QCOMPARE(renderer.currentFrame(), 60); // stops at the end: 2 s at 30 a second
}

void tst_SvgRenderer::nestedPictureAnimatesOnTheOuterClock()
{
    QSvgRenderer renderer(
        picture("<g><svg width='200' height='150'><rect width='200' height='150' fill='blue'>"
                "<animateColor attributeName='fill' from='blue' to='red' dur='2s' "
                "fill='freeze'/></rect></svg></g>"));
    QVERIFY(renderer.isAnimated());
    QCOMPARE(renderer.animationDuration(), 2000);
    auto *timer = renderer.findChild<QTimer *>();
    QVERIFY(timer && timer->isActive());
    // This paint shows the start colour and also starts the animation, so the 3 seconds are
    // counted from here.
    QVERIFY(svgtest::near(svgtest::renderPicture(renderer, QSize(200, 150)), 100, 75, Qt::blue));
    m_clock->advanceSeconds(3);
    // At 3 s the 2 s animation is over. `fill='freeze'` keeps its last colour; without it the
    // rectangle would go back to its own blue.
    QVERIFY(svgtest::near(svgtest::renderPicture(renderer, QSize(200, 150)), 100, 75, Qt::red));
}

void tst_SvgRenderer::mapsTheViewBoxOntoTheDevice()
{
    // A picture of 100 by 100 units stretched onto a device of 400 by 300 pixels.
    QSvgRenderer renderer(
        picture("<rect width='50' height='50' fill='blue'/>", "viewBox='0 0 100 100'"));
    // The axes scale apart, by 4 and by 3, so the 50 by 50 rectangle covers 200 by 150 pixels. The
    // probes sit 5 pixels on either side of its right and lower edges.
    const QImage image = svgtest::renderPicture(renderer, QSize(400, 300));
    QVERIFY(svgtest::near(image, 195, 145, Qt::blue));
    QVERIFY(svgtest::isWhite(image, 205, 145));
    QVERIFY(svgtest::isWhite(image, 195, 155));

    // Into bounds: the view box fills them.
    QImage bounded(400, 300, QImage::Format_ARGB32_Premultiplied);
    bounded.fill(Qt::white);
    QPainter painter(&bounded);
    // The 100 units now map to 40 by 20 pixels, so the rectangle covers x from 100 to 120 and y
    // from 100 to 110.
    renderer.render(&painter, QRectF(100, 100, 40, 20));
    painter.end();
    QVERIFY(svgtest::near(bounded, 105, 105, Qt::blue));
    QVERIFY(svgtest::isWhite(bounded, 125, 105));
    QVERIFY(svgtest::isWhite(bounded, 95, 95));
}

void tst_SvgRenderer::sizeAndViewBoxComeFromContent()
{
    QSvgRenderer boxed(picture("<rect width='5' height='5'/>", "viewBox='0 0 120 80'"));
    QCOMPARE(boxed.defaultSize(), QSize(120, 80));
    QSvgRenderer bare(picture("<rect x='10' y='20' width='30' height='40'/>", ""));
    // With neither size nor view box in the root, the bounds of the content serve as the view box,
    // offset included.
    QCOMPARE(bare.viewBox(), QRectF(10, 20, 30, 40));
    QCOMPARE(bare.defaultSize(), QSize(30, 40));
    QCOMPARE(bare.viewBoxRect(), QRect(10, 20, 30, 40));
    // The default size follows a view box set later, not just the one found at load.
    bare.setViewBoxRect(QRect(0, 0, 60, 60));
    QCOMPARE(bare.defaultSize(), QSize(60, 60));
}

// A view box beyond the int range (a picture or a map marker may carry one) gives the largest
// size rather than an overflow; drawing it stays harmless.
void tst_SvgRenderer::hugeViewBoxSaturatesItsSize()
{
    constexpr int largest = std::numeric_limits<int>::max();
    // The view box ends at x = 0, where the red rectangle begins, so a correct mapping puts no red
    // in the middle of the image.
    QSvgRenderer renderer(picture("<rect width='5E39' height='5E39' fill='red'/>",
                                  "viewBox='-2E40 0 2E40 2E40'"));
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(largest, largest));
    // Position and size are clamped one by one. `QRect` keeps its last column as left + width - 1,
    // here -2, so this rectangle can itself be built without overflow.
    QCOMPARE(renderer.viewBoxRect(), QRect(std::numeric_limits<int>::min(), 0, largest, largest));
    const QImage image = svgtest::renderPicture(renderer, QSize(20, 20));
    QVERIFY(svgtest::isWhite(image, 10, 10));
}

void tst_SvgRenderer::rendersOneElementStyledButNotMoved()
{
    QSvgRenderer renderer(picture("<g transform='translate(50,50)' fill='red'>"
                                  "<rect id='r' x='10' y='10' width='20' height='20'/></g>"));
    // Bounds are in the element's own coordinates, without the group's shift by 50. An unknown id
    // gives the bounds of the whole picture, where the shift does count: 10 + 50 = 60.
    QCOMPARE(renderer.boundsOnElement(QStringLiteral("r")), QRectF(10, 10, 20, 20));
    QCOMPARE(renderer.boundsOnElement(QStringLiteral("nope")), QRectF(60, 60, 20, 20));
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The 20 by 20 element is stretched five times to fill the bounds. Its red comes from the
    // group, whose shift is left out; with it, the corner probes would miss.
    renderer.render(&painter, QStringLiteral("r"), QRectF(0, 0, 100, 100));
    svgtest::MessageLog log;
    renderer.render(&painter, QStringLiteral("nope"));
    painter.end();
    QVERIFY(svgtest::near(image, 3, 3, Qt::red));
    QVERIFY(svgtest::near(image, 96, 96, Qt::red));
    QCOMPARE(log.messages(),
             QStringList{QStringLiteral("Couldn't find node nope. Skipping rendering.")});
}

void tst_SvgRenderer::combinesAncestorTransforms()
{
    QSvgRenderer renderer(
        picture("<g transform='translate(10,0)'><g><g transform='scale(2)'>"
                "<rect id='r' width='1' height='1' transform='rotate(90)'/></g></g></g>"));
    const QTransform matrix = renderer.matrixForElement(QStringLiteral("r"));
    // Scaling takes (1, 1) to (2, 2) and the outer shift to (12, 2). The element's own rotation is
    // not part of the matrix; with it the result would be (8, 2).
    QCOMPARE(matrix.map(QPointF(1, 1)), QPointF(12, 2));
    svgtest::MessageLog log;
    QCOMPARE(renderer.matrixForElement(QStringLiteral("nope")), QTransform());
    QCOMPARE(log.messages().size(), 1);
}

void tst_SvgRenderer::findsNodesWithActionsAndTooltips()
{
    // Half the device's resolution: user units are two device pixels.
    QSvgRenderer renderer(picture(
        "<rect id='under' x='10' y='10' width='50' height='50' actions='open' "
        "tooltipsource='@LEVEL'/>"
        "<rect id='over' x='30' y='30' width='50' height='50' actions='open'/>"
        "<g id='group' actions='a'><rect id='child' x='100' y='10' width='20' height='20' "
        "actions='b'/></g>"
        "<rect id='disabled' x='150' y='10' width='20' height='20' actions='c' "
        "tooltipsource='t'/>"
        "<g id='hidden'><rect id='inHidden' x='10' y='100' width='20' height='20' actions='d' "
        "tooltipsource='t'/></g>",
        "viewBox='0 0 200 150'"));
    QSvgTinyDocument *document = renderer.document();
    // Turns a miss into an empty string, so hits and misses can be compared the same way.
    const auto id = [](const QSvgNode *node) { return node ? node->id() : QString(); };

    // Nothing is hit before the first paint.
    QVERIFY(!document->actionNodeAt(QPoint(40, 40)));
    // Painting records where each node lies on the device, and the hit tests below use those
    // positions. Probes are thus in device pixels, twice the user units.
    svgtest::renderPicture(renderer, QSize(400, 300));

    QCOMPARE(id(document->actionNodeAt(QPoint(30, 30))), QStringLiteral("under"));
    // Both rectangles cover this pixel and the one painted last wins.
    QCOMPARE(id(document->actionNodeAt(QPoint(100, 100))), QStringLiteral("over"));
    // `over` has no tooltip source, so the search goes on to the node beneath it.
    QCOMPARE(id(document->tooltipNodeAt(QPoint(100, 100))), QStringLiteral("under"));
    // The pixel lies in `child`, which has an action too, but the enclosing group's action takes
    // precedence.
    QCOMPARE(id(document->actionNodeAt(QPoint(215, 35))), QStringLiteral("group"));
    QCOMPARE(id(document->actionNodeAt(QPoint(380, 290))), QString());

    // Disabling a node takes away its action and leaves its tooltip.
    document->namedNode(QStringLiteral("disabled"))->setEnabled(false);
    QCOMPARE(id(document->actionNodeAt(QPoint(310, 30))), QString());
    QCOMPARE(id(document->tooltipNodeAt(QPoint(310, 30))), QStringLiteral("disabled"));

    QCOMPARE(id(document->actionNodeAt(QPoint(30, 210))), QStringLiteral("inHidden"));
    // Hiding the group takes its children out of both searches at once, with no new paint in
    // between.
    document->namedNode(QStringLiteral("hidden"))->setVisible(false);
    QCOMPARE(id(document->actionNodeAt(QPoint(30, 210))), QString());
    QCOMPARE(id(document->tooltipNodeAt(QPoint(30, 210))), QString());
}

// The class is declared in a source file, so the code moc generates for it has to be included
// here, after the declaration.
QTEST_MAIN(tst_SvgRenderer)
#include "tst_svgrenderer.moc"
