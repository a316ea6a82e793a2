// Copyright (c) Vistrel developers
#include "latin1text.h"
#include "records/itemlist.h"

#include <QTest>

namespace {

} // namespace

// Checks a list whose text is a header split by semicolons, followed by one entry after each bar.
// The first test saves and reloads a full list; the rows then try short and odd texts on a list
// that already holds data.
class tst_ItemList : public QObject
{
    Q_OBJECT
private slots:
    void savedListLoadsAgain();
    void readsHeadersAndEntries_data();
    void readsHeadersAndEntries();
};

void tst_ItemList::savedListLoadsAgain()
{
    ItemList list;
    list.setNumber(3);
    list.setName(QStringLiteral("Pumps"));
    list.setSecondText(QStringLiteral("b"));
    list.setNumberAt(3, 9);
    list.setExtraNumber(5); // not written
    ItemListEntry first;
    first.setName(QStringLiteral("P1"));
    first.setHighValue(1.25f);
    ItemListEntry second;
    second.setName(QStringLiteral("P2"));
    second.setExtraText("x");
    second.setThirdText(QStringLiteral("t"));
    list.addEntry(first);
    list.addEntry(second);

    const QString text = q(ItemList::toText(list));
    // The header has eight fields, ending in the four numbers, of which only index 3 was set. The
    // 1.25 survives the two decimals and is exact in binary, so the reloaded value can be compared
    // directly.
    QVERIFY(text.startsWith(QLatin1String("3;Pumps;b;;0;0;0;9|P1;0;;0.00;1.25;")));
    ItemList read;
    QCOMPARE(ItemList::fromText(read, text), 1);
    QCOMPARE(read.name(), QStringLiteral("Pumps"));
    QCOMPARE(read.numbers(), (std::array<int, ItemList::numberCount>{0, 0, 0, 9}));
    QCOMPARE(read.extraNumber(), 0);
    // Entries get keys from 1 upwards in the order they were added.
    QCOMPARE(read.entries().keys(), QList<int>({1, 2}));
    QCOMPARE(read.entries().value(1).highValue(), 1.25f);
    QCOMPARE(read.entries().value(2).thirdText(), QStringLiteral("t"));

    // A bar in the name would end the header early, so writing fails, returns empty text and names
    // the field in the error.
    list.setName(QStringLiteral("a|b"));
    QString error;
    QVERIFY(ItemList::toText(list, &error).empty());
    QVERIFY2(error.contains(QLatin1String("name")), qPrintable(error));
}

void tst_ItemList::readsHeadersAndEntries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("extraNumber");
    QTest::addColumn<int>("entryCount");
    QTest::newRow("empty") << "" << -1 << "keep" << 7 << 1;
    QTest::newRow("header only") << "1;n;;;1;2;3;4" << 0 << "keep" << 7 << 1;
    // An empty header is refused even though an entry follows, with the same result 0 as text that
    // has no bar.
    QTest::newRow("bar first") << "|P1" << 0 << "keep" << 7 << 1;
    // The empty piece after the bar still makes an entry, so the count goes from 1 to 2. The
    // header's missing fields reset the name and the extra number.
    QTest::newRow("short header, trailing bar") << "1|" << 1 << "" << 0 << 2;
    // The extra number is read from a ninth field, although the writer leaves it out.
    QTest::newRow("ninth header field") << "1;n;;;1;2;3;4;8|P1|P2" << 1 << "n" << 8 << 3;
}

void tst_ItemList::readsHeadersAndEntries()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QString, name);
    QFETCH(int, extraNumber);
    QFETCH(int, entryCount);
    ItemList list;
    list.setName(QStringLiteral("keep"));
    list.setExtraNumber(7);
    // One entry is held beforehand, so the counts show that reading adds entries: two in the text
    // give 3.
    list.addEntry(ItemListEntry());
    QCOMPARE(ItemList::fromText(list, text), result);
    QCOMPARE(list.name(), name);
    QCOMPARE(list.extraNumber(), extraNumber);
    QCOMPARE(list.entries().size(), entryCount);
}

QTEST_GUILESS_MAIN(tst_ItemList)
#include "tst_itemlist.moc"
