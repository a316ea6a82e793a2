// Copyright (c) Vistrel developers
// Answers of the trend windows: curve data, the end of a batch, the range of stored data,
// graph configurations, the CSV export and the stations' trend lists.
#include "core/wallclockstamp.h"
#include "link/answersteps.h"
#include "link/responsedispatcher.h"
#include "net/answergroups.h"

#include <QDateTime>
#include <QtGlobal>

using wire::FieldType;

namespace {

// The range travels as two stamps; the windows take date-times and judge an invalid one.
void deliverTrendRange(AnswerContext &context)
{
    QObject *window = context.window();
    if (!window)
        return;
    const QString format = QStringLiteral("yyyyMMddHHmmss");
    // Wall-clock stamps: one of the skipped spring hour is taken an hour later, not dropped.
    const auto moment = [&context, &format](int field) {
        const QDateTime digits = wallclock::read(context.field(field).toString(), format);
        return wallclock::localMoment(digits.date(), digits.time());
    };
    const QDateTime start = moment(1);
    const QDateTime end = moment(2);
    context.deliver(window, context.handler().slot, context.handler().delivery, {start, end});
}

} // namespace

QVector<AnswerHandler> trendAnswers()
{
    using F = FieldType;
    return {
        // The name follows the level on the wire and comes first in the slot.
        customAnswer(withArguments(windowAnswer(131, {F::Int16, F::String, F::ByteArray},
                                                "addFile(QString,qint16,QByteArray)"),
                                   {2, 1, 3}),
                     &answersteps::unlessEmpty<2>),
        customAnswer(
            windowAnswer(139, {F::String, F::String}, "setTrendRange(QDateTime,QDateTime)"),
            &deliverTrendRange),
        windowAnswer(143, {F::String, F::Int16}, "responseSaveTrendConfiguration(QString,qint16)",
                     opensDialog),
        windowAnswer(215, {}, "requestEndTrendMarker()"),
        withProgress(windowAnswer(233, {F::Int16, F::String, F::Int16, F::ByteArray},
                                  "responseTrendCSV(qint16,QString,qint16,QByteArray)",
                                  opensDialog),
                     openEndedProgress(QT_TRANSLATE_NOOP("TcpClient", "Receiving csv export"))),
        alsoCalls(customAnswer(windowAnswer(293, {F::Int16, F::Int16, F::ByteArray},
                                            "receiveSmartTrendData(qint16,qint16,QByteArray)"),
                               &answersteps::deliverOrCloseProgress),
                  {{AnswerReceiver::MainWindow, updateProgressSlot}}),
        windowAnswer(324, {F::Int16, F::ByteArray}, "responseTrendRefsAndInfo(qint16,QByteArray)",
                     Delivery::Queued),
    };
}
