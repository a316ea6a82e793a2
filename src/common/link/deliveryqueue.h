// Copyright (c) Vistrel developers
#pragma once
#include <QPointer>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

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
    /// The same, taking the arguments over instead of copying them: they are left unspecified.
    void take(QObject *receiver, int methodIndex, QVariant *arguments, int count);
    /// Runs the work unless the receiver is destroyed first.
    void post(QObject *receiver, std::function<void()> work);
    bool isEmpty() const { return m_count == 0; }

private:
    // What few entries carry: work, and arguments beyond the inline ones.
    struct Extra
    {
        std::vector<QVariant> arguments;
        std::function<void()> work;
    };
    // Kept small and cheap to move: a burst of answers fills thousands of them.
    struct Entry
    {
        static constexpr int inlineArguments = 4;
        int guard = -1; ///< index in m_guards
        int methodIndex = -1;
        int count = 0;
        QVariant arguments[inlineArguments];
        std::unique_ptr<Extra> extra;
        const QVariant &argument(int index) const
        {
            return index < inlineArguments ? arguments[index]
                                           : extra->arguments[std::size_t(index - inlineArguments)];
        }
    };
    Entry &append(QObject *receiver);
    // Variant is QVariant, moved into the entry, or const QVariant, copied.
    template<typename Variant>
    void enqueue(QObject *receiver, int methodIndex, Variant *arguments, int count);
    int guardOf(QObject *receiver);
    void schedule();
    /// Takes one call at a time: a nested event loop inside a slot runs the rest in order.
    void run();

    // Entries wait in blocks, filled at the back and taken at the front; a block taken whole is
    // kept for the next, so a burst of answers costs one allocation per block, not per answer.
    static constexpr int blockSize = 256;
    struct Block
    {
        Entry entries[blockSize];
    };
    std::deque<std::unique_ptr<Block>> m_blocks;
    int m_head = 0; ///< next entry to take in the first block
    int m_tail = 0; ///< next free entry in the last block
    int m_count = 0;
    std::unique_ptr<Block> m_spare;
    // One guard per run of entries to the same receiver, instead of one per entry: a guard is
    // made with an atomic operation, which a burst to one window would pay per answer.
    std::vector<QPointer<QObject>> m_guards;
    bool m_scheduled = false;
};
