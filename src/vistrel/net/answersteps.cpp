// Copyright (c) Vistrel developers
#include "net/answersteps.h"

#include "net/responsedispatcher.h"
#include "net/tcpclient.h"

#include <QStringList>

namespace answersteps {

namespace {

// Decides at delivery time how an answer is routed, from its field contents or from whether its
// window still exists. Each step ends in deliverAsRow, or leaves the answer undelivered.
bool isEmptyField(const QVariant &field)
{
    switch (field.userType()) {
    case QMetaType::QString:
        return field.toString().isEmpty();
    case QMetaType::QByteArray:
        return field.toByteArray().isEmpty();
    case QMetaType::QStringList:
        return field.toStringList().isEmpty();
    // A number that was read is not null, so a value of 0 does not count as empty.
    default:
        return field.isNull();
    }
}

} // namespace

void deliverUnlessEmpty(AnswerContext &context, int index)
{
    // An index beyond the fields read does not stop delivery; only a field that is there and empty
    // does.
    if (index < context.fieldCount() && isEmptyField(context.field(index)))
        return;
    context.deliverAsRow(context.handler().delivery);
}

void deliverOrCloseProgress(AnswerContext &context)
{
    if (context.window()) {
        context.deliverAsRow(context.handler().delivery);
        return;
    }
    if (context.client().isRegistered(context.widgetRef()))
        context.updateProgress(progressHidden);
}

void deliverPageQueuedForPrint(AnswerContext &context)
{
    // Index 0 holds the window reference.
    constexpr int purposeField = 1;
    constexpr qint16 printPurpose = 1;
    const bool printing = context.field(purposeField).value<qint16>() == printPurpose;
    context.deliverAsRow(printing ? Delivery::Queued : context.handler().delivery);
}

} // namespace answersteps
