// Copyright (c) Vistrel developers
#include "data/knownstation.h"

#include "data/rtuidtext.h"
#include "data/stationrecord.h"
#include "records/latin1.h"
#include "records/stationconfiguration.h"

namespace konfex {

// The numeric type and node number become decimal texts here, because the RTU ID is built from
// texts in both constructors.
KnownStation::KnownStation(const StationRecord &record)
    : m_recordNumber(record.recordNumber())
    , m_name(record.name())
    , m_plantNumber(record.plantNumber())
    , m_rtuId(rtuidtext::text(record.plantNumber(), record.protocol(),
                              QString::number(record.type()), QString::number(record.nodeNumber()),
                              record.stationPassword()))
    , m_scadaId(record.scadaId())
    , m_group(record.group())
    , m_protocol(record.protocol())
{}

// Members are initialised in the order the class declares them. The RTU ID reads m_plantNumber, so
// that field must stay declared before m_rtuId.
KnownStation::KnownStation(int stationRef, const StationConfiguration &configuration)
    : m_recordNumber(stationRef)
    , m_name(configuration.name())
    , m_plantNumber(records::fromLatin1(configuration.stationId()))
    , m_rtuId(rtuidtext::text(m_plantNumber, records::fromLatin1(configuration.protocol()),
                              records::fromLatin1(configuration.option("TYPE")),
                              records::fromLatin1(configuration.option("NODENUMBER")),
                              records::fromLatin1(configuration.option("PASSWORD"))))
    , m_scadaId(records::fromLatin1(configuration.scadaId()))
    , m_group(configuration.groupName())
    , m_protocol(records::fromLatin1(configuration.protocol()))
{}

QString KnownStation::caption(const QString &shownNumber, const QString &name)
{
    // A minimum width, not a limit: "5" gives "005", "1234" stays whole and "A7" gives "000".
    constexpr int digits = 3;
    // Built by appending: the tree names thousands of stations this way in one go.
    QString caption =
        QStringLiteral("%1").arg(shownNumber.trimmed().toInt(), digits, 10, QLatin1Char('0'));
    // One allocation covers the blank and the name. Because the name is appended and not passed
    // through arg, a "%1" inside it stays as it is.
    caption.reserve(caption.size() + 1 + name.size());
    caption.append(QLatin1Char(' ')).append(name);
    return caption;
}

int KnownStation::scadaNumber() const
{
    // SCADA id "12" gives 12; with "0" or an empty id, plant number "7" gives 7. If neither is a
    // number the result is 0.
    const int scada = m_scadaId.toInt();
    return scada > 0 ? scada : m_plantNumber.toInt();
}

} // namespace konfex
