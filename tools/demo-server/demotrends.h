// Copyright (c) Vistrel developers
#pragma once
#include "demonetwork.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <QtNumeric>

#include <functional>

/// The trend history of the demo network and the trend answers made of it. Before the server
/// started the history is a fixed function of time, a sample a minute (a pump cycle per station
/// with a little noise), so the same range always gives the same answer; since then every step
/// of the simulation is recorded, so the curves run on into the live values. Comments sent on
/// samples are kept while the server runs.
class DemoTrends
{
public:
    /// One sample as the history holds it.
    struct Sample
    {
        qint64 second = 0; ///< since 1970-01-01T00:00Z
        double value = 0.0;
        QString correctedValue;
        QString correctedBy;
        qint64 correctionSecond = 0;
        QString operation;
        QString comment;
    };

    /// The limits a trend's samples are validated against; a limit that is not a number is not
    /// checked. A rise or fall counts against its limit when the sample before lies at most its
    /// time (seconds) back.
    struct ValidationLimits
    {
        double minimum = qQNaN();
        double maximum = qQNaN();
        double rise = qQNaN();
        double riseSeconds = qQNaN();
        double fall = qQNaN();
        double fallSeconds = qQNaN();
    };
    using LimitsOf = std::function<ValidationLimits(const QString &trendRef)>;

    /// An operator's correction of one sample, as the validation window enrols it.
    struct Correction
    {
        QString value;
        QString by;
        QString operation;
        QString comment;
        qint64 second = 0; ///< when it was made
    };

    /// Recording starts at `start`; the fixed history lies before it.
    DemoTrends(const DemoNetwork &network, const QDateTime &start);

    /// Records the network's levels, flows and pumps at `now` (one sample a second at most).
    void record(const QDateTime &now);

    /// Answer 324: for every station its trend list, the level, the flow, both pumps and the
    /// alarm level as a meta tag entry (Latin-1 text before packing).
    QByteArray trendLists() const;
    /// Answer 293 to the filter list of request 292: "reference;stamp|value;...", stamps
    /// shortened against the one before; at most GroupBy samples when that is not 0.
    QByteArray trendData(const QStringList &filter) const;
    /// Answer 364 to the filter list of request 363: the same samples with the flags of the
    /// limits the trend has now (minimum, maximum, rise, fall), a few corrections and the kept
    /// comments.
    QByteArray validationData(const QStringList &filter, const LimitsOf &limitsOf) const;
    /// Request 365: keeps the comments of the payload's samples; false when it names no trend
    /// the network has.
    bool storeComments(const QByteArray &text);
    /// Keeps the corrections of message 365 ("station|trend|user|stamp;short stamp|value|
    /// operation[|comment];..."), so that the next validation answer carries them; "None"
    /// without a comment takes a correction back. False for a trend it does not know.
    bool storeCorrections(const QByteArray &text, const QString &user, qint64 now);

    /// The samples of a trend from `from` to `to` (seconds since the epoch, both included); an
    /// unknown trend has none.
    QVector<Sample> samples(const QString &trendRef, qint64 from, qint64 to) const;
    /// The reference of a station's quantity ("NIVEAU", "DEBIET", "P1", "P2").
    static QString trendRef(int station, const char *quantity);

private:
    enum class Quantity { Level, Flow, Pump1, Pump2 };
    struct Recorded
    {
        qint64 second = 0;
        float level = 0.0F;
        float flow = 0.0F;
        bool pump1 = false;
        bool pump2 = false;
    };
    struct Trend
    {
        int station = 0;
        Quantity quantity = Quantity::Level;
    };

    /// The trend of a tag named by name ("002.NIVEAU") or by reference ("T5").
    bool find(const QString &trendRef, Trend &trend) const;
    /// Calls `use` with the key and the fields of each record of a comment or correction text
    /// ("head|reference;stamp|fields;...") whose stamp reads; false when no trend has that
    /// reference.
    bool forEachStampedRecord(const QByteArray &text,
                              const std::function<void(const QPair<QString, qint64> &,
                                                       const QList<QByteArray> &)> &use) const;
    /// The fixed history at a whole minute.
    Sample history(const Trend &trend, qint64 second) const;
    Sample recorded(const Trend &trend, const Recorded &record) const;
    /// The corrections the demo's history carries now and then.
    void addCorrection(const Trend &trend, Sample &sample) const;
    /// The samples of the filter's range, reduced as GroupBy asks.
    QVector<Sample> asked(const QStringList &filter, QString &trendRef) const;
    /// "reference;stamp|fields;..." for the filter's samples, stamps shortened.
    QByteArray answer(const QStringList &filter,
                      const std::function<QByteArrayList(const Sample &)> &fields) const;

    const DemoNetwork &m_network;
    qint64 m_recordingStart = 0;
    QHash<int, QVector<Recorded>> m_recorded; ///< per station, in time order
    QHash<QPair<QString, qint64>, QString> m_comments;
    QHash<QPair<QString, qint64>, Correction> m_corrections;
};
