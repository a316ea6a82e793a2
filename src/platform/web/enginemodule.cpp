// Copyright (c) Vistrel developers
// The web engine as a module the program loads with its first web view. The rest of the web
// layer is the program's own and is found in it when the module is loaded.
#include "web/enginewebviewfactory.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

extern "C" Q_DECL_EXPORT WebViewFactory *vistrelWebEngineFactory()
{
    // Loaded after the application started, the engine has no OpenGL context to share and
    // composes its pages in software; Qt Quick draws them in software too, unless the
    // environment chooses otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    static EngineWebViewFactory factory;
    return &factory;
}
