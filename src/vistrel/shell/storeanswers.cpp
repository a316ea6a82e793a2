// Copyright (c) Vistrel developers
#include "shell/storeanswers.h"

#include "crypto/cipherkeys.h"
#include "data/dbmemory.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"

StoreAnswers::StoreAnswers(DBMemory &store, QWidget *window)
    : m_store(store)
    , m_window(window)
{}

void StoreAnswers::applyAccountPrivileges(const QString &privileges)
{
    if (privileges.isEmpty())
        return;
    const QString text =
        CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(privileges);
    QMap<int, UserAccountType> types;
    const QStringList records = text.split(QLatin1Char(';'));
    for (const QString &record : records) {
        const QStringList fields = record.split(QLatin1Char('|'));
        const int number = fields.first().toInt();
        UserAccountType type = types.value(number);
        type.setNumber(number);
        // Every field with a "," after its first character is a privilege and its level; the
        // first field is the type's number, but a pair there counts as well.
        for (const QString &field : fields) {
            const int comma = field.indexOf(QLatin1Char(','));
            if (comma > 0)
                type.setPrivilege(field.left(comma).toInt(), field.mid(comma + 1).toInt());
        }
        types.insert(number, type);
    }
    m_store.setAccountTypes(types);
}

void StoreAnswers::applyAlarmPriorityDescriptions(qint16 compression,
                                                  const QByteArray &descriptions)
{
    const QString text = QString::fromLatin1(wire::unpackPayload(compression, descriptions));
    if (text.isEmpty())
        return;
    const QStringList records = text.split(QLatin1Char(';'));
    for (const QString &record : records) {
        if (record.isEmpty())
            continue;
        const int bar = record.indexOf(QLatin1Char('|'));
        const QString code = bar < 0 ? record : record.left(bar);
        const QString description = bar < 0 ? record : record.mid(bar + 1);
        if (!code.isEmpty() && !description.isEmpty())
            m_store.setAlarmPrioDescription(code, description);
    }
}

void StoreAnswers::applyUpdatedUser(quint16 action, const QString &user, qint16 status)
{
    UserRecord updated;
    updated.fromString(user);
    if (status > 0 && updated.id() != 0) {
        if (action == updateOwnRecord && updated.id() == m_store.user().id())
            m_store.user() = updated;
        return;
    }
    if (action != updateOwnRecord)
        return;
    QMyMessageBox::critical(m_window, tr("Changing User Settings"),
                            tr("Error in changing user settings ") + QString::number(status));
}
