// Copyright (c) Vistrel developers
#include "data/registrationmaps.h"

#include <QPair>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The model keeps targets by address, whichever kind the maps take.
using Target = void;

// Has no RegisteredTarget base and so nowhere to remember a record; the maps can find it by its
// address alone.
struct PlainTarget
{
    int number = 0;
};

// The base gives the target room to remember its record in one maps. With several maps sharing it,
// the others must not take that record for their own.
struct RememberingTarget : RegisteredTarget
{
    int number = 0;
};

/// What the maps must answer, kept as plain lists of pairs: (tag, target) in registration
/// order, and every pair with the context it was made under.
class Pairs
{
public:
    // Serves both lists. Entries of the list by tag leave the context empty, so they are matched
    // by tag and target alone.
    struct Made
    {
        QString context;
        QString tag;
        const Target *target;
    };

    // A pair counts as known by tag and target, whatever its context. After add("A", t, x),
    // add("B", t, x) returns false and records nothing for B, so removing B later leaves the pair
    // in place and removing A takes it away.
    bool add(const QString &context, const QString &tag, const Target *target)
    {
        if (m_registered.contains({tag, target}))
            return false;
        m_registered.insert({tag, target});
        m_byTag.push_back({QString(), tag, target});
        m_made.push_back({context, tag, target});
        return true;
    }
    // Takes away the pairs made under the context from both lists and returns the targets that are
    // then held nowhere. A target that still has another pair is not returned.
    QSet<const Target *> removeContext(const QString &context)
    {
        const QSet<const Target *> before = tracked();
        // The pairs are collected before anything is erased, since the list by tag does not know
        // contexts and can only be matched against this set.
        QSet<Key> made;
        for (const Made &each : m_made) {
            if (each.context == context)
                made.insert({each.tag, each.target});
        }
        eraseByTag([&](const Made &pair) { return made.contains({pair.tag, pair.target}); });
        m_made.erase(std::remove_if(m_made.begin(), m_made.end(),
                                    [&](const Made &made) { return made.context == context; }),
                     m_made.end());
        return before - tracked();
    }
    // Touches the list by tag only. A target whose pair is still recorded under a context stays
    // tracked, so it is returned only if that record has gone, for example after clearByContext().
    QSet<const Target *> removeTag(const QString &tag)
    {
        const QSet<const Target *> before = tracked();
        eraseByTag([&](const Made &pair) { return pair.tag == tag; });
        return before - tracked();
    }
    // The one removal that clears a target out of both lists, whatever tags and contexts it had;
    // the caller knows the target, so nothing is returned.
    void removeTarget(const Target *target)
    {
        eraseByTag([&](const Made &pair) { return pair.target == target; });
        m_made.erase(std::remove_if(m_made.begin(), m_made.end(),
                                    [&](const Made &made) { return made.target == target; }),
                     m_made.end());
    }
    // The records by context stay, so targets may remain tracked. The keys must go together with
    // the list, or add() would refuse pairs that are no longer listed.
    QSet<const Target *> clearByTag()
    {
        const QSet<const Target *> before = tracked();
        m_byTag.clear();
        m_registered.clear();
        return before - tracked();
    }
    // The pairs stay listed by tag and add() still refuses them, but no context can remove them
    // any more.
    QSet<const Target *> clearByContext()
    {
        const QSet<const Target *> before = tracked();
        m_made.clear();
        return before - tracked();
    }

    QVector<const Target *> targets(const QString &tag) const
    {
        QVector<const Target *> found;
        for (const Made &pair : m_byTag) {
            if (pair.tag == tag)
                found.append(pair.target);
        }
        return found;
    }
    // A target is tracked while either list mentions it; the removals compare this set before and
    // after to learn which targets have left.
    QSet<const Target *> tracked() const
    {
        QSet<const Target *> found;
        for (const Made &pair : m_byTag)
            found.insert(pair.target);
        for (const Made &made : m_made)
            found.insert(made.target);
        return found;
    }

private:
    using Key = QPair<QString, const Target *>;

    template<typename Match>
    void eraseByTag(Match match)
    {
        // Erases the key along with the entry, keeping m_registered equal to the pairs in m_byTag.
        // This side effect is allowed because remove_if asks once per entry; it also keeps the
        // order of the entries that stay.
        const auto erased = [&](const Made &pair) {
            if (!match(pair))
                return false;
            m_registered.remove({pair.tag, pair.target});
            return true;
        };
        m_byTag.erase(std::remove_if(m_byTag.begin(), m_byTag.end(), erased), m_byTag.end());
    }

    std::vector<Made> m_byTag;
    QSet<Key> m_registered;
    // May hold one pair twice: after removeTag() the same pair can be added again, perhaps under
    // another context, while the older entry is still here. Removing either context then unlists
    // the pair.
    std::vector<Made> m_made;
};

/// Records the names whose lists appeared or went.
class Names : public TagObserver
{
public:
    // Names gather in a set until the caller clears it, so being told twice about one name does no
    // harm.
    void nameChanged(const QString &name) override { changed.insert(name); }
    void refChanged(const QString &) override {}
    void allChanged() override { everything = true; }
    QSet<QString> changed;
    bool everything = false;
};

// Drops order and duplicates, which makes results of different list types comparable; the order of
// a tag's targets needs its own check.
template<typename List>
QSet<const Target *> setOf(const List &list)
{
    QSet<const Target *> set;
    for (const Target *target : list)
        set.insert(target);
    return set;
}

/// Random registrations against the plain pairs, on `mapsCount` maps that share the targets
/// (a target may be registered in several at once); now and then a maps is replaced by a new
/// one, which may take the old one's address while the targets live on.
template<typename Kind>
void compareWithPairs(int targetCount, int steps, int mapsCount)
{
    // Sized once and never grown, because the maps know the targets by address. The vector also
    // outlives the maps of all three seeds, so targets pass from discarded maps to new ones.
    std::vector<Kind> targets(static_cast<std::size_t>(targetCount));
    const QStringList contexts{QStringLiteral("A.TOF#1"), QStringLiteral("B.TOF#2"),
                               QStringLiteral("C.TOF#3"), QStringLiteral("window")};
    QStringList tags;
    // Gives the 16 names from "@0.P0" to "@3.P3"; i = 6, for instance, becomes "@2.P1".
    for (int i = 0; i < 16; ++i)
        tags.append(QStringLiteral("@%1.P%2").arg(i % 4).arg(i / 4));

    // Fixed seeds make each run repeat the same steps, so the seed and step in a failure message
    // are enough to find the case again.
    for (const quint32 seed : {1u, 2u, 3u}) {
        QRandomGenerator random(seed);
        std::vector<std::unique_ptr<RegistrationMaps<Kind>>> allMaps;
        // Has its full size from the start, as each maps receives the address of its element as
        // observer and growth would move the elements.
        std::vector<Names> allNames(static_cast<std::size_t>(mapsCount));
        std::vector<Pairs> allPairs(static_cast<std::size_t>(mapsCount));
        for (int i = 0; i < mapsCount; ++i) {
            allMaps.push_back(std::make_unique<RegistrationMaps<Kind>>());
            allMaps.back()->setObserver(&allNames[std::size_t(i)]);
        }
        for (int step = 0; step < steps; ++step) {
            const auto which = std::size_t(random.bounded(mapsCount));
            RegistrationMaps<Kind> &maps = *allMaps[which];
            Names &names = allNames[which];
            Pairs &pairs = allPairs[which];
            const QString context = contexts.at(random.bounded(contexts.size()));
            const QString tag = tags.at(random.bounded(tags.size()));
            Kind *target = &targets[std::size_t(random.bounded(targetCount))];
            const QString where =
                QStringLiteral("seed %1 step %2 maps %3").arg(seed).arg(step).arg(which);
            // Notes before the operation which tags have a list, with an empty text for those that
            // have none, so that entry i belongs to tags[i]. The check below needs it to see which
            // lists appeared or went.
            const QStringList listedBefore = [&] {
                QStringList listed;
                for (const QString &name : tags)
                    listed.append(maps.find(name) ? name : QString());
                return listed;
            }();
            names.changed.clear();
            names.everything = false;
            // Out of 1000 draws, 900 add, 60 remove a target, 20 a context and 14 a tag; 3 clear
            // by tag, 2 clear by context and 1 replaces the maps. With a single maps that last
            // draw clears by context as well.
            const int operation = random.bounded(1000);
            if (operation < 900) {
                QCOMPARE(maps.add(context, tag, target), pairs.add(context, tag, target));
            } else if (operation < 960) {
                maps.removeTarget(target);
                pairs.removeTarget(target);
            } else if (operation < 980) {
                QCOMPARE(setOf(maps.removeContext(context)), pairs.removeContext(context));
            } else if (operation < 994) {
                QCOMPARE(setOf(maps.removeTag(tag)), pairs.removeTag(tag));
            } else if (operation < 997) {
                QCOMPARE(setOf(maps.clearByTag()), pairs.clearByTag());
                QVERIFY(names.everything);
            } else if (operation < 999 || mapsCount == 1) {
                QCOMPARE(setOf(maps.clearByContext()), pairs.clearByContext());
            } else {
                // Gone with all it held; its targets live on, some registered elsewhere.
                allMaps[which].reset();
                // The model starts empty together with the new maps. It is assigned through the
                // reference, so the element in allPairs is the one that changes.
                pairs = Pairs();
                allMaps[which] = std::make_unique<RegistrationMaps<Kind>>();
                // A new maps has no observer yet; without this the name checks of later steps
                // would miss its changes.
                allMaps[which]->setObserver(&names);
                continue;
            }

            // A full comparison now and then, and after removals beyond one target's.
            if (step % 97 != 0 && operation < 960)
                continue;
            for (int i = 0; i < tags.size(); ++i) {
                const QString &name = tags.at(i);
                const QVector<const Target *> expected = pairs.targets(name);
                const QVector<Kind *> found = maps.targets(name);
                QVERIFY2(setOf(found) == setOf(expected), qPrintable(where));
                // Comes after the comparison as sets, so a failure here means the right targets in
                // the wrong order of registration.
                QVERIFY2(std::equal(expected.cbegin(), expected.cend(), found.cbegin(),
                                    found.cend()),
                         qPrintable(where + QStringLiteral(": order of ") + name));
                const bool listed = !expected.isEmpty();
                QCOMPARE(bool(maps.find(name)), listed);
                // Only a list that appeared or went has to be reported by name: absent before and
                // present now requires the name in changed. Extra reports are accepted, and a
                // report that everything changed stands for all names.
                if (!names.everything && listed != !listedBefore.at(i).isEmpty())
                    QVERIFY2(names.changed.contains(name),
                             qPrintable(where + QLatin1Char(' ') + name));
            }
            // Goes through all targets, not just the one drawn, so a target that stays tracked
            // after its last pair, or is lost too early, shows up here.
            const QSet<const Target *> tracked = pairs.tracked();
            for (Kind &each : targets)
                QVERIFY2(maps.isTracked(&each) == tracked.contains(&each), qPrintable(where));
        }
    }
}

} // namespace

class tst_RegistrationMaps : public QObject
{
    Q_OBJECT
private slots:
    void answersAsThePairsDo_data();
    void answersAsThePairsDo();
};

void tst_RegistrationMaps::answersAsThePairsDo_data()
{
    QTest::addColumn<int>("targetCount");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("remembering");
    QTest::addColumn<int>("mapsCount");
    // Few targets: pairs meet and part often. Many: the tables grow, and targets leave from
    // the middle of their runs. Targets that remember their record are found through it in
    // the maps that holds it, through the address index in the others.
    QTest::newRow("crowded") << 24 << 20000 << false << 1;
    // With 16 tags, 1500 targets allow 24000 pairs against 384 for 24 targets, so far fewer adds
    // meet a pair that already exists.
    QTest::newRow("many") << 1500 << 20000 << false << 1;
    QTest::newRow("crowded, remembering") << 24 << 20000 << true << 1;
    // The steps are spread over three maps that share the same 24 targets, so a target is often
    // registered in more than one of them.
    QTest::newRow("crowded, remembering, three maps") << 24 << 20000 << true << 3;
    QTest::newRow("many, remembering, two maps") << 1500 << 12000 << true << 2;
}

void tst_RegistrationMaps::answersAsThePairsDo()
{
    QFETCH(int, targetCount);
    QFETCH(int, steps);
    QFETCH(bool, remembering);
    QFETCH(int, mapsCount);
    // The kind of target is a template argument, so the flag of the row chooses between two
    // instantiations. A failed check returns only from compareWithPairs(); nothing follows the
    // call, so the test ends there too.
    if (remembering)
        compareWithPairs<RememberingTarget>(targetCount, steps, mapsCount);
    else
        compareWithPairs<PlainTarget>(targetCount, steps, mapsCount);
}

QTEST_GUILESS_MAIN(tst_RegistrationMaps)
#include "tst_registrationmaps.moc"
