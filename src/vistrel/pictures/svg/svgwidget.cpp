// Copyright (c) Vistrel developers
#include "pictures/svg/svgwidget.h"

#include "core/safefilename.h"
#include "data/dbmemory.h"
#include "host/displayhost.h"
#include "net/requestprogress.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "pictures/common/graphmakers.h"
#include "pictures/svg/embeddedsvgviewer.h"
#include "pictures/svg/engine/svgfillableshape.h"
#include "pictures/svg/engine/svgfillstyle.h"
#include "pictures/svg/engine/svgrenderer.h"
#include "pictures/svg/engine/svgstrokestyle.h"
#include "pictures/svg/engine/svgstructurenode.h"
#include "pictures/svg/engine/svgtext.h"
#include "pictures/svg/engine/svgtinydocument.h"
#include "pictures/svg/logging.h"
#include "pictures/svg/svgbindings.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofobject.h"
#include "ui_svgwidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using vsvg::QSvgNode;

namespace {

// Shows one SVG picture and keeps it in step with the tag values. The bytes come from the
// program's folder, the cache or a request and pass through receiveFile, which has SvgBindings
// rewrite them and registers the tags; loadPicture3 then loads the drawing, evaluates the records
// and starts the blinking. From then on a tick evaluates the records that are due, writes them
// into the SVG nodes and repaints where the drawn state changed. The write targets point at
// records and nodes they do not own, so they are dropped before either is replaced. Setpoints,
// menu commands and the opening of other pictures are posted to the owner window.
constexpr int closeIconWidth = 8;
constexpr int closeButtonSide = 16;
// Splits a file name from its suffix: receiveFile compares the part before it, so "pump.svg#12"
// matches the picture file "pump.svg".
const QLatin1Char stationMark('#');

// Goes by the prefix alone and minds the case: "SYSTEM.LOKATIE" and "LOCAL.x" are local,
// "system.x" is not.
bool isLocalTag(const QString &tag)
{
    return tag.startsWith(QLatin1String("SYSTEM")) || tag.startsWith(QLatin1String("LOCAL"));
}

// An empty or unknown code fills from the bottom up, which is also what a new WriteTarget starts
// with. The codes must match exactly, so "tb" counts as unknown.
int fillDirection(const QString &fillStyle)
{
    if (fillStyle == QLatin1String("TB"))
        return QSvgNode::TopDown;
    if (fillStyle == QLatin1String("LR"))
        return QSvgNode::LeftRight;
    if (fillStyle == QLatin1String("RL"))
        return QSvgNode::RightLeft;
    return QSvgNode::BottomUp;
}

/// Ellipses take fill levels like circles.
bool setFillLevel(QSvgNode *node, double fraction, int direction)
{
    // The cast holds only for the kinds listed. Any other kind takes no level and gives false, and
    // writeRecord then notes that none was drawn.
    switch (node->kind()) {
    case QSvgNode::Kind::Rect:
    case QSvgNode::Kind::Circle:
    case QSvgNode::Kind::Ellipse:
    case QSvgNode::Kind::Path:
    case QSvgNode::Kind::Polygon:
        static_cast<vsvg::QSvgFillableShape *>(node)->setFillLevel(fraction, direction);
        return true;
    default:
        return false;
    }
}

/// Every node that holds a fill or stroke in its own style set, by that property: a changed
/// property changes everything drawn under those nodes.
void indexPropertyUsers(const QSvgNode *node,
                        QHash<const vsvg::QSvgStyleProperty *, QVector<const QSvgNode *>> &users)
{
    // The key is the address of the property: nodes that share one fill object end up in one list,
    // while equal colours in separate objects stay apart.
    const vsvg::QSvgStyleSet &style = node->styleSet();
    if (style.fill)
        users[style.fill.get()].append(node);
    if (style.stroke)
        users[style.stroke.get()].append(node);
    // Only structure nodes have children, and the cast below is valid for them alone.
    if (!QSvgNode::isStructure(node))
        return;
    const auto &children = static_cast<const vsvg::QSvgStructureNode *>(node)->children();
    for (const QSvgNode *child : children)
        indexPropertyUsers(child, users);
}
} // namespace

/// What a binding made its node show at the last write.
struct SvgWidget::DrawnState
{
    QString text;
    bool visible = true;
    // -1 means that no level was drawn. The stroke progress and the move fraction use -1 in the
    // same way.
    double fillFraction = -1;
    int fillDirection = 0;
    QColor fill;
    QColor stroke;
    double rotation = 0;
    QPointF rotationCentre;
    double strokeProgress = -1;
    double moveFraction = -1;
    bool written = false; ///< false until the first write, which repaints everything

    bool sameShapeAs(const DrawnState &other) const
    {
        // The colours are left out because writeRecord compares them separately: a colour may be
        // shared with other nodes, while the values here concern this node alone. Numbers are
        // compared exactly, so even the smallest change repaints.
        return text == other.text && visible == other.visible &&
               fillFraction == other.fillFraction && fillDirection == other.fillDirection &&
               rotation == other.rotation && rotationCentre == other.rotationCentre &&
               strokeProgress == other.strokeProgress && moveFraction == other.moveFraction;
    }
};

/// One record with the node it writes into, that node's fill and stroke and what it drew.
struct SvgWidget::WriteTarget
{
    // Record and node are borrowed, from the bindings and from the loaded drawing.
    // forgetWriteTargets must run before one of them goes.
    tofObject *record = nullptr;
    QSvgNode *node = nullptr;
    // Null when the node finds no such property; the colours of a table then have nowhere to go
    // and cause no repaint.
    vsvg::QSvgStyleProperty *fill = nullptr;
    vsvg::QSvgStyleProperty *stroke = nullptr;
    // Owned by m_drawn, so the targets have to be dropped before that is cleared.
    DrawnState *drawn = nullptr;
    /// Whether the node alone draws with its fill or stroke: its own area is then all that
    /// property's change repaints.
    bool fillOnlyHere = false;
    bool strokeOnlyHere = false;
    /// The record's fill style the direction was read from, to read it again only when changed.
    QString fillStyle;
    int fillDirection = QSvgNode::BottomUp;
};

// Outside any namespace, as the resource macro asks.
static void initSvgPictureResources()
{
    // Resources in a static library are not registered by themselves; without this call their ":/"
    // paths would not resolve.
    Q_INIT_RESOURCE(svgpictures);
}

// Builds the window, starts the arrival timer and takes the picture from the first source that
// delivers it. Without a data store it stops after the layout: no timer runs and no picture is
// asked for.
SvgWidget::SvgWidget(TcpClient *serverLink, DBMemory *dataStore, int stationNumber,
                     const QString &pictureName, bool useChartTrends, QWidget *owner, int iconSize,
                     SvgWidget *hostPicture)
    : PictureWindow(serverLink, dataStore, stationNumber, pictureName, owner, iconSize)
    , m_ui(std::make_unique<Ui::SvgWidget>())
    , m_hostPicture(hostPicture)
    , m_useChartTrends(useChartTrends)
{
    initSvgPictureResources();
    m_ui->setupUi(this);
    m_ui->lblNote->hide();
    setWindowIcon(QIcon(QStringLiteral(":/station_normal")));
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    m_viewer = new EmbeddedSvgViewer(this, dataStore);
    // Queued: the actions may close this window, and with it the viewer that reports the click.
    connect(m_viewer, &EmbeddedSvgViewer::nodeClicked, this, &SvgWidget::nodeClicked,
            Qt::QueuedConnection);
    m_ui->horizontalLayout_2->insertWidget(0, m_viewer, 1);
    // The picture keeps two thirds of the height beside a station graph.
    m_ui->verticalLayout_3->setStretch(0, 2);
    m_ui->verticalLayout_3->setStretch(1, 1);
    if (!m_dataStore)
        return;

    readStationFromName();
    m_arrivalTimer = new QTimer(this);
    // Fires at most once per start. loadPicture3 stops it when the picture is up, and m_shown is
    // tested again at the timeout.
    m_arrivalTimer->setSingleShot(true);
    connect(m_arrivalTimer, &QTimer::timeout, this, [this] {
        if (!m_shown)
            showNote(tr("The picture %1 did not arrive.").arg(pictureFileName()));
    });
    m_arrivalTimer->start(arrivalTimeoutMs);

    const QString base = pictureFileName();
    QByteArray bytes;
    // A source that fails to read falls through to the next one: the program's folder in design
    // mode, then the cache, then a request.
    if (m_dataStore->designMode() && readLocalFile(base, &bytes))
        receiveFile(base, bytes);
    else if (m_dataStore->useCache() && m_dataStore->isFileCached(base) &&
             m_dataStore->readCachedFile(base, true, bytes))
        receiveFile(base, bytes);
    else
        requestPicture();
    createStatusRecords(m_stationNumber, m_stationNumber);
}

SvgWidget::~SvgWidget()
{
    // Sub-pictures go with the window's children; they must not call back into it then.
    for (const SubPicture &sub : qAsConst(m_subPictures)) {
        if (sub.window)
            disconnect(sub.window, nullptr, this, nullptr);
    }
    // Runs while the bindings still hold the list of close actions, and with `direct` set, unlike
    // the open actions in loadPicture3.
    if (m_bindings)
        runActions(m_bindings->closeActions(), true);
    deleteStationToolbar();
    // Answers that still arrive are dropped from here on.
    m_registration.reset();
    // The order matters: first the tags go back to the store, then the targets that point at the
    // records, and only then the bindings that own those records.
    releasePictureTags();
    forgetWriteTargets();
    m_bindings.reset();
    releaseStatusRecords();
    stopBlinking();
    // The viewer is a child and would go with the window anyway. Deleting it here ends it while
    // the members of this object still exist.
    delete m_viewer;
    m_viewer = nullptr;
}

QWidget *SvgWidget::pictureWidget() const
{
    return m_viewer;
}

// Gives an empty map before a picture has come, so callers need no null test. The reference holds
// until receiveFile or the destructor replaces the bindings.
const QMap<QString, tofObject *> &SvgWidget::bindings() const
{
    static const QMap<QString, tofObject *> none;
    return m_bindings ? m_bindings->records() : none;
}

QString SvgWidget::note() const
{
    // isVisibleTo asks whether the note would show if this window did, so the text is also
    // returned while the window itself is hidden.
    return m_ui->lblNote->isVisibleTo(this) ? m_ui->lblNote->text() : QString();
}

// Gives false and leaves `bytes` untouched when the name is refused or the file does not open. An
// empty file counts as read.
bool SvgWidget::readLocalFile(const QString &name, QByteArray *bytes) const
{
    // Design mode reads plain names inside the program's folder only.
    const QString safe = safeBaseName(name);
    if (safe.isEmpty())
        return false;
    QFile file(QDir(QCoreApplication::applicationDirPath()).filePath(safe));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

// Takes in the picture as well as the files it names. The picture gets new bindings and tags, then
// either its files are asked for or loadPicture3 is queued; another file goes to the cache. A
// picture without bytes, or one that is no XML, ends in the note.
void SvgWidget::receiveFile(const QString &fileName, const QByteArray &Qb)
{
    if (!m_dataStore)
        return;
    // Only the picture asked for is the picture; SVG images it names are only stored.
    if (fileName.section(stationMark, 0, 0).compare(pictureFileName(), Qt::CaseInsensitive) != 0) {
        // The bindings are tested last on purpose: a file that comes before the picture is still
        // stored, only the marking needs records.
        if (!Qb.isEmpty() && m_dataStore->writeCachedFile(fileName, true, Qb) && m_bindings) {
            // A table that comes late: the colours and texts follow it at the next tick.
            const auto &records = m_bindings->records();
            for (auto it = records.cbegin(); it != records.cend(); ++it)
                m_changedRecords.insert(it.key());
        }
        return;
    }
    // With the cache in use, a copy that is already there stays as it is; in all other cases the
    // received bytes are written over it.
    if (!Qb.isEmpty() && (!m_dataStore->useCache() || !m_dataStore->isFileCached(fileName)))
        m_dataStore->writeCachedFile(fileName, true, Qb);

    // A picture received again replaces the bindings of the first.
    releasePictureTags();
    // The targets point at the records of the old bindings, which the assignment below destroys.
    forgetWriteTargets();
    m_bindings = std::make_unique<SvgBindings>(this, m_stationNumber, m_pictureName,
                                               m_dataStore->userId());
    m_prepared = Qb.isEmpty() ? QByteArray() : m_bindings->prepare(Qb);
    // The location, the window mode, the references and the files are read from the picture by
    // prepare(), so they may be fetched only after it.
    m_locationNumber = m_bindings->locationNumber();
    m_detachMode = m_bindings->detachMode();
    if (m_prepared.isEmpty()) {
        showNote(tr("The picture %1 cannot be shown.").arg(pictureFileName()));
        return;
    }
    registerTags(m_bindings->references());
    const QStringList files = m_bindings->files();
    // Design mode takes the files from the program's folder, with a link or without one.
    if (!files.isEmpty() && (m_serverLink || m_dataStore->designMode())) {
        requestFiles(files);
        return;
    }
    // Queued, since this may run inside the constructor: the loading then waits until the event
    // loop is reached.
    QMetaObject::invokeMethod(this, &SvgWidget::loadPicture3, Qt::QueuedConnection);
}

// Reads entries such as "pump1|A.B|C.D": the first part is the element id, the others are its
// tags. Each tag is tied to its element and added to the store, and those with a server side are
// then requested together.
void SvgWidget::registerTags(const QStringList &references)
{
    // The records are the store's targets, as a TOF picture's objects are: a change of their
    // tags marks them due, and the tick evaluates and writes them. They take their
    // registrations with them when the bindings go.
    PictureObjectEvaluator &evaluator = PictureObjectEvaluator::of(*m_dataStore);
    QStringList allTags;
    for (const QString &entry : references) {
        QStringList parts = entry.split(QLatin1Char('|'));
        const QString id = parts.takeFirst();
        // Doubled or trailing bars, as in "pump1|A.B||", leave empty parts that name no tag.
        parts.removeAll(QString());
        if (parts.isEmpty() || id.isEmpty())
            continue;
        if (tofObject *record = m_bindings ? m_bindings->record(id) : nullptr) {
            // The tick repaints what changed in one go, so the record must not do it on its own.
            record->repaintOnChange = false;
            evaluator.registerObjectTags(m_pictureName, record, parts);
        }
        for (const QString &tag : qAsConst(parts)) {
            m_tagElements.insert(tag, id);
            // Counted per element: two elements with the same tag add it twice. releasePictureTags
            // releases once per entry of m_tagElements, which keeps both sides even.
            m_dataStore->addTag(tag);
            // The client's own system tags and the picture's local ones have no server side.
            if (!isLocalTag(tag))
                allTags.append(tag);
        }
    }
    allTags.removeDuplicates();
    if (allTags.isEmpty())
        return;
    // Values cached when a picture was released can fill the gap until the server answers.
    m_dataStore->restoreCachedTagValues(allTags);
    requestTagRefs(allTags);
}

void SvgWidget::requestFiles(QStringList files)
{
    // The folder's files overwrite cached ones. A file the folder lacks is passed over here and
    // counts as missing below unless it is cached.
    if (m_dataStore->designMode()) {
        for (const QString &file : qAsConst(files)) {
            QByteArray bytes;
            if (readLocalFile(file, &bytes))
                m_dataStore->writeCachedFile(file, true, bytes);
        }
    }
    // One request per missing file, however often the picture names it.
    QStringList missing;
    for (const QString &file : qAsConst(files)) {
        // Names that differ only in case are one file: "Pump.ini" and "pump.ini" give a single
        // request.
        if (!m_dataStore->isFileCached(file) && !missing.contains(file, Qt::CaseInsensitive))
            missing.append(file);
    }
    // Without a link nobody answers: the picture shows with what the folder held.
    if (missing.isEmpty() || !m_serverLink) {
        QMetaObject::invokeMethod(this, &SvgWidget::loadPicture3, Qt::QueuedConnection);
        return;
    }
    requestPartFiles(missing, pictureFileName());
}

void SvgWidget::loadPicture3()
{
    if (!m_dataStore || m_prepared.isEmpty())
        return;
    // A new load replaces the nodes, so everything built on their addresses goes first: the
    // targets, what was drawn and the index of shared properties.
    forgetWriteTargets();
    m_drawn.clear();
    m_propertyUsers.clear();
    if (!m_viewer->load(m_prepared)) {
        showNote(tr("The picture %1 cannot be shown.").arg(pictureFileName()));
        return;
    }
    m_shown = true;
    // After the load, because the index holds addresses from the new drawing, and before
    // evaluateObjects, whose write targets consult it.
    indexPropertyUsers(m_viewer->renderer()->document(), m_propertyUsers);
    if (m_arrivalTimer)
        m_arrivalTimer->stop();
    m_ui->lblNote->hide();
    m_viewer->show();
    // The station's own values first, so that the first paint shows them.
    applyStationIni();
    evaluateObjects();
    buildStationParts();
    if (m_detachMode > 0)
        leaveTabs();

    startBlinking(blinkIntervalMs);
    // Comes last, when the drawing, the graph and the tool bar are in place.
    runActions(m_bindings->openActions(), false);
}

// The picture's own location goes before the station: location 7 at station 12 names the graph
// after 7. With neither above 0 the name is empty and no graph is made.
QString SvgWidget::graphName() const
{
    if (!showsStationGraph())
        return {};
    if (m_locationNumber > 0)
        return threeDigits(m_locationNumber);
    return m_stationNumber > 0 ? threeDigits(m_stationNumber) : QString();
}

void SvgWidget::buildStationParts()
{
    // A second load replaces the graph and the tool bar of the first.
    removeGraphPanel(m_ui->verticalLayout_2);
    const QString graph = graphName();
    if (!graph.isEmpty())
        addGraphPanel(graphmakers::makeStationGraph(this, m_serverLink.data(), m_dataStore, graph,
                                                    m_useChartTrends,
                                                    std::max(0, m_stationNumber)),
                      m_ui->verticalLayout_2);
    rebuildStationToolbar(m_ui->horizontalLayout);
}

void SvgWidget::leaveTabs()
{
    leaveTab();
    // Changing the parent hides a widget in Qt, and so does setting its window flags. Both ways
    // out of here therefore end in a show(), the first one inside embedSubPicture.
    setParent(m_owner);
    if (m_hostPicture) {
        m_hostPicture->embedSubPicture(this);
        return;
    }
    setWindowFlags(Qt::Window);
    resize(sizeHint());
    show();
}

// Note and drawing take turns: the viewer is hidden here, and loadPicture3 swaps them back when a
// later load succeeds.
void SvgWidget::showNote(const QString &text)
{
    qCWarning(lcSvgWindow) << "picture" << m_pictureName << "not shown";
    m_viewer->hide();
    m_ui->lblNote->setText(text);
    m_ui->lblNote->show();
}

// An entry whose window has been destroyed counts as absent, since its guarded pointer is null by
// then.
bool SvgWidget::hasSubPicture(const QString &name) const
{
    const auto found = m_subPictures.constFind(name);
    return found != m_subPictures.cend() && found->window;
}

QStringList SvgWidget::subPictures() const
{
    return m_subPictures.keys();
}

// Puts `sub` into a column of its own beside the picture, below a close button. Entries are kept
// by picture name, so just a PictureWindow with a name is entered in m_subPictures.
void SvgWidget::embedSubPicture(QWidget *sub)
{
    if (!sub)
        return;
    sub->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout;
    auto *button = new QPushButton(this);
    button->setIcon(QIcon(QIcon(QStringLiteral(":/close")).pixmap(closeIconWidth)));
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    button->setMaximumSize(closeButtonSide, closeButtonSide);
    button->setToolTip(tr("Close"));
    column->addWidget(button, 0, Qt::AlignRight);
    const auto *picture = qobject_cast<PictureWindow *>(sub);
    const QString name = picture ? picture->pictureName() : QString();
    connect(button, &QPushButton::clicked, this, [this, name] { closeMe(name); });
    column->addWidget(sub);
    if (!name.isEmpty()) {
        // Has to run before the insert, or closeMe would find the new window under this name and
        // delete it.
        closeMe(name); // an older one of the same name makes room
        m_subPictures.insert(name, SubPicture{sub, button, column});
        // A sub-picture closed from elsewhere (closeSvgWidget) takes its button with it.
        connect(sub, &QObject::destroyed, this, [this, name] { closeMe(name); });
    }
    m_ui->horizontalLayout_2->addLayout(column);
    sub->show();
}

void SvgWidget::closeMe(const QString &name)
{
    const auto found = m_subPictures.find(name);
    if (found == m_subPictures.end())
        return;
    // Copied out and erased before anything is deleted. Deleting the window emits destroyed, which
    // is tied to closeMe; the disconnect stops that, and a second call would find no entry.
    const SubPicture sub = found.value();
    m_subPictures.erase(found);
    if (sub.window) {
        disconnect(sub.window, nullptr, this, nullptr);
        delete sub.window.data();
    }
    if (sub.closeButton)
        sub.closeButton->deleteLater(); // it may be the sender
    // removeItem takes the column out of the row but does not delete it, so that is done by hand.
    m_ui->horizontalLayout_2->removeItem(sub.layout);
    delete sub.layout;
}

// Evaluates every record whether it is due or not, so that the first paint is complete. It needs
// the data store, which loadPicture3 tests beforehand.
void SvgWidget::evaluateObjects()
{
    if (!m_bindings)
        return;
    m_changedRecords.clear();
    PictureObjectEvaluator &evaluator = PictureObjectEvaluator::of(*m_dataStore);
    const auto &records = m_bindings->records();
    for (auto it = records.cbegin(); it != records.cend(); ++it)
        evaluator.evaluateObject(it.value());
    writeRecords();
}

// Handles the records that receiveFile marked for a file that came late. Those with changed tags
// carry their own mark and are evaluated in writeRecords.
void SvgWidget::evaluateChanges()
{
    if (!m_bindings || !m_dataStore)
        return;
    PictureObjectEvaluator &evaluator = PictureObjectEvaluator::of(*m_dataStore);
    for (const QString &id : qAsConst(m_changedRecords)) {
        if (tofObject *record = m_bindings->record(id))
            evaluator.evaluateObject(record);
    }
    m_changedRecords.clear();
}

void SvgWidget::writeRecords()
{
    if (!m_writeTargetsBuilt)
        buildWriteTargets();
    QVector<QRect> changed;
    QVector<EmbeddedSvgViewer::ChangedNode> nodes;
    // A tick commonly changes most elements, each asking for its own area.
    changed.reserve(m_writeTargets.size());
    nodes.reserve(m_writeTargets.size());
    PictureObjectEvaluator *evaluator =
        m_dataStore ? &PictureObjectEvaluator::of(*m_dataStore) : nullptr;
    // Records that are not due are written as well, because blinking changes what they show
    // without a new value.
    for (WriteTarget &target : m_writeTargets) {
        if (target.record->evaluationDue && evaluator)
            evaluator->evaluateObject(target.record);
        writeRecord(target, &changed, &nodes);
    }
    m_viewer->repaintChanged(changed, nodes);
}

// Pairs each record with its node once, so that a tick needs no lookup by id. A record whose id is
// not in the drawing gets no target.
void SvgWidget::buildWriteTargets()
{
    m_writeTargets.clear();
    m_writeTargetsBuilt = true;
    if (!m_bindings)
        return;
    const auto &records = m_bindings->records();
    m_writeTargets.reserve(records.size());
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        QSvgNode *node = m_viewer->nodeById(it.key());
        if (!node || !it.value())
            continue;
        // Kept apart from the targets: when only those are rebuilt, the last drawn state is still
        // known and unchanged nodes need no repaint.
        std::shared_ptr<DrawnState> &drawn = m_drawn[it.key()];
        if (!drawn)
            drawn = std::make_shared<DrawnState>();
        WriteTarget target;
        target.record = it.value();
        target.node = node;
        target.fill = node->findProperty(vsvg::QSvgStyleProperty::Kind::Fill);
        target.stroke = node->findProperty(vsvg::QSvgStyleProperty::Kind::Stroke);
        target.fillOnlyHere = usedOnlyBy(target.fill, node);
        target.strokeOnlyHere = usedOnlyBy(target.stroke, node);
        target.drawn = drawn.get();
        m_writeTargets.append(target);
    }
}

// True only if this node holds the property itself and no other node does. A fill that a group
// holds is indexed under the group, so its child gets false, as does a node without the property.
bool SvgWidget::usedOnlyBy(const vsvg::QSvgStyleProperty *property, const QSvgNode *node) const
{
    const auto users = m_propertyUsers.constFind(property);
    return users != m_propertyUsers.cend() && users->size() == 1 && users->constFirst() == node;
}

void SvgWidget::forgetWriteTargets()
{
    m_writeTargets.clear();
    m_writeTargetsBuilt = false;
}

// Writes the values the record has now and repaints at once; the record's expressions are not
// evaluated here.
void SvgWidget::evaluateObject(const QString &svgRefId)
{
    QVector<QRect> changed;
    QVector<EmbeddedSvgViewer::ChangedNode> nodes;
    writeRecord(svgRefId, &changed, &nodes);
    m_viewer->repaintChanged(changed, nodes);
}

void SvgWidget::writeRecord(const QString &id, QVector<QRect> *changed,
                            QVector<EmbeddedSvgViewer::ChangedNode> *nodes)
{
    if (!m_writeTargetsBuilt)
        buildWriteTargets();
    QSvgNode *node = m_viewer->nodeById(id);
    tofObject *record = m_bindings ? m_bindings->record(id) : nullptr;
    if (!node || !record)
        return;
    // The target is looked up because it carries the drawn state, without which the change could
    // not be judged.
    const auto found = std::find_if(m_writeTargets.begin(), m_writeTargets.end(),
                                    [node, record](const WriteTarget &target) {
                                        return target.node == node && target.record == record;
                                    });
    if (found != m_writeTargets.end())
        writeRecord(*found, changed, nodes);
}

// Works in two steps: the values go into the node while `state` collects them, then `state` is
// compared with the last write to choose the areas. What the record does not bind keeps its
// default in `state` and so compares as equal.
void SvgWidget::writeRecord(WriteTarget &target, QVector<QRect> *changed,
                            QVector<EmbeddedSvgViewer::ChangedNode> *nodes)
{
    QSvgNode *node = target.node;
    const tofObject *record = target.record;
    DrawnState state;
    if (!record->stringSource.isEmpty() && node->kind() == QSvgNode::Kind::Text) {
        // The second text takes its turn in the blink phase; a record without one keeps its value
        // text in both phases.
        state.text = m_blinkPhase && !record->secondText.isEmpty() ? record->secondText
                                                                    : record->valueText;
        static_cast<vsvg::QSvgText *>(node)->setValueText(state.text);
    }
    if (record->visibleEnabled > 0)
        node->setVisible(record->visibleState);
    // Read back from the node, so the comparison also holds for a record that does not bind
    // visibility.
    state.visible = node->isVisible();
    // toInt gives 0 for text that is no number, so such a value disables the node.
    if (!record->enableSource.isEmpty())
        node->setEnabled(record->enableValue.toInt() > 0);
    // With limits 20 and 120 the range is 100, and a level of 70 gives (70 - 20) / 100 = 0.5.
    // Equal limits are passed over, as they would divide by zero.
    const double range = record->fillMaxValue - record->fillMinValue;
    if (!record->fillStyle.isEmpty() && range != 0) {
        // isSharedWith compares the string buffers, not the characters. Equal text in another
        // buffer merely costs one more call of fillDirection, and the copy kept here holds the
        // buffer alive, so its address cannot be reused.
        if (!record->fillStyle.isSharedWith(target.fillStyle)) {
            target.fillStyle = record->fillStyle;
            target.fillDirection = fillDirection(record->fillStyle);
        }
        state.fillFraction = (record->fillLevel - record->fillMinValue) / range;
        state.fillDirection = target.fillDirection;
        if (!setFillLevel(node, state.fillFraction, state.fillDirection))
            state.fillFraction = -1;
    }
    // Both stay null without a colour table, and the colour tests further down then ignore them.
    vsvg::QSvgStyleProperty *fill = nullptr;
    vsvg::QSvgStyleProperty *stroke = nullptr;
    if (record->hasColorTable) {
        const bool blinking = m_blinkPhase && record->blink;
        state.fill = blinking ? record->tableBlinkColor : record->tableFillColor;
        state.stroke = blinking ? record->tableBlinkColor : record->tableLineColor;
        fill = target.fill;
        if (fill)
            static_cast<vsvg::QSvgFillStyle *>(fill)->setPaintColor(state.fill);
        stroke = target.stroke;
        if (stroke)
            static_cast<vsvg::QSvgStrokeStyle *>(stroke)->setPaintColor(state.stroke);
    }
    if (!record->rotationSource.isEmpty()) {
        state.rotation = record->rotation;
        state.rotationCentre = QPointF(record->rotationCenterX, record->rotationCenterY);
        node->setRotation(state.rotation);
        node->setRotationCenter(state.rotationCentre);
    }
    if (!record->strokeFillSource.isEmpty()) {
        state.strokeProgress = record->strokeFill;
        node->setStrokeProgress(state.strokeProgress);
    }
    if (!record->moveSource.isEmpty()) {
        // A position outside the path is held at its ends: -0.2 writes 0 and 1.4 writes 1.
        state.moveFraction = std::clamp(record->movePosition, 0.0, 1.0);
        node->setMoveFraction(state.moveFraction);
    }

    DrawnState &before = *target.drawn;
    const bool shapeChanged = !before.written || !before.sameShapeAs(state);
    const bool fillChanged = !before.written || before.fill != state.fill;
    const bool strokeChanged = !before.written || before.stroke != state.stroke;
    const bool colourChanged = (fillChanged && fill) || (strokeChanged && stroke);
    if (!shapeChanged && !colourChanged) {
        // The copy brings `written` = false along, so the flag must be set again after it.
        before = state;
        before.written = true;
        return;
    }
    // Where the node drew at its last paint; nothing paints it before the repaint asked here.
    const QRectF coveredF = node->coveredDeviceRect();
    // Rounds outwards, so that partly covered pixels are repainted too: an edge at 1.2 moves to 1
    // and one at 3.5 to 4.
    const QRect covered = coveredF.toAlignedRect();
    if (shapeChanged) {
        changed->append(covered);
        // A new shape may reach beyond the old area, so the node is handed on as well, together
        // with whether it covered anything before.
        nodes->append({node, covered, !coveredF.isEmpty()});
    }
    // A shared fill or stroke changes every element drawn with it; one that only this node
    // draws with repaints no more than the node's own area.
    if (fillChanged && fill && !target.fillOnlyHere)
        addPropertyArea(fill, changed);
    if (strokeChanged && stroke && !target.strokeOnlyHere)
        addPropertyArea(stroke, changed);
    // A change of colour alone repaints where the node stands; after a change of shape that area
    // is in the list already.
    if (!shapeChanged)
        changed->append(covered);
    before = state;
    before.written = true;
}

// Adds the last painted area of each node that holds the property. A property missing from the
// index adds nothing.
void SvgWidget::addPropertyArea(const vsvg::QSvgStyleProperty *property,
                                QVector<QRect> *area) const
{
    const auto users = m_propertyUsers.constFind(property);
    if (users == m_propertyUsers.cend())
        return;
    for (const QSvgNode *node : users.value())
        area->append(node->coveredDeviceRect().toAlignedRect());
}

void SvgWidget::blinkObjects()
{
    // Turned before the writing, so that this tick already shows the new phase.
    m_blinkPhase = !m_blinkPhase;
    if (!m_bindings)
        return;
    // Pushed changes marked their records due; writing evaluates them, and a table that came
    // late marks its own.
    evaluateChanges();
    writeRecords();
}

void SvgWidget::addToUpdateList(const QString &tagName, const QString &tagAct)
{
    Q_UNUSED(tagAct) // the record takes the value from the store
    // Pushes reach the records without this; the next tick shows what it evaluates.
    if (!m_bindings || !m_dataStore)
        return;
    PictureObjectEvaluator &evaluator = PictureObjectEvaluator::of(*m_dataStore);
    // One tag can belong to several elements. Their entries stand next to each other, so the loop
    // ends at the first different key.
    for (auto it = m_tagElements.constFind(tagName);
         it != m_tagElements.cend() && it.key() == tagName; ++it)
        evaluator.evaluateObject(m_bindings->record(it.value()));
}

void SvgWidget::addToUpdateList(QRectF r)
{
    // The areas to repaint come from writeRecord, so the one given here is not used.
    Q_UNUSED(r)
}

void SvgWidget::update() {}

// The signal is queued and carries only the id, so the record is looked up on delivery, in the
// bindings of that moment. An id without a record does nothing, and the record gets null in place
// of a mouse event.
void SvgWidget::nodeClicked(const QString &nodeid)
{
    if (tofObject *record = bindings().value(nodeid))
        record->mousePressEvent(nullptr);
}

void SvgWidget::sendSetpoint(const QString &tagRef, const QString &valueToBeParsed,
                             const QString &condition, const QString &ackText,
                             const QString &min, const QString &max)
{
    if (!m_dataStore || !m_owner)
        return;
    // A condition must come out at 1 or more. "0", "-1" and text that is no number, for which
    // toInt gives 0, end the call without a message.
    if (!condition.isEmpty() && m_dataStore->evaluateExpression(condition, 0).toInt() <= 0)
        return;
    if (!m_dataStore->hasPrivilege(Privilege::AcknowledgeAlarms, Access::Write)) {
        // A refused press must not look like one that went unheard.
        constexpr int warningBox = 2;
        DisplayHost::post(m_owner, [text = tr("You have no right to change this value.")](
                                       DisplayHost &host) { host.showMessage(text, warningBox); });
        return;
    }
    // With a formula the value is computed here and the limits are sent empty. Without one the
    // value is sent empty and the limits go along.
    const bool computed = !valueToBeParsed.isEmpty();
    const QString value =
        computed ? m_dataStore->evaluateExpression(valueToBeParsed, 0) : valueToBeParsed;
    const QString low = computed ? QString() : min;
    const QString high = computed ? QString() : max;
    // The lambda holds copies and not this window, so it stays valid whenever the host runs it.
    DisplayHost::post(m_owner, [tagRef, value, ackText, low, high](DisplayHost &host) {
        host.sendSetpoint(tagRef, value, ackText, low, high, DisplayHost::setpointPrivilege, 0);
    });
}

void SvgWidget::askvalSetpoint(const QString &sendTo, const QString &formulaToAppend)
{
    DisplayHost::post(m_owner, [sendTo, formulaToAppend](DisplayHost &host) {
        host.askSetpoint(sendTo, formulaToAppend);
    });
}

void SvgWidget::closeTofWidget(const QString &toClose)
{
    DisplayHost::post(m_owner, [toClose](DisplayHost &host) {
        host.closePictures(DisplayHost::PictureKind::Svg, toClose);
    });
}

void SvgWidget::openTofWidget(const QString &toOpen)
{
    DisplayHost::post(m_owner, [toOpen](DisplayHost &host) { host.openPicture(toOpen); });
}

void SvgWidget::openSubTofWidget(const QString &toOpen)
{
    if (!m_owner)
        return;
    // ".tof" anywhere in the name, in any case, opens a picture of its own; other names open as a
    // sub-picture of this window.
    if (toOpen.contains(QLatin1String(".tof"), Qt::CaseInsensitive)) {
        DisplayHost::post(m_owner, [toOpen](DisplayHost &host) { host.openPicture(toOpen); });
        return;
    }
    // The guarded pointer turns null if this window is gone by the time the host runs the call,
    // which then gets null instead of a dangling address.
    DisplayHost::post(m_owner, [toOpen, self = QPointer<QWidget>(this)](DisplayHost &host) {
        host.openSubPicture(toOpen, self.data());
    });
}

void SvgWidget::processMenuItem(const QString &action)
{
    if (!m_owner)
        return;
    // Splits at the first blank only: "show a b" becomes the command "show" with the parameter "a
    // b". An action without a blank, or with one at the very start, is passed on whole as the
    // command.
    const int blank = action.indexOf(QLatin1Char(' '));
    const QString command = blank > 0 ? action.left(blank) : action;
    const QString param = blank > 0 ? action.mid(blank + 1) : QString();
    DisplayHost::post(m_owner,
                      [command, param](DisplayHost &host) { host.runCommand(command, param); });
}

void SvgWidget::updateProgressBar(const QString &text, int percent)
{
    requestprogress::show(m_owner, text, percent);
}

void SvgWidget::runActions(const QStringList &actions, bool direct)
{
    if (actions.isEmpty())
        return;
    // A temporary tofObject built on this window runs the list, so picture actions need no record
    // from the bindings.
    tofObject runner(this);
    runner.executePictureActions(actions, direct);
}

void SvgWidget::releaseStatusRecords()
{
    if (m_dataStore)
        m_dataStore->removeItemFromUpdateList(m_pictureName);
    deleteStatusRecords();
}

// Undoes registerTags: releases each tag once per element, keeps the last values in the store's
// cache and unsubscribes the server references.
void SvgWidget::releasePictureTags()
{
    if (!m_dataStore || m_tagElements.isEmpty())
        return;
    QStringList unsubscribe;
    QMap<QString, QString> lastValues;
    for (auto it = m_tagElements.cbegin(); it != m_tagElements.cend(); ++it) {
        QString tag = it.key();
        QString reference;
        QString value;
        // A tag for which this gives false is neither cached nor unsubscribed. SYSTEM tags are
        // released but go no further.
        if (!m_dataStore->releaseTagWithValue(tag, reference, value) || tag.isEmpty() ||
            tag.startsWith(QLatin1String("SYSTEM")))
            continue;
        lastValues.insert(tag, value);
        // LOCAL values are cached like the others, but there is no server subscription to end for
        // them.
        if (!tag.startsWith(QLatin1String("LOCAL")) && !reference.isEmpty())
            unsubscribe.append(reference);
    }
    // Emptied so that a second call returns at the top and releases nothing twice, for instance
    // when the destructor follows a picture whose tags were already released.
    m_tagElements.clear();
    if (!lastValues.isEmpty())
        m_dataStore->cacheTagValues(lastValues);
    // Several entries can carry the same reference, which needs to be unsubscribed just once.
    unsubscribe.removeDuplicates();
    if (!unsubscribe.isEmpty())
        unsubscribeTagRefs(unsubscribe);
}
