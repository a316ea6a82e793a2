// Copyright (c) Vistrel developers
#include "pictures/tofview/tofview.h"

#include "data/dbmemory.h"
#include "data/privileges.h"
#include "host/displayhost.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tofview/tofparser.h"
#include "pictures/tofview/tofwidget.h"

#include <QCoreApplication>
#include <QGraphicsScene>

namespace {
// Keeps one picture's scene from parsing to teardown. A parser fills the scene, evaluation and
// blinking then walk its top-level objects, and click requests leave through `DisplayHost` to the
// main window found by way of the picture window. The extent is kept in four floats beside the
// scene's own rectangle, because each resize fits the view to those floats; code that changes one
// must change the other. Close actions run in the destructor, so they need the scene and the
// picture window to be alive still.
constexpr int setpointPrivilege = 7;
constexpr int writeAccess = 2;

// Gives null for scene items of another type, which the walks over the scene use to skip them.
tofObject *asPictureObject(QGraphicsItem *item)
{
    return dynamic_cast<tofObject *>(item);
}
} // namespace

TofView::TofView(QObject *serverLink, DBMemory *dataStore, QWidget *window)
    : QGraphicsView(window)
    , m_scene(new QGraphicsScene(this))
    , m_dataStore(dataStore)
    , m_serverLink(serverLink)
    , m_window(window)
{
    // The default extent, 1280 by 1024 from the origin, holds until a header is applied.
    m_scene->setSceneRect(m_sceneX, m_sceneY, m_sceneWidth, m_sceneHeight);
    setScene(m_scene);
    // The view refits the picture in `resizeEvent`; scroll bars that came and went by themselves
    // would change the viewport there and set off further resizes.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

TofView::~TofView()
{
    runCloseActions();
    // Until its next pass of the event loop the scene keeps the new items in a list to polish,
    // and takes every item it loses out of that list by a search from the front: a picture
    // closed before that pass (the mini pictures of maps and analyses) would close in
    // quadratic time. Its queued housekeeping, run now, empties the list.
    QCoreApplication::sendPostedEvents(m_scene, QEvent::MetaCall);
    // Left to the base class as a child, the scene would be deleted only after the `TofView` part
    // of this object is gone.
    delete m_scene;
    m_scene = nullptr;
}

void TofView::parseTof(const QByteArray &data, const QString &name, int stationNumber,
                       QStringList *tags, bool registerTags)
{
    // Set before parsing, as the parser is given the view and not the name.
    m_pictureName = name;
    TofParser parser(*this, stationNumber, tags, registerTags);
    parser.parse(data);
}

QString TofView::convertEquals(const QString &expression)
{
    if (!expression.contains(QLatin1Char('=')))
        return expression; // shared, not copied: most expressions compare nothing
    QString converted;
    converted.reserve(expression.size() + expression.size() / 4);
    const int size = expression.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = expression.at(i);
        converted += c;
        if (c != QLatin1Char('='))
            continue;
        // "a=1" becomes "a==1", while "a<=1" stays because of the character before the sign. In
        // "a==1" the first sign sees the second, and the loop below copies the rest of the run
        // undoubled.
        const bool comparedAlready = (i > 0 && (expression.at(i - 1) == QLatin1Char('<') ||
                                                expression.at(i - 1) == QLatin1Char('>'))) ||
                                     (i + 1 < size && expression.at(i + 1) == QLatin1Char('='));
        if (comparedAlready) {
            // A run of "=" stays as it is.
            while (i + 1 < size && expression.at(i + 1) == QLatin1Char('='))
                converted += expression.at(++i);
            continue;
        }
        converted += c;
    }
    return converted;
}

void TofView::applyPictureHeader(const tofObject *header)
{
    // Right and bottom are plain coordinates here: 10 to 650 gives a width of 640.
    // `setPictureRect` counts its last pixel in instead.
    m_sceneX = header->xl;
    m_sceneY = header->yl;
    m_sceneWidth = header->xr - header->xl;
    m_sceneHeight = header->yr - header->yl;
    m_scene->setSceneRect(m_sceneX, m_sceneY, m_sceneWidth, m_sceneHeight);
    m_scene->setBackgroundBrush(QBrush(header->fillColor, Qt::SolidPattern));
    setScene(m_scene);
}

tofGroup *TofView::groupItems(bool reset)
{
    auto *group = new tofGroup(this);
    group->kind = tofObject::GroupKind;
    group->xl = 0;
    group->yl = 0;
    group->xr = m_sceneWidth;
    group->yr = m_sceneHeight;
    group->fillColor = QColor(Qt::black);
    group->backgroundColor = QColor(Qt::black);
    // Ascending order adds the lowest item first, so the copies keep the stacking of the scene.
    const QList<QGraphicsItem *> items = m_scene->items(Qt::AscendingOrder);
    for (QGraphicsItem *item : items) {
        const tofObject *object = asPictureObject(item);
        // Child items are passed over; cloned on their own they would land beside their parent's
        // copy as separate objects.
        if (!object || item->parentItem())
            continue;
        tofObject *copy = object->clone();
        if (!copy)
            continue;
        if (reset)
            copy->resetDynamicState();
        group->addChild(copy);
    }
    return group;
}

void TofView::runActions(const QStringList &actionList, bool direct)
{
    if (actionList.isEmpty())
        return;
    tofObject scratch(this);
    scratch.executePictureActions(actionList, direct);
}

void TofView::runOpenActions()
{
    // Not direct, unlike the close actions: the view stays, so these calls may wait their turn.
    runActions(m_openActions, false);
}

void TofView::runCloseActions()
{
    // Direct: queued calls to a view that is going would be lost. The view's slots pass them
    // on to the main window, which stays.
    runActions(m_closeActions, true);
}

QRect TofView::pictureRect() const
{
    return QRect(tofObject::truncated(m_sceneX), tofObject::truncated(m_sceneY),
                 tofObject::truncated(m_sceneWidth), tofObject::truncated(m_sceneHeight));
}

void TofView::setPictureRect(int left, int top, int right, int bottom)
{
    m_sceneX = left;
    m_sceneY = top;
    // The corners are inclusive, so 0 to 639 gives 640. Converting first makes the subtraction run
    // in float, where extreme corners cannot overflow an int.
    m_sceneWidth = float(right) - left + 1;
    m_sceneHeight = float(bottom) - top + 1;
    m_scene->setSceneRect(m_sceneX, m_sceneY, m_sceneWidth, m_sceneHeight);
}

bool TofView::readTextFile(const QString &name, QString *text) const
{
    QByteArray bytes;
    // The tests run left to right, so the store is used only when there is one. On failure the
    // caller's text is left untouched.
    if (!m_dataStore || !text || !m_dataStore->isFileCached(name) ||
        !m_dataStore->readCachedFile(name, true, bytes))
        return false;
    *text = QString::fromLatin1(bytes);
    return true;
}

bool TofView::forgetOpenedPicture(const QString &name)
{
    auto *window = qobject_cast<tofWidget *>(m_window);
    return window && window->forgetSubPicture(name);
}

QObject *TofView::mainWindow() const
{
    auto *window = qobject_cast<tofWidget *>(m_window);
    return window ? window->mainWindow() : nullptr;
}

QList<tofObject *> TofView::topObjects() const
{
    QList<tofObject *> objects;
    const QList<QGraphicsItem *> items = m_scene->items(Qt::AscendingOrder);
    objects.reserve(items.size());
    for (QGraphicsItem *item : items) {
        if (item->parentItem())
            continue;
        if (tofObject *object = asPictureObject(item))
            objects.append(object);
    }
    return objects;
}

void TofView::setActiveConnection(qint16 iNewState)
{
    const QList<tofObject *> objects = topObjects();
    for (tofObject *object : objects)
        object->setActiveConnection(iNewState);
}

void TofView::evaluateObjects()
{
    if (!m_dataStore)
        return;
    // The evaluator is reached through the store, so a view without a store leaves its objects as
    // they were parsed.
    PictureObjectEvaluator &evaluator = PictureObjectEvaluator::of(*m_dataStore);
    const QList<tofObject *> objects = topObjects();
    for (tofObject *object : objects)
        evaluator.evaluateObject(object);
    // One repaint of the whole scene after the loop shows all the new states together.
    m_scene->update();
}

void TofView::addToUpdateList(QRectF r)
{
    // The list is shared with `BlinkObjects`; both empty it before returning, so no area is
    // repainted twice.
    m_updateRects.append(r);
    updateScene(m_updateRects);
    m_updateRects.clear();
}

void TofView::BlinkObjects()
{
    const QList<tofObject *> objects = topObjects();
    for (tofObject *object : objects) {
        // Only objects that report a change add their area, which keeps a blink tick from
        // repainting the whole picture.
        if (object->toggleBlink())
            m_updateRects.append(object->sceneBoundingRect());
    }
    if (!m_updateRects.isEmpty())
        updateScene(m_updateRects);
    m_updateRects.clear();
}

void TofView::sendSetpoint(const QString &tagRef, const QString &valueToBeParsed,
                           const QString &condition, const QString &ackText, const QString &min,
                           const QString &max)
{
    QObject *main = mainWindow();
    if (!m_dataStore || !main)
        return;
    if (!condition.isEmpty()) {
        bool error = false;
        // A result of 0 or less ends the request silently, and so does text that is not a number,
        // which converts to 0. This comes before the privilege check, so a blocked condition
        // brings up no message about rights.
        if (m_dataStore->evaluateExpression(condition, 0, &error).toInt() <= 0)
            return;
    }
    if (!m_dataStore->hasPrivilege(setpointPrivilege, writeAccess)) {
        // A refused press must not look like one that went unheard.
        constexpr int warningBox = 2;
        DisplayHost::post(main, [text = tr("You have no right to change this value.")](
                                    DisplayHost &host) { host.showMessage(text, warningBox); });
        return;
    }
    QString value = valueToBeParsed;
    QString low = min;
    QString high = max;
    if (!valueToBeParsed.isEmpty()) {
        // A computed value is sent as it is: no question, no range.
        bool error = false;
        value = m_dataStore->evaluateExpression(valueToBeParsed, 0, &error);
        low.clear();
        high.clear();
    }
    // The strings are captured by value, so they outlive this call whenever the host gets to run
    // the function. The privilege passed on is the constant of `DisplayHost`, not the one of the
    // same name checked above.
    DisplayHost::post(main, [tagRef, value, ackText, low, high](DisplayHost &host) {
        host.sendSetpoint(tagRef, value, ackText, low, high, DisplayHost::setpointPrivilege, 0);
    });
}

void TofView::closeTofWidget(const QString &toClose)
{
    DisplayHost::post(mainWindow(), [toClose](DisplayHost &host) {
        host.closePictures(DisplayHost::PictureKind::Tof, toClose);
    });
    forgetOpenedPicture(toClose);
}

void TofView::openTofWidget(const QString &toOpen)
{
    DisplayHost::post(mainWindow(), [toOpen](DisplayHost &host) { host.openPicture(toOpen); });
}

void TofView::processMenuItem(const QString &action)
{
    const int space = action.indexOf(QLatin1Char(' '));
    // Only the first space splits: "RUN a b" gives the command "RUN" and the parameter "a b".
    // Without a space, or with one at the very start, the whole text is the command and the
    // parameter is empty.
    const QString command = space >= 1 ? action.left(space) : action;
    const QString parameter = space >= 1 ? action.mid(space + 1) : QString();
    DisplayHost::post(mainWindow(), [command, parameter](DisplayHost &host) {
        host.runCommand(command, parameter);
    });
}

void TofView::openSubTofWidget(const QString &toOpen)
{
    if (toOpen.contains(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        openTofWidget(toOpen);
        return;
    }
    // The guarded pointer turns null if this view is deleted before the host runs the function.
    DisplayHost::post(mainWindow(), [toOpen, self = QPointer<QWidget>(this)](DisplayHost &host) {
        host.openSubPicture(toOpen, self.data());
    });
}

void TofView::askvalSetpoint(const QString &sendTo, const QString &formulaToAppend)
{
    // Called on the host directly instead of being posted, so the question is put before this
    // method returns; without a host nothing happens.
    if (DisplayHost *host = DisplayHost::of(mainWindow()))
        host->askSetpoint(sendTo, formulaToAppend);
}

void TofView::resizeEvent(QResizeEvent *)
{
    fitInView(QRectF(m_sceneX, m_sceneY, m_sceneWidth, m_sceneHeight),
              m_keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
}
