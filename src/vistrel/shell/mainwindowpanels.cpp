// Copyright (c) Vistrel developers
// The main window's docks, status bar, progress display, messages and help.
#include "shell/mainwindow.h"

#include "data/dbmemory.h"
#include "host/alarmbarhandle.h"
#include "host/overviewmaphandle.h"
#include "host/stationpanel.h"
#include "host/stationtreehandle.h"
#include "shell/logonsession.h"
#include "ui/aboutbox.h"
#include "ui/helplauncher.h"
#include "ui/qmymessagebox.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Builds the status bar and the docks and passes later events on to what they hold.
// createStatusBar and createDockWindows have to run first, because the progress and panel methods
// use those widgets without checking for them. The docks start with plain holder widgets; the tree
// and station panels are recognized by a cast to their handle type, and calls made before they
// arrive are skipped. Work for the panels is queued to the event loop.
constexpr int progressHeight = 16;
constexpr int percentMaximum = 100;
constexpr int defaultDockWidth = 260; // pixels: room for the station names of the tree

// 0 and 100 both count; -1 and 101 do not.
bool isPercentage(int percent)
{
    return percent >= 0 && percent <= percentMaximum;
}

const BuildInfo displayBuild = {QLatin1String(MainWindow::releaseText), QStringLiteral("2065"),
                                QStringLiteral("20170228"), QStringLiteral("10:55:33")};
} // namespace

void MainWindow::createStatusBar()
{
    delete m_connectionLabel;
    m_connectionLabel = new QLabel(this);
    m_connectionLabel->setObjectName(QStringLiteral("connectionLabel"));
    m_connectionLabel->setPixmap(QPixmap(QStringLiteral(":/disconnected"))
                                     .scaledToWidth(connectionIconWidth, Qt::FastTransformation));
    m_connectionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar()->addWidget(m_connectionLabel);

    m_progressLabel = new QLabel(this);
    m_progressLabel->setObjectName(QStringLiteral("progressLabel"));
    // Progress texts may come from the server: shown as they are, never as markup.
    m_progressLabel->setTextFormat(Qt::PlainText);
    m_progressLabel->setMargin(0);
    m_progressLabel->setFixedHeight(progressHeight);
    m_progressLabel->hide();
    statusBar()->addWidget(m_progressLabel);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, percentMaximum);
    m_progressBar->setFixedHeight(progressHeight);
    m_progressBar->hide();
    statusBar()->addWidget(m_progressBar);
}

QDockWidget *MainWindow::createDock(Dock which, Qt::DockWidgetAreas allowed, const char *icon)
{
    auto *dock = new QDockWidget(this);
    // The name comes from the enum value, and QMainWindow's saveState and restoreState tell docks
    // apart by it. Reordering the Dock values would therefore rename the docks.
    dock->setObjectName(QStringLiteral("dock%1").arg(int(which)));
    dock->hide();
    // Holds its panel once the panel's window exists.
    dock->setWidget(new QWidget(dock));
    dock->setAllowedAreas(allowed);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    // Both the dock and its toggle start disabled, so the user can neither work in the dock nor
    // switch it until they are enabled.
    dock->setEnabled(false);
    QAction *toggle = dock->toggleViewAction();
    toggle->setIcon(QIcon(QLatin1String(icon)));
    toggle->setEnabled(false);
    toolBar(ToolBar::Window)->addAction(toggle);
    menu(Menu::View)->addAction(toggle);
    m_docks[size_t(which)] = dock;
    return dock;
}

void MainWindow::createDockWindows()
{
    createDock(Dock::Treeview, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea, ":/toontreeview")
        ->show();
    createDock(Dock::StatusInfo, Qt::AllDockWidgetAreas, ":/toonstatusinfo")->show();
    // These two have no dock and so no toggle of their own. Adding their actions here puts them
    // between the status and station information toggles in the toolbar and the menu.
    for (Action entry : {Action::AlarmBar, Action::Overview}) {
        action(entry)->setEnabled(false);
        toolBar(ToolBar::Window)->addAction(action(entry));
        menu(Menu::View)->addAction(action(entry));
    }
    createDock(Dock::StationInformation, Qt::AllDockWidgetAreas, ":/stationinfo");
    // The panels come later; until then the docks would shrink to their empty holders.
    resizeDocks({dock(Dock::Treeview), dock(Dock::StatusInfo)},
                {defaultDockWidth, defaultDockWidth}, Qt::Horizontal);
}

// A percentage out of range starts the bar at 0, whereas updateProgressBar takes it as the sign to
// hide the display.
void MainWindow::initProgressBar(const QString &text, int percent)
{
    m_progressLabel->setText(text);
    m_progressLabel->show();
    m_progressBar->setValue(isPercentage(percent) ? percent : 0);
    m_progressBar->show();
}

// A value outside 0 to 100, such as -1 or 101, ends the display. 100 fills the bar but leaves it
// visible, so a separate call has to remove it.
void MainWindow::updateProgressBar(int percent)
{
    if (!isPercentage(percent)) {
        m_progressLabel->clear();
        m_progressLabel->hide();
        m_progressBar->setValue(0);
        m_progressBar->hide();
        return;
    }
    m_progressBar->setValue(percent);
    m_progressBar->show();
}

void MainWindow::Messagebox(const QString &melding, int iSoort)
{
    enum Kind { Warning = 2, Critical = 3, Question = 4 };
    const QString title = tr("Vistrel");
    // The session is told before the box opens and again after it closes. The two calls belong
    // together: leaving the switch with a return would skip the second.
    m_session->messageBoxOpened();
    switch (iSoort) {
    case Warning:
        QMyMessageBox::warning(this, title, melding);
        break;
    case Critical:
        QMyMessageBox::critical(this, title, melding);
        break;
    case Question:
        QMyMessageBox::question(this, title, melding, QMessageBox::Ok);
        break;
    default:
        QMyMessageBox::information(this, title, melding);
        break;
    }
    m_session->messageBoxClosed();
}

void MainWindow::OpenAboutBox()
{
    aboutBox::run(displayBuild);
}

void MainWindow::showDocument()
{
    showDocumentation(QStringLiteral("index.html"));
}

void MainWindow::showDocumentation(const QString &page)
{
    m_helpLauncher->showPage(m_language, page);
}

void MainWindow::OpenTreeview()
{
    QDockWidget *dock = this->dock(Dock::Treeview);
    // Null takes away a custom title bar and brings back the dock's standard one.
    dock->setTitleBarWidget(nullptr);
    dock->setVisible(m_dataStore->showTreeview());
    // Until the station area puts its tree in the dock, the dock holds a plain widget.
    QWidget *widget = dock->widget();
    if (auto *tree = qobject_cast<StationTreeHandle *>(widget)) {
        // The calls are queued in order, so the tree is emptied before the stations are fetched.
        // The widget is their context object: if it is destroyed first, Qt drops them and the tree
        // pointer is not used.
        QMetaObject::invokeMethod(
            widget, [tree] { tree->clearTree(); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            widget, [tree] { tree->FetchAndAddStations(); }, Qt::QueuedConnection);
    }
}

// Replaces the bar: the previous one is deleted first, so the new one must be a different object.
// Null just removes it. A new bar stays hidden until toggleAlarmBalk shows it.
void MainWindow::setAlarmBar(QWidget *alarmBar)
{
    delete m_alarmBar;
    m_alarmBar = alarmBar;
    if (!alarmBar)
        return;
    alarmBar->hide();
    m_centralLayout->addWidget(alarmBar);
}

void MainWindow::toggleAlarmBalk(bool b)
{
    if (!m_alarmBar)
        return;
    // Showing the bar also enables it; hiding leaves it enabled.
    if (b)
        m_alarmBar->setEnabled(true);
    m_alarmBar->setVisible(b);
}

void MainWindow::updateStationInfo(const QString &s)
{
    // Until the station area puts its panel in the dock, the dock holds a plain widget.
    QWidget *panel = dock(Dock::StationInformation)->widget();
    // The text is captured by value, because the call runs after the caller's string may be gone.
    if (auto *station = qobject_cast<StationPanel *>(panel))
        QMetaObject::invokeMethod(
            panel, [station, s] { station->updateStationInfo(s); }, Qt::QueuedConnection);
}

void MainWindow::TreeviewDone()
{
    // The map is asked for its station layer before it is fitted around the stations.
    OverviewMapHandle::post(m_overviewMap, [](OverviewMapHandle &map) { map.buildStationLayer(); });
    fitMapAroundStations();
    // The cast also yields null when there is no alarm bar, so that case needs no check of its
    // own.
    if (auto *bar = qobject_cast<AlarmBarHandle *>(m_alarmBar.data()))
        QMetaObject::invokeMethod(
            m_alarmBar.data(), [bar] { bar->buildAlarmBalk(); }, Qt::QueuedConnection);
}
