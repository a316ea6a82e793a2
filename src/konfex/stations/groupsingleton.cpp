// Copyright (c) Vistrel developers
#include "stations/groupsingleton.h"

#include <QCoreApplication>

#include <memory>

namespace {
std::unique_ptr<GroupSingleton> &theGroups()
{
    static std::unique_ptr<GroupSingleton> groups;
    return groups;
}
} // namespace

GroupSingleton::GroupSingleton(const QStringList &groups)
    : m_groups(groups)
{
    if (m_groups.isEmpty())
        m_groups << QCoreApplication::translate("GroupSingleton", "Main");
}

GroupSingleton::~GroupSingleton() = default;

GroupSingleton *GroupSingleton::instance(const QStringList &groups)
{
    std::unique_ptr<GroupSingleton> &one = theGroups();
    if (!one) {
        one.reset(new GroupSingleton(groups));
        return one.get();
    }
    // The stations' groups may have grown since (another window, another administrator): a
    // station in a group the list lacked would be shown in the first one and moved there.
    for (const QString &group : groups) {
        if (!one->m_groups.contains(group))
            one->m_groups << group;
    }
    return one.get();
}

void GroupSingleton::reset()
{
    theGroups().reset();
}

QString GroupSingleton::at(int index) const
{
    return m_groups.value(index);
}

void GroupSingleton::renameGroup(int index, const QString &text)
{
    if (index < 0)
        return;
    if (index < m_groups.size())
        m_groups.removeAt(index);
    m_groups.insert(qMin(index, int(m_groups.size())), text);
    const int countBefore = m_groups.size();
    m_groups.removeDuplicates();
    if (m_groups.size() != countBefore)
        m_currentIndex = m_groups.indexOf(text);
}

void GroupSingleton::addGroup(const QString &path)
{
    if (!m_groups.contains(path))
        m_groups << path;
    m_currentIndex = m_groups.indexOf(path);
}
