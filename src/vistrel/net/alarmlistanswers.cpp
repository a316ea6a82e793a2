// Copyright (c) Vistrel developers
// Answers of the alarm list, the active alarms, the alarm monitor and the alarm bar.
#include "net/answergroups.h"
#include "net/displaysteps.h"

#include <QtGlobal>

using wire::FieldType;

// Describes each alarm answer as a row of message number, field types and the slot of the window
// that asked. The window reference is left out of both lists, since windowAnswer puts it in front
// of the fields. List rows are wrapped in withProgress, so that a progress text accompanies their
// loading.
QVector<AnswerHandler> alarmListAnswers()
{
    using F = FieldType;
    // Only marked for translation in the TcpClient context; rows 109 and 287 share the
    // untranslated text.
    const char *const receivingAlarms = QT_TRANSLATE_NOOP("TcpClient", "Receiving alarms");
    // Row 287 alone has a custom step, which can turn its delivery into a queued one.
    return {
        withProgress(
            windowAnswer(109, {F::Int16, F::ByteArray}, "buildAlarmList(qint16,QByteArray)"),
            listProgress(receivingAlarms)),
        withProgress(
            windowAnswer(237, {F::Int16, F::Int16, F::ByteArray},
                         "responseAlarmMonitor(qint16,qint16,QByteArray)"),
            openEndedProgress(QT_TRANSLATE_NOOP("TcpClient", "Receiving Alarm monitor status"))),
        withProgress(customAnswer(windowAnswer(287, {F::Int16, F::Int16, F::ByteArray},
                                               "buildSmartAlarmList(qint16,qint16,QByteArray)"),
                                  &answersteps::deliverPageQueuedForPrint),
                     listProgress(receivingAlarms)),
        withProgress(windowAnswer(305, {F::Int16, F::Int16, F::ByteArray},
                                  "responseActAlarms(qint16,qint16,QByteArray)"),
                     listProgress(QT_TRANSLATE_NOOP("TcpClient", "Receiving active alarms"))),
        windowAnswer(322, {F::Int16, F::ByteArray}, "responseAlarmReport(qint16,QByteArray)",
                     Delivery::Queued),
        windowAnswer(370, {F::Int16, F::ByteArray}, "responseAlarmBar(qint16,QByteArray)"),
    };
}
