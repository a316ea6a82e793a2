// Copyright (c) Vistrel developers
#include "data/picturetables.h"

#include "picturetablefiles.h"

#include <QTest>

using namespace pictureTables;
using tableFiles::colorRecord;
using tableFiles::dstRecord;
using tableFiles::stRecord;
using tableFiles::unchanged;

// Needed at global scope before the first addColumn() or QFETCH with this enum, since Qt Test
// carries the column values by their metatype.
Q_DECLARE_METATYPE(StringTableFormat)

class tst_PictureTables : public QObject
{
    Q_OBJECT
private slots:
    void colorTableTakesTheFirstMatchingRecord();
    void colorTableKeepsComponentsAsStored();
    void stringTableFormatFollowsTheNameEnding_data();
    void stringTableFormatFollowsTheNameEnding();
    void stringTablesReadTheirTexts();
    void readsNothingBeyondTheData_data();
    void readsNothingBeyondTheData();
};

// The ranges 0 to 10 and 5 to 20 overlap, so 7 and 10 fit both records and the first in the table
// must win. The 47 zero bytes at the end are too few for another record and must be passed over.
void tst_PictureTables::colorTableTakesTheFirstMatchingRecord()
{
    const QByteArray table = colorRecord(0, 10, {1, 1, 1}, {2, 2, 2}) +
                             colorRecord(5, 20, {3, 3, 3}, {4, 4, 4}) + QByteArray(47, '\0');
    QCOMPARE(findColor(table, 7)->line.red, 1);
    QCOMPARE(findColor(table, 10)->line.red, 1); // both ends belong to the range
    // 10.5 lies just past the first range and falls to the second record. Cutting the value to 10
    // would wrongly give the first.
    QCOMPARE(findColor(table, 10.5f)->fill.red, 4);
    QVERIFY(!findColor(table, 21));
    // Cut to a whole number this would be 0 and match the first record; as it stands it lies below
    // every range.
    QVERIFY(!findColor(table, -0.5f));
}

// Components are not clamped to 0 to 255: 300 and -2 come back unaltered, and the flag keeps its
// sign. A colour stored as unchanged reports that it is not set, while one with zero components
// such as {0, 128, 0} is set.
void tst_PictureTables::colorTableKeepsComponentsAsStored()
{
    const QByteArray table = colorRecord(0, 1, unchanged, {0, 128, 0}, {300, -2, 7}, -1);
    const ColorEntry entry = *findColor(table, 1);
    QVERIFY(!entry.line.isSet());
    QVERIFY(entry.fill.isSet());
    QCOMPARE(entry.fill.green, 128);
    QCOMPARE(entry.blink.red, 300);
    QCOMPARE(entry.blink.green, -2);
    QCOMPARE(entry.blinkFlag, qint8(-1));
}

void tst_PictureTables::stringTableFormatFollowsTheNameEnding_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<StringTableFormat>("format");
    QTest::newRow(".DST") << QStringLiteral("POMP.DST") << StringTableFormat::Dst;
    QTest::newRow(".dst") << QStringLiteral("pomp.dst") << StringTableFormat::Dst;
    QTest::newRow(".St") << QStringLiteral("POMP.St") << StringTableFormat::St;
    QTest::newRow("other") << QStringLiteral("POMP.TXT") << StringTableFormat::None;
    // Ends in the letters ST but has no dot before them, so the letters alone must not select a
    // format.
    QTest::newRow("no dot") << QStringLiteral("POMPST") << StringTableFormat::None;
}

void tst_PictureTables::stringTableFormatFollowsTheNameEnding()
{
    QFETCH(QString, name);
    QFETCH(StringTableFormat, format);
    QCOMPARE(stringTableFormat(name), format);
}

void tst_PictureTables::stringTablesReadTheirTexts()
{
    // 250 bytes: two whole records, the rest ignored.
    const QByteArray dst =
        dstRecord(0, 0, "Uit") + dstRecord(1, 1, "Aan \xe9\xe9n ") + QByteArray(34, 'x');
    // Checks the sum in the comment above: two records of 108 bytes make 216, and 34 more bytes
    // are too few for a third.
    QCOMPARE(dst.size(), 250);
    // The single byte 0xE9 has to become é, and the space at the end of the text must be kept.
    QCOMPARE(findString(dst, StringTableFormat::Dst, 1)->text, QString::fromUtf8("Aan één "));
    QVERIFY(!findString(dst, StringTableFormat::Dst, 2));
    // The value fits a record, but without a format there is no way to read the table, so nothing
    // is found.
    QVERIFY(!findString(dst, StringTableFormat::None, 1));

    const QByteArray st = stRecord(0, 5, " Storing ", "  ");
    // The value 3 lies inside the range 0 to 5. Both texts keep their outer spaces, even the
    // second, which consists of nothing else.
    const StringEntry entry = *findString(st, StringTableFormat::St, 3);
    QCOMPARE(entry.text, QStringLiteral(" Storing "));
    QCOMPARE(entry.secondText, QStringLiteral("  "));
}

void tst_PictureTables::readsNothingBeyondTheData_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<StringTableFormat>("format");
    QTest::addColumn<int>("length"); // of the text found, -1 when none

    // Longer than any text field used below, so it fills the field completely and leaves no NUL to
    // stop at.
    const QByteArray full(200, 'A');
    QTest::newRow("empty") << QByteArray() << StringTableFormat::Dst << -1;
    // One byte short of the 108 that a DST record takes.
    QTest::newRow("record cut short")
        << dstRecord(0, 1, "A").left(107) << StringTableFormat::Dst << -1;
    // With no NUL the text ends where its field ends: after 100 characters in a DST record, after
    // 105 in an ST record.
    QTest::newRow("text without its NUL") << dstRecord(0, 1, full) << StringTableFormat::Dst << 100;
    QTest::newRow("both texts without NUL")
        << stRecord(0, 1, full, full) << StringTableFormat::St << 105;
    QTest::newRow("DST data read as ST") << dstRecord(0, 1, "A") << StringTableFormat::St << -1;
}

void tst_PictureTables::readsNothingBeyondTheData()
{
    QFETCH(QByteArray, table);
    QFETCH(StringTableFormat, format);
    QFETCH(int, length);

    // The data lies inside a larger buffer whose bytes after it must stay unread.
    const QByteArray buffer = table + QByteArray(300, 'Z');
    // fromRawData() makes a view without copying, so the Z bytes really do follow the data in
    // memory. A read past the end would bring them into a text instead of going unnoticed. The
    // buffer has to outlive the view.
    const QByteArray view = QByteArray::fromRawData(buffer.constData(), table.size());
    const auto entry = findString(view, format, 1);
    QCOMPARE(entry ? entry->text.size() : -1, length);
    if (entry) {
        QVERIFY(!entry->text.contains(QLatin1Char('Z')));
        QVERIFY(!entry->secondText.contains(QLatin1Char('Z')));
    }
    // At most 47 bytes are passed on, too few for one colour record, whatever table the row
    // supplies.
    QVERIFY(!findColor(view.left(47), 1));
}

QTEST_GUILESS_MAIN(tst_PictureTables)
#include "tst_picturetables.moc"
