// Copyright (c) Vistrel developers
#include "link/widgetregistry.h"

#include <QSet>
#include <QTest>

// Checks how WidgetRegistry gives windows their qint16 references and finds them again. Valid
// references start at 1, so 0 can stand for no window and -1 for a refusal. The registry does not
// keep a window alive, but it notices when one is destroyed.
class tst_WidgetRegistry : public QObject
{
    Q_OBJECT
private slots:
    void referencesAreDistinctAndNeverZero();
    void destroyedWindowsAreNeverHandedBack();
    void fullRegistryRefuses();
    void lowestReferenceOfAWindow();
};

void tst_WidgetRegistry::referencesAreDistinctAndNeverZero()
{
    WidgetRegistry registry;
    QObject window;
    QSet<qint16> seen;
    for (int i = 0; i < 1000; ++i) {
        // Adding the same window again gives it a further reference, not the one it already has.
        const qint16 reference = registry.add(&window);
        QVERIFY(reference >= 1);
        QVERIFY(!seen.contains(reference));
        seen.insert(reference);
    }
    QCOMPARE(registry.size(), 1000);
    registry.remove(*seen.cbegin());
    registry.remove(0); // never handed out: changes nothing
    QCOMPARE(registry.size(), 999);
}

void tst_WidgetRegistry::destroyedWindowsAreNeverHandedBack()
{
    WidgetRegistry registry;
    auto *window = new QObject;
    const qint16 reference = registry.add(window);
    delete window;
    // The reference stays taken after its window is gone, so contains alone does not promise that
    // find returns a window.
    QVERIFY(registry.contains(reference));
    QCOMPARE(registry.find(reference), nullptr);
    // Registering again frees the references of destroyed windows.
    QObject other;
    registry.add(&other);
    QVERIFY(!registry.contains(reference));
}

void tst_WidgetRegistry::fullRegistryRefuses()
{
    // A small limit, so that the registry fills up quickly.
    constexpr qint16 allReferences = 50;
    WidgetRegistry registry(allReferences);
    QObject window;
    QSet<qint16> seen;
    for (int i = 0; i < allReferences; ++i)
        seen.insert(registry.add(&window));
    QCOMPARE(seen.size(), int(allReferences));
    // 50 distinct values with 1 as the lowest and 50 as the highest leave no reference unused
    // before the registry refuses.
    QCOMPARE(*std::min_element(seen.cbegin(), seen.cend()), qint16(1));
    QCOMPARE(*std::max_element(seen.cbegin(), seen.cend()), allReferences);
    QTest::ignoreMessage(QtCriticalMsg, "widget registry full");
    QCOMPARE(registry.add(&window), qint16(-1));
    registry.clear();
    QVERIFY(registry.add(&window) > 0);
}

void tst_WidgetRegistry::lowestReferenceOfAWindow()
{
    WidgetRegistry registry;
    QObject window;
    QObject other;
    QCOMPARE(registry.lowestReference(&window), qint16(0));
    const qint16 first = registry.add(&window);
    const qint16 second = registry.add(&window);
    registry.add(&other);
    // The test takes the smaller of the two, because references need not be handed out in rising
    // order.
    QCOMPARE(registry.lowestReference(&window), qMin(first, second));
    // A null window gets the same answer as one that was never added.
    QCOMPARE(registry.lowestReference(nullptr), qint16(0));
}

QTEST_GUILESS_MAIN(tst_WidgetRegistry)
#include "tst_widgetregistry.moc"
