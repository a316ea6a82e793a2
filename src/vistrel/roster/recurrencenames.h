// Copyright (c) Vistrel developers
#pragma once
#include <QString>

// The words of the recurrence sentences, lower case and translated in the context "QObject".
// Each answers an empty text for any other argument.

/// "monday" to "sunday" for one weekday bit, 1 to 64; several bits give an empty text.
QString weekdayName(int bit);
/// "january" to "december" for 1 to 12.
QString monthName(int month);
/// "first", "second", "third", "fourth", "last" for 1 to 5.
QString ordinalName(int ordinal);
