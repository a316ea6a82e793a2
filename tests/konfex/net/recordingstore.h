// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"
#include "data/dbmemory.h"

/// The configuration program's data store that also records the calls the link makes on it by
/// name ("store:slot(arguments)"; setUser with the name and level it publishes), and then does
/// what the store does.
class RecordingStore : public konfex::DBMemory
{
    Q_OBJECT
public:
    explicit RecordingStore(CallLog *log, QObject *parent = nullptr)
        : DBMemory(parent)
        , m_log(log)
    {}

public slots:
    void processSubscription(const QString &tag, const QString &tagRef, const QString &value)
    {
        m_log->append(
            QStringLiteral("store:processSubscription(%1,%2,%3)").arg(tag, tagRef, value));
        DBMemory::processSubscription(tag, tagRef, value);
    }
    void updateTagRef(const QString &tagRef, const QString &tagRaw, const QString &tagAct,
                      const QString &tagHgr)
    {
        m_log->append(
            QStringLiteral("store:updateTagRef(%1,%2,%3,%4)").arg(tagRef, tagRaw, tagAct, tagHgr));
        DBMemory::updateTagRef(tagRef, tagRaw, tagAct, tagHgr);
    }
    void setUser()
    {
        DBMemory::setUser();
        m_log->append(QStringLiteral("store:setUser(%1,%2)").arg(user().name()).arg(userLevel()));
    }

private:
    CallLog *m_log;
};
