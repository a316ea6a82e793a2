// Copyright (c) Vistrel developers
// Measures what one pushed tag change costs the data store: the store holds N subscribed tags,
// each registered for one picture object whose owner takes the queued repaint call, and
// receives pushes (message 106) of 1,000 changes. Beside it, in the same run, the bare store
// takes the same changes for the same subscribed tags with nothing registered: the index, the
// route, the entry and its value texts, the floor of a push. At 1,000 and at 1,000,000 tags,
// the push with its objects and repaint calls delivered costs at most 2 x the bare store.
#include "data/dbmemory.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofrectangle.h"

#include "besttime.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QRectF>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int changesPerPush = 1000;
constexpr int pushesPerRound = 10;
constexpr int rounds = 15;
constexpr double allowedRatio = 2.0;
constexpr int sizes[] = {1000, 1000000};

/// The owner of the picture objects: counts the repaint calls it receives.
class Owner : public QObject
{
    Q_OBJECT
public:
    int repaints = 0;
public slots:
    void addToUpdateList(const QRectF &) { ++repaints; }
};

QString tagName(int i)
{
    return QStringLiteral("COM.%1.STAT").arg(i);
}

QString tagRef(int i)
{
    return QStringLiteral("L%1").arg(i);
}

/// A store of `tagCount` subscribed tags; with `withObjects` each has a picture object.
struct Fixture
{
    Fixture(int tagCount, bool withObjects)
    {
        QStringList answer;
        answer.reserve(tagCount);
        if (withObjects)
            objects.reserve(tagCount);
        PictureObjectEvaluator *evaluator =
            withObjects ? &PictureObjectEvaluator::of(store) : nullptr;
        for (int i = 0; i < tagCount; ++i) {
            const QString name = tagName(i);
            store.addTag(name);
            if (evaluator) {
                auto object = std::make_unique<tofRectangle>(&owner);
                object->xr = 10;
                object->yr = 10;
                evaluator->registerObjectTags(QStringLiteral("bench"), object.get(), {name});
                objects.push_back(std::move(object));
            }
            answer.append(name + QLatin1Char('|') + tagRef(i) + QStringLiteral("|0"));
        }
        store.processSubscription(answer);
        QCoreApplication::sendPostedEvents();

        // Changes spread over all tags, a new value each push; one more each round, untimed.
        const int pushCount = (pushesPerRound + 1) * rounds;
        unsigned state = 12345;
        for (int push = 0; push < pushCount; ++push) {
            QStringList changes;
            changes.reserve(changesPerPush);
            for (int c = 0; c < changesPerPush; ++c) {
                state = state * 1103515245u + 12345u;
                const QString value = QString::number(push * changesPerPush + c);
                changes.append(tagRef(int((state >> 8) % unsigned(tagCount))) + QLatin1Char('|') +
                               value + QLatin1Char('|') + value + QLatin1Char('|') + value);
            }
            pushes.push_back(changes);
        }
    }

    Owner owner;
    DBMemory store;
    std::vector<std::unique_ptr<tofRectangle>> objects;
    std::vector<QStringList> pushes;
    size_t next = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);

    // Per size: the push with its objects, then the bare store.
    std::vector<std::unique_ptr<Fixture>> fixtures;
    for (const int size : sizes) {
        fixtures.push_back(std::make_unique<Fixture>(size, true));
        fixtures.push_back(std::make_unique<Fixture>(size, false));
    }
    const auto push = [](Fixture &fixture) {
        fixture.store.updateTags(fixture.pushes[fixture.next++]);
        QCoreApplication::sendPostedEvents();
    };
    // Round by round in turn, so that a change of the machine's pace meets every store alike.
    // An untimed push first brings the store's working data back after the others' rounds.
    std::vector<double> best(fixtures.size(), std::numeric_limits<double>::max());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < fixtures.size(); ++i) {
            Fixture &fixture = *fixtures[i];
            push(fixture);
            best[i] = std::min(best[i], bestTimeMs(1, [&] {
                                   for (int n = 0; n < pushesPerRound; ++n)
                                       push(fixture);
                               }));
        }
    }

    const auto perChange = [&best](size_t i) {
        return best[i] * 1000.0 / (pushesPerRound * changesPerPush);
    };
    int exitCode = 0;
    const size_t sizeCount = std::size(sizes);
    for (size_t k = 0; k < sizeCount; ++k) {
        const double pushUs = perChange(2 * k);
        const double bareUs = perChange(2 * k + 1);
        const double ratio = pushUs / bareUs;
        out << QStringLiteral("%1 subscribed tags: push %2 us per change (%3 repaint calls), "
                              "bare store %4 us, push / bare %5 (allowed %6) %7\n")
                   .arg(sizes[k], 7)
                   .arg(pushUs, 0, 'f', 3)
                   .arg(fixtures[2 * k]->owner.repaints)
                   .arg(bareUs, 0, 'f', 3)
                   .arg(ratio, 0, 'f', 2)
                   .arg(allowedRatio, 0, 'f', 1)
                   .arg(ratio <= allowedRatio ? QStringLiteral("ok") : QStringLiteral("OVER"));
        out.flush();
        exitCode |= verdict(QStringLiteral("push / bare store at %1 tags").arg(sizes[k]), ratio,
                            "<=", allowedRatio);
    }
    const double growth = perChange(2 * (sizeCount - 1)) / perChange(0);
    out << QStringLiteral("push cost per change at 1,000,000 / at 1,000 tags: %1 (no target)\n")
               .arg(growth, 0, 'f', 2);
    out.flush();
    return exitCode;
}

#include "bench_tagstore.moc"
