// Copyright (c) Vistrel developers
#include "roster/schedulepattern.h"

#include "testtext.h"

#include <QTest>

namespace {

// Applies schedule patterns to a map of month texts and checks which half hours end up set. A text
// is keyed by year, month and a two-digit slot number, and holds one byte per half hour, 48 to a
// day, day after day. patternOf() builds the pattern, apply() writes it into the map, and
// dutyRuns() turns one day back into runs that a test can compare. The patterns here use slot 3,
// so the helper and the tests look for keys ending in 03.
constexpr char patternMember = 7;

// Leaves weekdays, offsetDays and repetitions as SchedulePattern sets them; a test that needs them
// fills them in before apply(). Changing the member or the slot here makes dutyRuns() find
// nothing.
SchedulePattern patternOf(SchedulePattern::Mode mode, const QDate &first, const QDate &last,
                          int startHour, bool startHalf, int endHour, bool endHalf)
{
    SchedulePattern pattern;
    pattern.mode = mode;
    pattern.firstDay = first;
    pattern.lastDay = last;
    pattern.startHour = startHour;
    pattern.startHalf = startHalf;
    pattern.endHour = endHour;
    pattern.endHalf = endHalf;
    pattern.member = patternMember;
    pattern.slot = 3;
    return pattern;
}

/// The half hours of the day set to the member, as "first-last" runs.
QString dutyRuns(const QMap<QString, QByteArray> &texts, const QDate &day)
{
    // A month without a text gives an empty array, so its days read as having no duty instead of
    // failing.
    const QByteArray text = texts.value(day.toString(s("yyyyMM")) + s("03"));
    QStringList runs;
    int start = -1;
    // Runs one step past the last half hour: slot 48 counts as off, which closes a duty that lasts
    // until midnight. One from 20:00 opens at 40 and is closed at 48 as "40-47".
    for (int slot = 0; slot <= 48; ++slot) {
        // Day 1 starts at byte 0 and day 2 at byte 48, so slot 16 of the 2nd is byte 64.
        const int index = (day.day() - 1) * 48 + slot;
        const bool on = slot < 48 && index < text.size() && text.at(index) == patternMember;
        if (on && start < 0)
            start = slot;
        if (!on && start >= 0) {
            runs << s("%1-%2").arg(start).arg(slot - 1);
            start = -1;
        }
    }
    return runs.join(QLatin1Char(' '));
}

} // namespace

using Mode = SchedulePattern::Mode;
// Makes the mode usable as a column type in the test data.
Q_DECLARE_METATYPE(SchedulePattern::Mode)

class tst_SchedulePattern : public QObject
{
    Q_OBJECT

private slots:
    void writesHalfHours_data();
    void writesHalfHours();
    void alwaysWritesTheCheckedWeekdays();
    void recurrenceRepeatsTheRange();
    void clearEmptiesAndLengthensShortTexts();
    void uploadsEachMonthWhenItsLastDayIsWritten();
};

void tst_SchedulePattern::writesHalfHours_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("start"); // "HH:mm"
    QTest::addColumn<QString>("end");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("runs");
    // Monday 31 January to Wednesday 2 February crosses a month end, so the longer rows touch two
    // texts.
    const QDate monday(2011, 1, 31);
    const QDate wednesday(2011, 2, 2);
    // A time is twice the hour plus one for the half, and the end is exclusive: 08:00 is slot 16
    // and 17:30 is 35, so the last slot set is 34.
    QTest::newRow("daily 08:00-17:30") << Mode::Daily << monday << wednesday << s("08:00")
                                       << s("17:30") << wednesday << s("16-34");
    QTest::newRow("daily 08:30-17:00") << Mode::Daily << monday << wednesday << s("08:30")
                                       << s("17:00") << monday << s("17-33");
    // An end of 00:00 means the end of the same day, not its beginning.
    QTest::newRow("daily to midnight") << Mode::Daily << monday << monday << s("20:00")
                                       << s("00:00") << monday << s("40-47");
    // A duty from 18:00 to 08:00 is not carried into the next day; nothing is written.
    QTest::newRow("daily start after end") << Mode::Daily << monday << monday << s("18:00")
                                           << s("08:00") << monday << QString();
    // A period is one unbroken stretch: from the start time on the first day, through whole days,
    // to the end time on the last.
    QTest::newRow("period, first day") << Mode::Period << monday << wednesday << s("09:00")
                                       << s("17:00") << monday << s("18-47");
    QTest::newRow("period, day between") << Mode::Period << monday << wednesday << s("09:00")
                                         << s("17:00") << QDate(2011, 2, 1) << s("0-47");
    QTest::newRow("period, last day") << Mode::Period << monday << wednesday << s("09:00")
                                      << s("17:00") << wednesday << s("0-33");
    QTest::newRow("period, last day to :30") << Mode::Period << monday << wednesday << s("09:30")
                                             << s("17:30") << wednesday << s("0-34");
    QTest::newRow("period, one day") << Mode::Period << monday << monday << s("08:00")
                                     << s("12:00") << monday << s("16-23");
    QTest::newRow("recurrence, one day to :30") << Mode::Recurrence << monday << monday
                                                << s("08:30") << s("12:30") << monday
                                                << s("17-24");
    QTest::newRow("period, range reversed") << Mode::Period << wednesday << monday << s("08:00")
                                            << s("12:00") << monday << QString();
}

void tst_SchedulePattern::writesHalfHours()
{
    QFETCH(Mode, mode);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QDate, day);
    QFETCH(QString, runs);
    // Takes the hour from the first two characters and treats a text ending in "30" as the half
    // hour.
    SchedulePattern pattern = patternOf(mode, first, last, start.left(2).toInt(),
                                        start.endsWith(s("30")), end.left(2).toInt(),
                                        end.endsWith(s("30")));
    QMap<QString, QByteArray> texts;
    pattern.apply(texts);
    QCOMPARE(dutyRuns(texts, day), runs);
}

void tst_SchedulePattern::alwaysWritesTheCheckedWeekdays()
{
    SchedulePattern pattern =
        patternOf(Mode::Always, QDate(2011, 3, 1), QDate(2011, 3, 31), 8, false, 9, false);
    // The index matches QDate::dayOfWeek(), where Monday is 1 and Friday 5.
    pattern.weekdays[1] = true; // Monday
    pattern.weekdays[5] = true; // Friday
    QMap<QString, QByteArray> texts;
    pattern.apply(texts);
    for (int day = 1; day <= 31; ++day) {
        const QDate date(2011, 3, day);
        const bool expected = date.dayOfWeek() == 1 || date.dayOfWeek() == 5;
        QCOMPARE(dutyRuns(texts, date), expected ? s("16-17") : QString());
    }
}

void tst_SchedulePattern::recurrenceRepeatsTheRange()
{
    SchedulePattern pattern =
        patternOf(Mode::Recurrence, QDate(2011, 3, 1), QDate(2011, 3, 1), 8, false, 12, false);
    // The repetitions come on top of the first range: 1 March plus three steps of 7 days gives the
    // 8th, 15th and 22nd, and the 29th stays empty.
    pattern.offsetDays = 7;
    pattern.repetitions = 3;
    QMap<QString, QByteArray> texts;
    const QStringList uploads = pattern.apply(texts);
    for (int day = 1; day <= 31; ++day) {
        const bool expected = day == 1 || day == 8 || day == 15 || day == 22;
        QCOMPARE(dutyRuns(texts, QDate(2011, 3, day)), expected ? s("16-23") : QString());
    }
    QCOMPARE(uploads, QStringList{s("201103")});
}

void tst_SchedulePattern::clearEmptiesAndLengthensShortTexts()
{
    QMap<QString, QByteArray> texts;
    // Ten bytes cover no more than the first five hours of 1 March, so apply() has to lengthen the
    // text to the whole month.
    texts.insert(s("20110303"), QByteArray(10, patternMember));
    SchedulePattern pattern =
        patternOf(Mode::Clear, QDate(2011, 3, 1), QDate(2011, 3, 1), 0, true, 1, false);
    pattern.apply(texts);
    const QByteArray text = texts.value(s("20110303"));
    QCOMPARE(text.size(), 31 * 48);
    // Clearing from 00:30 to 01:00 touches slot 1 alone. The length is passed because the literal
    // holds a zero byte, at which a plain C string would end.
    QCOMPARE(text.left(10), QByteArray("\x07\x00\x07\x07\x07\x07\x07\x07\x07\x07", 10));
    QCOMPARE(text.mid(10), QByteArray(31 * 48 - 10, char(0)));
}

void tst_SchedulePattern::uploadsEachMonthWhenItsLastDayIsWritten()
{
    SchedulePattern pattern =
        patternOf(Mode::Daily, QDate(2011, 1, 30), QDate(2011, 2, 2), 8, false, 9, false);
    QMap<QString, QByteArray> texts;
    // The range from 30 January to 2 February names each month once, in order, although February
    // is written for two days.
    QCOMPARE(pattern.apply(texts), (QStringList{s("201101"), s("201102")}));
    QCOMPARE(texts.value(s("20110103")).size(), 31 * 48);
    QCOMPARE(texts.value(s("20110203")).size(), 28 * 48);
}

QTEST_GUILESS_MAIN(tst_SchedulePattern)
#include "tst_schedulepattern.moc"
