// Copyright (c) Vistrel developers
#include "lists/trendlistdialog.h"

#include "net/requestrelay.h"

#include <QPushButton>

namespace konfex {

TrendListDialog::TrendListDialog(RequestRelay *relay, QWidget *parent)
    : QDialog(parent)
    , m_relay(relay)
{
    if (relay)
        m_widgetRef = relay->registerReceiver(this);
}

TrendListDialog::~TrendListDialog()
{
    if (m_relay)
        m_relay->unregisterReceiver(m_widgetRef);
}

void TrendListDialog::askForList(QPushButton *apply, QPushButton *cancel, ListRequest request)
{
    m_apply = apply;
    // Apply replaces the server's whole list, so it waits until that list is here.
    apply->setEnabled(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The relay queues it, so that the answer finds the dialog built.
    if (m_relay)
        (m_relay.data()->*request)(m_widgetRef);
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
    trendlistexchange::sendList(this, m_relay, m_widgetRef, text, request, clearQuestion);
}

} // namespace konfex
