// Copyright (c) Vistrel developers
#include "stations/stationsarea.h"

#include "shell/displaysettings.h"
#include "shell/gadgetpanel.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"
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

namespace {
/// A gadget follows no station when it is built; -1 lets the server choose the packing.
template<typename Gadget>
QWidget *createGadget(MainWindow &window)
{
    // A type can be used here only if its constructor takes link, store, station text, packing and
    // parent in this order. The main window becomes the Qt parent.
    return new Gadget(&window.client(), &window.dataStore(), QString(), -1, &window);
}
} // namespace

// The docks are filled at once, so the main window must already have its docks, link and store.
// Modules and gadgets are handed over as functions instead, which build their widget when they are
// called and take what they need from their argument.
void registerStationsArea(MainWindow &window)
{
    using Dock = MainWindow::Dock;
    SmartTreeView::createInDock(window.dock(Dock::Treeview), &window.client(), &window.dataStore(),
                                &window);
    StatusWidget::createInDock(window.dock(Dock::StatusInfo), &window.client(), &window.dataStore(),
                               &window);
    StationInfo::createInDock(window.dock(Dock::StationInformation), &window.client(),
                              &window.dataStore(), &window);

    ModuleFactory &modules = window.modules();
    // The module functions capture nothing: the window comes from the request, so they hold no
    // reference to the argument of this call.
    modules.add(Module::ChannelList, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        // The channel list takes its station as decimal text, so 12 is passed as "12".
        return new ChannelWidget(&main.client(), &main.dataStore(),
                                 QString::number(request.station), main.settings().iconSize, &main);
    });
    modules.add(Module::Block, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        // Station blocking is the one module here that is built from the request's text; the two
        // after it use only the request's window.
        return new BlockWidget(&main.client(), &main.dataStore(), main.settings().iconSize,
                               request.text, &main);
    });
    modules.add(Module::MonitoringService, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new NorloMonitorWidget(&main.client(), &main.dataStore(), main.settings().iconSize,
                                      &main);
    });
    modules.add(Module::CommunicationAnalysis, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        // Here the parent comes before the icon size, the reverse of the other modules.
        return new CommunicatieWidget(&main.client(), &main.dataStore(), &main,
                                      main.settings().iconSize);
    });

    GadgetPanel &gadgets = window.gadgets();
    // Each instance of the template is a plain function with the same signature. A further gadget
    // needs its own value in the panel's enum and one more line here.
    gadgets.setCreator(GadgetPanel::Gadget::Photo, &createGadget<PhotoGadget>);
    gadgets.setCreator(GadgetPanel::Gadget::Link, &createGadget<LinkGadget>);
    gadgets.setCreator(GadgetPanel::Gadget::Duty, &createGadget<DutyGadget>);
    gadgets.setCreator(GadgetPanel::Gadget::Communication, &createGadget<CommunicationGadget>);
}
