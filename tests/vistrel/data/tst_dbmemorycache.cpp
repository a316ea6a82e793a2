// Copyright (c) Vistrel developers
#include "data/dbmemory.h"

#include "process/instancecounter.h"
#include "storedoubles.h"
#include "testtext.h"

#include <QTest>

// Checks what a store keeps beside its live tags: picture files in a cache folder, saved tag
// values and files held in memory. The folder is shared by stores that run side by side, so the
// number of running instances decides whether starting, ending or logging off may clear it. Tests
// that depend on this fix the number before they make a store.
class tst_DBMemoryCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void sharedCacheIsClearedOnlyByTheLastInstance();
    void cacheOperationsDoNothingWhenNotInUse();
    void analysisStoreHasACacheOfItsOwn();
    void restoresCachedValuesOfHeldTags();
    void keepsHandedOverFilesInMemory();
};

void tst_DBMemoryCache::initTestCase()
{
    useTestCacheLocation();
}

void tst_DBMemoryCache::sharedCacheIsClearedOnlyByTheLastInstance()
{
    FixedInstanceCounter instances(2);
    {
        // The inner blocks end the stores at a known point, so that the clearing at exit is tested
        // too.
        DBMemory first;
        QVERIFY(first.writeCachedFile(s("pomp1.tof"), true, "picture"));
    }
    {
        DBMemory second;
        // The file was written in lower case and is found in upper case: cached names ignore case.
        QVERIFY2(second.isFileCached(s("POMP1.TOF")), "neither start nor exit cleared it");
        // Lowered while the second store still lives, so its end already counts as that of the
        // last instance.
        instances.setCount(1);
    }
    DBMemory third;
    QVERIFY(!third.isFileCached(s("pomp1.tof")));
    QVERIFY(third.writeCachedFile(s("pomp1.tof"), true, "picture"));
    instances.setCount(0); // the process list could not be read: counts as alone
    third.logOff();
    QVERIFY(!third.isFileCached(s("pomp1.tof")));
}

void tst_DBMemoryCache::cacheOperationsDoNothingWhenNotInUse()
{
    DBMemory store;
    // The flag says whether the cache is in use. When it is false the call reports failure and
    // touches nothing, as the next check shows.
    QVERIFY(!store.writeCachedFile(s("a.tof"), false, "x"));
    QVERIFY(!store.isFileCached(s("a.tof")));
    QVERIFY(store.writeCachedFile(s("a.tof"), true, "x"));
    QByteArray data;
    QVERIFY(!store.readCachedFile(s("a.tof"), false, data));
    QVERIFY(data.isEmpty());
    QVERIFY(!store.removeCachedFile(s("a.tof"), false));
    QVERIFY(store.isFileCached(s("a.tof")));
    QVERIFY(store.removeCachedFile(s("a.tof"), true));
    // The file is already gone, and removing it again reports false.
    QVERIFY(!store.removeCachedFile(s("a.tof"), true));
}

void tst_DBMemoryCache::analysisStoreHasACacheOfItsOwn()
{
    // Two instances keep the start of either store from clearing files.
    FixedInstanceCounter instances(2);
    DBMemory store;
    DBMemory analysis(true);
    // cleanPath drops a slash at the end, so it is put back to match the form the store returns.
    QCOMPARE(analysis.cacheDirectory(),
             QDir::cleanPath(store.cacheDirectory() + s("/analyse")) + QLatin1Char('/'));
    QVERIFY(analysis.writeCachedFile(s("only.tof"), true, "a"));
    QVERIFY(store.writeCachedFile(s("main.tof"), true, "m"));
    QVERIFY(!store.isFileCached(s("only.tof")));
    QVERIFY(!analysis.isFileCached(s("main.tof")));
}

void tst_DBMemoryCache::restoresCachedValuesOfHeldTags()
{
    DBMemory store;
    // COM.001.A has a saved value but is never added to the store, while L8 is added without a
    // saved value.
    store.cacheTagValues({{s("COM.001.A"), s("1")}, {s("COM.002.B"), s("2")}, {s("L7"), s("7")}});
    store.addTag(s("COM.002.B"));
    store.addTag(s("L7"));
    store.addTag(s("L8"));
    QStringList names{s("L8"), s("L7"), s("COM.002.B"), s("COM.001.A")};
    store.restoreCachedTagValues(names);
    // The caller's list is sorted in place.
    QCOMPARE(names, (QStringList{s("COM.001.A"), s("COM.002.B"), s("L7"), s("L8")}));
    // A saved value alone does not create a tag.
    QVERIFY(!store.hasTag(s("COM.001.A")));
    QCOMPARE(store.tagEntry(s("COM.002.B")).actualValue(), s("2"));
    // Restoring fills in the actual value only; the raw value keeps its starting "0" until the
    // server sends one.
    QCOMPARE(store.tagEntry(s("COM.002.B")).rawValue(), s("0"));
    QCOMPARE(store.tagEntry(s("L7")).actualValue(), s("7"));
    QCOMPARE(store.tagEntry(s("L8")).actualValue(), s("0"));
}

void tst_DBMemoryCache::keepsHandedOverFilesInMemory()
{
    DBMemory store;
    store.addFile(s("doc.pdf"), "1");
    // The same name again replaces the content.
    store.addFile(s("doc.pdf"), "2");
    QVERIFY(store.hasFile(s("doc.pdf")));
    QCOMPARE(store.file(s("doc.pdf")), QByteArray("2"));
    QVERIFY(QMetaObject::invokeMethod(&store, "removeFile", Q_ARG(QString, s("doc.pdf"))));
    QVERIFY(!store.hasFile(s("doc.pdf")));
    // Removing a name that is not there has no effect.
    store.removeFile(s("absent"));
}

QTEST_GUILESS_MAIN(tst_DBMemoryCache)
#include "tst_dbmemorycache.moc"
