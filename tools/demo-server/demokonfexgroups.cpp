// Copyright (c) Vistrel developers
#include "demokonfexgroups.h"

#include "crypto/cipherkeys.h"
#include "records/groupdefinition.h"
#include "records/useraccounttype.h"

#include <QStringList>

namespace {

const QChar demoGroupsRecordSeparator = QLatin1Char(';');
const QChar demoGroupsFieldSeparator = QLatin1Char('|');

/// Whether a record of the list other than the one numbered `number` has `name` in field 1.
bool demoGroupsNameTaken(const QString &list, int number, const QString &name)
{
    const QStringList records = list.split(demoGroupsRecordSeparator, Qt::SkipEmptyParts);
    for (const QString &record : records) {
        const QStringList fields = record.split(demoGroupsFieldSeparator);
        if (fields.value(0).toInt() != number &&
            fields.value(1).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool DemoKonfexGroups::groupNameTaken(const QByteArray &groupList, const QString &groupText)
{
    GroupDefinition group;
    if (!group.fromString(groupText))
        return false;
    const QString list =
        CipherKeys::cipher(CipherRole::UserAdministration).decryptBytesToString(groupList);
    // A new group has no reference yet, which reads as 0: no stored group has that.
    return demoGroupsNameTaken(list, group.reference().toInt(), group.name());
}

bool DemoKonfexGroups::typeNameTaken(const QString &typeList, const QString &typeText)
{
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::UserAdministration);
    UserAccountType type;
    if (!UserAccountType::fromText(type, cipher.decryptToString(typeText)))
        return false;
    return demoGroupsNameTaken(cipher.decryptToString(typeList), type.number(), type.name());
}
