// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// Constants that several of the demo server's answers share. The demo server's files compile
/// together in unity units, so what two files would define alike is defined here once.
namespace demoshared {

/// The server's time stamps.
inline const QString stampFormat = QStringLiteral("yyyyMMddHHmmss");
constexpr int secondsPerMinute = 60;
constexpr int secondsPerHour = 3600;
/// Station numbers in alarm texts are written with leading zeros to this width.
constexpr int stationDigits = 3;
/// A field reference is the station's number times this plus the field number.
constexpr int fieldFactor = 10000;
/// The status of an answer whose request could not be read.
constexpr qint16 unreadable = -1;

} // namespace demoshared
