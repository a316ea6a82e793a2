// Copyright (c) Vistrel developers
#include "web/webviewfactory.h"

#include "web/logging.h"

namespace {
// Keeps one program-wide pointer to the installed factory, with the blank one as the fallback of
// instance(). An installed factory must stay alive until another, or nullptr, is installed.
WebViewFactory s_blankViews;
WebViewFactory *s_installed = nullptr;
} // namespace

WebViewFactory::~WebViewFactory() = default;

WebView *WebViewFactory::create(const WebView::Options &options, QWidget *parent)
{
    qCWarning(lcWeb) << "no web engine installed: the view stays blank";
    return new WebView(options, parent);
}

WebViewFactory &WebViewFactory::instance()
{
    return s_installed ? *s_installed : s_blankViews;
}

void WebViewFactory::install(WebViewFactory *factory)
{
    s_installed = factory;
}
