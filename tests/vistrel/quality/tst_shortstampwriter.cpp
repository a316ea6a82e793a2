// Copyright (c) Vistrel developers
#include "quality/shortstampreader.h"
#include "quality/shortstampwriter.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTest>

namespace {

QDateTime writerStamp(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace

// The first test fixes the exact text for short series of stamps; the second passes the text
// through ShortStampReader, so that writer and reader are held to the same rules.
class tst_ShortStampWriter : public QObject
{
    Q_OBJECT
private slots:
    void writesFromTheFirstPartThatDiffers_data();
    void writesFromTheFirstPartThatDiffers();
    void readsBackInAnyOrder();
};

void tst_ShortStampWriter::writesFromTheFirstPartThatDiffers_data()
{
    QTest::addColumn<QList<QDateTime>>("stamps");
    QTest::addColumn<QByteArrayList>("expected");
    // The first stamp is written in full. After that 03:04:59 differs in the second ("59"),
    // 03:17:26 from the minute on ("1726"), and the last one from the month on.
    QTest::newRow("full, seconds, minutes, month")
        << QList<QDateTime>{writerStamp(2024, 1, 2, 3, 4, 5), writerStamp(2024, 1, 2, 3, 4, 59),
                            writerStamp(2024, 1, 2, 3, 17, 26), writerStamp(2024, 2, 5, 8, 9, 11)}
        << QByteArrayList{"20240102030405", "59", "1726", "0205080911"};
    // Once a part differs, all smaller parts follow even when they are equal: a new day alone
    // gives "03030405". Going back a year works like going forward and writes the full stamp.
    QTest::newRow("day and hour, then backwards a year")
        << QList<QDateTime>{writerStamp(2024, 1, 2, 3, 4, 5), writerStamp(2024, 1, 3, 3, 4, 5),
                            writerStamp(2024, 1, 3, 4, 4, 5), writerStamp(2023, 12, 31, 23, 59, 0)}
        << QByteArrayList{"20240102030405", "03030405", "040405", "20231231235900"};
    // The "06" after the invalid stamp shows that the writer still measures against 03:04:05, the
    // last valid one.
    QTest::newRow("milliseconds are not written; an invalid stamp writes nothing")
        << QList<QDateTime>{QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678)), QDateTime(),
                            writerStamp(2024, 1, 2, 3, 4, 6)}
        << QByteArrayList{"20240102030405", "", "06"};
}

void tst_ShortStampWriter::writesFromTheFirstPartThatDiffers()
{
    QFETCH(QList<QDateTime>, stamps);
    QFETCH(QByteArrayList, expected);
    // The writer lives for the whole row because its output depends on the stamp written before.
    ShortStampWriter writer;
    QByteArrayList written;
    for (const QDateTime &stamp : stamps)
        written << writer.write(stamp);
    QCOMPARE(written, expected);
}

void tst_ShortStampWriter::readsBackInAnyOrder()
{
    // Stamps over three years in a shuffled order, as table rows sorted on another column.
    QRandomGenerator random(45);
    // The seed is fixed, so a failure can be repeated with the same stamps.
    QList<QDateTime> stamps;
    const QDateTime first = writerStamp(2023, 11, 30, 22, 0, 0);
    for (int i = 0; i < 2000; ++i)
        stamps << first.addSecs(qint64(random.bounded(3 * 365 * 24)) * 3600 + random.bounded(3600));
    ShortStampWriter writer;
    ShortStampReader reader;
    // Writer and reader advance together, one stamp at a time; both must have the same previous
    // stamp for the shortened text to be understood.
    for (const QDateTime &stamp : stamps) {
        reader.read(writer.write(stamp));
        // Wall-clock time: the repeated autumn hour reads back as its first occurrence.
        QCOMPARE(reader.dateTime().toString(Qt::ISODate), stamp.toString(Qt::ISODate));
    }
}

QTEST_GUILESS_MAIN(tst_ShortStampWriter)
#include "tst_shortstampwriter.moc"
