// Copyright (c) Vistrel developers
#include "link/serverlink.h"

#include "link/deliveryqueue.h"
#include "link/responsedispatcher.h"

#include <QAbstractSocket>

namespace {
/// What a socket may hold once reading has stopped (bytes); the rest waits in the system.
constexpr qint64 endedReadBufferSize = 64 * 1024;
} // namespace

ServerLink::ServerLink(const AnswerTable &table, QObject *dataStore, QObject *parent)
    : QObject(parent)
    , m_table(&table)
    , m_dataStore(dataStore)
    , m_deliveries(std::make_shared<DeliveryQueue>())
    , m_dispatcher(std::make_unique<ResponseDispatcher>(this))
{}

ServerLink::~ServerLink() = default;

void ServerLink::readAnswers(QIODevice *device)
{
    m_dispatcher->readFrames(device);
    discardAfterEnd(device);
}

void ServerLink::discardAfterEnd(QIODevice *device)
{
    if (!device || !m_dispatcher->hasEnded())
        return;
    if (auto *socket = qobject_cast<QAbstractSocket *>(device))
        socket->setReadBufferSize(endedReadBufferSize);
    device->skip(device->bytesAvailable());
}

void ServerLink::resetAnswers()
{
    m_dispatcher->reset();
}
