// Copyright (c) Vistrel developers
#include "roster/fieldwidth.h"

#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace fieldwidth {

int showing(const QLineEdit &field, const QString &text)
{
    // A line edit's size hint is 17 times the width of "x" plus its frame and margins.
    constexpr int hintCharacters = 17;
    const QFontMetrics metrics = field.fontMetrics();
    const int frame =
        field.sizeHint().width() - metrics.horizontalAdvance(QLatin1Char('x')) * hintCharacters;
    return metrics.horizontalAdvance(text) + frame;
}

void fitDayNames(QDateTimeEdit &edit)
{
    // A week of two-digit days in the twelfth month: every day name with the widest digits.
    constexpr int daysInWeek = 7;
    const QDate firstOfWeek(2088, 12, 25);
    const QFontMetrics metrics = edit.fontMetrics();
    const QString format = edit.displayFormat();
    const QLocale locale = edit.locale();
    const auto width = [&](const QDate &date) {
        return metrics.horizontalAdvance(locale.toString(date, format));
    };
    int widest = 0;
    for (int day = 0; day < daysInWeek; ++day)
        widest = std::max(widest, width(firstOfWeek.addDays(day)));
    const int measured = std::max(width(edit.minimumDate()), width(edit.maximumDate()));
    if (widest > measured)
        edit.setMinimumWidth(edit.sizeHint().width() + widest - measured);
}

} // namespace fieldwidth
