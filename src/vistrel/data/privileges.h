// Copyright (c) Vistrel developers
#pragma once
#include <QMap>

/// The privilege numbers the operator display tests; the server's account types carry them
/// with a level (bit 1 read, bit 2 write).
enum class Privilege {
    AlarmList = 1,
    EventList = 2,
    Trends = 3,
    Reports = 4,
    ChannelList = 5,
    StationPictures = 6,
    AcknowledgeAlarms = 7, ///< also setpoints from pictures and value dialogs
    OverviewMap = 8,
    StationPortal = 9,
    SmsFunction = 10,
    StationBlocking = 11,
    StationConnection = 13,
    Analysis = 14,
    MaintenanceService = 15,
    DutyRoster = 16,
    CommunicationStatus = 17,
    DataCollection = 18,
    Options = 19,
    UserAdministration = 21,
    AlarmPriorities = 23,
    MaintenanceSettings = 24,
    MonitoringService = 25,
    AlarmMonitor = 26,
    AlarmSuspension = 27,
    Logbook = 28,
    ExportApplication = 29,
    Dashboard = 41,
    UpdateCheck = 42,
    WeatherInformation = 43,
    DeleteAlarms = 44,
    Validation = 45,
    ExpectedValueRules = 46
};

/// What a check asks: `None` whether the user lacks the privilege altogether (a deny test),
/// the others whether the user holds every bit of it.
enum class Access { None = 0, Read = 1, Write = 2, ReadWrite = 3 };

/// The test on one privilege map (privilege -> level bits): mask 0 holds when the privilege is
/// absent or at level 0; any other mask when the level holds all of its bits.
inline bool privilegeGranted(const QMap<int, int> &privileges, int id, int mask)
{
    const auto it = privileges.constFind(id);
    if (it == privileges.cend())
        return mask == 0;
    if (mask == 0)
        return it.value() == 0;
    return (it.value() & mask) == mask;
}
