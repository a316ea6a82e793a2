// Copyright (c) Vistrel developers
// Measures what one pushed tag change costs the data store: the store holds N subscribed tags,
// each registered for one picture object whose owner takes the queued repaint call, and
// receives pushes (message 106) of 1,000 changes. The cost per change, repaint calls delivered
// included, must stay flat as N grows from 1,000 to 1,000,000: at most 1.2 x.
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
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int changesPerPush = 1000;
constexpr int pushesPerRound = 10;
constexpr int rounds = 15;
constexpr double allowedGrowth = 1.2;
constexpr int sizes[] = {1000, 10000, 100000, 1000000};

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

struct Fixture
{
    explicit Fixture(int tagCount)
    {
        QStringList answer;
        answer.reserve(tagCount);
        objects.reserve(tagCount);
        PictureObjectEvaluator &evaluator = PictureObjectEvaluator::of(store);
        for (int i = 0; i < tagCount; ++i) {
            const QString name = tagName(i);
            store.addTag(name);
            auto object = std::make_unique<tofRectangle>(&owner);
            object->xr = 10;
            object->yr = 10;
            evaluator.registerObjectTags(QStringLiteral("bench"), object.get(), {name});
            objects.push_back(std::move(object));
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

    std::vector<std::unique_ptr<Fixture>> fixtures;
    for (const int size : sizes)
        fixtures.push_back(std::make_unique<Fixture>(size));
    const auto push = [](Fixture &fixture) {
        fixture.store.updateTags(fixture.pushes[fixture.next++]);
        QCoreApplication::sendPostedEvents();
    };
    // Round by round in turn, so that a change of the machine's pace meets every size alike.
    // An untimed push first brings the size's working data back after the other sizes' rounds.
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

    std::vector<double> perChange;
    for (size_t i = 0; i < fixtures.size(); ++i) {
        const double microseconds = best[i] * 1000.0 / (pushesPerRound * changesPerPush);
        perChange.push_back(microseconds);
        out << QStringLiteral("%1 subscribed tags: %2 us per change (%3 repaint calls)\n")
                   .arg(sizes[i], 7)
                   .arg(microseconds, 0, 'f', 3)
                   .arg(fixtures[i]->owner.repaints);
    }
    const double growth = perChange.back() / perChange.front();
    out << QStringLiteral("cost per change at 1,000,000 / at 1,000 tags: %1 (allowed %2) %3\n")
               .arg(growth, 0, 'f', 2)
               .arg(allowedGrowth, 0, 'f', 1)
               .arg(growth <= allowedGrowth ? QStringLiteral("ok") : QStringLiteral("OVER"));
    out.flush();
    return verdict(QStringLiteral("cost per change at 1,000,000 / at 1,000 tags"), growth,
                   "<=", allowedGrowth);
}

#include "bench_tagstore.moc"
