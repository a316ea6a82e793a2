// Copyright (c) Vistrel developers
// The evaluation of picture objects against the live tag values.
#include "data/dbmemory.h"

#include "pictures/tof/tofgroup.h"

void DBMemory::evaluateObject(tofObject *object)
{
    const auto *group = dynamic_cast<const tofGroup *>(object);
    if (!group || group->kind != tofObject::GroupKind)
        return;
    for (tofObject *member : group->members) {
        if (member)
            evaluateObject(member);
    }
}
