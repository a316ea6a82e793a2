// Copyright (c) Vistrel developers
#pragma once
#include "link/answerhandler.h"
#include "link/slotinvoker.h"
#include "wire/bufferedframecutter.h"

#include <QByteArray>
#include <QPointer>
#include <QVarLengthArray>
#include <QVariant>

#include <functional>
#include <initializer_list>

class AnswerTable;
class QIODevice;
class ResponseDispatcher;
class ServerLink;
namespace wire {
class FrameReader;
}

/// What a custom answer step sees: the fields as read, and the ways to deliver them.
class AnswerContext
{
public:
    AnswerContext(ResponseDispatcher &dispatcher, const AnswerHandler &handler,
                  wire::FrameReader &reader);

    const AnswerHandler &handler() const { return m_handler; }
    const QVariant &field(int index) const { return m_fields.at(index); }
    int fieldCount() const { return m_fields.size(); }
    /// How many fields the frame actually held (the others carry their defaults).
    int presentCount() const { return m_present; }
    qint16 widgetRef() const;

    /// The window of the answer's widget reference; null when not registered or destroyed.
    QObject *window() const;
    QObject *mainWindow() const;
    QObject *dataStore() const;
    ServerLink &link() const;
    /// What the frame holds after the row's fields, for answers of counted records; reading
    /// stops at the frame's end like the fields'.
    wire::FrameReader &reader() const { return m_reader; }

    bool deliver(QObject *receiver, const char *slot, Delivery delivery,
                 std::initializer_list<QVariant> arguments);
    /// Runs the work from the event loop in its place among the queued answers, unless the
    /// receiver is destroyed first.
    void post(QObject *receiver, std::function<void()> work);
    /// Delivers the row's arguments (its argument indexes; else every field after the widget
    /// reference for a window row, every field for the others) to a slot of the receiver.
    bool deliverArguments(QObject *receiver, const char *slot, Delivery delivery);
    /// What the dispatcher does with a row that has no custom step, with the delivery given:
    /// the row's arguments to the row's slot on the row's receiver, if that is there.
    bool deliverAsRow(Delivery delivery);
    void initProgress(const char *text, int percent);
    void updateProgress(int percent);
    /// Translated in the context "TcpClient".
    static QString tr(const char *text);

private:
    friend class ResponseDispatcher;
    // Taken: a queued call takes the fields over, when nothing looks at them afterwards.
    enum class Fields { Kept, Taken };
    bool deliverArguments(QObject *receiver, const char *slot, Delivery delivery, Fields fields);
    bool deliverAsRow(Delivery delivery, Fields fields);

    ResponseDispatcher &m_dispatcher;
    const AnswerHandler &m_handler;
    wire::FrameReader &m_reader;
    QVarLengthArray<QVariant, 8> m_fields;
    int m_present = 0;
};

/// Cuts the incoming stream into frames and runs the answer handler of each frame's number.
/// Every frame is read within its own length: a missing trailing field takes its default, extra
/// bytes are skipped, an unknown number skips just its frame, a length below 0 or above the
/// limit drops the connection, and the end marker stops reading until the next connection.
/// Once it has read a good amount while answers wait for the event loop, it lets them be
/// delivered before it reads on, so that a burst of large answers is not held in memory at once.
class ResponseDispatcher
{
public:
    /// Reads the answers of the link's catalogue.
    explicit ResponseDispatcher(ServerLink *link);

    /// Handles every complete frame the device holds; returns when the next one is incomplete.
    void readFrames(QIODevice *device);
    /// A new connection: forget a pending frame and an end marker.
    void reset();
    /// True once the end marker has come: nothing more is read from this connection.
    bool hasEnded() const { return m_cutter.hasEnded(); }
    /// Reads another catalogue from now on; it must outlive the dispatcher.
    void setTable(const AnswerTable *table) { m_table = table; }

private:
    friend class AnswerContext;
    void resumeAfterDelivery(QIODevice *device);
    // `alive` is the guard of the link that the reading pass holds: a handler may delete it.
    void handleFrame(wire::FrameReader &reader, qint64 length, const QPointer<ServerLink> &alive);
    void run(const AnswerHandler &handler, wire::FrameReader &reader,
             const QPointer<ServerLink> &alive);
    void progress(const AnswerHandler &handler, ProgressStep::At at)
    {
        if (!handler.progress.isEmpty())
            showProgress(handler, at);
    }
    void showProgress(const AnswerHandler &handler, ProgressStep::At at);

    ServerLink *m_link;
    const AnswerTable *m_table;
    wire::BufferedFrameCutter m_cutter;
    SlotInvoker m_invoker;
    quint64 m_generation = 0;
    bool m_running = false;
};
