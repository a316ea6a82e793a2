// Copyright (c) Vistrel developers
// The station tree: construction, the server link, the tree reply and clearing.
#include "stations/smarttreeview.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "pictures/tof/tofobject.h"
#include "stations/logging.h"
#include "stations/panelsupport.h"
#include "stations/stationpicture.h"
#include "stations/treereply.h"
#include "ui/mycompleter.h"
#include "ui/mylineedit.h"
#include "ui_smarttreeview.h"
#include "wire/compression.h"

#include <QDockWidget>
#include <QMenu>
#include <QSet>
#include <QSignalBlocker>
#include <QTreeWidgetItem>

namespace {

const char updateListName[] = "Treeview";
constexpr int extraStationInfoRequest = 430;
constexpr int statusValueLength = 10;
constexpr int itemNumberWidth = 3;
constexpr int treeShare = 300; // splitter proportions
constexpr int detailsShare = 100;

} // namespace

// Outside any namespace: the resource macro declares the initialiser where it stands.
static void initStationResources()
{
    Q_INIT_RESOURCE(stations);
}

SmartTreeView::SmartTreeView(TcpClient *tcp, DBMemory *db, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SmartTreeView>())
    , m_store(db)
    , m_mainWindow(parent)
    , m_statusTags(db, nullptr, QLatin1String(updateListName),
                   TagSubscription::OnRelease::KeepSubscribed)
{
    initStationResources();
    m_ui->setupUi(this);

    m_searchBox = new MyLineEdit;
    m_completer = new MyCompleter({}, this);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_searchBox->setCompleter(m_completer);
    m_searchBox->setPlaceholderText(tr("Search..."));
    m_ui->horizontalLayout->addWidget(m_searchBox);
    connect(m_searchBox, &MyLineEdit::activated, this, &SmartTreeView::searchWordChosen);

    m_ui->tabWidget->setCurrentWidget(m_ui->statusTab);
    if (tcp)
        m_registration.reset(tcp, this);
    if (parent) {
        const QVariant compression = parent->property("Compressie");
        if (compression.isValid())
            m_compression = qint16(compression.toInt());
    }

    // The tree takes most of the dock; the details pane scrolls.
    m_ui->splitter->setSizes({treeShare, detailsShare});
    m_ui->pushButton->hide();
    m_ui->comboBox_2->hide();
    m_ui->leSearch->hide();
    m_ui->treeWidget->setColumnCount(1);
    m_ui->treeWidget->setHeaderLabels({tr("Station/group")});

    QTreeWidget *tree = m_ui->treeWidget;
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &SmartTreeView::itemDoubleClicked);
    connect(tree, &QTreeWidget::itemClicked, this, &SmartTreeView::itemClicked);
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &SmartTreeView::itemSelectionChanged);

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
    m_itemMenu->addAction(tr("Delete"), this, &SmartTreeView::deleteItem);

    // Only for a session that stands: a tree built while a log-on is under way would ask
    // before the log-on request, and the log-on asks for the tree itself once it is through.
    TcpClient *link = m_registration.client();
    if (link && link->isConnected() && m_store && m_store->userLevel() > 0) {
        const quint16 userId = quint16(m_store->user().id());
        callLink("RequestSmartTreeview", Q_ARG(qint16, m_registration.widgetRef()),
                 Q_ARG(quint16, userId), Q_ARG(qint16, m_compression));
    }
}

SmartTreeView::~SmartTreeView()
{
    releaseStatusTags();
}

SmartTreeView *SmartTreeView::createInDock(QDockWidget *dock, TcpClient *tcp, DBMemory *db,
                                           QWidget *mainWindow)
{
    return panelsupport::createInDock<SmartTreeView>(dock, tcp, db, mainWindow);
}

bool SmartTreeView::callMainWindow(const char *slot, QGenericArgument first,
                                   QGenericArgument second, QGenericArgument third,
                                   QGenericArgument fourth) const
{
    if (!m_mainWindow)
        return false;
    if (QMetaObject::invokeMethod(m_mainWindow, slot, Qt::QueuedConnection, first, second, third,
                                  fourth))
        return true;
    qCWarning(lcStationTree) << "the main window offers no" << slot;
    return false;
}

bool SmartTreeView::callLink(const char *slot, QGenericArgument first, QGenericArgument second,
                             QGenericArgument third) const
{
    TcpClient *link = m_registration.client();
    if (!link)
        return false;
    if (QMetaObject::invokeMethod(link, slot, Qt::QueuedConnection, first, second, third))
        return true;
    qCWarning(lcStationTree) << "the server link offers no" << slot;
    return false;
}

void SmartTreeView::setTcpClient(TcpClient *tcp)
{
    m_registration.reset(tcp, this);
    if (tcp && m_store)
        m_ui->pbBluePrint->setVisible(m_store->tarnelDllServer());
}

void SmartTreeView::FetchAndAddStations()
{
    if (!m_registration.client())
        return;
    const qint16 reference = m_registration.widgetRef();
    const quint16 userId = m_store ? quint16(m_store->user().id()) : quint16(0);
    callLink("RequestSmartTreeview", Q_ARG(qint16, reference), Q_ARG(quint16, userId),
             Q_ARG(qint16, m_compression));
    callLink("requestNoParams", Q_ARG(quint16, quint16(extraStationInfoRequest)),
             Q_ARG(qint16, reference));
}

void SmartTreeView::buildSmartTreeView(qint16 iCompressie, const QByteArray &baTreeview)
{
    // A reply replaces the tree: one that comes without a clear before it (the tree's own
    // request at construction crossing the main window's) would list every station twice.
    if (m_ui->treeWidget->topLevelItemCount() > 0)
        clearTree();
    if (m_store) {
        bool unpacked = true;
        const QByteArray payload =
            wire::unpackPayload(iCompressie, baTreeview, wire::defaultUncompressLimit, &unpacked);
        if (!unpacked)
            qCWarning(lcStationTree)
                << "a tree reply of" << baTreeview.size() << "bytes does not unpack";
        applyReply(payload);
    }
    finishReply();
}

void SmartTreeView::applyReply(const QByteArray &payload)
{
    const TreeReply reply = TreeReply::parse(payload);
    for (const QString &name : reply.trendConfigurations)
        m_store->addTrendConfiguration(name);
    for (const StationEntry &entry : reply.stations)
        m_store->setStation(entry.number(), entry);
    for (const QString &name : reply.reportConfigurations)
        m_store->addReportConfiguration(name);
    subscribeStatusTags(reply);

    QStringList folders;
    QStringList pictureLines;
    const int userId = m_store->user().id();
    for (const QString &line : reply.lines) {
        if (TreeReply::isGroupLine(line)) {
            m_groupRightsMode = true;
            m_store->setStationGroupRights(true);
            TreeReply::GroupLine group;
            if (!TreeReply::parseGroupLine(line, &group))
                continue;
            GroupRecord record;
            record.id = group.id;
            record.name = group.name;
            record.parentId = group.parentId;
            record.userAccountTypes.insert(userId, group.accountType);
            m_groupRecords.insert(record.id, record);
            continue;
        }
        const TreeReply::PicturePath path = TreeReply::parsePicturePath(line);
        if (path.file.isEmpty())
            continue;
        const QString title = path.title();
        if (!path.station.isEmpty()) {
            StationEntry &entry = m_store->station(path.station);
            if (!entry.name().isEmpty() && !title.isEmpty())
                entry.appendToFirstList(
                    StationPicture::pathEntry(title, line, entry.numberValue()));
            continue;
        }
        const QString folder = path.folders.join(QLatin1Char('|'));
        if (!folder.isEmpty())
            folders.append(folder);
        if (!title.isEmpty())
            pictureLines.append(folder + QLatin1Char(',') + title + QLatin1Char(',') + line);
    }

    const QStringList keys = m_store->stationKeysByReferenceNumber();
    for (const QString &key : keys) {
        const QString groups = m_store->station(key).groups();
        if (!m_groupRightsMode) {
            if (!groups.isEmpty())
                folders.append(groups);
            continue;
        }
        for (const QString &part : groups.split(QLatin1String("~!"))) {
            const int id = part.toInt(nullptr, 10);
            const auto record = m_groupRecords.constFind(id);
            if (record == m_groupRecords.cend())
                continue;
            QString path;
            buildGroupPath(m_groupRecords, *record, path);
            folders.append(path);
            m_groupIdByPath.insert(path, id);
            m_groupPathById.insert(id, path);
        }
    }
    folders.removeDuplicates();
    folders.sort(Qt::CaseSensitive);
    for (const QString &folder : qAsConst(folders))
        addFolder(folder);

    for (const QString &key : keys)
        addStation(key);
    sortTree();
    if (!pictureLines.isEmpty())
        addPictureItems(pictureLines);
    m_store->setGroupMap(m_groupRecords);
}

void SmartTreeView::subscribeStatusTags(const TreeReply &reply)
{
    if (reply.statusTags.isEmpty())
        return;
    QStringList names;
    for (const TreeReply::StatusTag &tag : reply.statusTags) {
        // The field key stands in for the server's reference until the server answers.
        m_store->processSubscription(tag.name, tag.fieldKey, QStringLiteral("0"));
        names.append(tag.name);
    }
    // The subscription holds the references; the request goes through the link of this reply.
    m_statusTags.subscribe(names);
    callLink("RequestTagRefs", Q_ARG(QStringList, names));
}

void SmartTreeView::finishReply()
{
    {
        const QSignalBlocker blocker(m_ui->pbToggleDetails);
        m_ui->pbToggleDetails->setChecked(true);
    }
    m_ui->tabWidget->show();
    callMainWindow("TreeviewDone");
}

void SmartTreeView::addFolder(const QString &path)
{
    QString current;
    QTreeWidgetItem *parent = nullptr;
    for (const QString &name : path.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        current = current.isEmpty() ? name : current + QLatin1Char('|') + name;
        if (QTreeWidgetItem *existing = m_groupItems.value(current)) {
            parent = existing;
            continue;
        }
        auto *folder = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_ui->treeWidget);
        folder->setText(0, name);
        folder->setIcon(0, QIcon(QStringLiteral(":/groep")));
        m_groupItems.insert(current, folder);
        addSearchWord(name, folder);
        parent = folder;
    }
}

QTreeWidgetItem *SmartTreeView::stationParent(const QString &folder) const
{
    const QString path = folder.split(QLatin1Char('|'), Qt::SkipEmptyParts).join(QLatin1Char('|'));
    if (QTreeWidgetItem *item = m_groupItems.value(path))
        return item;
    // An unknown folder: the first folder at the top; the top level itself when there is none,
    // so that the station still shows.
    const QTreeWidget *tree = m_ui->treeWidget;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toString().isEmpty())
            return item;
    }
    return nullptr;
}

void SmartTreeView::addStation(const QString &key)
{
    if (!m_groupRightsMode) {
        addStationToFolder(key);
        return;
    }
    if (!addStationToGroups(key))
        return;
    // From here on the store's group text is the path of the station's first group.
    StationEntry &entry = m_store->station(key);
    const auto first = m_groupRecords.constFind(
        entry.groups().section(QLatin1String("~!"), 0, 0).toInt(nullptr, 10));
    if (first == m_groupRecords.cend())
        return;
    QString path;
    buildGroupPath(m_groupRecords, *first, path);
    entry.setGroups(path);
}

void SmartTreeView::AddLokatie(const QString &lokRef)
{
    if (addStationToFolder(DBMemory::stationKey(lokRef)))
        sortTree();
}

void SmartTreeView::AddLokatie_WVKService(const QString &lokRef)
{
    if (addStationToGroups(DBMemory::stationKey(lokRef)))
        sortTree();
}

bool SmartTreeView::addStationToFolder(const QString &key)
{
    if (!m_store || key.isEmpty() || m_store->station(key).name().isEmpty())
        return false;
    makeStatusObject(key);
    const QString groups = m_store->station(key).groups();
    addStationItem(key, groups.isEmpty() ? tr("Main") : groups);
    return true;
}

bool SmartTreeView::addStationToGroups(const QString &key)
{
    if (!m_store || key.isEmpty() || m_store->station(key).name().isEmpty())
        return false;
    makeStatusObject(key);
    const QString groups = m_store->station(key).groups();
    const int number = m_store->station(key).numberValue();
    for (const QString &part : groups.split(QLatin1String("~!"))) {
        const int id = part.toInt(nullptr, 10);
        QString folder = m_groupPathById.value(id, part);
        const auto record = m_groupRecords.find(id);
        if (record != m_groupRecords.end() && record->id > 0)
            record->stations.append(number);
        if (folder.isEmpty())
            folder = tr("Main");
        addStationItem(key, folder);
    }
    return true;
}

void SmartTreeView::makeStatusObject(const QString &key)
{
    const StationEntry &entry = m_store->station(key);
    const QString fieldTag = entry.fieldTag(QStringLiteral("ALTVTOT"));
    if (fieldTag.isEmpty())
        return;
    const int number = entry.numberValue();
    const QString tag = TreeReply::statusTagName(number, "ALTVTOT");
    m_store->processSubscription(tag, fieldTag, QString::number(entry.fourthNumber()));
    // One object per station, holding one reference, however often the station comes.
    if (m_statusObjects.contains(key))
        return;
    const QString expression = QLatin1Char('@') + tag;
    auto *object = new tofObject(this);
    object->setTagName(key);
    object->setAltTagName(expression);
    object->alfanumeric = 0;
    object->characters = statusValueLength;
    object->xl = float(number);
    object->yl = float(number);
    m_store->evaluateObject(object);
    m_statusObjects.insert(key, object);
    m_store->registerObjectExpression(QLatin1String(updateListName), expression, object);
    m_store->addTagReference(tag);
}

void SmartTreeView::addStationItem(const QString &key, const QString &folder)
{
    const StationEntry &entry = m_store->station(key);
    QTreeWidgetItem *parent = stationParent(folder);
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_ui->treeWidget);
    item->setData(0, Qt::UserRole, key);
    const QString text = itemText(entry.referenceNumber(), entry.name());
    item->setText(0, text);
    m_stationItems.insert(key, item);
    addSearchWord(text, item);
    if (!entry.label().isEmpty())
        addSearchWord(entry.label(), item);

    const bool inAlarm = entry.fourthNumber() >= 1;
    const bool hasPictures = entry.firstListCount() > 0;
    QString icon;
    if (inAlarm)
        icon = hasPictures ? QStringLiteral(":/station_storing")
                           : QStringLiteral(":/station_error_config_error");
    else
        icon = hasPictures ? QStringLiteral(":/station_normal")
                           : QStringLiteral(":/station_config_error");
    item->setIcon(0, QIcon(icon));
    item->setData(1, Qt::UserRole, inAlarm ? 1 : 0);
    if (!inAlarm)
        return;
    for (QTreeWidgetItem *folderItem = parent; folderItem; folderItem = folderItem->parent())
        folderItem->setIcon(0, QIcon(QStringLiteral(":/groep_storing")));
}

QString SmartTreeView::itemText(int referenceNumber, const QString &name)
{
    return QStringLiteral("%1 ").arg(referenceNumber, itemNumberWidth, 10, QLatin1Char('0')) + name;
}

void SmartTreeView::sortTree()
{
    m_ui->treeWidget->sortItems(0, Qt::AscendingOrder);
}

void SmartTreeView::buildGroupPath(const QMap<int, GroupRecord> &groups, const GroupRecord &group,
                                   QString &path)
{
    QSet<int> visited;
    for (const GroupRecord *level = &group; level;) {
        path = path.isEmpty() ? level->name : level->name + QLatin1Char('|') + path;
        visited.insert(level->id);
        const auto parent = groups.constFind(level->parentId);
        // A parent loop ends where it would come back.
        level = level->parentId >= 1 && parent != groups.cend() && !visited.contains(parent->id)
                    ? &parent.value()
                    : nullptr;
    }
}

void SmartTreeView::releaseStatusTags()
{
    for (tofObject *object : qAsConst(m_statusObjects)) {
        QString tag = object->stringSource;
        if (tag.startsWith(QLatin1Char('@')))
            tag.remove(0, 1);
        QString tagRef;
        if (m_store && !tag.isEmpty())
            m_store->releaseTag(tag, tagRef);
        delete object;
    }
    m_statusObjects.clear();
    // Also takes the list "Treeview" out of the store. The server keeps sending the tags: the
    // tree asks for them again when it is built anew.
    m_statusTags.release();
}

void SmartTreeView::clearTree()
{
    m_groupItems.clear();
    m_stationItems.clear();
    m_searchItems.clear();
    m_ui->treeWidget->clear();
    releaseStatusTags();

    m_ui->tabWidget->setCurrentWidget(m_ui->statusTab);
    updateDetails(-1, QString());
    if (m_store && m_store->user().id() < 1) {
        const QSignalBlocker blocker(m_ui->pbToggleDetails);
        m_ui->pbToggleDetails->setChecked(false);
        m_ui->tabWidget->hide();
    }
    m_trendButtons.clear();
    m_reportButtons.clear();
    m_searchBox->clearAll();

    m_groupRightsMode = false;
    m_groupRecords.clear();
    m_groupIdByPath.clear();
    m_groupPathById.clear();
}

void SmartTreeView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        m_ui->treeWidget->setHeaderLabels({tr("Station/group")});
        m_searchBox->setPlaceholderText(tr("Search..."));
        m_itemMenu->actions().constFirst()->setText(tr("Delete"));
    }
    QWidget::changeEvent(event);
}
