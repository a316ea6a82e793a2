// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geogridkey.h"

#include <utility>
#include <vector>

/// Values by grid square in one flat array (open addressing, linear probing). A click asks for
/// one square of a large index: found this way it costs one cache miss to reach the slot, where
/// a chained hash first reads its bucket array and then a node.
/// Squares whose value empties keep their slot, so that nothing moves while the index changes;
/// they are dropped when the table grows.
template<typename Value>
class GeoGridTable
{
public:
    void clear()
    {
        m_slots.clear();
        m_used = 0;
    }

    /// The square's value, or nullptr when the square was never filed.
    const Value *find(const GeoGridKey &key) const
    {
        if (m_slots.empty())
            return nullptr;
        for (std::size_t at = slotOf(key);; at = (at + 1) & mask()) {
            const Slot &slot = m_slots[at];
            if (!slot.used)
                return nullptr;
            if (slot.key == key)
                return &slot.value;
        }
    }
    Value *find(const GeoGridKey &key)
    {
        return const_cast<Value *>(std::as_const(*this).find(key));
    }

    /// The square's value, made empty when the square is new.
    Value &operator[](const GeoGridKey &key)
    {
        if (Value *value = find(key))
            return *value;
        if (2 * (m_used + 1) > m_slots.size())
            grow();
        Slot &slot = m_slots[freeSlotOf(key)];
        slot.used = true;
        slot.key = key;
        ++m_used;
        return slot.value;
    }

    /// Calls `visit(key, value)` for every square that holds something.
    template<typename Visit>
    void forEach(Visit visit) const
    {
        for (const Slot &slot : m_slots) {
            if (slot.used && !slot.value.isEmpty())
                visit(slot.key, slot.value);
        }
    }

private:
    struct Slot
    {
        GeoGridKey key;
        bool used = false;
        Value value;
    };
    static constexpr std::size_t smallest = 64;

    std::size_t mask() const { return m_slots.size() - 1; }
    std::size_t slotOf(const GeoGridKey &key) const { return qHash(key) & mask(); }
    std::size_t freeSlotOf(const GeoGridKey &key) const
    {
        std::size_t at = slotOf(key);
        while (m_slots[at].used)
            at = (at + 1) & mask();
        return at;
    }
    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        std::size_t kept = 0;
        for (const Slot &slot : old)
            kept += slot.used && !slot.value.isEmpty();
        std::size_t size = smallest;
        while (size < 4 * (kept + 1))
            size *= 2;
        m_slots.assign(size, Slot());
        m_used = 0;
        for (Slot &slot : old) {
            if (!slot.used || slot.value.isEmpty())
                continue;
            Slot &moved = m_slots[freeSlotOf(slot.key)];
            moved.used = true;
            moved.key = slot.key;
            moved.value = std::move(slot.value);
            ++m_used;
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0; ///< slots holding a key, emptied ones included
};
