// Copyright (c) Vistrel developers
#pragma once
#include <QtGlobal>

class QDateTime;
class QString;
class TcpClient;
struct EventRow;

/// What the event lists send alike: an event's comment (211), a user event (272) and the text
/// that tells of a comment the server did not save.
namespace eventrequests {

/// Sends the comment of the event for the month of its stamp, packed at the level unless it
/// is 0; queued on the link.
void sendComment(TcpClient *client, qint16 widgetRef, const EventRow &event, const QString &comment,
                 qint16 level);
/// Sends a user event's text (see `SmartEventWidget::userEventText`) at the moment, packed at
/// the level unless it is 0; queued on the link.
void sendUserEvent(TcpClient *client, qint16 widgetRef, quint16 userId, const QDateTime &when,
                   const QString &text, qint16 level);
/// The text of the box that tells of a comment not saved: the error code, the comment, the
/// event's time and description.
QString commentErrorText(const EventRow &event, qint16 iError);

} // namespace eventrequests
