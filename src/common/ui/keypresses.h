// Copyright (c) Vistrel developers
#pragma once

class QKeyEvent;
class QWidget;

/// The keys whose press a window saw, for a window that acts on a key's release: a dialog that
/// closes on Return's press leaves the release to the window below it, which must not take it
/// for a key typed there.
namespace keypresses {

/// Keeps, from now on, the keys pressed in `window` or in any widget inside it (its editors
/// too, which may take the press themselves), for as long as the window lives.
void watch(QWidget *window);

/// Whether the press of the key that `release` lets go was typed in `window` (which `watch`
/// was called for); false for a release whose press went to another window, such as a dialog
/// that has closed since. Auto-repeated releases answer as their press did.
bool sawPress(QWidget *window, const QKeyEvent *release);

} // namespace keypresses
