// Copyright (c) Vistrel developers
#include "net/widgetregistration.h"

#include "net/tcpclient.h"

WidgetRegistration::WidgetRegistration(TcpClient *client, QObject *widget)
{
    reset(client, widget);
}

TcpClient *WidgetRegistration::client() const
{
    return m_client.data();
}

WidgetRegistration::~WidgetRegistration()
{
    reset();
}

void WidgetRegistration::reset(TcpClient *client, QObject *widget)
{
    if (m_client && m_widgetRef >= 0)
        m_client->unregisterWidget(m_widgetRef);
    m_client = client;
    m_widgetRef = client && widget ? client->registerWidget(widget) : qint16(-1);
}
