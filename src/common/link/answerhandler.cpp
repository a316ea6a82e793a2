// Copyright (c) Vistrel developers
#include "link/answerhandler.h"

#include <algorithm>

// Builds the rows that describe how an answer is read and where it goes. The public builders fix
// the receiver and pass the rest to one common function; the others take a finished row by value,
// set one part of it and return it, so such calls can be nested. Texts and slot signatures are
// kept as bare pointers, so they must outlive the row, as string literals do. A last function
// lists the slots that a row can reach.
QVector<ProgressStep> listProgress(const char *text)
{
    constexpr int started = 25;
    constexpr int read = 90;
    return {
        {ProgressStep::At::BeforeRead, started, text},
        {ProgressStep::At::AfterRead, read, nullptr},
        {ProgressStep::At::AfterDelivery, progressHidden, nullptr},
    };
}

QVector<ProgressStep> openEndedProgress(const char *text)
{
    constexpr int started = 60;
    constexpr int read = 80;
    return {
        {ProgressStep::At::BeforeRead, started, text},
        {ProgressStep::At::AfterRead, read, nullptr},
    };
}

namespace {

AnswerHandler answerTo(AnswerReceiver receiver, quint16 number,
                       const QVector<wire::FieldType> &fields, const char *slot, Delivery delivery)
{
    AnswerHandler row;
    row.number = number;
    row.fields = fields;
    row.receiver = receiver;
    row.slot = slot;
    row.delivery = delivery;
    return row;
}

} // namespace

AnswerHandler windowAnswer(quint16 number, const QVector<wire::FieldType> &fieldsAfterRef,
                           const char *slot, Delivery delivery)
{
    // The widget reference becomes field 0, so the fields given here count from 1 in
    // withArguments(): two fields passed in make a row of three.
    return answerTo(AnswerReceiver::Window, number,
                    QVector<wire::FieldType>{wire::FieldType::Int16} + fieldsAfterRef, slot,
                    delivery);
}

AnswerHandler mainWindowAnswer(quint16 number, const QVector<wire::FieldType> &fields,
                               const char *slot, Delivery delivery)
{
    return answerTo(AnswerReceiver::MainWindow, number, fields, slot, delivery);
}

AnswerHandler dataStoreAnswer(quint16 number, const QVector<wire::FieldType> &fields,
                              const char *slot, Delivery delivery)
{
    return answerTo(AnswerReceiver::DataStore, number, fields, slot, delivery);
}

AnswerHandler droppedAnswer(quint16 number, const QVector<wire::FieldType> &fields)
{
    // The fields are still listed so that the dispatcher reads them; with no receiver, its routing
    // then returns false without calling a slot.
    return answerTo(AnswerReceiver::Nobody, number, fields, nullptr, Delivery::AtOnce);
}

AnswerHandler customAnswer(AnswerHandler row, AnswerHandler::Custom custom)
{
    row.custom = custom;
    return row;
}

AnswerHandler withProgress(AnswerHandler row, const QVector<ProgressStep> &progress)
{
    row.progress = progress;
    return row;
}

AnswerHandler withArguments(AnswerHandler row, const QVector<int> &arguments)
{
    row.arguments = arguments;
    return row;
}

AnswerHandler alsoCalls(AnswerHandler row, const QVector<AnswerSlot> &otherSlots)
{
    row.otherSlots = otherSlots;
    return row;
}

QVector<AnswerSlot> answerSlots(const AnswerHandler &row)
{
    QVector<AnswerSlot> result;
    if (row.slot && row.receiver != AnswerReceiver::Nobody)
        result.append({row.receiver, row.slot});
    result += row.otherSlots;
    // Tells whether some step has a text, or lacks one. Each progress slot is thus added at most
    // once here, however many steps use it: listProgress() has one step with a text and two
    // without, which gives one entry of each kind.
    const auto hasStep = [&row](bool withText) {
        return std::any_of(
            row.progress.cbegin(), row.progress.cend(),
            [withText](const ProgressStep &step) { return !!step.text == withText; });
    };
    if (hasStep(true))
        result.append({AnswerReceiver::MainWindow, initProgressSlot});
    if (hasStep(false))
        result.append({AnswerReceiver::MainWindow, updateProgressSlot});
    return result;
}
