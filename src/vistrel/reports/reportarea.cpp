// Copyright (c) Vistrel developers
#include "reports/reportarea.h"

#include "reports/reportmodulewidget.h"
#include "reports/reporttemplatewidget.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"

// Gives the main window's module registry two creators, which build a report window only when one
// is requested, wire it to the main window's link and data store, and hand it back as a plain
// widget.
void registerReportArea(MainWindow &window)
{
    window.modules().add(Module::ReportTemplates, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        auto *reports = new ReportTemplateWidget(&main.client(), &main.dataStore(), &main,
                                                 main.settings().iconSize, request.advanced);
        reports->setMovingReport(main.settings().movingReport);
        // Called with the full stored name after each successful save; it holds main by reference,
        // so main must outlive the window.
        reports->setConfigurationRecorder(
            [&main](const QString &name) { main.addReportConfiguration(name); });
        return reports;
    });
    window.modules().add(Module::ReportModule, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new ReportModuleWidget(&main.client(), &main.dataStore(), request.text, &main,
                                      main.settings().iconSize);
    });
}
