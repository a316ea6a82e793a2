// Copyright (c) Vistrel developers
#include "trend/textnumber.h"

#include "core/fieldcheck.h"
#include "core/saturated.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

// Failure is reported as 0 here, with ok telling it apart from a real zero where a caller passes
// it. textToInt builds on textToFloat, while typedFloat goes through the fieldcheck parser, so
// typed input and stored text follow different rules.
float textToFloat(const QString &text, bool *ok)
{
    bool read = false;
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    float value = locale.toFloat(text, &read);
    if (!read) {
        QLocale c = QLocale::c();
        c.setNumberOptions(c.numberOptions() | QLocale::RejectGroupSeparator);
        value = c.toFloat(text, &read);
    }
    if (ok)
        *ok = read;
    return read ? value : 0.0F;
}

float typedFloat(const QString &text, bool *ok)
{
    constexpr double largest = std::numeric_limits<float>::max();
    const std::optional<double> value = fieldcheck::decimalValue(text);
    // The bound is checked in double before the cast, because a double beyond the float range has
    // no defined conversion: a value of 1e39 is refused here.
    const bool read = value && std::abs(*value) <= largest;
    if (ok)
        *ok = read;
    return read ? float(*value) : 0.0F;
}

int textToInt(const QString &text)
{
    // Converting a float beyond the int range is undefined, and the server's records may hold
    // any number.
    const double value = double(textToFloat(text));
    return std::isfinite(value) ? saturatedInt(value) : 0;
}
