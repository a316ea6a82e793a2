// Copyright (c) Vistrel developers
// The main window's docks, status bar, progress display, gadgets, messages and help.
#include "shell/mainwindow.h"

#include "shell/logging.h"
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

#include <utility>

namespace {
constexpr int connectionIconWidth = 20;
constexpr int progressHeight = 16;
constexpr int percentMaximum = 100;
constexpr int placeholderFontScale = 2;
constexpr int defaultDockWidth = 260; // pixels: room for the station names of the tree

bool isPercentage(int percent)
{
    return percent >= 0 && percent <= percentMaximum;
}

/// Invokes a slot without arguments, queued, when the object offers it: the panels that offer
/// it come with their own windows.
void invokeWhenOffered(QObject *receiver, const char *slot)
{
    if (!receiver)
        return;
    const QByteArray signature = QByteArray(slot) + "()";
    if (receiver->metaObject()->indexOfMethod(signature.constData()) < 0) {
        qCDebug(lcShell) << receiver->metaObject()->className() << "offers no" << signature;
        return;
    }
    QMetaObject::invokeMethod(receiver, slot, Qt::QueuedConnection);
}

const BuildInfo displayBuild = {QLatin1String(MainWindow::releaseText), QStringLiteral("2065"),
                                QStringLiteral("20170228"), QStringLiteral("10:55:33")};
} // namespace

void MainWindow::createStatusBar()
{
    delete m_connectionLabel;
    m_connectionLabel = new QLabel(this);
    m_connectionLabel->setPixmap(QPixmap(QStringLiteral(":/disconnected"))
                                     .scaledToWidth(connectionIconWidth, Qt::FastTransformation));
    m_connectionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar()->addWidget(m_connectionLabel);

    m_progressLabel = new QLabel(this);
    m_progressLabel->setMargin(0);
    m_progressLabel->setFixedHeight(progressHeight);
    m_progressLabel->hide();
    statusBar()->addWidget(m_progressLabel);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setRange(0, percentMaximum);
    m_progressBar->setFixedHeight(progressHeight);
    m_progressBar->hide();
    statusBar()->addWidget(m_progressBar);
}

QDockWidget *MainWindow::createDock(Dock which, Qt::DockWidgetAreas allowed, const char *icon)
{
    auto *dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("dock%1").arg(int(which)));
    dock->hide();
    // Holds its panel once the panel's window exists.
    dock->setWidget(new QWidget(dock));
    dock->setAllowedAreas(allowed);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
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

void MainWindow::addGadgetDock(QWidget *gadget, const QString &title)
{
    auto *dock = new QDockWidget(title, this);
    dock->setAllowedAreas(Qt::RightDockWidgetArea);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(gadget);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
}

void MainWindow::createGadgets(const QString &codes)
{
    struct GadgetCode
    {
        Gadget gadget;
        const char *title;
    };
    // The user's list numbers the gadgets from 1, in this order.
    static const GadgetCode byCode[] = {
        {Gadget::Photo, QT_TR_NOOP("Station photo")},
        {Gadget::Map, QT_TR_NOOP("Station position")},
        {Gadget::Link, QT_TR_NOOP("Station link")},
        {Gadget::Duty, QT_TR_NOOP("Active duty")},
        {Gadget::Communication, QT_TR_NOOP("Station communication")},
    };
    constexpr int codeCount = int(sizeof byCode / sizeof byCode[0]);
    const QStringList items = codes.split(QLatin1Char('|'));
    for (const QString &item : items) {
        const int code = item.toInt(nullptr, 10);
        if (code < 1 || code > codeCount)
            continue;
        const GadgetCode &entry = byCode[code - 1];
        QPointer<QWidget> &held = m_gadgets[size_t(entry.gadget)];
        // A code given twice would leave a dock behind that nothing shows or removes.
        if (held)
            continue;
        const GadgetCreator &creator = m_gadgetCreators[size_t(entry.gadget)];
        if (!creator) {
            qCDebug(lcShell) << "gadget" << code << "is not available yet";
            continue;
        }
        if (QWidget *gadget = creator(*this)) {
            addGadgetDock(gadget, tr(entry.title));
            held = gadget;
        }
    }
}

void MainWindow::initProgressBar(const QString &text, int percent)
{
    m_progressLabel->setText(text);
    m_progressLabel->show();
    m_progressBar->setValue(isPercentage(percent) ? percent : 0);
    m_progressBar->show();
}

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
    ++m_messageBoxesOpen;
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
    if (--m_messageBoxesOpen == 0 && std::exchange(m_logOnAfterMessages, false))
        offerLogOnAgain();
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
    dock->setTitleBarWidget(nullptr);
    dock->setVisible(m_dataStore.showTreeview());
    invokeWhenOffered(dock->widget(), "clearTree");
    invokeWhenOffered(dock->widget(), "FetchAndAddStations");
}

void MainWindow::showTreeview(bool bShow)
{
    dock(Dock::Treeview)->setVisible(bShow);
}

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
    if (b)
        m_alarmBar->setEnabled(true);
    m_alarmBar->setVisible(b);
}

void MainWindow::UpdateGadgets(int iLokRef)
{
    const QString station = QString::number(iLokRef);
    for (const QPointer<QWidget> &gadget : m_gadgets) {
        if (gadget)
            QMetaObject::invokeMethod(gadget, "updateStationInfo", Q_ARG(QString, station));
    }
}

void MainWindow::SetGadgetsVisible(bool bVisible)
{
    for (const QPointer<QWidget> &gadget : m_gadgets) {
        if (auto *dock = gadget ? qobject_cast<QDockWidget *>(gadget->parentWidget()) : nullptr)
            dock->setVisible(bVisible);
    }
    QWidget *link = gadget(Gadget::Link);
    if (bVisible || !link)
        return;
    QMetaObject::invokeMethod(link, "clearStationInfo");
    QMetaObject::invokeMethod(link, "resetStationNumber");
}

void MainWindow::updateStationInfo(const QString &s)
{
    QWidget *panel = dock(Dock::StationInformation)->widget();
    if (panel && panel->metaObject()->indexOfMethod("updateStationInfo(QString)") >= 0)
        QMetaObject::invokeMethod(panel, "updateStationInfo", Qt::QueuedConnection,
                                  Q_ARG(QString, s));
}

void MainWindow::TreeviewDone()
{
    invokeWhenOffered(m_overviewMap, "buildStationLayer");
    pending("TreeviewDone: fit the overview map around the stations");
    invokeWhenOffered(m_alarmBar, "buildAlarmBalk");
}

void MainWindow::openPlaceholder(const QString &name)
{
    auto *label = new QLabel(name + tr(" is being implemented"));
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    font.setPointSizeF(font.pointSizeF() * placeholderFontScale);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);

    QMdiSubWindow *subWindow = m_mdiArea->addSubWindow(label);
    subWindow->setWindowTitle(name);
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    subWindow->setWindowIcon(QIcon(QStringLiteral(":/kanaallijstbewaren")));
    subWindow->showMaximized();
    m_mdiArea->setActiveSubWindow(subWindow);
}
