// Copyright (c) Vistrel developers
#pragma once

class QObject;

/// For a window being destroyed while one of its message boxes is open (in the box's own event
/// loop, on the stack of the code that asked): each message box among its children, at any
/// depth, is taken out of the window, so that it is not deleted with it, and asked to close, so
/// that the code that asked can return.
void closeChildMessageBoxes(QObject *window);

/// The same for every dialog among the window's children (message boxes, input dialogs, print
/// previews), for windows that may be deleted while any of them runs.
void closeChildDialogs(QObject *window);
