// Copyright (c) Vistrel developers
#include "stations/portstatus.h"

#include <QCoreApplication>
#include <QVector>

namespace {
// Splits a port's tag value into fields and turns them into translated texts. The enumerators are
// the field positions in the value, so their order must follow it. stateText tests its rules in a
// fixed order: the lone marker, a state of 0 or less, the history marker and last the state
// number.
enum PortField { Occupied, Station, State, History, Unused, PortDescription };
constexpr int historyThreshold = 10;
constexpr int lastDisconnectingState = 98;

QString portText(const char *text)
{
    return QCoreApplication::translate("StatusWidget", text);
}
} // namespace

PortStatus::PortStatus(const QString &value)
{
    const QVector<QStringRef> fields = value.splitRef(QLatin1Char(';'));
    const auto number = [&fields](PortField field) {
        // value() gives an empty field past the end, where indexing would not be allowed on a
        // short value.
        return fields.value(field).toInt(nullptr, 10);
    };
    // Splitting an empty value still gives one empty field, which is why stateText also checks
    // that the marker is not empty.
    m_fieldCount = fields.size();
    m_occupied = fields.value(Occupied).toString();
    m_station = number(Station);
    m_state = number(State);
    m_history = number(History);
    m_description = fields.value(PortDescription).toString();
}

QString PortStatus::stateText() const
{
    // A port that reports only its marker tells no more than whether it is taken.
    if (m_fieldCount == 1 && !m_occupied.isEmpty() && m_occupied != QLatin1String("0"))
        return portText("Occupied");
    if (m_state <= 0)
        return portText("Free");
    // "1;7;3;12" has state 3 but reads as historical, since 12 is above 10; with history 10 it
    // would be a connection.
    if (m_history > historyThreshold)
        return portText("Historical");
    switch (m_state) {
    case 1:
        return portText("Connecting");
    case 2:
        return portText("Actualise");
    case 3:
        return portText("Connection");
    default:
        // States 4 to 98 are disconnecting, and 99 and above count as free.
        return m_state <= lastDisconnectingState ? portText("Disconnecting") : portText("Free");
    }
}

QStringList PortStatus::stateTexts()
{
    // A text added to stateText must be added here too.
    QStringList texts;
    for (const char *text :
         {QT_TRANSLATE_NOOP("StatusWidget", "Occupied"), QT_TRANSLATE_NOOP("StatusWidget", "Free"),
          QT_TRANSLATE_NOOP("StatusWidget", "Historical"),
          QT_TRANSLATE_NOOP("StatusWidget", "Connecting"),
          QT_TRANSLATE_NOOP("StatusWidget", "Actualise"),
          QT_TRANSLATE_NOOP("StatusWidget", "Connection"),
          QT_TRANSLATE_NOOP("StatusWidget", "Disconnecting")})
        texts.append(portText(text));
    return texts;
}

QString PortStatus::stationText() const
{
    // Station 7 gives "007"; a longer number is not cut.
    return m_station > 0 ? QStringLiteral("%1").arg(m_station, 3, 10, QLatin1Char('0')) : QString();
}
