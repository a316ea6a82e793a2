// Copyright (c) Vistrel developers
#include "core/localzone.h"

#include <QtGlobal>

#include <ctime>

namespace localzone {

void pinSystemZone()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    tzset();
}

} // namespace localzone
