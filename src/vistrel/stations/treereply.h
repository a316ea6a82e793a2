// Copyright (c) Vistrel developers
#pragma once
#include "data/stationentry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

/// The station tree reply (answer 315) read into its parts: the shared trend and report
/// configuration names, the station records with the status tags each one needs, and the lines
/// that follow them (group-rights lines and picture path lines). Changes nothing: the tree
/// decides what goes into the store.
class TreeReply
{
public:
    /// A status tag of a station and the field key it is first recorded under.
    struct StatusTag
    {
        QString name;
        QString fieldKey;
    };

    /// A picture path line: folders, optionally a station, and the picture file that ends it.
    struct PicturePath
    {
        QStringList folders;
        QString station; ///< the last three-digit part before the file; empty when none
        QString file;    ///< empty when the line names no picture file
        /// The file name up to ".tof", else ".svg" (lower case only); empty when neither
        /// extension follows at least one character.
        QString title() const;
    };

    /// A group-rights line ("~!|id|name|parent|account type").
    struct GroupLine
    {
        int id = 0;
        QString name;
        int parentId = 0;
        int accountType = 0;
    };

    /// Reads the unpacked payload: Latin-1 text up to the first zero byte, tokens cut at ";".
    static TreeReply parse(const QByteArray &payload);
    static bool isGroupLine(const QString &line) { return line.startsWith(QLatin1String("~!")); }
    /// False for a line of fewer than five fields.
    static bool parseGroupLine(const QString &line, GroupLine *group);
    static PicturePath parsePicturePath(const QString &line);
    /// "COM." and the station number in at least three digits, ".", the field word.
    static QString statusTagName(int station, const char *field);

    QStringList trendConfigurations;
    /// The stations in reply order; records without a station number are left out.
    QVector<StationEntry> stations;
    /// Six per station record, in reply order.
    QVector<StatusTag> statusTags;
    QStringList reportConfigurations;
    /// Every token after the report configurations.
    QStringList lines;
};
