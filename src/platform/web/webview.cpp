// Copyright (c) Vistrel developers
#include "web/webview.h"

#include "ui/desktoplauncher.h"
#include "web/logging.h"

#include <QPageLayout>

#include <algorithm>

WebView::WebView(const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
{}

void WebView::load(const QUrl &url)
{
    m_url = url;
}

void WebView::setHtml(const QString &, const QUrl &baseUrl)
{
    m_url = baseUrl;
}

QUrl WebView::url() const
{
    return m_url;
}

QString WebView::title() const
{
    return {};
}

void WebView::setZoomFactor(qreal factor)
{
    m_zoomFactor = std::clamp(factor, minimumZoomFactor, maximumZoomFactor);
}

qreal WebView::zoomFactor() const
{
    return m_zoomFactor;
}

void WebView::print(QPrinter *, std::function<void(bool)> done)
{
    if (done)
        done(false);
}

void WebView::printToPdf(const QString &filePath, const QPageLayout &)
{
    emit pdfPrinted(filePath, false);
}

void WebView::setLoginQuery(const QUrlQuery &query, const QUrl &service)
{
    m_loginQuery = query;
    m_loginService = service;
}

QUrl WebView::browserAddress(const QUrl &target) const
{
    const bool ownHost = target.scheme() == QLatin1String("https") &&
                         m_loginService.scheme() == QLatin1String("https") &&
                         !target.host().isEmpty() &&
                         target.host().compare(m_loginService.host(), Qt::CaseInsensitive) == 0 &&
                         target.port(443) == m_loginService.port(443);
    if (!ownHost || m_loginQuery.isEmpty())
        return target;
    QUrl address = target;
    QString query = m_loginQuery.query(QUrl::FullyEncoded);
    const QString own = target.query(QUrl::FullyEncoded);
    if (!own.isEmpty())
        query += QLatin1Char('&') + own;
    address.setQuery(query, QUrl::StrictMode);
    return address;
}

void WebView::openPopupInBrowser(const QUrl &target)
{
    if (!m_options.popupsToBrowser)
        return;
    // Only the host: the address may carry credentials.
    qCDebug(lcWeb) << "popup to the browser, host" << target.host();
    if (!DesktopLauncher::instance().openUrl(browserAddress(target)))
        qCWarning(lcWeb) << "the browser did not take a popup for host" << target.host();
}
