// Copyright (c) Vistrel developers
#pragma once
#include <QFont>

class tofObject;

/// The font a text or button object writes with: the object's family (the application's
/// without one) and underline, no letter spacing, antialiased, and `pointsPerPixel` of the
/// object's font size (drawing-program points) making one pixel; a size below one pixel keeps
/// the default size.
QFont objectFont(const tofObject &object, double pointsPerPixel, bool bold, bool italic);
