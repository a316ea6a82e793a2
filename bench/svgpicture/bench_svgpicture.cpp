// Copyright (c) Vistrel developers
// Measures what live tag changes cost an SVG picture window: a generated picture of 2,000
// bound elements (a colour from a table and a fill level each) over 2,000 tags, in a real
// SvgWidget that reads the picture from the cache. One run pushes 10,000 changes through the
// store as answer-106 items and includes the next tick: evaluation, writing the nodes and the
// repaint of what changed into the offscreen window. Its floor, measured in the same run, is
// the same changes pushed into a store whose same tags are registered by a window that does
// nothing with them, plus Qt's own drawing of the same rectangles at the window's scale with
// nothing of the engine around it: at most 2 x that floor, so that what the picture adds over
// pushes and drawing shows. Printed beside it, without a target: the live run's phases and the
// ratio to the idle store alone.
#include "data/dbmemory.h"
#include "pictures/svg/embeddedsvgviewer.h"
#include "pictures/svg/svgwidget.h"

#include "besttime.h"
#include "verdict.h"

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr int elementCount = 2000;
constexpr int columns = 50;
constexpr int cell = 20;
constexpr int changesPerPush = 1000;
constexpr int pushesPerRun = 10;
constexpr int rounds = 7;
constexpr double allowedRatio = 2.0;
constexpr int levelRange = 100;
/// The colour table's four bands over the level range, for fill and line alike.
constexpr QRgb bandColours[] = {qRgb(0, 120, 220), qRgb(0, 180, 80), qRgb(230, 160, 0),
                                qRgb(220, 30, 30)};
constexpr int bands = int(std::size(bandColours));

/// Hears of every change of its tags and does nothing with it.
class IdleWindow : public QObject
{
    Q_OBJECT
public slots:
    void addToUpdateList(const QString &, const QString &) {}
};

QString benchTag(int i)
{
    return QStringLiteral("B.T%1").arg(i);
}

QString benchRef(int i)
{
    return QStringLiteral("L%1").arg(i);
}

QByteArray benchPicture()
{
    const int rows = elementCount / columns;
    QByteArray svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                    "height=\"%2\" viewBox=\"0 0 %1 %2\">\n")
                         .arg(columns * cell)
                         .arg(rows * cell)
                         .toLatin1();
    for (int i = 0; i < elementCount; ++i) {
        svg += QStringLiteral("<rect id=\"e%1\" x=\"%2\" y=\"%3\" width=\"16\" height=\"16\" "
                              "fill=\"#808080\" stroke=\"#000000\" colorsource=\"@%4\" "
                              "colortable=\"BENCH.DVT\" fillsource=\"@%4\" fillminvalue=\"0\" "
                              "fillmaxvalue=\"%5\" fillstyle=\"BT\"/>\n")
                   .arg(i)
                   .arg((i % columns) * cell)
                   .arg((i / columns) * cell)
                   .arg(benchTag(i))
                   .arg(levelRange)
                   .toLatin1();
    }
    return svg + "</svg>\n";
}

/// Four colour bands over the level range.
QByteArray benchColours()
{
    QByteArray table;
    QDataStream out(&table, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (int band = 0; band < bands; ++band) {
        out << float(band * levelRange / bands) << float((band + 1) * levelRange / bands);
        for (int part = 0; part < 3; ++part)
            out << qint32(qRed(bandColours[band])) << qint32(qGreen(bandColours[band]))
                << qint32(qBlue(bandColours[band]));
        out << qint8(0) << qint8(0) << qint8(0) << qint8(0);
    }
    return table;
}

struct Fixture
{
    explicit Fixture(bool live)
    {
        store.clearCache();
        QStringList tags;
        QStringList answer;
        for (int i = 0; i < elementCount; ++i) {
            tags.append(benchTag(i));
            answer.append(benchTag(i) + QLatin1Char('|') + benchRef(i) + QStringLiteral("|0"));
        }
        if (live) {
            store.writeCachedFile(QStringLiteral("BENCH.SVG"), true, benchPicture());
            store.writeCachedFile(QStringLiteral("BENCH.DVT"), true, benchColours());
            window = std::make_unique<SvgWidget>(nullptr, &store, -1, QStringLiteral("BENCH.SVG"),
                                                 false, nullptr, 0);
            window->resize(columns * cell, elementCount / columns * cell);
            window->show();
            while (!window->isPictureShown())
                QCoreApplication::processEvents();
        } else {
            for (const QString &tag : qAsConst(tags))
                store.addTag(tag);
            store.registerWidgetTags(QStringLiteral("BENCH.SVG"), &idle, tags);
        }
        store.processSubscription(answer);
        QCoreApplication::processEvents();

        // Changes spread over all tags, each a new level.
        unsigned state = 4711;
        for (int push = 0; push < pushesPerRun * (rounds + 1); ++push) {
            QStringList changes;
            for (int c = 0; c < changesPerPush; ++c) {
                state = state * 1103515245u + 12345u;
                const QString value = QString::number((state >> 8) % unsigned(levelRange));
                changes.append(benchRef(int((state >> 12) % unsigned(elementCount))) +
                               QLatin1Char('|') + value + QLatin1Char('|') + value +
                               QLatin1Char('|') + value);
            }
            pushes.push_back(changes);
        }
    }

    void run()
    {
        QElapsedTimer phase;
        phase.start();
        for (int push = 0; push < pushesPerRun; ++push) {
            store.updateTags(pushes[next++]);
            QCoreApplication::sendPostedEvents();
        }
        if (!window)
            return;
        keepShortest(&shortestPushesMs, &phase);
        window->blinkObjects();
        keepShortest(&shortestTickMs, &phase);
        QCoreApplication::processEvents(); // the repaint of what changed
        keepShortest(&shortestRepaintMs, &phase);
    }

    static void keepShortest(double *shortest, QElapsedTimer *phase)
    {
        *shortest = std::min(*shortest, double(phase->nsecsElapsed()) / 1e6);
        phase->start();
    }

    DBMemory store;
    IdleWindow idle;
    std::unique_ptr<SvgWidget> window;
    std::vector<QStringList> pushes;
    size_t next = 0;
    double shortestPushesMs = 1e300;
    double shortestTickMs = 1e300;
    double shortestRepaintMs = 1e300;
};

/// The picture's rectangles as the engine draws them (band colour for fill and line, the SVG
/// pen, a level clip each), straight onto an image of the viewer's size at the viewer's scale.
class BareDrawing
{
public:
    explicit BareDrawing(const QSize &viewer)
        : m_image(viewer, QImage::Format_ARGB32_Premultiplied)
    {
        const int rows = elementCount / columns;
        const double scale = std::min(double(viewer.width()) / (columns * cell),
                                      double(viewer.height()) / (rows * cell));
        m_transform.translate((viewer.width() - columns * cell * scale) / 2,
                              (viewer.height() - rows * cell * scale) / 2);
        m_transform.scale(scale, scale);
    }

    void run()
    {
        constexpr double side = 16;
        QPainter painter(&m_image);
        painter.fillRect(m_image.rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(m_transform);
        ++m_round;
        for (int i = 0; i < elementCount; ++i) {
            const int level = (i * 37 + m_round * 11) % levelRange;
            const QColor colour = QColor::fromRgb(bandColours[level * bands / levelRange]);
            QPen pen(colour, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            pen.setMiterLimit(4);
            painter.setPen(pen);
            painter.setBrush(colour);
            const QRectF rect((i % columns) * cell, (i / columns) * cell, side, side);
            const double fraction = double(level) / levelRange;
            painter.setClipRect(
                QRectF(rect.x(), rect.y() + side * (1 - fraction), side, side * fraction),
                Qt::IntersectClip);
            painter.drawRect(rect);
            painter.setClipping(false);
        }
    }

private:
    QImage m_image;
    QTransform m_transform;
    int m_round = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);

    Fixture baseline(false);
    Fixture live(true);
    QWidget *viewer = live.window->findChild<EmbeddedSvgViewer *>();
    BareDrawing drawing(viewer ? viewer->size() : live.window->size());
    baseline.run(); // warm
    live.run();
    drawing.run();
    live.shortestPushesMs = live.shortestTickMs = live.shortestRepaintMs = 1e300;
    const std::vector<double> times =
        bestTimesInTurnMs(rounds, {[&baseline] { baseline.run(); }, [&live] { live.run(); },
                                   [&drawing] { drawing.run(); }});
    const double baselineMs = times[0];
    const double liveMs = times[1];
    const double drawingMs = times[2];

    const int changes = pushesPerRun * changesPerPush;
    out << QStringLiteral("%1 changes into a store with an idle window: %2 ms\n")
               .arg(changes)
               .arg(baselineMs, 0, 'f', 1);
    out << QStringLiteral("%1 changes into a live picture of %2 elements, tick and repaint "
                          "included: %3 ms\n")
               .arg(changes)
               .arg(elementCount)
               .arg(liveMs, 0, 'f', 1);
    out << QStringLiteral("  shortest of each phase: pushes %1 ms, tick %2 ms, repaint %3 ms\n")
               .arg(live.shortestPushesMs, 0, 'f', 1)
               .arg(live.shortestTickMs, 0, 'f', 1)
               .arg(live.shortestRepaintMs, 0, 'f', 1);
    out << QStringLiteral(
               "Qt's own drawing of the same %1 rectangles at the viewer's scale: %2 ms\n")
               .arg(elementCount)
               .arg(drawingMs, 0, 'f', 1);
    out << QStringLiteral("live picture / idle store: %1 (no target)\n")
               .arg(liveMs / baselineMs, 0, 'f', 2);
    const double floorMs = baselineMs + drawingMs;
    const double ratio = liveMs / floorMs;
    out << QStringLiteral("floor, idle store + Qt's drawing: %1 ms; live picture / floor: %2 "
                          "(allowed %3) %4\n")
               .arg(floorMs, 0, 'f', 1)
               .arg(ratio, 0, 'f', 2)
               .arg(allowedRatio, 0, 'f', 1)
               .arg(ratio <= allowedRatio ? QStringLiteral("ok") : QStringLiteral("OVER"));
    out.flush();
    return verdict(
        QStringLiteral("live picture of %1 elements / idle store + Qt's drawing").arg(elementCount),
        ratio, "<=", allowedRatio);
}

#include "bench_svgpicture.moc"
