// Copyright (c) Vistrel developers
#include "web/modulewebviewfactory.h"

#include "web/logging.h"
#include "web/unavailablewebview.h"

#include <QCoreApplication>
#include <QLibrary>

#include <utility>

ModuleWebViewFactory::ModuleWebViewFactory(QString modulePath)
    : m_modulePath(std::move(modulePath))
{}

WebView *ModuleWebViewFactory::create(const WebView::Options &options, QWidget *parent)
{
    if (WebViewFactory *factory = engine())
        return factory->create(options, parent);
    return new UnavailableWebView(m_problem, options, parent);
}

WebViewFactory *ModuleWebViewFactory::engine()
{
    if (std::exchange(m_tried, true))
        return m_engine;
    // Never unloaded: the engine does not survive it. Every symbol is bound now, so that a
    // module that does not fit the program fails here and not in the middle of a page.
    QLibrary module(m_modulePath);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const auto entry = module.load() ? reinterpret_cast<Entry>(module.resolve(entryName)) : nullptr;
    m_engine = entry ? entry() : nullptr;
    if (m_engine) {
        qCInfo(lcWeb) << "web engine loaded from" << m_modulePath;
        return m_engine;
    }
    m_problem = module.isLoaded()
                    ? QCoreApplication::translate("WebView", "The web engine module %1 offers no views.")
                          .arg(m_modulePath)
                    : QCoreApplication::translate("WebView", "The web engine could not be loaded: %1")
                          .arg(module.errorString());
    qCWarning(lcWeb) << "no web views:" << m_problem;
    return nullptr;
}
