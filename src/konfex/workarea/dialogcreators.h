// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace konfex {

class DBMemory;
class ProgramHost;

/// The modal dialogs of the main window's menus that other areas build.
enum class KonfexDialog {
    UploadTemplate,
    CommunicatorSettings,
    AlarmHandlerSettings,
    LogFiles,
    DefaultTrendSettings,
    TrendMetaTags,
    UserTypes,
    UserOverview,
    GroupSettings,
    ImportStation,
    ImportStations,
};

/// What a creator gets to build its dialog; valid while the dialog runs. A dialog that talks to
/// the server takes the host's request relay.
struct DialogContext
{
    ProgramHost &host;
    /// The main window: the dialog's parent.
    QWidget &window;
    DBMemory &store;
    /// The main window's own widget reference: answers under it reach the main window.
    qint16 widgetRef;
    /// The ini file's compression level.
    qint16 compression;
    /// Station number -> name of every station whose record number is above 0 (for the group
    /// dialog; empty for the others).
    QMap<int, QString> stationNames;
};

/// Builds one dialog; null when it cannot be built now.
using DialogCreator = std::function<std::unique_ptr<QDialog>(const DialogContext &)>;

/// The creators of those dialogs, one per kind, registered by each area's registration function.
/// A menu entry whose dialog has no creator yet writes a debug line and opens nothing.
namespace dialogcreators {

inline QHash<int, DialogCreator> &registeredCreators()
{
    static QHash<int, DialogCreator> creators;
    return creators;
}

/// Registers the creator of a kind, replacing the one there; an empty creator removes it.
inline void registerCreator(KonfexDialog dialog, DialogCreator creator)
{
    if (creator)
        registeredCreators().insert(int(dialog), std::move(creator));
    else
        registeredCreators().remove(int(dialog));
}

/// The creator of a kind; empty when none is registered.
inline DialogCreator creator(KonfexDialog dialog)
{
    return registeredCreators().value(int(dialog));
}

} // namespace dialogcreators

} // namespace konfex
