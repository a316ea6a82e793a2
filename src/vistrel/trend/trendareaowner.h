// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class QMetaMethod;

/// The owner of a plot area as the plot area reaches it: by slot name, queued unless a call says
/// otherwise. Owners differ (the trend module window has every slot, picture windows only some),
/// so a slot the owner lacks is skipped without a warning; each slot is looked up once.
class TrendAreaOwner
{
public:
    explicit TrendAreaOwner(QObject *owner = nullptr);

    bool isSet() const { return !m_owner.isNull(); }
    QObject *object() const { return m_owner.data(); }

    void updateProgressBar(const QString &text, int percent,
                           Qt::ConnectionType type = Qt::QueuedConnection);
    void changeTrendMinMax(int trendNr, const QString &min, const QString &max, bool autoScale);
    void setNewDates(const QDateTime &begin, const QDateTime &end);
    void updateRulerValues(int trendNr, const QString &value1, const QString &value2);
    void setupTrendsFromTrendArea(const QString &fileName, const QDateTime &begin,
                                  const QDateTime &end,
                                  Qt::ConnectionType type = Qt::QueuedConnection);
    void responseSaveTrendConfiguration(const QString &fileName, qint16 status);

private:
    enum Slot {
        UpdateProgressBar,
        ChangeTrendMinMax,
        SetNewDates,
        UpdateRulerValues,
        SetupTrendsFromTrendArea,
        ResponseSaveTrendConfiguration,
        SlotCount
    };
    /// The owner's method for the slot; an invalid method when the owner lacks it.
    QMetaMethod method(Slot slot);

    QPointer<QObject> m_owner;
    std::array<int, SlotCount> m_indexes; ///< -2: not looked up yet; -1: absent
};
