// Copyright (c) Vistrel developers
#include "net/answerhandler.h"

// Builds catalogue rows from plain values. One set of functions starts a row for a given receiver;
// customAnswer and withProgress then take a finished row by value and return a changed copy. As
// these two set different members, they can be nested in either order.
QVector<ProgressStep> listProgress(const char *text)
{
    constexpr int started = 25;
    constexpr int read = 90;
    constexpr int hidden = -1;
    // The text comes with the first step only; the later steps carry a null text and just a new
    // value.
    return {
        {ProgressStep::At::BeforeRead, started, text},
        {ProgressStep::At::AfterRead, read, nullptr},
        {ProgressStep::At::AfterDelivery, hidden, nullptr},
    };
}

AnswerHandler windowAnswer(quint16 number, const QVector<wire::FieldType> &fieldsAfterRef,
                           const char *slot, Delivery delivery)
{
    AnswerHandler row;
    row.number = number;
    // The reference goes first, so {Int16, ByteArray} is stored as {Int16, Int16, ByteArray} and
    // the caller's first field has index 1.
    row.fields = QVector<wire::FieldType>{wire::FieldType::Int16} + fieldsAfterRef;
    row.receiver = AnswerReceiver::Window;
    row.slot = slot;
    row.delivery = delivery;
    return row;
}

AnswerHandler mainWindowAnswer(quint16 number, const QVector<wire::FieldType> &fields,
                               const char *slot, Delivery delivery)
{
    AnswerHandler row;
    row.number = number;
    row.fields = fields;
    row.receiver = AnswerReceiver::MainWindow;
    row.slot = slot;
    row.delivery = delivery;
    return row;
}

AnswerHandler dataStoreAnswer(quint16 number, const QVector<wire::FieldType> &fields,
                              const char *slot, Delivery delivery)
{
    AnswerHandler row = mainWindowAnswer(number, fields, slot, delivery);
    row.receiver = AnswerReceiver::DataStore;
    return row;
}

// The field types are still recorded although the row has no slot to call.
AnswerHandler droppedAnswer(quint16 number, const QVector<wire::FieldType> &fields)
{
    AnswerHandler row;
    row.number = number;
    row.fields = fields;
    row.receiver = AnswerReceiver::Nobody;
    return row;
}

AnswerHandler customAnswer(AnswerHandler row, AnswerHandler::Custom custom)
{
    // Slot and delivery stay in the row, where the custom step can read them through the context's
    // handler.
    row.custom = custom;
    return row;
}

AnswerHandler withProgress(AnswerHandler row, const QVector<ProgressStep> &progress)
{
    row.progress = progress;
    return row;
}
