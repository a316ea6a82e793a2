// Copyright (c) Vistrel developers
#pragma once
#include "lists/liststamp.h"

#include <QString>

/// One event of the event list as the table shows it.
struct EventRow
{
    ListStamp stamp;
    QString recordId; ///< the server's id of the event: comment updates name it
    QString group;    ///< the station's group path, its levels joined by "|"
    QString station;  ///< the station's name when the store knows its number, else as sent
    QString type;
    QString description;
    QString item;
    QString subitem;
    QString value;
    QString user;
    QString comment;
};
