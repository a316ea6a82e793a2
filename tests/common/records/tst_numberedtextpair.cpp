// Copyright (c) Vistrel developers
#include "records/numberedtextpair.h"

#include <QTest>

// Checks a number with two texts in its two written forms, one separated by "{}" and one by bars.
// A data table drives both readers through the same test body, and a text that was read must be
// written back unchanged. The readers return 1 on success, 0 for a text with too few fields and -1
// for an empty one.
class tst_NumberedTextPair : public QObject
{
    Q_OBJECT
private slots:
    void bothForms_data();
    void bothForms();
    void writersRefuseSeparators();
};

void tst_NumberedTextPair::bothForms_data()
{
    QTest::addColumn<bool>("bar");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::newRow("braces") << false << "5{}x{}y" << 1;
    // The brace reader finds no "{}" here, so the whole text is a single field.
    QTest::newRow("braces, bars refused") << false << "5|x|y" << 0;
    QTest::newRow("braces, empty") << false << "" << -1;
    QTest::newRow("bars") << true << "5|x|y" << 1;
    QTest::newRow("bars, two fields") << true << "5|x" << 0;
    QTest::newRow("bars, empty") << true << "" << -1;
}

void tst_NumberedTextPair::bothForms()
{
    QFETCH(bool, bar);
    QFETCH(QString, text);
    QFETCH(int, result);
    NumberedTextPair pair;
    // The preset 9 shows whether a refused text touched the pair; it becomes 5 just when the read
    // succeeds.
    pair.setNumber(9);
    QCOMPARE(bar ? NumberedTextPair::fromBarText(pair, text)
                 : NumberedTextPair::fromText(pair, text),
             result);
    QCOMPARE(pair.number(), result == 1 ? 5 : 9);
    if (result == 1) {
        QCOMPARE(pair.secondText(), std::string("y"));
        QCOMPARE(QString::fromStdString(bar ? NumberedTextPair::toBarText(pair)
                                            : NumberedTextPair::toText(pair)),
                 text);
    }
}

void tst_NumberedTextPair::writersRefuseSeparators()
{
    NumberedTextPair pair;
    pair.setFirstText("a{}b");
    QVERIFY(NumberedTextPair::toText(pair).empty());
    QVERIFY(NumberedTextPair::toBarText(pair).empty()); // it travels in "{}" lists too
    // A lone brace is no separator, so the brace form accepts this text; the bar form refuses it
    // for its bar.
    pair.setFirstText("a|b{");
    QVERIFY(!NumberedTextPair::toText(pair).empty());
    QVERIFY(NumberedTextPair::toBarText(pair).empty());
}

QTEST_GUILESS_MAIN(tst_NumberedTextPair)
#include "tst_numberedtextpair.moc"
