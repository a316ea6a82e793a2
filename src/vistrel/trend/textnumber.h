// Copyright (c) Vistrel developers
#pragma once

class QString;

/// A number held as text in a trend record or typed into a trend dialog: read in the user's
/// locale, else in the C locale, group separators refused in both ("1,500" is never 1500);
/// 0 when it is neither, and then `ok` (when given) is false.
float textToFloat(const QString &text, bool *ok = nullptr);
