// Copyright (c) Vistrel developers
#pragma once
#include "web/webviewfactory.h"

/// Makes the program's views on Qt WebEngine. The program installs one at start.
class EngineWebViewFactory : public WebViewFactory
{
public:
    /// What the engine needs before the application object exists.
    static void prepareApplication();

    WebView *create(const WebView::Options &options, QWidget *parent) override;
};
