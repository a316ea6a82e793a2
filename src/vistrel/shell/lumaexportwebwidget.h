// Copyright (c) Vistrel developers
#pragma once
#include "shell/webpagewindow.h"

#include <memory>

namespace Ui {
class LumaExportWebWidget;
}

/// The export web application, logged on with the user's credentials for the
/// digital-maintenance service. Its column of four buttons follows the icon size.
class LumaExportWebWidget : public WebPageWindow
{
    Q_OBJECT
public:
    LumaExportWebWidget(TcpClient *client, DBMemory *dataStore, const DisplaySettings *settings,
                        QWidget *mainWindow, int iconSize);
    ~LumaExportWebWidget() override;

protected:
    QUrl pageAddress() override;

private:
    std::unique_ptr<Ui::LumaExportWebWidget> m_ui;
};
