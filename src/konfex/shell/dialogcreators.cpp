// Copyright (c) Vistrel developers
#include "shell/dialogcreators.h"

#include <QDialog>
#include <QHash>

namespace konfex::dialogcreators {

namespace {
// A static inside the function is built at its first use, so a registration cannot come before the
// table exists.
QHash<int, DialogCreator> &registeredCreators()
{
    static QHash<int, DialogCreator> creators;
    return creators;
}
} // namespace

void registerCreator(KonfexDialog dialog, DialogCreator creator)
{
    if (creator)
        registeredCreators().insert(int(dialog), std::move(creator));
    else
        registeredCreators().remove(int(dialog));
}

DialogCreator creator(KonfexDialog dialog)
{
    // A dialog without a registration yields a default-constructed creator, to be tested before it
    // is called.
    return registeredCreators().value(int(dialog));
}

} // namespace konfex::dialogcreators
