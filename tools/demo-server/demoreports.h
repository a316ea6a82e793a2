// Copyright (c) Vistrel developers
#pragma once
#include "demonetwork.h"
#include "demotrends.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>

/// The demo network's reports: the templates it offers, the report items of each station, HTML
/// and CSV reports of the levels and flows over a period, a station's standard report, and the
/// saved report configurations and automatic report entries kept while the server runs. The
/// entries are one list for both programs: the display's entry dialog and the configuration
/// program's automatic report page read and save the same entries.
class DemoReports
{
public:
    DemoReports(const DemoNetwork &network, const DemoTrends &trends);

    /// Answer 150: the template names, "|"-separated.
    QByteArray templateList() const;
    /// Answer 199: "station|prefix|code|name|..." per station, ";"-separated.
    QByteArray stationTemplates() const;

    /// One report item of a free selection: a station and the code of one of its items.
    struct Item
    {
        int station = 0;
        QString code;
    };
    /// The stations a report parameter string "start|end|template|selection..." covers, and
    /// for a free selection ("station;code" fields) the items chosen, in their order; false with
    /// `error` set when the template or the selection is not known.
    struct Request
    {
        QDateTime start;
        QDateTime end;
        QString templateName;
        QVector<int> stations;
        QVector<Item> items; ///< empty unless the selection names items
    };
    static bool readRequest(const QString &parameters, Request *request, QString *error);
    /// Every item of each station, or of a free selection the chosen items alone.
    QByteArray htmlReport(const Request &request) const;
    /// The hourly levels and flows of the stations, or of a free selection the chosen items
    /// alone; RFC 4180, CR LF.
    QByteArray csvReport(const Request &request) const;

    /// Answer 210: the standard report of a station for the type (0 day ... 3 year) around the
    /// date.
    QByteArray standardReport(int station, int type, const QDate &date) const;

    void storeConfiguration(const QString &name, const QByteArray &text);
    /// Forgets a configuration and its automatic report entry, as the station tree deletes it.
    /// The tree names it with or without its parameters after a "|"; false when none was kept.
    bool removeConfiguration(const QString &name);
    /// Empty for a name that is not kept.
    QByteArray configuration(const QString &name) const { return m_configurations.value(name); }

    /// The 11-field entry of the configuration, a new one (nothing set) when none is kept.
    QByteArray autoReportEntry(const QString &prefix, const QString &type,
                               const QString &fileName) const;
    /// Every entry, joined by "|" (answer 240).
    QByteArray autoReports() const;
    /// Keeps the entries of a "|"-joined text, each replacing the entry of its group name (field
    /// 0); false, keeping none, when one does not read (fewer than 11 fields, no configuration).
    bool saveAutoReports(const QByteArray &text);

private:
    double average(const QString &trendRef, const QDateTime &from, const QDateTime &to) const;
    /// The item's average over the period as its report shows it ("-" without samples).
    QString itemValue(int station, const QString &code, const QDateTime &from,
                      const QDateTime &to) const;
    const DemoNetwork::Station *station(int number) const;

    const DemoNetwork &m_network;
    const DemoTrends &m_trends;
    QMap<QString, QByteArray> m_configurations;
    QList<QByteArray> m_autoEntries; ///< in the order the page lists them
};
