// Copyright (c) Vistrel developers
#pragma once
#include "data/tagentry.h"

#include <QHash>
#include <QString>

/// The tags the display holds by name, and the server's references mapped back to the names
/// they stand for. Keys are full names: "#X" (the history value of X) and "X" are two entries.
class TagStore
{
public:
    bool contains(const QString &name) const { return m_tags.contains(name); }
    /// A copy of the stored entry, or a new entry when there is none.
    TagEntry entry(const QString &name) const { return m_tags.value(name); }
    /// The stored entry for changing in place; null when there is none.
    TagEntry *find(const QString &name);
    void insert(const QString &name, const TagEntry &entry) { m_tags.insert(name, entry); }
    void remove(const QString &name) { m_tags.remove(name); }
    void clear() { m_tags.clear(); }
    int size() const { return m_tags.size(); }
    const QHash<QString, TagEntry> &entries() const { return m_tags; }

    /// Takes a reference on the name, creating its entry when there is none.
    void addTag(const QString &name);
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
    /// The first name the reference stands for; "" for an empty or unknown reference.
    QString tagForTagRef(const QString &tagRef) const;
    /// Takes the first equal name out of the reference's names; the reference goes with its
    /// last name.
    void removeTagRefName(const QString &tag, const QString &tagRef);
    void clearTagRefs() { m_names.clear(); }

    /// The name under which the store holds a symbolic tag name: station fields
    /// ("COM.12.STAT") become the server's "L" names once known, "USER." names the user's own,
    /// and the client's own system and "C" tags are created on the way.
    QString resolveTagName(const QString &name, int userId);

private:
    QString resolveStationField(const QString &name, int number, const QString &fallback) const;
    QString createSystemTag(const QString &name, const QStringList &parts);

    QHash<QString, TagEntry> m_tags;
    QHash<QString, QString> m_names;
};
