// Copyright (c) Vistrel developers
#pragma once
#include "link/widgetregistry.h"

#include <QObject>
#include <QPointer>

#include <memory>

class AnswerTable;
class DeliveryQueue;
class QIODevice;
class ResponseDispatcher;

/// The half of a server link that both programs share: the registry of the windows that wait
/// for answers, the data store that the tag answers feed, and the dispatcher that reads the
/// answers of the program's catalogue from the connection. Each program's TcpClient derives from
/// it and adds its socket, its life cycle and its request slots.
class ServerLink : public QObject
{
    Q_OBJECT
public:
    ~ServerLink() override;

    /// Hands out a reference from 1 to 32767 that no live window holds; -1 when all are taken.
    qint16 registerWidget(QObject *widget) { return m_registry.add(widget); }
    void unregisterWidget(qint16 widgetRef) { m_registry.remove(widgetRef); }
    /// The window registered under the reference; null when none, or when it was destroyed.
    QObject *widget(qint16 widgetRef) const { return m_registry.find(widgetRef); }
    /// True while the reference is registered, even if its window has been destroyed since.
    bool isRegistered(qint16 widgetRef) const { return m_registry.contains(widgetRef); }
    int registeredCount() const { return m_registry.size(); }
    /// The lowest reference under which the window is registered; 0 when it is not.
    qint16 lowestReference(const QObject *widget) const
    {
        return m_registry.lowestReference(widget);
    }

    /// The data store that receives the tag answers; not owned, null when there is none.
    QObject *dataStore() const { return m_dataStore; }
    const AnswerTable &answerTable() const { return *m_table; }
    /// Where queued answers wait for the event loop, in arrival order.
    const std::shared_ptr<DeliveryQueue> &deliveryQueue() const { return m_deliveries; }

protected:
    /// `table` is the program's catalogue and must outlive the link; `dataStore` is not owned;
    /// `parent` (the main window) receives the answers meant for the main window.
    ServerLink(const AnswerTable &table, QObject *dataStore, QObject *parent);

    /// Dispatches every complete answer the device holds; after the end marker, drops what
    /// still arrives.
    void readAnswers(QIODevice *device);
    /// After the end marker nothing more is read: what the device holds is dropped, and a
    /// socket keeps no more than a small buffer of what still arrives. Also called when the
    /// connection ends, so that an unread rest does not stay held.
    void discardAfterEnd(QIODevice *device);
    /// A new connection: forgets a frame begun on the old one and an end marker.
    void resetAnswers();
    void forgetWidgets() { m_registry.clear(); }

    /// The stream can no longer be trusted (an impossible frame length): end the connection.
    virtual void dropConnection() = 0;

private:
    friend class ResponseDispatcher;

    const AnswerTable *m_table;
    QPointer<QObject> m_dataStore;
    WidgetRegistry m_registry;
    std::shared_ptr<DeliveryQueue> m_deliveries;
    std::unique_ptr<ResponseDispatcher> m_dispatcher;
};
