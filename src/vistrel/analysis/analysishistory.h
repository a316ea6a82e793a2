// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QByteArray;
class QDateTime;

/// The history of one replayed period: per tag its values by stamp, read from the server's
/// history answers, and the alarm events of the analysis's stations with the alarm states they
/// give at a moment. Stamps are "yyyyMMddHHmmss"; the history holds them rounded down to the
/// step within their hour (seconds 0), so that stepping through the period finds them.
class AnalysisHistory
{
public:
    /// One value under its stamp, the stamp as the number its 14 digits spell.
    struct Sample
    {
        qint64 stamp;
        QString value;
    };
    using Samples = std::vector<Sample>; ///< ascending by stamp, one sample per stamp

    /// Minutes; below 1 counts as 1.
    void setStep(int minutes) { m_step = minutes < 1 ? 1 : minutes; }
    int step() const { return m_step; }

    /// A history answer (110, 293) as text: "tag;stamp|value;stamp|value...". A stamp shorter
    /// than 15 characters replaces the end of the stamp before it; records before the first
    /// whole stamp, and records whose stamp is no number, are dropped. Returns the tag, or
    /// an empty text for an answer without one.
    QString addTrendData(const QByteArray &text);
    /// The meta tag answer (219): "tag|value;tag|value", records without a tag skipped.
    static QVector<QPair<QString, QString>> metaTagValues(const QByteArray &text);

    QStringList tags() const { return m_tags.keys(); }
    bool isEmpty() const { return m_tags.isEmpty(); }
    const Samples &samples(const QString &tag) const;
    /// Empties each tag's samples; the tags stay, to be asked for again.
    void clearSamples();
    /// The value of the tag's last stamp at or before `at` and not before `begin` (stamps as
    /// numbers); null when there is none.
    const QString *valueAt(const QString &tag, qint64 at, qint64 begin) const;
    /// Calls `apply(tag, value)` for every tag with the value valid at `at` (see `valueAt`).
    void forEachValueAt(qint64 at, qint64 begin,
                        const std::function<void(const QString &, const QString &)> &apply) const;
    /// Calls `apply(tag, value)` with each tag's earliest value.
    void forEachEarliest(const std::function<void(const QString &, const QString &)> &apply) const;

    /// The alarm answer (326): "stamp|alarm|station|text|code;..." (stamps as in the history).
    /// An empty text changes nothing; otherwise it replaces the events and gives each alarm the
    /// state "0". `stationName` turns a station number into the name shown, or "" to keep it.
    void setAlarmEvents(const QByteArray &text,
                        const std::function<QString(const QString &)> &stationName);
    /// Alarm key to "state|stamp|station|text" as the events up to `at` leave it (state bits:
    /// 1 active, 2 raised, 4 acknowledged or dropped); "" for an alarm without events yet.
    /// An invalid moment changes nothing.
    const QMap<QString, QString> &computeAlarmStates(const QDateTime &at);
    const QMap<QString, QString> &alarmStates() const { return m_alarmStates; }
    int alarmEventCount() const { return int(m_alarmEvents.size()); }

    /// "yyyyMMddHHmmss" as a number; -1 for an invalid moment.
    static qint64 stampOf(const QDateTime &moment);

private:
    /// Applies the running-stamp rule to `part`; true when the stamp is whole afterwards.
    bool advanceStamp(QString &running, const QStringRef &part, bool round) const;

    int m_step = 1;
    QMap<QString, Samples> m_tags;
    /// Stamp to "alarm|code|station|text", in arrival order within a stamp.
    std::vector<std::pair<qint64, QString>> m_alarmEvents;
    QMap<QString, QString> m_alarmStates;
};
