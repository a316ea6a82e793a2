// Copyright (c) Vistrel developers
#pragma once
#include <QPointer>

#include <functional>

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
    /// Sends a request through the client, queued, so that it leaves after what the window
    /// does now: `send` gets the client and this reference
    /// ([](TcpClient &client, qint16 widgetRef) { client.RequestX(widgetRef, ...); }).
    /// False, sending nothing, without a client.
    bool request(std::function<void(TcpClient &client, qint16 widgetRef)> send) const;

private:
    QPointer<TcpClient> m_client;
    qint16 m_widgetRef = -1;
};
