// Copyright (c) Vistrel developers
// The station tree: construction, the server link, the tree reply, the live state and clearing.
#include "stations/smarttreeview.h"

#include "data/dbmemory.h"
#include "net/compressionsetting.h"
#include "net/tcpclient.h"
#include "stations/logging.h"
#include "stations/panelsupport.h"
#include "stations/stationdirectory.h"
#include "stations/stationtreemodel.h"
#include "ui/mycompleter.h"
#include "ui/mylineedit.h"
#include "ui_smarttreeview.h"
#include "wire/compression.h"

#include <QDockWidget>
#include <QMenu>
#include <QSignalBlocker>

namespace {

// Ties the tree view, the search box and the details pane to a station directory and its model,
// and carries requests and replies between them and the server link. Requests leave as queued
// calls on the link; replies are unpacked here and handed to the directory. When the directory
// resets, its first signal drops the search entries and buttons, and its second collects the
// search words anew. Most of the public slots only convert their arguments and pass them on to the
// directory.
constexpr int extraStationInfoRequest = 430;
constexpr int treeShare = 300; // splitter proportions
constexpr int detailsShare = 100;

} // namespace

SmartTreeView::SmartTreeView(TcpClient *tcp, DBMemory *db, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SmartTreeView>())
    , m_store(db)
    , m_mainWindow(parent)
    , m_directory(new StationDirectory(db, this))
    , m_model(new StationTreeModel(m_directory, this))
{
    panelsupport::initResources();
    m_ui->setupUi(this);

    // Made without a parent; adding it to the layout below gives it one.
    m_searchBox = new MyLineEdit;
    m_completer = new MyCompleter({}, this);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_searchBox->setCompleter(m_completer);
    m_searchBox->setPlaceholderText(tr("Search..."));
    m_ui->horizontalLayout->addWidget(m_searchBox);
    connect(m_searchBox, &MyLineEdit::activated, this, &SmartTreeView::searchWordChosen);

    m_ui->tabWidget->setCurrentWidget(m_ui->statusTab);
    // Needs the form and the directory in place, since it sets the blueprint button and passes the
    // link on. It also has to come before the link is read back at the end of the constructor.
    setTcpClient(tcp);
    m_compression = compressionsetting::of(parent, m_compression);

    // The tree takes most of the dock; the details pane scrolls.
    m_ui->splitter->setSizes({treeShare, detailsShare});
    // On a resize the first pane takes the extra room and the details pane keeps its size.
    m_ui->splitter->setStretchFactor(0, 1);
    m_ui->splitter->setStretchFactor(1, 0);
    m_ui->pushButton->hide();
    m_ui->comboBox_2->hide();
    m_ui->leSearch->hide();

    QTreeView *tree = m_ui->treeView;
    tree->setModel(m_model);
    connect(tree, &QTreeView::doubleClicked, this, &SmartTreeView::itemDoubleClicked);
    connect(tree, &QTreeView::clicked, this, &SmartTreeView::itemClicked);
    // setModel gives the view a new selection model, so this connection has to follow it and would
    // have to be made again after another setModel.
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SmartTreeView::itemSelectionChanged);
    connect(m_directory, &StationDirectory::aboutToReset, this, &SmartTreeView::forgetEntries);
    connect(m_directory, &StationDirectory::reset, this, &SmartTreeView::addSearchWords);
    // Covers rows that come in without a directory reset, so that they can be searched too.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SmartTreeView::addSearchWordsBelow);

    m_ui->pbToggleDetails->setChecked(false);
    m_ui->tabWidget->hide();
    connect(m_ui->pbToggleDetails, &QPushButton::clicked, this, &SmartTreeView::toggleDetails);
    const QVector<QPair<QPushButton *, void (SmartTreeView::*)()>> buttons = {
        {m_ui->pbStatusPicture, &SmartTreeView::statusPictureClicked},
        {m_ui->pbDefaultTrend, &SmartTreeView::defaultTrendClicked},
        {m_ui->pbDefaultReport, &SmartTreeView::defaultReportClicked},
        {m_ui->pbAlarms, &SmartTreeView::alarmsClicked},
        {m_ui->pbBlock, &SmartTreeView::blockClicked},
        {m_ui->pbLumaData, &SmartTreeView::lumaDataClicked},
        {m_ui->pbBluePrint, &SmartTreeView::bluePrintClicked},
    };
    for (const auto &button : buttons)
        connect(button.first, &QPushButton::clicked, this, button.second);

    m_itemMenu = new QMenu(this);
    // changeEvent sets this text again through the first action of the menu, so "Delete" has to
    // stay first.
    m_itemMenu->addAction(tr("Delete"), this, &SmartTreeView::deleteItem);

    // Only for a session that stands: a tree built while a log-on is under way would ask
    // before the log-on request, and the log-on asks for the tree itself once it is through.
    TcpClient *link = m_registration.client();
    if (link && link->isConnected() && m_store && m_store->userLevel() > 0)
        requestTree();
}

SmartTreeView::~SmartTreeView() = default;

SmartTreeView *SmartTreeView::createInDock(QDockWidget *dock, TcpClient *tcp, DBMemory *db,
                                           QWidget *mainWindow)
{
    // The new tree is built before the dock's previous widget is deleted, so for a moment both
    // exist.
    return panelsupport::createInDock<SmartTreeView>(dock, tcp, db, mainWindow);
}

void SmartTreeView::openForStation(DisplayHost::StationModule module) const
{
    // The station is copied into the lambda, which therefore needs no access to this object.
    callHost([module, station = m_currentStation](DisplayHost &host) {
        host.openForStation(module, station);
    });
}

void SmartTreeView::setTcpClient(TcpClient *tcp)
{
    m_registration.reset(tcp, this);
    m_directory->setLink(tcp);
    // Without a link or a store the button keeps the visibility it had.
    if (tcp && m_store)
        m_ui->pbBluePrint->setVisible(m_store->tarnelDllServer());
}

void SmartTreeView::requestTree()
{
    TcpClient *link = m_registration.client();
    if (!link)
        return;
    const qint16 reference = m_registration.widgetRef();
    // Without a store the request goes out with user 0.
    const quint16 userId = m_store ? quint16(m_store->user().id()) : quint16(0);
    const qint16 compression = m_compression;
    // The link is the context object of the call, so Qt drops the call if the link is destroyed
    // before it runs.
    QMetaObject::invokeMethod(
        link, [=] { link->RequestSmartTreeview(reference, userId, compression); },
        Qt::QueuedConnection);
}

void SmartTreeView::FetchAndAddStations()
{
    TcpClient *link = m_registration.client();
    if (!link)
        return;
    // Both requests are queued on the same link, and Qt delivers them in the order they were
    // posted: the tree first, then the extra station information.
    requestTree();
    const qint16 reference = m_registration.widgetRef();
    QMetaObject::invokeMethod(
        link, [=] { link->requestNoParams(extraStationInfoRequest, reference); },
        Qt::QueuedConnection);
}

void SmartTreeView::buildSmartTreeView(qint16 iCompressie, const QByteArray &baTreeview)
{
    // The flag only decides about the warning; the payload is applied and the reply finished
    // either way.
    bool unpacked = true;
    const QByteArray payload =
        wire::unpackPayload(iCompressie, baTreeview, wire::defaultUncompressLimit, &unpacked);
    if (!unpacked)
        qCWarning(lcStationTree) << "a tree reply of" << baTreeview.size()
                                 << "bytes does not unpack";
    m_directory->applyReply(payload);
    finishReply();
}

void SmartTreeView::finishReply()
{
    {
        // With signals blocked nothing that listens to the button's state reacts to this change,
        // so the tab widget is shown explicitly below.
        const QSignalBlocker blocker(m_ui->pbToggleDetails);
        m_ui->pbToggleDetails->setChecked(true);
    }
    m_ui->tabWidget->show();
    // The host is told last, when the directory has taken the reply and the details pane is
    // visible.
    callHost([](DisplayHost &host) { host.treeBuilt(); });
}

void SmartTreeView::AddLokatie(const QString &lokRef)
{
    m_directory->addStation(DBMemory::stationKey(lokRef));
}

void SmartTreeView::AddLokatie_WVKService(const QString &lokRef)
{
    m_directory->addStationToGroups(DBMemory::stationKey(lokRef));
}

void SmartTreeView::addToUpdateList(const QRectF &r)
{
    m_directory->addToUpdateList(r);
}

void SmartTreeView::updateTreeViewInfo(int iLokId, const QString &lokatieNaam,
                                       const QString &tagRaw, const QString &colorToUse)
{
    // "1" and "2" mean an alarm. "0", an empty text and anything that is not a whole number, such
    // as "1.0", read as 0 and mean none.
    m_directory->setAlarmState(iLokId, lokatieNaam, tagRaw.toInt(nullptr, 10) >= 1, colorToUse);
}

void SmartTreeView::stationTypesReceived()
{
    m_directory->refreshStates();
}

QString SmartTreeView::stationTypeColor(const QString &type) const
{
    return m_directory->stationTypeColor(type);
}

void SmartTreeView::responseExtraStationInfo(qint16 iCompressie, const QByteArray &data)
{
    m_directory->applyExtraStationInfo(QString::fromLatin1(wire::unpackPayload(iCompressie, data)));
}

void SmartTreeView::clearTree()
{
    m_directory->clear();
    m_ui->tabWidget->setCurrentWidget(m_ui->statusTab);
    updateDetails(-1, QString());
    // The details pane is folded away only when the store has no user with an id of 1 or more; for
    // such a user, or without a store, it stays as it is.
    if (m_store && m_store->user().id() < 1) {
        const QSignalBlocker blocker(m_ui->pbToggleDetails);
        m_ui->pbToggleDetails->setChecked(false);
        m_ui->tabWidget->hide();
    }
}

void SmartTreeView::forgetEntries()
{
    // Runs on aboutToReset, ahead of the reset signal on which addSearchWords goes through the
    // model again. Clearing later would throw away the new words.
    m_searchItems.clear();
    m_searchBox->clearAll();
    m_trendButtons.clear();
    m_reportButtons.clear();
}

void SmartTreeView::addSearchWords()
{
    // An empty model gives a last row of -1, so the loop does not run.
    addSearchWordsBelow(QModelIndex(), 0, m_model->rowCount() - 1);
}

void SmartTreeView::addSearchWordsBelow(const QModelIndex &parent, int first, int last)
{
    // Walks the given rows and everything below them, depth first. A row without children calls
    // itself with the range 0 to -1, which ends the recursion. As the rowsInserted slot it visits
    // just the new rows and their descendants.
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        addSearchWord(index.data().toString(), index);
        // Rows without a station key are found by their shown text alone.
        const QString key = index.data(StationTreeModel::StationKeyRole).toString();
        // A station is found by its label as well.
        const QString label = m_store && !key.isEmpty() ? m_store->station(key).label() : QString();
        if (!label.isEmpty())
            addSearchWord(label, index);
        addSearchWordsBelow(index, 0, m_model->rowCount(index) - 1);
    }
}

void SmartTreeView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // The search box and the menu are made in code and not in the form, so retranslateUi does
        // not reach them and their texts are set by hand.
        m_searchBox->setPlaceholderText(tr("Search..."));
        m_itemMenu->actions().constFirst()->setText(tr("Delete"));
    }
    QWidget::changeEvent(event);
}
