// Copyright (c) Vistrel developers
// What the frame shows of a session: the user's language, the map, docks and alarm bar at
// log-on and their clearing at log-off, the connection display, the shared cache and the names
// of saved trend and report configurations.
#include "shell/mainwindow.h"

#include "core/translationfiles.h"
#include "core/unsentedits.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "host/alarmbarhandle.h"
#include "host/linkedpanel.h"
#include "host/picturehandle.h"
#include "host/stationpanel.h"
#include "host/stationtreehandle.h"
#include "host/statuspanelhandle.h"
#include "net/tcpclient.h"
#include "shell/displaysettings.h"
#include "shell/gadgetpanel.h"
#include "shell/logonsession.h"
#include "shell/moduleopener.h"
#include "ui/qmymessagebox.h"

#include <QAction>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTranslator>

namespace {
// Brings the frame into and out of a session, driven by the signals of `m_session`. Log-on sets
// the language first, then hands the server link to the panels, opens them as the user record asks
// and creates the gadgets. Log-off takes two steps: closeSessionWindows deletes pictures and tabs,
// and clearSession empties the panels, takes the link back and returns to the system language.
// Panels are reached through interfaces found by qobject_cast, so a dock with a plain widget is
// passed over. The link is handed out as a bare pointer, and a null one withdraws it.
constexpr int hideProgress = -1;

/// Hands the link to a panel that keeps one: the panels come with their own windows, and until
/// then the docks hold plain widgets.
void handLink(QObject *panel, TcpClient *link)
{
    // qobject_cast gives null for a null panel as well, so callers need not check. `link` itself
    // may be null: clearSession takes the link away in this way.
    if (auto *linked = qobject_cast<LinkedPanel *>(panel))
        linked->setTcpClient(link);
}

StatusPanelHandle *statusPanelOf(QWidget *dockWidget)
{
    return qobject_cast<StatusPanelHandle *>(dockWidget);
}

/// After the event in hand, as the status panel asks with its own requests.
void fetchStatusInfo(QWidget *dockWidget)
{
    // The widget is the context of the queued call: if it is destroyed before its turn, Qt drops
    // the call and the captured `panel` is not used after its end.
    if (StatusPanelHandle *panel = statusPanelOf(dockWidget))
        QMetaObject::invokeMethod(
            dockWidget, [panel] { panel->FetchAndAddStatusInfo(); }, Qt::QueuedConnection);
}

void showServerLine(QWidget *dockWidget, const QString &text, int state)
{
    if (StatusPanelHandle *panel = statusPanelOf(dockWidget))
        panel->updateTarnelStatus(text, state);
}

} // namespace

void MainWindow::connectSession()
{
    // Call this once: a second call would connect everything again and run each slot twice for one
    // signal.
    connect(m_session.get(), &LogOnSession::loggedOn, this, &MainWindow::showSession);
    connect(m_session.get(), &LogOnSession::sessionEnding, this, &MainWindow::closeSessionWindows);
    connect(m_session.get(), &LogOnSession::loggedOff, this, &MainWindow::clearSession);
    // A reconnect keeps windows and language. The panels only get the link again, and the status
    // is asked for anew.
    connect(m_session.get(), &LogOnSession::reconnecting, this, [this] {
        handLinkToPanels(m_client.get());
        fetchStatusInfo(dock(Dock::StatusInfo)->widget());
    });
}

void MainWindow::showSession()
{
    const UserRecord &user = m_dataStore->user();
    // Comes first, so that the windows and gadgets made below are created under the user's
    // translator.
    applyUserLanguage(user.language());

    // The map is optional; without it the overview action is left untouched.
    if (m_overviewMap) {
        showMap(user.showStationGraph());
        m_overviewMap->setEnabled(true);
        showMapSession();
        action(Action::Overview)->setEnabled(true);
        action(Action::Overview)->setChecked(user.showStationGraph());
    }

    // The link goes in before the dock is enabled and shown, so that a panel has it by the time
    // the user can work with it.
    const auto openDock = [this](Dock which, bool visible) {
        QDockWidget *panelDock = dock(which);
        handLink(panelDock->widget(), m_client.get());
        panelDock->setEnabled(true);
        panelDock->setVisible(visible);
        panelDock->toggleViewAction()->setEnabled(true);
    };
    openDock(Dock::Treeview, user.showTreeview() != 0);
    // Stands before the dock gets its link, yet runs after it: the fetch is queued and waits for
    // the event loop, while openDock works at once.
    fetchStatusInfo(dock(Dock::StatusInfo)->widget());
    openDock(Dock::StatusInfo, user.showStatusInfo() != 0);

    // One flag decides both whether the bar is shown and whether it is enabled. Its action is
    // enabled in either case, so a hidden bar can still be called up.
    const bool alarmBarShown = user.showAlarmBar() != 0;
    if (m_alarmBar) {
        handLink(m_alarmBar, m_client.get());
        m_alarmBar->setEnabled(alarmBarShown);
        m_alarmBar->setVisible(alarmBarShown);
    }
    action(Action::AlarmBar)->setChecked(alarmBarShown);
    action(Action::AlarmBar)->setEnabled(true);
    // Gets its link and its menu entry, but starts hidden for every user.
    openDock(Dock::StationInformation, false);

    if (!user.autoLoadPicture().isEmpty())
        m_opener->openPicture(user.autoLoadPicture().toUpper());

    applyLoggedOnState();
    m_gadgets->create(user.stationInfoPositions());
}

void MainWindow::applyUserLanguage(const QString &userLanguage)
{
    QString language = userLanguage;
    // A user without a language gets that of the system.
    if (language.isEmpty())
        language = TranslationFiles::languageCode(QLocale::system().name());
    // The source texts are English, so English needs no translator. A language still unknown after
    // the fallback is treated alike.
    if (language.isEmpty() || language == QLatin1String(TranslationFiles::english)) {
        setTranslator(nullptr, language);
        return;
    }
    std::unique_ptr<QTranslator> translator = TranslationFiles::load(language);
    // If no translation could be loaded, the translator in use so far stays. resetLanguageToSystem
    // differs here and drops it.
    if (!translator->isEmpty())
        setTranslator(std::move(translator), language);
}

void MainWindow::resetLanguageToSystem()
{
    const QString language = TranslationFiles::languageCode(QLocale::system().name());
    if (language == QLatin1String(TranslationFiles::english)) {
        setTranslator(nullptr, language);
        return;
    }
    std::unique_ptr<QTranslator> translator = TranslationFiles::load(language);
    // An empty translator becomes null, so that the language of the user who left does not linger:
    // the source texts show instead.
    if (translator->isEmpty())
        translator.reset();
    setTranslator(std::move(translator), language);
}

// Works in two passes. The first gathers the pictures and the names of those embedded in others,
// the second deletes; deleting during the search would leave dangling pointers in `children`.
void MainWindow::closeSessionWindows()
{
    // Pictures shown outside the tabs go first; a picture embedded in another goes with it.
    QList<QPointer<QWidget>> pictures;
    QStringList embedded;
    const auto children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        // Compares class names as text, which also matches derived classes.
        if (!child->inherits("tofWidget") && !child->inherits("SvgWidget"))
            continue;
        pictures.append(child);
        if (const auto *handle = qobject_cast<PictureHandle *>(child))
            embedded += handle->subPictures();
    }
    // Deleting a picture destroys its child widgets, which may be in this list too. The QPointer
    // then turns null and the entry is skipped instead of being deleted twice.
    for (const QPointer<QWidget> &picture : qAsConst(pictures)) {
        const auto *handle = qobject_cast<PictureHandle *>(picture.data());
        const QString name = handle ? handle->pictureName() : QString();
        if (picture && !embedded.contains(name))
            delete picture.data();
    }
    const auto subWindows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *subWindow : subWindows) {
        // The tab of the map stays: the map outlives the session, and showSession enables it
        // again.
        if (subWindow->widget() != m_overviewMap)
            delete subWindow;
    }
}

// Lists the windows for which unsentedits::has() holds, by title; an empty list means none.
QStringList MainWindow::windowsWithUnsentTyping() const
{
    QStringList names;
    const auto windows = findChildren<QWidget *>();
    for (const QWidget *window : windows) {
        if (!unsentedits::has(window))
            continue;
        // A widget inside a tab goes by the title of its tab; any other window by its own.
        const auto *tab = qobject_cast<const QMdiSubWindow *>(window->parentWidget());
        names << (tab ? tab->windowTitle() : window->windowTitle());
    }
    return names;
}

void MainWindow::clearSession()
{
    applyLoggedOffState();
    dock(Dock::Treeview)->setVisible(true);
    dock(Dock::StatusInfo)->setVisible(true);
    dock(Dock::StationInformation)->setVisible(false);
    if (m_alarmBar) {
        if (auto *bar = qobject_cast<AlarmBarHandle *>(m_alarmBar.data()))
            bar->Clear();
        m_alarmBar->hide();
    }
    action(Action::AlarmBar)->setChecked(false);

    // Dialogs still open belong to the session that ends.
    const auto dialogs = findChildren<QDialog *>();
    for (QDialog *dialog : dialogs) {
        // The link is taken away now, but closing waits for the event loop, so that a dialog whose
        // own event led here can finish first. A dialog deleted meanwhile drops its queued close.
        handLink(dialog, nullptr);
        QMetaObject::invokeMethod(dialog, &QDialog::close, Qt::QueuedConnection);
    }

    if (auto *tree = qobject_cast<StationTreeHandle *>(dock(Dock::Treeview)->widget()))
        tree->clearTree();
    QWidget *statusPanel = dock(Dock::StatusInfo)->widget();
    showServerLine(statusPanel, tr("Not connected to Tarnel"), 0);
    if (StatusPanelHandle *panel = statusPanelOf(statusPanel))
        panel->clearStatusInfo();
    // The station information is not among these panels; it loses its link separately, below.
    handLinkToPanels(nullptr);
    QWidget *stationInformation = dock(Dock::StationInformation)->widget();
    if (auto *panel = qobject_cast<StationPanel *>(stationInformation))
        panel->clearStationInfo();
    handLink(stationInformation, nullptr);

    if (m_overviewMap) {
        clearMapSession();
        // Without a session the map is shown whatever the user had chosen, with its tab disabled.
        showMap(true);
        action(Action::Overview)->setChecked(true);
        // The tab is found by its translated title, so this must stay ahead of
        // resetLanguageToSystem, after which tr() may give another text.
        if (QMdiSubWindow *mapWindow = m_opener->findSubWindowByTitle(tr("Overview")))
            mapWindow->setEnabled(false);
    }

    m_gadgets->clear();
    resetLanguageToSystem();
    // Must follow the change of translator, as tr() answers from the one installed at that moment.
    retranslate();
    updateProgressBar(hideProgress);
}

void MainWindow::handLinkToPanels(TcpClient *link)
{
    // Widgets without the link interface, and a missing alarm bar, are skipped by handLink.
    handLink(dock(Dock::Treeview)->widget(), link);
    handLinkToMap(link);
    handLink(dock(Dock::StatusInfo)->widget(), link);
    handLink(m_alarmBar, link);
}

void MainWindow::UpdateStatusBar(bool connected)
{
    QWidget *statusPanel = dock(Dock::StatusInfo)->widget();
    // Without the label the status panel gets no new line either.
    if (m_connectionLabel && connected) {
        m_connectionLabel->setPixmap(
            QPixmap(QStringLiteral(":/connection"))
                .scaledToWidth(connectionIconWidth, Qt::FastTransformation));
        QString server = tr("Connected to Tarnel");
        // An alternate server in use outranks the redundancy setting, so its address is the one
        // shown.
        if (m_session->useAlternateServer())
            server = tr("Connected to ") + m_settings->alternateTcpipAddress;
        else if (m_settings->useRedundancy)
            server = tr("Connected to ") + m_settings->tcpipAddress;
        showServerLine(statusPanel, server, 1);
    } else if (m_connectionLabel) {
        m_connectionLabel->setPixmap(
            QPixmap(QStringLiteral(":/disconnected"))
                .scaledToWidth(connectionIconWidth, Qt::FastTransformation));
        action(Action::LogInOut)->setIcon(QIcon(QStringLiteral(":/inloggen")));
        showServerLine(statusPanel, tr("Not connected to Tarnel"), 0);
    }
    statusBar()->repaint();
}

void MainWindow::clearCache()
{
    if (DBMemory::instanceCount() > 1) {
        const auto answer = QMyMessageBox::question(
            this, tr("Vistrel"),
            tr("More active instances of Vistrel detected!\n\nIf you continue this will lead to "
               "unexpected results in those instances.\nAre you sure you want to continue?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // Closing the box also ends here, as only Yes clears a cache that other instances may be
        // using.
        if (answer != QMessageBox::Yes)
            return;
    }
    m_dataStore->clearCache();
}

void MainWindow::addTrendConfiguration(const QString &name)
{
    // The store is changed before the tree is refreshed, so that the details pane can already read
    // the new name.
    m_dataStore->recordConfiguration(ConfigurationNames::Kind::Trend, name);
    refreshTreeDetails(name);
}

void MainWindow::addReportConfiguration(const QString &name)
{
    m_dataStore->recordConfiguration(ConfigurationNames::Kind::Report, name);
    refreshTreeDetails(name);
}

void MainWindow::refreshTreeDetails(const QString &configuration)
{
    QString station = ConfigurationNames::stationPart(configuration);
    // A shared name marks its station with "*", which the tree does not expect: "*Depot" is passed
    // on as "Depot".
    if (station.startsWith(QLatin1Char('*')))
        station.remove(0, 1);
    // An open details pane of the station shows the new name.
    if (auto *tree = qobject_cast<StationTreeHandle *>(dock(Dock::Treeview)->widget()))
        tree->updateDetailsIfSelected(station);
}
