// Copyright (c) Vistrel developers
#pragma once
#include <QtGlobal>

#include <algorithm>
#include <utility>
#include <vector>

/// Small numbers by object address in one flat array (open addressing, linear probing). Opening
/// a picture files thousands of objects at once: a chained hash allocates a node for each and
/// reaches it through a bucket array, this costs one cache line and no allocation.
/// Keys are never null; null marks a free slot.
class PointerIndex
{
public:
    static constexpr quint32 missing = ~quint32(0);

    int size() const { return m_used; }

    quint32 find(const void *key) const
    {
        if (m_used == 0)
            return missing;
        for (std::size_t at = slotOf(key);; at = (at + 1) & mask()) {
            const Slot &slot = m_slots[at];
            if (slot.key == key)
                return slot.value;
            if (!slot.key)
                return missing;
        }
    }

    /// Files the key, which must not be filed yet.
    void insert(const void *key, quint32 value)
    {
        if (2 * (std::size_t(m_used) + 1) > m_slots.size())
            grow();
        std::size_t at = slotOf(key);
        while (m_slots[at].key)
            at = (at + 1) & mask();
        m_slots[at] = Slot{key, value};
        ++m_used;
    }

    /// Moves the later keys of the run back into the gap, so that no search stops short.
    void remove(const void *key)
    {
        if (m_used == 0)
            return;
        std::size_t gap = slotOf(key);
        while (m_slots[gap].key != key) {
            if (!m_slots[gap].key)
                return;
            gap = (gap + 1) & mask();
        }
        for (std::size_t at = (gap + 1) & mask(); m_slots[at].key; at = (at + 1) & mask()) {
            const std::size_t home = slotOf(m_slots[at].key);
            // The key may fill the gap when its home does not lie after the gap on its way.
            if (((at - home) & mask()) >= ((at - gap) & mask())) {
                m_slots[gap] = m_slots[at];
                gap = at;
            }
        }
        m_slots[gap] = Slot();
        --m_used;
    }

    void clear()
    {
        m_slots.clear();
        m_used = 0;
    }

private:
    struct Slot
    {
        const void *key = nullptr;
        quint32 value = 0;
    };
    static constexpr std::size_t smallest = 64;

    std::size_t mask() const { return m_slots.size() - 1; }
    std::size_t slotOf(const void *key) const
    {
        // Fibonacci hashing: objects lie at steps of their size, the multiplication spreads them.
        const quint64 bits = quint64(quintptr(key)) * 0x9E3779B97F4A7C15ull;
        return std::size_t(bits >> 32) & mask();
    }

    void grow()
    {
        std::vector<Slot> old(std::max(smallest, 2 * m_slots.size()));
        std::swap(old, m_slots);
        m_used = 0;
        for (const Slot &slot : old) {
            if (slot.key)
                insert(slot.key, slot.value);
        }
    }

    std::vector<Slot> m_slots;
    int m_used = 0;
};
