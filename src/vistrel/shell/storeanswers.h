// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class DBMemory;
class QWidget;

/// Applies to the data store the answers to the main window's own requests: the account
/// types with their privileges, the descriptions of the alarm priorities and the user's own
/// record after a change.
class StoreAnswers
{
    Q_DECLARE_TR_FUNCTIONS(StoreAnswers)
public:
    /// `window` is the parent of the box that reports a failed change of the user's record.
    StoreAnswers(DBMemory &store, QWidget *window);

    /// The enciphered list of account types: records "number|privilege,level|..." joined by
    /// ";".
    void applyAccountPrivileges(const QString &privileges);
    /// Records "code|description" joined by ";", packed at the level given.
    void applyAlarmPriorityDescriptions(qint16 compression, const QByteArray &descriptions);
    /// The server's answer to a change of a user record (action 2: the user's own record).
    void applyUpdatedUser(quint16 action, const QString &user, qint16 status);

    /// The action of request 256 that changes the logged-on user's own record.
    static constexpr quint16 updateOwnRecord = 2;

private:
    DBMemory &m_store;
    QWidget *m_window;
};
