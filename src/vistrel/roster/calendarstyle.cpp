// Copyright (c) Vistrel developers
#include "roster/calendarstyle.h"

#include <QGuiApplication>

namespace {

constexpr int labelPointSize = 10;
constexpr int listPointSize = 9;

QFont styleFont(const char *family, int pointSize, int weight = QFont::Normal)
{
    return QFont(QString::fromLatin1(family), pointSize, weight);
}

QLinearGradient styleGradient(const QColor &top, const QColor &bottom)
{
    // Both points have the same x, so the colour changes from top to bottom only.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

} // namespace

// The looks stand in the order of DayTime, Past, Today, Future, because dayLook() uses the enum
// value as index; a new or moved enumerator needs the same change here. Each entry holds the pen,
// the weekday and the weekend gradient, and each weekend colour is its weekday colour less 30 per
// channel. The fonts need a QGuiApplication to exist before a style is built.
CalendarStyle::CalendarStyle()
    : weekFont(QGuiApplication::font())
    , dayLabelFont(styleFont("arial", labelPointSize, QFont::Bold))
    , headerFont(styleFont("arial", labelPointSize))
    , listFont(styleFont("arial", listPointSize))
    , expandedWeekDayFont(styleFont("Arial", labelPointSize, QFont::Bold))
    , otherWeekDayFont(styleFont("Arial", labelPointSize, QFont::Bold))
    , textPen(QColor(0, 0, 0))
    , m_dayLooks{{
          {QPen(QColor(127, 127, 127)), styleGradient({199, 199, 199}, {191, 191, 191}),
           styleGradient({169, 169, 169}, {161, 161, 161})},
          {QPen(QColor(0, 0, 0)), styleGradient({229, 182, 114}, {229, 153, 45}),
           styleGradient({199, 152, 84}, {199, 123, 15})},
          {QPen(QColor(63, 63, 63)), styleGradient({255, 255, 255}, {215, 215, 215}),
           styleGradient({225, 225, 225}, {185, 185, 185})},
      }}
{}

CalendarStyle::DayTime CalendarStyle::dayTimeOf(const QDate &date, const QDate &today)
{
    // The caller supplies today, so the answer depends on the two dates alone.
    if (date < today)
        return DayTime::Past;
    return date == today ? DayTime::Today : DayTime::Future;
}
