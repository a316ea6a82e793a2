// Copyright (c) Vistrel developers
// Answers about stations, their tags, telegrams, templates and settings files, and the server's
// reports on the configuration actions.
#include "core/namedcall.h"
#include "data/messagekind.h"
#include "link/answersteps.h"
#include "link/responsedispatcher.h"
#include "net/answergroups.h"
#include "net/delayedcalls.h"
#include "net/tcpclient.h"

namespace konfex {

namespace {

// Template upload: the outcome is shown on the window that sent it; after a success the window
// asks for the template list again once the server has had time to read the new templates.
void reportTemplateUpload(AnswerContext &context)
{
    enum Field { Reference, FirstText, SecondText, Status };
    constexpr qint64 templateListDelayMs = 5000;
    QObject *window = context.window();
    if (!window)
        return;
    const bool failed = context.field(Status).value<qint16>() < 0;
    const QString text =
        QStringLiteral("%1 %2 : %3")
            .arg(failed
                     ? AnswerContext::tr(QT_TRANSLATE_NOOP("TcpClient", "Error creating template "))
                     : AnswerContext::tr(QT_TRANSLATE_NOOP("TcpClient", "Sent template ")),
                 context.field(FirstText).toString(), context.field(SecondText).toString());
    context.deliver(window, messageboxSlot, Delivery::Queued,
                    {text, failed ? messagekind::error : messagekind::information});
    if (failed)
        return;
    auto &client = static_cast<TcpClient &>(context.link());
    client.delayedCalls()->callAfter(templateListDelayMs, window, [window] {
        namedcall::invoke(window, "RequestTemplateList", Qt::DirectConnection);
    });
}

} // namespace

QVector<AnswerHandler> stationAnswers()
{
    using F = wire::FieldType;
    AnswerHandler templateUpload =
        queuedAnswer(148, {F::String, F::String, F::Int16}, messageboxSlot);
    templateUpload.otherSlots = {{AnswerReceiver::Window, "RequestTemplateList()"}};
    return {
        customAnswer(queuedAnswer(120, {F::UInt16, F::Int16, F::ByteArray},
                                  "buildStationTags(quint16,qint16,QByteArray)"),
                     &answersteps::unlessEmpty<3>),
        customAnswer(queuedAnswer(121, {F::UInt16, F::Int16, F::ByteArray},
                                  "buildStationTelegrams(quint16,qint16,QByteArray)"),
                     &answersteps::unlessEmpty<3>),
        queuedAnswer(123, {F::UInt16, F::Int16}, "ResponseDeleteStation(quint16,qint16)"),
        // The wire has the action before the compression flag; the slot takes them the other
        // way round.
        customAnswer(withArguments(queuedAnswer(125, {F::Int16, F::Int16, F::ByteArray},
                                                "ResponseStationList(qint16,qint16,QByteArray)"),
                                   {2, 1, 3}),
                     &answersteps::unlessEmpty<3>),
        customAnswer(
            queuedAnswer(133, {F::Int16, F::ByteArray}, "ResponseTemplateList(qint16,QByteArray)"),
            &answersteps::unlessEmpty<2>),
        withArguments(queuedAnswer(134, {F::String, F::String, F::Int16},
                                   "updateTemplates(qint16,QString,QString)"),
                      {3, 2, 1}),
        customAnswer(templateUpload, &reportTemplateUpload),
        customAnswer(
            queuedAnswer(159, {F::Int16, F::ByteArray}, "fillStationAddress(qint16,QByteArray)"),
            &answersteps::unlessEmpty<2>),
        customAnswer(queuedAnswer(160, {F::Int16, F::Int16, F::ByteArray},
                                  "fillStationAddressPhoto(qint16,qint16,QByteArray)"),
                     &answersteps::whenPositive<2>),
        customAnswer(
            queuedAnswer(193, {F::Int16, F::ByteArray}, "commandSpocStatus(qint16,QByteArray)"),
            &answersteps::unlessEmpty<2>),
        // The end marker that closes a window's series of requests.
        queuedAnswer(215, {}, "requestEndTrendMarker()"),
        queuedAnswer(328, {F::Int16, F::String, F::ByteArray},
                     "responseDgIni(qint16,QString,QByteArray)"),
        queuedAnswer(330, {F::String, F::Int16}, "responseSaveDgIni(QString,qint16)"),
        queuedAnswer(346, {F::Int16, F::ByteArray}, "responseStationLink(qint16,QByteArray)"),
        queuedAnswer(348, {F::UInt16, F::Int16}, "responseSaveStationLink(quint16,qint16)"),
    };
}

} // namespace konfex
