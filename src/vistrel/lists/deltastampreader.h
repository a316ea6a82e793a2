// Copyright (c) Vistrel developers
#pragma once
#include "lists/liststamp.h"

#include <QStringView>

/// Reads the delta-coded stamps of a paged list answer. Each record's stamp field replaces as
/// many characters at the end of a running stamp of 14 characters ("yyyyMMddHHmmss") as it
/// holds: a whole stamp replaces it all, "ss" the seconds, "mmss" minutes and seconds and so
/// on, and an empty field or one of 15 characters or more leaves it as it was. The running
/// stamp starts blank for each answer, so a shortened stamp before the first whole one names no
/// time. One reader reads one answer.
class DeltaStampReader
{
public:
    DeltaStampReader();

    /// Applies one record's field (Latin-1 bytes) and returns the record's stamp, invalid when
    /// the running stamp names no date and time of day.
    ListStamp read(const char *field, int length);
    ListStamp read(QStringView field);

private:
    char m_running[ListStamp::digits];
};
