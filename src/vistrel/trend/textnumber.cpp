// Copyright (c) Vistrel developers
#include "trend/textnumber.h"

#include <QLocale>

float textToFloat(const QString &text)
{
    bool ok = false;
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    const float value = locale.toFloat(text, &ok);
    if (ok)
        return value;
    QLocale c = QLocale::c();
    c.setNumberOptions(c.numberOptions() | QLocale::RejectGroupSeparator);
    const float cValue = c.toFloat(text, &ok);
    return ok ? cValue : 0.0F;
}
