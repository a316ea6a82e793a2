// Copyright (c) Vistrel developers
#include "data/largearray.h"

#include <QTest>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The alignment also rounds the size up to 64 bytes, so each element fills 64 bytes although it
// holds one int. An allocator that ignored alignof would place such elements wrongly.
struct alignas(64) Line
{
    int value = 0;
};

bool alignedTo(const void *address, std::size_t alignment)
{
    return reinterpret_cast<std::uintptr_t>(address) % alignment == 0;
}

} // namespace

class tst_LargeArray : public QObject
{
    Q_OBJECT
private slots:
    void blocksAreAlignedAndWholeToTheirEnd_data();
    void blocksAreAlignedAndWholeToTheirEnd();
    void arrayKeepsItsContentsWhileGrowingOntoLargePagesAndBack();
};

void tst_LargeArray::blocksAreAlignedAndWholeToTheirEnd_data()
{
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<qulonglong>("alignment");
    QTest::addColumn<bool>("onLargePages");

    // The sizes lie on both sides of the threshold: one byte less than a large page still counts
    // as small, exactly one page as large.
    constexpr std::size_t large = largearray::largePageSize;
    QTest::newRow("small") << qulonglong(24) << qulonglong(8) << false;
    QTest::newRow("small, over-aligned") << qulonglong(640) << qulonglong(64) << false;
    QTest::newRow("just below a large page") << qulonglong(large - 1) << qulonglong(64) << false;
    QTest::newRow("one large page") << qulonglong(large) << qulonglong(8) << true;
    QTest::newRow("a byte into the next") << qulonglong(large + 1) << qulonglong(64) << true;
    QTest::newRow("several") << qulonglong(3 * large + 5) << qulonglong(4) << true;
}

void tst_LargeArray::blocksAreAlignedAndWholeToTheirEnd()
{
    QFETCH(qulonglong, bytes);
    QFETCH(qulonglong, alignment);
    QFETCH(bool, onLargePages);

    auto *block = static_cast<unsigned char *>(largearray::allocate(bytes, alignment));
    QVERIFY(block);
    QVERIFY(alignedTo(block, alignment));
#if defined(__linux__)
    // Alignment to a whole large page is checked on Linux alone; elsewhere a block only has to
    // meet the alignment asked for.
    if (onLargePages)
        QVERIFY(alignedTo(block, largearray::largePageSize));
#else
    Q_UNUSED(onLargePages)
#endif
    std::memset(block, 0xa5, bytes);
    // The fill above has written every byte asked for, so the block must be usable right up to
    // bytes - 1, also where the size is no multiple of a page.
    QCOMPARE(block[0], 0xa5);
    QCOMPARE(block[bytes - 1], 0xa5);
    // Size and alignment must be the ones given to allocate(), as deallocate() receives them again
    // from its caller.
    largearray::deallocate(block, bytes, alignment);
}

void tst_LargeArray::arrayKeepsItsContentsWhileGrowingOntoLargePagesAndBack()
{
    // Enough lines for several large pages; each growth moves the array to a new block.
    const int count = int(3 * largearray::largePageSize / sizeof(Line));
    // No space is reserved, so the vector starts in a small block and moves repeatedly until it
    // spans three large pages.
    std::vector<Line, LargeArrayAllocator<Line>> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(Line{i});
    QVERIFY(alignedTo(lines.data(), alignof(Line)));
    // The odd step of 997 samples elements at varying offsets within the pages without comparing
    // every one.
    for (int i = 0; i < count; i += 997)
        QCOMPARE(lines[size_t(i)].value, i);
    QCOMPARE(lines.back().value, count - 1);

    // The copy is taken before the shrinking and owns its own block, so its last element must
    // survive what happens to the first vector.
    std::vector<Line, LargeArrayAllocator<Line>> copy(lines);
    lines.resize(3);
    // Three lines need just 192 bytes, which lets the contents move back from large pages to a
    // small block.
    lines.shrink_to_fit();
    QCOMPARE(lines.size(), size_t(3));
    QCOMPARE(lines[2].value, 2);
    QCOMPARE(copy.back().value, count - 1);
}

QTEST_GUILESS_MAIN(tst_LargeArray)
#include "tst_largearray.moc"
