// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QStringList>

class QObject;
class TcpClient;

/// The request of the duty and communication gadgets (353, 355): a station and a period in a
/// filter list. Their answers carry no station, so this also tells which answer belongs to
/// the latest request: the server answers in the order it is asked, and an answer to an
/// earlier request concerns a station the gadget no longer shows.
class PeriodRequest
{
public:
    /// The server link's request: widget reference, compression, filter items.
    using Request = void (TcpClient::*)(qint16, qint16, const QStringList &);

    explicit PeriodRequest(Request request);

    /// Sends the request under the window's reference with compression -1; false without a
    /// server link.
    bool send(TcpClient *link, qint16 reference, const QDateTime &begin, const QDateTime &end,
              const QString &station);
    /// Counts one answer; true when it answers the latest request.
    bool takeAnswer();

    /// "BeginDate|", "EndDate|" (local time, "yyyyMMddHHmmss") and "LokRef|" with the station.
    static QStringList filter(const QDateTime &begin, const QDateTime &end, const QString &station);

private:
    Request m_request;
    int m_unanswered = 0;
};
