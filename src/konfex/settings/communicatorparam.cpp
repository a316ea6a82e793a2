// Copyright (c) Vistrel developers
#include "settings/communicatorparam.h"

namespace konfex {

// A text that portNumber() reads as 3 becomes "Poort3" in one direction and "COM3" in the other; a
// number of 0 or less gives an empty string in place of a name.
CommunicatorParam::CommunicatorParam(const ProgramParamMap &params, QWidget *parent)
    : GeneralParam(params, Qt::Alignment(), QStringLiteral("Poort"), parent)
{}

CommunicatorParam::~CommunicatorParam() = default;

QString CommunicatorParam::portItem(const QString &comName) const
{
    const int port = portNumber(comName);
    return port > 0 ? QStringLiteral("Poort%1").arg(port) : QString();
}

QString CommunicatorParam::comEntryName(const QString &item) const
{
    const int port = portNumber(item);
    return port > 0 ? QStringLiteral("COM%1").arg(port) : QString();
}

} // namespace konfex
