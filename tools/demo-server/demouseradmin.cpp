// Copyright (c) Vistrel developers
#include "demouseradmin.h"

#include "crypto/cipherkeys.h"
#include "records/useraccounttype.h"

#include <QStringList>

namespace {

// Holds the account types in two maps under the same numbers, one for the descriptive text and one
// for the privilege levels, and serves them enciphered. updateAccountType is the one method that
// changes them after construction, and it keeps both maps in step. The group list is a fixed text
// that no request alters.
enum class TypeAction : qint16 { Add = 1, Change = 2, Delete = 3 };

// The demo network's groups: "id|name|type|parent|stations|user:account type,...||". The demo
// users hold their own account type where they work (1 admin, 2 operator, 3 mechanic, 4 guest).
const char *const demoGroups = "1|Polders|1|0||1:1,2:2||;"
                               "2|Noord|1|1|1,2|2:2,3:3,4:2||;"
                               "3|Zuid|1|1|3|3:3||;"
                               "4|Riolering|2|0|4|1:1,3:3||";

} // namespace

DemoUserAdmin::DemoUserAdmin()
{
    m_types = {{1, QStringLiteral("1|Administrator|Every privilege, read and write")},
               {2, QStringLiteral("2|User|Operators of the network")},
               {3, QStringLiteral("3|Mechanic|Field service, read only")}};
    // These levels use the same type numbers, 1 to 3, as the texts above.
    m_levels = DemoUsers::accountLevels();
}

QString DemoUserAdmin::accountLevels() const
{
    return DemoUsers::accountPrivileges(m_levels);
}

QByteArray DemoUserAdmin::groupList() const
{
    return CipherKeys::cipher(CipherRole::UserAdministration)
        .encryptToBytes(QString::fromLatin1(demoGroups));
}

QString DemoUserAdmin::accountTypes() const
{
    return CipherKeys::cipher(CipherRole::UserAdministration)
        .encryptToString(QStringList(m_types.values()).join(QLatin1Char(';')));
}

QString DemoUserAdmin::updateAccountType(qint16 action, const QString &enciphered)
{
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::UserAdministration);
    UserAccountType type;
    // A text that does not read is refused before either map is touched.
    if (!UserAccountType::fromText(type, cipher.decryptToString(enciphered)))
        return QString();
    switch (TypeAction(action)) {
    case TypeAction::Add:
        // The number sent is ignored: after types 1 to 3 the new one gets 4.
        type.setNumber(m_types.isEmpty() ? 1 : m_types.lastKey() + 1);
        break;
    case TypeAction::Change:
        if (!m_types.contains(type.number()))
            return QString();
        break;
    case TypeAction::Delete:
        // Both maps must lose the number, or the levels of a deleted type would still be listed
        // and handed out. Deleting an unknown number does nothing and gets the same empty answer.
        m_types.remove(type.number());
        m_levels.remove(type.number());
        return QString();
    default:
        return QString();
    }
    const QString text = UserAccountType::toText(type);
    // The levels of a type travel in answer 278; the list keeps number, name and description.
    m_types.insert(type.number(), text.section(QLatin1Char('|'), 0, 2));
    // The type's old levels are replaced as a whole, not merged with the new ones.
    m_levels.insert(type.number(), type.privileges());
    return cipher.encryptToString(text);
}
