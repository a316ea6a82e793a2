// Copyright (c) Vistrel developers
#pragma once
#include "data/pointerindex.h"
#include "data/tagobserver.h"

#include <QHash>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

#include <atomic>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

/// A target that remembers where the maps that registered it first keep its record, so that
/// those maps find it without a look-up: a picture registers thousands of fresh objects, and
/// looking each up in the address index misses the cache every time. Targets held by other
/// maps as well are found through the index there.
class RegisteredTarget
{
protected:
    RegisteredTarget() = default;
    ~RegisteredTarget() = default;
    // A copy is registered nowhere.
    RegisteredTarget(const RegisteredTarget &) {}
    RegisteredTarget &operator=(const RegisteredTarget &) { return *this; }

private:
    template<typename>
    friend class RegistrationMaps;
    /// The serial number of the maps holding the record; 0: none. Maps are numbered, never
    /// compared by address, so that a target that outlives its maps is never taken for one
    /// of a later maps at the same address.
    quint64 m_registrationOwner = 0;
    quint32 m_registrationRecord = 0;
};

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

    RegistrationMaps()
        : m_serial(++s_lastSerial)
    {}
    // A copy would tell this one's observer of its own changes.
    RegistrationMaps(const RegistrationMaps &) = delete;
    RegistrationMaps &operator=(const RegistrationMaps &) = delete;

    void setObserver(TagObserver *observer) { m_observer = observer; }

    /// False, changing nothing, when the pair is registered already (under any context).
    bool add(const QString &context, const QString &tag, Target *target)
    {
        // A picture registers each object's tags one after another: the object registered last
        // needs no look-up, which for thousands of fresh objects misses the cache every time.
        quint32 index =
            m_lastTarget && target == m_lastTarget ? m_lastIndex : recordOf(target);
        if (index == PointerIndex::missing) {
            index = newRecord(target);
        } else if (record(index).tags.contains(tag)) {
            // The target's own few tags tell whether the pair exists: a tag's list of targets
            // may run to hundreds.
            return false;
        }
        m_lastTarget = target;
        m_lastIndex = index;
        // A tag's list is erased when its last target goes: an empty one is a new tag.
        Targets &byTag = m_byTag[tag];
        const bool isNew = byTag.isEmpty();
        byTag.append(target);
        if (isNew)
            tagChanged(tag);
        Record &owner = record(index);
        owner.tags.append(tag);
        ContextUse *use = owner.useOf(context);
        if (!use) {
            Members &members = membersOf(context);
            owner.contexts.append(ContextUse{context, {}, int(members.size())});
            members.push_back(index);
            use = &owner.contexts.last();
        }
        use->tags.append(tag);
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
        return it == m_byTag.end() ? nullptr : &it.value();
    }
    bool isTracked(Target *target) const { return recordOf(target) != PointerIndex::missing; }

    /// Forgets every pair made under the context and, by tag, every pair those made.
    QVector<Target *> removeContext(const QString &context)
    {
        QVector<Target *> orphans;
        const auto it = m_byContext.find(context);
        if (it == m_byContext.end())
            return orphans;
        const Members members = std::move(*it);
        m_byContext.erase(it);
        m_lastMembers = nullptr;
        for (const quint32 index : members) {
            Record &owner = record(index);
            const int at = owner.useIndexOf(context);
            for (const QString &tag : qAsConst(owner.contexts[at].tags)) {
                if (removeFromTag(tag, owner.target))
                    removeOne(owner.tags, tag);
            }
            owner.contexts.remove(at);
            orphanIfUnused(index, orphans);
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
        const Targets targets = std::move(it.value());
        m_byTag.erase(it);
        tagChanged(tag);
        for (Target *target : targets) {
            const quint32 index = recordOf(target);
            removeOne(record(index).tags, tag);
            orphanIfUnused(index, orphans);
        }
        return orphans;
    }

    /// Forgets the target everywhere: it is about to be destroyed. Costs what the target's
    /// own registrations cost, however many others there are.
    void removeTarget(Target *target)
    {
        const quint32 index = recordOf(target);
        if (index == PointerIndex::missing)
            return;
        Record &owner = record(index);
        for (const QString &tag : qAsConst(owner.tags))
            removeFromTag(tag, target);
        for (const ContextUse &use : qAsConst(owner.contexts))
            leaveContext(use);
        freeRecord(index);
    }

    QVector<Target *> clearByTag()
    {
        m_byTag.clear();
        if (m_observer)
            m_observer->allChanged();
        return clearUses([](Record &owner) { owner.tags.clear(); });
    }
    QVector<Target *> clearByContext()
    {
        m_byContext.clear();
        m_lastMembers = nullptr;
        return clearUses([](Record &owner) { owner.contexts.clear(); });
    }

private:
    /// The pairs of one target under one context: the context's tags and where the context
    /// lists the target, so that leaving it costs no search.
    struct ContextUse
    {
        QString context;
        Names tags;
        int position = 0;
    };
    /// Where a target is registered: the tags it is found by and the contexts that hold pairs
    /// of it (each once). A free record has no target.
    struct Record
    {
        Target *target = nullptr;
        Names tags;
        QVarLengthArray<ContextUse, 1> contexts;

        bool isEmpty() const { return tags.isEmpty() && contexts.isEmpty(); }
        int useIndexOf(const QString &context) const
        {
            for (int i = 0; i < contexts.size(); ++i) {
                if (contexts[i].context == context)
                    return i;
            }
            return -1;
        }
        ContextUse *useOf(const QString &context)
        {
            const int at = useIndexOf(context);
            return at < 0 ? nullptr : &contexts[at];
        }
    };
    /// The records of the targets a context holds pairs of.
    using Members = std::vector<quint32>;
    /// Records live in blocks that never move: a record holds lists kept in place, which a
    /// growing array would copy.
    static constexpr int blockShift = 8;
    static constexpr quint32 blockSize = 1u << blockShift;
    static constexpr bool remembersRecord = std::is_base_of_v<RegisteredTarget, Target>;

    /// The target's record; `PointerIndex::missing` when it has none.
    quint32 recordOf(const Target *target) const
    {
        if constexpr (remembersRecord) {
            const RegisteredTarget &registered = *target;
            if (registered.m_registrationOwner == m_serial)
                return registered.m_registrationRecord;
        }
        return m_index.find(target);
    }

    Record &record(quint32 index) { return m_blocks[index >> blockShift][index & (blockSize - 1)]; }

    quint32 newRecord(Target *target)
    {
        quint32 index;
        if (!m_freeRecords.empty()) {
            index = m_freeRecords.back();
            m_freeRecords.pop_back();
        } else {
            index = m_recordCount++;
            if ((index >> blockShift) == m_blocks.size())
                m_blocks.emplace_back(new Record[blockSize]);
        }
        record(index).target = target;
        if constexpr (remembersRecord) {
            RegisteredTarget &registered = *target;
            if (registered.m_registrationOwner == 0) {
                registered.m_registrationOwner = m_serial;
                registered.m_registrationRecord = index;
                return index;
            }
        }
        m_index.insert(target, index);
        return index;
    }

    void freeRecord(quint32 index)
    {
        Record &owner = record(index);
        if (owner.target == m_lastTarget)
            m_lastTarget = nullptr;
        if constexpr (remembersRecord) {
            RegisteredTarget &registered = *owner.target;
            if (registered.m_registrationOwner == m_serial)
                registered.m_registrationOwner = 0;
            else
                m_index.remove(owner.target);
        } else {
            m_index.remove(owner.target);
        }
        owner = Record();
        m_freeRecords.push_back(index);
    }

    /// The context's list of records, made when missing. A window registers all its objects
    /// under one context: the list found last is kept (lists stay in place in their nodes).
    Members &membersOf(const QString &context)
    {
        if (!m_lastMembers || m_lastContext != context) {
            m_lastMembers = &m_byContext[context];
            m_lastContext = context;
        }
        return *m_lastMembers;
    }

    /// Takes the target's record out of the context's list: the list's last record moves into
    /// its place.
    void leaveContext(const ContextUse &use)
    {
        const auto it = m_byContext.find(use.context);
        if (it == m_byContext.end())
            return;
        Members &members = *it;
        const quint32 moved = members.back();
        members[std::size_t(use.position)] = moved;
        members.pop_back();
        if (ContextUse *movedUse = record(moved).useOf(use.context))
            movedUse->position = use.position;
        if (members.empty()) {
            m_byContext.erase(it);
            m_lastMembers = nullptr;
        }
    }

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
        Targets &targets = it.value();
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

    void orphanIfUnused(quint32 index, QVector<Target *> &orphans)
    {
        if (!record(index).isEmpty())
            return;
        orphans.append(record(index).target);
        freeRecord(index);
    }

    template<typename Clear>
    QVector<Target *> clearUses(Clear clear)
    {
        QVector<Target *> orphans;
        for (quint32 index = 0; index < m_recordCount; ++index) {
            Record &owner = record(index);
            if (!owner.target)
                continue;
            clear(owner);
            orphanIfUnused(index, orphans);
        }
        return orphans;
    }

    /// Node-based: lists keep their address. Its nodes keep their names' hashes, so a look-up
    /// compares names only when the hashes are equal and never hashes a name again.
    QHash<QString, Targets> m_byTag;
    QHash<QString, Members> m_byContext;
    /// Target -> its record, for the targets that do not remember theirs here.
    PointerIndex m_index;
    /// Numbers the maps for `RegisteredTarget`; one thread registers, as with the maps.
    static inline std::atomic<quint64> s_lastSerial{0};
    const quint64 m_serial;
    std::vector<std::unique_ptr<Record[]>> m_blocks;
    quint32 m_recordCount = 0;
    std::vector<quint32> m_freeRecords;
    TagObserver *m_observer = nullptr;
    /// The target added to last and its record; null when that record was freed.
    Target *m_lastTarget = nullptr;
    quint32 m_lastIndex = 0;
    /// The context added under last and its list; null when a context's list was erased.
    QString m_lastContext;
    Members *m_lastMembers = nullptr;
};
