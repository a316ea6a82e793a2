// Copyright (c) Vistrel developers
#include "lists/trendlistdialog.h"

#include "net/tcpclient.h"

#include <QPushButton>

namespace konfex {

TrendListDialog::TrendListDialog(TcpClient *tcpClient, qint16 compression, QWidget *parent)
    : QDialog(parent)
    , m_tcpClient(tcpClient)
    , m_compression(compression)
{
    if (tcpClient)
        m_widgetRef = tcpClient->registerWidget(this);
}

TrendListDialog::~TrendListDialog()
{
    if (m_tcpClient)
        m_tcpClient->unregisterWidget(m_widgetRef);
}

void TrendListDialog::askForList(QPushButton *apply, QPushButton *cancel, ListRequest request)
{
    m_apply = apply;
    // Apply replaces the server's whole list, so it waits until that list is here.
    apply->setEnabled(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (m_tcpClient)
        QMetaObject::invokeMethod(
            m_tcpClient.data(),
            [client = m_tcpClient, ref = m_widgetRef, level = m_compression, request] {
                if (client)
                    (client->*request)(ref, level);
            },
            Qt::QueuedConnection);
}

bool TrendListDialog::readList(qint16 compression, const QByteArray &payload, QString *text)
{
    if (!trendlistexchange::readList(this, compression, payload, text))
        return false;
    if (m_apply)
        m_apply->setEnabled(true);
    return true;
}

void TrendListDialog::sendList(const QString &text, trendlistexchange::SaveRequest request,
                               const QString &clearQuestion)
{
    trendlistexchange::sendList(this, m_tcpClient, m_widgetRef, m_compression, text, request,
                                clearQuestion);
}

} // namespace konfex
