// Copyright (c) Vistrel developers
#include "lists/liststamp.h"

namespace {

// Packs the fourteen digits of a stamp into one decimal number and takes it apart again by
// division and remainder. Both fromDigits overloads check the length and go through readDigits,
// which gives 0 for a text it rejects; date(), time() and displayText() test for that 0 first and
// so only split numbers whose parts are in range.
constexpr int hoursPerDay = 24;
constexpr int minutesPerHour = 60;
constexpr int secondsPerMinute = 60;
constexpr int lastYear = 9999;
constexpr qint64 yearFactor = Q_INT64_C(10000000000);
constexpr qint64 monthFactor = Q_INT64_C(100000000);
constexpr qint64 dayFactor = 1000000;
constexpr qint64 hourFactor = 10000;
constexpr qint64 minuteFactor = 100;
constexpr int hundred = 100;

/// The value of two decimal digits; -1 when either is no digit.
template<typename Char>
int twoDigits(const Char *text)
{
    const int high = int(text[0]) - '0';
    const int low = int(text[1]) - '0';
    if (high < 0 || high > 9 || low < 0 || low > 9)
        return -1;
    return high * 10 + low;
}

// Reads fourteen characters without looking at a length, so the caller checks that first.
template<typename Char>
qint64 readDigits(const Char *text)
{
    const int century = twoDigits(text);
    const int yearInCentury = twoDigits(text + 2);
    const int month = twoDigits(text + 4);
    const int day = twoDigits(text + 6);
    const int hour = twoDigits(text + 8);
    const int minute = twoDigits(text + 10);
    const int second = twoDigits(text + 12);
    // Month and day are left out of this test because QDate::isValid below refuses a -1.
    if (century < 0 || yearInCentury < 0 || hour < 0 || minute < 0 || second < 0)
        return 0;
    const int year = century * hundred + yearInCentury;
    if (year < 1 || year > lastYear || !QDate::isValid(year, month, day) || hour >= hoursPerDay ||
        minute >= minutesPerHour || second >= secondsPerMinute)
        return 0;
    // 5 March 2024, 14:30:00 becomes 20240305143000. The year's share alone passes the range of an
    // int, hence the qint64 factors.
    return year * yearFactor + month * monthFactor + day * dayFactor + hour * hourFactor +
           minute * minuteFactor + second;
}

// The value must lie in 0 to 99, or a character that is no digit results.
void putTwo(QChar *at, int value)
{
    at[0] = QLatin1Char(char('0' + value / 10));
    at[1] = QLatin1Char(char('0' + value % 10));
}

} // namespace

ListStamp ListStamp::fromDigits(const char *text, int length)
{
    return length == digits ? ListStamp(readDigits(text)) : ListStamp();
}

ListStamp ListStamp::fromDigits(QStringView text)
{
    return text.size() == digits ? ListStamp(readDigits(text.utf16())) : ListStamp();
}

QDate ListStamp::date() const
{
    if (!isValid())
        return {};
    // For 20240305143000 the month is 202403 % 100 = 3 and the day 20240305 % 100 = 5.
    return QDate(int(m_value / yearFactor), int(m_value / monthFactor % hundred),
                 int(m_value / dayFactor % hundred));
}

QTime ListStamp::time() const
{
    if (!isValid())
        return {};
    return QTime(int(m_value / hourFactor % hundred), int(m_value / minuteFactor % hundred),
                 int(m_value % hundred));
}

QString ListStamp::displayText() const
{
    if (!isValid())
        return {};
    // Written digit by digit: the lists show thousands of stamps, and no zone is involved.
    const int year = int(m_value / yearFactor);
    // The pattern supplies the length and the separators; the calls below overwrite its letters by
    // position. data() detaches the string from the literal first, so the literal stays as it is.
    QString text(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    QChar *out = text.data();
    putTwo(out, int(m_value / dayFactor % hundred));
    putTwo(out + 3, int(m_value / monthFactor % hundred));
    putTwo(out + 6, year / hundred);
    putTwo(out + 8, year % hundred);
    putTwo(out + 11, int(m_value / hourFactor % hundred));
    putTwo(out + 14, int(m_value / minuteFactor % hundred));
    putTwo(out + 17, int(m_value % hundred));
    return text;
}
