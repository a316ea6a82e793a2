// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class QLabel;
class QLineEdit;

namespace konfex {

/// Keeps the separators of the server's lists (program settings, default trends, metatags) out
/// of what the user types: the lists have no escape, so a ";" or "|" in a value would split it
/// into further records or fields.
namespace listseparators {

/// ";" and "|".
QString both();
/// Refuses the separators (and characters Latin-1 cannot carry) as typed or pasted; a refused
/// key press shows why in the label, which hides again at the next accepted edit.
void refuse(QLineEdit *edit, const QString &separators, QLabel *why);

} // namespace listseparators

} // namespace konfex
