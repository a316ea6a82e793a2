// Copyright (c) Vistrel developers
#include "users/blockingicons.h"

#include "lists/listicons.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initKonfexBlockingResource()
{
    Q_INIT_RESOURCE(konfexblocking);
}

namespace konfex {
void initBlockingIcons()
{
    static const bool done = [] {
        initKonfexBlockingResource();
        initListIcons();
        return true;
    }();
    Q_UNUSED(done)
}
} // namespace konfex
