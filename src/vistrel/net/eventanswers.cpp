// Copyright (c) Vistrel developers
// Answers of the event list, its categories and comments, and the logbook.
#include "net/answergroups.h"
#include "net/displaysteps.h"

#include <QtGlobal>

using wire::FieldType;

// Describes the answers of event list and logbook as rows for the window that asked. The two list
// rows, 108 and 283, show progress while they load; the others do without. Of these, the comment
// update 212 is marked as opening a dialog and the rest are queued.
QVector<AnswerHandler> eventAnswers()
{
    using F = FieldType;
    constexpr Delivery queued = Delivery::Queued;
    // Marked for translation but kept as the source text, which both list rows use.
    const char *const receivingEvents = QT_TRANSLATE_NOOP("TcpClient", "Receiving events");
    // Row 283 names no delivery, so its pages take the default unless their purpose is 1, which
    // queues them. Row 252 shows how indexes count: reference 0, text 1, numbers 2 to 4, payload
    // 5.
    return {
        withProgress(
            windowAnswer(108, {F::Int16, F::ByteArray}, "buildEventList(qint16,QByteArray)"),
            listProgress(receivingEvents)),
        windowAnswer(212, {F::String, F::Int16}, "responseUpdateEventComment(QString,qint16)",
                     opensDialog),
        windowAnswer(250, {F::Int16, F::Int16, F::ByteArray},
                     "responseLogboek(qint16,qint16,QByteArray)", queued),
        windowAnswer(252, {F::String, F::Int16, F::UInt16, F::Int16, F::ByteArray},
                     "responseSendLogboekEntry(QString,qint16,quint16,qint16,QByteArray)", queued),
        windowAnswer(254, {F::String, F::String, F::Int16},
                     "responseDeleteLogboekEntry(QString,QString,qint16)", queued),
        windowAnswer(273, {F::String, F::String, F::Int16, F::ByteArray},
                     "responseAddUserEvent(QString,QString,qint16,QByteArray)", queued),
        windowAnswer(275, {F::Int16, F::ByteArray}, "responseLogboekCategories(qint16,QByteArray)",
                     queued),
        withProgress(customAnswer(windowAnswer(283, {F::Int16, F::Int16, F::ByteArray},
                                               "buildSmartEventList(qint16,qint16,QByteArray)"),
                                  &answersteps::deliverPageQueuedForPrint),
                     listProgress(receivingEvents)),
        windowAnswer(350, {F::Int16, F::ByteArray},
                     "responseSmartEventCategories(qint16,QByteArray)", queued),
        windowAnswer(352, {F::Int16}, "responseSaveSmartEventCategory(qint16)", queued),
    };
}
