// Copyright (c) Vistrel developers
// The index from a tag's name to the numbers of its picture elements: every tag of a picture
// found with its numbers in their order, and names it does not hold found with none.
#include "pictures/svg/tagelementindex.h"
#include "testtext.h"

#include <QTest>

class tst_TagElementIndex : public QObject
{
    Q_OBJECT

private slots:
    void findsTheNumbersOfItsTags_data();
    void findsTheNumbersOfItsTags();
    void findsEveryTagOfALargePicture();
    void holdsNothingWhenEmptyOrCleared();
    void findsANameAgainInTheSameAndInNewCopies();
    void answersAKnownNameFromTheIndexBuiltLast();
};

namespace {

QVector<int> elementsOf(const TagElementIndex &index, const QString &tag)
{
    int count = -1;
    const int *elements = index.elements(tag, &count);
    return count > 0 ? QVector<int>(elements, elements + count) : QVector<int>();
}

QHash<QString, QVector<int>> smallPicture()
{
    return {
        {s("007.P1"), {3}}, {s("007.P10"), {5, 1, 4}}, {s("LOCAL.MODE"), {0}}, {s("A"), {2, 6}}};
}

} // namespace

void tst_TagElementIndex::findsTheNumbersOfItsTags_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QVector<int>>("elements");
    QTest::newRow("one element") << s("007.P1") << QVector<int>{3};
    QTest::newRow("several, in their order") << s("007.P10") << QVector<int>{5, 1, 4};
    QTest::newRow("a one-letter name") << s("A") << QVector<int>{2, 6};
    QTest::newRow("another tag's start") << s("007.P") << QVector<int>{};
    QTest::newRow("longer than a tag") << s("007.P100") << QVector<int>{};
    QTest::newRow("another case") << s("local.mode") << QVector<int>{};
    QTest::newRow("empty") << QString() << QVector<int>{};
}

void tst_TagElementIndex::findsTheNumbersOfItsTags()
{
    QFETCH(QString, tag);
    QFETCH(QVector<int>, elements);
    TagElementIndex index;
    index.build(smallPicture());
    QCOMPARE(elementsOf(index, tag), elements);
}

void tst_TagElementIndex::findsEveryTagOfALargePicture()
{
    // Names that differ in their last digits only, as a station's tags do.
    constexpr int tags = 3000;
    QHash<QString, QVector<int>> picture;
    for (int i = 0; i < tags; ++i)
        picture.insert(s("B.T%1").arg(i), i % 2 ? QVector<int>{i} : QVector<int>{i, i + tags});
    TagElementIndex index;
    index.build(picture);
    for (auto it = picture.cbegin(); it != picture.cend(); ++it)
        QCOMPARE(elementsOf(index, it.key()), it.value());
    QCOMPARE(elementsOf(index, s("B.T%1").arg(tags)), QVector<int>());
}

void tst_TagElementIndex::holdsNothingWhenEmptyOrCleared()
{
    TagElementIndex index;
    QCOMPARE(elementsOf(index, s("007.P1")), QVector<int>());
    index.build({});
    QCOMPARE(elementsOf(index, s("007.P1")), QVector<int>());
    index.build(smallPicture());
    index.clear();
    QCOMPARE(elementsOf(index, s("007.P1")), QVector<int>());
    // Built again after a picture is replaced: only the new tags.
    index.build({{s("007.P2"), {0}}});
    QCOMPARE(elementsOf(index, s("007.P2")), QVector<int>{0});
    QCOMPARE(elementsOf(index, s("007.P1")), QVector<int>());
}

void tst_TagElementIndex::findsANameAgainInTheSameAndInNewCopies()
{
    TagElementIndex index;
    index.build(smallPicture());
    // The store hands a tag's changes over in one shared name, read here many times.
    const QString shared = s("007.P10");
    for (int i = 0; i < 3; ++i)
        QCOMPARE(elementsOf(index, shared), (QVector<int>{5, 1, 4}));
    // Far more fresh copies than the index holds tags: each is still found by its characters.
    constexpr int copies = 50;
    for (int i = 0; i < copies; ++i) {
        QCOMPARE(elementsOf(index, s("007.P") + QString::number(10)), (QVector<int>{5, 1, 4}));
        QCOMPARE(elementsOf(index, s("A") + QString()), (QVector<int>{2, 6}));
        QCOMPARE(elementsOf(index, s("007.P") + QString::number(11)), QVector<int>());
    }
    QCOMPARE(elementsOf(index, shared), (QVector<int>{5, 1, 4}));
}

void tst_TagElementIndex::answersAKnownNameFromTheIndexBuiltLast()
{
    TagElementIndex index;
    index.build(smallPicture());
    const QString tag = s("LOCAL.MODE");
    QCOMPARE(elementsOf(index, tag), QVector<int>{0});
    index.build({{s("LOCAL.MODE"), {7, 8}}, {s("B"), {1}}});
    QCOMPARE(elementsOf(index, tag), (QVector<int>{7, 8}));
    index.build({{s("B"), {1}}});
    QCOMPARE(elementsOf(index, tag), QVector<int>());
    index.clear();
    QCOMPARE(elementsOf(index, tag), QVector<int>());
}

QTEST_GUILESS_MAIN(tst_TagElementIndex)
#include "tst_tagelementindex.moc"
