// Copyright (c) Vistrel developers
#include "link/slotinvoker.h"

#include "link/deliveryqueue.h"
#include "link/logging.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

#include <array>
#include <type_traits>

SlotInvoker::SlotInvoker(std::shared_ptr<DeliveryQueue> queue)
    : m_queue(std::move(queue))
{}

// Defined here although defaulted, since the header only forward-declares DeliveryQueue.
SlotInvoker::~SlotInvoker() = default;

// The key holds the signature's address, not its text, so callers must pass a pointer whose text
// never changes, such as a string literal; equal text at another address is simply resolved again.
// A failed lookup is cached too, with index -1, which keeps the warning from repeating.
const SlotInvoker::Method &SlotInvoker::method(const QMetaObject *meta, const char *signature)
{
    const Key key{meta, signature};
    if (m_lastMethod && key == m_lastKey)
        return *m_lastMethod;
    auto found = m_methods.find(key);
    if (found == m_methods.end()) {
        Method resolved;
        // indexOfMethod compares normalized text only: "show(const QString &)" has to become
        // "show(QString)" to be found.
        resolved.index = meta->indexOfMethod(QMetaObject::normalizedSignature(signature));
        if (resolved.index < 0) {
            qCWarning(lcLinkDispatch) << meta->className() << "has no slot" << signature;
        } else {
            const QMetaMethod metaMethod = meta->method(resolved.index);
            for (int i = 0; i < metaMethod.parameterCount(); ++i)
                resolved.parameterTypes.append(metaMethod.parameterType(i));
        }
        found = m_methods.insert(key, resolved);
    }
    // QHash keeps values in place until it rehashes, which only an insert can cause.
    m_lastKey = key;
    // Set again after each insert, so the pointer never outlives a rehash.
    m_lastMethod = &found.value();
    return *m_lastMethod;
}

int SlotInvoker::fittingMethod(QObject *receiver, const char *signature, const QVariant *arguments,
                               int count)
{
    // The limit guards the fixed argv array in invokeWith.
    if (!receiver || count > maxArguments)
        return -1;
    const QMetaObject *meta = receiver->metaObject();
    const Method &target = method(meta, signature);
    if (target.index < 0)
        return -1;
    // Types must be equal because metacall reads each argument through a raw pointer, without
    // conversion: an int variant does not fit a qint16 slot.
    bool matches = target.parameterTypes.size() == count;
    for (int i = 0; matches && i < count; ++i)
        matches = target.parameterTypes.at(i) == arguments[i].userType();
    if (!matches) {
        qCWarning(lcLinkDispatch) << "arguments do not fit" << meta->className() << signature;
        return -1;
    }
    return target.index;
}

template<typename Variant>
bool SlotInvoker::invokeWith(QObject *receiver, const char *signature, Delivery delivery,
                             Variant *arguments, int count)
{
    const int index = fittingMethod(receiver, signature, arguments, count);
    if (index < 0)
        return false;
    if (delivery == Delivery::AtOnce) {
        // Place 0 is for the return value and stays null, which discards it; the arguments start
        // at 1.
        std::array<void *, maxArguments + 1> argv{};
        for (int i = 0; i < count; ++i)
            argv[i + 1] = const_cast<void *>(arguments[i].constData());
        // The slot may delete the receiver or this invoker, so touch neither after this call.
        QMetaObject::metacall(receiver, QMetaObject::InvokeMetaMethod, index, argv.data());
    } else if constexpr (std::is_const_v<Variant>) {
        m_queue->call(receiver, index, arguments, count);
    } else {
        m_queue->take(receiver, index, arguments, count);
    }
    return true;
}

bool SlotInvoker::invoke(QObject *receiver, const char *signature, Delivery delivery,
                         const QVariant *arguments, int count)
{
    return invokeWith(receiver, signature, delivery, arguments, count);
}

// Only a queued call that fits moves the arguments out; a refused or immediate one leaves them in
// place.
bool SlotInvoker::invokeTaking(QObject *receiver, const char *signature, Delivery delivery,
                               QVariant *arguments, int count)
{
    return invokeWith(receiver, signature, delivery, arguments, count);
}
