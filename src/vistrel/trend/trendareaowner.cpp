// Copyright (c) Vistrel developers
#include "trend/trendareaowner.h"

#include "trend/logging.h"

#include <QMetaMethod>

namespace {

// Carries calls from the plot area to an owner known only as a QObject. Each public call asks
// method for its slot, which looks the signature up in the owner's meta-object the first time and
// keeps the index, and then invokes it if it is valid. A missing owner or slot turns the call into
// nothing.
constexpr int notLookedUp = -2;

// Signatures as the owners declare them; normalised argument types, as calls by name need.
constexpr const char *signatures[] = {
    "updateProgressBar(QString,int)",
    "changeTrendMinMax(int,QString,QString,bool)",
    "setNewDates(QDateTime,QDateTime)",
    "updateRulerValues(int,QString,QString)",
    "setupTrendsFromTrendArea(QString,QDateTime,QDateTime)",
    "responseSaveTrendConfiguration(QString,qint16)",
};

} // namespace

TrendAreaOwner::TrendAreaOwner(QObject *owner)
    : m_owner(owner)
{
    // Filled with −2 rather than 0, since 0 is a valid method index and −1 records an absent slot.
    m_indexes.fill(notLookedUp);
}

QMetaMethod TrendAreaOwner::method(Slot slot)
{
    if (!m_owner)
        return {};
    // The enum value indexes both m_indexes and signatures, so the table must keep the order of
    // Slot; a swapped pair would invoke the wrong slot.
    int &index = m_indexes[size_t(slot)];
    if (index == notLookedUp) {
        // A result of −1 is stored too, so an absent slot is searched for and logged once, and
        // later calls return an invalid method at once.
        index = m_owner->metaObject()->indexOfMethod(signatures[slot]);
        if (index < 0)
            qCDebug(lcTrendArea) << m_owner->metaObject()->className() << "has no slot"
                                 << signatures[slot] << "; the plot area skips that call";
    }
    return index < 0 ? QMetaMethod() : m_owner->metaObject()->method(index);
}

void TrendAreaOwner::updateProgressBar(const QString &text, int percent, Qt::ConnectionType type)
{
    const QMetaMethod slot = method(UpdateProgressBar);
    if (slot.isValid())
        slot.invoke(m_owner, type, Q_ARG(QString, text), Q_ARG(int, percent));
}

void TrendAreaOwner::changeTrendMinMax(int trendNr, const QString &min, const QString &max,
                                       bool autoScale)
{
    const QMetaMethod slot = method(ChangeTrendMinMax);
    // Queued arguments are copied into the posted event, so the references need not outlive this
    // call. The owner acts on them later, from its own event loop.
    if (slot.isValid())
        slot.invoke(m_owner, Qt::QueuedConnection, Q_ARG(int, trendNr), Q_ARG(QString, min),
                    Q_ARG(QString, max), Q_ARG(bool, autoScale));
}

void TrendAreaOwner::setNewDates(const QDateTime &begin, const QDateTime &end)
{
    const QMetaMethod slot = method(SetNewDates);
    if (slot.isValid())
        slot.invoke(m_owner, Qt::QueuedConnection, Q_ARG(QDateTime, begin), Q_ARG(QDateTime, end));
}

void TrendAreaOwner::updateRulerValues(int trendNr, const QString &value1, const QString &value2)
{
    const QMetaMethod slot = method(UpdateRulerValues);
    if (slot.isValid())
        slot.invoke(m_owner, Qt::QueuedConnection, Q_ARG(int, trendNr), Q_ARG(QString, value1),
                    Q_ARG(QString, value2));
}

void TrendAreaOwner::setupTrendsFromTrendArea(const QString &fileName, const QDateTime &begin,
                                              const QDateTime &end, Qt::ConnectionType type)
{
    const QMetaMethod slot = method(SetupTrendsFromTrendArea);
    if (slot.isValid())
        slot.invoke(m_owner, type, Q_ARG(QString, fileName),
                    Q_ARG(QDateTime, begin), Q_ARG(QDateTime, end));
}

void TrendAreaOwner::responseSaveTrendConfiguration(const QString &fileName, qint16 status)
{
    const QMetaMethod slot = method(ResponseSaveTrendConfiguration);
    if (slot.isValid())
        slot.invoke(m_owner, Qt::QueuedConnection, Q_ARG(QString, fileName), Q_ARG(qint16, status));
}
