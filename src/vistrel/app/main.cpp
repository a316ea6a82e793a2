// Copyright (c) Vistrel developers
// The operator display: builds the main window in the system's language and runs it.
#include "alarms/alarmarea.h"
#include "maps/svgpicturepainter.h"
#include "pictures/svg/engine/svgrenderer.h"
#include "shell/logging.h"
#include "shell/mainwindow.h"
#include "shell/terminationsignals.h"
#include "shell/translationfiles.h"
#include "shell/updateoffer.h"
#include "stations/blockwidget.h"
#include "stations/channelwidget.h"
#include "stations/communicatiewidget.h"
#include "stations/communicationgadget.h"
#include "stations/dutygadget.h"
#include "stations/linkgadget.h"
#include "stations/norlomonitorwidget.h"
#include "stations/photogadget.h"
#include "stations/smarttreeview.h"
#include "stations/stationinfo.h"
#include "stations/statuswidget.h"
#include "web/enginewebviewfactory.h"

#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QTranslator>

int main(int argc, char *argv[])
{
    EngineWebViewFactory::prepareApplication();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vistrel"));
    EngineWebViewFactory webViews;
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
    // The log-on starts once the panels stand, so that nothing asks the server before it.
    MainWindow window(QApplication::arguments(), MainWindow::LogOn::Later);
    window.setUpdateOffer(&offerDisplayUpdate);
    // SVG pictures read their "cache:" images from the store's file cache, and the map draws
    // its SVG pictures through the same engine.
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
    registerAlarmArea(window);
    SmartTreeView::createInDock(window.dock(MainWindow::Dock::Treeview), &window.client(),
                                &window.dataStore(), &window);
    StatusWidget::createInDock(window.dock(MainWindow::Dock::StatusInfo), &window.client(),
                               &window.dataStore(), &window);
    window.modules().add(Module::ChannelList, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new ChannelWidget(&main.client(), &main.dataStore(),
                                 QString::number(request.station), main.iconSize(), &main);
    });
    window.modules().add(Module::Block, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new BlockWidget(&main.client(), &main.dataStore(), main.iconSize(), request.text,
                               &main);
    });
    StationInfo::createInDock(window.dock(MainWindow::Dock::StationInformation), &window.client(),
                              &window.dataStore(), &window);
    window.modules().add(Module::MonitoringService, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new NorloMonitorWidget(&main.client(), &main.dataStore(), main.iconSize(), &main);
    });
    window.modules().add(Module::CommunicationAnalysis,
                         [](const ModuleRequest &request) -> QWidget * {
                             MainWindow &main = request.window;
                             return new CommunicatieWidget(&main.client(), &main.dataStore(), &main,
                                                           main.iconSize());
                         });
    // The gadgets follow no station when they are built; -1 lets the server choose the packing.
    window.setGadgetCreator(MainWindow::Gadget::Photo, [](MainWindow &main) -> QWidget * {
        return new PhotoGadget(&main.client(), &main.dataStore(), QString(), -1, &main);
    });
    window.setGadgetCreator(MainWindow::Gadget::Link, [](MainWindow &main) -> QWidget * {
        return new LinkGadget(&main.client(), &main.dataStore(), QString(), -1, &main);
    });
    window.setGadgetCreator(MainWindow::Gadget::Duty, [](MainWindow &main) -> QWidget * {
        return new DutyGadget(&main.client(), &main.dataStore(), QString(), -1, &main);
    });
    window.setGadgetCreator(MainWindow::Gadget::Communication, [](MainWindow &main) -> QWidget * {
        return new CommunicationGadget(&main.client(), &main.dataStore(), QString(), -1, &main);
    });
    if (translator)
        window.setTranslator(std::move(translator), language);
    window.loginPressed();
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
