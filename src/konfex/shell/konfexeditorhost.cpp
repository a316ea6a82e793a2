// Copyright (c) Vistrel developers
#include "shell/konfexeditorhost.h"

#include "data/configurationstatus.h"
#include "shell/konfex.h"

namespace konfex {

// Answers the editors' questions about rights, open actions and the server link by asking the main
// window at each call, with nothing cached. The window is the QObject parent and so deletes the
// host. It is held by a QPointer, and once that is null every query gives false, 0 or nullptr and
// messages are dropped.
KonfexEditorHost::KonfexEditorHost(Konfex *mainWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
{}

KonfexEditorHost *KonfexEditorHost::of(Konfex *mainWindow)
{
    if (!mainWindow)
        return nullptr;
    // The empty name matches any child of this type, so a second call finds the host made by the
    // first instead of adding another.
    if (auto *host = mainWindow->findChild<KonfexEditorHost *>(QString(), Qt::FindDirectChildrenOnly))
        return host;
    return new KonfexEditorHost(mainWindow);
}

bool KonfexEditorHost::hasPrivilege(int privilege, int level) const
{
    return m_mainWindow && m_mainWindow->hasPrivilege(privilege, level);
}

bool KonfexEditorHost::userKindIsZero() const
{
    return m_mainWindow && m_mainWindow->userKindIsZero();
}

int KonfexEditorHost::openActionCount() const
{
    return m_mainWindow ? m_mainWindow->openActionCount() : 0;
}

int KonfexEditorHost::failedConfigurationCount() const
{
    return m_mainWindow ? m_mainWindow->configurationStatus().failedConfigurationCount() : 0;
}

bool KonfexEditorHost::configurationActionsPending() const
{
    return m_mainWindow && m_mainWindow->configurationActionsPending();
}

TcpClient *KonfexEditorHost::tcpClient() const
{
    return m_mainWindow ? m_mainWindow->tcpClient() : nullptr;
}

qint16 KonfexEditorHost::compression() const
{
    return m_mainWindow ? m_mainWindow->compressie() : 0;
}

void KonfexEditorHost::message(const QString &text, int kind)
{
    if (m_mainWindow)
        m_mainWindow->Messagebox(text, kind);
}

} // namespace konfex
