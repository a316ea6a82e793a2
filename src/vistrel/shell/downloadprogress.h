// Copyright (c) Vistrel developers
#pragma once
#include <QtGlobal>

/// What the main window's progress display shows while a page's document comes in. With the
/// size announced it shows the share received; without, it counts the progress reports up to
/// 100 and then stands still until the end.
class DownloadProgress
{
public:
    /// The display stays as it is.
    static constexpr int unchanged = -2;
    /// The display ends (its text and bar are hidden).
    static constexpr int hidden = -1;

    /// A new download starts.
    void restart() { m_count = 0; }
    /// Takes a progress report (bytes received and in all; `total` 0 or less when not
    /// announced) and returns the percentage to show from 1 to 100, `hidden` or `unchanged`.
    int report(qint64 received, qint64 total);
    /// Progress reports taken since the download started.
    int count() const { return m_count; }

private:
    int m_count = 0;
};
