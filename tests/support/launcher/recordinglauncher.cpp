// Copyright (c) Vistrel developers
#include "recordinglauncher.h"

// Takes the desktop launcher's place and records URLs and program starts in call order, answering
// each with the preset result.
RecordingLauncher::RecordingLauncher()
{
    install(this);
}

RecordingLauncher::~RecordingLauncher()
{
    // A launcher installed later stays in place.
    if (&instance() == this)
        install(nullptr);
}

bool RecordingLauncher::openUrl(const QUrl &url)
{
    m_openedUrls.append(url);
    return m_succeeds;
}

bool RecordingLauncher::startDetached(const QString &program, const QStringList &arguments,
                                      const QString &workingDirectory)
{
    m_starts.append({program, arguments, workingDirectory});
    return m_succeeds;
}
