// Copyright (c) Vistrel developers
#include "users/blockingrule.h"

#include "testtext.h"

#include <QTest>

using konfex::BlockingRule;

// Checks BlockingRule without a server or a window: its text form, its copying and its comparison.
// The text form is a run of fields parted by "|", nine numbers first and then texts, and a
// data-driven test sends it through fromString() and back through toString(). The other tests show
// which members stand outside that form: the station and group names are there for display, and
// clearing, assigning and the separator check pass them by. Each test builds its own rules, so the
// order of the tests does not matter.
class tst_BlockingRule : public QObject
{
    Q_OBJECT
private slots:
    void aClearedRuleIsNineZerosAndTwentyThreeEmptyTexts();
    void readsAndWritesTheTextForm_data();
    void readsAndWritesTheTextForm();
    void displayTextsSurviveClearAndAssignmentButAreCopied();
    void comparesOnlyTheEditableFields();
};

void tst_BlockingRule::aClearedRuleIsNineZerosAndTwentyThreeEmptyTexts()
{
    const QString text = BlockingRule().toString();
    // Nine zeros need 8 separators among them and the 23 empty texts add one each, which gives the
    // 31 counted next and so 32 fields.
    QCOMPARE(text, s("0|0|0|0|0|0|0|0|0") + QString(23, QLatin1Char('|')));
    QCOMPARE(text.count(QLatin1Char('|')), 31);
}

void tst_BlockingRule::readsAndWritesTheTextForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("written"); // the record's form afterwards
    const QString rule5 = s("5|12|0|0|10|2|20|3|-1|BLOK|||||A|B|P|Q||> 3||60|< 1||30||X|Y|1|X|Y|0");
    QTest::newRow("32 fields, negative repeats left") << rule5 << true << rule5;
    // Fields 0 to 30 are one short of 32, so fromString() returns false and the rule still writes
    // as a cleared one.
    QTest::newRow("31 fields leave the record")
        << rule5.section(QLatin1Char('|'), 0, 30) << false << BlockingRule().toString();
    // What the server sent goes back as it came.
    QTest::newRow("a 33rd field is kept") << rule5 + s("|extra") << true << rule5 + s("|extra");
    // The third and fourth numbers, " 3" and "007", would come back as "3" and "007" would lose
    // its zeros if toString() formatted the values, so the sent text has to be remembered beside
    // each number.
    QTest::newRow("numbers that are not numbers read 0, written as sent")
        << s("x|7| 3|007|0|0|0|0|0") + QString(23, QLatin1Char('|')) << true
        << s("x|7| 3|007|0|0|0|0|0") + QString(23, QLatin1Char('|'));
    QTest::newRow("non-Latin-1 text")
        << s("5|12|0|0|10|2|20|3|-1|Блок") + QString(22, QLatin1Char('|')) << true
        << s("5|12|0|0|10|2|20|3|-1|Блок") + QString(22, QLatin1Char('|'));
}

void tst_BlockingRule::readsAndWritesTheTextForm()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(QString, written);
    BlockingRule rule;
    QCOMPARE(rule.fromString(text), read);
    QCOMPARE(rule.toString(), written);
    // Rows with another id or alarm text skip these checks, because the values belong to rule5
    // alone.
    if (read && rule.id == 5 && rule.alarmMrc == s("BLOK")) {
        QCOMPARE(rule.repeatsLeft, -1);
        QCOMPARE(rule.alarmMrc, s("BLOK"));
        QCOMPARE(rule.item, s("P"));
        QCOMPARE(rule.actLimit, s("> 3"));
        QCOMPARE(rule.blokPasValue, s("0"));
    }
    if (read) {
        // A changed number is written anew, the rest as before.
        rule.auxNumber3 = 42;
        // Field 3 is auxNumber3. In the row with "007" it becomes "42" while "x" and " 3" beside
        // it stay as sent.
        QStringList expected = written.split(QLatin1Char('|'));
        expected[3] = s("42");
        QCOMPARE(rule.toString(), expected.join(QLatin1Char('|')));
    }
}

void tst_BlockingRule::displayTextsSurviveClearAndAssignmentButAreCopied()
{
    BlockingRule source;
    source.fromString(s("5|12|0|0|10|2|20|3|-1|BLOK|||||A|B|P|Q||> 3||60|< 1||30||X|Y|1|X|Y|0"));
    source.rtuName = s("Gemaal Noord");
    source.blockRtuName = s("Gemaal Zuid");
    source.groupName = s("Noord");
    source.blockGroupName = s("Zuid");

    BlockingRule copied(source);
    QCOMPARE(copied.rtuName, s("Gemaal Noord"));
    QCOMPARE(copied.blockGroupName, s("Zuid"));

    BlockingRule target;
    target.rtuName = s("kept");
    target.groupName = s("kept group");
    // Assignment takes the fields of the text form but leaves the target's four names alone,
    // unlike the copy constructor above.
    target = source;
    QCOMPARE(target.toString(), source.toString());
    QCOMPARE(target.rtuName, s("kept"));
    QCOMPARE(target.groupName, s("kept group"));
    QCOMPARE(target.blockRtuName, QString());

    target.clear();
    QCOMPARE(target.toString(), BlockingRule().toString());
    QCOMPARE(target.rtuName, s("kept"));
}

void tst_BlockingRule::comparesOnlyTheEditableFields()
{
    BlockingRule stored;
    stored.fromString(s("5|12|0|4|10|2|20|3|-1|BLOK|aux10|aux11|ACT|0612|A|B|P|Q|7.5|> 3|aux20|60|"
                        "< 1|aux23|30|busy|X|Y|1|X|Y|0"));
    BlockingRule row = stored;
    // These four differ from the stored rule (4, "aux10", "busy" and -1 there) and must not make
    // the row count as edited.
    row.auxNumber3 = 0;
    row.auxText10.clear();
    row.status.clear();
    row.repeatsLeft = 3;
    QVERIFY(row.sameEditableFields(stored));
    row.blokPasValue = s("1");
    QVERIFY(!row.sameEditableFields(stored));
    QVERIFY(!stored.hasSeparator());
    // The display texts never travel: a group path is no separator of the rule.
    row.groupName = s("Polders|Noord");
    row.blockGroupName = s("Polders|Zuid");
    QVERIFY(!row.hasSeparator());
    // A ";" counts as a separator as well as "|", here in a text that does belong to the rule.
    row.returnAct = s("done;now");
    QVERIFY(row.hasSeparator());
}

QTEST_GUILESS_MAIN(tst_BlockingRule)
#include "tst_blockingrule.moc"
