// Copyright (c) Vistrel developers
#include "lists/deltastampreader.h"

#include <QTest>

namespace {
// Each byte becomes one character, so an item's length in the tables is the field length the
// reader gets.
QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QLatin1String(item));
    return list;
}
} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, which then runs once per row.
class tst_DeltaStampReader : public QObject
{
    Q_OBJECT
private slots:
    void readsEachRecordsStamp_data();
    void readsEachRecordsStamp();
    void readsWideCharactersAsBytesDo();
    void writesTheDigitsAsTheListsShowThem();
};

void tst_DeltaStampReader::readsEachRecordsStamp_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("stamps"); // "" for a record without a valid stamp
    // A short field replaces the tail of the previous stamp: after 10:15:16, "1700" sets minutes
    // and seconds and gives 10:17:00, while ten digits replace all but the year.
    QTest::newRow("each shortened form")
        << texts({"20240312101500", "16", "1700", "111213", "13000000", "0101020304"})
        << texts({"12-03-2024 10:15:00", "12-03-2024 10:15:16", "12-03-2024 10:17:00",
                  "12-03-2024 11:12:13", "13-03-2024 00:00:00", "01-01-2024 02:03:04"});
    // The closing "01" gives 10:15:01, which shows that the overlong field left nothing behind.
    QTest::newRow("an empty field and one of 15 characters keep the stamp")
        << texts({"20240312101500", "", "202403121016001", "01"})
        << texts({"12-03-2024 10:15:00", "12-03-2024 10:15:00", "12-03-2024 10:15:00",
                  "12-03-2024 10:15:01"});
    QTest::newRow("nothing before the first whole stamp")
        << texts({"1600", "0312101600", "20240312101600"})
        << texts({"", "", "12-03-2024 10:16:00"});
    // "60" makes the stamp invalid but its other digits stay, so "59" needs only to replace the
    // seconds to give 12:00:59.
    QTest::newRow("impossible parts, then mended by the next field")
        << texts({"20230229120000", "20240229120000", "60", "59", "240000", "x4"})
        << texts({"", "29-02-2024 12:00:00", "", "29-02-2024 12:00:59", "", ""});
    // The signed field is 14 characters long, so its length alone does not rule it out.
    QTest::newRow("year 0 and a sign")
        << texts({"00000101000000", "-0240101000000"}) << texts({"", ""});
    // Wall-clock stamps: the hour the spring change skips exists for the lists.
    QTest::newRow("spring and autumn changes")
        << texts({"20240331023000", "20241027023000"})
        << texts({"31-03-2024 02:30:00", "27-10-2024 02:30:00"});
}

void tst_DeltaStampReader::readsEachRecordsStamp()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, stamps);
    // One reader serves the whole row, because a shortened field depends on those read before it.
    DeltaStampReader reader;
    QStringList read;
    for (const QString &field : qAsConst(fields)) {
        // The named array keeps the bytes alive while the reader uses the pointer.
        const QByteArray bytes = field.toLatin1();
        read.append(reader.read(bytes.constData(), bytes.size()).displayText());
    }
    QCOMPARE(read, stamps);
}

void tst_DeltaStampReader::readsWideCharactersAsBytesDo()
{
    DeltaStampReader reader;
    QCOMPARE(reader.read(QStringLiteral("20240312101500")).value(), Q_INT64_C(20240312101500));
    // A character beyond Latin-1 whose low byte is a digit is still no digit.
    QVERIFY(!reader.read(QString(QChar(0x0131)) + QLatin1Char('0')).isValid());
    // The rejected field had two characters, so "00" overwrites just what it spoiled and the stamp
    // from the first read is valid again.
    QVERIFY(reader.read(QStringLiteral("00")).isValid());
}

void tst_DeltaStampReader::writesTheDigitsAsTheListsShowThem()
{
    // The year 0999 checks that the leading zero, which a plain number drops, is back in the text.
    const ListStamp stamp = ListStamp::fromDigits(QStringLiteral("09990102030405"));
    QCOMPARE(stamp.displayText(), QStringLiteral("02-01-0999 03:04:05"));
    QCOMPARE(stamp.date(), QDate(999, 1, 2));
    QCOMPARE(stamp.time(), QTime(3, 4, 5));
    // The year leads and the seconds come last, so values sort by time: the 12th at 10:15 exceeds
    // the 11th at 23:59:59.
    QVERIFY(ListStamp::fromDigits(QStringLiteral("20240312101500")).value() >
            ListStamp::fromDigits(QStringLiteral("20240311235959")).value());
    // Thirteen digits, one short of a whole stamp; unlike the reader, fromDigits has no earlier
    // stamp to complete them from.
    QVERIFY(!ListStamp::fromDigits(QStringLiteral("2024031210150")).isValid());
    QCOMPARE(ListStamp().displayText(), QString());
}

QTEST_GUILESS_MAIN(tst_DeltaStampReader)
#include "tst_deltastampreader.moc"
