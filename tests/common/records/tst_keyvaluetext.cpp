// Copyright (c) Vistrel developers
#include "records/keyvaluetext.h"

#include <QTest>

namespace {

// Joins the pieces with a slash so that a row can state its expected result as one string. This
// works because no test text contains a slash.
QString joined(const std::vector<std::string> &pieces)
{
    QStringList list;
    for (const std::string &piece : pieces)
        list.append(QString::fromStdString(piece));
    return list.join(QLatin1Char('/'));
}

} // namespace

// Checks the helpers that take apart small texts: splitting at separators, turning a time into
// minutes, and reading key and value pairs as a list or a map. They work on std::string, so the
// rows hold QString for the data table and are converted at the call.
class tst_KeyValueText : public QObject
{
    Q_OBJECT
private slots:
    void splitTextSwallowsEmptyPieces_data();
    void splitTextSwallowsEmptyPieces();
    void timeTextToMinutes_data();
    void timeTextToMinutes();
    void keyValueListAndMap();
    void emptyKeyIsAKey();
};

void tst_KeyValueText::splitTextSwallowsEmptyPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separators");
    QTest::addColumn<QString>("pieces");
    QTest::newRow("repeated separators") << ";;a;;b;"
                                         << ";"
                                         << "a/b";
    // The separators are a set of characters, not one string to look for. The colon and the blank
    // each split, and the empty piece between them disappears.
    QTest::newRow("two separators") << "a: b"
                                    << ": "
                                    << "a/b";
    QTest::newRow("no separator") << "abc"
                                  << ";"
                                  << "abc";
    QTest::newRow("empty") << ""
                           << ";"
                           << "";
    QTest::newRow("separators only") << ";;;"
                                     << ";"
                                     << "";
}

void tst_KeyValueText::splitTextSwallowsEmptyPieces()
{
    QFETCH(QString, text);
    QFETCH(QString, separators);
    QFETCH(QString, pieces);
    QCOMPARE(joined(records::splitText(text.toStdString(), separators.toStdString())), pieces);
}

void tst_KeyValueText::timeTextToMinutes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");
    QTest::newRow("08:30") << "08:30" << 510;
    QTest::newRow("8:5") << "8:5" << 485;
    // Without both parts the result is 0, not 8 hours; the row after it does the same for minutes
    // alone.
    QTest::newRow("hours only") << "8" << 0;
    QTest::newRow("minutes only") << ":30" << 0;
    // 25 * 60 + 99 = 1599. Hours and minutes may go past a clock's limits, and the third part is
    // ignored.
    QTest::newRow("no range check") << "25:99:10" << 1599;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blank before minutes") << "1: 5" << 65;
}

void tst_KeyValueText::timeTextToMinutes()
{
    QFETCH(QString, text);
    QFETCH(int, minutes);
    QCOMPARE(records::timeTextToMinutes(text.toStdString()), minutes);
}

void tst_KeyValueText::keyValueListAndMap()
{
    const std::string text = "A=1;B;C=x=y;A=2";
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // B has no equals sign and is dropped, and C is split at its first one only, which leaves x=y
    // as the value. The list keeps both A pairs in order. The outer parentheses stop the macro
    // from taking the commas inside the braces as separate arguments.
    QCOMPARE(records::parseKeyValueList(text), (Pairs{{"A", "1"}, {"C", "x=y"}, {"A", "2"}}));
    // A map holds one value for a key, and the later A=2 replaces A=1.
    QCOMPARE(records::parseKeyValueMap(text),
             (std::map<std::string, std::string>{{"A", "2"}, {"C", "x=y"}}));
    // Nothing is trimmed.
    QCOMPARE(records::parseKeyValueList(" k = v ;"), (Pairs{{" k ", " v "}}));
    QVERIFY(records::parseKeyValueList("").empty());
}

void tst_KeyValueText::emptyKeyIsAKey()
{
    // An equals sign at the start gives an empty key, which is kept, while the final semicolon
    // adds no pair.
    QCOMPARE(records::parseKeyValueMap("=v;"), (std::map<std::string, std::string>{{"", "v"}}));
}

QTEST_GUILESS_MAIN(tst_KeyValueText)
#include "tst_keyvaluetext.moc"
