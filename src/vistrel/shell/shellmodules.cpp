// Copyright (c) Vistrel developers
#include "shell/shellmodules.h"

#include "shell/feltrixwidget.h"
#include "shell/lumadatawebwidget.h"
#include "shell/lumadatawidget.h"
#include "shell/lumaexportwebwidget.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"
#include "shell/options.h"
#include "shell/opvolgtijdwidget.h"
#include "shell/weatherinfowidget.h"

namespace {
/// A page window of an outside service: link, store, settings, main window and icon size.
template<typename Page>
QWidget *createPage(const ModuleRequest &request)
{
    // The page gets plain pointers to objects reached through the main window. The icon size is
    // read once, when the page is created, so a later change of the setting does not arrive
    // through this argument.
    MainWindow &window = request.window;
    return new Page(&window.client(), &window.dataStore(), &window.settings(), &window,
                    window.settings().iconSize);
}
} // namespace

// Ties each key to a function that builds its window. Nothing is constructed during registration:
// a window comes into being when its creator runs, with the main window passed in at that moment.
void registerShellModules(ModuleFactory &factory)
{
    factory.add(ModuleDialog::Options, [](MainWindow &window) -> std::unique_ptr<QDialog> {
        return std::make_unique<Options>(&window);
    });
    // The template serves pages that share one constructor signature; the request's station and
    // extra are not passed on to them.
    factory.add(Module::MaintenanceService, &createPage<FeltrixWidget>);
    factory.add(Module::MaintenanceSettings, &createPage<OpvolgTijdWidget>);
    factory.add(Module::ExportApplication, &createPage<LumaExportWebWidget>);
    factory.add(Module::WeatherInformation, &createPage<WeatherInfoWidget>);
    // Needs its own creator because the constructor also takes the station and the extra of the
    // request.
    factory.add(Module::PortalPage, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &window = request.window;
        return new LumaDataWebWidget(&window.client(), &window.dataStore(), &window.settings(),
                                     request.station, &window, window.settings().iconSize,
                                     request.extra);
    });
    // Takes the station but neither the settings nor the extra, so the template does not fit here
    // either.
    factory.add(Module::StationDocuments, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &window = request.window;
        return new LumaDataWidget(&window.client(), &window.dataStore(), request.station, &window,
                                  window.settings().iconSize);
    });
}
