// Copyright (c) Vistrel developers
// Answers of XML configuration mode: station configurations, template files and enrolment.
#include "link/responsedispatcher.h"
#include "data/messagekind.h"
#include "net/answergroups.h"

namespace konfex {

namespace {

// The enrolment's outcome: its message for the main window, then the status for the progress
// window that waits for it.
void reportEnrolStatus(AnswerContext &context)
{
    enum Field { Reference, Status, Message };
    const QString message = context.field(Message).toString();
    if (!message.isEmpty()) {
        const bool failed = context.field(Status).value<qint16>() < 0;
        context.deliver(context.mainWindow(), messageboxSlot, Delivery::Queued,
                        {message, failed ? messagekind::error : messagekind::information});
    }
    context.deliverAsRow(Delivery::Queued);
}

} // namespace

QVector<AnswerHandler> xmlConfigurationAnswers()
{
    using F = wire::FieldType;
    AnswerHandler enrolStatus =
        queuedAnswer(376, {F::Int16, F::String, F::Int16, F::ByteArray},
                     "StatusUpdateStationXML(qint16,QString,qint16,QByteArray)");
    enrolStatus.otherSlots = {{AnswerReceiver::MainWindow, messageboxSlot}};
    return {
        queuedAnswer(372, {F::Int16, F::Int16, F::ByteArray},
                     "ResponseStationListXML(qint16,qint16,QByteArray)"),
        queuedAnswer(375, {F::Int16, F::StringList}, "ResponseTodoList(qint16,QStringList)"),
        customAnswer(enrolStatus, &reportEnrolStatus),
        // The file name comes after the flag on the wire, before it in the slot.
        withArguments(queuedAnswer(378, {F::Int16, F::String, F::ByteArray},
                                   "responseTemplateFile(QString,qint16,QByteArray)"),
                      {2, 1, 3}),
        queuedAnswer(379, {F::Int16, F::ByteArray}, "UpsertConfigStationXML(qint16,QByteArray)"),
        queuedAnswer(380, {F::UInt16, F::Int16}, "DeleteConfigStation(quint16,qint16)"),
    };
}

} // namespace konfex
