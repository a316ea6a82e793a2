// Copyright (c) Vistrel developers
#pragma once
#include "lists/tagrecord.h"
#include "workarea/useradminlist.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;
class StationConfiguration;
class StationRecord;

namespace konfex {

class DBMemory;
class RequestRelay;

/// What a window of the work area is built from; a creator takes what its class needs.
struct WorkAreaWindowSource
{
    /// The main window; its `ProgramHost` is reached with qobject_cast.
    QObject *mainWindow = nullptr;
    RequestRelay *relay = nullptr;
    DBMemory *dataStore = nullptr;
    QWidget *workArea = nullptr;
    /// The window's object name.
    QString name;
    /// The station windows: the record, its tags and telegrams, or its configuration.
    const StationRecord *station = nullptr;
    QList<TagRecord> tags;
    QList<TagRecord> telegrams;
    const StationConfiguration *configuration = nullptr;
};

/// What the work area passes on to an open window of a class; each is empty where the class
/// takes none.
struct WorkAreaWindowCalls
{
    /// The tab shown, kept when a station's tabs are rebuilt.
    std::function<int(QWidget *)> currentTab;
    std::function<void(QWidget *, int tab)> setCurrentTab;
    /// The station's tags and telegrams as the server now holds them.
    std::function<void(QWidget *, const QList<TagRecord> &tags, const QList<TagRecord> &telegrams)>
        stationTags;
    /// A station of the station list was added or changed, or deleted.
    std::function<void(QWidget *, const QString &stationRef)> stationChanged;
    std::function<void(QWidget *, const QString &stationRef)> stationRemoved;
    /// The window's list answer: the CIW list, the blocking rules, the sub-stations.
    std::function<void(QWidget *, qint16 compression, const QByteArray &payload)> listAnswer;
    /// The server's verdict on saving the window's list (the CIW list's file name).
    std::function<void(QWidget *, const QString &fileName, qint16 status)> saveAnswer;
    /// The server's template list came anew: template files the window kept may be old.
    std::function<void(QWidget *)> templatesChanged;
    /// The server's verdict on a user's enrolment, change or removal.
    std::function<void(QWidget *, quint16 action, const QString &user, qint16 status)> userUpdated;
    /// A save of the program changed a list of the user administration on the server.
    std::function<void(QWidget *, UserAdminList list)> userAdminListSaved;
};

/// Builds a window of a class the work area does not know, and passes a station's new data to
/// one that is open (null where the class takes none) and the answers that belong to it.
struct WorkAreaWindowCreator
{
    std::function<QWidget *(const WorkAreaWindowSource &)> create;
    std::function<void(QWidget *, const WorkAreaWindowSource &)> update;
    WorkAreaWindowCalls calls = {};
};

/// Runs the station wizard on a record it edits in place; true when accepted.
using WizardRunner = std::function<bool(const QMap<QString, QStringList> &templates,
                                        StationRecord &record, const QStringList &groups,
                                        int number)>;

/// The work area as the areas register their windows with it.
class WorkAreaWindows
{
public:
    virtual ~WorkAreaWindows() = default;
    /// Registers the creator of a class the work area opens by name ("CSVEditor" ...).
    virtual void setCreator(const QByteArray &className, WorkAreaWindowCreator creator) = 0;
    virtual void setWizardRunner(WizardRunner runner) = 0;
};

} // namespace konfex
