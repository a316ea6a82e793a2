// Copyright (c) Vistrel developers
#pragma once
#include "web/webviewfactory.h"

#include <QString>

/// Makes views through the web engine's factory in a module that is loaded on the first view.
/// The engine's libraries and the OpenGL stack it brings cost a program that shows no web page
/// tens of megabytes and a good part of its start.
class ModuleWebViewFactory : public WebViewFactory
{
public:
    /// The function the module exports: its factory, which lives as long as the module.
    static constexpr const char *entryName = "vistrelWebEngineFactory";
    using Entry = WebViewFactory *(*)();

    /// `modulePath` is where the program's own module lies, never a name from outside.
    explicit ModuleWebViewFactory(QString modulePath);

    WebView *create(const WebView::Options &options, QWidget *parent) override;

    /// Why the module gave no factory, for the operator; empty before the first view and once
    /// the engine is loaded.
    QString problem() const { return m_problem; }

private:
    WebViewFactory *engine();

    QString m_modulePath;
    WebViewFactory *m_engine = nullptr;
    bool m_tried = false;
    QString m_problem;
};
