// Copyright (c) Vistrel developers
#include "web/enginewebviewfactory.h"

#include "web/enginewebview.h"

#include <QCoreApplication>

void EngineWebViewFactory::prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

WebView *EngineWebViewFactory::create(const WebView::Options &options, QWidget *parent)
{
    return new EngineWebView(options, parent);
}
