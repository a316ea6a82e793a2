// Copyright (c) Vistrel developers
#include "stations/stationgadget.h"

#include "data/dbmemory.h"
#include "stations/panelsupport.h"

#include <QDateTime>

// Keeps the store, the packing and the link registration that the gadgets share; without a link
// the gadget stays unregistered.
StationGadget::StationGadget(TcpClient *client, DBMemory *store, qint16 compression,
                             QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_compression(compression)
{
    panelsupport::initResources();
    if (client)
        m_registration.reset(client, this);
}

StationGadget::~StationGadget() = default;

DBMemory *StationGadget::store() const
{
    return m_store;
}

QDateTime StationGadget::endOf(const QDate &day)
{
    // A period that ends on 5 March ends at 23:59:59 local time on that day.
    return QDateTime(day, QTime(23, 59, 59));
}
