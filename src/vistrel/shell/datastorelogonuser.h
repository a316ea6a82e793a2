// Copyright (c) Vistrel developers
#pragma once
#include "net/logonuser.h"

class DBMemory;

/// The data store's logged-on user as the server link's log-on answer fills it.
class DataStoreLogOnUser : public LogOnUser
{
public:
    explicit DataStoreLogOnUser(DBMemory &store)
        : m_store(store)
    {}

    bool read(const QString &record) override;
    int level() const override;
    void clear() override;

private:
    DBMemory &m_store;
};
