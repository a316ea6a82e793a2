// Copyright (c) Vistrel developers
// The picture window against a scripted server: the exchange of files, end marker, tag
// subscription and release, the cache on reopening, pushes, the station's status icon and the
// window mode.
#include "answerslots.h"
#include "data/dbmemory.h"
#include "fakeserver.h"
#include "mainwindowdouble.h"
#include "net/tcpclient.h"
#include "picturebench.h"
#include "pictures/tof/tofobject.h"
#include "pictures/tofview/tofview.h"
#include "pictures/tofview/tofwidget.h"
#include "testtext.h"
#include "wire/framewriter.h"

#include <QGraphicsScene>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <algorithm>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {
// The picture names its tables, an image (asked as SVG), the station's ini file and tags of
// every sort; COLOURS.DVT twice.
const QByteArray pumpPicture =
    "XL=0\r\nXR=400\r\nYL=0\r\nYR=300\r\n"
    "<RECT>\r\n   OPMAAKTABEL=COLOURS.DVT\r\n   SOURCE=@XXX.P1\r\n"
    "   XL=10\r\n   XR=50\r\n   YL=10\r\n   YR=50\r\n<\\RECT>\r\n"
    "<TEXT>\r\n   STRINGTABEL=STATES.DST\r\n<\\TEXT>\r\n"
    "<BITMAP>\r\n   FILENAME=PUMP.WMF\r\n<\\BITMAP>\r\n"
    "<RECT>\r\n   OPMAAKTABEL=COLOURS.DVT\r\n"
    "   FILL=BT\r\n   FILLMAX=2\r\n   FILLSOURCE=@XXX.NIVEAU\r\n"
    "   XL=100\r\n   XR=200\r\n   YL=100\r\n   YR=200\r\n<\\RECT>\r\n"
    "<TEXT>\r\n   ALPHA=1\r\n   TEXTX=@SYSTEM.XXX.DGCODE\r\n<\\TEXT>\r\n"
    "<TEXT>\r\n   TEXTX=@SYSTEM.XXX.DGMISSING\r\n<\\TEXT>\r\n"
    "<TEXT>\r\n   TEXTX=@SYSTEM.DATUM+@LOCAL.X+@XXX.NIVEAU\r\n<\\TEXT>\r\n";
const QMap<QString, QByteArray> partFiles{
    {s("COLOURS.DVT"), QByteArray(48, '\0')},
    {s("STATES.DST"), QByteArray(108, '\0')},
    {s("PUMP.SVG"), QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>")},
    {s("DG007.INI"), QByteArray("DGCODE = 42\r\n")},
};

} // namespace

class tst_tofWidget : public QObject, PictureBenchTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void runsTheExchangeOfAStationPicture();
    void reopensFromTheCacheWithOnlyASubscription();
    void pushesRepaintTheChangedObjects();
    void statusIconFollowsTheStation_data();
    void statusIconFollowsTheStation();
    void windowModeMakesASeparateWindow();
    void partFilesOfAPicture_data();
    void partFilesOfAPicture();
    void offersItsAnswerSlots();

private:
    tofWidget *open(const QString &picture);
    void answerFiles(const QByteArray &picture);
};

void tst_tofWidget::init()
{
    QVERIFY(startBench(s("Pompkelder"), 0, true));
}

void tst_tofWidget::cleanup()
{
    m_bench.reset();
}

void tst_tofWidget::answerFiles(const QByteArray &picture)
{
    m_bench->answerFiles(s(".TOF"), picture, partFiles);
}

/// As the main window opens a picture: with itself as parent, then put into a tab.
tofWidget *tst_tofWidget::open(const QString &picture)
{
    return m_bench->open<tofWidget>(picture);
}

void tst_tofWidget::runsTheExchangeOfAStationPicture()
{
    answerFiles(pumpPicture);
    m_bench->store->addTag(s("COM.007.STAT"));
    QPointer<tofWidget> window = open(s("PUMP.TOF#7"));
    QCOMPARE(window->stationNumber(), 7);
    QTRY_VERIFY(window->view());
    QVERIFY(m_bench->sync());
    QCOMPARE(pictureExchangeOf(m_bench->server->requests()),
             (QStringList{s("103 PUMP.TOF"), s("103 COLOURS.DVT"), s("103 STATES.DST"),
                          s("103 PUMP.SVG"), s("103 DG007.INI"), s("105"),
                          s("104 007.NIVEAU;007.P1;SYSTEM.007.DGMISSING")}));
    QVERIFY(m_bench->store->isFileCached(s("PUMP.TOF")));
    // The station's ini file gives its system tag a value of its own, never subscribed.
    QCOMPARE(m_bench->store->getTagValue(s("SYSTEM.007.DGCODE")), s("42"));
    QCOMPARE(m_bench->store->tagForTagRef(s("SYSTEM.007.DGCODE")), s("SYSTEM.007.DGCODE"));
    QTRY_COMPARE(m_bench->store->getTagValue(s("007.NIVEAU")), s("1.5"));

    delete window;
    QVERIFY(m_bench->sync());
    QCOMPARE(pictureExchangeOf(m_bench->server->requests()).last(),
             s("113 R.007.P1;R.SYSTEM.007.DGMISSING;R.007.NIVEAU"));
    QVERIFY(!m_bench->store->hasTag(s("007.P1")));
    QVERIFY(m_bench->store->hasTag(s("COM.007.STAT"))); // the status tag's own reference stays
    QCOMPARE(m_bench->store->tagEntry(s("COM.007.STAT")).refCount(), 1);
}

void tst_tofWidget::reopensFromTheCacheWithOnlyASubscription()
{
    answerFiles(pumpPicture);
    QPointer<tofWidget> first = open(s("PUMP.TOF#7"));
    QTRY_VERIFY(first->view());
    QTRY_COMPARE(m_bench->store->getTagValue(s("007.NIVEAU")), s("1.5"));
    delete first;
    QVERIFY(m_bench->sync());
    const int before = m_bench->server->requests().size();

    m_bench->answerSubscriptions = false;
    QPointer<tofWidget> second = open(s("PUMP.TOF#7"));
    QTRY_VERIFY(second->view());
    QVERIFY(m_bench->sync());
    QCOMPARE(pictureExchangeOf(m_bench->server->requests().mid(before)),
             QStringList{s("104 007.NIVEAU;007.P1;SYSTEM.007.DGMISSING")});
    // The last values saved at closing show before the server answers.
    QCOMPARE(m_bench->store->getTagValue(s("007.NIVEAU")), s("1.5"));
    delete second;
}

void tst_tofWidget::pushesRepaintTheChangedObjects()
{
    answerFiles(pumpPicture);
    QPointer<tofWidget> window = open(s("PUMP.TOF#7"));
    window->setParent(nullptr); // shown on its own, its main window stays
    window->resize(400, 300);
    window->show();
    QTRY_VERIFY(window->view());
    // The settling timer started with the view, a second and more before it can fire.
    const int settledWidth = window->width() + 1;
    QTRY_COMPARE(m_bench->store->getTagValue(s("007.NIVEAU")), s("1.5"));
    TofView *view = window->view();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The window settles by growing a pixel a while after it opened, which repaints the whole
    // picture; on a busy machine that came after the push and was taken for the push's paint.
    constexpr int settleTimeoutMs = 20000;
    QTRY_COMPARE_WITH_TIMEOUT(window->width(), settledWidth, settleTimeoutMs);

    // Each paint on its own: a repaint of everything for another reason, coming separately,
    // does not hide the push's paint of its object.
    struct PaintLog : QObject
    {
        QVector<QRegion> paints;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                paints.append(static_cast<QPaintEvent *>(event)->region());
            return false;
        }
    } log;
    view->viewport()->installEventFilter(&log);
    view->viewport()->repaint();
    QVERIFY(!log.paints.isEmpty());
    log.paints.clear();
    m_bench->server->push({FrameWriter::frame(106, QStringList{s("R.007.NIVEAU|1|1|1")})});
    const QRect level = view->mapFromScene(QRectF(100, 100, 100, 100)).boundingRect();
    const QPoint elsewhere = view->mapFromScene(QPointF(30, 30));
    const auto paintedOnlyTheLevel = [&log, level, elsewhere] {
        return std::any_of(log.paints.cbegin(), log.paints.cend(), [&](const QRegion &region) {
            return region.intersects(level) && !region.contains(elsewhere);
        });
    };
    QTRY_VERIFY(paintedOnlyTheLevel());
    delete window;
}

void tst_tofWidget::statusIconFollowsTheStation_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("icon");
    QTest::newRow("0") << s("0") << s(":/noconnection");
    QTest::newRow("not a number") << s("x") << s(":/noconnection");
    QTest::newRow("99") << s("99") << s(":/statovz_passiveconnection");
    QTest::newRow("2") << s("2") << s(":/statovz_activeconnection");
}

void tst_tofWidget::statusIconFollowsTheStation()
{
    QFETCH(QString, status);
    QFETCH(QString, icon);
    answerFiles(pumpPicture);
    m_bench->store->addTag(s("COM.007.STAT"));
    m_bench->store->processSubscription(s("COM.007.STAT"), s("R.STAT"), s("5"));
    QMdiArea area;
    QPointer<tofWidget> window = open(s("PUMP.TOF#7"));
    area.addSubWindow(window);
    QTRY_VERIFY(window->view());
    QTRY_COMPARE(window->connectionIcon(), s(":/statovz_activeconnection"));

    m_bench->server->push(
        {FrameWriter::frame(106, QStringList{s("R.STAT|") + status + s("|") + status + s("|0")})});
    QTRY_COMPARE(window->connectionIcon(), icon);
    // Reports of the other status objects (x differs from y) change nothing.
    m_bench->store->processSubscription(s("COM.007.STAT"), s("R.STAT"), s("99"));
    window->addToUpdateList(QRectF(7, -7, 0, 0));
    QCOMPARE(window->connectionIcon(), icon);
}

void tst_tofWidget::windowModeMakesASeparateWindow()
{
    answerFiles("XL=100\nXR=900\nYL=50\nYR=650\nMEMODE=1\n<RECT>\n<\\RECT>\n");
    auto *tab = new QMdiSubWindow(m_bench->host.get());
    QPointer<QMdiSubWindow> tabGuard = tab;
    QPointer<tofWidget> window = open(s("SEPARATE.TOF"));
    tab->setWidget(window);
    QTRY_VERIFY(window->view());
    QTRY_VERIFY(!tabGuard);
    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), m_bench->host.get());
    QCOMPARE(window->geometry(), QRect(100, 50, 800, 650));
    QCOMPARE(window->view()->pictureRect(), QRect(0, 0, 800, 600));
    QCOMPARE(window->windowTitle(), s("SEPARATE.TOF"));
    delete window;
}

void tst_tofWidget::partFilesOfAPicture_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<int>("station");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("indented, metafile as SVG")
        << QByteArray("   FILENAME=PUMP.WMF\r\n   OPMAAKTABEL=COLOURS.DVT\r\n") << 0
        << QStringList{s("PUMP.SVG"), s("COLOURS.DVT")};
    QTest::newRow("unindented keys and LF lines count too")
        << QByteArray("FILENAME=pump.bmp\nSTRINGTABEL=a.st\nfilename=PUMP.BMP\n") << 0
        << QStringList{s("PUMP.BMP"), s("A.ST")};
    QTest::newRow("no extension, or one before the last =")
        << QByteArray("FILENAME=PUMP\nTEKST=x.svg=y\nFILENAME=a.svg=b\n") << 0 << QStringList{};
    QTest::newRow("the station's ini file once")
        << QByteArray("TEXTX=@SYSTEM.XXX.DG1\nTEXTX=@system.xxx.dg2\n") << 7
        << QStringList{s("DG007.INI")};
    QTest::newRow("no ini file without a station")
        << QByteArray("TEXTX=@SYSTEM.XXX.DG1\n") << 0 << QStringList{};
}

void tst_tofWidget::partFilesOfAPicture()
{
    QFETCH(QByteArray, picture);
    QFETCH(int, station);
    QFETCH(QStringList, files);
    QCOMPARE(tofWidget::partFileList(picture, station), files);
}

void tst_tofWidget::offersItsAnswerSlots()
{
    QCOMPARE(missingAnswerSlots(tofWidget::staticMetaObject, {103, 105}), QStringList());
}

QTEST_MAIN(tst_tofWidget)
#include "tst_tofwidget.moc"
