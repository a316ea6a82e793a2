// Copyright (c) Vistrel developers
#pragma once
#include "quality/localstamps.h"

#include <QByteArray>

class QDateTime;

/// Reads the shortened stamps of the trend and validation answers. A record's stamp carries
/// only its trailing parts ("ss", "mmss", "hhmmss", "ddhhmmss", "MMddhhmmss"), the leading ones
/// are those of the previous record of the same body; 14 digits carry a whole stamp, 17 add
/// milliseconds. One reader reads one body: every part starts at 0.
class ShortStampReader
{
public:
    /// Takes a record's stamp. A text of any other length sets no part. Milliseconds are never
    /// carried over: 17 digits set them, every other text makes them 0. A part that is not a
    /// number reads as 0.
    void read(const char *text, int length);
    void read(const QByteArray &text) { read(text.constData(), text.size()); }
    /// For a record that gives its milliseconds in a field of their own.
    void setMillisecond(int millisecond) { m_parts.millisecond = millisecond; }

    const StampParts &parts() const { return m_parts; }
    /// The local date and time of the current parts; invalid when they name none.
    QDateTime dateTime();

private:
    StampParts m_parts;
    LocalStamps m_local;
};
