// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <string>
#include <tuple>

/// One telegram definition of a station: where it starts, how long it is and when it is sent.
class Telegram
{
public:
    /// Position in its station, counted from 1.
    int number() const { return m_number; }
    void setNumber(int value) { m_number = value; }
    /// Kept for the protocol libraries; nothing in the records uses it.
    int spareNumber1() const { return m_spareNumber1; }
    void setSpareNumber1(int value) { m_spareNumber1 = value; }
    const std::string &start() const { return m_start; }
    void setStart(const std::string &value) { m_start = value; }
    const std::string &length() const { return m_length; }
    void setLength(const std::string &value) { m_length = value; }
    const std::string &when() const { return m_when; }
    void setWhen(const std::string &value) { m_when = value; }

    /// "start,length,when" and a line feed. An empty text when a field holds a line break, with
    /// the reason in `errorMessage`.
    static std::string toCsvLine(const Telegram &telegram, QString *errorMessage = nullptr);
    /// 0 when number, start, length and when are equal, else -1.
    static int compare(const Telegram &first, const Telegram &second);

    bool operator==(const Telegram &other) const;
    bool operator!=(const Telegram &other) const { return !(*this == other); }

private:
    auto fields() const { return std::tie(m_number, m_spareNumber1, m_start, m_length, m_when); }

    int m_number = 0;
    int m_spareNumber1 = 0;
    std::string m_start;
    std::string m_length;
    std::string m_when;
};

inline bool Telegram::operator==(const Telegram &other) const
{
    return fields() == other.fields();
}
