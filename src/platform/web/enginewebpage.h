// Copyright (c) Vistrel developers
#pragma once
#include <QWebEnginePage>

class WebView;

/// The page of an engine view: it refuses pages with certificate errors and routes the windows
/// that a page asks for to the view's popup handling.
class EngineWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    EngineWebPage(QWebEngineProfile *profile, WebView *owner);

protected:
    bool certificateError(const QWebEngineCertificateError &error) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    WebView *m_owner;
};
