// Copyright (c) Vistrel developers
#include "lists/listicons.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initKonfexListsResource()
{
    Q_INIT_RESOURCE(konfexlists);
}

namespace konfex {
void initListIcons()
{
    static const bool done = [] {
        initKonfexListsResource();
        return true;
    }();
    Q_UNUSED(done)
}
} // namespace konfex
