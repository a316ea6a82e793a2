// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class QDateTimeEdit;
class QLineEdit;

/// Widths of the roster dialogs' fields that their size hints get wrong, so that what the
/// fields show is never cut off. Pixels.
namespace fieldwidth {

/// The width at which `field` shows all of `text`.
int showing(const QLineEdit &field, const QString &text);

/// Widens a date field whose format names the day: its size hint measures only the first and
/// the last date it takes, whose day names may be narrower than another day's.
void fitDayNames(QDateTimeEdit &edit);

} // namespace fieldwidth
