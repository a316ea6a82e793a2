// Copyright (c) Vistrel developers
#include "analysis/design/analyseitem.h"
#include "analysis/design/analysescene.h"
#include "analysis/design/analysescenehost.h"
#include "analysis/design/analysetextitem.h"
#include "analysis/design/arrow.h"
#include "geomap/geoserviceprovider.h"
#include "maps/qrmapwidget.h"
#include "designtexts.h"
#include "testtext.h"

#include <QApplication>
#include <QGraphicsLineItem>
#include <QMouseEvent>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QPen>
#include <QSignalSpy>
#include <QTest>

namespace {

// Exercises the analysis scene through real mouse events on a view: placing objects and texts,
// drawing lines and rectangles, joining objects with arrows and restyling what is selected. Each
// test sets a mode on the scene, presses, moves and releases at scene points, and then looks at
// the items found in the scene. SceneHostDouble answers what the scene asks of its surroundings,
// such as stations, pictures and the properties dialog, and records the questions. Before each
// test, init builds a new scene, map and view of this fixed size, so scene points can be given as
// plain numbers.
constexpr int sceneWidth = 600;
constexpr int sceneHeight = 400;

// Answers the scene's questions from fields the test sets.
class SceneHostDouble : public AnalyseSceneHost
{
public:
    QStringList stationEntries() const override { return {s("001 Noord"), s("002 Zuid")}; }
    int stationNumber(const QString &text) const override
    {
        // Only one of the two entries has a number; the other text gives 0, for which no position
        // exists below.
        return text == QLatin1String("002 Zuid") ? 2 : 0;
    }
    bool getStationPosition(int iLokRef, QPointF &qpf) override
    {
        // For other stations the output point is left untouched, so the caller has to look at the
        // return value.
        if (iLokRef != 2)
            return false;
        qpf = QPointF(300, 200);
        return true;
    }
    bool miniPictureIcon(const QString &name, int scale, QIcon &icon, int &width,
                         int &height) override
    {
        askedPictures << QStringLiteral("%1@%2").arg(name).arg(scale);
        QPixmap pixmap(10, 10);
        pixmap.fill(Qt::red);
        icon = QIcon(pixmap);
        // Width and height differ from each other and from the 50 by 50 icon of the tests: scale
        // 60 gives 30 by 15. An object with that size can only have taken it from here.
        width = scale / 2;
        height = scale / 4;
        return true;
    }
    bool runObjectProperties(ObjectProperties &properties) override
    {
        // Counted before the decision, so a rejected dialog counts as well.
        ++dialogs;
        offered = properties.offerOwnCoordinates;
        // On rejection the properties stay as the scene passed them in.
        if (!accept)
            return false;
        properties.stationText = station;
        properties.scale = scale;
        properties.ownCoordinates = ownCoordinates;
        return true;
    }

    // The defaults accept the dialog with station 2 at scale 100, so tests that merely need an
    // object can place one without any setup.
    bool accept = true;
    QString station = s("002 Zuid");
    int scale = 100;
    bool ownCoordinates = false;
    int dialogs = 0;
    bool offered = false;
    QStringList askedPictures;
};

} // namespace

// Lets a QVariant hold the pointer, which QSignalSpy needs to record signal arguments. The macro
// must stand outside any namespace.
Q_DECLARE_METATYPE(AnalyseItem *)

class tst_AnalyseScene : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placingRunsThePropertiesDialog_data();
    void placingRunsThePropertiesDialog();
    void placedTextIsEditableAndAnEmptyOneGoes();
    void drawsLinesAndRectangles_data();
    void drawsLinesAndRectangles();
    void arrowsOnlyJoinTwoDifferentObjects_data();
    void arrowsOnlyJoinTwoDifferentObjects();
    void movedLineEndsAreGrabbedWhereTheyShow();
    void arrowHeadsPointAtTheEndObjectsOutline_data();
    void arrowHeadsPointAtTheEndObjectsOutline();
    void overlappingObjectsHideTheirArrow();
    void styleOperationsReachOnlyTheFirstSelectedKind();
    void rightButtonSelectsNothing();

private:
    // Mouse events go to the viewport and use its coordinates, whereas the tests think in scene
    // points.
    QPoint at(const QPointF &scenePoint) const { return m_view->mapFromScene(scenePoint); }
    void press(const QPointF &point) { QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, at(point)); }
    // QTest moves the cursor without a button held; the drawing modes need the button.
    void move(const QPointF &point)
    {
        // A move names no button as its cause, hence NoButton, but reports the left one as held.
        // sendEvent delivers it at once, so the scene has handled it when this returns.
        QMouseEvent event(QEvent::MouseMove, at(point), m_view->viewport()->mapToGlobal(at(point)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view->viewport(), &event);
    }
    void release(const QPointF &point) { QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, at(point)); }
    // The point of release is also sent as a move, because drawing follows the moves; a drag to
    // its own start acts as a click.
    void drag(const QPointF &from, const QPointF &to)
    {
        press(from);
        move(to);
        release(to);
    }
    AnalyseItem *placeObject(const QPointF &point);
    template<typename T>
    QList<T *> itemsOf() const
    {
        QList<T *> found;
        for (QGraphicsItem *item : m_scene->items()) {
            // The exact type number decides, which makes the static cast valid. An Arrow has a
            // type of its own, so it is not counted among the plain line items.
            if (item->type() == T::Type)
                found << static_cast<T *>(item);
        }
        return found;
    }

    // The map in the scene uses the provider and the view shows the scene, so this order lets
    // members go in reverse: view, scene, provider.
    std::unique_ptr<GeoServiceProvider> m_provider;
    std::unique_ptr<AnalyseScene> m_scene;
    std::unique_ptr<QGraphicsView> m_view;
    SceneHostDouble m_host;
};

void tst_AnalyseScene::init()
{
    qRegisterMetaType<AnalyseItem *>();
    qRegisterMetaType<QGraphicsTextItem *>();
    // One test object serves all tests and data rows, so answers and counters must be reset here.
    // Assigning in place keeps the address handed to the scene valid.
    m_host = SceneHostDouble();
    m_provider = std::make_unique<GeoServiceProvider>(s("offline"));
    m_scene = std::make_unique<AnalyseScene>(nullptr);
    m_scene->setHost(&m_host);
    m_scene->setSceneRect(0, 0, sceneWidth, sceneHeight);
    auto *map = new QRMapWidget(m_provider->mappingManager(), nullptr);
    // The map fills the whole scene, so it must lie below the objects; otherwise it would be the
    // item found under the mouse.
    map->setZValue(-1);
    m_scene->addItem(map);
    map->resize(sceneWidth, sceneHeight);
    m_view = std::make_unique<QGraphicsView>(m_scene.get());
    // Without scroll bars, and with 10 extra pixels for the frame, the whole scene fits in the
    // view and no scrolling shifts the points.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->resize(sceneWidth + 10, sceneHeight + 10);
    m_view->show();
    // Mouse events need a window that is really on screen, so the test waits for it here.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

// Runs after each test and each data row. The scene deletes its items, the map among them, while
// the provider they rely on still exists.
void tst_AnalyseScene::cleanup()
{
    m_view.reset();
    m_scene.reset();
    m_provider.reset();
}

AnalyseItem *tst_AnalyseScene::placeObject(const QPointF &point)
{
    QPixmap pixmap(50, 50);
    pixmap.fill(Qt::blue);
    // Type, icon and picture name describe the next object, so they are set before the press that
    // places it.
    m_scene->setItemType(2);
    m_scene->setItemIcon(QIcon(pixmap), QSize(50, 50));
    m_scene->setItemPictureName(s("GEMAAL"));
    m_scene->setMode(AnalyseScene::PlaceObject);
    press(point);
    release(point);
    const QList<AnalyseItem *> objects = itemsOf<AnalyseItem>();
    // The scene lists its items from top to bottom, and among siblings of equal height the one
    // added last is on top. The first entry is thus the object just placed, or null if the dialog
    // was rejected and there is none.
    return objects.isEmpty() ? nullptr : objects.first();
}

// At scale 100 the given 50 by 50 icon is used and no picture is asked for. Scale 60 asks the host
// once, for GEMAAL@60, and takes its 30 by 15. With own coordinates, the click at (100, 80) gives
// way to the station's (300, 200).
void tst_AnalyseScene::placingRunsThePropertiesDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("ownCoordinates");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QStringList>("pictures");
    QTest::newRow("accepted") << true << 100 << false << QPointF(100, 80) << QSizeF(50, 50)
                              << QStringList();
    QTest::newRow("scaled") << true << 60 << false << QPointF(100, 80) << QSizeF(30, 15)
                            << QStringList{s("GEMAAL@60")};
    QTest::newRow("at the station") << true << 100 << true << QPointF(300, 200)
                                    << QSizeF(50, 50) << QStringList();
    QTest::newRow("rejected") << false << 100 << false << QPointF() << QSizeF() << QStringList();
}

void tst_AnalyseScene::placingRunsThePropertiesDialog()
{
    QFETCH(bool, accept);
    QFETCH(int, scale);
    QFETCH(bool, ownCoordinates);
    QFETCH(QPointF, position);
    QFETCH(QSizeF, size);
    QFETCH(QStringList, pictures);
    m_host.accept = accept;
    m_host.scale = scale;
    m_host.ownCoordinates = ownCoordinates;
    // The spy has to be connected before placing, or the signal would be missed.
    QSignalSpy inserted(m_scene.get(), &AnalyseScene::itemInserted);
    AnalyseItem *object = placeObject(QPointF(100, 80));
    QCOMPARE(m_host.dialogs, 1);
    QVERIFY(m_host.offered);
    QCOMPARE(m_host.askedPictures, pictures);
    // Rejecting must leave no trace: no object and no signal. There is nothing further to check in
    // that case.
    if (!accept) {
        QVERIFY(!object);
        QCOMPARE(inserted.count(), 0);
        return;
    }
    QVERIFY(object);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(object->stationNumber, 2);
    QCOMPARE(object->scale, scale);
    QCOMPARE(object->pos(), position);
    QCOMPARE(QSizeF(object->pixmap().size()), size);
    QCOMPARE(object->pictureName(), s("GEMAAL"));
}

void tst_AnalyseScene::placedTextIsEditableAndAnEmptyOneGoes()
{
    QSignalSpy inserted(m_scene.get(), &AnalyseScene::textInserted);
    m_scene->setMode(AnalyseScene::PlaceText);
    press(QPointF(40, 40));
    release(QPointF(40, 40));
    QCOMPARE(inserted.count(), 1);
    QList<AnalyseTextItem *> texts = itemsOf<AnalyseTextItem>();
    QCOMPARE(texts.size(), 1);
    // A high z value keeps texts above the objects and the map.
    QCOMPARE(texts.first()->zValue(), 1000.0);
    QCOMPARE(texts.first()->textInteractionFlags(), Qt::TextEditorInteraction);
    // Losing the focus ends the editing, and a text that is still empty is then removed. The focus
    // must be set first, or clearing it would have no effect.
    texts.first()->setFocus();
    texts.first()->clearFocus();
    // The removal may come later, from the event loop, so the check is repeated for a while. The
    // item in the list above may be gone by then and must not be used again.
    QTRY_VERIFY(itemsOf<AnalyseTextItem>().isEmpty());
}

void tst_AnalyseScene::drawsLinesAndRectangles_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QRectF>("shape");
    QTest::addColumn<bool>("selectable");
    // Must equal the starting point that the test itself drags from.
    const QPointF from(200, 150);
    QTest::newRow("line") << int(AnalyseScene::DrawLine) << QPointF(260, 190)
                          << QRectF(from, QPointF(260, 190)) << true;
    QTest::newRow("click leaves a zero line") << int(AnalyseScene::DrawLine) << from
                                              << QRectF(from, from) << true;
    // The rectangle keeps its origin where the drag began: 150 - 200 gives width -50 and 120 - 150
    // gives height -30. Nothing normalises it, so code that reads such a rectangle must cope with
    // negative sizes.
    QTest::newRow("rectangle up and left keeps negative sizes")
        << int(AnalyseScene::DrawRectangle) << QPointF(150, 120)
        << QRectF(200, 150, -50, -30) << false;
    QTest::newRow("click leaves a zero rectangle") << int(AnalyseScene::DrawRectangle) << from
                                                   << QRectF(from, QSizeF(0, 0)) << false;
}

void tst_AnalyseScene::drawsLinesAndRectangles()
{
    QFETCH(int, mode);
    QFETCH(QPointF, to);
    QFETCH(QRectF, shape);
    QFETCH(bool, selectable);
    m_scene->setMode(AnalyseScene::Mode(mode));
    drag(QPointF(200, 150), to);
    QGraphicsItem *drawn = nullptr;
    if (mode == AnalyseScene::DrawLine) {
        const QList<QGraphicsLineItem *> lines = itemsOf<QGraphicsLineItem>();
        QCOMPARE(lines.size(), 1);
        // For a line the shape column only carries the two ends: its corners are (200, 150) and,
        // with width 60 and height 40, (260, 190).
        QCOMPARE(lines.first()->line(), QLineF(shape.topLeft(), shape.bottomRight()));
        drawn = lines.first();
    } else {
        const QList<QGraphicsRectItem *> rectangles = itemsOf<QGraphicsRectItem>();
        QCOMPARE(rectangles.size(), 1);
        QCOMPARE(rectangles.first()->rect(), shape);
        drawn = rectangles.first();
    }
    QVERIFY(drawn->flags() & QGraphicsItem::ItemIsMovable);
    // Lines can be selected and rectangles cannot, though both can be moved.
    QCOMPARE(bool(drawn->flags() & QGraphicsItem::ItemIsSelectable), selectable);
}

// The objects are 50 by 50 and start at (100, 100) and (300, 100). So (320, 120) lies in the
// second, (110, 110) still in the first, and (500, 350) on the map alone.
void tst_AnalyseScene::arrowsOnlyJoinTwoDifferentObjects_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("joined");
    QTest::newRow("two objects") << QPointF(320, 120) << true;
    QTest::newRow("same object") << QPointF(110, 110) << false;
    QTest::newRow("empty map") << QPointF(500, 350) << false;
}

void tst_AnalyseScene::arrowsOnlyJoinTwoDifferentObjects()
{
    QFETCH(QPointF, to);
    QFETCH(bool, joined);
    AnalyseItem *first = placeObject(QPointF(100, 100));
    AnalyseItem *second = placeObject(QPointF(300, 100));
    QVERIFY(first && second && first != second);
    // Set before joining, because a new arrow takes the scene's current line colour.
    m_scene->changeLineColor(Qt::red);
    m_scene->setMode(AnalyseScene::ConnectObjects);
    drag(QPointF(120, 120), to);
    const QList<Arrow *> arrows = itemsOf<Arrow>();
    QCOMPARE(arrows.size(), joined ? 1 : 0);
    // The connector drawn while dragging is always gone.
    QCOMPARE(itemsOf<QGraphicsLineItem>().size(), 0);
    if (!joined)
        return;
    const Arrow *arrow = arrows.first();
    QVERIFY(arrow->startItem() != arrow->endItem());
    QCOMPARE(arrow->color(), QColor(Qt::red));
    QCOMPARE(arrow->zValue(), -1000.0);
    // Both objects must know the arrow, not just the arrow its ends.
    QCOMPARE(arrow->startItem()->arrows().size(), 1);
    QCOMPARE(arrow->endItem()->arrows().size(), 1);
}

void tst_AnalyseScene::movedLineEndsAreGrabbedWhereTheyShow()
{
    m_scene->setMode(AnalyseScene::DrawLine);
    drag(QPointF(100, 100), QPointF(200, 100));
    QGraphicsLineItem *line = itemsOf<QGraphicsLineItem>().first();
    // Moving the item leaves its stored line at (100, 100) to (200, 100), but it now shows from
    // (150, 160) to (250, 160).
    line->setPos(50, 60);
    // In the drawing mode the next press would start a second line instead of grabbing this one.
    m_scene->setMode(AnalyseScene::Pointer);
    // The shown first end is at (150, 160); near its stored point (100, 100) lies no line.
    press(QPointF(155, 160));
    // The press is 5 units from the shown end, near enough to grab it. The mode lasts only as long
    // as the button is held; the release brings Pointer back.
    QCOMPARE(m_scene->mode(), AnalyseScene::MoveLineEnd);
    move(QPointF(180, 250));
    release(QPointF(180, 250));
    QCOMPARE(m_scene->mode(), AnalyseScene::Pointer);
    QCOMPARE(line->mapToScene(line->line().p1()), QPointF(180, 250));
    // Only the grabbed end moves. The other must stay where it was shown, at 200 + 50 and 100 +
    // 60.
    QCOMPARE(line->mapToScene(line->line().p2()), QPointF(250, 160));
}

// The tip lies one unit before the end object's position, 199 against 200. The other two corners
// are each 20 away from it: going east, 17.2832 along and 10.0643 across, whose squares add up to
// 400.
void tst_AnalyseScene::arrowHeadsPointAtTheEndObjectsOutline_data()
{
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QPolygonF>("head");
    QTest::newRow("east") << QPointF(200, 0)
                          << QPolygonF({{199, 0}, {181.7168, -10.0643}, {181.6372, 9.9263}});
    QTest::newRow("south") << QPointF(0, 200)
                           << QPolygonF({{0, 199}, {10.0092, 181.6848}, {-9.9816, 181.6689}});
}

void tst_AnalyseScene::arrowHeadsPointAtTheEndObjectsOutline()
{
    QFETCH(QPointF, end);
    QFETCH(QPolygonF, head);
    QPixmap pixmap(50, 50);
    auto *start = new AnalyseItem(2, QIcon(pixmap), 50, 50, s("A"), nullptr);
    auto *finish = new AnalyseItem(2, QIcon(pixmap), 50, 50, s("B"), nullptr);
    m_scene->addItem(start);
    m_scene->addItem(finish);
    finish->setPos(end);
    // The arrow stands on the stack and is not added to the scene. It goes before its two objects,
    // which the scene keeps until cleanup.
    Arrow arrow(start, finish);
    arrow.computeHead();
    QCOMPARE(arrow.head().size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The expected corners are rounded to four decimals, so they are compared by distance and
        // not for equality.
        QVERIFY2(QLineF(arrow.head().at(i), head.at(i)).length() < 0.001,
                 qPrintable(QStringLiteral("point %1").arg(i)));
    }
}

void tst_AnalyseScene::overlappingObjectsHideTheirArrow()
{
    QPixmap pixmap(50, 50);
    auto *start = new AnalyseItem(2, QIcon(pixmap), 50, 50, s("A"), nullptr);
    auto *finish = new AnalyseItem(2, QIcon(pixmap), 50, 50, s("B"), nullptr);
    m_scene->addItem(start);
    m_scene->addItem(finish);
    // Two objects of 50 by 50 set 20 apart share a square of 30 by 30, so no stretch between their
    // outlines is left for an arrow.
    finish->setPos(20, 20);
    Arrow arrow(start, finish);
    arrow.updateLine();
    // Taken after updateLine, so any difference later could only come from paint.
    const QLineF before = arrow.line();
    QImage image(100, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    arrow.paint(&painter, nullptr);
    QCOMPARE(arrow.line(), before); // nothing computed, nothing drawn
    QVERIFY(arrow.head().isEmpty());
}

void tst_AnalyseScene::styleOperationsReachOnlyTheFirstSelectedKind()
{
    AnalyseItem *first = placeObject(QPointF(100, 100));
    AnalyseItem *second = placeObject(QPointF(300, 100));
    // Built directly and not by dragging, so it starts black and has not taken the scene's line
    // colour.
    auto *arrow = new Arrow(first, second);
    m_scene->addItem(arrow);
    auto *text = new AnalyseTextItem();
    m_scene->addItem(text);
    m_scene->clearSelection();
    text->setSelected(true);
    arrow->setSelected(true);
    // Only an arrow that comes first in the scene's selection list is recoloured.
    const bool arrowFirst = m_scene->selectedItems().first() == arrow;
    m_scene->changeLineColor(Qt::green);
    // The scene's own colour changes in either case, as it also serves for items drawn later.
    QCOMPARE(m_scene->lineColor(), QColor(Qt::green));
    QCOMPARE(arrow->color(), arrowFirst ? QColor(Qt::green) : QColor(Qt::black));
    m_scene->clearSelection();
    text->setSelected(true);
    m_scene->changeTextColor(Qt::blue);
    QCOMPARE(text->defaultTextColor(), QColor(Qt::blue));

    m_scene->setMode(AnalyseScene::DrawLine);
    // The drag at y 300 stays clear of both objects, which end at y 150.
    drag(QPointF(10, 300), QPointF(100, 300));
    QGraphicsLineItem *line = itemsOf<QGraphicsLineItem>().first();
    m_scene->clearSelection();
    line->setSelected(true);
    m_scene->changeLineWidth(5);
    QCOMPARE(line->pen().width(), 5);
    // The line was drawn after the change to green, and setting the width must leave the colour of
    // its pen alone.
    QCOMPARE(line->pen().color(), QColor(Qt::green));
    // Now both line and arrow are selected. Whichever comes first, the arrow has to stay at 2; the
    // width of the line depends on the order and is not checked.
    arrow->setSelected(true);
    m_scene->changeLineWidth(7);
    QCOMPARE(arrow->pen().width(), 2); // arrows keep their width
}

void tst_AnalyseScene::rightButtonSelectsNothing()
{
    AnalyseItem *object = placeObject(QPointF(100, 100));
    // Placing may leave the object selected, so the selection is cleared first. The point (110,
    // 110) is inside the object, where a left press could select it.
    m_scene->clearSelection();
    QTest::mousePress(m_view->viewport(), Qt::RightButton, {}, at(QPointF(110, 110)));
    QTest::mouseRelease(m_view->viewport(), Qt::RightButton, {}, at(QPointF(110, 110)));
    QVERIFY(!object->isSelected());
}

QTEST_MAIN(tst_AnalyseScene)
#include "tst_analysescene.moc"
