// Copyright (c) Vistrel developers
#include "web/enginerequestfilter.h"

#include "web/logging.h"
#include "web/webview.h"

EngineRequestFilter::EngineRequestFilter(std::function<QUrl()> page, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , m_page(std::move(page))
{}

void EngineRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (WebView::mayFetch(info.requestUrl(), m_page()))
        return;
    // A beacon, or a request to a device on the plant network: the host tells which.
    qCWarning(lcWeb) << "request of a self-contained page blocked:" << info.requestUrl().scheme()
                     << info.requestUrl().host();
    info.block(true);
}
