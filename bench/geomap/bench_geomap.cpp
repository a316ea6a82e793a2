// Copyright (c) Vistrel developers
// Panning a map with 100 and with 10,000 station markers (36 x 36 pixels) in view, over
// offline tiles, repaint included; and the hit test at a screen position. The cost of a step
// should hardly grow with the number of markers: a pan copies what was drawn.
#include "besttime.h"
#include "offscreen.h"
#include "verdict.h"
#include "geomap/geomap.h"
#include "geomap/geomappixmapobject.h"
#include "geomap/geoserviceprovider.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int viewWidth = 1280;
constexpr int viewHeight = 800;
constexpr int markerSide = 36;
// With 128 steps of 8 pixels a pan travels 1024 pixels, less than the view's 1280, so part of the
// starting picture is still in view where the pan turns back.
constexpr int panStep = 8;
constexpr int stepsEachWay = 128;
constexpr int rounds = 15;
constexpr int hitTests = 20000;
// One frame at 60 Hz lasts about 16.67 ms. print() sets the pan step against it, so a step of 2 ms
// shows as 12.0%.
constexpr double frameMs = 1000.0 / 60;
constexpr double allowedGrowth = 3.0;

// The circle lies 2 pixels in from the edges and its 2 pixel pen reaches 1 pixel outside that
// outline, so the border of the pixmap cuts nothing off. As with any QPixmap, the application
// object must exist first.
QPixmap markerPixmap()
{
    QPixmap pixmap(markerSide, markerSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(40, 160, 60));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(QRectF(2, 2, markerSide - 4, markerSide - 4));
    return pixmap;
}

struct Figures
{
    double firstPaintMs = 0;
    // The huge start values lose to the first real time in std::min, so the first round is taken
    // whatever it measures.
    double stepMs = 1e300;
    double hitUs = 1e300;        ///< at random places
    double stationHitUs = 1e300; ///< on a marker
    // Objects found per position on average. A marker's square covers 1,296 of the view's
    // 1,024,000 pixels, so about 0.13 squares lie over a place at 100 markers and about 12.7 at
    // 10,000, somewhat fewer near the edges.
    double placeHits = 0;
    double stationHits = 0;
};

/// A shown map with its markers, and the screen positions its hit tests ask for.
class MapFixture
{
public:
    // The order matters: the map needs its size, zoom and centre before screen places can be
    // turned into marker coordinates, and the markers must exist before the positions on them can
    // be picked.
    explicit MapFixture(int markers)
        : m_markers(markers)
        , m_provider(QStringLiteral("offline"))
        , m_view(&m_scene)
    {
        // Without a frame and scroll bars the viewport is the full 1280 x 800, equal to the scene
        // and the map, so positions in the three agree and the view itself does not scroll.
        m_view.setFrameShape(QFrame::NoFrame);
        m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.resize(viewWidth, viewHeight);
        m_map = new GeoMap(m_provider.mappingManager());
        m_scene.addItem(m_map);
        m_scene.setSceneRect(0, 0, viewWidth, viewHeight);
        m_map->resize(viewWidth, viewHeight);
        m_map->setZoomLevel(12);
        m_map->setCenter(QGeoCoordinate(52.0, 4.5));
        m_view.show();
        QCoreApplication::processEvents();

        // Seeded with the number of markers, so another run with that number gets the same places.
        QRandomGenerator random(markers);
        const QPixmap pixmap = markerPixmap();
        m_objects.reserve(markers);
        for (int i = 0; i < markers; ++i) {
            const QPointF at(random.bounded(double(viewWidth)), random.bounded(double(viewHeight)));
            // The offset of -18, -18 is half the side and centres the pixmap on its coordinate.
            m_objects.push_back(std::make_unique<GeoMapPixmapObject>(
                m_map->screenPositionToCoordinate(at), QPoint(-markerSide / 2, -markerSide / 2),
                pixmap));
            m_map->addMapObject(m_objects.back().get());
        }
        // Timed once only, because later paints can reuse what this one has drawn.
        m_figures.firstPaintMs = bestTimeMs(1, [this] { m_view.viewport()->repaint(); });
        panAndPaint(panStep); // every cell on the way has been drawn once
        panAndPaint(-panStep);

        m_places.reserve(hitTests);
        m_stations.reserve(hitTests);
        for (int i = 0; i < hitTests; ++i) {
            m_places.emplace_back(random.bounded(double(viewWidth)),
                                  random.bounded(double(viewHeight)));
            const auto &marker = m_objects.at(random.bounded(markers));
            // These screen positions are worked out once and lie on the markers only while the map
            // stands where it started. The warm-up above and measureRound() therefore pan back as
            // far as they panned out.
            m_stations.push_back(m_map->coordinateToScreenPosition(marker->coordinate()));
        }
    }

    /// One round of each measurement, each kept when it is the fastest so far.
    void measureRound()
    {
        const double roundMs = bestTimeMs(1, [this] {
            panAndPaint(panStep);
            panAndPaint(-panStep);
        });
        // A round trip is 256 steps, so 512 ms would give 2 ms a step.
        m_figures.stepMs = std::min(m_figures.stepMs, roundMs / (2 * stepsEachWay));
        m_figures.hitUs = std::min(m_figures.hitUs, hitTest(m_places, m_figures.placeHits));
        m_figures.stationHitUs =
            std::min(m_figures.stationHitUs, hitTest(m_stations, m_figures.stationHits));
    }

    const Figures &figures() const { return m_figures; }

    void print() const
    {
        std::printf("  %5d markers: first paint %.1f ms, pan step %.3f ms (%.1f%% of a 60 Hz "
                    "frame)\n"
                    "                 hit test %.2f us at random places (%.1f objects hit), "
                    "%.2f us on a marker (%.1f objects hit)\n",
                    m_markers, m_figures.firstPaintMs, m_figures.stepMs,
                    100 * m_figures.stepMs / frameMs, m_figures.hitUs, m_figures.placeHits,
                    m_figures.stationHitUs, m_figures.stationHits);
    }

private:
    // The events are processed and the viewport repainted after each pan. With update requests
    // alone, Qt could merge several steps into one paint and the time per step would come out too
    // low.
    void panAndPaint(int dx)
    {
        for (int step = 0; step < stepsEachWay; ++step) {
            m_map->pan(dx, 0);
            QCoreApplication::processEvents();
            m_view.viewport()->repaint();
        }
    }

    // Returns the microseconds per position and puts the average number of objects hit into
    // `found`. The positions must not be empty, as both results are divided by their number.
    double hitTest(const std::vector<QPointF> &positions, double &found) const
    {
        std::size_t hits = 0;
        // A single run, since `hits` adds up over runs. For 20,000 positions a total of 10 ms
        // becomes 10 * 1000 / 20,000 = 0.5 us.
        const double us = bestTimeMs(1,
                                     [&] {
                                         for (const QPointF &at : positions)
                                             hits += m_map->mapObjectsAtScreenPosition(at).size();
                                     }) *
                          1000 / positions.size();
        found = double(hits) / positions.size();
        return us;
    }

    int m_markers;
    // Members are destroyed from the last to the first: the markers go while the map still exists,
    // then the view, then the scene with the map, and last the provider whose mapping manager the
    // map was given.
    GeoServiceProvider m_provider;
    QGraphicsScene m_scene;
    QGraphicsView m_view;
    GeoMap *m_map = nullptr; ///< owned by the scene
    std::vector<std::unique_ptr<GeoMapPixmapObject>> m_objects;
    std::vector<QPointF> m_places;
    std::vector<QPointF> m_stations;
    Figures m_figures;
};

} // namespace

int main(int argc, char *argv[])
{
    drawOffscreenUnlessChosen();
    // Set before the maps are made, so that standard paths looked up from here on are Qt's test
    // locations and not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    std::printf("Map of %d x %d pixels, level 12, offline tiles, pans of %d pixels:\n", viewWidth,
                viewHeight, panStep);
    MapFixture fewMarkers(100);
    MapFixture manyMarkers(10000);
    // Round by round in turn, so that a change of the machine's pace meets both alike.
    for (int round = 0; round < rounds; ++round) {
        fewMarkers.measureRound();
        manyMarkers.measureRound();
    }
    fewMarkers.print();
    manyMarkers.print();
    const Figures &few = fewMarkers.figures();
    const Figures &many = manyMarkers.figures();
    std::printf("Ratio 10,000 / 100: pan step %.2f (target <= 3), hit test %.2f at random "
                "places, %.2f on a marker (target <= 3)\n",
                many.stepMs / few.stepMs, many.hitUs / few.hitUs,
                many.stationHitUs / few.stationHitUs);
    int exitCode = verdict(QStringLiteral("pan step at 10,000 / at 100 markers"),
                           many.stepMs / few.stepMs, "<=", allowedGrowth);
    // Combined with |= so that a nonzero result of an earlier comparison is kept while the
    // remaining ones are still made.
    exitCode |= verdict(QStringLiteral("hit test at random places at 10,000 / at 100 markers"),
                        many.hitUs / few.hitUs, "<=", allowedGrowth);
    exitCode |= verdict(QStringLiteral("hit test on a marker at 10,000 / at 100 markers"),
                        many.stationHitUs / few.stationHitUs, "<=", allowedGrowth);
    return exitCode;
}
