// Copyright (c) Vistrel developers
#include "web/enginewebpage.h"

#include "web/enginepopuppage.h"
#include "web/logging.h"
#include "web/webview.h"

#include <QWebEngineCertificateError>

// Applies the owning view's policy to two engine callbacks: a certificate error is logged,
// reported through the view's certificateRejected signal and turned down, and a request for a new
// window is refused or given a popup page.
EngineWebPage::EngineWebPage(QWebEngineProfile *profile, WebView *owner)
    : QWebEnginePage(profile, owner)
    , m_owner(owner)
{}

bool EngineWebPage::certificateError(const QWebEngineCertificateError &error)
{
    qCWarning(lcWeb) << "certificate refused for host" << error.url().host() << ":"
                     << error.errorDescription();
    emit m_owner->certificateRejected(error.url(), error.errorDescription());
    return false;
}

QWebEnginePage *EngineWebPage::createWindow(WebWindowType)
{
    // Returning null makes the engine drop the request for a window.
    if (!m_owner->options().popupsToBrowser)
        return nullptr;
    return new EnginePopupPage(profile(), m_owner, this);
}
