// Copyright (c) Vistrel developers
#include "quality/validationanswer.h"
#include "testtext.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// "stamp value flags corrected by correction-stamp operation comment" of each sample.
QStringList lines(const validationanswer::Samples &samples)
{
    QStringList out;
    for (const ValidationSample &sample : samples) {
        // Empty fields still take their place in the join. A missing corrected value and user
        // therefore show as three spaces in a row, as in "0000   03 08:00", while trimming removes
        // the empty fields at the end.
        out.append(QStringList{
            sample.stamp.toString(s("yyyy-MM-dd HH:mm:ss.zzz")), sample.measuredValue,
            sample.minFlag + sample.maxFlag + sample.posDeltaFlag + sample.negDeltaFlag,
            sample.correctedValue, sample.correctedBy,
            sample.correctionStamp.toString(s("dd HH:mm")), sample.operation, sample.comment}
                       .join(QLatin1Char(' '))
                       .trimmed());
    }
    return out;
}

} // namespace

// The tests give read() the text of an answer, or a packed payload, and check the reference it
// returns along with the samples it collects. A sample is compared as one line of text made by
// lines(), so a row can state it in a single string.
class tst_ValidationAnswer : public QObject
{
    Q_OBJECT
private slots:
    void readsRecords_data();
    void readsRecords();
    void keepsViolatingSamplesApart();
    void unpacksCompressedPayloads();
};

// A semicolon ends the head and each record, and a bar separates fields. The head may hold more
// than the reference: from "L12|Level" the part before the bar is returned.
void tst_ValidationAnswer::readsRecords_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QStringList>("samples");
    QTest::newRow("stamp and value only, then two digits")
        << QByteArray("L12|Level;20240102030405|1.5;10|2.5") << s("L12")
        << QStringList{s("2024-01-02 03:04:05.000 1.5"), s("2024-01-02 03:04:10.000 2.5")};
    QTest::newRow("milliseconds only from 17 digits")
        << QByteArray("L12;20240102030405123|1;07|2") << s("L12")
        << QStringList{s("2024-01-02 03:04:05.123 1"), s("2024-01-02 03:04:07.000 2")};
    // The fields run stamp, value, four flags, corrected value, user, correction stamp, operation,
    // second user, comment. The second user, "piet", takes the place of "jan".
    QTest::newRow("a correction with a second user and a comment")
        << QByteArray("L12;20240102030405|1.5|1|0|0|0|1.4|jan|20240103080000|Manual|piet|checked")
        << s("L12")
        << QStringList{s("2024-01-02 03:04:05.000 1.5 1000 1.4 piet 03 08:00 Manual checked")};
    // With the operation empty, 1.4 and "jan" are dropped, yet the correction stamp is kept.
    QTest::newRow("no operation: neither corrected value nor user")
        << QByteArray("L12;20240102030405|1.5|0|0|0|0|1.4|jan|20240103080000||") << s("L12")
        << QStringList{s("2024-01-02 03:04:05.000 1.5 0000   03 08:00")};
    QTest::newRow("the same stamp twice: the second remains")
        << QByteArray("L12;20240102030405|1;20240102030405|2") << s("L12")
        << QStringList{s("2024-01-02 03:04:05.000 2")};
    // "3000" would be a minute and a second but has no date to go with it. The lone stamp has no
    // value field, so the sample comes from the last record.
    QTest::newRow("skipped: too few fields, no year yet, an empty record")
        << QByteArray("L12;3000|9;;20240102030405;20240102030405|1") << s("L12")
        << QStringList{s("2024-01-02 03:04:05.000 1")};
    // Three digits are no stamp form, so "123" stands for 03:04:05 again. That makes it a
    // duplicate, and its value 2 replaces the 1.
    QTest::newRow("a stamp of another length takes the one before")
        << QByteArray("L12;20240102030405|1;123|2") << s("L12")
        << QStringList{s("2024-01-02 03:04:05.000 2")};
    QTest::newRow("one header character and an empty record")
        << QByteArray("X;") << s("X") << QStringList();
    QTest::newRow("no head") << QByteArray(";20240102030405|1") << QString() << QStringList();
    QTest::newRow("no separator") << QByteArray("20240102030405|1") << QString() << QStringList();
    QTest::newRow("empty") << QByteArray() << QString() << QStringList();
}

void tst_ValidationAnswer::readsRecords()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reference);
    QFETCH(QStringList, samples);
    validationanswer::Samples all;
    QCOMPARE(validationanswer::read(text, all), reference);
    QCOMPARE(lines(all), samples);
}

void tst_ValidationAnswer::keepsViolatingSamplesApart()
{
    validationanswer::Samples all;
    validationanswer::Samples violating;
    // Flags 0, empty, a dash and -1 pass; 1 or more violates. A record that takes the stamp
    // before and passes replaces the sample in all, not among the violating ones.
    validationanswer::read("T;20240102030400|1|0|0|0|0||||||;05|2|||-|-1||||||;06|3|0|2|0|0||||||;"
                           "123|4|0|0|0|0||||||",
                           all, &violating);
    // The records yield the seconds 00, 05 and 06, the last with a maximum flag of 2. "123"
    // repeats second 06 and passes: value 4 replaces 3 among all samples, and the count stays at
    // three.
    QCOMPARE(all.size(), 3);
    QCOMPARE(violating.size(), 1);
    QCOMPARE(violating.first().measuredValue, s("3"));
    QCOMPARE(all.last().measuredValue, s("4"));
}

void tst_ValidationAnswer::unpacksCompressedPayloads()
{
    validationanswer::Samples all;
    // The payload is what qCompress() makes: four bytes with the unpacked size, then the data.
    QCOMPARE(validationanswer::read(-1, qCompress("L12;20240102030405|1.5"), all), s("L12"));
    QCOMPARE(all.size(), 1);
    all.clear();
    // Damaged data and a size field beyond the cap read as an empty answer.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("compressed data claims")));
    // The first four bytes claim 2147483647 bytes of unpacked data. The length 11 is those four
    // bytes plus the seven letters of "garbage"; neither a reference nor a sample may come of it.
    QCOMPARE(validationanswer::read(1, QByteArray("\x7f\xff\xff\xffgarbage", 11), all), QString());
    QVERIFY(all.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ValidationAnswer)
#include "tst_validationanswer.moc"
