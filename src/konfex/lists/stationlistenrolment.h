// Copyright (c) Vistrel developers
#pragma once
#include "data/stationrecord.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class StationListModel;

/// What the station list editor would enrol: the table compared row by row with the server's
/// stations, as a listing for the user and the texts the server receives. It sends and shows
/// nothing itself.
class StationListEnrolment
{
    Q_DECLARE_TR_FUNCTIONS(StationListEnrolment)
public:
    /// Template names (upper case, without extension) known for a protocol.
    using Templates = std::function<QStringList(const QString &protocol)>;

    /// The regular enrolment.
    struct Changes
    {
        /// The lines for the user, at most `listedLines` of them, then how many more follow.
        QString listing;
        /// Station lines and removal lines, in row order: the text of message 140.
        QString command;
        /// Rows whose line is in the command.
        QVector<int> rows;
        /// Duplicate names or station numbers: nothing may be enrolled.
        bool duplicates = false;
        /// A row holds a value that cannot be sent: nothing may be enrolled.
        bool errors = false;
        /// The listing holds more than the stations beyond the table.
        bool hasLines = false;
    };
    /// The forced or retried enrolment.
    struct Enforcement
    {
        QString listing;
        /// Station numbers joined by "|": the text of message 255.
        QString references;
        /// A selected row differs from the server's station.
        bool changed = false;
    };
    /// A cell range of the table, all inclusive.
    struct Range
    {
        int top = 0;
        int left = 0;
        int bottom = -1;
        int right = -1;
    };

    static constexpr int listedLines = 20;

    static Changes changes(const StationListModel &table, const QMap<int, StationRecord> &server,
                           const Templates &templates);
    /// Why the table cannot be enrolled or saved: a line per problem of the rows the user
    /// changed, each naming its row, at most `listedLines` of them; empty when there is none.
    /// A row as the server holds its station is the server's own and passes.
    static QString refusals(const StationListModel &table, const QMap<int, StationRecord> &server);
    /// Rows of the ranges that start in the name column, each equal to the server's station.
    static Enforcement enforcement(const StationListModel &table,
                                   const QMap<int, StationRecord> &server,
                                   const QVector<Range> &ranges);
    /// The failed stations that the server still holds, named.
    static Enforcement retry(const QStringList &failedStations,
                             const QMap<int, StationRecord> &server);
    /// Whether the row equals the server's record as the table would show it.
    static bool sameAsServer(const StationRecord &row, const StationRecord &server);
    /// Names that occur more than once, ignoring case, each once in sorted order.
    static QStringList duplicateNames(QStringList names);
};
