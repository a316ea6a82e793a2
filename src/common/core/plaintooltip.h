// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// A tooltip that shows `text` as the text it is: a tooltip is read as rich text whenever it
/// looks like markup, so a text from the server or a picture is escaped, with its line breaks
/// and spaces kept.
QString plainToolTip(const QString &text);
