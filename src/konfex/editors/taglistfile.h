// Copyright (c) Vistrel developers
#pragma once
#include "records/configtag.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <vector>

namespace konfex {

/// The tag configuration editor's tag list files: a header line naming the fields, then the tag
/// record's CSV line of each tag (its own quoting), every line ending in CR LF, Latin-1. Lines
/// ending in LF alone are read too, and a file whose header names the fields in another order
/// is read by those names.
class TagListFile
{
    Q_DECLARE_TR_FUNCTIONS(ConfigTagEditor)
public:
    /// Data lines of fewer or more fields are refused by their line number.
    static constexpr int minFields = 56;
    static constexpr int maxFields = 61;

    struct Line
    {
        int lineNumber = 0; ///< from 1
        int recordNr = 0;   ///< the first field; 0 when it is no number
        ConfigTag tag;      ///< read with record number 0
    };
    struct Contents
    {
        std::vector<Line> lines;
        /// The numbers of the refused lines, in file order.
        QList<int> errorLines;
    };

    /// The header line alone.
    static QByteArray header();
    /// The header and one line per tag; an empty text, with the reason, when a tag cannot be
    /// written (a field holding a line break).
    static QByteArray write(const std::vector<ConfigTag> &tags, QString *errorMessage = nullptr);
    /// Reads a file; an empty second field takes `stationName`.
    static Contents read(const QByteArray &content, const QString &stationName);
};

} // namespace konfex
