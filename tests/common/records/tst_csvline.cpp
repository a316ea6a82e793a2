// Copyright (c) Vistrel developers
#include "latin1text.h"
#include "records/csvline.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

namespace {

// The look-ahead the older readers split with; the splitter must give its result.
QStringList splitByPattern(const QString &line)
{
    // A comma matches only when an even number of quotes follows it up to the end of the line, so
    // the count runs from the right. The static object compiles the pattern once for all calls.
    static const QRegularExpression pattern(
        QStringLiteral(",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))"));
    return line.split(pattern);
}

} // namespace

// Checks the splitter against the pattern above, then field unquoting and the line writer. Qt Test
// runs each private slot and takes the rows of a test from the slot of the same name ending in
// _data, so the two names must change together.
class tst_CsvLine : public QObject
{
    Q_OBJECT
private slots:
    void splitsAsThePatternDoes_data();
    void splitsAsThePatternDoes();
    void splitsRandomLinesAsThePatternDoes();
    void fieldText_data();
    void fieldText();
    void writerQuotesWhatNeedsIt();
    void writerRefusesLineBreaks();
};

void tst_CsvLine::splitsAsThePatternDoes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("fieldCount");
    QTest::newRow("empty line") << QString() << 1;
    QTest::newRow("empty fields kept") << QStringLiteral(",,") << 3;
    QTest::newRow("commas in quotes") << QStringLiteral("1,\"a,b,c\",x") << 3;
    QTest::newRow("doubled quotes") << QStringLiteral("1,\"say \"\"hi, there\"\"\",2") << 3;
    // One quote follows the first comma and none the second, so only the second splits: the fields
    // are 1,\" without the backslash, and 2.
    QTest::newRow("lone quote field") << QStringLiteral("1,\",2") << 2;
    // Three quotes follow the first comma, two the second and none the third, so the last two
    // split and give three fields.
    QTest::newRow("unbalanced quotes") << QStringLiteral("a,\"b,c\"d\",e") << 3;
    QTest::newRow("quote at the end") << QStringLiteral("a,b,\"") << 1;
}

void tst_CsvLine::splitsAsThePatternDoes()
{
    QFETCH(QString, line);
    QFETCH(int, fieldCount);
    const QStringList fields = records::splitCsvLine(line);
    QCOMPARE(fields, splitByPattern(line));
    QCOMPARE(fields.size(), fieldCount);
}

void tst_CsvLine::splitsRandomLinesAsThePatternDoes()
{
    // Lines of commas, quotes and letters in every mix, odd quote counts included.
    QRandomGenerator random(12);
    // Commas and quotes stand twice to be drawn more often, two chances in seven each. With the
    // fixed seed every run tests the same lines.
    const QString alphabet = QStringLiteral(",,\"\"ab ");
    constexpr int lineCount = 2000;
    constexpr int longestLine = 40;
    for (int n = 0; n < lineCount; ++n) {
        QString line;
        // The upper bound is exclusive: lengths run from 0 to 39, so empty lines occur too.
        const int length = random.bounded(longestLine);
        for (int i = 0; i < length; ++i)
            line += alphabet.at(random.bounded(alphabet.size()));
        QCOMPARE(records::splitCsvLine(line), splitByPattern(line));
    }
}

void tst_CsvLine::fieldText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("abc") << QStringLiteral("abc");
    QTest::newRow("quoted") << QStringLiteral("\"a,b\"") << QStringLiteral("a,b");
    QTest::newRow("doubled quotes")
        << QStringLiteral("\"5\"\" pipe\"") << QStringLiteral("5\" pipe");
    QTest::newRow("two quotes") << QStringLiteral("\"\"") << QString();
    // A single quote can't be both the opening and the closing one, yet it gives empty text, while
    // a longer field with only an opening quote stays as it is.
    QTest::newRow("lone quote") << QStringLiteral("\"") << QString();
    QTest::newRow("quote at the start only") << QStringLiteral("\"ab") << QStringLiteral("\"ab");
}

void tst_CsvLine::fieldText()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QCOMPARE(records::csvFieldText(field), text);
}

// Plain add quotes a text only for a comma or quote in it, doubling inner quotes; addQuoted puts
// quotes even around empty text.
void tst_CsvLine::writerQuotesWhatNeedsIt()
{
    records::CsvLineWriter writer("test");
    writer.add(7)
        .add(std::string("plain"), "a")
        .add(std::string("a,b"), "b")
        .add(std::string("5\" pipe"), "c")
        .addQuoted(std::string(), "d")
        .addQuoted(QStringLiteral("caf\u00e9"), "e");
    const std::string line = writer.line();
    QCOMPARE(q(line), QStringLiteral("7,plain,\"a,b\",\"5\"\" pipe\",\"\",\"caf\u00e9\"\n"));

    // What the writer wrote reads back field for field.
    const QStringList fields = records::splitCsvLine(q(line).chopped(1));
    QCOMPARE(fields.size(), 6);
    QCOMPARE(records::csvFieldText(fields.at(2)), QStringLiteral("a,b"));
    QCOMPARE(records::csvFieldText(fields.at(3)), QStringLiteral("5\" pipe"));
    QCOMPARE(records::csvFieldText(fields.at(5)), QStringLiteral("caf\u00e9"));
}

// One bad field empties the whole line, even when a good field is added after it. The error must
// carry the name given with the bad field, so the second argument of add matters here.
void tst_CsvLine::writerRefusesLineBreaks()
{
    for (const char *text : {"two\nlines", "carriage\rreturn"}) {
        records::CsvLineWriter writer("station");
        writer.add(1).addQuoted(std::string(text), "RTUNAME").add(std::string("x"), "ITEM");
        QString error;
        QVERIFY(writer.line(&error).empty());
        QVERIFY2(error.contains(QLatin1String("RTUNAME")), qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("line break")), qPrintable(error));
    }
}

QTEST_GUILESS_MAIN(tst_CsvLine)
#include "tst_csvline.moc"
