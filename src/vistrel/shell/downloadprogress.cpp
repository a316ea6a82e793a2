// Copyright (c) Vistrel developers
#include "shell/downloadprogress.h"

namespace {
// Maps byte counts to a bar value: 50 of 200 bytes shows 25, 1 of 200 rounds down to 0 and so
// leaves the bar unchanged.
constexpr int fullPercent = 100;
}

int DownloadProgress::report(qint64 received, qint64 total)
{
    ++m_count;
    if (received == 0 && total == 0)
        return hidden;
    if (total > 0 && received > 0) {
        const qint64 percent = received * fullPercent / total;
        return percent >= 1 && percent <= fullPercent ? int(percent) : unchanged;
    }
    if (received != total)
        return m_count >= 1 && m_count <= fullPercent ? m_count : unchanged;
    m_count = 0;
    return hidden;
}
