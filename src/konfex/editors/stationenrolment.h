// Copyright (c) Vistrel developers
#pragma once
#include "records/stationconfiguration.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

class Protocol;

namespace konfex {

/// The decisions of the station enrolment, apart from the editor's widgets and the server: which
/// rows are refused and why, which templates must be fetched, and which stations are created,
/// changed and removed, with the tags and telegrams they are sent with.
class StationEnrolment
{
    Q_DECLARE_TR_FUNCTIONS(ConfigStationEditor)
public:
    /// Report lines about rows; more are cut off with "...".
    static constexpr int maxReportLines = 20;

    /// One row of the editor, read onto a copy of its stored configuration.
    struct Row
    {
        int number = 0; ///< from 1
        bool readable = false;
        StationConfiguration station;
    };
    struct Check
    {
        QString report; ///< empty when the table may be enrolled
        QStringList templates;
    };
    struct Plan
    {
        QString report; ///< what will be added, removed and changed
        std::vector<StationConfiguration> deletes;
        std::vector<StationConfiguration> creates;
        std::vector<StationConfiguration> updates;
        QStringList actions;
    };

    /// The check phase: faulty rows and duplicate names, and the templates to fetch.
    static Check check(const std::vector<Row> &rows, const QMap<int, StationConfiguration> &stored,
                       const QMap<QString, QString> &templateCache);
    /// The send phase: the stations to delete, create and update.
    static Plan plan(std::vector<Row> rows, const QMap<int, StationConfiguration> &stored,
                     const QMap<QString, QString> &templateCache, const Protocol &protocol);
    /// The station XML of the plan's stations; empty when the plan holds none. It travels as
    /// Latin-1, packed by the relay.
    static QString document(const Plan &plan);
    /// The first text of the plan's stations that Latin-1, the document's coding, cannot hold
    /// (as `records::nonLatin1Field` names it); empty when every text fits.
    static QString nonLatin1Field(const Plan &plan);
    /// Whether the row differs from the stored configuration in anything the server keeps.
    /// Options with empty values count as absent.
    static bool differs(const StationConfiguration &stored, const StationConfiguration &row);
    /// Whether the row names the template the stored station has, as the properties dialog
    /// selects it: case and extension aside. Only another template replaces a station's tags.
    static bool sameTemplate(const StationConfiguration &stored, const StationConfiguration &row);
    /// Replaces the station's tags by the template's. Tags of an ITEM.SUBITEM the reference
    /// holds keep its tag ids; the others get the negative of their template id.
    static void applyTemplate(StationConfiguration &station, const QString &templateText,
                              const StationConfiguration *reference, const Protocol &protocol);
};

} // namespace konfex
