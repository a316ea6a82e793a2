// Copyright (c) Vistrel developers
// The player's history: answers read into samples by the running-stamp rule, the value valid
// at a moment, the alarm states, and the texts of the requests.
#include "analysis/analysishistory.h"
#include "analysis/analysisrequests.h"
#include "testtext.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <map>

namespace {
// Checks how history answers become samples on a time grid, which value holds at a moment, how
// alarm events add up to state words, and what request texts look like. A test feeds raw answer
// bytes to a fresh AnalysisHistory, after setting the step where trend data is involved, and then
// reads back samples, values or states. SteppingLookup walks the same history stamp by stamp and
// serves as the yardstick for the direct search in a randomised comparison. Stamps are numbers of
// the form yyyyMMddHHmmss, so comparing two of them compares the moments.
QDateTime historyMoment(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMddHHmmss"));
}

/// The samples of a tag as "stamp=value".
QStringList historySamples(const AnalysisHistory &history, const QString &tag)
{
    QStringList listed;
    for (const AnalysisHistory::Sample &sample : history.samples(tag))
        listed.append(QString::number(sample.stamp) + QLatin1Char('=') + sample.value);
    return listed;
}

/// The older lookup, step by step over the grid: exact stamp, else back from the current time
/// to the begin, or forward from the previous time rounded to the step.
class SteppingLookup
{
public:
    SteppingLookup(const AnalysisHistory &history, const QDateTime &begin, int step)
        : m_history(history), m_begin(begin), m_step(step), m_previous(begin)
    {}

    // The map is carried from move to move by the caller. A tag for which no sample is found keeps
    // the text it had before, so the result depends on the path taken and not only on the current
    // moment.
    void moveTo(const QDateTime &current, std::map<QString, QString> &shown)
    {
        const qint64 now = AnalysisHistory::stampOf(current);
        QDateTime rounded = m_previous;
        // The minute is cut down to the step and the seconds go: with step 15 a previous moment of
        // 10:37 becomes 10:30. The walk then starts on a stamp where samples can lie.
        rounded.setTime(QTime(rounded.time().hour(), rounded.time().minute() / m_step * m_step));
        for (const QString &tag : m_history.tags()) {
            // With the begin equal to the moment, valueAt can only return a sample at exactly that
            // stamp. The walks below probe single stamps the same way.
            if (const QString *exact = m_history.valueAt(tag, now, now)) {
                shown[tag] = *exact;
                continue;
            }
            if (current < rounded) {
                // Going back, the first hit is the latest sample at or before the current moment,
                // so the loop stops there. The begin itself is still probed.
                for (QDateTime t = current; t >= m_begin; t = t.addSecs(-60 * m_step)) {
                    const qint64 at = AnalysisHistory::stampOf(t);
                    if (const QString *value = m_history.valueAt(tag, at, at)) {
                        shown[tag] = *value;
                        break;
                    }
                }
            } else if (rounded < current) {
                const QString *last = nullptr;
                // Going forward, the last hit before the current moment wins, so the loop must run
                // to its end. The current stamp is left out because the exact probe above has
                // already missed it.
                for (QDateTime t = rounded; t < current; t = t.addSecs(60 * m_step)) {
                    const qint64 at = AnalysisHistory::stampOf(t);
                    if (const QString *value = m_history.valueAt(tag, at, at))
                        last = value;
                }
                if (last)
                    shown[tag] = *last;
            }
        }
        // Set only after the tags are done: the next call uses it to tell forward from backward
        // and as the start of its forward walk.
        m_previous = current;
    }

private:
    // Held by reference, so the history must outlive the lookup.
    const AnalysisHistory &m_history;
    QDateTime m_begin;
    int m_step;
    QDateTime m_previous;
};
} // namespace

// There is no shared fixture: tests that need a history build their own, so samples of one data
// row cannot leak into the next.
class tst_AnalysisHistory : public QObject
{
    Q_OBJECT
private slots:
    void readsTrendAnswersWithRunningStamps_data();
    void readsTrendAnswersWithRunningStamps();
    void readsMetaTagRecords();
    void findsTheValueValidAtAMoment();
    void searchEqualsSteppingWhereTheStepDividesTheHour_data();
    void searchEqualsSteppingWhereTheStepDividesTheHour();
    void findsStampsOfTheHourGridAtOddSteps();
    void computesAlarmStateWords_data();
    void computesAlarmStateWords();
    void keepsAlarmEventsOfOneStamp();
    void writesRequests();
    void findsReferencedFiles();
};

// An answer is the tag followed by records of stamp, bar and value, parted by semicolons. A stamp
// of 14 digits sets the running stamp, and one of 4 digits replaces only its minute and second.
// With step 5, 12:03:12 is stored at 12:00:00, and 0500 then gives 12:05:00.
void tst_AnalysisHistory::readsTrendAnswersWithRunningStamps_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("full stamp then minute and second")
        << 5 << QByteArray("T;20261214120312|1.5;0500|2")
        << QStringList{s("20261214120000=1.5"), s("20261214120500=2")};
    // The second stamp has 15 digits and does not move the running stamp. Its value therefore
    // lands on 12:00:00 again and replaces the 1.
    QTest::newRow("long stamp overwrites the previous")
        << 5 << QByteArray("T;20261214120312|1;202612141205000|2")
        << QStringList{s("20261214120000=2")};
    // Until a 14-digit stamp has come there is no running stamp, so the values 1 and 2 have
    // nowhere to go and only the record of 13:00:00 is kept.
    QTest::newRow("long or short stamp first is dropped")
        << 5 << QByteArray("T;202612141205000|1;0500|2;20261214130000|3")
        << QStringList{s("20261214130000=3")};
    // With step 15 the moments 12:10, 12:14 and 12:00 all fall on 12:00:00, so the last value, 0,
    // remains. The malformed records in between add no stamp of their own.
    QTest::newRow("last sample of a step wins, value keeps its bars")
        << 15 << QByteArray("T;20261214121000|1;1400|2|x;;|9;bad;20261214120000|0")
        << QStringList{s("20261214120000=0")};
    // Samples are listed by rising stamp whatever the order of arrival. The third stamp has the
    // right length but is no number, and leaves no sample.
    QTest::newRow("out of order and not a number")
        << 1 << QByteArray("T;20261214121000|1;20261214120500|2;2026121412xx00|3")
        << QStringList{s("20261214120500=2"), s("20261214121000=1")};
    QTest::newRow("no tag") << 5 << QByteArray(";20261214120312|1") << QStringList();
    // Step zero must not reach a division; it acts as one minute, so 12:03:12 loses only its
    // seconds.
    QTest::newRow("step zero counts as one")
        << 0 << QByteArray("T;20261214120312|1") << QStringList{s("20261214120300=1")};
}

void tst_AnalysisHistory::readsTrendAnswersWithRunningStamps()
{
    QFETCH(int, step);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, expected);
    AnalysisHistory history;
    history.setStep(step);
    history.addTrendData(answer);
    QCOMPARE(historySamples(history, s("T")), expected);
}

void tst_AnalysisHistory::readsMetaTagRecords()
{
    // A record needs a name and a bar, so "|2", "B" and the empty tail are skipped. The split is
    // at the first bar only, which is why C keeps "x|y" as its value.
    const auto values = AnalysisHistory::metaTagValues("A|1;|2;B;C|x|y;");
    QCOMPARE(values, (QVector<QPair<QString, QString>>{{s("A"), s("1")}, {s("C"), s("x|y")}}));
}

void tst_AnalysisHistory::findsTheValueValidAtAMoment()
{
    AnalysisHistory history;
    history.setStep(5);
    // The short stamp 3000 means minute 30, second 00, so the tag holds a from 10:00 and b from
    // 10:30.
    history.addTrendData("T;20261214100000|a;3000|b");
    const qint64 begin = 20261214095500;
    const auto at = [&](qint64 stamp) {
        const QString *value = history.valueAt(s("T"), stamp, begin);
        // valueAt returns a null pointer when nothing is valid; the text "none" stands for that,
        // so the checks can compare plain texts.
        return value ? *value : s("none");
    };
    QCOMPARE(at(20261214095500), s("none"));
    QCOMPARE(at(20261214100000), s("a"));
    QCOMPARE(at(20261214102500), s("a"));
    QCOMPARE(at(20261214103500), s("b"));
    // Asking for an earlier moment after a later one must give a again: the answer may not depend
    // on the previous question.
    QCOMPARE(at(20261214102000), s("a"));
    // A sample before the begin is not valid in the period.
    QCOMPARE(history.valueAt(s("T"), 20261214102000, 20261214100500), nullptr);
    QCOMPARE(history.valueAt(s("other"), 20261214102000, begin), nullptr);
}

// These steps divide 60, so a walk by whole steps meets every stamp of the hour grid. Only then
// can walking and searching be expected to agree; step 7 has its own test.
void tst_AnalysisHistory::searchEqualsSteppingWhereTheStepDividesTheHour_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("1") << 1;
    QTest::newRow("5") << 5;
    QTest::newRow("15") << 15;
}

void tst_AnalysisHistory::searchEqualsSteppingWhereTheStepDividesTheHour()
{
    QFETCH(int, step);
    // The seed is fixed for each step, so a failing run can be repeated with the same samples and
    // moves.
    QRandomGenerator random(uint(step) * 7919u);
    const QDateTime begin = historyMoment("20261214100000");
    const int range = 6 * 60;
    AnalysisHistory history;
    history.setStep(step);
    for (int t = 0; t < 5; ++t) {
        QByteArray answer = "T" + QByteArray::number(t);
        for (int minute = 0; minute <= range; minute += step) {
            // About one grid moment in four gets a sample, which leaves gaps to search across. The
            // value is the minute offset from the begin, so a wrong hit shows which sample was
            // taken.
            if (random.bounded(4) == 0)
                answer += ';' + begin.addSecs(60 * minute).toString(s("yyyyMMddHHmmss")).toLatin1() +
                          '|' + QByteArray::number(minute);
        }
        history.addTrendData(answer);
    }
    SteppingLookup stepping(history, begin, step);
    // Both maps live through all moves. Neither lookup removes a tag without a valid value, so
    // stale texts must match as well.
    std::map<QString, QString> walked;
    std::map<QString, QString> searched;
    int position = 0;
    for (int move = 0; move < 400; ++move) {
        static const int moves[] = {1, -1, 5, -5, 1, 1};
        // The bound of 6 must equal the size of the table. The moves add up to +2 steps per six,
        // so the position drifts forward while still jumping back, and the clamp keeps it between
        // 0 and 360 minutes.
        position = std::clamp(position + moves[random.bounded(6)] * step, 0, range / step * step);
        const QDateTime current = begin.addSecs(60 * position);
        stepping.moveTo(current, walked);
        history.forEachValueAt(AnalysisHistory::stampOf(current), AnalysisHistory::stampOf(begin),
                               [&](const QString &tag, const QString &value) {
                                   searched[tag] = value;
                               });
        // Comparing after every move stops the test at the first move where the two differ.
        QCOMPARE(searched, walked);
    }
}

void tst_AnalysisHistory::findsStampsOfTheHourGridAtOddSteps()
{
    // Stamps are rounded within their hour; the player moves from 12:00 by 7 minutes.
    AnalysisHistory history;
    // Steps of 7 from 12:00 pass 12:56, 13:03 and 13:10, yet the samples lie at 13:00 and 13:07. A
    // walk over the player's own moments would miss both, whereas the search takes the latest
    // stamp not after the moment: 13:10 finds 13:07, and 13:03 finds 13:00.
    history.setStep(7);
    history.addTrendData("T;20261214130000|13:00;0700|13:07");
    const qint64 begin = 20261214120000;
    QCOMPARE(*history.valueAt(s("T"), 20261214131000, begin), s("13:07"));
    QCOMPARE(*history.valueAt(s("T"), 20261214130300, begin), s("13:00"));
    QCOMPARE(history.valueAt(s("T"), 20261214125600, begin), nullptr);
}

// The order of the events counts, not just their set. Event 1 gives word 3; a following 2 adds 4
// to make 7, and a 0 then takes off 1 to leave 6. If the 0 comes first, 3 drops to 2, and the
// later 2 brings it to 0.
void tst_AnalysisHistory::computesAlarmStateWords_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("1, 2, 0") << QByteArray("20261214100000|A|1|High|1;0500|A|1|High|2;1000|A|1|High|0")
                             << QStringList{s("3"), s("7"), s("6")};
    QTest::newRow("1, 0, 2") << QByteArray("20261214100000|A|1|High|1;0500|A|1|High|0;1000|A|1|High|2")
                             << QStringList{s("3"), s("2"), s("0")};
}

void tst_AnalysisHistory::computesAlarmStateWords()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, words);
    AnalysisHistory history;
    history.setAlarmEvents(answer, [](const QString &station) {
        return station == QLatin1String("1") ? s("Gemaal") : QString();
    });
    // Loading the events already lists the tag with word 0, before any moment has been computed.
    // One second before the first event, the computed states give no text for it.
    QCOMPARE(history.alarmStates().value(s("A")), s("0"));
    QCOMPARE(history.computeAlarmStates(historyMoment("20261214095959")).value(s("A")), QString());
    QStringList seen;
    // Each moment is exactly the stamp of one event, so an event counts from its own second on.
    for (const char *moment : {"20261214100000", "20261214100500", "20261214101000"})
        seen.append(history.computeAlarmStates(historyMoment(moment)).value(s("A")).section(QLatin1Char('|'), 0, 0));
    QCOMPARE(seen, words);
    // After the word come the stamp of the last event, the station name supplied by the callback
    // and the alarm text.
    QCOMPARE(history.alarmStates().value(s("A")).section(QLatin1Char('|'), 1),
             s("20261214101000|Gemaal|High"));
    // An invalid moment leaves the states as they are; an empty answer keeps the events.
    history.computeAlarmStates(QDateTime());
    history.setAlarmEvents(QByteArray(), {});
    QCOMPARE(history.alarmStates().value(s("A")).section(QLatin1Char('|'), 0, 0), words.last());
}

void tst_AnalysisHistory::keepsAlarmEventsOfOneStamp()
{
    AnalysisHistory history;
    // An empty stamp repeats the running one, and 0000 sets its minute and second, so three events
    // share 10:00:00. The record "short|B" has too few fields and the last one has no tag, so
    // neither counts. Without a callback the station stays as its number.
    history.setAlarmEvents("20261214100000|A|2|Low|1;|A|2|Low|2;short|B;0000|B|9|Pump|1;||2|t|1",
                           {});
    QCOMPARE(history.alarmEventCount(), 3);
    const QMap<QString, QString> states = history.computeAlarmStates(historyMoment("20261214100000"));
    // Both events of A apply in the order they came, 1 and then 2, giving 7. If events were keyed
    // by stamp alone, one would replace the other.
    QCOMPARE(states.value(s("A")), s("7|20261214100000|2|Low"));
    QCOMPARE(states.value(s("B")), s("3|20261214100000|9|Pump"));
    QCOMPARE(states.keys(), (QStringList{s("A"), s("B")}));
}

void tst_AnalysisHistory::writesRequests()
{
    const QDateTime begin = historyMoment("20261214100000");
    const QDateTime end = historyMoment("20261215170500");
    QCOMPARE(analysisrequests::historyRequest(begin, end, {s("001.NIVEAU"), s("002.P1")}),
             QByteArray("20261214100000;20261215170500;001.NIVEAU;002.P1"));
    // Without tags the text ends after the second stamp, with no trailing semicolon.
    QCOMPARE(analysisrequests::historyRequest(begin, end, {}),
             QByteArray("20261214100000;20261215170500"));
    // Here each part is an entry of its own with a key before the bar, and LokRef is repeated for
    // each station.
    QCOMPARE(analysisrequests::alarmRequest(begin, end, {s("1"), s("12")}),
             (QStringList{s("BeginDate|20261214100000"), s("EndDate|20261215170500"),
                          s("LokRef|1"), s("LokRef|12")}));
}

void tst_AnalysisHistory::findsReferencedFiles()
{
    // Names come back in upper case, in order of first appearance and without repeats, so
    // gemaal.TOF adds nothing after Gemaal.tof. A wmf is listed as SVG. The tail from the last #
    // is cut, as in a#b.tof#9, but a # that leads the name stays. The lines with Naam and X yield
    // no file, while a bare name without a key does.
    const QByteArray text = "<EMF>\r\n   FILENAME=logo.wmf\r\n<MINITOF>\r\n"
                            "   FILENAME=Gemaal.tof#12\r\n   Naam=pomp.tof\r\n"
                            "   FILENAME=gemaal.TOF\r\n   OPTABLE=kader.dvt\r\n"
                            "   X=a.svg=b\r\nplain.bmp\r\n   FILENAME=#x.tof\r\n"
                            "   FILENAME=a#b.tof#9\r\n";
    QCOMPARE(analysisrequests::referencedFiles(text),
             (QStringList{s("LOGO.SVG"), s("GEMAAL.TOF"), s("KADER.DVT"), s("PLAIN.BMP"),
                          s("#X.TOF"), s("A#B.TOF")}));
}

// The class with Q_OBJECT is defined in this source file, so the include of its .moc output below
// has to stay, or the meta object is not linked in.
QTEST_MAIN(tst_AnalysisHistory)
#include "tst_analysishistory.moc"
