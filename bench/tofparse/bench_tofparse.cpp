// Copyright (c) Vistrel developers
// Measures reading a TOF picture as the picture window does (expressions completed, tags
// collected, objects registered with the store) against the least any reader does with the
// same bytes: decoding them as UTF-8, splitting them into lines and each line at its first
// "=". The picture holds 20,000 objects with expressions; the parse may cost at most 3 times
// the baseline. Both sides are timed round by round in turn, best of the rounds and of eight
// fresh processes. Closing the picture is timed too, for information.
#include "data/dbmemory.h"
#include "pictures/tofview/tofview.h"

#include "freshprocesses.h"
#include "verdict.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QStandardPaths>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr int objectCount = 20000;
constexpr int stations = 200;
constexpr int rounds = 9;
constexpr double allowedRatio = 3.0;

/// Four kinds in turn: a level fill, a value text, a pump coloured by a table, a button.
QByteArray generatedPicture()
{
    QByteArray text = "XL=0\r\nXR=4000\r\nYL=0\r\nYR=3000\r\nVULKLEUR=230,230,230\r\n";
    for (int i = 0; i < objectCount; ++i) {
        const QByteArray tag = "@" + QByteArray::number(i % stations).rightJustified(3, '0');
        const QByteArray x = QByteArray::number(i % 400 * 10);
        const QByteArray y = QByteArray::number(i / 400 * 10);
        const QByteArray place = "   XL=" + x + "\r\n   XR=" + x + ".5\r\n   YL=" + y +
                                 "\r\n   YR=" + y + ".5\r\n   KLEUR=10,20,30\r\n";
        switch (i % 4) {
        case 0:
            text += "<RECT>\r\n" + place + "   VULKLEUR=70,140,220\r\n   FILL=BT\r\n" +
                    "   FILLSOURCE=" + tag + ".NIVEAU\r\n   FILLMIN=0\r\n   FILLMAX=2.5\r\n" +
                    "   VISIBLE=1\r\n   VISIBLES=" + tag + ".P2=1\r\n   VISIBLEW=>\r\n<\\RECT>\r\n";
            break;
        case 1:
            text += "<TEXT>\r\n" + place + "   FONTSIZE=14\r\n   DECIMALS=1\r\n   AANTAL=6\r\n" +
                    "   TEXTX=" + tag + ".DEBIET\r\n<\\TEXT>\r\n";
            break;
        case 2:
            text += "<CIRCLE>\r\n" + place + "   OPMAAKTABEL=POMP.DVT\r\n   SOURCE=" + tag +
                    ".P1\r\n<\\CIRCLE>\r\n";
            break;
        default:
            text += "<BUTTON>\r\n" + place + "   TEKST=Start\r\n   KLIK=" + tag +
                    ".P1=0\r\n   ACTION=SETVAL " + tag + ".P1 1\r\n<\\BUTTON>\r\n";
            break;
        }
    }
    return text;
}

/// What the baseline keeps, so that the compiler cannot drop the work.
int splitLines(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    int keys = 0;
    for (const QStringRef &line : lines) {
        const int equals = line.indexOf(QLatin1Char('='));
        const QStringRef key = equals < 0 ? line : line.left(equals);
        const QStringRef value = equals < 0 ? QStringRef() : line.mid(equals + 1);
        keys += key.size() + value.size() > 0 ? 1 : 0;
    }
    return keys;
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

/// The best of the rounds in this process: baseline, parse and close in milliseconds, then the
/// picture's size, its key lines, objects and tag references.
std::vector<double> measureRounds()
{
    const QByteArray picture = generatedPicture();
    DBMemory store;

    double bestBaseline = 1e300;
    double bestParse = 1e300;
    double bestClose = 1e300;
    int keys = 0;
    int objects = 0;
    int tags = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        keys = splitLines(picture);
        bestBaseline = std::min(bestBaseline, elapsedMs(timer));

        auto view = std::make_unique<TofView>(nullptr, &store, nullptr);
        QStringList found;
        timer.start();
        view->parseTof(picture, QStringLiteral("BENCH.TOF#7"), 7, &found, true);
        bestParse = std::min(bestParse, elapsedMs(timer));
        objects = view->pictureScene()->items().size();
        tags = found.size();
        // The window gives every reference back when it closes.
        for (QString tag : qAsConst(found)) {
            QString reference;
            store.releaseTag(tag, reference);
        }
        store.removeItemFromUpdateList(QStringLiteral("BENCH.TOF#7"));
        // Closed before any event loop pass, as the mini pictures of maps and analyses are.
        timer.start();
        view.reset();
        bestClose = std::min(bestClose, elapsedMs(timer));
    }
    return {bestBaseline, bestParse,       bestClose,   double(picture.size()),
            double(keys), double(objects), double(tags)};
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);
    constexpr int processes = 8;
    int process = 0;
    const std::vector<double> best =
        bestInFreshProcesses(processes, measureRounds, [&](const std::vector<double> &figures) {
            out << QStringLiteral("process %1: baseline %2 ms, parse %3 ms\n")
                       .arg(++process)
                       .arg(figures[0], 0, 'f', 2)
                       .arg(figures[1], 0, 'f', 2);
            out.flush();
        });
    if (best.empty()) {
        out << "a measuring process failed\n";
        return 2;
    }
    const double bestBaseline = best[0];
    const double bestParse = best[1];
    const double bestClose = best[2];
    const double ratio = bestParse / bestBaseline;
    out << QStringLiteral("picture of %1 bytes, %2 key lines\n")
               .arg(qint64(best[3]))
               .arg(qint64(best[4]));
    out << QStringLiteral("baseline (UTF-8, lines, split at \"=\"): %1 ms\n")
               .arg(bestBaseline, 0, 'f', 2);
    out << QStringLiteral("parse with registration: %1 ms (%2 objects, %3 tag references)\n")
               .arg(bestParse, 0, 'f', 2)
               .arg(qint64(best[5]))
               .arg(qint64(best[6]));
    out << QStringLiteral("closing the picture: %1 ms\n").arg(bestClose, 0, 'f', 2);
    out << QStringLiteral("ratio %1 (allowed %2) %3\n")
               .arg(ratio, 0, 'f', 2)
               .arg(allowedRatio, 0, 'f', 1)
               .arg(ratio <= allowedRatio ? QStringLiteral("ok") : QStringLiteral("OVER"));
    out.flush();
    return verdict(QStringLiteral("parse with registration / baseline"), ratio, "<=", allowedRatio);
}
