// Copyright (c) Vistrel developers
#pragma once
#include "wire/fieldtype.h"

#include <QVector>

class AnswerContext;

/// Who receives an answer.
enum class AnswerReceiver : quint8 {
    Window,     ///< the window registered under the widget reference, the answer's first field
    MainWindow, ///< the link's parent
    DataStore,  ///< the data store the link was built with
    Nobody,     ///< read and dropped
};

/// At once: the slot runs inside the dispatcher before the next frame is read.
/// Queued: the slot runs from the event loop after the dispatcher has returned.
enum class Delivery : quint8 { AtOnce, Queued };

/// The delivery of answers whose receiving slot opens a message box or another modal dialog:
/// queued, so that the dialog runs after the dispatcher has returned and pushed tag values keep
/// flowing while it is open.
inline constexpr Delivery opensDialog = Delivery::Queued;

/// The main window's progress display, driven by the progress steps of long answers (a
/// catalogue without progress steps never calls them).
inline constexpr char initProgressSlot[] = "initProgressBar(QString,int)";
inline constexpr char updateProgressSlot[] = "updateProgressBar(int)";
/// Any percentage outside 0..100 hides the progress display.
inline constexpr int progressHidden = -1;

/// A slot that an answer may call, and on whom.
struct AnswerSlot
{
    AnswerReceiver receiver = AnswerReceiver::Window;
    /// Normalised signature.
    const char *signature = nullptr;
};

/// One call to the main window's progress display.
struct ProgressStep
{
    enum class At : quint8 { BeforeRead, AfterRead, AfterDelivery };
    At at = At::BeforeRead;
    int percent = 0;
    /// Non-null: initProgressBar(text, percent), translated in the context "TcpClient";
    /// null: updateProgressBar(percent).
    const char *text = nullptr;
};

/// One answer of a catalogue: its fields in wire order and where they go. Most answers are
/// fully described by the row; the few with logic of their own name a custom step that runs in
/// place of the routing, with the fields already read (and the rest of the frame at hand, for
/// answers of counted records).
struct AnswerHandler
{
    using Custom = void (*)(AnswerContext &context);

    quint16 number = 0;
    QVector<wire::FieldType> fields;
    AnswerReceiver receiver = AnswerReceiver::Window;
    /// Normalised signature of the receiving slot, e.g. "updateTags(QStringList)".
    const char *slot = nullptr;
    Delivery delivery = Delivery::AtOnce;
    QVector<ProgressStep> progress;
    /// Indexes of the fields passed to the slot, in the slot's order; empty: every field but the
    /// widget reference (for windows) or every field (for other receivers).
    QVector<int> arguments;
    Custom custom = nullptr;
    /// Further slots that the custom step may call besides `slot`, so that checks of the
    /// receiving classes see every slot the row can reach.
    QVector<AnswerSlot> otherSlots;
};

/// Every slot the row may call: its own, those of its custom step and the progress slots.
QVector<AnswerSlot> answerSlots(const AnswerHandler &row);

/// The usual progress of a long list: the text at 25 before reading, 90 after, hidden after.
QVector<ProgressStep> listProgress(const char *text);
/// The progress of an answer whose receiving window closes the display itself: the text at 60
/// before reading, 80 after, and no closing step.
QVector<ProgressStep> openEndedProgress(const char *text);

/// Row builders. windowAnswer() puts the widget reference in front of the fields given.
AnswerHandler windowAnswer(quint16 number, const QVector<wire::FieldType> &fieldsAfterRef,
                           const char *slot, Delivery delivery = Delivery::AtOnce);
AnswerHandler mainWindowAnswer(quint16 number, const QVector<wire::FieldType> &fields,
                               const char *slot, Delivery delivery = Delivery::AtOnce);
AnswerHandler dataStoreAnswer(quint16 number, const QVector<wire::FieldType> &fields,
                              const char *slot, Delivery delivery = Delivery::AtOnce);
AnswerHandler droppedAnswer(quint16 number, const QVector<wire::FieldType> &fields);
/// A row whose routing is the custom step; receiver and slot are there for the step to use.
AnswerHandler customAnswer(AnswerHandler row, AnswerHandler::Custom custom);
AnswerHandler withProgress(AnswerHandler row, const QVector<ProgressStep> &progress);
/// Passes the fields at these indexes, in this order, instead of the default ones.
AnswerHandler withArguments(AnswerHandler row, const QVector<int> &arguments);
AnswerHandler alsoCalls(AnswerHandler row, const QVector<AnswerSlot> &otherSlots);
