// Copyright (c) Vistrel developers
#include "net/displaysteps.h"

#include "link/responsedispatcher.h"

namespace answersteps {

// Picks the delivery of a list page by its purpose: 1 is queued, other values keep the row's
// delivery.
void deliverPageQueuedForPrint(AnswerContext &context)
{
    constexpr int purposeField = 1;
    constexpr qint16 printPurpose = 1;
    const bool printing = context.field(purposeField).value<qint16>() == printPurpose;
    context.deliverAsRow(printing ? Delivery::Queued : context.handler().delivery);
}

} // namespace answersteps
