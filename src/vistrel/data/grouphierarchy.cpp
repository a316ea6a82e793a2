// Copyright (c) Vistrel developers
#include "data/grouphierarchy.h"

#include <QSet>
#include <QStringList>

// Turns a flat list of group records into a tree and tells in which groups a user holds a level.
// Records enter through merge, and build then derives everything else from them: the parent and
// child links and the index of levels by user that collectGroups reads. The links are plain
// pointers into m_groups, which works because a std::map never moves its records.
GroupHierarchy::GroupHierarchy()
{
    m_root.name = QStringLiteral("Root");
}

void GroupHierarchy::clear()
{
    // The root's children point at the records destroyed here, so they have to be emptied in the
    // same call.
    m_groups.clear();
    m_levelsOfUser.clear();
    m_root.children.clear();
}

void GroupHierarchy::load(const QString &groupList)
{
    clear();
    const QStringList items = groupList.split(QLatin1Char(';'));
    for (const QString &item : items) {
        GroupRecord read;
        // A result of 0 means that the item was read; other items are left out without stopping
        // the load.
        if (GroupRecord::fromText(read, item) == 0)
            merge(read);
    }
    build();
}

void GroupHierarchy::merge(const GroupRecord &read)
{
    if (read.id <= 0)
        return;
    // A number met before yields its existing record, so name, parent and type take the values of
    // the latest merge. Links are left alone until build.
    GroupRecord &record = group(read.id);
    record.id = read.id;
    record.name = read.name;
    record.parentId = read.parentId;
    record.type = read.type;
    record.stations += read.stations;
    for (auto it = read.userAccountTypes.cbegin(); it != read.userAccountTypes.cend(); ++it)
        record.userAccountTypes.insert(it.key(), it.value());
}

void GroupHierarchy::build()
{
    // Parents that name no group first, so that every group is linked whatever the order of
    // the numbers; such a parent hangs under the root.
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        // Inserting while walking is allowed, since std::map iterators survive it. With group 5
        // under a missing 9, record 9 is added here and the lookup of 9 below succeeds.
        const int parentId = it->second.parentId;
        if (parentId > 0 && m_groups.find(parentId) == m_groups.end())
            m_groups[parentId].id = parentId;
    }

    // Linking again after more merges must not list a child twice.
    m_root.children.clear();
    for (auto &entry : m_groups) {
        entry.second.children.clear();
        entry.second.parent = nullptr;
    }
    m_levelsOfUser.clear();

    // Needs the reset finished for all records first: group 3 under parent 7 is linked before 7
    // has its turn, and a reset at that moment would drop it again. A record with a negative
    // parent number gets no parent, yet its levels are indexed.
    for (auto &entry : m_groups) {
        GroupRecord &record = entry.second;
        if (record.parentId == 0) {
            m_root.children.append(&record);
            record.parent = &m_root;
        } else if (record.parentId > 0) {
            GroupRecord &parent = m_groups.at(record.parentId);
            parent.children.append(&record);
            record.parent = &parent;
        }
        for (auto level = record.userAccountTypes.cbegin(); level != record.userAccountTypes.cend();
             ++level)
            m_levelsOfUser[level.key()].insert(record.id, level.value());
    }
}

GroupRecord &GroupHierarchy::group(int number)
{
    return m_groups[number];
}

const GroupRecord &GroupHierarchy::groupOrSpare(int number) const
{
    const auto found = m_groups.find(number);
    return found == m_groups.end() ? m_spare : found->second;
}

QMap<int, int> GroupHierarchy::collectGroups(int user, bool withDescendants) const
{
    const auto found = m_levelsOfUser.constFind(user);
    if (found == m_levelsOfUser.cend())
        return {};
    QMap<int, int> levels = *found;
    if (!withDescendants)
        return levels;

    // Collected apart so that directly held levels can win afterwards. When a group lies below two
    // groups the user holds levels in, the higher-numbered one sets the level, since it is walked
    // later.
    QMap<int, int> inherited;
    for (auto it = levels.cbegin(); it != levels.cend(); ++it)
        addDescendants(groupOrSpare(it.key()), it.value(), inherited);
    for (auto it = inherited.cbegin(); it != inherited.cend(); ++it) {
        if (!levels.contains(it.key()))
            levels.insert(it.key(), it.value());
    }
    return levels;
}

void GroupHierarchy::addDescendants(const GroupRecord &group, int level,
                                    QMap<int, int> &levels) const
{
    // Starting with the group itself keeps it out of its own descendants: with 1 under 2 and 2
    // under 1, a walk from 1 yields just 2.
    QSet<const GroupRecord *> visited{&group};
    QVector<const GroupRecord *> pending(group.children.cbegin(), group.children.cend());
    while (!pending.isEmpty()) {
        const GroupRecord *child = pending.takeLast();
        if (visited.contains(child))
            continue;
        visited.insert(child);
        levels.insert(child->id, level);
        pending += QVector<const GroupRecord *>(child->children.cbegin(), child->children.cend());
    }
}
