// Copyright (c) Vistrel developers
#pragma once
#include "events/smarteventproperties.h"

/// The event properties of the older event list: the newer list's dialog without the group.
class EventProperties : public SmartEventProperties
{
    Q_OBJECT
public:
    EventProperties(QWidget *parent, bool editable, const QString &date, const QString &time,
                    const QString &type, const QString &user, const QString &station,
                    const QString &item, const QString &subitem, const QString &value,
                    const QString &event, const QString &comment);
};
