// Copyright (c) Vistrel developers
#include "data/rtuidtext.h"

#include <limits>

namespace rtuidtext {

QString passwordMask()
{
    // The length is the same for every password, so the mask does not give away how long the real
    // one is.
    return QStringLiteral("********");
}

// Reading stops at the first character that is not a digit: "12ab" gives 12, while "x2", "+5" and
// a lone "-" give 0.
int leadingInteger(const QString &text)
{
    int position = 0;
    while (position < text.size() && text.at(position).isSpace())
        ++position;
    bool negative = false;
    if (position < text.size() && text.at(position) == QLatin1Char('-')) {
        negative = true;
        ++position;
    }
    // Digits past the range of an int read as its largest value, as a long node number does.
    qint64 value = 0;
    for (; position < text.size() && text.at(position).isDigit(); ++position) {
        value = value * 10 + text.at(position).digitValue();
        // Checked after each digit, so the next multiplication by ten cannot overflow the qint64.
        if (value > std::numeric_limits<int>::max()) {
            value = std::numeric_limits<int>::max();
            break;
        }
    }
    return int(negative ? -value : value);
}

QString text(const QString &plantNumber, const QString &protocol, const QString &type,
             const QString &nodeNumber, const QString &password, Password shown)
{
    QString id = plantNumber;
    // In brackets a ":" stays part of the plant number; `StationRecord::readRtuId` cuts a bare one
    // there.
    if (protocol.startsWith(QLatin1String("TBOX_IP")))
        id = QStringLiteral("[%1]").arg(plantNumber);
    const QChar slash = QLatin1Char('/');
    // The text is appended as it stands, not the number read from it: "02" gives "/02".
    if (leadingInteger(type) > 0)
        return id + slash + type;
    if (leadingInteger(nodeNumber) > 0)
        return id + slash + nodeNumber;
    if (!password.isEmpty())
        return id + slash + (shown == Password::Written ? password : passwordMask());
    return id;
}

} // namespace rtuidtext
