// Copyright (c) Vistrel developers
// Our SVG engine against QtSvg: loading a picture with its first render, and repainting a loaded
// picture, over the test fixtures and generated synoptic pictures of 2,000 elements with
// gradients, paths and texts. Prints the processor times and our share of QtSvg's; each must be
// at most 1.
#include "pictures/svg/engine/svgrenderer.h"

#include "verdict.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSvgRenderer>
#include <QTextStream>

#include <ctime>
#include <vector>

namespace {

constexpr int rounds = 16;
constexpr int synopticElements = 2000;
constexpr int synopticPictures = 3;
constexpr int gradientCount = 24;
constexpr double allowedRatio = 1.0;
const QSize synopticSize(1280, 800);

// Holds the source rather than a parsed picture, since parsing belongs to the measured load.
struct Picture
{
    QString name;
    QByteArray bytes;
    QSize size;
};

// A station picture as the server sends them: stations in groups, each with a tank under a
// gradient, pipes, pumps, a level text and a label, on a background of its own.
QByteArray synoptic(quint32 seed)
{
    // A fixed seed gives the same picture on every run, so that results can be compared between
    // runs.
    QRandomGenerator random(seed);
    const auto number = [&](double low, double high) {
        return QByteArray::number(low + random.generateDouble() * (high - low), 'f', 1);
    };
    QByteArray svg = "<?xml version='1.0' encoding='UTF-8'?>\n"
                     "<svg xmlns='http://www.w3.org/2000/svg' "
                     "xmlns:xlink='http://www.w3.org/1999/xlink' width='1280' height='800' "
                     "viewBox='0 0 1280 800'>\n<defs>\n";
    // Even numbers become linear gradients and odd ones radial. The computed colours stay six
    // hexadecimal digits over the whole range, from 204080 up to fc8296 for the linear ones;
    // QByteArray::number would not pad a shorter value.
    for (int i = 0; i < gradientCount; ++i) {
        const QByteArray id = "grad" + QByteArray::number(i);
        if (i % 2 == 0) {
            svg += "<linearGradient id='" + id +
                   "' x1='0' y1='0' x2='0' y2='1'>"
                   "<stop offset='0' stop-color='#" +
                   QByteArray::number(0x204080 + i * 0x0a0301, 16) +
                   "'/><stop offset='1' stop-color='#e0f0ff'/></linearGradient>\n";
        } else {
            svg += "<radialGradient id='" + id +
                   "' cx='0.4' cy='0.4' r='0.6'>"
                   "<stop offset='0' stop-color='white'/><stop offset='1' stop-color='#" +
                   QByteArray::number(0x306030 + i * 0x030a01, 16) + "'/></radialGradient>\n";
        }
    }
    svg += "</defs>\n<rect width='1280' height='800' fill='#f4f4ee'/>\n";
    // Starts at 1 for the background rectangle. Each station adds 8, its group and the seven
    // shapes in it, so the loop ends after 250 stations with 2,001 elements.
    int elements = 1;
    int station = 0;
    while (elements < synopticElements) {
        const int column = station % 16;
        // 16 columns and 10 rows of 80 units fill the 1280 by 800 picture. From station 160 on the
        // rows start again at the top, so the last 90 stations are drawn over the first 90.
        const int row = station / 16 % 10;
        svg += "<g id='station" + QByteArray::number(station) + "' transform='translate(" +
               QByteArray::number(column * 80) + "," + QByteArray::number(row * 80) + ")'>\n";
        const QByteArray gradient = "url(#grad" + QByteArray::number(station % gradientCount) + ")";
        svg += "<rect x='4' y='10' width='34' height='50' rx='3' fill='" + gradient +
               "' stroke='#334' stroke-width='1.5'/>\n";
        svg += "<path d='M38 30 C 50 " + number(10, 50) + " 60 " + number(10, 50) +
               " 76 30 A 6 6 0 0 1 76 42 L 38 42 Z' fill='none' stroke='#5577aa' "
               "stroke-width='3' stroke-linejoin='round'/>\n";
        // The pump takes the gradient after the tank's. As the number of gradients is even, each
        // station thus has one linear and one radial gradient, also where 23 wraps to 0.
        svg += "<circle cx='58' cy='" + number(50, 62) + "' r='7' fill='url(#grad" +
               QByteArray::number((station + 1) % gradientCount) +
               ")' stroke='black' actions='open' tooltipsource='@P1'/>\n";
        svg += "<polygon points='52,58 64,64 52,70' fill='#fff' opacity='0.8'/>\n";
        svg += "<text x='6' y='72' font-family='DejaVu Sans' font-size='9' fill='#222'>" +
               number(0, 3) + " m</text>\n";
        svg += "<text x='40' y='8' font-family='DejaVu Sans' font-size='7' "
               "text-anchor='middle' font-weight='bold'>Gemaal " +
               QByteArray::number(station) + "</text>\n";
        svg += "<line x1='0' y1='78' x2='78' y2='78' stroke='#aaa' stroke-dasharray='4,2'/>\n";
        svg += "</g>\n";
        // Must match the elements written above, the group included; change it along with them.
        elements += 8;
        ++station;
    }
    svg += "</svg>\n";
    return svg;
}

std::vector<Picture> pictures()
{
    std::vector<Picture> list;
    // SVG_FIXTURES has to be a string literal with the folder's path, defined by the build.
    const QDir folder(QStringLiteral(SVG_FIXTURES));
    for (const QString &name : folder.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        // A file that can't be opened is left out without a message, and the run goes on with the
        // others.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // Qt's renderer supplies the size for both engines, so they draw onto an image of the same
        // dimensions.
        list.push_back({name, bytes, QSvgRenderer(bytes).defaultSize()});
    }
    for (int i = 0; i < synopticPictures; ++i) {
        // The name must start with "synoptic": main sorts the results into generated pictures and
        // fixtures by that prefix. The seeds are 1000, 1001 and 1002.
        list.push_back(
            {QStringLiteral("synoptic %1").arg(i + 1), synoptic(quint32(1000 + i)), synopticSize});
    }
    return list;
}

// Processor time of this thread: on a busy machine the wall clock also counts the time other
// processes ran.
template<typename Run>
double cpuTimeMs(const Run &run)
{
    timespec start = {};
    timespec end = {};
    // This clock counts the calling thread alone, so work that a renderer gave to another thread
    // would not show.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    run();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    constexpr double msPerSecond = 1e3;
    constexpr double nsPerMs = 1e6;
    // The nanosecond difference may be negative and still adds up: from 1.9 s to 2.1 s is 1000 ms
    // - 800 ms = 200 ms.
    return double(end.tv_sec - start.tv_sec) * msPerSecond +
           double(end.tv_nsec - start.tv_nsec) / nsPerMs;
}

template<typename Renderer>
void renderInto(Renderer &renderer, QImage &image)
{
    // Clearing the image counts in the measured time, equally for both engines. It also keeps one
    // render from blending with the one before.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
}

struct Times
{
    // Starts far above any real time, so the first round's std::min replaces it.
    double load = 1e300; // construction and the first render
    double repaint = 1e300;
};

// Small pictures are timed in batches, so that one batch lasts long enough to measure.
constexpr double batchMs = 5;

template<typename Renderer>
void measureRound(const Picture &picture, int batch, QImage &image, Times *times)
{
    const double load = cpuTimeMs([&] {
        for (int i = 0; i < batch; ++i) {
            // A new renderer for each pass, so each one parses the bytes again; destroying it is
            // counted as well.
            Renderer renderer(picture.bytes);
            renderInto(renderer, image);
        }
    });
    // The first render is done outside the timing, so that anything an engine prepares on first
    // use does not count as repaint.
    Renderer renderer(picture.bytes);
    renderInto(renderer, image);
    const double repaint = cpuTimeMs([&] {
        for (int i = 0; i < batch; ++i)
            renderInto(renderer, image);
    });
    // Divided by the batch, so the times are for one picture whatever the batch size.
    times->load = std::min(times->load, load / batch);
    times->repaint = std::min(times->repaint, repaint / batch);
}

// The engines take turns, round after round and each going first every other round, so that a
// busy moment of the machine or a warm cache favours neither; each keeps its best round.
std::pair<Times, Times> measure(const Picture &picture)
{
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    // One pass through Qt's engine sets the batch for both, so they do the same number of passes.
    // It is not part of the results.
    const double single = cpuTimeMs([&] {
        ::QSvgRenderer renderer(picture.bytes);
        renderInto(renderer, image);
    });
    // A pass of 0.4 ms gives batches of 12 and one of 8 ms gives 1. The floor of 0.001 ms prevents
    // a division by zero and limits a batch to 5,000.
    const int batch = std::max(1, int(batchMs / std::max(single, 1e-3)));
    Times ours;
    Times qt;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            // vsvg::QSvgRenderer is our engine and ::QSvgRenderer is Qt's; the qualifiers are all
            // that tells them apart.
            measureRound<vsvg::QSvgRenderer>(picture, batch, image, &ours);
            measureRound<::QSvgRenderer>(picture, batch, image, &qt);
        } else {
            measureRound<::QSvgRenderer>(picture, batch, image, &qt);
            measureRound<vsvg::QSvgRenderer>(picture, batch, image, &ours);
        }
    }
    return {ours, qt};
}

QString ms(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    // The totals need explicit zeros, since the members default to 1e300 and would swamp every
    // sum.
    Times oursFixtures{0, 0};
    Times qtFixtures{0, 0};
    Times oursSynoptic{0, 0};
    Times qtSynoptic{0, 0};
    out << "picture              ours load  QtSvg load  ours repaint  QtSvg repaint (ms)\n";
    for (const Picture &picture : pictures()) {
        const auto [ours, qt] = measure(picture);
        out << picture.name.leftJustified(20) << ms(ours.load).rightJustified(11)
            << ms(qt.load).rightJustified(12) << ms(ours.repaint).rightJustified(14)
            << ms(qt.repaint).rightJustified(15) << "\n";
        const bool generated = picture.name.startsWith(QLatin1String("synoptic"));
        Times &oursTotal = generated ? oursSynoptic : oursFixtures;
        Times &qtTotal = generated ? qtSynoptic : qtFixtures;
        // Sums of the best times, so a picture that takes long weighs more in the ratio than a
        // small one.
        oursTotal.load += ours.load;
        oursTotal.repaint += ours.repaint;
        qtTotal.load += qt.load;
        qtTotal.repaint += qt.repaint;
    }
    bool within = true;
    const auto report = [&](const char *what, double ours, double qt) {
        // Without any fixtures both sums would be 0 and the ratio not a number, which fails the
        // comparison below and prints OVER.
        const double ratio = ours / qt;
        out << what << ": ours " << ms(ours) << " ms, QtSvg " << ms(qt) << " ms, ratio "
            << QString::number(ratio, 'f', 2) << (ratio <= allowedRatio ? " ok" : " OVER") << "\n";
        // Flushed first, so that this line is out before anything verdict may print.
        out.flush();
        // The verdict stands before "&& within" on purpose: the other way round, one failure would
        // skip the verdicts of all later reports.
        within = verdict(QStringLiteral("%1, ours / QtSvg").arg(QString::fromLatin1(what)), ratio,
                         "<=", allowedRatio) == 0 &&
                 within;
    };
    report("fixtures, load and first render", oursFixtures.load, qtFixtures.load);
    report("fixtures, repaint", oursFixtures.repaint, qtFixtures.repaint);
    report("synoptic pictures, load and first render", oursSynoptic.load, qtSynoptic.load);
    report("synoptic pictures, repaint", oursSynoptic.repaint, qtSynoptic.repaint);
    // All four ratios have to hold for exit code 0.
    return within ? 0 : 1;
}
