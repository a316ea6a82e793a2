// Copyright (c) Vistrel developers
#pragma once
#include "lists/trendlistexchange.h"

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace konfex {

class RequestRelay;

/// The base of the dialogs in which an administrator keeps one of the server's trend lists (the
/// default trends, the trend metatags): registered with the relay for its answers, it asks for
/// the list when it opens and sends the whole list back on Apply, which waits until the list
/// has arrived.
class TrendListDialog : public QDialog
{
    Q_OBJECT
public:
    ~TrendListDialog() override;

protected:
    /// A request of the relay that asks for one list.
    using ListRequest = bool (RequestRelay::*)(qint16 widgetRef);

    /// relay may be null: then nothing is asked or sent.
    TrendListDialog(RequestRelay *relay, QWidget *parent);

    /// Keeps `apply` disabled until the list is read, lets `cancel` reject the dialog and asks
    /// for the list, queued so that the answer finds the dialog built.
    void askForList(QPushButton *apply, QPushButton *cancel, ListRequest request);
    /// The list text of an answer, which enables Apply; false, after a box, when the payload
    /// does not unpack.
    bool readList(qint16 compression, const QByteArray &payload, QString *text);
    /// Sends the list (see trendlistexchange::sendList).
    void sendList(const QString &text, trendlistexchange::SaveRequest request,
                  const QString &clearQuestion);

private:
    QPointer<RequestRelay> m_relay;
    qint16 m_widgetRef = 0;
    QPushButton *m_apply = nullptr;
};

} // namespace konfex
