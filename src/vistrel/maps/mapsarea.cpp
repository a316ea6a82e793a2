// Copyright (c) Vistrel developers
#include "maps/mapsarea.h"

#include "host/stationtreehandle.h"
#include "maps/mapgadget.h"
#include "maps/ovimapwidget.h"
#include "net/tcpclient.h"
#include "shell/displaysettings.h"
#include "shell/gadgetpanel.h"
#include "shell/mainwindow.h"

#include <QDockWidget>

namespace {
// Builds the overview map from the display settings, hands it to the main window and connects it
// to the station tree. The legend is enabled only when the configured icon style equals this
// constant. The position gadget is not built here: the panel gets a creator that makes one when
// called.
constexpr int statusIconStyle = 1;
} // namespace

void registerMapsArea(MainWindow &window)
{
    const DisplaySettings &settings = window.settings();
    // The frame makes an empty map type "nokia" when it builds the Overview tab.
    auto *map = new OviMapWidget(&window.client(), &window.dataStore(), settings.mapType, false,
                                 settings.statusIconStyle == statusIconStyle,
                                 qreal(settings.mapDefaultLatitude.toFloat()),
                                 qreal(settings.mapDefaultLongitude.toFloat()),
                                 qreal(settings.mapDefaultZoomLevel), &window);
    window.setOverviewMap(map);
    QWidget *treeWidget = window.dock(MainWindow::Dock::Treeview)->widget();
    // A dock widget that is no StationTreeHandle gets no connection. The widget is also the
    // connection's context, so the captured pointer is not used after the tree is destroyed.
    if (auto *tree = qobject_cast<StationTreeHandle *>(treeWidget))
        QObject::connect(map, &OviMapWidget::stationTypesReceived, treeWidget,
                         [tree] { tree->stationTypesReceived(); });
    window.gadgets().setCreator(GadgetPanel::Gadget::Map, [](MainWindow &main) -> QWidget * {
        return new MapGadget(&main.client(), &main.dataStore(), QString(), &main);
    });
}
