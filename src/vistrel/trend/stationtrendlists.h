// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>

class QStringList;

class DBMemory;

/// The stations' trend lists as answer 324 carries them: ";"-separated groups of a station key,
/// a count n and n trend entries ("reference|description|unit|min|max|decimals[|meta value]").
/// One reader for the plot area, the smart trend and the trend module.
namespace stationtrendlists {

/// Replaces the trend list of every station of the answer that the store knows; a group of an
/// unknown station is skipped with its entries, and the groups after it are still read. The
/// payload is unpacked first when the compression flag is not 0, never beyond the size cap of
/// answers; one that does not unpack changes nothing. Returns the number of lists replaced.
/// `references`, when given, receives the trend reference of every entry stored, in order.
int read(qint16 compression, const QByteArray &payload, DBMemory &store,
         QStringList *references = nullptr);

} // namespace stationtrendlists
