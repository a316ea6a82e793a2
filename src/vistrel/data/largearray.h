// Copyright (c) Vistrel developers
#pragma once
#include <cstddef>

namespace largearray {

/// Blocks this large and larger are placed on memory the system may back with large pages.
constexpr std::size_t largePageSize = std::size_t(2) << 20;

/// Memory for `bytes`, aligned to `alignment`; throws std::bad_alloc when there is none.
void *allocate(std::size_t bytes, std::size_t alignment);
/// Gives back what `allocate` gave for the same size and alignment.
void deallocate(void *block, std::size_t bytes, std::size_t alignment) noexcept;

} // namespace largearray

/// An allocator for the store's big arrays that are read at random places, one per pushed
/// change: with a million tags they span hundreds of megabytes, and with small pages nearly
/// every read first waits for the page tables. Blocks of `largearray::largePageSize` or more lie
/// on whole large pages where the system offers them; smaller ones come from the heap.
template<typename T>
class LargeArrayAllocator
{
public:
    using value_type = T;

    LargeArrayAllocator() noexcept = default;
    template<typename U>
    LargeArrayAllocator(const LargeArrayAllocator<U> &) noexcept
    {}

    T *allocate(std::size_t count)
    {
        return static_cast<T *>(largearray::allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T *block, std::size_t count) noexcept
    {
        largearray::deallocate(block, count * sizeof(T), alignof(T));
    }

    template<typename U>
    bool operator==(const LargeArrayAllocator<U> &) const noexcept
    {
        return true;
    }
    template<typename U>
    bool operator!=(const LargeArrayAllocator<U> &) const noexcept
    {
        return false;
    }
};
