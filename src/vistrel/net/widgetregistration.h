// Copyright (c) Vistrel developers
#pragma once
#include <QPointer>

class QObject;
class TcpClient;

/// A window's registration with the client, undone when the registration ends. It may outlive
/// the client (windows are often destroyed after it): then there is nothing left to undo.
class WidgetRegistration
{
public:
    WidgetRegistration() = default;
    WidgetRegistration(TcpClient *client, QObject *widget);
    ~WidgetRegistration();
    WidgetRegistration(const WidgetRegistration &) = delete;
    WidgetRegistration &operator=(const WidgetRegistration &) = delete;

    /// Registers anew (the old reference is given back first); a null client just releases.
    void reset(TcpClient *client = nullptr, QObject *widget = nullptr);
    qint16 widgetRef() const { return m_widgetRef; }
    /// Null once the client is gone. Out of line: QPointer needs the whole client type.
    TcpClient *client() const;

private:
    QPointer<TcpClient> m_client;
    qint16 m_widgetRef = -1;
};
