// Copyright (c) Vistrel developers
#include "events/eventrequests.h"

#include "events/eventrow.h"
#include "events/logging.h"
#include "net/tcpclient.h"

#include <QCoreApplication>
#include <QDateTime>

namespace eventrequests {

namespace {

/// The text as Latin-1 bytes, packed at the level unless it is 0.
QByteArray packedLatin1(const QString &text, qint16 level)
{
    const QByteArray plain = text.toLatin1();
    return level == 0 ? plain : qCompress(plain, level);
}

QString translated(const char *text)
{
    return QCoreApplication::translate("EventWidget", text);
}

} // namespace

void sendComment(TcpClient *client, qint16 widgetRef, const EventRow &event, const QString &comment,
                 qint16 level)
{
    const QByteArray payload = packedLatin1(comment, level);
    const QString recNr = event.recordId;
    const QString month = event.stamp.date().toString(QStringLiteral("yyyyMM"));
    qCInfo(lcEventList) << "sending the comment of event" << recNr;
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, recNr, month, level, payload] {
            client->updateEventComment(widgetRef, recNr, month, level, payload);
        },
        Qt::QueuedConnection);
}

void sendUserEvent(TcpClient *client, qint16 widgetRef, quint16 userId, const QDateTime &when,
                   const QString &text, qint16 level)
{
    const QByteArray payload = packedLatin1(text, level);
    const QString date = when.toString(QStringLiteral("yyyyMMddHHmmss"));
    qCInfo(lcEventList) << "adding a user event";
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, userId, date, level, payload] {
            client->requestAddUserEventComment(widgetRef, userId, date, level, payload);
        },
        Qt::QueuedConnection);
}

QString commentErrorText(const EventRow &event, qint16 iError)
{
    return translated("ErrorCode: ") + QString::number(iError) + QLatin1String("\n\n") +
           translated("Comment: ") + event.comment + QLatin1Char('\n') + translated("Date/Time: ") +
           event.stamp.displayText() + QLatin1Char('\n') + translated("Description: ") +
           event.description;
}

} // namespace eventrequests
