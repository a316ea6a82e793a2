// Copyright (c) Vistrel developers
#pragma once
#include "ui/prompter.h"

#include <QDialog>
#include <QPair>
#include <QPointer>
#include <QString>

#include <optional>

class EventListModel;
class QDateTime;
class TcpClient;
struct EventRow;

/// What the event lists send alike: an event's comment (211), a user event (272) and the text
/// that tells of a comment the server did not save.
namespace eventrequests {

/// The date and the time of the event as its properties show them; empty without a stamp.
QPair<QString, QString> shownDateAndTime(const EventRow &event);
/// Runs an event's properties dialog through the prompter and deletes it: the comment it was
/// accepted with, or none when it was not, when it was left as it was, or when the window went
/// meanwhile.
template<class PropertiesDialog>
std::optional<QString> acceptedComment(QWidget *window, PropertiesDialog *dialog)
{
    const QPointer<QWidget> alive(window);
    const QPointer<PropertiesDialog> guarded(dialog);
    const int result = Prompter::instance().exec(*dialog);
    const QString comment = guarded ? guarded->getComment() : QString();
    // A comment confirmed as it was is no change: it keeps what the server holds.
    const bool changed = guarded && guarded->commentChanged();
    delete guarded.data();
    if (!alive || result != QDialog::Accepted || !changed)
        return std::nullopt;
    return comment;
}
/// Takes the comment given in the event's properties, when one was: into the model's row of the
/// event, wherever it stands now (an answer may have replaced the rows meanwhile), and to the
/// server when there is a link, the event has a day and the user may write (logged when not).
void keepComment(EventListModel &model, TcpClient *client, qint16 widgetRef, const EventRow &event,
                 const std::optional<QString> &comment, bool mayWrite, qint16 level);

/// Sends the comment of the event for the month of its stamp, packed at the level unless it
/// is 0; queued on the link.
void sendComment(TcpClient *client, qint16 widgetRef, const EventRow &event, const QString &comment,
                 qint16 level);
/// Sends a user event's text (see `SmartEventWidget::userEventText`) at the moment, packed at
/// the level unless it is 0, queued on the link: when there is a link, the moment is valid and
/// the user may write (logged when not).
void sendUserEvent(TcpClient *client, qint16 widgetRef, bool mayWrite, quint16 userId,
                   const QDateTime &when, const QString &text, qint16 level);
/// The text of the box that tells of a comment on the model's event of the record that the
/// server did not save (the error code, the comment, the event's time and description); empty
/// when it was saved (0) or the event is not in the model.
QString commentErrorText(const EventListModel &model, const QString &recNr, qint16 iError);
/// Tells of that comment in a box over the window; false when there is nothing to tell.
bool showCommentError(QWidget *window, const EventListModel &model, const QString &recNr,
                      qint16 iError);

} // namespace eventrequests
