// Copyright (c) Vistrel developers
#include "web/enginepopuppage.h"

#include "web/webview.h"

EnginePopupPage::EnginePopupPage(QWebEngineProfile *profile, WebView *owner, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_owner(owner)
{
    // Not every first navigation of a new window passes acceptNavigationRequest.
    connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) { handOn(url); });
}

bool EnginePopupPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    if (!isMainFrame)
        return false;
    return !handOn(url);
}

bool EnginePopupPage::handOn(const QUrl &url)
{
    if (m_handedOn)
        return true;
    // A window opened empty gets its address later.
    if (url.isEmpty() || url.toString() == QLatin1String("about:blank"))
        return false;
    m_handedOn = true;
    m_owner->openPopupInBrowser(url);
    deleteLater();
    return true;
}
