// Copyright (c) Vistrel developers
#include "analysis/analysisarea.h"

#include "analysis/analyseperiode.h"
#include "analysis/analysetoolwidget.h"
#include "analysis/analysisfile.h"
#include "net/tcpclient.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"
#include "ui/prompter.h"

namespace {
// The analysis an alarm opens: its group's stations on the street map, with the alarm list.
constexpr float alarmAnalysisZoom = 12;
// In percent, so each station's picture is drawn at its own size.
constexpr int alarmAnalysisScale = 100;

// The centre of 0, 0 makes the player's buildMap keep its default position. Stations are written
// in the order given; an empty list still yields a valid view block, without stations.
QByteArray alarmAnalysis(const QVector<AnalysisStation> &stations)
{
    analysisfile::Writer writer({QGeoCoordinate(0, 0), alarmAnalysisZoom,
                                 analysisfile::providerLine(QStringLiteral("nokia"),
                                                            analysisfile::StreetMapType,
                                                            QString(), {}),
                                 true});
    for (const AnalysisStation &station : stations)
        writer.addStation({QGeoCoordinate(station.latitude, station.longitude),
                           QStringLiteral("stdanalyse"), station.number, alarmAnalysisScale});
    return writer.bytes();
}
} // namespace

void registerAnalysisArea(MainWindow &window)
{
    ModuleFactory &modules = window.modules();
    // The player is a child of the main window, which frees it if nothing else has done so before.
    modules.add(Module::AnalysisPlayer, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        const AnalysisRun &run = request.run;
        auto *player = new AnalyseToolWidget(&main.client(), run.analysis, run.begin, run.end,
                                             run.stepSize, run.interval, 0, &main);
        // The live store serves to look up station names for the alarm list; the values that are
        // played go into the player's own store. Both this store and the settings are borrowed and
        // must outlive the player.
        player->setLiveStore(&main.dataStore());
        player->setDisplaySettings(&main.settings());
        return player;
    });
    modules.setAnalysisChooser([](MainWindow &main, AnalysisRun *run) {
        AnalysePeriode dialog(&main.client(), true, &main);
        // On cancel the run is left as it was, and false tells the caller not to use it.
        if (Prompter::instance().exec(dialog) != QDialog::Accepted)
            return false;
        run->analysis = dialog.selectedAnalysis();
        dialog.period(run->begin, run->end);
        run->stepSize = dialog.stepSize();
        run->interval = dialog.interval();
        return true;
    });
    modules.setAlarmAnalysisWriter(alarmAnalysis);
}
