// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QString>
#include <QVector>

/// Who is told of changes of which tag: (tag, target) pairs found by tag, and the same pairs
/// by the registration context under which a window made them, so that it can take them all
/// away at once. A pair occurs at most once by tag. The operations that forget pairs return the
/// targets that no pair refers to any more, so that the caller can stop following them.
template<typename Target>
class RegistrationMaps
{
public:
    /// False, changing nothing, when the pair is registered already (under any context).
    bool add(const QString &context, const QString &tag, Target *target)
    {
        QVector<Target *> &targets = m_byTag[tag];
        if (targets.contains(target))
            return false;
        targets.append(target);
        Uses &uses = m_uses[target];
        uses.tags.append(tag);
        QVector<QString> &tagsInContext = m_byContext[context][target];
        if (tagsInContext.isEmpty())
            uses.contexts.append(context);
        tagsInContext.append(tag);
        return true;
    }

    /// In registration order; shared, so taking it is cheap and safe while the maps change.
    QVector<Target *> targets(const QString &tag) const { return m_byTag.value(tag); }
    bool isTracked(Target *target) const { return m_uses.contains(target); }

    /// Forgets every pair made under the context and, by tag, every pair those made.
    QVector<Target *> removeContext(const QString &context)
    {
        QVector<Target *> orphans;
        const QHash<Target *, QVector<QString>> pairs = m_byContext.take(context);
        for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
            Target *target = it.key();
            const auto uses = m_uses.find(target);
            for (const QString &tag : it.value()) {
                if (removeFromTag(tag, target))
                    uses->tags.removeOne(tag);
            }
            uses->contexts.removeOne(context);
            orphanIfUnused(uses, orphans);
        }
        return orphans;
    }

    /// Forgets every pair of the tag by tag; pairs by context stay until their context goes.
    QVector<Target *> removeTag(const QString &tag)
    {
        QVector<Target *> orphans;
        const QVector<Target *> targets = m_byTag.take(tag);
        for (Target *target : targets) {
            const auto uses = m_uses.find(target);
            uses->tags.removeOne(tag);
            orphanIfUnused(uses, orphans);
        }
        return orphans;
    }

    /// Forgets the target everywhere: it is about to be destroyed. Costs what the target's
    /// own registrations cost, however many others there are.
    void removeTarget(Target *target)
    {
        const Uses uses = m_uses.take(target);
        for (const QString &tag : uses.tags)
            removeFromTag(tag, target);
        for (const QString &context : uses.contexts) {
            const auto it = m_byContext.find(context);
            if (it == m_byContext.end())
                continue;
            it->remove(target);
            if (it->isEmpty())
                m_byContext.erase(it);
        }
    }

    QVector<Target *> clearByTag()
    {
        m_byTag.clear();
        return clearUses(&Uses::tags);
    }
    QVector<Target *> clearByContext()
    {
        m_byContext.clear();
        return clearUses(&Uses::contexts);
    }

private:
    /// Where a target is registered: the tags it is found by and the contexts that hold
    /// pairs of it (each once).
    struct Uses
    {
        QVector<QString> tags;
        QVector<QString> contexts;
        bool isEmpty() const { return tags.isEmpty() && contexts.isEmpty(); }
    };
    using UsesIterator = typename QHash<Target *, Uses>::iterator;

    bool removeFromTag(const QString &tag, Target *target)
    {
        const auto it = m_byTag.find(tag);
        if (it == m_byTag.end() || !it->removeOne(target))
            return false;
        if (it->isEmpty())
            m_byTag.erase(it);
        return true;
    }

    void orphanIfUnused(UsesIterator uses, QVector<Target *> &orphans)
    {
        if (!uses->isEmpty())
            return;
        orphans.append(uses.key());
        m_uses.erase(uses);
    }

    QVector<Target *> clearUses(QVector<QString> Uses::*list)
    {
        QVector<Target *> orphans;
        for (auto it = m_uses.begin(); it != m_uses.end();) {
            ((*it).*list).clear();
            if (it->isEmpty()) {
                orphans.append(it.key());
                it = m_uses.erase(it);
            } else {
                ++it;
            }
        }
        return orphans;
    }

    QHash<QString, QVector<Target *>> m_byTag;
    QHash<QString, QHash<Target *, QVector<QString>>> m_byContext; ///< context -> target -> tags
    QHash<Target *, Uses> m_uses;
};
