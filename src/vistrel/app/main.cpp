// Copyright (c) Vistrel developers
// The operator display: builds the main window in the system's language and runs it.
#include "shell/logging.h"
#include "shell/mainwindow.h"
#include "shell/terminationsignals.h"
#include "shell/translationfiles.h"
#include "shell/updateoffer.h"
#include "stations/blockwidget.h"
#include "stations/channelwidget.h"
#include "stations/smarttreeview.h"
#include "stations/statuswidget.h"
#include "web/enginewebviewfactory.h"

#include <QApplication>
#include <QLocale>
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

    // The log-on dialog opens inside the window's construction, before the event loop runs:
    // a request to end then closes the dialog, and the program ends below.
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &application, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    MainWindow window(QApplication::arguments());
    window.setUpdateOffer(&offerDisplayUpdate);
    // In place before the log-on answer arrives: the event loop runs only below.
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
    if (translator)
        window.setTranslator(std::move(translator), language);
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
