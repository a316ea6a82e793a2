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

uint addressHash(const QChar *characters)
{
    const auto address = quintptr(characters);
    return uint(address) ^ uint(quint64(address) >> hashBits);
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
    m_known.fill(Known(), slotCount);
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
    m_known.clear();
    m_knownCount = 0;
}

const int *TagElementIndex::elements(const QString &tag, int *count) const
{
    *count = 0;
    const int found = findSlot(tag);
    if (found < 0)
        return nullptr;
    const Slot &slot = m_slots.at(found);
    *count = slot.elementCount;
    return slot.elementCount == 1 ? &slot.element : m_elements.constData() + slot.element;
}

int TagElementIndex::findSlot(const QString &tag) const
{
    if (m_slots.isEmpty())
        return -1;
    const uint mask = uint(m_slots.size() - 1);
    // A held name's characters are neither freed nor changed while it is held: the same
    // address and size are the same name.
    for (uint index = firstSlot(addressHash(tag.constData()), m_shift);;
         index = (index + 1) & mask) {
        const Known &known = m_known.at(int(index));
        if (known.slot < 0)
            break;
        if (known.name.constData() == tag.constData() && known.name.size() == tag.size())
            return known.slot;
    }
    const uint hash = qHash(tag, m_seed);
    for (uint index = firstSlot(hash, m_shift);; index = (index + 1) & mask) {
        const Slot &slot = m_slots.at(int(index));
        if (slot.nameSize < 0)
            return -1;
        if (slot.hash != hash || slot.nameSize != tag.size() ||
            std::memcmp(m_names.constData() + slot.nameStart, tag.constData(),
                        size_t(slot.nameSize) * sizeof(QChar)) != 0)
            continue;
        remember(tag, int(index));
        return int(index);
    }
}

void TagElementIndex::remember(const QString &tag, int slot) const
{
    // Names that come in ever new copies would fill the table: it starts again when half full,
    // as the slots' table is at most.
    if (m_knownCount >= m_known.size() / slotsPerTag) {
        m_known.fill(Known(), m_slots.size());
        m_knownCount = 0;
    }
    const uint mask = uint(m_known.size() - 1);
    uint index = firstSlot(addressHash(tag.constData()), m_shift);
    while (m_known.at(int(index)).slot >= 0)
        index = (index + 1) & mask;
    m_known[int(index)] = Known{tag, slot};
    ++m_knownCount;
}
