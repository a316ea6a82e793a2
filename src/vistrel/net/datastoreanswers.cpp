// Copyright (c) Vistrel developers
// Answers that feed the data store or serve the main window rather than one module window.
#include "net/answergroups.h"
#include "net/responsedispatcher.h"

#include <QStringList>

using wire::FieldType;

namespace {

// A tag list that did not arrive at all changes nothing; an empty one is still delivered.
void deliverTagListWhenPresent(AnswerContext &context)
{
    if (context.presentCount() == 0)
        return;
    context.deliver(context.dataStore(), context.handler().slot, Delivery::AtOnce,
                    {context.field(0)});
}

void showConfigurationChange(AnswerContext &context)
{
    constexpr int critical = 3;
    const QString text =
        AnswerContext::tr("Changed configuration for %1. Vezuzav needs to be restarted to "
                          "reflect the changes. Statuschanges for %1 will no longer be presented.")
            .arg(context.field(0).toString());
    // Queued so that tag pushes keep flowing while the operator reads the box.
    context.deliver(context.mainWindow(), context.handler().slot, Delivery::Queued,
                    {text, critical});
}

} // namespace

QVector<AnswerHandler> dataStoreAnswers()
{
    using F = FieldType;
    return {
        customAnswer(dataStoreAnswer(104, {F::StringList}, "processSubscription(QStringList)"),
                     &deliverTagListWhenPresent),
        customAnswer(dataStoreAnswer(106, {F::StringList}, "updateTags(QStringList)"),
                     &deliverTagListWhenPresent),
        droppedAnswer(107, {F::StringList}),
        customAnswer(mainWindowAnswer(116, {F::String}, "Messagebox(QString,int)"),
                     &showConfigurationChange),
        dataStoreAnswer(259, {F::String}, "setMissingValue(QString)"),
        windowAnswer(303, {F::Int16, F::ByteArray}, "ResponseReportXML(qint16,QByteArray)"),
    };
}
