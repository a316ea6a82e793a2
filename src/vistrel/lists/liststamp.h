// Copyright (c) Vistrel developers
#pragma once
#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

/// A time stamp of the paged lists ("yyyyMMddHHmmss") held as that number. It is read as its
/// digits say: a valid date and time of day make a valid stamp, also in the hour that the
/// spring clock change skips, since the server writes wall-clock times and the lists show them.
class ListStamp
{
public:
    static constexpr int digits = 14;

    ListStamp() = default;
    /// The stamp of exactly 14 digits that name a date (years 1 to 9999) and a time of day; an
    /// invalid stamp for anything else.
    static ListStamp fromDigits(const char *text, int length);
    static ListStamp fromDigits(QStringView text);

    bool isValid() const { return m_value > 0; }
    /// yyyyMMddHHmmss as a number: later stamps are greater; 0 when invalid.
    qint64 value() const { return m_value; }
    QDate date() const;
    QTime time() const;
    /// "dd-MM-yyyy HH:mm:ss", as the lists show a stamp; empty when invalid.
    QString displayText() const;

private:
    explicit ListStamp(qint64 value)
        : m_value(value)
    {}

    qint64 m_value = 0;
};
