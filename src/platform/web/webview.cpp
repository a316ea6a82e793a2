// Copyright (c) Vistrel developers
#include "web/webview.h"

#include "ui/desktoplauncher.h"
#include "web/logging.h"

#include <QPageLayout>

#include <algorithm>

// Gives a view without an engine, which remembers its address and zoom and reports printing as
// failed, and holds the address rules for popups and fetches. A popup enters at
// openPopupInBrowser, which checks option and scheme; browserAddress then strips passwords and
// adds the log-in query for the service's own host, and the launcher gets the result.
// setLoginQuery must come before the popup for its items to be added.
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
    // The caller gets an answer even though nothing is printed; an empty done is allowed.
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

namespace {
const QString passwordItem = QStringLiteral("password");

/// The query without its password items.
QUrlQuery withoutPassword(QUrlQuery query)
{
    // The list is a copy, so removing items from the query does not disturb the loop. Each name is
    // removed in the spelling found, so Password goes as well as password.
    const auto items = query.queryItems(QUrl::FullyEncoded);
    for (const auto &item : items) {
        if (item.first.compare(passwordItem, Qt::CaseInsensitive) == 0)
            query.removeAllQueryItems(item.first);
    }
    return query;
}
} // namespace

QUrl WebView::browserAddress(const QUrl &target) const
{
    // A missing port counts as 443, so a host with no port matches the same host with :443 but not
    // with :8443. Until a service is set its scheme is empty, and no target matches.
    const bool ownHost = target.scheme() == QLatin1String("https") &&
                         m_loginService.scheme() == QLatin1String("https") &&
                         !target.host().isEmpty() &&
                         target.host().compare(m_loginService.host(), Qt::CaseInsensitive) == 0 &&
                         target.port(443) == m_loginService.port(443);
    QUrl address = target;
    const QUrlQuery ownQuery(target);
    const QUrlQuery cleaned = withoutPassword(ownQuery);
    // An address without password items keeps its query exactly as written. When nothing is left,
    // the null string removes the question mark too.
    if (cleaned != ownQuery)
        address.setQuery(cleaned.isEmpty() ? QString() : cleaned.query(QUrl::FullyEncoded),
                         QUrl::StrictMode);
    const QUrlQuery login = withoutPassword(m_loginQuery);
    if (!ownHost || login.isEmpty())
        return address;
    // With the log-in query user=a&password=b and the target's own query x=1, the result is
    // user=a&x=1.
    QString query = login.query(QUrl::FullyEncoded);
    const QString own = address.query(QUrl::FullyEncoded);
    if (!own.isEmpty())
        query += QLatin1Char('&') + own;
    address.setQuery(query, QUrl::StrictMode);
    return address;
}

bool WebView::mayFetch(const QUrl &request, const QUrl &page)
{
    const QString scheme = request.scheme().toLower();
    if (scheme == QLatin1String("data") || scheme == QLatin1String("qrc"))
        return true;
    // Fragments only point within a page, so addresses that differ in nothing else count as the
    // same. An empty page matches no request, not even an empty one.
    return !page.isEmpty() && request.adjusted(QUrl::RemoveFragment) ==
                                  page.adjusted(QUrl::RemoveFragment);
}

void WebView::openPopupInBrowser(const QUrl &target)
{
    if (!m_options.popupsToBrowser)
        return;
    const QString scheme = target.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qCWarning(lcWeb) << "popup of scheme" << scheme << "not handed to the desktop";
        return;
    }
    // Only the host: the address may carry credentials.
    qCDebug(lcWeb) << "popup to the browser, host" << target.host();
    if (!DesktopLauncher::instance().openUrl(browserAddress(target)))
        qCWarning(lcWeb) << "the browser did not take a popup for host" << target.host();
}
