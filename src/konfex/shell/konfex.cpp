// Copyright (c) Vistrel developers
#include "shell/konfex.h"

#include "data/messagekind.h"
#include "shell/event.h"
#include "shell/konfexareahost.h"
#include "shell/logging.h"
#include "shell/mainareahandler.h"
#include "shell/serverfiles.h"
#include "shell/treeviewhandler.h"
#include "ui_konfex.h"

#include "core/inifile.h"
#include "data/configurationstatus.h"
#include "core/translationfiles.h"
#include "editors/editorsarea.h"
#include "lists/dialogstyle.h"
#include "lists/listsarea.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "settings/settingsarea.h"
#include "stations/stationsarea.h"
#include "ui/aboutbox.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "users/usersarea.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QToolBar>
#include <QTranslator>
#include <QVBoxLayout>

// Resources of a static library are registered by name, outside any namespace.
static void initKonfexShellResources()
{
    // The constructor calls this ahead of everything that loads an icon, because the ":/" paths of
    // the shell are found only once the resource is registered.
    Q_INIT_RESOURCE(konfexshell);
}

namespace {
constexpr int lampWidth = 24;
// The last step doubles as the finished state: updateProgressBar hides the bar when it reaches
// this value.
constexpr int progressSteps = 3;
// Used when the INI file has no geometry entry, as at a first start.
const QRect defaultGeometry(200, 200, 400, 400);

QPixmap lamp(bool connected)
{
    return QIcon(connected ? QStringLiteral(":/connected") : QStringLiteral(":/disconnected"))
        .pixmap(lampWidth, lampWidth);
}

// Type 0 gives an empty text, by which showLoggedOn knows that there is nothing to write; a type
// outside 0 to 3 is named "Custom".
QString accountTypeName(int type)
{
    enum { Administrator = 1, User = 2, Mechanic = 3 };
    switch (type) {
    case 0:
        return {};
    case Administrator:
        return Konfex::tr("Administrator");
    case User:
        return Konfex::tr("User");
    case Mechanic:
        return Konfex::tr("Mechanic");
    }
    return Konfex::tr("Custom");
}

/// A translator of the configuration program for code, or null when its file does not load.
QTranslator *loadedTranslator(const QString &code)
{
    // The unique_ptr deletes a translator that turned out empty; a loaded one is released to the
    // caller, who passes it on to setTranslator and so gives up ownership.
    std::unique_ptr<QTranslator> translator =
        TranslationFiles::load(code, QLatin1String(TranslationFiles::configurationProgram));
    return translator->isEmpty() ? nullptr : translator.release();
}

} // namespace

// The order of the steps matters. Actions exist before the menus and tool bars that hold them, the
// handlers before the session that takes references to them, and the session before readSettings,
// which gives it the server address.
Konfex::Konfex(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_ui(std::make_unique<Ui::KonfexClass>())
    , m_relay(std::make_unique<konfex::RequestRelay>(m_dataStore))
    , m_serverFiles(std::make_unique<konfex::ServerFiles>(
          this, [this](const QString &text, int kind) { Messagebox(text, kind); }))
{
    initKonfexShellResources();
    // The relay has no window of its own; what it has to say ends up as a row in the event panel
    // by way of Messagebox.
    m_relay->setMessageSink([this](const QString &text, int kind) { Messagebox(text, kind); });
    // The relay gets three calls back into the window: one asks whether configuration actions are
    // pending, one counts a further open action, and one sets the progress bar to 0, which hides
    // it.
    m_relay->setConfigurationActions({[this] { return configurationActionsPending(); },
                                      [this] { configurationStatus().addOpenAction(); },
                                      [this] { updateProgressBar(0); }});
    m_ui->setupUi(this);
    m_ui->stackedWidget->setCurrentIndex(-1);
    setWindowIcon(QIcon(QStringLiteral(":/application_icon")));
    createActions();
    createMenus();
    createStatusBar();
    createToolBars();
    createHandlers(parent);
    // The log-on road comes last: every area has registered its windows by now.
    m_session = std::make_unique<konfex::LogOnSession>(*this, m_dataStore, *m_relay,
                                                       *m_mainAreaHandler, *m_treeViewHandler);
    // The tool bars open as soon as a log-on begins, while the single actions on them wait for
    // showLoggedOn to set them by the user's rights.
    connect(m_session.get(), &konfex::LogOnSession::loggingOn, this, [this] {
        editorsToolBar->setEnabled(true);
        stationsToolBar->setEnabled(true);
    });
    connect(m_session.get(), &konfex::LogOnSession::loggedOn, this, &Konfex::showLoggedOn);
    connect(m_session.get(), &konfex::LogOnSession::loggedOff, this, &Konfex::showLoggedOff);
    // Menus, tool bars and actions were built without texts; this call gives them their first
    // ones.
    retranslate();

    // A file named on the command line takes the place of the default that m_iniFile holds until
    // here. The destructor later writes the geometry to the same file.
    m_iniFile = iniFileFromArguments(QCoreApplication::arguments(), m_iniFile);
    readSettings(true);
    // The gradient reaches every widget and dialog below the window; combo boxes keep a plain
    // ground on which their entries can be read.
    setStyleSheet(konfex::dialogstyle::gradient() + konfex::dialogstyle::comboBoxes());
}

// Takes things down in the reverse of their dependence: windows first, then the session, then the
// tree and work area handlers. The steps are written out because the order in which members would
// be destroyed by themselves follows their declaration and not this need.
Konfex::~Konfex()
{
    IniFile file(m_iniFile);
    file.setValue(QStringLiteral("geometry"), geometry());
    QString error;
    // A failed save is logged and nothing more, so that the rest of the shutdown still runs.
    if (!file.save(&error))
        qCWarning(lcKonfexShell) << "geometry not saved:" << error;
    // Nobody is asked at this point; closeEvent puts the question about unsent edits while the
    // window can still stay open.
    m_mainAreaHandler->closeAllWindows(konfex::MainAreaHandler::UnsentEdits::Discard);
    // The session was built with references to both handlers, so it must be gone before they are
    // reset below.
    m_session.reset();
    if (m_treeViewHandler)
        m_treeViewHandler->clearTree();
    // Deleting the panel also ends the program-wide instance, so a later main window gets a new
    // one bound to its own table.
    delete m_eventPanel;
    m_treeViewHandler.reset();
    m_mainAreaHandler.reset();
    delete userLabel;
    delete authorisationLabel;
    // Takes the translator out of the application before the window that owns it disappears.
    setTranslator(nullptr);
}

// The first argument that has the marker and ends in .ini wins. "-f:site/a.ini" gives
// "site/a.ini", and "x-f:a.INI" gives "a.INI": the marker is found at 1, so the name starts at 1 +
// 3 = 4. "-f:a.txt" is passed over, and without a match the fallback stands.
QString Konfex::iniFileFromArguments(const QStringList &arguments, const QString &fallback)
{
    const QString marker = QStringLiteral("-f:");
    for (const QString &argument : arguments) {
        const int at = argument.indexOf(marker);
        // The name after the marker; a prefix before it is not part of the path.
        if (at >= 0 && argument.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            return argument.mid(at + marker.size());
    }
    return fallback;
}

// Runs at the start and again from setConfiguration, which passes false so that a change of
// configuration leaves the window where the user has put it.
void Konfex::readSettings(bool withGeometry)
{
    const IniFile file(m_iniFile);
    // Trimming serves the test alone: a title of blanks leaves the window title as it is, while a
    // real one is shown as the file has it.
    const QString title = file.text(QStringLiteral("Titel")).trimmed();
    if (!title.isEmpty())
        setWindowTitle(tr("Konfex - ") + file.text(QStringLiteral("Titel")));
    if (withGeometry) {
        const QRect stored = file.value(QStringLiteral("geometry"), defaultGeometry).toRect();
        // A missing entry yields the default rectangle and is applied. An entry with no width or
        // no height, or one that is no rectangle at all, opens the window maximized instead.
        if (stored.width() != 0 && stored.height() != 0)
            setGeometry(stored);
        else
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    m_session->setServer(file.text(QStringLiteral("TCPIPAddress")),
                         quint16(file.value(QStringLiteral("TCPIPPort"), 0).toUInt()));
    // The value is kept here as well as given to the relay, because pages that are made later ask
    // the window for it.
    m_compressie = qint16(file.value(QStringLiteral("Compressie"), 0).toInt());
    m_relay->setCompression(m_compressie);
    m_serverFiles->setOutputFolder(file.text(QStringLiteral("TempDir")));
    // Without an entry the last user is remembered.
    m_rememberLastUser = file.value(QStringLiteral("Logon/RememberLastUser"), true).toBool();
    m_lastUser = file.text(QStringLiteral("Logon/LastUser"));
}

void Konfex::setConfiguration(const QString &path)
{
    m_iniFile = path;
    readSettings(false);
}

// Takes ownership of the translator; null leaves the program with its source texts. The old one is
// removed from the application before it is deleted, since the application holds a bare pointer to
// it. Either change makes Qt send LanguageChange, on which changeEvent sets the texts anew.
void Konfex::setTranslator(QTranslator *translator)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    if (translator) {
        QCoreApplication::installTranslator(translator);
        m_translator.reset(translator);
    }
}

// Stores the new action in the given member and connects its trigger to the slot. The window is
// its parent and deletes it. It has no text yet, as retranslate supplies that, and a null icon
// leaves it without a picture.
QAction *Konfex::addAction(QAction **member, const char *icon, void (Konfex::*slot)())
{
    auto *action = new QAction(this);
    if (icon)
        action->setIcon(QIcon(QString::fromLatin1(icon)));
    connect(action, &QAction::triggered, this, slot);
    *member = action;
    return action;
}

void Konfex::createActions()
{
    addAction(&loginAction, ":/inloggen", &Konfex::logInLogOut);
    addAction(&uploadTemplateAction, ":/uploadtemplate", &Konfex::uploadTemplate);
    addAction(&newStationAction, ":/addstation", &Konfex::newStation);
    addAction(&stationListAction, ":/csveditor", &Konfex::showCSVEditor);
    addAction(&ciwEditorAction, ":/ciweditor", &Konfex::showCIWEditor);
    addAction(&userEditorAction, ":/usersettings", &Konfex::showUserEditor);
    addAction(&autoReportAction, ":/automaticreportsettings", &Konfex::showAutoReportSettings);
    addAction(&communicatorAction, ":/communicator", &Konfex::requestCommunicatorParam);
    addAction(&alarmHandlerAction, ":/alarmhandler", &Konfex::requestAlarmHandlerParam);
    addAction(&pelgrinAction, ":/pelgrin", &Konfex::requestPelgrinParam);
    addAction(&defaultTrendSettingsAction, ":/trendsettings", &Konfex::defaultTrendSettings);
    addAction(&trendMetaTagsAction, ":/trendsettings", &Konfex::trendMetaTags);
    addAction(&manageUserTypesAction, ":/usersettings", &Konfex::manageUserTypes);
    addAction(&manageGroupsAction, ":/groupsettings", &Konfex::manageGroups);
    addAction(&userOverviewAction, ":/user", &Konfex::userOverview);
    addAction(&blockSettingsAction, nullptr, &Konfex::showBlockSettings);
    addAction(&fetchLogFilesAction, ":/fetchlogfiles", &Konfex::requestLogFile);
    addAction(&importStationAction, ":/doorvoeren", &Konfex::importStation);
    addAction(&importStationsAction, ":/doorvoeren", &Konfex::importStations);
    addAction(&aboutAction, ":/event_info", &Konfex::OpenAboutBox);
    addAction(&showOverviewAction, ":/stationoverview", &Konfex::showOverview);
    addAction(&convertBigListAction, nullptr, &Konfex::convertWVKBigList);

    // These wait for a log-on. The INI configurator actions are not among them because their whole
    // menu starts disabled, and the overview action is held back by its disabled tool bar. Logging
    // in, the about box and converting a big list are open from the start.
    for (QAction *action : {uploadTemplateAction, newStationAction, stationListAction,
                            ciwEditorAction, userEditorAction, autoReportAction,
                            defaultTrendSettingsAction, trendMetaTagsAction, manageUserTypesAction,
                            manageGroupsAction, userOverviewAction, blockSettingsAction,
                            fetchLogFilesAction, importStationAction, importStationsAction})
        action->setEnabled(false);
    // Hidden until the first log-on; logging off later disables it but leaves it in view.
    blockSettingsAction->setVisible(false);
}

// The titles are empty here, and retranslate fills them in the language of the moment. The actions
// must have been created before, because their pointers are put into the menus.
void Konfex::createMenus()
{
    QMenuBar *bar = m_ui->guiMenuBar;
    fileMenu = bar->addMenu(QString());
    fileMenu->addActions({loginAction, uploadTemplateAction});
    settingsMenu = bar->addMenu(QString());
    settingsMenu->addActions(
        {newStationAction, stationListAction, ciwEditorAction, userEditorAction, autoReportAction});
    iniConfiguratorMenu = settingsMenu->addMenu(QIcon(QStringLiteral(":/iniconfigurator")), {});
    iniConfiguratorMenu->addActions({communicatorAction, alarmHandlerAction, pelgrinAction});
    trendSettingsMenu = settingsMenu->addMenu(QIcon(QStringLiteral(":/trendsettings")), {});
    trendSettingsMenu->addActions({defaultTrendSettingsAction, trendMetaTagsAction});
    userSettingsMenu = settingsMenu->addMenu(QIcon(QStringLiteral(":/user")), {});
    userSettingsMenu->addActions({manageUserTypesAction, manageGroupsAction, userOverviewAction});
    settingsMenu->addAction(blockSettingsAction);
    // A disabled submenu closes off all it holds; showLoggedOn opens each one by the user's
    // rights.
    for (QMenu *menu : {iniConfiguratorMenu, trendSettingsMenu, userSettingsMenu})
        menu->setEnabled(false);
    toolsMenu = bar->addMenu(QString());
    toolsMenu->addActions({fetchLogFilesAction, importStationAction, importStationsAction});
    toolsMenu->addSeparator();
    toolsMenu->addAction(convertBigListAction);
    helpMenu = bar->addMenu(QString());
    helpMenu->addAction(aboutAction);
}

void Konfex::createStatusBar()
{
    connectionLabel = new QLabel(this);
    connectionLabel->setPixmap(lamp(false));
    connectionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ui->guiStatusBar->addWidget(connectionLabel);
    progressBar = new QProgressBar(this);
    progressBar->setRange(0, progressSteps);
    progressBar->setValue(0);
    // The factory returns null for a style it does not have, and the bar then keeps the program's
    // style. setStyle does not take ownership, so the bar is made the style's parent to have it
    // deleted in time.
    if (QStyle *motif = QStyleFactory::create(QStringLiteral("Fusion"))) {
        motif->setParent(progressBar);
        progressBar->setStyle(motif);
    }
    progressBar->setTextVisible(true);
    progressBar->hide();
    m_ui->guiStatusBar->addWidget(progressBar);
}

void Konfex::createToolBars()
{
    m_ui->guiMainToolBar->addAction(loginAction);
    stationsToolBar = addToolBar(QString());
    stationsToolBar->setObjectName(QStringLiteral("stationsToolBar"));
    stationsToolBar->addActions({showOverviewAction, newStationAction});
    // Stays off until the session reports that a log-on has begun.
    stationsToolBar->setEnabled(false);
    editorsToolBar = addToolBar(QString());
    editorsToolBar->setObjectName(QStringLiteral("editorsToolBar"));
    editorsToolBar->addActions({stationListAction, ciwEditorAction, autoReportAction,
                                userEditorAction, uploadTemplateAction, fetchLogFilesAction});
    editorsToolBar->setEnabled(false);
    informationToolBar = addToolBar(QString());
    informationToolBar->setObjectName(QStringLiteral("informationToolBar"));
    informationToolBar->setMovable(false);
    auto *holder = new QWidget(informationToolBar);
    auto *row = new QHBoxLayout(holder);
    // The stretch takes up the free width and pushes the two labels to the right-hand side.
    row->addStretch();
    auto *texts = new QVBoxLayout;
    row->addLayout(texts);
    const QString labelStyle =
        QStringLiteral("background-color: rgba(255, 255, 255, 0);\ncolor: rgb(0, 0, 0)");
    userLabel = new QLabel(holder);
    authorisationLabel = new QLabel(holder);
    for (QLabel *label : {userLabel.data(), authorisationLabel.data()}) {
        // The user's name and account type come from the server.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(labelStyle);
        // There is no user to name yet; showLoggedOn fills the labels and shows them.
        label->hide();
        texts->addWidget(label);
    }
    informationToolBar->addWidget(holder);
}

// The panel is made first, because Messagebox drops its texts while there is none. The area host
// follows, since both handlers are given a bare pointer to it and it has to outlive their use of
// it.
void Konfex::createHandlers(QWidget *parent)
{
    m_eventPanel = konfex::Event::instance(m_ui->eventTable, parent);
    m_areaHost = std::make_unique<konfex::KonfexAreaHost>(*this);
    m_treeViewHandler = std::make_unique<konfex::TreeViewHandler>(&m_dataStore, m_ui->treeStation,
                                                                  m_areaHost.get(), parent);
    m_mainAreaHandler = std::make_unique<konfex::MainAreaHandler>(&m_dataStore, m_ui->stackedWidget,
                                                                  this, m_ui->tableWidget, parent);
    // The relay and the host are in place before the areas below register, so the handler is
    // complete when the first window is asked for.
    m_mainAreaHandler->setRequestRelay(m_relay.get());
    m_mainAreaHandler->setHost(m_areaHost.get());
    // Each area registers its own windows and dialogs; the log-on starts once they stand.
    konfex::registerStationsArea(*m_mainAreaHandler);
    konfex::registerListsArea(*m_mainAreaHandler);
    konfex::registerEditorsArea(*m_mainAreaHandler);
    konfex::registerUsersArea(*m_mainAreaHandler);
    konfex::registerSettingsArea(*m_mainAreaHandler);
}

// Can be called any number of times: in the constructor, at a change of language and after a
// log-off. It puts the log-in action back to its logged-off text, which showLoggedOn replaces with
// the one for logging out.
void Konfex::retranslate()
{
    struct Texts
    {
        QAction *action;
        QString text;
        QString tip;
        // True sends the tip to the status bar, false makes it a tool tip of the action.
        bool statusTip;
    };
    // The table is built anew at each call so that tr() looks the texts up in the present
    // language; a static table would keep those of the first call.
    const Texts texts[] = {
        {loginAction, tr("&Log in..."), tr("Log in the application"), true},
        {uploadTemplateAction, tr("Upload &template..."), tr("Select the template map to upload"),
         true},
        {newStationAction, tr("New Station..."), tr("Add Station"), false},
        {stationListAction, tr("Station List"), tr("Station List"), false},
        {ciwEditorAction, tr("CIW Editor"), tr("CIW Editor"), false},
        {userEditorAction, tr("User Editor"), tr("User Editor"), false},
        {autoReportAction, tr("AutoReport configuration"), tr("Automatic Report Settings"), false},
        {communicatorAction, tr("Communicator..."), tr("Communicator settings"), true},
        {alarmHandlerAction, tr("Alarm handler..."), tr("Alarmhandler settings"), true},
        {pelgrinAction, tr("Pelgrin..."), tr("Pelgrin settings"), true},
        {defaultTrendSettingsAction, tr("Default trend settings"), tr("Default trend settings"),
         false},
        {trendMetaTagsAction, tr("Trend metatags"), tr("Trend metatags"), false},
        {manageUserTypesAction, tr("Manage usertypes"), tr("Manage usertypes"), false},
        {manageGroupsAction, tr("Manage groups"), tr("Manage groups"), false},
        {userOverviewAction, tr("User Overview"), tr("User Overview"), false},
        {blockSettingsAction, tr("Block settings"), tr("Block settings"), false},
        {fetchLogFilesAction, tr("Fetch logfiles"), tr("Fetch (log)files"), true},
        {importStationAction, tr("Import station..."), tr("Import station from backup"), true},
        {importStationsAction, tr("Import several stations..."),
         tr("Import several stations from backup"), true},
        {aboutAction, tr("&About"), tr("About"), true},
        {showOverviewAction, tr("Show overview"), tr("Show overview"), false},
        {convertBigListAction, tr("Convert big list..."),
         tr("Convert a big list page into a station list CSV file"), true},
    };
    for (const Texts &entry : texts) {
        entry.action->setText(entry.text);
        if (entry.statusTip)
            entry.action->setStatusTip(entry.tip);
        else
            entry.action->setToolTip(entry.tip);
    }
    fileMenu->setTitle(tr("&File"));
    settingsMenu->setTitle(tr("&Settings"));
    iniConfiguratorMenu->setTitle(tr("&INI Configurator"));
    trendSettingsMenu->setTitle(tr("Trend settings"));
    userSettingsMenu->setTitle(tr("User settings"));
    toolsMenu->setTitle(tr("&Tools"));
    helpMenu->setTitle(tr("&Help"));
    stationsToolBar->setWindowTitle(tr("Settings"));
    editorsToolBar->setWindowTitle(tr("Settings"));
    informationToolBar->setWindowTitle(tr("Information"));
    // The tool bar normally has the action since createToolBars; the test keeps repeated calls
    // from adding it again.
    if (!m_ui->guiMainToolBar->actions().contains(loginAction))
        m_ui->guiMainToolBar->addAction(loginAction);
}

void Konfex::changeEvent(QEvent *event)
{
    // Qt delivers this event after a translator is installed or removed, so setTranslator need not
    // set the texts itself.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

// Works one way for the actions: losing the connection disables those that need it, but gaining it
// enables none. That is left to showLoggedOn, which knows the user's rights.
void Konfex::UpdateStatusBar(bool connected)
{
    if (connectionLabel) {
        connectionLabel->setPixmap(lamp(connected));
        if (!connected) {
            for (QAction *action : {uploadTemplateAction, fetchLogFilesAction, importStationAction,
                                    importStationsAction})
                action->setEnabled(false);
            for (QMenu *menu : {iniConfiguratorMenu, trendSettingsMenu, userSettingsMenu})
                menu->setEnabled(false);
        }
    }
    // Draws the new lamp at once instead of waiting for the next pass of the event loop.
    m_ui->guiStatusBar->repaint();
}

// Receives the texts of the relay and of the server files as well as the window's own. A kind that
// has no case here is entered as information, and a silent one leaves no row.
void Konfex::Messagebox(QString melding, int iSoort)
{
    if (!m_eventPanel)
        return;
    switch (iSoort) {
    case konfex::messagekind::warning:
        m_eventPanel->addWarning(melding);
        break;
    case konfex::messagekind::error:
        m_eventPanel->addError(melding);
        break;
    case konfex::messagekind::silent:
        break;
    default:
        m_eventPanel->addInfo(melding);
    }
}

// True means go on: either no window holds unsent edits or the user chose to discard them. Closing
// the box counts as Cancel, and Cancel is also the default button, so a hasty Enter loses nothing.
bool Konfex::confirmDiscardUnsentEdits()
{
    const QStringList windows = m_mainAreaHandler->windowsWithUnsentEdits();
    if (windows.isEmpty())
        return true;
    const QString text = tr("These windows hold changes that the server has not received:\n%1\n\n"
                            "Discard the changes?")
                             .arg(windows.join(QLatin1Char('\n')));
    return QMyMessageBox::question(this, tr("Konfex"), text,
                                   QMessageBox::Discard | QMessageBox::Cancel,
                                   QMessageBox::Cancel)
           == QMessageBox::Discard;
}

void Konfex::closeEvent(QCloseEvent *event)
{
    if (!confirmDiscardUnsentEdits()) {
        // An ignored close event keeps the window open with its edits.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void Konfex::updateProgressBar(int value)
{
    // With three steps the bar is seen at 1 and 2; both 0 and 3 hide it, as nothing has begun or
    // all is done.
    progressBar->setVisible(value > 0 && value < progressSteps);
    progressBar->setValue(value);
}

void Konfex::OpenAboutBox()
{
    // The box holds no values of its own: unfilled, it showed its four placeholders.
    static const BuildInfo konfexBuild = {QLatin1String(versionTag), QStringLiteral("684"),
                                          QStringLiteral("20170228"), QStringLiteral("10:44:25")};
    aboutBox::run(konfexBuild, windowIcon());
}

// The log-on road is the session's; the answers reach it through these slots of the window.

void Konfex::logInLogOut()
{
    // Asked for logging on and logging off alike, before the session decides which of the two it
    // is.
    if (!confirmDiscardUnsentEdits())
        return;
    m_session->logInOrOut();
}

void Konfex::CheckVersionTag(QString tarnelVersionTag)
{
    m_session->checkVersionTag(tarnelVersionTag);
}

void Konfex::setUserPreferences()
{
    m_session->userAccepted();
}

void Konfex::OpenTreeview()
{
    m_session->requestTree();
}

void Konfex::disConnecttcpip()
{
    m_session->connectionLost();
}

// Runs when the session reports a completed log-on. It sets the language first, then the log-in
// action, then each action and menu by the rights the session worked out, and last the labels with
// the user's name and authorisation.
void Konfex::showLoggedOn()
{
    const konfex::UserRecord &user = m_dataStore.user();
    QString code = user.language();
    // Without a language of the user's own the system's is taken. A locale such as "nl_NL" has an
    // underscore and is turned into a code; the bare "C" locale has none, so the code stays empty
    // and the source texts are used.
    if (code.isEmpty()) {
        const QString locale = QLocale::system().name();
        if (locale.contains(QLatin1Char('_')))
            code = TranslationFiles::languageCode(locale);
    }
    if (!code.isEmpty() && code.compare(QLatin1String("en"), Qt::CaseInsensitive) != 0) {
        // When no file loads for the code, the translator that is already installed stays.
        if (QTranslator *translator = loadedTranslator(code))
            setTranslator(translator);
    } else {
        setTranslator(nullptr);
    }
    loginAction->setText(tr("&Log out"));
    loginAction->setStatusTip(tr("Log out"));
    loginAction->setIcon(QIcon(QStringLiteral(":/uitloggen")));

    const konfex::LogOnSession::Rights rights = m_session->rights();
    fetchLogFilesAction->setEnabled(true);
    uploadTemplateAction->setEnabled(rights.uploadTemplate);
    importStationAction->setEnabled(rights.importStations);
    importStationsAction->setEnabled(rights.importStations);
    // These three tests can only open a menu. Closing them is done by UpdateStatusBar(false),
    // which showLoggedOff calls, so the menus of one user do not carry over to the next.
    if (rights.iniConfigurator)
        iniConfiguratorMenu->setEnabled(true);
    if (rights.trendSettings)
        trendSettingsMenu->setEnabled(true);
    if (rights.userSettings)
        userSettingsMenu->setEnabled(true);
    showOverviewAction->setEnabled(rights.overview);
    stationListAction->setEnabled(rights.stationList);
    ciwEditorAction->setEnabled(rights.ciwEditor);
    userEditorAction->setEnabled(rights.userEditor);
    autoReportAction->setEnabled(rights.autoReport);
    newStationAction->setVisible(rights.newStationVisible);
    // Three outcomes: without the write right the action is disabled, and with it and all areas it
    // is enabled. With the write right but not all areas it keeps its state, which is disabled
    // after createActions or a log-off unless something else has switched it since.
    if (!rights.newStationWrite)
        newStationAction->setEnabled(false);
    else if (rights.allAreas)
        newStationAction->setEnabled(true);
    defaultTrendSettingsAction->setEnabled(rights.trendSettings);
    trendMetaTagsAction->setEnabled(rights.trendSettings);
    for (QAction *action : {manageUserTypesAction, manageGroupsAction, userOverviewAction})
        action->setEnabled(rights.userSettings);
    blockSettingsAction->setEnabled(rights.blockSettings);

    // The labels are held by pointers that turn null when a label is deleted, hence the tests here
    // and in showLoggedOff.
    if (userLabel) {
        userLabel->setText(tr("User: ") + user.name());
        // A text carried in the user's record goes before the name of the account type: without
        // one, type 3 reads "Mechanic". If both are empty the label keeps the empty text that it
        // has from its creation or from the last log-off.
        QString authorisation = user.carriedTextA();
        if (authorisation.isEmpty())
            authorisation = accountTypeName(user.accountType());
        if (authorisationLabel && !authorisation.isEmpty())
            authorisationLabel->setText(tr("Authorisation: ") + authorisation);
        if (authorisationLabel)
            authorisationLabel->show();
        userLabel->show();
    }
    blockSettingsAction->setVisible(true);
}

// Undoes what showLoggedOn set up, so that the next log-on starts from the same state as the
// first. The exception is the block settings action, which is disabled but stays visible.
void Konfex::showLoggedOff()
{
    loginAction->setIcon(QIcon(QStringLiteral(":/inloggen")));
    loginAction->setToolTip(tr("Log in"));
    loginAction->setText(tr("Log in"));
    // A link that had already dropped says nothing more; the lamp and the actions that need
    // a connection follow all the same.
    UpdateStatusBar(false);
    for (QLabel *label : {userLabel.data(), authorisationLabel.data()}) {
        if (label) {
            label->clear();
            label->hide();
        }
    }
    editorsToolBar->setEnabled(false);
    stationsToolBar->setEnabled(false);
    // The upload, log file and import actions are missing from this list because
    // UpdateStatusBar(false) has just disabled them; the overview action is closed off by its tool
    // bar.
    for (QAction *action : {newStationAction, stationListAction, ciwEditorAction,
                            userEditorAction, autoReportAction, defaultTrendSettingsAction,
                            trendMetaTagsAction, manageUserTypesAction, manageGroupsAction,
                            userOverviewAction, blockSettingsAction})
        action->setEnabled(false);
    // Configuration actions still open belong to the session that has ended and must not be
    // counted in the next.
    configurationStatus().clear();
    const QString code = TranslationFiles::languageCode(QLocale::system().name());
    // The user's language gives way to the system's. For English, or when no file loads, this is
    // null, and setTranslator then removes the user's translator.
    QTranslator *translator = code.compare(QLatin1String("en"), Qt::CaseInsensitive) != 0
                                  ? loadedTranslator(code)
                                  : nullptr;
    setTranslator(translator);
    // Called directly because setTranslator changes nothing when there was no translator and there
    // is no new one; no language event would follow, and the log-in action would keep its status
    // tip for logging out.
    retranslate();
}
