// Copyright (c) Vistrel developers
#include "stations/periodrequest.h"

#include "net/tcpclient.h"
#include "stations/panelsupport.h"

namespace {
// Asks for one station over one period and works out which answer belongs to the newest request.
// send counts a request only once it is queued on the link, and takeAnswer counts one off per
// answer.
const QString stampFormat = QStringLiteral("yyyyMMddHHmmss");
} // namespace

PeriodRequest::PeriodRequest(Request request)
    : m_request(request)
{}

bool PeriodRequest::send(TcpClient *link, qint16 reference, const QDateTime &begin,
                         const QDateTime &end, const QString &station)
{
    const QStringList items = filter(begin, end, station);
    // Copied so that the queued lambda does not reach into this object later.
    const Request request = m_request;
    if (!panelsupport::request(link, [=](TcpClient &client) {
            (client.*request)(reference, panelsupport::serverChoosesPacking, items);
        }))
        return false;
    ++m_unanswered;
    return true;
}

bool PeriodRequest::takeAnswer()
{
    // An answer nobody counted (one sent before a change of link) is taken as the latest.
    m_unanswered = qMax(0, m_unanswered - 1);
    // After two sends the first answer leaves 1 and gives false; the second leaves 0 and gives
    // true.
    return m_unanswered == 0;
}

QStringList PeriodRequest::filter(const QDateTime &begin, const QDateTime &end,
                                  const QString &station)
{
    return {QStringLiteral("BeginDate|") + begin.toString(stampFormat),
            QStringLiteral("EndDate|") + end.toString(stampFormat),
            QStringLiteral("LokRef|") + station};
}
