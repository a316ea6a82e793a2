// Copyright (c) Vistrel developers
#include "roster/recurrencenames.h"

#include <QCoreApplication>

#include <iterator>

namespace {

// Looks up the words for weekdays, months and ordinals and translates them at each call. The
// public functions end in `nameAt`, which checks the position; `weekdayName` first turns a bit
// into one. The order of each table is therefore its numbering, and this context must equal the
// literal in the QT_TRANSLATE_NOOP marks, or the lookup finds no translation.
constexpr char context[] = "QObject";

constexpr const char *weekdayNames[] = {
    QT_TRANSLATE_NOOP("QObject", "monday"),    QT_TRANSLATE_NOOP("QObject", "tuesday"),
    QT_TRANSLATE_NOOP("QObject", "wednesday"), QT_TRANSLATE_NOOP("QObject", "thursday"),
    QT_TRANSLATE_NOOP("QObject", "friday"),    QT_TRANSLATE_NOOP("QObject", "saturday"),
    QT_TRANSLATE_NOOP("QObject", "sunday"),
};

constexpr const char *monthNames[] = {
    QT_TRANSLATE_NOOP("QObject", "january"),   QT_TRANSLATE_NOOP("QObject", "february"),
    QT_TRANSLATE_NOOP("QObject", "march"),     QT_TRANSLATE_NOOP("QObject", "april"),
    QT_TRANSLATE_NOOP("QObject", "may"),       QT_TRANSLATE_NOOP("QObject", "june"),
    QT_TRANSLATE_NOOP("QObject", "july"),      QT_TRANSLATE_NOOP("QObject", "august"),
    QT_TRANSLATE_NOOP("QObject", "september"), QT_TRANSLATE_NOOP("QObject", "october"),
    QT_TRANSLATE_NOOP("QObject", "november"),  QT_TRANSLATE_NOOP("QObject", "december"),
};

constexpr const char *ordinalNames[] = {
    QT_TRANSLATE_NOOP("QObject", "first"), QT_TRANSLATE_NOOP("QObject", "second"),
    QT_TRANSLATE_NOOP("QObject", "third"), QT_TRANSLATE_NOOP("QObject", "fourth"),
    QT_TRANSLATE_NOOP("QObject", "last"),
};

/// The translated name at a 1-based position, or an empty text outside the table.
template<std::size_t size>
QString nameAt(const char *const (&names)[size], int position)
{
    // The size is deduced from the array, so each table brings its own upper limit: 5 passes for
    // the ordinals, 6 does not.
    if (position < 1 || position > int(size))
        return {};
    return QCoreApplication::translate(context, names[position - 1]);
}

} // namespace

QString weekdayName(int bit)
{
    for (int index = 0; index < int(std::size(weekdayNames)); ++index) {
        // Bit 4 equals 1 << 2, so index 2 gives position 3, "wednesday"; 0, 3 or 128 match no
        // index.
        if (bit == 1 << index)
            return nameAt(weekdayNames, index + 1);
    }
    return {};
}

QString monthName(int month)
{
    return nameAt(monthNames, month);
}

QString ordinalName(int ordinal)
{
    return nameAt(ordinalNames, ordinal);
}
