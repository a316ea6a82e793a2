// Copyright (c) Vistrel developers
#include "users/storedchoice.h"

#include <QComboBox>
#include <QVariant>

namespace storedchoice {

namespace {
/// The index `show` made current.
constexpr char storedChoiceShown[] = "storedchoice_shown";
/// Marks an entry `show` added for a text the list does not know.
constexpr int storedChoiceAddedRole = Qt::UserRole + 1;
} // namespace

void show(QComboBox *box, const QString &stored)
{
    if (!box)
        return;
    for (int i = box->count() - 1; i >= 0; --i) {
        if (box->itemData(i, storedChoiceAddedRole).toBool())
            box->removeItem(i);
    }
    int at = box->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at < 0 && !stored.isEmpty())
        at = box->findText(stored, Qt::MatchFixedString);
    if (at < 0 && stored.isEmpty())
        at = box->findData(0);
    if (at < 0) {
        box->addItem(stored);
        at = box->count() - 1;
        box->setItemData(at, true, storedChoiceAddedRole);
    }
    box->setCurrentIndex(at);
    box->setProperty(storedChoiceShown, at);
}

bool picked(const QComboBox *box)
{
    if (!box)
        return false;
    const QVariant shown = box->property(storedChoiceShown);
    return !shown.isValid() || box->currentIndex() != shown.toInt();
}

} // namespace storedchoice
