// Copyright (c) Vistrel developers
#include "ui/groupnamerule.h"

#include "records/groupdefinition.h"

#include <QCoreApplication>

namespace groupnamerule {

// Gives the two name fields their rules, which differ only in caption, tidies a typed name and
// explains a refused one by looking for a namesake.
fieldcheck::Rule newGroupName()
{
    return fieldcheck::Rule::text(QCoreApplication::translate("AddGroup", "Group Name"), -1, true);
}

fieldcheck::Rule propertiesName()
{
    return fieldcheck::Rule::text(QCoreApplication::translate("AdvancedGroupSettings", "Groupname"),
                                  -1, true);
}

QString typedName(const QString &typed, const QString &stored)
{
    // With "North " stored, "North " goes back unchanged, while "  North" becomes "North".
    return typed == stored ? typed : typed.trimmed();
}

QString refusalReason(const GroupDefinition &refused, const QList<GroupDefinition> &held)
{
    const QString name = refused.name().trimmed();
    for (const GroupDefinition &group : held) {
        // The same reference means the group itself, which must not count as its own namesake. A
        // new group has an empty reference and is compared with all.
        if (group.reference() == refused.reference() && !refused.reference().isEmpty())
            continue;
        if (!name.isEmpty() && group.name().trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("GroupSettings",
                                               "A group named \"%1\" already exists.")
                .arg(group.name());
    }
    return {};
}

} // namespace groupnamerule
