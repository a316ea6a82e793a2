// Copyright (c) Vistrel developers
#pragma once
#include <QPointer>
#include <QVarLengthArray>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>

/// The calls that answers make once the dispatcher has returned, kept in the order the answers
/// came: slots the dispatcher resolved and the custom work of answers alike. One posted event
/// runs everything that waits, which costs far less per answer than a queued call by name; a
/// receiver destroyed meanwhile is skipped. The posted event shares the queue, so that its calls
/// still run when the link is deleted first (a refused log-on deletes it from one of them).
class DeliveryQueue : public std::enable_shared_from_this<DeliveryQueue>
{
public:
    /// Invokes the method of that index (QMetaObject::indexOfMethod) with copies of the
    /// arguments, whose types must be the method's own.
    void call(QObject *receiver, int methodIndex, const QVariant *arguments, int count);
    /// Runs the work unless the receiver is destroyed first.
    void post(QObject *receiver, std::function<void()> work);
    bool isEmpty() const { return m_entries.empty(); }

private:
    struct Entry
    {
        QPointer<QObject> receiver;
        int methodIndex = -1;
        QVarLengthArray<QVariant, 4> arguments;
        std::function<void()> work;
    };
    void schedule();
    /// Takes one call at a time: a nested event loop inside a slot runs the rest in order.
    void run();

    std::deque<Entry> m_entries;
    bool m_scheduled = false;
};
