// Copyright (c) Vistrel developers
#include "editors/editorresources.h"

#include <QtGlobal>

// Resources of a static library are registered by name, outside any namespace.
static void initKonfexEditorsResources()
{
    Q_INIT_RESOURCE(editors);
}

namespace konfex {

void initEditorResources()
{
    static const bool done = (initKonfexEditorsResources(), true);
    Q_UNUSED(done)
}

} // namespace konfex
