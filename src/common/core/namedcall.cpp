// Copyright (c) Vistrel developers
#include "namedcall.h"

// Logs a failed call with the receiver's run-time class; `receiver` must not be null, as it is
// dereferenced unchecked.
Q_LOGGING_CATEGORY(lcNamedCall, "core.namedcall", QtInfoMsg)

namespace namedcall {

void warnMissing(const QObject *receiver, const char *slot)
{
    qCWarning(lcNamedCall) << receiver->metaObject()->className() << "offers no slot" << slot
                           << "with these argument types";
}

} // namespace namedcall
