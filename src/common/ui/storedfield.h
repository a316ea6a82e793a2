// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

/// A value the program puts into a field from what the server, a record or a file holds. A
/// field's limits are there for typing: a stored value is shown whole, whatever they say, and
/// is told apart from what the user typed, so that a window checks, and changes, only the
/// latter. The field table (`fieldtable::refusal`) leaves an untouched stored value alone and
/// holds an edited one to the limit the field had for typing.
namespace storedfield {

/// Shows `stored` in the line edit whole: a length limit shorter than the value widens to it,
/// and an input mask the value does not fit is set aside for it. What the user types is still
/// held to the limit the edit had (`typingLimit`) by the window's check.
void fill(QLineEdit *edit, const QString &stored);
/// The same for the text of an editable combo box; an entry equal to `stored` becomes current.
void fill(QComboBox *box, const QString &stored);

/// Whether the widget was filled by `fill` and still shows that value unchanged.
bool untouched(const QWidget *widget);
/// The most characters the user may type into a filled line edit (or an editable combo box's
/// edit): the limit it had before a stored value widened it; -1 for none or an unfilled field.
int typingLimit(const QWidget *widget);
/// Why the widget's text is longer than the user may type, empty when it is not; an untouched
/// stored value is never too long.
QString lengthProblem(const QWidget *widget);

} // namespace storedfield
