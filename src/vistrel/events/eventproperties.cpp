// Copyright (c) Vistrel developers
#include "events/eventproperties.h"

// Passes the event's texts to the base dialog with an empty text in the group's place, then has
// the group row removed; the rest of the dialog is the base class's own.
EventProperties::EventProperties(QWidget *parent, bool editable, const QString &date,
                                 const QString &time, const QString &type, const QString &user,
                                 const QString &station, const QString &item,
                                 const QString &subitem, const QString &value, const QString &event,
                                 const QString &comment)
    : SmartEventProperties(parent, editable, date, time, type, user, station, item, subitem, value,
                           event, comment, QString())
{
    removeGroupRow();
}
