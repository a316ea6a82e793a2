// Copyright (c) Vistrel developers
#pragma once
#include "web/webview.h"

/// Where windows get their web views. The program installs the web engine's factory at start;
/// tests install a fake one. Without either, views show nothing.
class WebViewFactory
{
public:
    virtual ~WebViewFactory();
    virtual WebView *create(const WebView::Options &options, QWidget *parent);

    static WebViewFactory &instance();
    /// Installs a factory (not owned); nullptr restores the one of blank views.
    static void install(WebViewFactory *factory);
};
