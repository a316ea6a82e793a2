// Copyright (c) Vistrel developers
#pragma once
#include "link/answerhandler.h"

#include <QHash>
#include <QVariant>
#include <QVector>

#include <memory>

class DeliveryQueue;
class QMetaObject;
class QObject;

/// Calls slots by name without looking the name up per call: a slot is resolved once per
/// receiver class and signature, then invoked through its index. Arguments are variants whose
/// types must be the slot's own (short for qint16, ushort for quint16 ...). Queued calls wait
/// in the delivery queue.
class SlotInvoker
{
public:
    explicit SlotInvoker(std::shared_ptr<DeliveryQueue> queue);
    ~SlotInvoker();

    /// False when the receiver has no such slot (logged once per class) or the call failed.
    bool invoke(QObject *receiver, const char *signature, Delivery delivery,
                const QVariant *arguments, int count);
    /// The same, but a queued call takes the arguments over instead of copying them: they are
    /// left unspecified.
    bool invokeTaking(QObject *receiver, const char *signature, Delivery delivery,
                      QVariant *arguments, int count);

    static constexpr int maxArguments = 10;

private:
    struct Method
    {
        int index = -1;
        QVector<int> parameterTypes;
    };
    const Method &method(const QMetaObject *meta, const char *signature);
    /// The index of the receiver's slot if the arguments fit it, else -1 (logged).
    int fittingMethod(QObject *receiver, const char *signature, const QVariant *arguments,
                      int count);
    // Variant is const QVariant, copied into a queued call, or QVariant, moved into it.
    template<typename Variant>
    bool invokeWith(QObject *receiver, const char *signature, Delivery delivery, Variant *arguments,
                    int count);

    struct Key
    {
        const QMetaObject *meta;
        const char *signature;
        bool operator==(const Key &other) const
        {
            return meta == other.meta && signature == other.signature;
        }
    };
    friend uint qHash(const Key &key, uint seed)
    {
        return qHash(quintptr(key.meta), seed) ^ qHash(quintptr(key.signature), seed);
    }

    std::shared_ptr<DeliveryQueue> m_queue;
    QHash<Key, Method> m_methods;
    Key m_lastKey = {nullptr, nullptr};
    const Method *m_lastMethod = nullptr;
};
