// Copyright (c) Vistrel developers
#include "net/widgetregistration.h"

#include "net/tcpclient.h"

#include <utility>

WidgetRegistration::WidgetRegistration(TcpClient *client, QObject *widget)
{
    reset(client, widget);
}

TcpClient *WidgetRegistration::client() const
{
    return m_client.data();
}

// The reference is copied now, so a later reset does not change a request already queued. True
// means queued, not sent: if the client is destroyed first, Qt discards the call.
bool WidgetRegistration::request(std::function<void(TcpClient &, qint16)> send) const
{
    TcpClient *link = client();
    if (!link)
        return false;
    const qint16 reference = m_widgetRef;
    QMetaObject::invokeMethod(
        link, [link, reference, send = std::move(send)] { send(*link, reference); },
        Qt::QueuedConnection);
    return true;
}

WidgetRegistration::~WidgetRegistration()
{
    reset();
}

void WidgetRegistration::reset(TcpClient *client, QObject *widget)
{
    // Must run before the members are overwritten, or the old reference would be lost. The value
    // -1 marks "not registered" and is never given back.
    if (m_client && m_widgetRef >= 0)
        m_client->unregisterWidget(m_widgetRef);
    m_client = client;
    m_widgetRef = client && widget ? client->registerWidget(widget) : qint16(-1);
}
