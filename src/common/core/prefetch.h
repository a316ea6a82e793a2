// Copyright (c) Vistrel developers
#pragma once

/// Asks the processor to start bringing the memory at the address into its caches. A hint
/// only: the address need not be valid, nothing is read and nothing waits for it.
inline void prefetch(const void *address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    static_cast<void>(address);
#endif
}
