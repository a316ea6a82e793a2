// Copyright (c) Vistrel developers
#pragma once
#include <QObject>

/// The alarm bar below the tabs as the main window sees it: built once the station tree is,
/// cleared at log-off. The alarm bar implements it; the main window finds it with qobject_cast.
class AlarmBarHandle
{
public:
    virtual ~AlarmBarHandle() = default;

    /// Builds the bar's station buttons from the stations of the data store.
    virtual void buildAlarmBalk() = 0;
    /// Takes every station off the bar.
    virtual void Clear() = 0;
};

Q_DECLARE_INTERFACE(AlarmBarHandle, "vistrel.AlarmBarHandle")
