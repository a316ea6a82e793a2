// Copyright (c) Vistrel developers
#include "latin1text.h"
#include "records/namedvaluelist.h"

#include <QTest>

namespace {

} // namespace

// The text form is first number, third text, second number, first text, second text and then the
// entries, separated by semicolons. An entry is a name and a value joined by a bar.
class tst_NamedValueList : public QObject
{
    Q_OBJECT
private slots:
    void readsTheFieldsAndWellFormedEntries();
    void savedListLoadsAgain();
    void refusesSeparators();
};

void tst_NamedValueList::readsTheFieldsAndWellFormedEntries()
{
    NamedValueList list;
    // Of the four entries just p|q is kept. The others lack a name, a value or the bar, and are
    // dropped without failing the read.
    QCOMPARE(NamedValueList::fromText(list, QStringLiteral("1;c;2;a;b;p|q;r|;|s;t")), 1);
    QCOMPARE(list.firstNumber(), 1);
    QCOMPARE(list.thirdText(), QStringLiteral("c"));
    QCOMPARE(list.secondNumber(), 2);
    QCOMPARE(list.firstText(), QStringLiteral("a"));
    QCOMPARE(list.secondText(), QStringLiteral("b"));
    QCOMPARE(list.entries().size(), 1);
    // Entries are keyed from 1, so the first one is found under 1.
    QCOMPARE(list.entries().value(1), NamedValue(0, QStringLiteral("p"), QStringLiteral("q")));

    // A short text leaves the fields it lacks; entries are numbered on.
    QCOMPARE(NamedValueList::fromText(list, QStringLiteral("9;z")), 1);
    QCOMPARE(list.thirdText(), QStringLiteral("z"));
    QCOMPARE(list.secondNumber(), 2);
    list.addEntry(NamedValue(0, QStringLiteral("x"), QStringLiteral("y")));
    // The second read did not clear the list: the entry from the first read keeps key 1 and the
    // added one gets 2.
    QCOMPARE(list.entries().keys(), QList<int>({1, 2}));
}

void tst_NamedValueList::savedListLoadsAgain()
{
    NamedValueList list;
    list.setFirstNumber(4);
    list.setSecondNumber(-5);
    list.setFirstText(QStringLiteral("first"));
    list.setThirdText(QStringLiteral("third"));
    // A bar in a value is allowed because the first bar ends the name; the rest, a|b=c, is the
    // value.
    list.addEntry(NamedValue(0, QStringLiteral("url"), QStringLiteral("a|b=c")));
    list.addEntry(NamedValue(0, QStringLiteral("mode"), QStringLiteral("on")));
    const std::string text = NamedValueList::toText(list);
    // The second text was not set, which leaves the empty field between the two semicolons.
    QCOMPARE(q(text), QStringLiteral("4;third;-5;first;;url|a|b=c;mode|on"));
    NamedValueList read;
    NamedValueList::fromText(read, q(text));
    QCOMPARE(NamedValueList::toText(read), text);
}

void tst_NamedValueList::refusesSeparators()
{
    NamedValueList list;
    // A bar in the name would move the split point on reading, so the writer returns an empty text
    // and names the culprit in the error.
    list.addEntry(NamedValue(0, QStringLiteral("a|b"), QStringLiteral("c")));
    QString error;
    QVERIFY(NamedValueList::toText(list, &error).empty());
    QVERIFY2(error.contains(QLatin1String("entry name")), qPrintable(error));

    NamedValueList other;
    // A semicolon in a value would start a new entry when read back.
    other.addEntry(NamedValue(0, QStringLiteral("a"), QStringLiteral("c;d")));
    QVERIFY(NamedValueList::toText(other, &error).empty());
}

QTEST_GUILESS_MAIN(tst_NamedValueList)
#include "tst_namedvaluelist.moc"
