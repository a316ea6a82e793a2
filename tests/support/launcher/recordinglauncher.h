// Copyright (c) Vistrel developers
#pragma once
#include "ui/desktoplauncher.h"

#include <QList>
#include <QUrl>

/// Records what would open on the desktop or start, and starts nothing; installs itself while
/// it lives.
class RecordingLauncher : public DesktopLauncher
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };

    RecordingLauncher();
    ~RecordingLauncher() override;

    bool openUrl(const QUrl &url) override;
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory) override;
    void quitApplication() override { ++m_quitCount; }

    /// What openUrl and startDetached answer from now on.
    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    const QList<QUrl> &openedUrls() const { return m_openedUrls; }
    const QList<Start> &starts() const { return m_starts; }
    int quitCount() const { return m_quitCount; }

private:
    bool m_succeeds = true;
    QList<QUrl> m_openedUrls;
    QList<Start> m_starts;
    int m_quitCount = 0;
};
