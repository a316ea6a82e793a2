// Copyright (c) Vistrel developers
#pragma once
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

#include <functional>

/// Keeps a self-contained view's page to itself: every request but the page's own address,
/// `data:` and the program's resources is blocked and logged by host.
class EngineRequestFilter : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    /// `page` gives the address of the page the view shows now.
    EngineRequestFilter(std::function<QUrl()> page, QObject *parent);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    std::function<QUrl()> m_page;
};
