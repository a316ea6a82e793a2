// Copyright (c) Vistrel developers
#include "editors/programeditorhost.h"

#include "data/configurationstatus.h"
#include "data/dbmemory.h"
#include "workarea/programhost.h"

namespace konfex {

// Answers the editors' questions about the program by passing them on to the main window's
// ProgramHost. Each call looks the host up again through program() and falls back to false, 0,
// null or doing nothing when there is none. Editors get the shared instance from of(), which
// relies on this constructor making the object a child of the window.
ProgramEditorHost::ProgramEditorHost(QObject *mainWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
{}

ProgramEditorHost *ProgramEditorHost::of(QObject *mainWindow)
{
    if (!qobject_cast<ProgramHost *>(mainWindow))
        return nullptr;
    // Searching direct children finds the instance an earlier call left there, so editors of one
    // window share it.
    if (auto *host =
            mainWindow->findChild<ProgramEditorHost *>(QString(), Qt::FindDirectChildrenOnly))
        return host;
    return new ProgramEditorHost(mainWindow);
}

ProgramHost *ProgramEditorHost::program() const
{
    // The QPointer turns null once the window is destroyed, and casting null gives null.
    return qobject_cast<ProgramHost *>(m_mainWindow.data());
}

bool ProgramEditorHost::hasPrivilege(int privilege, int level) const
{
    ProgramHost *host = program();
    return host && host->dataStore().hasPrivilege(privilege, level);
}

bool ProgramEditorHost::userKindIsZero() const
{
    ProgramHost *host = program();
    return host && host->userKindIsZero();
}

int ProgramEditorHost::openActionCount() const
{
    ProgramHost *host = program();
    return host ? host->configurationStatus().openActionCount() : 0;
}

int ProgramEditorHost::failedConfigurationCount() const
{
    ProgramHost *host = program();
    return host ? host->configurationStatus().failedConfigurationCount() : 0;
}

bool ProgramEditorHost::configurationActionsPending() const
{
    ProgramHost *host = program();
    return host && host->configurationActionsPending();
}

RequestRelay *ProgramEditorHost::relay() const
{
    ProgramHost *host = program();
    return host ? &host->requestRelay() : nullptr;
}

void ProgramEditorHost::message(const QString &text, int kind)
{
    if (ProgramHost *host = program())
        host->message(text, kind);
}

} // namespace konfex
