// Copyright (c) Vistrel developers
#include "data/filecache.h"
#include "testtext.h"

#include <QDataStream>
#include <QNetworkDiskCache>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Exercises FileCache on a real but temporary directory: files stored under names without regard
// to case, the reduction of names to a base name, tag values kept per group, and the seed entries.
// init() builds a fresh directory, owner and cache before each test function and each table row,
// and cleanup() takes them down again, so no test sees entries of another. The last test opens the
// same directory with a plain QNetworkDiskCache to check the stored form from outside.
class tst_FileCache : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keepsFilesUnderTheirUpperCaseName();
    void reducesNamesToASafeBaseName_data();
    void reducesNamesToASafeBaseName();
    void refusesNamesThatLeaveNothing();
    void mergesTagValuesPerGroup();
    void keepsGroupsWithUnusualNamesApart();
    void seedEntriesAreDataStreamTexts();

private:
    // The cache gets the directory's path and a raw pointer to the owner, so it has to go first.
    // Members are destroyed in reverse order, which matches cleanup(); keep this declaration
    // order.
    std::unique_ptr<QTemporaryDir> m_directory;
    std::unique_ptr<QObject> m_owner;
    std::unique_ptr<FileCache> m_cache;
};

void tst_FileCache::init()
{
    m_directory = std::make_unique<QTemporaryDir>();
    // A failed check in init() makes Qt Test skip the test function, so none runs without a
    // directory.
    QVERIFY(m_directory->isValid());
    m_owner = std::make_unique<QObject>();
    m_cache = std::make_unique<FileCache>(m_directory->path(), m_owner.get());
}

void tst_FileCache::cleanup()
{
    m_cache.reset();
    m_owner.reset();
    m_directory.reset();
}

void tst_FileCache::keepsFilesUnderTheirUpperCaseName()
{
    QVERIFY(m_cache->write(s("POMP1.TOF"), "picture"));
    QByteArray data = "old";
    QVERIFY(m_cache->read(s("pomp1.tof"), data));
    QCOMPARE(data, QByteArray("picture"));
    QVERIFY(m_cache->contains(s("Pomp1.Tof")));

    // An empty entry is still an entry: it replaces the picture, and read() returns true with no
    // bytes. Callers must go by the return value, not by the size of the data.
    QVERIFY(m_cache->write(s("pomp1.tof"), QByteArray()));
    QVERIFY(m_cache->read(s("POMP1.TOF"), data));
    QCOMPARE(data, QByteArray());

    QVERIFY(m_cache->remove(s("pomp1.TOF")));
    // On a miss read() must not touch the buffer, so a caller can fill in a default beforehand.
    data = "left alone";
    QVERIFY(!m_cache->read(s("pomp1.tof"), data));
    QCOMPARE(data, QByteArray("left alone"));
    QVERIFY(!m_cache->contains(s("pomp1.tof")));

    QVERIFY(m_cache->write(s("a.svg"), "a"));
    m_cache->clear();
    QVERIFY(!m_cache->contains(s("a.svg")));
}

void tst_FileCache::reducesNamesToASafeBaseName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    QTest::newRow("plain") << s("pomp1.tof") << s("pomp1.tof");
    QTest::newRow("server folder") << s("stored\\pictures\\pomp1.tof") << s("pomp1.tof");
    QTest::newRow("climbing") << s("../../etc/passwd") << s("passwd");
    // Both kinds of slash separate folders on every platform, and only the part after the last one
    // counts.
    QTest::newRow("mixed separators") << s("a/b\\..\\c.dst") << s("c.dst");
    // Only a name that is exactly . or .. is dropped; dots within a longer name stay.
    QTest::newRow("dots inside") << s("..pomp..") << s("..pomp..");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("folder only") << s("stored\\") << QString();
    QTest::newRow("dot") << s("x/.") << QString();
    QTest::newRow("dot dot") << s("..") << QString();
    QTest::newRow("dot dot after folder") << s("stored\\..") << QString();
}

void tst_FileCache::reducesNamesToASafeBaseName()
{
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(FileCache::safeName(name), safe);
}

void tst_FileCache::refusesNamesThatLeaveNothing()
{
    // Each name reduces to nothing, and all four calls must then report false, even remove(),
    // instead of working on an entry with an empty name.
    for (const QString &name : {QString(), s(".."), s("a/."), s("stored\\")}) {
        QVERIFY(!m_cache->write(name, "x"));
        QByteArray data;
        QVERIFY(!m_cache->read(name, data));
        QVERIFY(!m_cache->contains(name));
        QVERIFY(!m_cache->remove(name));
    }
    // A name with a folder is the file of that base name, wherever the name points.
    QVERIFY(m_cache->write(s("..\\..\\pomp2.tof"), "2"));
    QVERIFY(m_cache->contains(s("POMP2.TOF")));
}

void tst_FileCache::mergesTagValuesPerGroup()
{
    m_cache->storeTagValues({{s("COM.001.A"), s("1")},
                             {s("COM.002.B"), s("2")},
                             {s("L120022"), s("7")},
                             {s(".NOGROUP"), s("x")}});
    // Storing merges instead of replacing the group: COM.001.A goes from 1 to 5, while COM.002.B
    // keeps its 2 from the first call.
    m_cache->storeTagValues({{s("COM.001.A"), s("5")}});
    QCOMPARE(m_cache->tagValues(s("COM")),
             (QMap<QString, QString>{{s("COM.001.A"), s("5")}, {s("COM.002.B"), s("2")}}));
    QCOMPARE(m_cache->tagValues(s("L120022")), (QMap<QString, QString>{{s("L120022"), s("7")}}));
    // The value of .NOGROUP, whose group is empty, is not handed out.
    QVERIFY(m_cache->tagValues(QString()).isEmpty());
    // The group ends at the first dot, so COM.013.STAT gives COM; a name without a dot is its own
    // group.
    QCOMPARE(FileCache::tagGroup(s("COM.013.STAT")), s("COM"));
    QCOMPARE(FileCache::tagGroup(s("L120022")), s("L120022"));
}

void tst_FileCache::keepsGroupsWithUnusualNamesApart()
{
    // In a URL # starts the fragment. A key that lost it would put #A and #B into one entry and
    // mix their values.
    m_cache->storeTagValues({{s("#A.X"), s("1")}, {s("#B.X"), s("2")}, {s("U3:Q.X"), s("3")}});
    QCOMPARE(m_cache->tagValues(s("#A")), (QMap<QString, QString>{{s("#A.X"), s("1")}}));
    QCOMPARE(m_cache->tagValues(s("#B")), (QMap<QString, QString>{{s("#B.X"), s("2")}}));
    QCOMPARE(m_cache->tagValues(s("U3:Q")), (QMap<QString, QString>{{s("U3:Q.X"), s("3")}}));
    // A file whose name equals a group name is another entry.
    QVERIFY(m_cache->write(s("COM"), "file"));
    // Stored after the file on purpose: if both shared an entry, the read below would no longer
    // give "file".
    m_cache->storeTagValues({{s("COM.1"), s("v")}});
    QByteArray data;
    QVERIFY(m_cache->read(s("com"), data));
    QCOMPARE(data, QByteArray("file"));
}

void tst_FileCache::seedEntriesAreDataStreamTexts()
{
    m_cache->writeSeedEntries();
    QNetworkDiskCache reader;
    reader.setCacheDirectory(m_directory->path());
    for (const char *key : {"tooltip:DUMMY.TXT", "file:DUMMY.TXT"}) {
        // data() hands over a new device that the caller must delete, or null if there is no entry
        // for the key.
        const std::unique_ptr<QIODevice> entry(reader.data(QUrl(QLatin1String(key))));
        QVERIFY2(entry, key);
        QByteArray text;
        QDataStream in(entry->readAll());
        in >> text;
        // The text has 39 characters; the length of 40 takes in the terminating zero, which is
        // part of the stored entry. Without the explicit length the comparison would fail.
        QCOMPARE(text, QByteArray("trigger om cache structuur aan te maken", 40));
    }
}

QTEST_GUILESS_MAIN(tst_FileCache)
#include "tst_filecache.moc"
