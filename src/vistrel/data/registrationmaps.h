// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

#include <algorithm>
#include <iterator>

/// Who is told of changes of which tag: (tag, target) pairs found by tag, and the same pairs
/// by the registration context under which a window made them, so that it can take them all
/// away at once. A pair occurs at most once by tag. The operations that forget pairs return the
/// targets that no pair refers to any more, so that the caller can stop following them.
template<typename Target>
class RegistrationMaps
{
public:
    using Pair = QPair<QString, Target *>;

    /// False, changing nothing, when the pair is registered already (under any context).
    bool add(const QString &context, const QString &tag, Target *target)
    {
        QVector<Target *> &targets = m_byTag[tag];
        if (targets.contains(target))
            return false;
        targets.append(target);
        m_byContext[context].append(Pair(tag, target));
        Uses &uses = m_uses[target];
        ++uses.byTag;
        ++uses.byContext;
        return true;
    }

    /// In registration order; shared, so taking it is cheap and safe while the maps change.
    QVector<Target *> targets(const QString &tag) const { return m_byTag.value(tag); }
    bool isTracked(Target *target) const { return m_uses.contains(target); }
    int tagCount() const { return m_byTag.size(); }
    int contextCount() const { return m_byContext.size(); }

    /// Forgets every pair made under the context and, by tag, every pair those made.
    QVector<Target *> removeContext(const QString &context)
    {
        QVector<Target *> orphans;
        const QVector<Pair> pairs = m_byContext.take(context);
        for (const Pair &pair : pairs) {
            removeByTag(pair.first, pair.second, orphans);
            dropUse(pair.second, &Uses::byContext, orphans);
        }
        return orphans;
    }

    /// Forgets every pair of the tag by tag; pairs by context stay until their context goes.
    QVector<Target *> removeTag(const QString &tag)
    {
        QVector<Target *> orphans;
        const QVector<Target *> targets = m_byTag.take(tag);
        for (Target *target : targets)
            dropUse(target, &Uses::byTag, orphans);
        return orphans;
    }

    /// Forgets the target everywhere: it is about to be destroyed.
    void removeTarget(Target *target)
    {
        if (!m_uses.remove(target))
            return;
        eraseFrom(m_byTag, [target](Target *each) { return each == target; });
        eraseFrom(m_byContext, [target](const Pair &pair) { return pair.second == target; });
    }

    QVector<Target *> clearByTag() { return clearUses(m_byTag, &Uses::byTag); }
    QVector<Target *> clearByContext() { return clearUses(m_byContext, &Uses::byContext); }

private:
    struct Uses
    {
        int byTag = 0;
        int byContext = 0;
    };

    void removeByTag(const QString &tag, Target *target, QVector<Target *> &orphans)
    {
        const auto it = m_byTag.find(tag);
        if (it == m_byTag.end() || !it->removeOne(target))
            return;
        if (it->isEmpty())
            m_byTag.erase(it);
        dropUse(target, &Uses::byTag, orphans);
    }

    void dropUse(Target *target, int Uses::*count, QVector<Target *> &orphans)
    {
        const auto it = m_uses.find(target);
        if (it == m_uses.end())
            return;
        --((*it).*count);
        if (it->byTag <= 0 && it->byContext <= 0) {
            m_uses.erase(it);
            orphans.append(target);
        }
    }

    template<typename Value>
    QVector<Target *> clearUses(QHash<QString, QVector<Value>> &map, int Uses::*count)
    {
        map.clear();
        QVector<Target *> orphans;
        for (auto it = m_uses.begin(); it != m_uses.end();) {
            (*it).*count = 0;
            if (it->byTag <= 0 && it->byContext <= 0) {
                orphans.append(it.key());
                it = m_uses.erase(it);
            } else {
                ++it;
            }
        }
        return orphans;
    }

    template<typename Value, typename Matches>
    static void eraseFrom(QHash<QString, QVector<Value>> &map, Matches matches)
    {
        for (auto it = map.begin(); it != map.end();) {
            QVector<Value> &values = it.value();
            values.erase(std::remove_if(values.begin(), values.end(), matches), values.end());
            it = values.isEmpty() ? map.erase(it) : std::next(it);
        }
    }

    QHash<QString, QVector<Target *>> m_byTag;
    QHash<QString, QVector<Pair>> m_byContext;
    QHash<Target *, Uses> m_uses;
};
