// Copyright (c) Vistrel developers
#include "lists/deltastampreader.h"

#include <cstring>

// Keeps one buffer of characters from record to record; both read overloads overwrite its tail and
// parse the whole buffer again, so records must be read in the order of the answer.
DeltaStampReader::DeltaStampReader()
{
    std::memset(m_running, ' ', sizeof m_running);
}

ListStamp DeltaStampReader::read(const char *field, int length)
{
    // Aligned to the right: with 20240131101500 held, "07" lands at offset 12 and gives
    // 20240131101507.
    if (length > 0 && length <= ListStamp::digits)
        std::memcpy(m_running + ListStamp::digits - length, field, size_t(length));
    return ListStamp::fromDigits(m_running, ListStamp::digits);
}

ListStamp DeltaStampReader::read(QStringView field)
{
    const int length = int(field.size());
    if (length > 0 && length <= ListStamp::digits) {
        char *out = m_running + ListStamp::digits - length;
        for (int i = 0; i < length; ++i) {
            const QChar character = field.at(i);
            // Only digits matter; anything else keeps the stamp invalid while it stands.
            out[i] = character.unicode() < 0x80 ? char(character.unicode()) : '?';
        }
    }
    return ListStamp::fromDigits(m_running, ListStamp::digits);
}
