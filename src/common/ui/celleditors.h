// Copyright (c) Vistrel developers
#pragma once

class QAbstractItemView;
class QModelIndex;
class QWidget;

/// What an item view's cell editors still hold when a window saves or sends: taken into the
/// model as leaving the cell would take it, so that it goes out (and is compared) with the
/// rest instead of being lost or sent unchecked. And the editors a window opens or moves to by
/// itself: they take the keyboard focus with their text selected, so that the next key lands
/// in them and replaces what they show, instead of being swallowed by the view.
namespace celleditors {

/// The editor being typed in (the view's current cell, while the view edits): what it holds
/// goes into the model through the cell's delegate and the editor closes. The cell committed;
/// invalid when no editor was open. Cell widgets are left alone.
QModelIndex commitEditing(QAbstractItemView *view);

/// The editor open on the view's current cell (the one being typed in, or a persistent one):
/// what it holds goes into the model through the cell's delegate, and the editor stays open for
/// the typing to go on. A window runs it before a refresh that rebuilds or merges its rows, so
/// that the typing counts as an edit there instead of being dropped with the editor. False when
/// no editor was open.
bool commitOpen(QAbstractItemView *view);

/// A persistent editor the window opened on `cell`: what it holds goes into the model through
/// the cell's delegate and the editor closes. False when none is open there.
bool commitPersistent(QAbstractItemView *view, const QModelIndex &cell);

/// Gives the editor open on `cell` (a persistent editor, the one being typed in or a cell
/// widget) the keyboard focus and selects its text. With the focus left on the view, the
/// view would hand the next key to the editor only to focus it, and the key would be lost.
/// False when no editor is open there.
bool focusEditor(QAbstractItemView *view, const QModelIndex &cell);

/// Opens a persistent editor on `cell`, as the window's own step (a double click it handles,
/// Return moving to the next row), ready to be typed in: see focusEditor().
void openPersistent(QAbstractItemView *view, const QModelIndex &cell);

/// Opens the cell's editor, as the window's own step, ready to be typed in: see focusEditor().
/// False when the cell cannot be edited.
bool edit(QAbstractItemView *view, const QModelIndex &cell);

/// A double click on the view's cells is the window's own (it opens a properties dialog):
/// no editor opens in the clicked cell as well, to take the next key typed after the dialog.
/// Typing and the edit key still edit the current cell.
void leaveDoubleClickToWindow(QAbstractItemView *view);

/// Selects the whole row (a properties dialog shows it, or stepped to it) and moves the
/// current cell into it, in the same column, so that the keys typed next edit the row shown
/// selected and not a cell of the row left; scrolls to it. Nothing is selected for a row the
/// view does not have.
void selectRow(QAbstractItemView *view, int row);

/// Puts a `CellDelegate` on a view that draws and edits with the default delegate, so that an
/// editor holding what the user typed is not reloaded when a refresh rewrites its cell.
void keepTypedText(QAbstractItemView *view);

/// The widget of `editor` that takes the keys: the end of its focus proxy chain.
QWidget *typingWidget(QWidget *editor);

} // namespace celleditors
