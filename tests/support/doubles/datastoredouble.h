// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"
#include "host/useridsource.h"

#include <QObject>

/// Stands in for the data store: records the tag and missing-value answers it receives and the
/// publishing of the logged-on user.
class DataStoreDouble : public QObject, public UserIdSource
{
    Q_OBJECT
    Q_INTERFACES(UserIdSource)
public:
    explicit DataStoreDouble(CallLog *log, QObject *parent = nullptr);
    quint16 userId() const override { return m_userId; }
    void setUserId(quint16 id) { m_userId = id; }

public slots:
    void processSubscription(const QStringList &subscription);
    void updateTags(const QStringList &tags);
    void setMissingValue(const QString &text);
    void setUser();

private:
    CallLog *m_log;
    quint16 m_userId = 0;
};
