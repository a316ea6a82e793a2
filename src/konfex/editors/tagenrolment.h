// Copyright (c) Vistrel developers
#pragma once
#include "records/configtag.h"
#include "records/stationconfiguration.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <map>
#include <vector>

class Protocol;

namespace konfex {

/// The decisions of the tag enrolment of one station, apart from the editor's widgets and the
/// server: which rows add, change and remove tags, which tables are refused, and the station
/// that goes out with only the affected tags.
class TagEnrolment
{
    Q_DECLARE_TR_FUNCTIONS(ConfigTagEditor)
public:
    /// Report lines about rows; more are cut off with "...".
    static constexpr int maxReportLines = 20;

    /// One row of the editor, read onto a copy of the stored tag of its id.
    struct Row
    {
        int number = 0; ///< from 1
        bool readable = false;
        ConfigTag tag;
    };
    struct Plan
    {
        /// Duplicate keys first, then one line per added, changed and removed row.
        QString report;
        bool duplicates = false;
        /// The tags the server is to add (negative ids), change and remove (ITEM and SUBITEM
        /// empty), by id.
        std::map<int, ConfigTag> changes;
        /// The station's tags as they will be once the server has done the changes.
        std::map<int, ConfigTag> tags;
    };

    /// ITEM "." SUBITEM, both trimmed; empty when ITEM is empty.
    static QString key(const ConfigTag &tag);
    /// Sorts the rows against the station's stored tags.
    static Plan plan(const std::vector<Row> &rows, const StationConfiguration &station,
                     const Protocol &protocol);
    /// The station as it goes to the server: its own fields, the telegrams the protocol gives
    /// for its tags after the plan, and the plan's changes as its only tags.
    static StationConfiguration stationToSend(const StationConfiguration &station, const Plan &plan,
                                              const Protocol &protocol);
    /// The station XML of the station with its tags; it travels as Latin-1, packed by the
    /// relay.
    static QString document(const StationConfiguration &station);
};

} // namespace konfex
