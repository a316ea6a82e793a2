// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

/// The stamps of a list answer, newest first, as the server writes them: a stamp keeps only the
/// trailing 2, 4, 6, 8 or 10 of its 14 digits ("yyyyMMddHHmmss") that differ from the stamp
/// before it, or all 14 for the first.
class ServerStamps
{
public:
    /// The next stamp, `secondsBack` seconds before the last one.
    QByteArray next(int secondsBack)
    {
        m_stamp = m_stamp.addSecs(-secondsBack);
        const QByteArray full = m_stamp.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
        int same = 0;
        while (!m_previous.isEmpty() && same < fullDigits && full.at(same) == m_previous.at(same))
            ++same;
        int kept = fullDigits;
        for (const int digits : {2, 4, 6, 8, 10}) {
            if (!m_previous.isEmpty() && fullDigits - digits <= same) {
                kept = digits;
                break;
            }
        }
        m_previous = full;
        return full.right(kept);
    }

private:
    static constexpr int fullDigits = 14;
    QDateTime m_stamp{QDate(2024, 3, 31), QTime(12, 0)};
    QByteArray m_previous;
};
