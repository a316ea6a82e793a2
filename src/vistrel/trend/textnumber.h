// Copyright (c) Vistrel developers
#pragma once

class QString;

/// A number held as text in a trend record or typed into a trend dialog: read in the user's
/// locale, else in the C locale, group separators refused in both ("1,500" is never 1500);
/// 0 when it is neither, and then `ok` (when given) is false.
float textToFloat(const QString &text, bool *ok = nullptr);

/// A number typed into a trend table or dialog, read as every typed decimal is
/// (`fieldcheck::decimalValue`: "0,5" is 0.5 in any locale, "1,000" reads two ways and is
/// none); 0 when it is none or beyond single precision, and then `ok` (when given) is false.
float typedFloat(const QString &text, bool *ok = nullptr);

/// A whole number held as text in a trend record (a count of decimals): read as `textToFloat`
/// reads it, cut toward zero and held within the int range; 0 for text that is no number or
/// not finite.
int textToInt(const QString &text);
