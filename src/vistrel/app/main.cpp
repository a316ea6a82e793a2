// Copyright (c) Vistrel developers
// The operator display: builds the main window, lets each area register its parts, and starts
// the log-on.
#include "alarms/alarmarea.h"
#include "analysis/analysisarea.h"
#include "analysis/design/analysisdesignarea.h"
#include "data/dbmemory.h"
#include "events/eventarea.h"
#include "quality/qualityarea.h"
#include "reports/reportarea.h"
#include "roster/rosterarea.h"
#include "geomap/geoserviceprovider.h"
#include "maps/mapsarea.h"
#include "maps/svgpicturepainter.h"
#include "pictures/svg/engine/svgrenderer.h"
#include "pictures/svg/svgpicturearea.h"
#include "pictures/tofview/tofpicturearea.h"
#include "shell/displaysettings.h"
#include "shell/logging.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "shell/terminationsignals.h"
#include "core/localzone.h"
#include "core/translationfiles.h"
#include "shell/updateoffer.h"
#include "smarttrend/smarttrendarea.h"
#include "stations/stationsarea.h"
#include "trend/trendmodulearea.h"
#include "ui/wheelfilter.h"
#include "users/usersarea.h"
#include "web/modulewebviewfactory.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QTranslator>

namespace {
/// The tile addresses of the settings become the map services' defaults.
void applyMapTiles(const DisplaySettings &settings)
{
    GeoServiceProvider::setDefaultParameters({
        {QStringLiteral("StreetTiles"), settings.streetTiles},
        {QStringLiteral("SatelliteTiles"), settings.satelliteTiles},
        {QStringLiteral("TerrainTiles"), settings.terrainTiles},
        {QStringLiteral("OpenStreetMapTiles"), settings.openStreetMapTiles},
    });
}

/// SVG pictures read their "cache:" images from the store's file cache, and the map draws its
/// SVG pictures through the same engine.
void registerSvgPictures(MainWindow &window)
{
    vsvg::QSvgRenderer::setDefaultImageSource([&store = window.dataStore()](const QString &name) {
        QByteArray bytes;
        store.readCachedFile(name.toUpper(), true, bytes);
        return bytes;
    });
    svgpicturepainter::install([](const QByteArray &document, QPainter *painter) {
        vsvg::QSvgRenderer renderer(document);
        renderer.render(painter);
        return renderer.isValid();
    });
}
} // namespace

int main(int argc, char *argv[])
{
    // Before any thread: long stamp series convert to local time without a file check each.
    localzone::pinSystemZone();
    // The display draws without OpenGL, and the web engine it loads later cannot share a
    // context anyway: without this, the first window loads the whole OpenGL driver (tens of
    // megabytes). The environment may still choose an integration.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vistrel"));
    QApplication::setApplicationVersion(QLatin1String(MainWindow::releaseNumber));
    WheelFilter::install();
    // The web engine comes with the first web page: a display that shows none starts without
    // it and its OpenGL stack.
    ModuleWebViewFactory webViews(QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QStringLiteral(VISTREL_WEB_ENGINE_MODULE)));
    WebViewFactory::install(&webViews);
    MainWindow::initResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/application_icon")));
    TerminationSignals termination;

    // Installed before the window is built, so that the texts it makes are translated.
    const QString language = TranslationFiles::languageCode(QLocale::system().name());
    std::unique_ptr<QTranslator> translator;
    if (language != QLatin1String(TranslationFiles::english)) {
        translator = TranslationFiles::load(language);
        if (!translator->isEmpty())
            QApplication::installTranslator(translator.get());
    }

    // The log-on dialog opens before the event loop runs: a request to end then closes the
    // dialog, and the program ends below.
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &application, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });

    MainWindow window(QApplication::arguments(), MainWindow::LogOn::Later);
    window.logOnSession().setUpdateOffer(&offerDisplayUpdate);
    applyMapTiles(window.settings());
    QObject::connect(&window, &MainWindow::configurationChanged, &window,
                     [&window] { applyMapTiles(window.settings()); });
    if (translator)
        window.setTranslator(std::move(translator), language);

    // Each area registers its creators, docks and gadgets; nothing asks the server before the
    // log-on, which starts once every part stands.
    registerSvgPictures(window);
    registerAlarmArea(window);
    registerEventArea(window);
    registerReportArea(window);
    registerQualityArea(window);
    registerRosterArea(window);
    registerStationsArea(window);
    registerMapsArea(window); // after the station tree, which hears of the station types
    registerTofPictures(window);
    registerAnalysisDesignArea(window);
    registerSvgPictureWindows(window);
    registerSmartTrendArea(window);
    registerTrendModule(window);
    registerUsersArea(window);
    registerAnalysisArea(window);

    window.startLogOn();
    // Asked to end while the log-on dialog was open: there is no event loop to end yet.
    if (termination.wasRequested())
        return 0;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &application, [] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    application.installEventFilter(&window);
    window.show();
    qCDebug(lcShellStart) << "main window shown";
    return QApplication::exec();
}
