// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QString>
#include <QVector>

/// The numbers of the picture elements bound to each tag, looked up by the tag's name for every
/// pushed change. One flat table holds the names' hashes, where their characters are and the
/// numbers, so that a lookup touches a few cache lines instead of a chain of separate nodes.
/// The store hands every change of a tag over in the same shared name; a name looked up once is
/// found again by where its characters lie, without reading them. Not for use across threads.
class TagElementIndex
{
public:
    /// Replaces the index by `elementsOfTag`; each tag keeps the order of its numbers.
    void build(const QHash<QString, QVector<int>> &elementsOfTag);
    void clear();
    /// The element numbers of `tag` in their order, `*count` of them; none for an unknown tag.
    const int *elements(const QString &tag, int *count) const;

private:
    struct Slot
    {
        uint hash = 0;
        int nameStart = 0;
        int nameSize = -1; ///< -1 for an empty slot
        int elementCount = 0;
        /// The one element's number, or where the numbers start in m_elements.
        int element = 0;
    };
    /// A name found before, held so that its characters stay where they are and as they are.
    struct Known
    {
        QString name;
        int slot = -1; ///< its tag's slot; -1 for an empty entry
    };
    int findSlot(const QString &tag) const;
    void remember(const QString &tag, int slot) const;

    QVector<Slot> m_slots;   ///< a power of two of them, at most half taken
    mutable QVector<Known> m_known; ///< as many as m_slots, at most half taken
    mutable int m_knownCount = 0;
    int m_shift = 0;         ///< how far a spread hash moves right to number a slot
    uint m_seed = 0;
    QString m_names;         ///< the tags' names one after another
    QVector<int> m_elements; ///< the numbers of tags with more than one element
};
