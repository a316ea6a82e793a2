// Copyright (c) Vistrel developers
#include "core/freedmemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace freedmemory {

void giveBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace freedmemory
