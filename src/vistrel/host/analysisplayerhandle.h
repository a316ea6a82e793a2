// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

/// The analysis player as the main window sees it when it plays an analysis it composed (the
/// stations around an alarm). The player implements it; the module opener finds it with
/// qobject_cast.
class AnalysisPlayerHandle
{
public:
    virtual ~AnalysisPlayerHandle() = default;

    /// The name the player shows and saves the analysis under.
    virtual void setFileName(const QString &fileName) = 0;
    /// Whether the map follows the stations in alarm.
    virtual void setAutoFocus(bool on) = 0;
    /// Plays the analysis file (packed as the server packs, 0 for none).
    virtual void receiveFile(const QString &fileName, qint16 compression,
                             const QByteArray &analysis) = 0;
};

Q_DECLARE_INTERFACE(AnalysisPlayerHandle, "vistrel.AnalysisPlayerHandle")
