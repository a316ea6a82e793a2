// Copyright (c) Vistrel developers
#pragma once

#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

/// The keys of a dialog in which values are typed or chosen, the same in every dialog of both
/// programs: Return from a field never throws away what was typed. A dialog that leaves it to
/// Qt may make Cancel or a colour button its default, so that Return from a field presses it,
/// and opens with the focus wherever its focus chain starts (a tab bar, a list, a read-only
/// field), so that the first keys go nowhere or into the wrong field.
namespace dialogkeys {

/// Return from a field presses `returnButton` (the default: OK or Apply, or the button the
/// window was designed with where nothing typed is lost there), and nothing at all when it is
/// null; a push button that has the keyboard focus takes Return itself (Tab to Cancel, Return:
/// cancelled), as Space presses it. The dialog opens with the focus in `firstField`, or when that
/// is null in the first field one types in (`firstTypingField`), its text selected so that what is
/// typed replaces what the program put there. Applied again each time the dialog is shown, so that
/// the buttons a dialog adds later (a button box's, a row's) follow it too, and a field filled
/// after construction opens selected.
void setUp(QDialog *dialog, QPushButton *returnButton, QWidget *firstField = nullptr);

/// Only the buttons of `setUp`: for a dialog that sets its focus itself (a note that opens
/// with the cursor after its text, to be added to) or holds nothing to type.
void setUpButtons(QDialog *dialog, QPushButton *returnButton);

/// Return in `field` presses `button`, the field's own action, and not the dialog's default:
/// for a window whose default only closes it (a tool window of requests), where Return after a
/// typed name would otherwise close the window and drop the name.
void fieldButton(QLineEdit *field, QPushButton *button);

/// The first widget in the focus chain of `container` that takes typed text and can take the
/// focus now: a line edit or spin box (date and time edits too) that is not read-only, an
/// editable combo box, a plain or rich text edit that is not read-only; shown (or to be shown
/// with its window: not on a hidden tab or page) and enabled.
/// Null when there is none. A list, a fixed choice or a button before it is passed over: a
/// name typed there would go into the list's search.
QWidget *firstTypingField(QWidget *container);

/// Puts the keyboard focus in `field`, its text selected, so that typing replaces what the
/// program filled in: for a field the program moves to by itself (a wizard page, a field that
/// a check sends the user back to).
void focusField(QWidget *field);

/// Selects the text of `field` as `focusField` does, without moving the focus: line edits,
/// spin boxes and date edits, editable combo boxes and text edits, or a cell editor's focus
/// proxy that is one of them; other widgets have none.
void selectText(QWidget *field);

/// For a dialog that keeps a list of names edited through one name field (Add, Change, Remove,
/// then Apply): the refusal of Apply while the field holds `name`, typed and not yet taken into
/// the list (`listed` false), which applying would drop without a word. The field then takes
/// the focus, its text selected. Empty, with the focus left alone, when there is nothing to
/// lose: the field is empty, shows the entry picked from the list unchanged, or its name is
/// listed. `caption` names the field in the refusal.
QString untakenName(QLineEdit *field, const QString &name, bool listed, const QString &caption);

} // namespace dialogkeys
