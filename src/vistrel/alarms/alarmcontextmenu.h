// Copyright (c) Vistrel developers
#pragma once
#include <QObject>

#include <array>

class QAction;
class QMenu;
class QWidget;

/// The context menu of the alarm list's table: the filters on the cell under the mouse, go to
/// station, delete and acknowledge. Its texts follow the selection: `prepare` sets them before
/// each showing, so that tests read the menu without running it.
class AlarmContextMenu : public QObject
{
    Q_OBJECT
public:
    enum class Entry { Add, Exclude, Remove, Reset, GoToStation, Delete, Acknowledge, Count };

    /// What the user may do, by the user's own rights (privileges 7, 44 and 6).
    struct Rights
    {
        bool acknowledge = false;
        bool remove = false;
        bool goToStation = false;
    };

    /// The menu is a child of the table; without the right to delete it has no delete entry.
    AlarmContextMenu(QWidget *table, const Rights &rights);

    /// Sets the entries for a selection of `selected` rows, `unacknowledged` of them in the
    /// state 1 or 2; exclusion is not offered on a date cell.
    void prepare(int selected, int unacknowledged, bool dateCell);

    QMenu *menu() const { return m_menu; }
    QAction *action(Entry entry) const { return m_actions[size_t(entry)]; }
    /// Whether the menu holds the entry (delete is left out without its right).
    bool offers(Entry entry) const;

private:
    QMenu *m_menu;
    std::array<QAction *, size_t(Entry::Count)> m_actions{};
};
