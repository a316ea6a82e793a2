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

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int viewWidth = 1280;
constexpr int viewHeight = 800;
constexpr int markerSide = 36;
constexpr int panStep = 8;
constexpr int stepsEachWay = 128;
constexpr int rounds = 15;
constexpr int hitTests = 20000;
constexpr double frameMs = 1000.0 / 60;
constexpr double allowedGrowth = 3.0;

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
    double stepMs = 0;
    double hitUs = 0;        ///< at random places
    double stationHitUs = 0; ///< on a marker
};

Figures measure(int markers)
{
    GeoServiceProvider provider(QStringLiteral("offline"));
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(viewWidth, viewHeight);
    auto *map = new GeoMap(provider.mappingManager());
    scene.addItem(map);
    scene.setSceneRect(0, 0, viewWidth, viewHeight);
    map->resize(viewWidth, viewHeight);
    map->setZoomLevel(12);
    map->setCenter(QGeoCoordinate(52.0, 4.5));
    view.show();
    QCoreApplication::processEvents();

    QRandomGenerator random(markers);
    const QPixmap pixmap = markerPixmap();
    std::vector<std::unique_ptr<GeoMapPixmapObject>> objects;
    objects.reserve(markers);
    for (int i = 0; i < markers; ++i) {
        const QPointF at(random.bounded(double(viewWidth)), random.bounded(double(viewHeight)));
        objects.push_back(std::make_unique<GeoMapPixmapObject>(
            map->screenPositionToCoordinate(at), QPoint(-markerSide / 2, -markerSide / 2), pixmap));
        map->addMapObject(objects.back().get());
    }

    Figures figures;
    figures.firstPaintMs = bestTimeMs(1, [&view] { view.viewport()->repaint(); });

    const auto panAndPaint = [&view, map](int dx) {
        for (int step = 0; step < stepsEachWay; ++step) {
            map->pan(dx, 0);
            QCoreApplication::processEvents();
            view.viewport()->repaint();
        }
    };
    panAndPaint(panStep); // every cell on the way has been drawn once
    panAndPaint(-panStep);
    figures.stepMs = bestTimeMs(rounds,
                                [&] {
                                    panAndPaint(panStep);
                                    panAndPaint(-panStep);
                                }) /
                     (2 * stepsEachWay);

    std::vector<QPointF> places;
    std::vector<QPointF> stations;
    places.reserve(hitTests);
    stations.reserve(hitTests);
    for (int i = 0; i < hitTests; ++i) {
        places.emplace_back(random.bounded(double(viewWidth)), random.bounded(double(viewHeight)));
        const auto &marker = objects.at(random.bounded(markers));
        stations.push_back(map->coordinateToScreenPosition(marker->coordinate()));
    }
    const auto hitTest = [map](const std::vector<QPointF> &positions, double &found) {
        std::size_t hits = 0;
        const double us = bestTimeMs(rounds,
                                     [&] {
                                         for (const QPointF &at : positions)
                                             hits += map->mapObjectsAtScreenPosition(at).size();
                                     }) *
                          1000 / positions.size();
        found = double(hits) / (rounds * positions.size());
        return us;
    };
    double placeHits = 0;
    double stationHits = 0;
    figures.hitUs = hitTest(places, placeHits);
    figures.stationHitUs = hitTest(stations, stationHits);
    std::printf("  %5d markers: first paint %.1f ms, pan step %.3f ms (%.1f%% of a 60 Hz "
                "frame)\n"
                "                 hit test %.2f us at random places (%.1f objects hit), "
                "%.2f us on a marker (%.1f objects hit)\n",
                markers, figures.firstPaintMs, figures.stepMs, 100 * figures.stepMs / frameMs,
                figures.hitUs, placeHits, figures.stationHitUs, stationHits);
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    drawOffscreenUnlessChosen();
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    std::printf("Map of %d x %d pixels, level 12, offline tiles, pans of %d pixels:\n", viewWidth,
                viewHeight, panStep);
    const Figures few = measure(100);
    const Figures many = measure(10000);
    std::printf("Ratio 10,000 / 100: pan step %.2f (target <= 3), hit test %.2f at random "
                "places, %.2f on a marker (target <= 3)\n",
                many.stepMs / few.stepMs, many.hitUs / few.hitUs,
                many.stationHitUs / few.stationHitUs);
    int exitCode = verdict(QStringLiteral("pan step at 10,000 / at 100 markers"),
                           many.stepMs / few.stepMs, "<=", allowedGrowth);
    exitCode |= verdict(QStringLiteral("hit test at random places at 10,000 / at 100 markers"),
                        many.hitUs / few.hitUs, "<=", allowedGrowth);
    exitCode |= verdict(QStringLiteral("hit test on a marker at 10,000 / at 100 markers"),
                        many.stationHitUs / few.stationHitUs, "<=", allowedGrowth);
    return exitCode;
}
