// Copyright (c) Vistrel developers
// Answers about one station: address, photo, description, blocking, links, duty schedule,
// communication details and the channel (setpoint) lists.
#include "link/answersteps.h"
#include "net/answergroups.h"

using wire::FieldType;

// Lists the single-station answers as rows of message number, field types and window slot. Plain
// rows hand their fields straight to the slot, while 159 and 160 go through a handler that looks
// at one field first.
QVector<AnswerHandler> stationInfoAnswers()
{
    using F = FieldType;
    // Rows that leave this out get the default delivery of windowAnswer.
    constexpr Delivery queued = Delivery::Queued;
    // The template index counts fields with the widget reference as 0. For 159, index 2 is
    // therefore the QByteArray; for 160 it is the second qint16, not the bytes. Adding a field
    // ahead of these means changing the index too.
    return {
        windowAnswer(111, {F::Int16, F::ByteArray}, "buildChannelList(qint16,QByteArray)"),
        windowAnswer(114, {F::UInt16, F::String, F::Int16, F::ByteArray},
                     "loadStoredChannelList(quint16,QString,qint16,QByteArray)"),
        customAnswer(
            windowAnswer(159, {F::Int16, F::ByteArray}, "fillStationAddress(qint16,QByteArray)"),
            &answersteps::unlessEmpty<2>),
        customAnswer(windowAnswer(160, {F::Int16, F::Int16, F::ByteArray},
                                  "fillStationAddressPhoto(qint16,qint16,QByteArray)"),
                     &answersteps::whenPositive<2>),
        windowAnswer(317, {F::UInt16, F::Int16, F::ByteArray},
                     "responseSmartStationInfo(quint16,qint16,QByteArray)", queued),
        windowAnswer(319, {F::Int16, F::ByteArray}, "responseBlockData(qint16,QByteArray)", queued),
        windowAnswer(346, {F::Int16, F::ByteArray}, "responseStationLink(qint16,QByteArray)",
                     queued),
        windowAnswer(354, {F::Int16, F::ByteArray}, "responseDutyRosterSchedule(qint16,QByteArray)",
                     queued),
        windowAnswer(356, {F::Int16, F::ByteArray}, "responseCommunicationInfo(qint16,QByteArray)",
                     queued),
    };
}
