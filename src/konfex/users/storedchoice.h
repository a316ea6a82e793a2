// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class QComboBox;

/// A pick list opened on a stored text (a cell of the user table, as the server, a user list
/// file or a paste holds it): the entry the text stands for becomes current, and a text no entry
/// stands for is shown as it is, as an entry of its own. What was stored is written back only
/// when the user picks another entry: an untouched list changes nothing, and a right, a type or
/// a paging type that the list spells otherwise or does not know is not lost to its first entry.
namespace storedchoice {

/// Makes current the entry whose text is `stored` (exactly, else ignoring case); a text that no
/// entry has is added as an entry and made current. An empty text opens on the entry with
/// value 0, the list's "none". Entries added by an earlier call are taken out first.
void show(QComboBox *box, const QString &stored);

/// Whether the user picked another entry than the one `show` made current.
bool picked(const QComboBox *box);

} // namespace storedchoice
