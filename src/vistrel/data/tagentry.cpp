// Copyright (c) Vistrel developers
#include "data/tagentry.h"

int TagEntry::dropReference()
{
    if (m_refCount > 0)
        --m_refCount;
    return m_refCount;
}
