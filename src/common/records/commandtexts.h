// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <string>

class AutoReportEntry;
class QDateTime;

/// Small command and stamp texts of the records library.
namespace records {

/// "SUT~first|second", with "|third" when `third` is not empty. A null text when a part holds
/// "|", with the reason in `errorMessage`.
QString sutCommandText(const QString &first, const QString &second, const QString &third,
                       QString *errorMessage = nullptr);
/// "SETP~first|second|third", the last part also when empty. A null text when a part holds
/// "|", with the reason in `errorMessage`.
QString setpCommandText(const QString &first, const QString &second, const QString &third,
                        QString *errorMessage = nullptr);

/// who_what_name: who is "ALL" for the type "ALL", the user name (or "USER" without one) for the
/// type "USER" and "AUTO" for any other; what is `firstChoice`, or `secondChoice` when that is
/// empty.
std::string reportEntryQualifiedName(const AutoReportEntry &entry, const std::string &userName,
                                     const std::string &firstChoice,
                                     const std::string &secondChoice);

/// The previous stamp of a series, as deltaStampText() keeps it. The zero start matches no
/// date, so the first stamp of a series is written in full.
struct PreviousStamp
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};

/// The stamp "yyyyMMddHHmmss" of `moment` without its leading part that equals the previous
/// stamp: "MMddHHmmss" in the same year, down to "ss" in the same minute. A reader takes the
/// missing part from the stamp before. Updates `previous`.
QString deltaStampText(const QDateTime &moment, PreviousStamp &previous);

/// A tag reference is its station's number times this plus the tag's number in the station.
inline constexpr int referencesPerStation = 10000;

/// The station number a tag reference carries (the reference divided by 10000); -1 for an empty
/// text, a number of 0 or below, or a reference below 10000.
int stationNumberOfReference(const std::string &reference);

} // namespace records
