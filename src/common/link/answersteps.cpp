// Copyright (c) Vistrel developers
#include "link/answersteps.h"

#include "link/responsedispatcher.h"
#include "link/serverlink.h"

#include <QStringList>

namespace answersteps {

namespace {

// Decides by the stored type, because an empty text, payload or list is still a value and isNull()
// need not report it. A number that was read, even 0, does not count as empty.
bool isEmptyField(const QVariant &field)
{
    switch (field.userType()) {
    case QMetaType::QString:
        return field.toString().isEmpty();
    case QMetaType::QByteArray:
        return field.toByteArray().isEmpty();
    case QMetaType::QStringList:
        return field.toStringList().isEmpty();
    default:
        return field.isNull();
    }
}

} // namespace

void deliverUnlessEmpty(AnswerContext &context, int index)
{
    // An index beyond the fields read does not hold the answer back: it is still routed.
    if (index < context.fieldCount() && isEmptyField(context.field(index)))
        return;
    context.deliverAsRow(context.handler().delivery);
}

void deliverWhenPositive(AnswerContext &context, int index)
{
    if (index < context.fieldCount() && context.field(index).toInt() <= 0)
        return;
    context.deliverAsRow(context.handler().delivery);
}

void deliverOrCloseProgress(AnswerContext &context)
{
    if (context.window()) {
        context.deliverAsRow(context.handler().delivery);
        return;
    }
    // No window was found, either because it is gone or because the reference was never known;
    // only the registry tells the two apart.
    if (context.link().isRegistered(context.widgetRef()))
        context.updateProgress(progressHidden);
}

} // namespace answersteps
