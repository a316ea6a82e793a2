// Copyright (c) Vistrel developers
#pragma once
#include "shell/webpagewindow.h"

#include <memory>

namespace Ui {
class LumaDataWebWidget;
}

/// The contracts page of the data portal for the logged-on user, narrowed to one station's
/// bag id when one is known. Links that the page opens in a new window go to the desktop's
/// browser.
class LumaDataWebWidget : public WebPageWindow
{
    Q_OBJECT
public:
    /// `stationRef`: the station whose label is the bag id, 0 or less for none; `bagId` wins
    /// over it when not empty.
    LumaDataWebWidget(TcpClient *client, DBMemory *dataStore, const DisplaySettings *settings,
                      int stationRef, QWidget *mainWindow, int iconSize,
                      const QString &bagId = QString());
    ~LumaDataWebWidget() override;

protected:
    QUrl pageAddress() override;

private:
    std::unique_ptr<Ui::LumaDataWebWidget> m_ui;
    int m_stationRef;
    QString m_bagId;
};
