// Copyright (c) Vistrel developers
#include "data/tagroutes.h"

#include "data/tagstore.h"
#include "data/tagtarget.h"
#include "testtext.h"

#include <QTest>

namespace {

class Shape : public TagTarget
{
};

// The tables a route table follows, and the route table itself, destroyed first.
struct Tables
{
    TagStore tags;
    RegistrationMaps<TagTarget> objects;
    RegistrationMaps<QObject> windows;
    TagRoutes routes{tags, objects, windows};

    const TagRoutes::Stop &firstStop(const char *ref) const
    {
        static const TagRoutes::Stop none;
        const TagRoutes::Route *route = routes.find(s(ref));
        return route ? route->stop(0) : none;
    }
};

// The names of the reference's route, each with "*" when the store holds its entry there.
QStringList routeOf(const Tables &tables, const QString &ref)
{
    QStringList names;
    const TagRoutes::Route *route = tables.routes.find(ref);
    for (int i = 0; route && i < route->size(); ++i) {
        const TagEntry *entry = route->stop(i).entry;
        const bool held = entry && entry == tables.tags.find(route->name(i));
        names.append(route->name(i) + (held ? QStringLiteral("*") : QString()));
    }
    return names;
}

} // namespace

class tst_TagRoutes : public QObject
{
    Q_OBJECT
private slots:
    void findsEachOfManyReferencesThroughRemovals();
    void tellsReferencesAroundTheStoredLengthApart();
    void followsTheNamesOfAReference();
    void followsEntriesAndRegistrations();
    void emptiedTablesEmptyTheRoutes();
};

void tst_TagRoutes::findsEachOfManyReferencesThroughRemovals()
{
    // Enough references to grow the index several times and to make them share places;
    // long ones are compared beside the route, short ones inside it.
    constexpr int count = 3000;
    const auto ref = [](int i) {
        return i % 2 ? QStringLiteral("L%1").arg(i) : QStringLiteral("a long reference %1").arg(i);
    };
    const auto name = [](int i) { return QStringLiteral("N%1").arg(i); };
    Tables tables;
    for (int i = 0; i < count; ++i)
        tables.tags.setNamesOfRef(ref(i), name(i));
    for (int i = 0; i < count; i += 3)
        tables.tags.removeTagRefName(name(i), ref(i));

    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            const bool held = pass == 1 || i % 3 != 0;
            const QStringList expected = held ? QStringList{name(i)} : QStringList();
            QVERIFY2(routeOf(tables, ref(i)) == expected, qPrintable(ref(i)));
        }
        // Back again, into the places the removed ones left.
        for (int i = 0; i < count; i += 3)
            tables.tags.setNamesOfRef(ref(i), name(i));
    }
    QVERIFY(!tables.routes.find(s("a long reference 1")));
    QVERIFY(!tables.routes.find(s("L")));
    QVERIFY(!tables.routes.find(QStringView()));
}

void tst_TagRoutes::tellsReferencesAroundTheStoredLengthApart()
{
    // Up to eleven characters a reference is kept inside its route, longer ones beside it.
    const QStringList refs{s("ABCDEFGHIJ"), s("ABCDEFGHIJK"), s("ABCDEFGHIJKL"), s("ABCDEFGHIJKM"),
                           QString(70000, QLatin1Char('A'))};
    Tables tables;
    for (const QString &ref : refs)
        tables.tags.setNamesOfRef(ref, ref.left(12) + QString::number(ref.size()));
    tables.tags.removeTagRefName(s("ABCDEFGHIJK11"), s("ABCDEFGHIJK"));
    for (const QString &ref : refs) {
        const QStringList expected = ref.size() == 11
                                         ? QStringList()
                                         : QStringList{ref.left(12) + QString::number(ref.size())};
        QCOMPARE(routeOf(tables, ref), expected);
    }
    QVERIFY(!tables.routes.find(s("ABCDEFGHIJKLM")));
    QVERIFY(!tables.routes.find(QString(70001, QLatin1Char('A'))));
}

void tst_TagRoutes::followsTheNamesOfAReference()
{
    Tables tables;
    tables.tags.addTag(s("B"));
    tables.tags.addTag(QString());
    tables.tags.setNamesOfRef(s("R"), s("A|B||A"));
    // An empty name is never reached, even where the store holds it.
    QCOMPARE(routeOf(tables, s("R")), (QStringList{s("A"), s("B*"), QString(), s("A")}));

    tables.tags.removeTagRefName(s("A"), s("R"));
    QCOMPARE(routeOf(tables, s("R")), (QStringList{s("B*"), QString(), s("A")}));
    tables.tags.addTag(s("A"));
    QCOMPARE(routeOf(tables, s("R")), (QStringList{s("B*"), QString(), s("A*")}));

    // No names, no route: a push for the reference changes nothing.
    tables.tags.setNamesOfRef(s("R"), QString());
    QVERIFY(tables.tags.hasTagRef(s("R")));
    QVERIFY(!tables.routes.find(s("R")));
}

void tst_TagRoutes::followsEntriesAndRegistrations()
{
    Tables tables;
    tables.tags.setNamesOfRef(s("R"), s("A"));
    tables.tags.setNamesOfRef(s("S"), s("A"));
    QVERIFY(!tables.firstStop("R").entry);

    const quint64 before = tables.routes.generation();
    tables.tags.addTag(s("A"));
    QVERIFY(tables.routes.generation() != before);
    QCOMPARE(routeOf(tables, s("R")), QStringList{s("A*")});
    QCOMPARE(routeOf(tables, s("S")), QStringList{s("A*")});

    Shape first;
    Shape second;
    QObject window;
    tables.objects.add(s("p"), s("A"), &first);
    tables.windows.add(s("w"), s("A"), &window);
    // The route points at the lists themselves: later members show without a change.
    tables.objects.add(s("q"), s("A"), &second);
    const TagRoutes::Stop &stop = tables.firstStop("S");
    QVERIFY(stop.objects && stop.windows);
    QCOMPARE(*stop.objects, (TagRoutes::Objects{&first, &second}));
    QCOMPARE(*stop.windows, TagRoutes::Windows{&window});

    tables.objects.removeContext(s("p"));
    QCOMPARE(*tables.firstStop("S").objects, TagRoutes::Objects{&second});
    tables.objects.removeTarget(&second);
    tables.windows.removeTag(s("A"));
    tables.tags.remove(s("A"));
    for (const char *ref : {"R", "S"}) {
        const TagRoutes::Stop &gone = tables.firstStop(ref);
        QVERIFY(!gone.entry);
        QVERIFY(!gone.objects && !gone.windows);
    }
}

void tst_TagRoutes::emptiedTablesEmptyTheRoutes()
{
    Tables tables;
    Shape shape;
    tables.tags.addTag(s("A"));
    tables.objects.add(s("p"), s("A"), &shape);
    tables.tags.setNamesOfRef(s("R"), s("A"));

    tables.objects.clearByTag();
    QVERIFY(!tables.firstStop("R").objects);
    tables.tags.clear();
    QCOMPARE(routeOf(tables, s("R")), QStringList{s("A")});
    tables.tags.clearTagRefs();
    QVERIFY(!tables.routes.find(s("R")));
}

QTEST_GUILESS_MAIN(tst_TagRoutes)
#include "tst_tagroutes.moc"
