// Copyright (c) Vistrel developers
#include "stations/linkgadget.h"

#include "answerslots.h"
#include "net/tcpclient.h"
#include "panelbench.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "stations/qgraphicstextitemsized.h"
#include "wire/framewriter.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QStandardPaths>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

// Checks LinkGadget by what it draws: the helpers turn its scene into texts with positions, box
// colours and item counts. The bench with its store is made anew for each test, and the gadget is
// deleted before it. The drawing tests choose a station first and then hand an answer to
// responseStationLink() themselves; the order matters, as an answer for a station other than the
// chosen one is dropped. Colours come from tag values in the store, so these are set before the
// answer or changed after it to see the boxes follow.
const QColor grey(235, 235, 235);
const QColor green(0, 255, 0);
const QColor red(255, 0, 0);

/// The station boxes of the scene, "text@x,y", in drawing order.
QStringList nodes(const QGraphicsScene *scene)
{
    // Ascending order makes the list follow the stacking of the items, so a test can compare it as
    // a whole. A label sits 2 to the right of and below the corner of its box: a label at 68,22 is
    // listed as "@66,20".
    QStringList found;
    const auto items = scene->items(Qt::AscendingOrder);
    for (const QGraphicsItem *item : items) {
        if (const auto *label = dynamic_cast<const QGraphicsTextItemSized *>(item))
            found.append(QStringLiteral("%1@%2,%3")
                             .arg(label->toPlainText())
                             .arg(label->pos().x() - 2)
                             .arg(label->pos().y() - 2));
    }
    return found;
}

/// The colour of the box at the point: the padding of a linked box's gradient shows its
/// first stop.
QColor boxColour(const QGraphicsScene *scene, const QPointF &topLeft)
{
    // Boxes are matched by the corner of their rectangle, in the item's own coordinates, and the
    // lowest match wins. Without a match the result is an invalid colour, which equals none of the
    // three above, so a missing box fails a comparison.
    const auto items = scene->items(Qt::AscendingOrder);
    for (const QGraphicsItem *item : items) {
        const auto *box = qgraphicsitem_cast<const QGraphicsRectItem *>(item);
        if (!box || box->rect().topLeft() != topLeft)
            continue;
        const QBrush brush = box->brush();
        return brush.gradient() ? brush.gradient()->stops().value(0).second : brush.color();
    }
    return {};
}

int countOf(const QGraphicsScene *scene, int type)
{
    // Compares type() instead of casting, so that one helper serves for whatever item type the
    // caller names.
    int count = 0;
    const auto items = scene->items();
    for (const QGraphicsItem *item : items)
        count += item->type() == type ? 1 : 0;
    return count;
}

} // namespace

class tst_LinkGadget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void arrowHeadPointsRight();
    void asksForEachNewStationOnly();
    void drawsTheStationBetweenItsLinks_data();
    void drawsTheStationBetweenItsLinks();
    void dropsAnAnswerForAnotherStation();
    void coloursBoxesByPumpsAndAlarms_data();
    void coloursBoxesByPumpsAndAlarms();
    void liveChangesRecolourTheBoxesUntilCleared();
    void theStoreNeverCallsAGadgetThatIsGone();

private:
    /// Station n with its alarm total and pump tags in the store, with these values.
    void addStation(int number, const QString &alarms, const QString &pump);
    // Without a client the gadget sends nothing and is fed by calling its slot. The pointer is
    // overwritten, not deleted, so a test calls this once.
    LinkGadget *makeGadget(TcpClient *client = nullptr);

    // Has to outlive the gadget, which is given a pointer to the store in it.
    std::unique_ptr<PanelBench> m_bench;
    // Owned by the test class; null when no gadget exists, also after a test has deleted it
    // itself.
    LinkGadget *m_gadget = nullptr;
};

void tst_LinkGadget::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_LinkGadget::init()
{
    m_bench = std::make_unique<PanelBench>();
}

void tst_LinkGadget::cleanup()
{
    // The gadget goes first, while the store it points to still exists. For a test that made or
    // left no gadget the pointer is null and the delete does nothing.
    delete m_gadget;
    m_gadget = nullptr;
    m_bench.reset();
}

void tst_LinkGadget::addStation(int number, const QString &alarms, const QString &pump)
{
    m_bench->addStation(number, QStringLiteral("Station %1").arg(number), number + 100);
    StationEntry &entry = m_bench->store.station(QString::number(number));
    // The first live tag is the alarm total, the second the pump. Each gets a reference made from
    // the number: station 12 has L120030 and P12. The field is tied to its reference before the
    // value is delivered under the same one.
    const QStringList tags = LinkGadget::liveTags(number);
    const QString alarmRef = QStringLiteral("L%1").arg(number * 10000 + 30);
    const QString pumpRef = QStringLiteral("P%1").arg(number);
    entry.setFieldTag(QStringLiteral("ALTVTOT"), alarmRef);
    entry.setFieldTag(QStringLiteral("P1RUN"), pumpRef);
    m_bench->store.processSubscription(tags.at(0), alarmRef, alarms);
    m_bench->store.processSubscription(tags.at(1), pumpRef, pump);
}

LinkGadget *tst_LinkGadget::makeGadget(TcpClient *client)
{
    m_gadget = new LinkGadget(client, &m_bench->store, QString(), -1);
    return m_gadget;
}

void tst_LinkGadget::offersTheAnswerSlotsOfTheCatalogue()
{
    QCOMPARE(missingAnswerSlots(LinkGadget::staticMetaObject, {346}), QStringList());
}

void tst_LinkGadget::arrowHeadPointsRight()
{
    // The tip lies at the given point, the two other corners 4 to the left and 4 above and below
    // it. The tip is repeated at the end to close the outline.
    QCOMPARE(LinkGadget::arrowHead(QPoint(10, 20)),
             QPolygonF({QPointF(10, 20), QPointF(6, 16), QPointF(6, 24), QPointF(10, 20)}));
}

void tst_LinkGadget::asksForEachNewStationOnly()
{
    QVERIFY(m_bench->connectLink());
    makeGadget(m_bench->client);
    // 12 and 012 are one number, so the second call adds no request. After clearing and resetting,
    // the same number counts as new. With the request for station 0 that comes first, three frames
    // are expected.
    m_gadget->updateStationInfo(QStringLiteral("12"));
    m_gadget->updateStationInfo(QStringLiteral("012"));
    m_gadget->clearStationInfo();
    m_gadget->resetStationNumber();
    m_gadget->updateStationInfo(QStringLiteral("12"));

    // The frames are collected after this, so that a surplus request would be in the list as well.
    QVERIFY(m_bench->sync());
    const qint16 reference = m_bench->client->lowestReference(m_gadget);
    QList<QByteArray> frames;
    for (const ReceivedRequest &request : m_bench->server.requests(345))
        frames.append(request.frame);
    QCOMPARE(frames,
             (QList<QByteArray>{FrameWriter::frame(345, reference, quint16(0), qint16(-1)),
                                FrameWriter::frame(345, reference, quint16(12), qint16(-1)),
                                FrameWriter::frame(345, reference, quint16(12), qint16(-1))}));
    QCOMPARE(m_gadget->minimumSizeHint(), QSize(170, 40));
}

void tst_LinkGadget::drawsTheStationBetweenItsLinks_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("drawn");
    QTest::addColumn<int>("arrows");
    // The answer holds the station, its right links and its left links. The left column stands at
    // x 10, the station at 66, the right column at 122; rows start at 20 and lie 40 apart. The
    // station is drawn first, then the left side, then the right. Arrows are not one for each
    // link: these four links give three, and a station without links still has one.
    QTest::newRow("both sides") << QByteArray("12;14|15;9|8")
                                << QStringList{QStringLiteral("12@66,20"),
                                               QStringLiteral("9@10,20"), QStringLiteral("8@10,60"),
                                               QStringLiteral("14@122,20"),
                                               QStringLiteral("15@122,60")}
                                << 3;
    // The gap between 14 and 15 is dropped before rows are given out: 15 stands at 60, not at 100.
    QTest::newRow("empty entries take no row")
        << QByteArray("12;14||15;")
        << QStringList{QStringLiteral("12@66,20"), QStringLiteral("14@122,20"),
                       QStringLiteral("15@122,60")}
        << 2;
    QTest::newRow("no links") << QByteArray("12;;") << QStringList{QStringLiteral("12@66,20")} << 1;
}

void tst_LinkGadget::drawsTheStationBetweenItsLinks()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, drawn);
    QFETCH(int, arrows);
    makeGadget();
    m_gadget->updateStationInfo(QStringLiteral("12"));

    m_gadget->responseStationLink(-1, qCompress(answer));

    QCOMPARE(nodes(m_gadget->scene()), drawn);
    QCOMPARE(countOf(m_gadget->scene(), QGraphicsPolygonItem::Type), arrows);
}

void tst_LinkGadget::dropsAnAnswerForAnotherStation()
{
    makeGadget();
    m_gadget->updateStationInfo(QStringLiteral("12"));

    // The first field, 20, is not the station chosen, so the whole answer is ignored: no links are
    // kept and nothing is drawn.
    m_gadget->responseStationLink(0, "20;21;19");

    QCOMPARE(m_gadget->currentStation(), QStringLiteral("12"));
    QVERIFY(m_gadget->rightStations().isEmpty());
    QVERIFY(nodes(m_gadget->scene()).isEmpty());
}

void tst_LinkGadget::coloursBoxesByPumpsAndAlarms_data()
{
    QTest::addColumn<QString>("alarms");
    QTest::addColumn<QString>("pump");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("quiet") << QStringLiteral("0") << QStringLiteral("0") << grey;
    QTest::newRow("alarms") << QStringLiteral("2") << QStringLiteral("0") << red;
    QTest::newRow("pump running") << QStringLiteral("0") << QStringLiteral("1") << green;
    // A running pump outranks an alarm.
    QTest::newRow("both") << QStringLiteral("1") << QStringLiteral("1") << green;
}

void tst_LinkGadget::coloursBoxesByPumpsAndAlarms()
{
    QFETCH(QString, alarms);
    QFETCH(QString, pump);
    QFETCH(QColor, colour);
    // Both stations need their values in the store before the answer, as the colours are read
    // right after the drawing.
    addStation(12, alarms, pump);
    addStation(14, alarms, pump);
    makeGadget();
    m_gadget->updateStationInfo(QStringLiteral("12"));

    m_gadget->responseStationLink(0, "12;14;abc");

    QCOMPARE(boxColour(m_gadget->scene(), QPointF(66, 20)), colour);
    QCOMPARE(boxColour(m_gadget->scene(), QPointF(122, 20)), colour);
    // An entry that is no station number is drawn grey, with its text.
    QCOMPARE(boxColour(m_gadget->scene(), QPointF(10, 20)), grey);
}

void tst_LinkGadget::liveChangesRecolourTheBoxesUntilCleared()
{
    addStation(12, QStringLiteral("0"), QStringLiteral("0"));
    addStation(14, QStringLiteral("0"), QStringLiteral("0"));
    makeGadget();
    m_gadget->updateStationInfo(QStringLiteral("12"));
    m_gadget->responseStationLink(0, "12;14;");

    // Station 14 goes from 0 to 3 alarms. Its box must turn red without a new answer, so the
    // gadget has to follow the tags of its neighbours too.
    m_bench->store.updateTagRef(QStringLiteral("COM.014.ALTVTOT"), QStringLiteral("3"),
                                QStringLiteral("3"), QString());
    QTRY_COMPARE(boxColour(m_gadget->scene(), QPointF(122, 20)), red);
    QCOMPARE(m_gadget->findChild<QGraphicsView *>()->scene(), m_gadget->scene());
    // Still two labels: recolouring must not leave a second set of boxes on the old one.
    QCOMPARE(nodes(m_gadget->scene()).size(), 2);

    // Cleared, the gadget no longer follows the tags.
    m_gadget->clearStationInfo();
    m_bench->store.updateTagRef(QStringLiteral("COM.014.ALTVTOT"), QStringLiteral("0"),
                                QStringLiteral("0"), QString());
    // Nothing is expected to happen, so there is nothing to wait for; a late update gets its
    // chance to run here before the check.
    QCoreApplication::processEvents();
    QVERIFY(nodes(m_gadget->scene()).isEmpty());
    QVERIFY(PictureObjectEvaluator::of(m_bench->store)
                .objectsForTag(QStringLiteral("COM.014.ALTVTOT"))
                .isEmpty());
}

void tst_LinkGadget::theStoreNeverCallsAGadgetThatIsGone()
{
    addStation(12, QStringLiteral("0"), QStringLiteral("0"));
    makeGadget();
    m_gadget->updateStationInfo(QStringLiteral("12"));
    m_gadget->responseStationLink(0, "12;;");
    // The gadget must be registered for the tag first, or the empty list at the end would prove
    // nothing.
    QCOMPARE(PictureObjectEvaluator::of(m_bench->store)
                 .objectsForTag(QStringLiteral("COM.012.ALTVTOT"))
                 .size(),
             1);

    delete m_gadget;
    // Keeps cleanup() from deleting the gadget a second time.
    m_gadget = nullptr;
    m_bench->store.updateTagRef(QStringLiteral("COM.012.ALTVTOT"), QStringLiteral("1"),
                                QStringLiteral("1"), QString());
    // Delivers what the change may have queued. A registration that outlived the gadget would be
    // followed here, to an object that is gone.
    QCoreApplication::processEvents();

    QVERIFY(PictureObjectEvaluator::of(m_bench->store)
                .objectsForTag(QStringLiteral("COM.012.ALTVTOT"))
                .isEmpty());
}

QTEST_MAIN(tst_LinkGadget)
#include "tst_linkgadget.moc"
