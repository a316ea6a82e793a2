// Copyright (c) Vistrel developers
#include "pictures/svg/tagelementindex.h"

#include <cstring>

namespace {

// Probing stays short when at least half of the slots are free.
constexpr int slotsPerTag = 2;
// Names that differ in their last characters only hash to nearby values; multiplying by the
// golden ratio's fraction of 2^32 spreads them over the high bits, which pick the slot.
constexpr uint spreadFactor = 0x9E3779B9u;
constexpr int hashBits = 32;

uint firstSlot(uint hash, int shift)
{
    return (hash * spreadFactor) >> shift;
}

int slotShift(int slotCount)
{
    int shift = hashBits;
    for (int count = slotCount; count > 1; count /= 2)
        --shift;
    return shift;
}

} // namespace

void TagElementIndex::build(const QHash<QString, QVector<int>> &elementsOfTag)
{
    clear();
    // Seeded as Qt's own hashes are: names come from a picture file, and names chosen to
    // collide would otherwise make every lookup walk them all.
    m_seed = uint(qGlobalQHashSeed());
    int slotCount = slotsPerTag; // a shift below 32 bits, and a free slot, even for no tags
    while (slotCount < elementsOfTag.size() * slotsPerTag)
        slotCount *= 2;
    m_slots.fill(Slot(), slotCount);
    m_shift = slotShift(slotCount);
    const uint mask = uint(slotCount - 1);
    for (auto it = elementsOfTag.cbegin(); it != elementsOfTag.cend(); ++it) {
        const uint hash = qHash(it.key(), m_seed);
        uint index = firstSlot(hash, m_shift);
        while (m_slots.at(int(index)).nameSize >= 0)
            index = (index + 1) & mask;
        Slot &slot = m_slots[int(index)];
        slot.hash = hash;
        slot.nameStart = m_names.size();
        slot.nameSize = it.key().size();
        m_names.append(it.key().constData(), it.key().size());
        slot.elementCount = it.value().size();
        if (slot.elementCount == 1) {
            slot.element = it.value().constFirst();
        } else {
            slot.element = m_elements.size();
            m_elements.append(it.value());
        }
    }
}

void TagElementIndex::clear()
{
    m_slots.clear();
    m_names.clear();
    m_elements.clear();
}

const int *TagElementIndex::elements(const QString &tag, int *count) const
{
    *count = 0;
    if (m_slots.isEmpty())
        return nullptr;
    const uint mask = uint(m_slots.size() - 1);
    const uint hash = qHash(tag, m_seed);
    for (uint index = firstSlot(hash, m_shift);; index = (index + 1) & mask) {
        const Slot &slot = m_slots.at(int(index));
        if (slot.nameSize < 0)
            return nullptr;
        if (slot.hash != hash || slot.nameSize != tag.size() ||
            std::memcmp(m_names.constData() + slot.nameStart, tag.constData(),
                        size_t(slot.nameSize) * sizeof(QChar)) != 0)
            continue;
        *count = slot.elementCount;
        return slot.elementCount == 1 ? &slot.element : m_elements.constData() + slot.element;
    }
}
