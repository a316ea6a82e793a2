// Copyright (c) Vistrel developers
#include "datastoredouble.h"

// Turns each slot call into one text in the caller's log, so an empty list leaves just its prefix.
// The log is used unchecked and must be valid at every call.
DataStoreDouble::DataStoreDouble(CallLog *log, QObject *parent)
    : QObject(parent)
    , m_log(log)
{}

void DataStoreDouble::processSubscription(const QStringList &subscription)
{
    m_log->append(QStringLiteral("subscription:") + subscription.join(QLatin1Char(',')));
}

void DataStoreDouble::updateTags(const QStringList &tags)
{
    m_log->append(QStringLiteral("tags:") + tags.join(QLatin1Char(',')));
}

void DataStoreDouble::setMissingValue(const QString &text)
{
    m_log->append(QStringLiteral("missing:") + text);
}

void DataStoreDouble::setUser()
{
    m_log->append(QStringLiteral("user"));
}
