// Copyright (c) Vistrel developers
#include "data/largearray.h"

#include <limits>
#include <new>

#if defined(__linux__)
#include <cstdint>
#include <sys/mman.h>
#endif

namespace largearray {

namespace {

#if defined(__linux__)
// Maps big blocks directly from Linux and leaves the others to operator new. Nothing about the
// route is recorded in a block: allocate and deallocate each work it out from size and alignment,
// so their conditions have to stay identical.
std::size_t roundedUp(std::size_t bytes)
{
    return (bytes + largePageSize - 1) & ~(largePageSize - 1);
}

// The upper bound keeps the rounding and the spare page from overflowing; larger requests go to
// operator new.
bool isLarge(std::size_t bytes)
{
    return bytes >= largePageSize && bytes <= std::numeric_limits<std::size_t>::max() / 2;
}
#endif

} // namespace

void *allocate(std::size_t bytes, std::size_t alignment)
{
#if defined(__linux__)
    if (isLarge(bytes) && alignment <= largePageSize) {
        // Mapped with one large page to spare, then trimmed to whole, aligned large pages.
        const std::size_t size = roundedUp(bytes);
        const std::size_t mapped = size + largePageSize;
        void *area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                          -1, 0);
        if (area == MAP_FAILED)
            throw std::bad_alloc();
        // With small pages of 4 KiB the mapping can start between large page borders. For 3 MiB,
        // size is 4 and mapped 6 MiB; a start at 5 MiB is moved to 6, and 1 MiB is given back at
        // either end.
        const auto start = reinterpret_cast<std::uintptr_t>(area);
        const std::uintptr_t aligned = (start + largePageSize - 1) & ~(largePageSize - 1);
        if (aligned > start)
            munmap(area, aligned - start);
        const std::size_t tail = mapped - (aligned - start) - size;
        if (tail > 0)
            munmap(reinterpret_cast<void *>(aligned + size), tail);
        void *block = reinterpret_cast<void *>(aligned);
        // Only a hint: without large pages the block works all the same.
        madvise(block, size, MADV_HUGEPAGE);
        return block;
    }
#endif
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        return ::operator new(bytes);
    return ::operator new(bytes, std::align_val_t(alignment));
}

void deallocate(void *block, std::size_t bytes, std::size_t alignment) noexcept
{
    if (!block)
        return;
#if defined(__linux__)
    // The spare parts went back in allocate, so just the rounded size is still mapped.
    if (isLarge(bytes) && alignment <= largePageSize) {
        munmap(block, roundedUp(bytes));
        return;
    }
#endif
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        ::operator delete(block);
    else
        ::operator delete(block, std::align_val_t(alignment));
}

} // namespace largearray
