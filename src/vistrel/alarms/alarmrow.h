// Copyright (c) Vistrel developers
#pragma once
#include "lists/liststamp.h"

#include <QString>

/// One alarm of the alarm list as the table shows it.
struct AlarmRow
{
    /// The states of an alarm; the server sends them as numbers.
    enum State { Active = 1, Dropped = 2, Acknowledged = 3 };

    ListStamp stamp;
    QString station; ///< the station's name when the store knows its number, else as sent
    QString alarmId;
    QString description;
    QString stateText;  ///< the state as sent
    QString reference;  ///< the server's reference of the alarm: acknowledge and delete send it
    QString priority;   ///< the priority's description, or its code when it has none
    QString recipients; ///< whom the alarm was sent to
    QString group;      ///< the station's group path, its levels joined by "|"
    int state = 0;      ///< the state as a number; 0 when it is none
    bool suspended = false;
};
