// Copyright (c) Vistrel developers
#include "ui/groupnamerule.h"

#include <QCoreApplication>

namespace groupnamerule {

fieldcheck::Rule newGroupName()
{
    return fieldcheck::Rule::text(QCoreApplication::translate("AddGroup", "Group Name"), -1, true);
}

fieldcheck::Rule propertiesName()
{
    return fieldcheck::Rule::text(QCoreApplication::translate("AdvancedGroupSettings", "Groupname"),
                                  -1, true);
}

} // namespace groupnamerule
