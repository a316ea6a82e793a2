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
/// The statuses of a save answer: kept, or refused (a payload that did not read or was not
/// taken).
constexpr qint16 saveKept = 1;
constexpr qint16 saveRefused = -3;
/// The compression field of a payload sent as it is.
constexpr qint16 plainPayload = 0;
/// The actions of a station line in answer 125: a station added, a station read again.
constexpr qint16 stationAdded = 1;
constexpr qint16 stationRequeried = 2;

} // namespace demoshared
