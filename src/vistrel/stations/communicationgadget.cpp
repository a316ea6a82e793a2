// Copyright (c) Vistrel developers
#include "stations/communicationgadget.h"

#include "core/clock.h"
#include "core/timeunits.h"
#include "core/wallclockstamp.h"
#include "net/tcpclient.h"
#include "ui_communicationgadget.h"
#include "wire/compression.h"

#include <QLocale>

namespace {
// Requests the communication figures of one station over a period that ends today and shows them
// in labels. Each station given resets the labels and sends a new request through m_request, which
// must also accept the answer before it is shown. The unpacked answer is a list separated by ";":
// the leading fields give the period and the rest are "key|value" pairs, each routed to its label
// by key. Whatever the answer lacks keeps the placeholder set by the reset.
constexpr int leadingParts = 3; ///< begin, end and a field that is not shown
constexpr int clockDigits = 2;
constexpr int millisecondDigits = 3;

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, clockDigits, 10, QLatin1Char('0'));
}
} // namespace

// The labels exist only after setupUi(), so the reset and the first request have to follow it.
CommunicationGadget::CommunicationGadget(TcpClient *client, DBMemory *memory,
                                         const QString &station, qint16 compression,
                                         QWidget *parent)
    : StationGadget(client, memory, compression, parent)
    , m_ui(std::make_unique<Ui::CommunicationGadget>())
    , m_request(&TcpClient::requestCommunicationInfo)
{
    m_ui->setupUi(this);
    clearStationInfo();
    updateStationInfo(station);
}

CommunicationGadget::~CommunicationGadget() = default;

void CommunicationGadget::clearStationInfo()
{
    m_ui->lbFrom->setText(noValue());
    m_ui->lbTo->setText(noValue());
    for (QLabel *label : {m_ui->lbConnections, m_ui->lbOutgoing, m_ui->lbConnectionTime,
                          m_ui->lbCommunicationErrors})
        label->setText(tr("Unknown"));
}

void CommunicationGadget::updateStationInfo(const QString &lokRef)
{
    clearStationInfo();
    // Both end days count: with 31 March as today the period starts on 1 March at 00:00, which
    // makes 31 days.
    const QDate today = Clock::instance().now().date();
    m_request.send(link(), widgetRef(), QDateTime(today.addDays(-periodDays), QTime(0, 0)),
                   endOf(today), lokRef);
}

void CommunicationGadget::responseCommunicationInfo(qint16 iCompressie, const QByteArray &qbaData)
{
    // An answer that m_request does not accept is dropped before the labels are touched, so the
    // figures on show stay.
    if (!m_request.takeAnswer())
        return;
    clearStationInfo();
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, qbaData));
    if (text.isEmpty())
        return;
    // From "begin;end;x;ERRORCOUNT|3" the first three parts are removed and one pair is left. A
    // shorter answer keeps all its parts, and showPair() passes over those without a "|".
    QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() >= leadingParts) {
        showStamp(m_ui->lbFrom, parts.at(0));
        showStamp(m_ui->lbTo, parts.at(1));
        parts.erase(parts.begin(), parts.begin() + leadingParts);
    }
    for (const QString &part : qAsConst(parts))
        showPair(part);
}

void CommunicationGadget::showStamp(QLabel *label, const QString &stamp)
{
    const QDateTime moment = wallclock::read(stamp, QStringLiteral("yyyyMMddHHmmss"));
    if (moment.isValid())
        label->setText(QLocale::system().toString(moment, QStringLiteral("dd MMMM yyyy\nHH:mm")));
}

void CommunicationGadget::showPair(const QString &part)
{
    const int separator = part.indexOf(QLatin1Char('|'));
    // Skips a part without "|" and one with an empty key.
    if (separator < 1)
        return;
    const QString key = part.left(separator);
    // Only the first "|" separates, so the value may contain more of them. Unknown keys are
    // ignored, and of a repeated key the last value stays.
    const QString value = part.mid(separator + 1);
    if (key == QLatin1String("CONNECTIONTIME"))
        m_ui->lbConnectionTime->setText(durationText(value));
    else if (key == QLatin1String("ERRORCOUNT"))
        m_ui->lbCommunicationErrors->setText(value);
    else if (key == QLatin1String("REQUESTCOUNT"))
        m_ui->lbOutgoing->setText(value);
    else if (key == QLatin1String("CONNECTIONCOUNT"))
        m_ui->lbConnections->setText(value);
}

QString CommunicationGadget::durationText(const QString &milliseconds)
{
    // For example, 90061001 ms is 1 day, 1 hour, 1 minute, 1 second and 1 ms, and gives "1d
    // 01:01:01.001".
    const qint64 total = qMax(0, milliseconds.toInt(nullptr, 10));
    const qint64 days = total / timeunits::msPerDay;
    qint64 rest = total % timeunits::msPerDay;
    const qint64 hours = rest / timeunits::msPerHour;
    rest %= timeunits::msPerHour;
    const qint64 minutes = rest / timeunits::msPerMinute;
    rest %= timeunits::msPerMinute;
    const qint64 seconds = rest / timeunits::msPerSecond;
    const qint64 millis = rest % timeunits::msPerSecond;
    QString text = days > 0 ? QStringLiteral("%1d ").arg(days) : QString();
    text += twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') +
            twoDigits(seconds);
    // Padding to three digits makes it a true decimal fraction: 5 ms is ".005", not ".5".
    if (millis > 0)
        text += QLatin1Char('.') +
                QStringLiteral("%1").arg(millis, millisecondDigits, 10, QLatin1Char('0'));
    return text;
}
