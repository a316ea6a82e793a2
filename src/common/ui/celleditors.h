// Copyright (c) Vistrel developers
#pragma once

class QAbstractItemView;
class QModelIndex;

/// What an item view's cell editors still hold when a window saves or sends: taken into the
/// model as leaving the cell would take it, so that it goes out (and is compared) with the
/// rest instead of being lost or sent unchecked.
namespace celleditors {

/// The editor being typed in (the view's current cell, while the view edits): what it holds
/// goes into the model through the cell's delegate and the editor closes. The cell committed;
/// invalid when no editor was open. Cell widgets are left alone.
QModelIndex commitEditing(QAbstractItemView *view);

/// A persistent editor the window opened on `cell`: what it holds goes into the model through
/// the cell's delegate and the editor closes. False when none is open there.
bool commitPersistent(QAbstractItemView *view, const QModelIndex &cell);

} // namespace celleditors
