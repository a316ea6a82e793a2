// Copyright (c) Vistrel developers
#pragma once
#include <QWebEnginePage>

class WebView;

/// Stands in for the window that a page asked for: it hands the first address it is sent to
/// to the owner's browser routing, refuses to load it and goes.
class EnginePopupPage : public QWebEnginePage
{
    Q_OBJECT
public:
    EnginePopupPage(QWebEngineProfile *profile, WebView *owner, QObject *parent);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    /// True when the address was handed on (now or before).
    bool handOn(const QUrl &url);

    WebView *m_owner;
    bool m_handedOn = false;
};
