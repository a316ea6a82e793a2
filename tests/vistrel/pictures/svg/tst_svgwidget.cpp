// Copyright (c) Vistrel developers
// The SVG picture window against a scripted server: the exchange of picture, files, end marker,
// subscription and release, the cache on reopening, the station graph's name, pushes shown at
// the next tick (pixels, texts, blinking, the repainted area), the hand cursor and live
// tooltips and the actions' requests to the main window.
#include "answerslots.h"
#include "smarttrend/stationgraphs.h"
#include "trend/trendareagraphs.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "displayhoststub.h"
#include "fakeserver.h"
#include "host/picturehandle.h"
#include "mainwindowdouble.h"
#include "net/tcpclient.h"
#include "picturebench.h"
#include "pictures/common/graphpanel.h"
#include "pictures/svg/embeddedsvgviewer.h"
#include "pictures/svg/engine/svgnode.h"
#include "pictures/svg/engine/svgtext.h"
#include "pictures/svg/svgwidget.h"
#include "pictures/tof/tofobject.h"
#include "statetables.h"
#include "testtext.h"
#include "wire/framewriter.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

/// The main window as far as a picture's actions reach it.
class SvgActionOwner : public QWidget, public DisplayHostStub
{
    Q_OBJECT
    Q_INTERFACES(DisplayHost)
public:
    QStringList calls;

    void sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                      const QString &min, const QString &max, int privilege, int station) override
    {
        calls << QStringList{s("sendSetpoint"),
                             tagRef,
                             value,
                             ackText,
                             min,
                             max,
                             QString::number(privilege),
                             QString::number(station)}
                     .join(s(","));
    }
    void askSetpoint(const QString &sendTo, const QString &formula) override
    {
        calls << s("askvalSetpoint,") + sendTo + s(",") + formula;
    }
    void closePictures(PictureKind kind, const QString &name) override
    {
        calls << (kind == PictureKind::Svg ? s("closeSvgWidget,") : s("closeTofWidget,")) + name;
    }
    void openPicture(const QString &name) override { calls << s("OpenPicture,") + name; }
    void openSubPicture(const QString &name, QWidget *host) override
    {
        calls << s("OpenSubPicture,") + name + s(",") + QLatin1String(host->metaObject()->className());
    }
    void runCommand(const QString &command, const QString &param) override
    {
        calls << s("processMenuItem,") + command + s(",") + param;
    }
    void startProgress(const QString &text, int percent) override
    {
        calls << s("initProgressBar,%1,%2").arg(text).arg(percent);
    }
    void updateProgress(int percent) override { calls << s("updateProgressBar,%1").arg(percent); }
    void showMessage(const QString &text, int kind) override
    {
        calls << s("Messagebox,%1,%2").arg(text).arg(kind);
    }
};


namespace {
// 400 x 300: a white ground, a basin whose level follows NIVEAU (0 to 2, from the bottom), a
// pump coloured by P1 (blinking yellow and red at 2 or more), a lamp shown while ALARM is not 0,
// texts from a string table, a number, the station file and a local tag, an image, and a
// button with actions and a live tooltip.
QByteArray stationFixture()
{
    QFile file(QStringLiteral(SVG_PICTURE_FIXTURES "/station.svg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QMap<QString, QByteArray> &stationFiles()
{
    static const QMap<QString, QByteArray> files{
        {s("PUMP.DVT"),
         statetables::colourTable({{0, 0.9f, 0, qRgb(128, 128, 128), 0, false},
                                   {1, 1.9f, 0, qRgb(0, 200, 0), 0, false},
                                   {2, 9, 0, qRgb(255, 0, 0), qRgb(255, 255, 0), true}})},
        {s("PUMP.DST"), statetables::textTable({{0, "Off"}, {1, "Running"}, {2, "Fault"}})},
        {s("DG007.INI"), QByteArray("=no key\r\nDGNAAM = Oosterkade \r\nno equals\r\n")},
        {s("LOGO.PNG"), QByteArray("not drawn")},
    };
    return files;
}

/// Collects the regions the viewer paints.
class PaintedRegions : public QObject
{
public:
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};
} // namespace

class tst_SvgWidget : public QObject, PictureBenchTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void runsTheExchangeOfAStationPicture();
    void reopensFromTheCacheWithOnlyASubscription();
    void pictureNamingOnlyCachedFilesLoadsAtOnce();
    void onlyTheRequestedPictureIsThePicture();
    void unreadablePictureShowsANote();
    void designModeWithoutALinkTakesTheFilesFromTheProgramFolder();
    void graphFollowsLocationStationAndOption_data();
    void graphFollowsLocationStationAndOption();
    void pushesShowAtTheNextTick();
    void laterOfTwoPushesShowsAtTheNextTick();
    void subscriptionAnswerAfterTheLoadShowsAtTheNextTick();
    void repaintsOnlyTheChangedElement();
    void pictureReceivedAgainIsWrittenAtTheNextTick();
    void handAndLiveTooltipOverElements();
    void clickRunsTheActionsThroughTheOwner();
    void slotsForwardToTheOwner();
    void offersItsAnswerSlots();

private:
    SvgWidget *open(const QString &picture, QWidget *owner = nullptr);
    void answerFiles(const QByteArray &picture);
    SvgWidget *openShown(const QString &picture, QWidget *owner = nullptr);
    QColor pixelAt(SvgWidget *window, const QPointF &picturePoint) const;
    QRect deviceRectOf(SvgWidget *window, const QString &id) const;
    void push(const QString &tag, const QString &value);
};

void tst_SvgWidget::init()
{
    // The station graphs come from the trend windows' makers, as the program registers them.
    registerTrendAreaGraphs();
    registerSmartTrendGraphs();
    QVERIFY(startBench(s("Oosterkade"), 107, false));
}

void tst_SvgWidget::cleanup()
{
    m_bench.reset();
}

void tst_SvgWidget::answerFiles(const QByteArray &picture)
{
    m_bench->answerFiles(s(".SVG"), picture, stationFiles());
}

/// As the main window opens a picture: with the owner as parent.
SvgWidget *tst_SvgWidget::open(const QString &picture, QWidget *owner)
{
    return m_bench->open<SvgWidget>(picture, owner);
}

SvgWidget *tst_SvgWidget::openShown(const QString &picture, QWidget *owner)
{
    answerFiles(stationFixture());
    SvgWidget *window = open(picture, owner);
    window->setParent(nullptr); // shown on its own; the timer is driven by hand
    window->resize(400, 300);
    window->show();
    if (!QTest::qWaitForWindowExposed(window) ||
        !QTest::qWaitFor([window] { return window->isPictureShown(); }))
        return window;
    if (!QTest::qWaitFor(
            [this] { return m_bench->store->getTagValue(s("007.NIVEAU")) == s("1.5"); }))
        qWarning("the level did not arrive");
    QCoreApplication::processEvents(); // the open actions, the tool bar's layout
    window->viewer()->repaint();       // hit tests answer from the last paint
    return window;
}

QRect tst_SvgWidget::deviceRectOf(SvgWidget *window, const QString &id) const
{
    return window->viewer()->nodeById(id)->coveredDeviceRect().toAlignedRect();
}

QColor tst_SvgWidget::pixelAt(SvgWidget *window, const QPointF &picturePoint) const
{
    EmbeddedSvgViewer *viewer = window->viewer();
    const QRectF view = viewer->viewRect();
    const double scale = viewer->width() / view.width();
    const QPointF device = (picturePoint - view.topLeft()) * scale;
    return viewer->grab().toImage().pixelColor(device.toPoint());
}

void tst_SvgWidget::push(const QString &tag, const QString &value)
{
    m_bench->server->push({FrameWriter::frame(
        106, QStringList{s("R.") + tag + s("|") + value + s("|") + value + s("|0")})});
    QTRY_COMPARE(m_bench->store->getTagValue(tag), value);
    QCoreApplication::sendPostedEvents(); // the window's queued update
}

void tst_SvgWidget::runsTheExchangeOfAStationPicture()
{
    answerFiles(stationFixture());
    QPointer<SvgWidget> window = open(s("PUMP.SVG#7"));
    QCOMPARE(window->stationNumber(), 7);
    QTRY_VERIFY(window->isPictureShown());
    QVERIFY(m_bench->sync());
    QCOMPARE(pictureExchangeOf(m_bench->server->requests()),
             (QStringList{s("103 PUMP.SVG"), s("104 007.ALARM;007.NIVEAU;007.P1;007.SP"),
                          s("103 PUMP.DVT"), s("103 PUMP.DST"), s("103 DG007.INI"),
                          s("103 logo.png"), s("105")}));
    // The received picture is cached as it came; the prepared one stays with the window.
    QByteArray cached;
    QVERIFY(m_bench->store->readCachedFile(s("PUMP.SVG"), true, cached));
    QCOMPARE(cached, stationFixture());
    QVERIFY(!m_bench->store->isFileCached(s("PUMP.SVG#7")));
    // The station file's values are the station's system tags, never subscribed.
    QCOMPARE(m_bench->store->getTagValue(s("SYSTEM.007.DGNAAM")), s("Oosterkade"));

    delete window;
    QVERIFY(m_bench->sync());
    QCOMPARE(pictureExchangeOf(m_bench->server->requests()).last(),
             s("113 R.007.ALARM;R.007.NIVEAU;R.007.P1;R.007.SP"));
    QVERIFY(!m_bench->store->hasTag(s("007.NIVEAU")));
}

void tst_SvgWidget::reopensFromTheCacheWithOnlyASubscription()
{
    answerFiles(stationFixture());
    QPointer<SvgWidget> first = open(s("PUMP.SVG#7"));
    QTRY_VERIFY(first->isPictureShown());
    delete first;
    QVERIFY(m_bench->sync());
    const int before = m_bench->server->requests().size();

    QPointer<SvgWidget> second = open(s("PUMP.SVG#7"));
    QTRY_VERIFY(second->isPictureShown());
    // The cached last values show before the server answers.
    QCOMPARE(m_bench->store->getTagValue(s("007.NIVEAU")), s("1.5"));
    QVERIFY(m_bench->sync());
    QCOMPARE(pictureExchangeOf(m_bench->server->requests().mid(before)),
             QStringList{s("104 007.ALARM;007.NIVEAU;007.P1;007.SP")});
    delete second;
}

void tst_SvgWidget::pictureNamingOnlyCachedFilesLoadsAtOnce()
{
    for (auto it = stationFiles().cbegin(); it != stationFiles().cend(); ++it)
        m_bench->store->writeCachedFile(it.key(), true,
                                        it.value().isEmpty() ? QByteArray("x") : it.value());
    answerFiles(stationFixture());
    QPointer<SvgWidget> window = open(s("PUMP.SVG#7"));
    QTRY_VERIFY(window->isPictureShown());
    QVERIFY(m_bench->sync());
    QCOMPARE(pictureExchangeOf(m_bench->server->requests()),
             (QStringList{s("103 PUMP.SVG"), s("104 007.ALARM;007.NIVEAU;007.P1;007.SP")}));
    delete window;
}

void tst_SvgWidget::onlyTheRequestedPictureIsThePicture()
{
    answerFiles(stationFixture());
    QPointer<SvgWidget> window = open(s("PUMP.SVG#7"));
    QTRY_VERIFY(window->isPictureShown());
    const QStringList ids = window->bindings().keys();
    window->receiveFile(s("LOGO.SVG"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    QVERIFY(m_bench->store->isFileCached(s("LOGO.SVG")));
    QCOMPARE(window->bindings().keys(), ids);
    delete window;
}

void tst_SvgWidget::unreadablePictureShowsANote()
{
    answerFiles("this is no picture");
    QPointer<SvgWidget> window = open(s("BROKEN.SVG"));
    QTRY_VERIFY(!window->note().isEmpty());
    QVERIFY(window->note().contains(s("BROKEN.SVG")));
    QVERIFY(!window->isPictureShown());
    delete window;
}

// Design mode shows pictures from the program's folder; the tables they name come from there too,
// also when no server is linked.
void tst_SvgWidget::designModeWithoutALinkTakesTheFilesFromTheProgramFolder()
{
    const QDir folder(QCoreApplication::applicationDirPath());
    const QMap<QString, QByteArray> files{
        {s("PUMP.SVG"), stationFixture()},
        {s("PUMP.DVT"), statetables::colourTable({{-1, 9, 0, qRgb(0, 200, 0), 0, false}})},
    };
    const auto removeFiles = qScopeGuard([&] {
        for (const QString &name : files.keys())
            QFile::remove(folder.filePath(name));
    });
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(folder.filePath(it.key()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(it.value()), qint64(it.value().size()));
    }
    m_bench->store->setDesignMode(true);

    QPointer<SvgWidget> window = new SvgWidget(nullptr, m_bench->store.get(), -1, s("PUMP.SVG#7"),
                                               true, m_bench->hostWindow(), 0);
    window->setParent(nullptr); // shown on its own
    window->resize(400, 300);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(window->isPictureShown());
    QVERIFY(m_bench->store->isFileCached(s("PUMP.DVT")));
    QCOMPARE(pixelAt(window, {230, 50}), QColor(0, 200, 0));
    delete window;
}

void tst_SvgWidget::graphFollowsLocationStationAndOption_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("graph");
    const QByteArray located = "<svg onopen=\"SETVAL @SYSTEM.LOKATIE 12\"><rect/></svg>";
    const QByteArray plain = "<svg><rect/></svg>";
    QTest::newRow("location") << s("LOC.SVG") << located << true << s("012");
    QTest::newRow("station") << s("STAT.SVG#5") << plain << true << s("005");
    QTest::newRow("option off") << s("STAT.SVG#5") << plain << false << QString();
    QTest::newRow("no station") << s("PLAIN.SVG") << plain << true << QString();
}

void tst_SvgWidget::graphFollowsLocationStationAndOption()
{
    QFETCH(QString, picture);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, option);
    QFETCH(QString, graph);
    m_bench->store->user().setShowStationGraph(option);
    answerFiles(bytes);
    QPointer<SvgWidget> window = open(picture);
    QTRY_VERIFY(window->isPictureShown());
    QCOMPARE(window->graphName(), graph);
    QCOMPARE(window->graphPanel() != nullptr, !graph.isEmpty());
    if (!graph.isEmpty()) {
        // The buttons drive the panel; hidden, only the toggle button stays.
        window->setStationGraphVisible(false);
        QVERIFY(window->graphPanel()->graph()->isHidden());
        window->setStationGraphVisible(true);
        QVERIFY(!window->graphPanel()->graph()->isHidden());
    }
    delete window;
}

void tst_SvgWidget::pushesShowAtTheNextTick()
{
    QPointer<SvgWidget> window = openShown(s("PUMP.SVG#7"));
    QVERIFY(window->isPictureShown());
    QCOMPARE(pixelAt(window, {70, 30}), QColor(Qt::white)); // 1.5 of 2: a quarter empty
    QCOMPARE(pixelAt(window, {70, 200}), QColor(Qt::blue));
    QCOMPARE(pixelAt(window, {320, 40}), QColor(Qt::magenta));
    auto *level = static_cast<vsvg::QSvgText *>(window->viewer()->nodeById(s("level")));
    auto *state = static_cast<vsvg::QSvgText *>(window->viewer()->nodeById(s("state")));
    QCOMPARE(level->tspans().front()->text(), s("1.50"));
    QCOMPARE(state->tspans().front()->text(), s("Running"));

    push(s("007.NIVEAU"), s("0.5"));
    push(s("007.ALARM"), s("0"));
    push(s("007.P1"), s("1"));
    QCoreApplication::processEvents();
    QCOMPARE(pixelAt(window, {70, 100}), QColor(Qt::blue)); // not before the tick
    window->blinkObjects();
    QCOMPARE(pixelAt(window, {70, 100}), QColor(Qt::white));
    QCOMPARE(pixelAt(window, {70, 200}), QColor(Qt::blue));
    QCOMPARE(pixelAt(window, {320, 40}), QColor(Qt::white)); // the lamp went out
    QCOMPARE(pixelAt(window, {230, 50}), QColor(0, 200, 0));
    QCOMPARE(level->tspans().front()->text(), s("0.50"));
    QCOMPARE(state->tspans().front()->text(), s("Running"));
    QCOMPARE(static_cast<vsvg::QSvgText *>(window->viewer()->nodeById(s("name")))
                 ->tspans().front()->text(),
             s("Oosterkade"));

    // A fault blinks: the blink colour and the normal one alternate tick by tick.
    push(s("007.P1"), s("2"));
    window->blinkObjects();
    const QColor first = pixelAt(window, {230, 50});
    window->blinkObjects();
    const QColor second = pixelAt(window, {230, 50});
    QCOMPARE(QSet<QRgb>({first.rgb(), second.rgb()}),
             QSet<QRgb>({qRgb(255, 0, 0), qRgb(255, 255, 0)}));
    QCOMPARE(state->tspans().front()->text(), s("Fault"));
    delete window;
}

void tst_SvgWidget::laterOfTwoPushesShowsAtTheNextTick()
{
    QPointer<SvgWidget> window = openShown(s("PUMP.SVG#7"));
    QVERIFY(window->isPictureShown());
    // The records are the store's targets: no call by name reaches the window.
    QVERIFY(m_bench->store->windowsForTag(s("007.NIVEAU")).isEmpty());
    push(s("007.NIVEAU"), s("0.5"));
    push(s("007.NIVEAU"), s("1"));
    QCoreApplication::processEvents();
    QCOMPARE(pixelAt(window, {70, 100}), QColor(Qt::blue)); // not before the tick
    window->blinkObjects();
    QCOMPARE(pixelAt(window, {70, 100}), QColor(Qt::white)); // 1 of 2, not 1.5
    QCOMPARE(pixelAt(window, {70, 150}), QColor(Qt::blue));  // nor 0.5
    QCOMPARE(static_cast<vsvg::QSvgText *>(window->viewer()->nodeById(s("level")))
                 ->tspans().front()->text(),
             s("1.00"));
    delete window;
}

void tst_SvgWidget::subscriptionAnswerAfterTheLoadShowsAtTheNextTick()
{
    QPointer<SvgWidget> window = openShown(s("PUMP.SVG#7"));
    QVERIFY(window->isPictureShown());
    QCOMPARE(pixelAt(window, {70, 100}), QColor(Qt::blue));
    // As for a picture opened from the cache, whose answer comes after it is shown.
    m_bench->server->push(
        {FrameWriter::frame(104, QStringList{s("007.NIVEAU|R.007.NIVEAU|0.5")})});
    QTRY_COMPARE(m_bench->store->getTagValue(s("007.NIVEAU")), s("0.5"));
    QCoreApplication::processEvents();
    QCOMPARE(pixelAt(window, {70, 100}), QColor(Qt::blue)); // not before the tick
    window->blinkObjects();
    QCOMPARE(pixelAt(window, {70, 100}), QColor(Qt::white));
    delete window;
}

void tst_SvgWidget::pictureReceivedAgainIsWrittenAtTheNextTick()
{
    QPointer<SvgWidget> window = openShown(s("PUMP.SVG#7"));
    QVERIFY(window->isPictureShown());
    push(s("007.P1"), s("2")); // a fault: every tick writes the pump's other colour
    window->blinkObjects();

    // The same picture with the pump moved: the ticks write the new pump, not the old one.
    QByteArray moved = stationFixture();
    moved.replace("id=\"pump\" x=\"200\" y=\"20\"", "id=\"pump\" x=\"300\" y=\"100\"");
    QVERIFY(moved != stationFixture());
    window->receiveFile(s("PUMP.SVG"), moved);
    QTRY_COMPARE(pixelAt(window, {230, 50}), QColor(Qt::white));
    QSet<QRgb> shown;
    for (int tick = 0; tick < 2; ++tick) {
        window->blinkObjects();
        shown.insert(pixelAt(window, {330, 130}).rgb());
    }
    QCOMPARE(shown, QSet<QRgb>({qRgb(255, 0, 0), qRgb(255, 255, 0)}));
    QCOMPARE(pixelAt(window, {230, 50}), QColor(Qt::white));
    delete window;
}

void tst_SvgWidget::repaintsOnlyTheChangedElement()
{
    QPointer<SvgWidget> window = openShown(s("PUMP.SVG#7"));
    QVERIFY(window->isPictureShown());
    PaintedRegions log;
    window->viewer()->installEventFilter(&log);
    window->blinkObjects(); // nothing changed: nothing painted
    QCoreApplication::processEvents();
    log.painted = QRegion();

    const QRect lamp = deviceRectOf(window, s("lamp"));
    push(s("007.ALARM"), s("0"));
    window->blinkObjects();
    QTRY_VERIFY(!log.painted.isEmpty());
    QCOMPARE(log.painted.subtracted(QRegion(lamp)), QRegion());

    // A level that moves paints the basin's area and its value's, not the whole picture.
    log.painted = QRegion();
    const QRegion level = QRegion(deviceRectOf(window, s("basin"))) +
                          QRegion(deviceRectOf(window, s("level")));
    push(s("007.NIVEAU"), s("1"));
    window->blinkObjects();
    QTRY_VERIFY(!log.painted.isEmpty());
    QCOMPARE(log.painted.subtracted(level), QRegion());
    delete window;
}

void tst_SvgWidget::handAndLiveTooltipOverElements()
{
    FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    Clock::install(&clock);
    QPointer<SvgWidget> window = openShown(s("PUMP.SVG#7"));
    EmbeddedSvgViewer *viewer = window->viewer();
    const QPoint button = deviceRectOf(window, s("button")).center();
    const QPoint empty = deviceRectOf(window, s("basin")).center();
    const auto move = [viewer](const QPoint &at) {
        QMouseEvent event(QEvent::MouseMove, at, viewer->mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewer, &event);
    };
    clock.advanceMs(51);
    move(button);
    QCOMPARE(viewer->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(viewer->shownTooltip(), s("Level 1.5 m"));
    clock.advanceMs(30);
    move(empty); // too soon after the last: ignored
    QCOMPARE(viewer->cursor().shape(), Qt::PointingHandCursor);
    push(s("007.NIVEAU"), s("1.7"));
    clock.advanceMs(51);
    move(button);
    QCOMPARE(viewer->shownTooltip(), s("Level 1.7 m"));
    clock.advanceMs(51);
    move(empty);
    QCOMPARE(viewer->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(viewer->shownTooltip().isEmpty());
    Clock::install(nullptr);
    delete window;
}

void tst_SvgWidget::clickRunsTheActionsThroughTheOwner()
{
    m_bench->store->user().setId(3);
    m_bench->store->user().setUserLevel(2);
    m_bench->store->user().setPrivilege(7, 2);
    SvgActionOwner owner;
    QPointer<SvgWidget> window = openShown(s("PUMP.SVG#7"), &owner);
    EmbeddedSvgViewer *viewer = window->viewer();
    const QPoint button = deviceRectOf(window, s("button")).center();
    QTRY_COMPARE(owner.calls.size(), 1); // the open action's setpoint
    owner.calls.clear();
    // Pressed beside the button and released on it: the release decides.
    QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, button);
    QTRY_COMPARE(owner.calls.size(), 4);
    QCOMPARE(owner.calls,
             (QStringList{s("sendSetpoint,@007.SP,5,,,,7,0"), s("processMenuItem,ALARMLIST,7 now"),
                          s("OpenSubPicture,SUB.svg,SvgWidget"), s("OpenPicture,POMP.TOF")}));
    delete window;
}

void tst_SvgWidget::slotsForwardToTheOwner()
{
    m_bench->store->user().setUserLevel(2);
    m_bench->store->user().setPrivilege(7, 2);
    SvgActionOwner owner;
    answerFiles(stationFixture());
    QPointer<SvgWidget> window = open(s("PUMP.SVG#7"), &owner);
    QTRY_VERIFY(window->isPictureShown());
    QTRY_COMPARE(owner.calls, QStringList{s("sendSetpoint,@LOCAL.MODE.PUMP.SVG#7,1,,,,7,0")});
    owner.calls.clear();
    window->sendSetpoint(s("T"), QString(), s("@007.NIVEAU>2"), s("ack"), s("0"), s("9"));
    window->sendSetpoint(s("T"), QString(), QString(), s("ack"), s("0"), s("9"));
    window->sendSetpoint(s("T"), s("@007.NIVEAU*2"), QString(), s("ack"), s("0"), s("9"));
    window->processMenuItem(s(" LEADING blank"));
    window->processMenuItem(s("ONE"));
    window->openSubTofWidget(s("OTHER.TOF"));
    window->closeTofWidget(s("PUMP"));
    window->askvalSetpoint(s("@007.SP"), s("*2"));
    window->updateProgressBar(s("Loading"), 10);
    window->updateProgressBar(s("ignored"), -1);
    QTRY_COMPARE(owner.calls.size(), 9);
    // Progress is direct, the rest queued; a condition that fails sends nothing, a computed
    // value goes without its range.
    QCOMPARE(owner.calls,
             (QStringList{s("initProgressBar,Loading,10"), s("updateProgressBar,-1"),
                          s("sendSetpoint,T,,ack,0,9,7,0"), s("sendSetpoint,T,3,ack,,,7,0"),
                          s("processMenuItem, LEADING blank,"), s("processMenuItem,ONE,"),
                          s("OpenPicture,OTHER.TOF"), s("closeSvgWidget,PUMP"),
                          s("askvalSetpoint,@007.SP,*2")}));
    // Without the setpoint right nothing goes, and the operator is told.
    m_bench->store->user().setPrivilege(7, 1);
    window->sendSetpoint(s("T"), QString(), QString(), s("ack"), s("0"), s("9"));
    window->processMenuItem(s("SENTINEL"));
    QTRY_COMPARE(owner.calls.last(), s("processMenuItem,SENTINEL,"));
    QCOMPARE(owner.calls.mid(9),
             (QStringList{s("Messagebox,You have no right to change this value.,2"),
                          s("processMenuItem,SENTINEL,")}));
    delete window;
}

void tst_SvgWidget::offersItsAnswerSlots()
{
    QCOMPARE(missingAnswerSlots(SvgWidget::staticMetaObject, {103, 105, 143}), QStringList());
    // What the store calls by name; the main window and the tool bar reach the window as its
    // PictureHandle, its picture objects as their PictureObjectOwner.
    QVERIFY(SvgWidget::staticMetaObject.indexOfMethod("addToUpdateList(QString,QString)") >= 0);
    const QPointer<SvgWidget> window = open(s("PUMP.SVG#7"));
    QVERIFY(qobject_cast<PictureHandle *>(window.data()));
    QVERIFY(qobject_cast<PictureObjectOwner *>(window.data()));
    delete window;
}

QTEST_MAIN(tst_SvgWidget)
#include "tst_svgwidget.moc"
