// Copyright (c) Vistrel developers
#pragma once
#include "data/tagentry.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class TagObserver;

/// The tags the display holds by name, and the server's references mapped back to the names
/// they stand for. Keys are full names: "#X" (the history value of X) and "X" are two entries.
/// An entry keeps its address while it lives, so that the push path can reach it without
/// looking its name up; its value texts are made right behind it, so that a pushed change
/// finds entry and texts on one memory page.
class TagStore
{
public:
    TagStore() = default;
    // A copy would tell this store's observer of its own changes.
    TagStore(const TagStore &) = delete;
    TagStore &operator=(const TagStore &) = delete;

    /// Told of every entry that appears or goes and of every change of a reference's names.
    void setObserver(TagObserver *observer) { m_observer = observer; }

    bool contains(const QString &name) const { return m_slots.contains(name); }
    /// A copy of the stored entry, or a new entry when there is none.
    TagEntry entry(const QString &name) const;
    /// The stored entry for changing in place; null when there is none. Valid until the
    /// name's entry goes.
    TagEntry *find(const QString &name);
    const TagEntry *find(const QString &name) const;
    /// Stores the entry's fields under the name; the value texts are written into the stored
    /// entry's own where they fit.
    void insert(const QString &name, const TagEntry &entry);
    void remove(const QString &name);
    void clear();
    int size() const { return m_slots.size(); }

    /// Takes `count` references on the name, creating its entry when there is none.
    void addTag(const QString &name, int count = 1);
    /// Takes a reference on the name when the store holds it.
    void addTagReference(const QString &name);
    /// Gives one reference back. When it was the last one (or the entry had none) the entry
    /// goes, its name leaves its reference's names, `tagRef` receives the reference and the
    /// result is true. `value` (when given) receives the actual value text; both are empty
    /// when the store does not hold the name.
    bool release(const QString &name, QString &tagRef, QString *value = nullptr);

    bool hasTagRef(const QString &tagRef) const { return m_names.contains(tagRef); }
    /// The names a reference stands for, joined with "|"; "" when it is not held.
    QString namesOfRef(const QString &tagRef) const { return m_names.value(tagRef); }
    void setNamesOfRef(const QString &tagRef, const QString &names);
    /// Every reference with its names joined with "|".
    const QHash<QString, QString> &refNames() const { return m_names; }
    /// The first name the reference stands for; "" for an empty or unknown reference.
    QString tagForTagRef(const QString &tagRef) const;
    /// Takes the first equal name out of the reference's names; the reference goes with its
    /// last name.
    void removeTagRefName(const QString &tag, const QString &tagRef);
    void clearTagRefs();

    /// The name under which the store holds a symbolic tag name: station fields
    /// ("COM.12.STAT") become the server's "L" names once known, "USER." names the user's own,
    /// and the client's own system and "C" tags are created on the way.
    QString resolveTagName(const QString &name, int userId);

private:
    QString resolveStationField(const QString &name, int number, const QString &fallback) const;
    QString createSystemTag(const QString &name, const QStringList &parts);
    /// The name's entry, a new default one when there is none.
    TagEntry &entryFor(const QString &name);
    void erase(QHash<QString, int>::iterator it);
    void nameChanged(const QString &name);
    void refChanged(const QString &tagRef);

    QHash<QString, int> m_slots; ///< name -> slot in m_entries
    std::vector<std::unique_ptr<TagEntry>> m_entries;
    std::vector<int> m_freeSlots;
    QHash<QString, QString> m_names;
    TagObserver *m_observer = nullptr;
};
