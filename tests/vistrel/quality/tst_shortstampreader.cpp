// Copyright (c) Vistrel developers
#include "quality/shortstampreader.h"

#include <QDateTime>
#include <QTest>

#include <initializer_list>

namespace {

QStringList texts(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *text : list)
        result.append(QString::fromLatin1(text));
    return result;
}

// No time zone is given, so the result is in local time, like the stamps the reader is compared
// with. Milliseconds default to 0 because a stamp without them must read as a whole second.
QDateTime at(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

} // namespace

// Both tests feed a series of stamps to one reader, since a short stamp has a meaning only after
// the stamps before it. The first test spells out the expected times, the second takes them from
// QDateTime itself.
class tst_ShortStampReader : public QObject
{
    Q_OBJECT
private slots:
    void carriesLeadingPartsFromThePreviousStamp_data();
    void carriesLeadingPartsFromThePreviousStamp();
    void readsAsQDateTimeOnSummerTimeChangeDays_data();
    void readsAsQDateTimeOnSummerTimeChangeDays();
};

void tst_ShortStampReader::carriesLeadingPartsFromThePreviousStamp_data()
{
    QTest::addColumn<QStringList>("stamps");
    QTest::addColumn<QList<QDateTime>>("expected");
    const QDateTime invalid;
    // Two digits set the second, four the minute and second, six the time, eight add the day and
    // ten the month. After 10:30:15, "0005" keeps hour 10 and gives 10:00:05; "0301020304" keeps
    // the year 2024.
    QTest::newRow("each length")
        << texts({"20240105103000", "15", "0005", "120000", "06080910", "0301020304"})
        << QList<QDateTime>{at(2024, 1, 5, 10, 30, 0), at(2024, 1, 5, 10, 30, 15),
                            at(2024, 1, 5, 10, 0, 5),  at(2024, 1, 5, 12, 0, 0),
                            at(2024, 1, 6, 8, 9, 10),  at(2024, 3, 1, 2, 3, 4)};
    QTest::newRow("milliseconds are not carried")
        << texts({"20240102030405123", "07", "20240102030408999"})
        << QList<QDateTime>{at(2024, 1, 2, 3, 4, 5, 123), at(2024, 1, 2, 3, 4, 7),
                            at(2024, 1, 2, 3, 4, 8, 999)};
    QTest::newRow("short first stamp has no year")
        << texts({"3000", "120000", "20240102030405"})
        << QList<QDateTime>{invalid, invalid, at(2024, 1, 2, 3, 4, 5)};
    // Lengths 3 and 0 match none of the known forms, so the last time comes back, less its 123
    // milliseconds.
    QTest::newRow("other length repeats the stamp without milliseconds")
        << texts({"20240102030405123", "123", ""})
        << QList<QDateTime>{at(2024, 1, 2, 3, 4, 5, 123), at(2024, 1, 2, 3, 4, 5),
                            at(2024, 1, 2, 3, 4, 5)};
    // In "x7" the seconds become 0, which still makes a time, 03:04:00. In "2024a102030405" the
    // month "a1" becomes 0, and there is no month 0, so that stamp is invalid.
    QTest::newRow("a part that is no number reads 0")
        << texts({"20240102030405", "x7", "2024a102030405"})
        << QList<QDateTime>{at(2024, 1, 2, 3, 4, 5), at(2024, 1, 2, 3, 4, 0), invalid};
    // In turn: 30 February, hour 24, second 60, and 29 February in a year that is no leap year.
    QTest::newRow("impossible dates and times")
        << texts({"20240230120000", "20240101240000", "20240101235960", "20230229000000"})
        << QList<QDateTime>{invalid, invalid, invalid, invalid};
}

void tst_ShortStampReader::carriesLeadingPartsFromThePreviousStamp()
{
    QFETCH(QStringList, stamps);
    QFETCH(QList<QDateTime>, expected);
    // One reader serves the whole row; a new one for each stamp would have no earlier parts to
    // carry.
    ShortStampReader reader;
    for (int i = 0; i < stamps.size(); ++i) {
        reader.read(stamps.at(i).toLatin1());
        const QDateTime read = reader.dateTime();
        // Validity is compared first and the value only for valid stamps, because the rows write
        // an invalid result simply as QDateTime().
        QCOMPARE(read.isValid(), expected.at(i).isValid());
        if (read.isValid())
            QCOMPARE(read, expected.at(i));
    }
}

void tst_ShortStampReader::readsAsQDateTimeOnSummerTimeChangeDays_data()
{
    QTest::addColumn<QDate>("day");
    // These are the days on which European summer time begins and ends in 2024. The local zone of
    // the test process has to follow those rules, or the spring row finds no gap.
    QTest::newRow("spring") << QDate(2024, 3, 31);
    QTest::newRow("autumn") << QDate(2024, 10, 27);
}

void tst_ShortStampReader::readsAsQDateTimeOnSummerTimeChangeDays()
{
    QFETCH(QDate, day);
    // QDateTime resolves the repeated autumn hour from the hour it last converted, so the
    // references are built first, in time order, as stamps arrive.
    constexpr int stepSeconds = 7 * 60 + 13;
    QList<QTime> times;
    QList<QDateTime> references;
    // A step of 433 seconds gives 200 times in the day with varying minutes and seconds, and puts
    // at least eight of them in a changed hour.
    for (int second = 0; second < 24 * 3600; second += stepSeconds) {
        times.append(QTime(0, 0).addSecs(second));
        references.append(QDateTime(day, times.last()));
    }
    ShortStampReader reader;
    // The zeros are no format letters and are copied as they stand, so this is a full stamp for
    // midnight. It gives the reader the date that the six-digit stamps below leave out.
    reader.read(day.toString(QStringLiteral("yyyyMMdd000000")).toLatin1());
    int invalid = 0;
    for (int i = 0; i < times.size(); ++i) {
        reader.read(times.at(i).toString(QStringLiteral("HHmmss")).toLatin1());
        const QDateTime read = reader.dateTime();
        QCOMPARE(read.isValid(), references.at(i).isValid());
        if (!read.isValid()) {
            ++invalid;
            continue;
        }
        // In autumn one wall-clock hour stands for two moments, so equal times of day would not
        // prove equal stamps; the milliseconds since the epoch do.
        QCOMPARE(read.toMSecsSinceEpoch(), references.at(i).toMSecsSinceEpoch());
        QCOMPARE(read.time(), times.at(i));
    }
    // Comparing the two conditions works both ways: March must have at least one invalid time,
    // October none.
    QCOMPARE(invalid > 0, day.month() == 3); // the spring gap holds no time
}

QTEST_GUILESS_MAIN(tst_ShortStampReader)
#include "tst_shortstampreader.moc"
