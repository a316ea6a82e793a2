// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>

#include <algorithm>
#include <cstring>

/// A piece of a list answer's bytes, which stay owned by the answer.
struct TextSpan
{
    const char *begin = nullptr;
    int length = 0;
};

/// Cuts the text of a list answer into its pieces at a separator (records at ";", fields at
/// "|"), empty pieces kept; a text holds at least one piece unless it is empty. The text must
/// outlive the cutter; nothing is copied.
class RecordCutter
{
public:
    explicit RecordCutter(const QByteArray &text, char separator = ';')
        : RecordCutter(TextSpan{text.constData(), int(text.size())}, separator)
    {}
    RecordCutter(const TextSpan &text, char separator)
        : m_at(text.begin)
        , m_end(text.begin + text.length)
        , m_separator(separator)
        , m_more(text.length > 0)
    {}

    bool next(TextSpan *piece)
    {
        if (!m_more)
            return false;
        const char *stop =
            static_cast<const char *>(std::memchr(m_at, m_separator, size_t(m_end - m_at)));
        *piece = {m_at, int((stop ? stop : m_end) - m_at)};
        m_more = stop != nullptr;
        m_at = stop ? stop + 1 : m_end;
        return true;
    }

    /// What is left after the last piece taken, separators included; empty when nothing is.
    TextSpan rest() const { return {m_at, m_more ? int(m_end - m_at) : 0}; }
    bool hasMore() const { return m_more; }

    int remainingCount() const
    {
        return m_more ? int(std::count(m_at, m_end, m_separator)) + 1 : 0;
    }

private:
    const char *m_at;
    const char *m_end;
    char m_separator;
    bool m_more;
};
