// Copyright (c) Vistrel developers
#pragma once
#include "records/grouprecord.h"

#include <QMap>

#include <map>

/// The user-administration groups as a tree under one root, with the levels users hold in them:
/// a level in a group also counts in the groups below it. The duty roster calendar decides with
/// it which users may be planned; the user roles window shows it.
///
/// It links the records it holds (`parent`, `children`), so it is neither copied nor moved: a
/// dialog that needs it reads the owner's by const reference. The links stay valid until the
/// next `clear`.
class GroupHierarchy
{
public:
    GroupHierarchy();
    GroupHierarchy(const GroupHierarchy &) = delete;
    GroupHierarchy &operator=(const GroupHierarchy &) = delete;

    /// Forgets every group and level, and the root's children.
    void clear();
    /// Clears, reads the server's ";"-separated group list and builds. Items that do not read
    /// and numbers of 0 or less are skipped.
    void load(const QString &groupList);
    /// Merges one group record read from the server into the group of its number (number,
    /// name, parent number, type; its stations appended, its user levels set). Numbers of 0 or
    /// less are ignored.
    void merge(const GroupRecord &read);
    /// Links every group under its parent and indexes the users' levels; call it after the
    /// last merge. A parent number that names no group gets an empty group under the root.
    void build();

    /// The group of that number, inserted empty when absent.
    GroupRecord &group(int number);
    /// The group of that number, or an empty record; inserts nothing.
    const GroupRecord &groupOrSpare(int number) const;
    /// Every group by ascending number. A std::map, since the links point at its records.
    const std::map<int, GroupRecord> &groups() const { return m_groups; }
    /// Number 0, named "Root": the parent of every group whose parent number is 0.
    const GroupRecord &root() const { return m_root; }

    /// Group number to level for every group in which `user` holds a level, and with
    /// `withDescendants` every group below those, at the level of its ancestor; a level held
    /// directly wins. Empty for a user without levels.
    QMap<int, int> collectGroups(int user, bool withDescendants) const;

private:
    /// Adds every group below `group` to `levels` at `level`; ends on a parent loop.
    void addDescendants(const GroupRecord &group, int level, QMap<int, int> &levels) const;

    std::map<int, GroupRecord> m_groups;
    GroupRecord m_spare;
    GroupRecord m_root;
    QMap<int, QMap<int, int>> m_levelsOfUser;
};
