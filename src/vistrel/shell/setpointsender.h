// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

class DBMemory;
class QWidget;
class TcpClient;

/// The one road by which the display writes tag values. Tags the client keeps itself (SYSTEM,
/// LOCAL) are set in the store; every other tag goes to the server in message 107, after the
/// right, the bounds and the separator of the payload are checked. Refusals are told through
/// the warning the owner gives.
class SetpointSender
{
    Q_DECLARE_TR_FUNCTIONS(SetpointSender)
public:
    /// The rule a value for a tag of the server meets before it is sent.
    static fieldcheck::Rule valueRule();
    /// The right that setpoints need when the caller names none (privilege 7).
    static const int defaultPrivilege;

    using Warning = std::function<void(const QString &text)>;

    /// `window` is the parent of the questions asked; `warn` tells the operator of a refusal.
    SetpointSender(DBMemory &store, TcpClient &client, QWidget *window, Warning warn);

    /// Sets one tag. An empty value asks the operator for one (the label names the bounds);
    /// `ackText` is asked first when not empty. The right is the privilege at write level, for
    /// the station when it is above 0. Values outside a given minimum and maximum are refused.
    void send(const QString &tagRef, const QString &value, const QString &ackText,
              const QString &min, const QString &max, int privilege, int station);
    /// Sets a list of items "tag|value": the client's own tags at once, the rest to the server
    /// when the user holds the right.
    void send(const QStringList &items, int privilege, int station);
    /// Asks for a value, appends `formulaToAppend` to it when given, evaluates that, and sends
    /// the result to the tag.
    void askAndSend(const QString &sendTo, const QString &formulaToAppend);

private:
    /// True when the user may write the privilege, for the station when it is above 0.
    bool maySet(int privilege, int station) const;

    DBMemory &m_store;
    TcpClient &m_client;
    QWidget *m_window;
    Warning m_warn;
};
