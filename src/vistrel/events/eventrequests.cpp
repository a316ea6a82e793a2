// Copyright (c) Vistrel developers
#include "events/eventrequests.h"

#include "events/eventlistmodel.h"
#include "events/eventrow.h"
#include "events/logging.h"
#include "net/tcpclient.h"
#include "ui/qmymessagebox.h"

#include <QCoreApplication>
#include <QDateTime>

namespace eventrequests {

namespace {

/// The text as Latin-1 bytes, packed at the level unless it is 0.
QByteArray packedLatin1(const QString &text, qint16 level)
{
    // Latin-1 has no form for other characters, so the text must be within that range before it
    // comes here. qCompress() puts the unpacked size in four bytes ahead of its data; the callers
    // send the level along with the payload, which tells packed from plain.
    const QByteArray plain = text.toLatin1();
    return level == 0 ? plain : qCompress(plain, level);
}

QString translated(const char *text)
{
    return QCoreApplication::translate("EventWidget", text);
}

} // namespace

QPair<QString, QString> shownDateAndTime(const EventRow &event)
{
    const QString dateTime = event.stamp.displayText();
    // A text "31-12-2024 08:05:00" splits at index 10 into "31-12-2024" and "08:05:00". An empty
    // text has no blank, gives -1 and ends as two empty strings.
    const int blank = dateTime.indexOf(QLatin1Char(' '));
    if (blank <= 0)
        return {};
    return {dateTime.left(blank), dateTime.mid(blank + 1)};
}

void keepComment(EventListModel &model, TcpClient *client, qint16 widgetRef, const EventRow &event,
                 const std::optional<QString> &comment, bool mayWrite, qint16 level)
{
    // No value means there is nothing to change, whereas an empty string is a value and clears the
    // comment.
    if (!comment)
        return;
    // The row is updated ahead of the checks on sending, so the list shows the new comment whether
    // or not it goes out. If the event has left the model, the row is -1 and setComment() does
    // nothing, but the comment can still be sent.
    model.setComment(model.rowOfRecord(event.recordId), *comment);
    if (!client || !event.stamp.date().isValid())
        return;
    if (!mayWrite) {
        qCWarning(lcEventList) << "comment not sent: no write right on the event list";
        return;
    }
    sendComment(client, widgetRef, event, *comment, level);
}

void sendComment(TcpClient *client, qint16 widgetRef, const EventRow &event, const QString &comment,
                 qint16 level)
{
    const QByteArray payload = packedLatin1(comment, level);
    const QString recNr = event.recordId;
    // An event of 5 March 2024 is sent with the month "202403".
    const QString month = event.stamp.date().toString(QStringLiteral("yyyyMM"));
    qCInfo(lcEventList) << "sending the comment of event" << recNr;
    // The call runs later in the client's thread, so the lambda holds copies; the event and
    // comment references may be gone by then. Qt drops the call if the client is destroyed first.
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, recNr, month, level, payload] {
            client->updateEventComment(widgetRef, recNr, month, level, payload);
        },
        Qt::QueuedConnection);
}

void sendUserEvent(TcpClient *client, qint16 widgetRef, bool mayWrite, quint16 userId,
                   const QDateTime &when, const QString &text, qint16 level)
{
    // An invalid moment would be formatted as an empty date, so it ends here, without the log
    // entry a missing right gets.
    if (!client || !when.isValid())
        return;
    if (!mayWrite) {
        qCWarning(lcEventList) << "user event not sent: no write right on the event list";
        return;
    }
    const QByteArray payload = packedLatin1(text, level);
    // The moment is sent to the second: 08:05:09 on 5 March 2024 becomes "20240305080509".
    const QString date = when.toString(QStringLiteral("yyyyMMddHHmmss"));
    qCInfo(lcEventList) << "adding a user event";
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, userId, date, level, payload] {
            client->requestAddUserEventComment(widgetRef, userId, date, level, payload);
        },
        Qt::QueuedConnection);
}

QString commentErrorText(const EventListModel &model, const QString &recNr, qint16 iError)
{
    // 0 is the server's "saved".
    const int row = iError == 0 ? -1 : model.rowOfRecord(recNr);
    if (row < 0)
        return {};
    const EventRow &event = model.row(row);
    // The comment is taken from the model, where keepComment() puts the new text before sending
    // it; the box therefore shows what was typed and not what the server holds.
    return translated("ErrorCode: ") + QString::number(iError) + QLatin1String("\n\n") +
           translated("Comment: ") + event.comment + QLatin1Char('\n') + translated("Date/Time: ") +
           event.stamp.displayText() + QLatin1Char('\n') + translated("Description: ") +
           event.description;
}

bool showCommentError(QWidget *window, const EventListModel &model, const QString &recNr,
                      qint16 iError)
{
    const QString text = commentErrorText(model, recNr, iError);
    if (text.isEmpty())
        return false;
    QMyMessageBox::critical(
        window, QCoreApplication::translate("EventWidget", "Error in saving eventproperties"),
        text);
    return true;
}

} // namespace eventrequests
