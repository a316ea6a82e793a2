// Copyright (c) Vistrel developers
#include "web/enginewebviewfactory.h"

#include "web/enginestartcheck.h"
#include "web/enginewebview.h"
#include "web/logging.h"
#include "web/unavailablewebview.h"

#include <QCoreApplication>

#include <utility>

// Decides for each view whether it gets the engine or a notice with the problem.
// prepareApplication must run before the application object is made, since Qt takes up the
// attribute at that point.
void EngineWebViewFactory::prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

WebView *EngineWebViewFactory::create(const WebView::Options &options, QWidget *parent)
{
    const QString problem = EngineStartCheck::problem();
    if (problem.isEmpty())
        return new EngineWebView(options, parent);
    // The problem is found once per process, so one log line covers all later views.
    static bool logged = false;
    if (!std::exchange(logged, true))
        qCWarning(lcWeb) << "the web engine is not started:" << problem;
    return new UnavailableWebView(problem, options, parent);
}
