// Copyright (c) Vistrel developers
#include "trend/textnumber.h"

#include <QLocale>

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
