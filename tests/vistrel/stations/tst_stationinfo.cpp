// Copyright (c) Vistrel developers
#include "stations/stationinfo.h"

#include "answerslots.h"
#include "net/tcpclient.h"
#include "panelbench.h"
#include "wire/framewriter.h"
#include "testimages.h"

#include <QBuffer>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

QByteArray pngOf(int width, int height)
{
    return filledPng(QSize(width, height), Qt::darkCyan);
}

} // namespace

// Each test runs one panel against a fresh bench whose client is linked to a fake server. Most of
// them set up the store, build the panel, select a station by its text id, then check the labels
// and the 316 requests the server received.
class tst_StationInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void asksOnlyForWhatTheStoreLacks_data();
    void asksOnlyForWhatTheStoreLacks();
    void asksOnceForTheSameTextAndNotForAnUnknownStation();
    void answersFillTheShownStationAndTheCache();
    void answersForAnotherStationAreOnlyCached();
    void showsIdsOnlyWhenThereAreAny();
    void squeezesLargePhotos_data();
    void squeezesLargePhotos();
    void aNewSessionForgetsTheRememberedStation();

private:
    // Finds the label by object name. The result is dereferenced unchecked, so renaming a label in
    // the panel crashes the test instead of failing a comparison.
    QString text(const char *label) const
    {
        return m_panel->findChild<QLabel *>(QLatin1String(label))->text();
    }
    // Size of the pixmap held by the label, not of the label on screen.
    QSize photoSize() const
    {
        return m_panel->findChild<QLabel *>(QStringLiteral("lbStationPhoto"))
            ->pixmap(Qt::ReturnByValue)
            .size();
    }
    /// Station 12 "Alpha", reference number 3, BAG id ALP, with whatever is cached.
    void addAlpha(const QString &address, const QByteArray &photo);
    StationInfo *makePanel();

    std::unique_ptr<PanelBench> m_bench;
    // Owned by the fixture and deleted in cleanup(); null until a test calls makePanel().
    StationInfo *m_panel = nullptr;
};

void tst_StationInfo::initTestCase()
{
    // Points the standard paths at Qt's test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_StationInfo::init()
{
    m_bench = std::make_unique<PanelBench>();
    // The packed answers further down are built with the same -1.
    m_bench->host.setCompression(-1);
    QVERIFY(m_bench->connectLink());
}

void tst_StationInfo::cleanup()
{
    // The panel holds pointers to the bench's client, store and host, so it has to go before the
    // bench. Deleting null is fine for a test that built no panel.
    delete m_panel;
    m_panel = nullptr;
    m_bench.reset();
}

void tst_StationInfo::addAlpha(const QString &address, const QByteArray &photo)
{
    m_bench->addStation(12, QStringLiteral("Alpha"), 3);
    // Taken by reference, so the setters change the store's own entry. The number 12 given to
    // addStation() is looked up here as the text "12".
    StationEntry &entry = m_bench->store.station(QStringLiteral("12"));
    entry.setLabel(QStringLiteral("ALP"));
    entry.setAddress(address);
    entry.setPhoto(photo);
}

StationInfo *tst_StationInfo::makePanel()
{
    // Call once per test: a second call would overwrite the pointer and leak the first panel.
    m_panel = new StationInfo(m_bench->client, &m_bench->store, &m_bench->host);
    return m_panel;
}

void tst_StationInfo::offersTheAnswerSlotsOfTheCatalogue()
{
    // Works on the static meta-object, so no panel is needed. An empty list means that both 160
    // and 317 have their slot.
    QCOMPARE(missingAnswerSlots(StationInfo::staticMetaObject, {160, 317}), QStringList());
}

void tst_StationInfo::asksOnlyForWhatTheStoreLacks_data()
{
    // A false photo becomes an empty byte array, which counts as lacking just as an empty address
    // does. Either gap is enough to ask.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("photo");
    QTest::addColumn<bool>("asks");
    QTest::newRow("all cached") << QStringLiteral("Dijk 1") << true << false;
    QTest::newRow("photo only") << QString() << true << true;
    QTest::newRow("address only") << QStringLiteral("Dijk 1") << false << true;
    QTest::newRow("neither") << QString() << false << true;
}

void tst_StationInfo::asksOnlyForWhatTheStoreLacks()
{
    QFETCH(QString, address);
    QFETCH(bool, photo);
    QFETCH(bool, asks);
    addAlpha(address, photo ? pngOf(10, 10) : QByteArray());
    makePanel();

    m_panel->updateStationInfo(QStringLiteral("12"));

    // Sync before counting, otherwise the row that expects no request could pass merely because
    // nothing had arrived yet.
    QVERIFY(m_bench->sync());
    const QList<ReceivedRequest> requests = m_bench->server.requests(316);
    // One request covers both gaps: the "neither" row also expects 1, not 2.
    QCOMPARE(requests.size(), asks ? 1 : 0);
    if (asks)
        QCOMPARE(requests.at(0).frame,
                 FrameWriter::frame(316, m_bench->client->lowestReference(m_panel), quint16(12),
                                    qint16(-1), quint16(0)));
    QCOMPARE(text("lbName"), QStringLiteral("Alpha"));
    QCOMPARE(text("lbAddress"), address);
}

void tst_StationInfo::asksOnceForTheSameTextAndNotForAnUnknownStation()
{
    addAlpha(QString(), QByteArray());
    makePanel();
    // Three selections give one request: the repeated "12" is dropped, and "99" is not in the
    // store. The unknown id still empties the name and becomes the remembered station.
    m_panel->updateStationInfo(QStringLiteral("12"));
    m_panel->updateStationInfo(QStringLiteral("12"));
    m_panel->updateStationInfo(QStringLiteral("99"));

    QVERIFY(m_bench->sync());
    QCOMPARE(m_bench->server.requests(316).size(), 1);
    QCOMPARE(text("lbName"), QString());
    QCOMPARE(m_panel->rememberedStation(), QStringLiteral("99"));
}

void tst_StationInfo::answersFillTheShownStationAndTheCache()
{
    addAlpha(QString(), QByteArray());
    m_bench->store.station(QStringLiteral("12")).setPostalCode(QStringLiteral("1234 AB"));
    const QByteArray photo = pngOf(40, 30);
    // Must be installed before the selection that triggers the request. The photo is captured by
    // reference, so it has to outlive the exchange. Both answers reuse the request's reference,
    // but the station number sits in a different place: first after the reference in 317, second
    // in 160.
    m_bench->server.respondTo(316, [&photo](const ReceivedRequest &request) {
        const qint16 reference = PanelBench::referenceOf(request);
        // An empty postal code keeps the cached one; a fourth field is ignored.
        return QList<QByteArray>{
            FrameWriter::frame(317, reference, quint16(12), qint16(-1),
                               fake::packed("Dijkweg 4||Polderdam|extra", -1)),
            FrameWriter::frame(160, reference, qint16(-1), qint16(12), fake::packed(photo, -1))};
    });
    makePanel();

    m_panel->updateStationInfo(QStringLiteral("12"));

    QTRY_COMPARE(photoSize(), QSize(40, 30));
    // The address answer is delivered queued, the photo's at once: either may land first.
    QTRY_COMPARE(text("lbAddress"), QStringLiteral("Dijkweg 4"));
    // Plain comparisons suffice here, since postal code and city come in the same answer as the
    // address already waited for.
    QCOMPARE(text("lbPostalCode"), QStringLiteral("1234 AB"));
    QCOMPARE(text("lbCity"), QStringLiteral("Polderdam"));
    const StationEntry &entry = m_bench->store.station(QStringLiteral("12"));
    QCOMPARE(entry.city(), QStringLiteral("Polderdam"));
    // The cache keeps the bytes as received, not a re-encoded image.
    QCOMPARE(entry.photo(), photo);
}

void tst_StationInfo::answersForAnotherStationAreOnlyCached()
{
    addAlpha(QStringLiteral("Dijk 1"), pngOf(10, 10));
    m_bench->addStation(20, QStringLiteral("Charlie"));
    makePanel();
    m_panel->updateStationInfo(QStringLiteral("12"));

    // The slots are called directly, without the server. The station is the first argument for the
    // address and the second for the photo.
    m_panel->responseSmartStationInfo(20, 0, "Kade 2|9999 ZZ|Haven");
    m_panel->fillStationAddressPhoto(0, 20, pngOf(20, 20));
    QCOMPARE(text("lbAddress"), QStringLiteral("Dijk 1"));
    QCOMPARE(photoSize(), QSize(10, 10));

    // Selecting 20 now shows what was just cached. Neither station lacks anything when selected,
    // hence no request at all.
    m_panel->updateStationInfo(QStringLiteral("20"));
    QCOMPARE(text("lbAddress"), QStringLiteral("Kade 2"));
    QCOMPARE(photoSize(), QSize(20, 20));
    QVERIFY(m_bench->sync());
    QCOMPARE(m_bench->server.requests(316).size(), 0);
}

void tst_StationInfo::showsIdsOnlyWhenThereAreAny()
{
    addAlpha(QStringLiteral("Dijk 1"), pngOf(10, 10));
    // Reference number 0 and no label set: both id lines must be empty. Showing station 12 first
    // proves that its texts are cleared, not merely never set.
    m_bench->addStation(20, QStringLiteral("Charlie"), 0);
    makePanel();

    m_panel->updateStationInfo(QStringLiteral("12"));
    QCOMPARE(text("lbId"), QStringLiteral("Id: 3"));
    QCOMPARE(text("lbBagId"), QStringLiteral("BAG Id: ALP"));

    m_panel->updateStationInfo(QStringLiteral("20"));
    QCOMPARE(text("lbId"), QString());
    QCOMPARE(text("lbBagId"), QString());
}

void tst_StationInfo::squeezesLargePhotos_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("kept");
    // The aspect ratio is not kept: 300x100 becomes a 128x128 square, while 100x100 stays as it
    // is.
    QTest::newRow("wide") << QSize(300, 100) << QSize(128, 128);
    QTest::newRow("small") << QSize(100, 100) << QSize(100, 100);
}

void tst_StationInfo::squeezesLargePhotos()
{
    QFETCH(QSize, photo);
    QFETCH(QSize, kept);
    addAlpha(QStringLiteral("Dijk 1"), pngOf(photo.width(), photo.height()));
    makePanel();

    m_panel->updateStationInfo(QStringLiteral("12"));

    QCOMPARE(photoSize(), kept);
    const QLabel *label = m_panel->findChild<QLabel *>(QStringLiteral("lbStationPhoto"));
    // The label scales the pixmap down to at most 64x64 on screen, so the kept 128x128 is larger
    // than what is shown.
    QVERIFY(label->hasScaledContents());
    QCOMPARE(label->maximumSize(), QSize(64, 64));
}

void tst_StationInfo::aNewSessionForgetsTheRememberedStation()
{
    // Without a photo, each selection that is not dropped as a repeat sends a request, which makes
    // the second showing countable.
    addAlpha(QStringLiteral("Dijk 1"), QByteArray());
    makePanel();
    m_panel->updateStationInfo(QStringLiteral("12"));

    // Log-off, then log-on: the first selection, of the same station, shows it again.
    m_panel->clearStationInfo();
    m_panel->setTcpClient(nullptr);
    m_panel->setTcpClient(m_bench->client);
    m_panel->updateStationInfo(QStringLiteral("12"));

    QCOMPARE(text("lbName"), QStringLiteral("Alpha"));
    QVERIFY(m_bench->sync());
    const QList<ReceivedRequest> requests = m_bench->server.requests(316);
    // Had "12" still been remembered, the second selection would have been dropped and the count
    // would be 1.
    QCOMPARE(requests.size(), 2);
    // The reference is looked up after the client was set again, so the second request must carry
    // the one the panel holds in the new session.
    QCOMPARE(PanelBench::referenceOf(requests.at(1)), m_bench->client->lowestReference(m_panel));
}

// The moc include below is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_StationInfo)
#include "tst_stationinfo.moc"
