// Copyright (c) Vistrel developers
#include "shell/datastorelogonuser.h"

#include "data/dbmemory.h"

bool DataStoreLogOnUser::read(const QString &record)
{
    // A record reads its lists into what it holds, so the server's record goes into a fresh
    // one: nothing of an earlier user survives.
    UserRecord user;
    if (!user.fromString(record))
        return false;
    m_store.user() = user;
    return true;
}

int DataStoreLogOnUser::level() const
{
    return m_store.userLevel();
}

void DataStoreLogOnUser::clear()
{
    m_store.user().clear();
}
