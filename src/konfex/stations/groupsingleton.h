// Copyright (c) Vistrel developers
#pragma once
#include <QStringList>

/// The station group paths that the station wizard offers ("Polder|Noord": nested group names,
/// root first). One list per program run, built from the stations of the first wizard and kept
/// from one wizard to the next, so that a group added in one wizard is offered by the next;
/// each wizard adds the groups its stations have gained since.
class GroupSingleton
{
public:
    virtual ~GroupSingleton();

    /// The one list; the first call builds it from `groups` (the translated "Main" when that is
    /// empty), later calls append the paths of `groups` it lacks.
    static GroupSingleton *instance(const QStringList &groups);
    /// Forgets the list, so that the next `instance` builds it anew: another server has groups
    /// of its own.
    static void reset();

    /// The path at `index`; empty outside the list.
    QString at(int index) const;
    QString currentGroup() const { return at(m_currentIndex); }
    QStringList groups() const { return m_groups; }
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index) { m_currentIndex = index; }
    void resetCurrentIndex() { m_currentIndex = 0; }

    /// Replaces the path at `index` with `text` (appends it past the end; a negative index does
    /// nothing) and drops later duplicates; when one was dropped, the current index moves to
    /// where `text` now stands.
    void renameGroup(int index, const QString &text);
    /// Adds `path` at the end unless the list holds it; the current index moves to it.
    void addGroup(const QString &path);

private:
    explicit GroupSingleton(const QStringList &groups);

    QStringList m_groups;
    int m_currentIndex = 0;
};
