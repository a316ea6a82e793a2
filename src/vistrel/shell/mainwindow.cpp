// Copyright (c) Vistrel developers
// Construction and teardown, settings, language, activity and the MDI area of the main window.
#include "shell/mainwindow.h"

#include "crypto/cipherkeys.h"
#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "shell/datastorelogonuser.h"
#include "shell/displaysettings.h"
#include "shell/gadgetpanel.h"
#include "core/inifile.h"
#include "shell/logging.h"
#include "shell/logonsession.h"
#include "shell/modulefactory.h"
#include "shell/moduleopener.h"
#include "shell/setpointsender.h"
#include "shell/shellmodules.h"
#include "shell/startoptions.h"
#include "shell/storeanswers.h"
#include "ui/helplauncher.h"
#include "core/freedmemory.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDockWidget>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmapCache>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

namespace {
constexpr QSize smallestMdiArea(200, 150);

/// Deletes every descendant of the type; one inside another is deleted with it, once.
template<typename T>
void deleteDescendants(QObject *ancestor)
{
    const QList<T *> found = ancestor->findChildren<T *>();
    QList<QPointer<T>> alive;
    for (T *object : found)
        alive.append(object);
    for (const QPointer<T> &object : qAsConst(alive))
        delete object.data();
}
} // namespace

void MainWindow::initResources()
{
    Q_INIT_RESOURCE(shell);
}

MainWindow::MainWindow(const QStringList &arguments, LogOn logOn, QWidget *parent)
    : QMainWindow(parent)
    , m_dataStore(std::make_unique<DBMemory>())
    , m_logOnUser(std::make_unique<DataStoreLogOnUser>(*m_dataStore))
    , m_client(std::make_unique<TcpClient>(m_dataStore.get(), this))
    , m_settings(std::make_unique<DisplaySettings>())
    , m_modules(std::make_unique<ModuleFactory>())
{
    initResources();
    const StartOptions options = StartOptions::fromArguments(arguments);
    m_iniFile = options.iniFile;
    m_designMode = options.designMode;
    m_dataStore->setDesignMode(m_designMode);

    registerShellModules(*m_modules);
    m_client->setLogOnUser(m_logOnUser.get());
    m_session = std::make_unique<LogOnSession>(*this, *m_client, *m_dataStore, *m_settings);
    m_opener = std::make_unique<ModuleOpener>(*this);
    m_setpoints = std::make_unique<SetpointSender>(*m_dataStore, *m_client, this,
                                                   [this](const QString &text) {
                                                       constexpr int warningBox = 2;
                                                       Messagebox(text, warningBox);
                                                   });
    m_gadgets = std::make_unique<GadgetPanel>(*this);
    m_answers = std::make_unique<StoreAnswers>(*m_dataStore, this);
    connectSession();

    readSettings();
    setWindowIcon(QIcon(QStringLiteral(":/application_icon")));
    applyTitle();
    if (m_designMode)
        setWindowTitle(windowTitle() + QStringLiteral(" - *** [") + tr("DESIGN MODE") +
                       QStringLiteral("] ***"));

    createMdiArea();
    createActions();
    createMenus();
    createStatusBar();
    createToolBars();
    createDockWindows();
    m_helpLauncher = std::make_unique<HelpLauncher>(m_settings->helpViewer);
    retranslate();
    applyLoggedOffState();
    createOverviewMap();
    // Shown before the log-on, whose dialog stands in front of it; shown after the frame is
    // built, so that every part of the frame shows with it.
    showOnWholeScreen();

    qCDebug(lcShellStart) << "main window built with" << m_iniFile;
    if (logOn == LogOn::AtStart)
        startLogOn();
}

void MainWindow::startLogOn()
{
    m_session->logInOrOut();
}

MainWindow::~MainWindow()
{
    m_client->disconnectFromServer();

    // Everything that may hold the link or the store goes while both still exist: dialogs,
    // docked panels and gadgets, module windows, the alarm bar and the overview map.
    deleteDescendants<QDialog>(this);
    deleteDescendants<QDockWidget>(this);
    deleteDescendants<QMdiSubWindow>(this);
    delete m_alarmBar;
    delete m_overviewMap;

    m_helpLauncher.reset();
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    qCDebug(lcShellStart) << "main window closed";
}

void MainWindow::readSettings()
{
    IniFile file(m_iniFile);
    CipherKeys::loadOverrides(file.settings());
    *m_settings = DisplaySettings::read(file);
    m_dataStore->setUseCache(m_settings->useCache);
}

void MainWindow::writeSettings()
{
    IniFile file(m_iniFile);
    QString error;
    // The file holds the proxy password, so it is closed to others before anything is written.
    if (file.restrictToOwner(&error)) {
        m_settings->useCache = m_dataStore->useCache();
        file.setValue(QStringLiteral("geometry"), geometry());
        m_settings->write(file);
        if (file.save(&error))
            return;
    }
    qCWarning(lcShellSettings) << "settings not written:" << error;
    statusBar()->showMessage(error);
}

void MainWindow::showOnWholeScreen()
{
    // A control-room session without a window manager does not maximize: the window then takes
    // the screen's free area itself.
    if (const QScreen *display = screen())
        setGeometry(display->availableGeometry());
    showMaximized();
}

void MainWindow::setConfiguration(const QString &path)
{
    if (path.isEmpty())
        return;
    m_iniFile = path;
    readSettings();
    showOnWholeScreen();
    applyTitle();
    emit configurationChanged();
    applyMapSettings();
}

void MainWindow::applyTitle()
{
    if (!m_settings->title.trimmed().isEmpty())
        setWindowTitle(m_settings->title);
}

void MainWindow::setTranslator(std::unique_ptr<QTranslator> translator, const QString &language)
{
    m_language = language.toLower();
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    if (!translator)
        return;
    // Installed once only, also when `main` installed it before the window was built.
    QCoreApplication::removeTranslator(translator.get());
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
        m_session->noteActivity();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::createMdiArea()
{
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without scroll bars the area asks for the minimum size of its largest sub-window, which
    // tiled (no longer maximised) sub-windows make wider than the screen; an area of its own
    // minimum keeps the window on the screen, and the sub-windows fit inside it as they can.
    m_mdiArea->setMinimumSize(smallestMdiArea);
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setActivationOrder(QMdiArea::StackingOrder);

    auto *central = new QWidget(this);
    m_centralLayout = new QVBoxLayout(central);
    m_centralLayout->setContentsMargins(0, 0, 0, 0);
    m_centralLayout->addWidget(m_mdiArea);
    setCentralWidget(central);

    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::SubWindowActivated);
    constexpr int giveBackDelayMs = 2000;
    m_giveBackTimer = new QTimer(this);
    m_giveBackTimer->setSingleShot(true);
    m_giveBackTimer->setInterval(giveBackDelayMs);
    // Style and icon pixmaps the closed windows drew (each size and state its own entry) fill
    // the pixmap cache to its limit over some rounds of opening; the open windows draw theirs
    // again on their next paint.
    connect(m_giveBackTimer, &QTimer::timeout, this, [] {
        QPixmapCache::clear();
        freedmemory::giveBack();
    });
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::updateWindowMenu);

    // The tabs close through closeTab alone: the area's own handling would close them before
    // log-on too, and would close the overview map's tab with the map still in it.
    const auto tabBars = m_mdiArea->findChildren<QTabBar *>();
    for (QTabBar *tabBar : tabBars) {
        tabBar->setTabsClosable(true);
        disconnect(tabBar, &QTabBar::tabCloseRequested, nullptr, nullptr);
        connect(tabBar, &QTabBar::tabCloseRequested, this, &MainWindow::closeTab);
    }
}

bool MainWindow::takeOverviewMapOut(QMdiSubWindow *subWindow)
{
    if (!m_overviewMap || subWindow->widget() != m_overviewMap)
        return false;
    subWindow->setWidget(nullptr);
    // Kept as a hidden child, so that it has an owner until it is shown again.
    m_overviewMap->setParent(this);
    m_overviewMap->hide();
    releaseOverviewMapMemory();
    return true;
}

void MainWindow::closeSubWindow(QMdiSubWindow *subWindow)
{
    if (takeOverviewMapOut(subWindow)) {
        subWindow->setAttribute(Qt::WA_DeleteOnClose);
        action(Action::Overview)->setChecked(false);
    }
    subWindow->close();
    m_giveBackTimer->start();
}

void MainWindow::closeTab(int i)
{
    if (m_dataStore->userLevel() <= 0)
        return;
    const auto subWindows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (i < 0 || i >= subWindows.size())
        return;
    closeSubWindow(subWindows.at(i));
}

void MainWindow::closeAllSubWindows()
{
    const auto subWindows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *subWindow : subWindows)
        closeSubWindow(subWindow);
}

void MainWindow::closeActiveSubWindow()
{
    if (QMdiSubWindow *active = m_mdiArea->activeSubWindow())
        closeSubWindow(active);
}

void MainWindow::setActiveSubWindow(QWidget *window)
{
    if (auto *subWindow = qobject_cast<QMdiSubWindow *>(window))
        m_mdiArea->setActiveSubWindow(subWindow);
}

void MainWindow::SubWindowActivated(QMdiSubWindow *msw)
{
    if (!msw || msw != m_mdiArea->activeSubWindow() || !msw->widget())
        return;
    // The gadgets follow the station of an active picture window.
    const QWidget *widget = msw->widget();
    const bool picture = widget->inherits("tofWidget") || widget->inherits("SvgWidget");
    const int station = picture ? widget->property("stationNumber").toInt() : 0;
    if (station > 0) {
        m_gadgets->showStation(station);
        m_gadgets->setVisible(true);
        return;
    }
    m_gadgets->setVisible(false);
}

void MainWindow::createOverviewMap()
{
    if (m_settings->mapType.isEmpty())
        m_settings->mapType = QLatin1String(DisplaySettings::defaultMapType);
    // Stands for the map until the map window exists; the frame treats it as the map.
    m_overviewMap = new QWidget;
    m_overviewMap->setObjectName(QStringLiteral("overviewMap"));
    showMap(true);
    if (QMdiSubWindow *subWindow = m_opener->findSubWindowByTitle(tr("Overview")))
        subWindow->setEnabled(false);
}

void MainWindow::showMap(bool bShow)
{
    if (!m_overviewMap)
        return;
    QAction *overview = action(Action::Overview);
    if (QMdiSubWindow *subWindow = m_opener->findSubWindowByTitle(tr("Overview"))) {
        if (bShow) {
            m_mdiArea->setActiveSubWindow(subWindow);
            m_overviewMap->showMaximized();
            subWindow->setEnabled(true);
            overview->setChecked(true);
            return;
        }
        takeOverviewMapOut(subWindow);
        delete subWindow;
        overview->setChecked(false);
        return;
    }
    QMdiSubWindow *subWindow = m_mdiArea->addSubWindow(m_overviewMap);
    // Closing the tab must not delete the map: the close operations take it out first.
    subWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    subWindow->setWindowTitle(tr("Overview"));
    subWindow->setWindowIcon(QIcon(QStringLiteral(":/kaart")));
    m_overviewMap->showMaximized();
    subWindow->showMaximized();
    m_mdiArea->setActiveSubWindow(subWindow);
    overview->setChecked(true);
}

qint16 MainWindow::compressionLevel() const
{
    return m_settings->compression;
}
