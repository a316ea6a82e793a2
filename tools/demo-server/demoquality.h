// Copyright (c) Vistrel developers
#pragma once
#include "demotrends.h"
#include "records/blueprintrule.h"

#include <QDateTime>
#include <QMap>
#include <QStringList>

class DemoNetwork;

/// The demo's measured-data quality: validation settings per trend (what the validation flags
/// the samples against), and per station
/// expected-value (blueprint) rules with the results the server found against them, some of
/// them anomalies with advice. Settings and rules stored from the display are kept while the
/// server runs.
class DemoQuality
{
public:
    DemoQuality(const DemoNetwork &network, const QDateTime &start);

    /// Answer 362 to the "|"-separated references of request 361: "reference|x|seven
    /// settings;...".
    QByteArray validationSettings(const QByteArray &references) const;
    /// Keeps the settings of message 367 ("reference|seven settings"); false when unreadable.
    bool storeValidationSettings(const QByteArray &text);
    /// The limits the trend's samples are validated against now: its kept settings, else its
    /// defaults.
    DemoTrends::ValidationLimits limits(const QString &reference) const;

    /// Answer 425 to the filter of request 424 ("StationRef|n", "Start|yyyyMMddHHmmss",
    /// "Selection|ALL" or "|ANOMALY"): result texts separated by "{}".
    QByteArray results(const QStringList &filter) const;
    /// Answer 427 to the filter of request 426: the station's rule texts separated by "{}".
    QByteArray rules(const QStringList &filter) const;
    /// Message 428: 2 stores the rules (new ones get a number), 3 removes them. The texts
    /// follow one another without a separator. Returns the status of answer 429.
    qint16 storeRules(qint16 what, const QString &texts);

private:
    QMap<QString, QString> m_settings; ///< reference -> seven "|"-separated settings
    QMap<int, BluePrintRule> m_rules;  ///< by id
    QDateTime m_start;
    int m_nextId = 1;
};
