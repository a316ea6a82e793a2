// Copyright (c) Vistrel developers
#include "alarms/alarmcontextmenu.h"

#include <QAction>
#include <QMenu>

// Creates an action for each entry and fills the menu with them in display order, and then adapts
// the texts to a selection. The constructor stores the actions by entry, and prepare and offers
// look them up there. The delete action exists even when the menu leaves it out, so prepare can
// set its text without asking for the right, while offers searches the menu itself to tell the
// difference.
AlarmContextMenu::AlarmContextMenu(QWidget *table, const Rights &rights)
    : QObject(table)
    , m_menu(new QMenu(table))
{
    // Each action is a child of the menu and is deleted with it. Its slot in the array is the
    // entry's number, so every entry has to be made before action() is used for it below.
    const auto make = [this](Entry entry, const QString &text, bool enabled) {
        auto *action = new QAction(text, m_menu);
        action->setEnabled(enabled);
        m_actions[size_t(entry)] = action;
    };
    make(Entry::Add, tr("Add to filter"), true);
    make(Entry::Exclude, tr("Exclude from filter"), true);
    make(Entry::Remove, tr("Remove from filter"), true);
    make(Entry::Reset, tr("Reset filter"), true);
    make(Entry::GoToStation, tr("Go to station"), rights.goToStation);
    make(Entry::Delete, tr("Delete alarm(s)"), rights.remove);
    make(Entry::Acknowledge, tr("Acknowledge alarm(s)"), rights.acknowledge);

    m_menu->addAction(action(Entry::Add));
    m_menu->addAction(action(Entry::Exclude));
    m_menu->addAction(action(Entry::Remove));
    m_menu->addAction(action(Entry::Reset));
    m_menu->addSeparator();
    m_menu->addAction(action(Entry::GoToStation));
    if (rights.remove) {
        m_menu->addSeparator();
        m_menu->addAction(action(Entry::Delete));
    }
    m_menu->addSeparator();
    m_menu->addAction(action(Entry::Acknowledge));
}

bool AlarmContextMenu::offers(Entry entry) const
{
    return m_menu->actions().contains(action(entry));
}

void AlarmContextMenu::prepare(int selected, int unacknowledged, bool dateCell)
{
    action(Entry::Exclude)->setEnabled(!dateCell);
    action(Entry::Delete)->setText(selected == 1 ? tr("Delete alarm") : tr("Delete alarms"));
    QAction *acknowledge = action(Entry::Acknowledge);
    // With nothing left to acknowledge the entry is hidden and keeps its old text. Otherwise the
    // text says whether the whole selection is meant: 3 selected with 1 unacknowledged gives
    // "Acknowledge unacknowledged alarm".
    acknowledge->setVisible(unacknowledged > 0);
    if (unacknowledged == 1)
        acknowledge->setText(selected == 1 ? tr("Acknowledge alarm")
                                           : tr("Acknowledge unacknowledged alarm"));
    else if (unacknowledged > 1)
        acknowledge->setText(unacknowledged == selected ? tr("Acknowledge alarms")
                                                        : tr("Acknowledge unacknowledged alarms"));
}
