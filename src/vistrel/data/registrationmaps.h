// Copyright (c) Vistrel developers
#pragma once
#include "data/tagobserver.h"

#include <QHash>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

#include <unordered_map>
#include <utility>

/// Who is told of changes of which tag: (tag, target) pairs found by tag, and the same pairs
/// by the registration context under which a window made them, so that it can take them all
/// away at once. A pair occurs at most once by tag. The operations that forget pairs return the
/// targets that no pair refers to any more, so that the caller can stop following them.
///
/// The targets of a tag stay at one address while the tag has any, so that a cache may point
/// at them; the observer hears when a tag's list appears or goes.
template<typename Target>
class RegistrationMaps
{
public:
    /// Most tags have one or two targets: those live in the list itself.
    using Targets = QVarLengthArray<Target *, 2>;
    /// Tags of one target, contexts of one target: mostly one or two, kept in place, so that
    /// registering a picture's thousands of objects allocates little.
    using Names = QVarLengthArray<QString, 2>;

    RegistrationMaps() = default;
    // A copy would tell this one's observer of its own changes.
    RegistrationMaps(const RegistrationMaps &) = delete;
    RegistrationMaps &operator=(const RegistrationMaps &) = delete;

    void setObserver(TagObserver *observer) { m_observer = observer; }

    /// False, changing nothing, when the pair is registered already (under any context).
    bool add(const QString &context, const QString &tag, Target *target)
    {
        // The target's own few tags tell whether the pair exists: a tag's list of targets
        // may run to hundreds.
        Uses &uses = m_uses[target];
        if (uses.tags.contains(tag))
            return false;
        const auto [byTag, isNew] = m_byTag.try_emplace(tag);
        byTag->second.append(target);
        if (isNew)
            tagChanged(tag);
        uses.tags.append(tag);
        Names &tagsInContext = m_byContext[context][target];
        if (tagsInContext.isEmpty())
            uses.contexts.append(context);
        tagsInContext.append(tag);
        return true;
    }

    /// In registration order; a copy, safe to keep while the maps change.
    QVector<Target *> targets(const QString &tag) const
    {
        const Targets *list = find(tag);
        return list ? QVector<Target *>(list->cbegin(), list->cend()) : QVector<Target *>();
    }
    /// The tag's list in registration order; null when the tag has no targets. Valid until
    /// the observer hears of the tag or of a clear.
    const Targets *find(const QString &tag) const
    {
        const auto it = m_byTag.find(tag);
        return it == m_byTag.end() ? nullptr : &it->second;
    }
    bool isTracked(Target *target) const { return m_uses.contains(target); }

    /// Forgets every pair made under the context and, by tag, every pair those made.
    QVector<Target *> removeContext(const QString &context)
    {
        QVector<Target *> orphans;
        const QHash<Target *, Names> pairs = m_byContext.take(context);
        for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
            Target *target = it.key();
            const auto uses = m_uses.find(target);
            for (const QString &tag : it.value()) {
                if (removeFromTag(tag, target))
                    removeOne(uses->tags, tag);
            }
            removeOne(uses->contexts, context);
            orphanIfUnused(uses, orphans);
        }
        return orphans;
    }

    /// Forgets every pair of the tag by tag; pairs by context stay until their context goes.
    QVector<Target *> removeTag(const QString &tag)
    {
        QVector<Target *> orphans;
        const auto it = m_byTag.find(tag);
        if (it == m_byTag.end())
            return orphans;
        const Targets targets = std::move(it->second);
        m_byTag.erase(it);
        tagChanged(tag);
        for (Target *target : targets) {
            const auto uses = m_uses.find(target);
            removeOne(uses->tags, tag);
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
        if (m_observer)
            m_observer->allChanged();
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
        Names tags;
        Names contexts;
        bool isEmpty() const { return tags.isEmpty() && contexts.isEmpty(); }
    };
    using UsesIterator = typename QHash<Target *, Uses>::iterator;

    static void removeOne(Names &names, const QString &name)
    {
        const int at = names.indexOf(name);
        if (at >= 0)
            names.remove(at);
    }

    bool removeFromTag(const QString &tag, Target *target)
    {
        const auto it = m_byTag.find(tag);
        if (it == m_byTag.end())
            return false;
        Targets &targets = it->second;
        const int index = targets.indexOf(target);
        if (index < 0)
            return false;
        targets.remove(index);
        if (targets.isEmpty()) {
            m_byTag.erase(it);
            tagChanged(tag);
        }
        return true;
    }

    void tagChanged(const QString &tag)
    {
        if (m_observer)
            m_observer->nameChanged(tag);
    }

    void orphanIfUnused(UsesIterator uses, QVector<Target *> &orphans)
    {
        if (!uses->isEmpty())
            return;
        orphans.append(uses.key());
        m_uses.erase(uses);
    }

    QVector<Target *> clearUses(Names Uses::*list)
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

    std::unordered_map<QString, Targets> m_byTag;       ///< node-based: lists keep their address
    QHash<QString, QHash<Target *, Names>> m_byContext; ///< context -> target -> tags
    QHash<Target *, Uses> m_uses;
    TagObserver *m_observer = nullptr;
};
