// Copyright (c) Vistrel developers
#include "stations/smarttreeview.h"

#include "answerslots.h"
#include "data/dbmemory.h"
#include "fakeserver.h"
#include "scriptedprompter.h"
#include "stations/stationdirectory.h"
#include "stations/stationtreemodel.h"
#include "treefixture.h"
#include "mainwindowdouble.h"
#include "ui/mycompleter.h"
#include "ui/mylineedit.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

// Tests SmartTreeView on one small network, which network() writes as a server reply. The tests
// feed it in and compare the tree, the store, the buttons of the detail pane and the calls to the
// main window. Those calls are logged in m_log as "name:argument" and may arrive through the event
// loop, so they are awaited. Each test starts with an empty store and makes its own tree; build()
// also waits for the final notice and empties the log, so that later comparisons see only what the
// test itself causes.
constexpr int userId = 5;
// Levels for a right of the user. Either one lets the user open things; the context menu of a
// configuration needs readWrite.
constexpr int readOnly = 1;
constexpr int readWrite = 3;

using treefixture::dump;
using treefixture::iconName;
using Role = StationTreeModel::Role;

// Fills in what each station here has; position, pictures, label and alarms are added by the
// caller where a test needs them.
treefixture::Station station(const char *name, const char *groups, const char *number,
                             int reference)
{
    treefixture::Station record;
    record.name = QLatin1String(name);
    record.groups = QLatin1String(groups);
    record.number = QLatin1String(number);
    record.reference = reference;
    // The number is read as an integer, so leading zeros go: 007 gives L70030 and 12 gives
    // L120030. The changes pushed later name stations by these references.
    record.alarmReference =
        QLatin1Char('L') + QString::number(record.number.toInt()) + QStringLiteral("0030");
    return record;
}

/// Two top groups, one with a sub-group; a station in alarm; a station whose number is written
/// with leading zeros; a picture of a group and a picture of a station from path lines.
QByteArray network()
{
    // A station has two numbers. The tree shows the last argument, "003 Alpha", while the store
    // and the calls to the main window use the number, 12. The references do not follow the order
    // of the reply, so that sorting shows.
    treefixture::Station alpha = station("Alpha", "North|Pumps", "12", 3);
    alpha.latitude = QStringLiteral("52.1");
    alpha.longitude = QStringLiteral("5.2");
    alpha.pictures =
        QStringList{QStringLiteral("alpha.svg|Overview"), QStringLiteral("alpha2.svg|Detail")};
    alpha.label = QStringLiteral("ALP");
    treefixture::Station bravo = station("Bravo", "North|Pumps", "007", 1);
    bravo.latitude = QStringLiteral("52.2");
    bravo.longitude = QStringLiteral("5.1");
    treefixture::Station echo = station("Echo", "North|Pumps", "40", 4);
    // Echo has no position, which the map test relies on, but has a picture, which the stepping
    // test sees opened.
    echo.pictures = QStringList{QStringLiteral("e.svg|E")};
    treefixture::Station charlie = station("Charlie", "North", "20", 5);
    charlie.latitude = QStringLiteral("52.3");
    charlie.longitude = QStringLiteral("5.0");
    charlie.pictures = QStringList{QStringLiteral("c.tof|Main")};
    charlie.alarms = 2;
    treefixture::Station delta = station("Delta", "South", "30", 2);
    // The title after the bar is empty, so the button of this picture has to fall back on a
    // general text.
    delta.pictures = QStringList{QStringLiteral("d.svg|")};

    treefixture::Reply reply;
    // A name starts with an asterisk when it is shared, then comes the owner, an underscore and
    // the title. The owner is a station number or a path of groups joined by "{}". The letter case
    // of one path differs from the tree on purpose.
    reply.trends =
        QStringList{QStringLiteral("*012_Default trend"), QStringLiteral("*012_Flow"),
                    QStringLiteral("*north{}pumps_Levels"), QStringLiteral("*North_Overall")};
    reply.stations = {alpha, bravo, echo, charlie, delta};
    // What follows the bar in a report's name is its parameters, which a button does not show.
    reply.reports =
        QStringList{QStringLiteral("*012_Daily|p=1"), QStringLiteral("*012_Standaard Rapport")};
    // The first line ends in a group and gives the tree an item of its own. The second has a
    // station number before the file, so its picture goes to the list of station 30.
    reply.lines = QStringList{QStringLiteral("S001_North|S002_Pumps|Over.svg"),
                              QStringLiteral("G001_South|030|Extra.tof")};
    return reply.text();
}

QStringList buttonTexts(const QLayout *layout)
{
    QStringList texts;
    for (int i = 0; i < layout->count(); ++i) {
        // A spacer or nested layout has no widget, and the cast turns that null into a null
        // button, which is skipped.
        if (const auto *button = qobject_cast<QPushButton *>(layout->itemAt(i)->widget()))
            texts.append(button->text());
    }
    return texts;
}

QPushButton *buttonWithText(const QLayout *layout, const QString &text)
{
    // Returns the first button with the text, or null. The tests that click the result at once
    // therefore depend on the button being there.
    for (int i = 0; i < layout->count(); ++i) {
        auto *button = qobject_cast<QPushButton *>(layout->itemAt(i)->widget());
        if (button && button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

class tst_SmartTreeView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void buildsFoldersStationsAndPicturesFromAReply_data();
    void buildsFoldersStationsAndPicturesFromAReply();
    void anEmptyReplyStillEndsWithTreeviewDone();
    void pushedAlarmTotalsRecolourStationsAndFolders();
    void clearingEmptiesTheTreeAndItsSearchWords();
    void stationTypeColours_data();
    void stationTypeColours();
    void detailsOfAStationListItsPicturesAndConfigurations();
    void detailsOfAGroupListItsConfigurations();
    void rightsDecideWhatTheDetailsOfferAndDo_data();
    void rightsDecideWhatTheDetailsOfferAndDo();
    void deletingAConfigurationAsksAndTellsTheServer();
    void clicksPointTheMapAtStationsAndGroups();
    void doubleClickOpensWhatTheUserPrefers_data();
    void doubleClickOpensWhatTheUserPrefers();
    void searchFindsAnItemByPartOfItsName();
    void nextAndPreviousStepThroughTheGroup();
    void blockListsTheStationsOfAGroupLevelByLevel();
    void extraStationInformationIsStored();

private:
    // Without a link the tree sends no requests, and a test hands it the reply itself.
    SmartTreeView *makeTree(TcpClient *link = nullptr);
    /// Builds the sample network and waits until the tree has told the main window.
    void build();
    // Maps the number of a right to its level.
    void logOn(const QMap<int, int> &privileges);
    QTreeView *treeView() const { return m_tree->findChild<QTreeView *>(); }
    /// The entry of that text; invalid when none.
    QModelIndex item(const QString &text) const;
    QString currentText() const { return treeView()->currentIndex().data().toString(); }
    QLayout *layout(const char *name) const
    {
        return m_tree->findChild<QLayout *>(QLatin1String(name));
    }
    QPushButton *button(const char *name) const
    {
        return m_tree->findChild<QPushButton *>(QLatin1String(name));
    }
    void select(const QString &text);
    bool connectClient(TcpClient *client, fake::FakeServer &server);

    // Declared before the host, which writes to it through a pointer, and so destroyed after it.
    CallLog m_log;
    std::unique_ptr<DBMemory> m_store;
    std::unique_ptr<MainWindowDouble> m_host;
    // Set by makeTree(); null until a test has called it.
    SmartTreeView *m_tree = nullptr;
};

void tst_SmartTreeView::initTestCase()
{
    // Test mode moves the standard paths to places of their own, so the settings and files of the
    // user running the tests are left alone.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_SmartTreeView::init()
{
    // The log is a member and lives through all the tests, so entries left by the previous one are
    // dropped.
    m_log.clear();
    m_store = std::make_unique<DBMemory>();
    m_host = std::make_unique<MainWindowDouble>(&m_log);
    m_tree = nullptr;
}

void tst_SmartTreeView::cleanup()
{
    // The store goes last, as the trees and clients of the tests are given a pointer to it.
    m_host.reset();
    m_store.reset();
}

SmartTreeView *tst_SmartTreeView::makeTree(TcpClient *link)
{
    m_tree = new SmartTreeView(link, m_store.get(), m_host.get());
    return m_tree;
}

void tst_SmartTreeView::build()
{
    m_tree->buildSmartTreeView(0, network());
    // The notice need not have come when the call returns. If it were not awaited, it could turn
    // up in a later comparison of the log.
    QTRY_VERIFY(m_log.contains(QStringLiteral("TreeviewDone:")));
    m_log.clear();
}

void tst_SmartTreeView::logOn(const QMap<int, int> &privileges)
{
    UserRecord &user = m_store->user();
    user.setId(userId);
    // A level above 0 makes the user count as logged on. The rights test sets it back to 0 and
    // leaves the rights in place.
    user.setUserLevel(2);
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it)
        user.setPrivilege(it.key(), it.value());
}

QModelIndex tst_SmartTreeView::item(const QString &text) const
{
    const QAbstractItemModel &model = m_tree->model();
    // The search starts at the first top item and goes down through all levels, stopping at the
    // first exact match. In an empty tree or without a match the list is empty, and value(0)
    // yields an invalid index.
    return model
        .match(model.index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive)
        .value(0);
}

void tst_SmartTreeView::select(const QString &text)
{
    const QModelIndex found = item(text);
    // Names the missing text in the message, as the failing line alone would not tell which caller
    // asked for it.
    QVERIFY2(found.isValid(), qPrintable(text));
    treeView()->setCurrentIndex(found);
}

bool tst_SmartTreeView::connectClient(TcpClient *client, fake::FakeServer &server)
{
    // The spy has to listen before the connection is started, or a quick signal would be missed
    // and the wait would run out.
    QSignalSpy connected(client, &TcpClient::connectedToServer);
    client->connectToServer(QStringLiteral("127.0.0.1"), server.port());
    return connected.wait();
}

void tst_SmartTreeView::offersTheAnswerSlotsOfTheCatalogue()
{
    QCOMPARE(missingAnswerSlots(SmartTreeView::staticMetaObject, {315, 431}), QStringList());
}

void tst_SmartTreeView::buildsFoldersStationsAndPicturesFromAReply_data()
{
    QTest::addColumn<int>("compression");
    QTest::newRow("plain") << 0;
    // Here -1 stands for packed data; the tree must be the same as for plain text.
    QTest::newRow("compressed") << -1;
}

void tst_SmartTreeView::buildsFoldersStationsAndPicturesFromAReply()
{
    QFETCH(int, compression);
    makeTree();

    m_tree->buildSmartTreeView(qint16(compression), fake::packed(network(), compression));

    // Two spaces mark a level and "!" an alarm. Stations come before sub-groups and are sorted by
    // reference, so Bravo with 1 precedes Alpha with 3. Charlie's two alarms colour North but not
    // Pumps, which lies beside Charlie. Bravo has no picture and gets the icon of a configuration
    // error. Extra.tof is missing, as it belongs to a station.
    QCOMPARE(dump(m_tree->model()), (QStringList{
                                        QStringLiteral("North groep_storing !"),
                                        QStringLiteral("  005 Charlie station_storing !"),
                                        QStringLiteral("  Pumps groep"),
                                        QStringLiteral("    001 Bravo station_config_error"),
                                        QStringLiteral("    003 Alpha station_normal"),
                                        QStringLiteral("    004 Echo station_normal"),
                                        QStringLiteral("    Over overzicht"),
                                        QStringLiteral("South groep"),
                                        QStringLiteral("  002 Delta station_normal"),
                                    }));
    // Station keys are canonical numbers, in the items as in the store.
    QCOMPARE(item(QStringLiteral("001 Bravo")).data(Role::StationKeyRole).toString(),
             QStringLiteral("7"));
    QCOMPARE(item(QStringLiteral("005 Charlie")).data(Role::AlarmRole).toBool(), true);
    // The item shows only "Over", but keeps the whole path line, which is needed to open the
    // picture.
    QCOMPARE(item(QStringLiteral("Over")).data(Role::PictureRole).toString(),
             QStringLiteral("S001_North|S002_Pumps|Over.svg"));
    // The keys are sorted as text, so 7 comes after 40.
    QCOMPARE(m_store->stationKeys(),
             (QStringList{QStringLiteral("12"), QStringLiteral("20"), QStringLiteral("30"),
                          QStringLiteral("40"), QStringLiteral("7")}));
    // The picture from the path line follows the station's own, with its title in front and the
    // station number behind.
    QCOMPARE(m_store->station(QStringLiteral("30")).firstList(),
             (QStringList{QStringLiteral("d.svg|"),
                          QStringLiteral("Extra,G001_South|030|Extra.tof#30")}));
    QCOMPARE(m_store->trendConfigurations().names().size(), 4);
    QCOMPARE(m_store->reportConfigurations().names().size(), 2);
    QVERIFY(m_store->groups().isEmpty());

    // Six status tags per station, the alarm total with its reference and value.
    for (const char *field : {"ALTVTOT", "STAT", "HIST", "STCOM", "RM", "AVB"})
        QVERIFY2(m_store->hasTag(QStringLiteral("COM.007.") + QLatin1String(field)), field);
    // The tag can be found by its reference, which is what lets a pushed change reach it.
    QCOMPARE(m_store->tagForTagRef(QStringLiteral("L200030")), QStringLiteral("COM.020.ALTVTOT"));
    QCOMPARE(m_store->getTagValue(QStringLiteral("COM.020.ALTVTOT")), QStringLiteral("2"));

    // The tree is never shown in this test, so isVisible() would be false; this asks whether the
    // tabs would appear along with it.
    QVERIFY(m_tree->findChild<QTabWidget *>()->isVisibleTo(m_tree));
    QTRY_COMPARE(m_log, QStringList{QStringLiteral("TreeviewDone:")});
}

void tst_SmartTreeView::anEmptyReplyStillEndsWithTreeviewDone()
{
    makeTree();
    // A group is put in first, so that the empty map below shows that the reply has cleared it.
    m_store->setGroupMap({{1, GroupRecord()}});

    m_tree->buildSmartTreeView(0, QByteArray());

    QCOMPARE(m_tree->model().rowCount(), 0);
    QVERIFY(m_store->stationKeys().isEmpty());
    QVERIFY(m_store->groups().isEmpty());
    // The notice comes for an empty reply as well, so a main window waiting for it is not left
    // waiting.
    QTRY_COMPARE(m_log, QStringList{QStringLiteral("TreeviewDone:")});
}

void tst_SmartTreeView::pushedAlarmTotalsRecolourStationsAndFolders()
{
    fake::FakeServer server;
    QVERIFY(server.listen());
    // The fields are read in the order of the request: reference, user, compression. The reply is
    // packed as the request asks, and its frame says so.
    server.respondTo(314, [](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16();
        const qint16 compression = reader.readInt16();
        return QList<QByteArray>{
            FrameWriter::frame(315, reference, compression, fake::packed(network(), compression))};
    });
    // This answer is plain text marked 0, although the host is set to -1: the number in the answer
    // decides how it is read.
    server.respondTo(430, [](const ReceivedRequest &request) {
        return QList<QByteArray>{
            FrameWriter::frame(431, request.reader().readInt16(), qint16(0), QByteArray("12;0"))};
    });
    // Gives starting values for two stations only, no alarm for 12 and two for 20, in line with
    // the network itself.
    server.respondTo(104, [](const ReceivedRequest &) {
        return QList<QByteArray>{
            FrameWriter::frame(104, QStringList{QStringLiteral("COM.012.ALTVTOT|L120030|0"),
                                                QStringLiteral("COM.020.ALTVTOT|L200030|2")})};
    });
    m_host->setCompression(-1);
    auto *client = new TcpClient(m_store.get(), m_host.get());
    // As in the program: the tree is made before the connection, and the log-on fetches.
    makeTree(client);
    QVERIFY(connectClient(client, server));
    logOn({});

    m_tree->FetchAndAddStations();

    QTRY_COMPARE(m_log.count(QStringLiteral("TreeviewDone:")), 1);
    // One request covers the tags. It is awaited before changes are pushed, so that the tree
    // already follows them.
    QTRY_COMPARE(server.requests(104).size(), 1);
    wire::FrameReader request = server.requests(314).first().reader();
    request.readInt16();
    QCOMPARE(request.readUInt16(), quint16(userId));
    QCOMPARE(request.readInt16(), qint16(-1));
    // Waits until the answer to request 430 has reached the store as well.
    QTRY_COMPARE(m_store->station(QStringLiteral("12")).extraInfoNumber(), 0);

    // A change holds the reference, the value twice and a last field left empty. It names the tag
    // by reference alone, so the store has to know which tag that is.
    const auto push = [&server](const QString &change) {
        server.broadcast({FrameWriter::frame(106, QStringList{change})});
    };
    // The items are looked up anew at each call, so a repeated comparison sees the icons as they
    // are at that moment.
    const auto icons = [this] {
        return QStringList{
            iconName(item(QStringLiteral("003 Alpha")).data(Qt::DecorationRole).value<QIcon>()),
            iconName(item(QStringLiteral("Pumps")).data(Qt::DecorationRole).value<QIcon>()),
            iconName(item(QStringLiteral("North")).data(Qt::DecorationRole).value<QIcon>())};
    };
    push(QStringLiteral("L120030|3|3|"));
    // The alarm climbs from Alpha to Pumps, its group, and on to North, the group above.
    QTRY_COMPARE(icons(),
                 (QStringList{QStringLiteral("station_storing"), QStringLiteral("groep_storing"),
                              QStringLiteral("groep_storing")}));
    QCOMPARE(item(QStringLiteral("003 Alpha")).data(Role::AlarmRole).toBool(), true);

    // Charlie, in North itself, is still in alarm.
    push(QStringLiteral("L120030|0|0|"));
    QTRY_COMPARE(icons(), (QStringList{QStringLiteral("station_normal"), QStringLiteral("groep"),
                                       QStringLiteral("groep_storing")}));
    // 0.4 shows as 0: out of alarm.
    push(QStringLiteral("L200030|0.4|0.4|"));
    // With Alpha at 0 again, Charlie was the last alarm in North, so the folder follows it back to
    // normal.
    QTRY_COMPARE(iconName(item(QStringLiteral("North")).data(Qt::DecorationRole).value<QIcon>()),
                 QStringLiteral("groep"));
    QCOMPARE(iconName(item(QStringLiteral("005 Charlie")).data(Qt::DecorationRole).value<QIcon>()),
             QStringLiteral("station_normal"));

    // The station written as 007 follows its pushes too.
    push(QStringLiteral("L70030|2.6|2.6|"));
    QTRY_COMPARE(
        iconName(item(QStringLiteral("001 Bravo")).data(Qt::DecorationRole).value<QIcon>()),
        QStringLiteral("station_storing"));
    QCOMPARE(server.problems(), QStringList());
}

void tst_SmartTreeView::clearingEmptiesTheTreeAndItsSearchWords()
{
    logOn({});
    makeTree();
    m_tree->buildSmartTreeView(0, network());
    // There must be words first, or finding none after clearing would say nothing.
    QVERIFY(!m_tree->findChild<MyCompleter *>()->words().isEmpty());

    m_tree->clearTree();

    QCOMPARE(m_tree->model().rowCount(), 0);
    // The tags of the stations leave the store along with the items of the tree.
    QVERIFY(!m_store->hasTag(QStringLiteral("COM.012.ALTVTOT")));
    QVERIFY(m_tree->findChild<MyCompleter *>()->words().isEmpty());
}

void tst_SmartTreeView::stationTypeColours_data()
{
    QTest::addColumn<QString>("mapInfo");
    QTest::addColumn<QString>("colour");
    // Each part becomes two hexadecimal digits: 0 is 00, 128 is 80 and 255 is ff.
    QTest::newRow("red, green, blue") << QStringLiteral("0,128,255") << QStringLiteral("#0080ff");
    QTest::newRow("a colour name") << QStringLiteral("orange") << QStringLiteral("orange");
    // A part above 255 makes the whole colour empty; it is not cut down to 255.
    QTest::newRow("out of range") << QStringLiteral("300,0,0") << QString();
    // Two parts are no colour triple, so the text is passed on as it stands, like a colour name.
    QTest::newRow("two parts") << QStringLiteral("12,34") << QStringLiteral("12,34");
    QTest::newRow("none") << QString() << QString();
}

void tst_SmartTreeView::stationTypeColours()
{
    QFETCH(QString, mapInfo);
    QFETCH(QString, colour);
    makeTree();
    m_store->setMapInfo(QStringLiteral("pump"), mapInfo);
    QCOMPARE(m_tree->stationTypeColor(QStringLiteral("pump")), colour);
}

void tst_SmartTreeView::detailsOfAStationListItsPicturesAndConfigurations()
{
    logOn({{3, readOnly}, {4, readOnly}, {6, readOnly}});
    // Personal configurations have no asterisk. This one has the same owner and title as a shared
    // trend; the report below writes its owner with an extra zero.
    m_store->user().addTrendConfiguration(QStringLiteral("012_Flow"));
    m_store->user().addReportConfiguration(QStringLiteral("0012_Daily"));
    makeTree();
    build();

    select(QStringLiteral("003 Alpha"));

    QCOMPARE(m_tree->findChild<QLabel *>(QStringLiteral("lblSelected"))->text(),
             QStringLiteral("003 Alpha"));
    QCOMPARE(m_tree->currentStation(), 12);
    // The first picture gives its title to the fixed button; the other ones get buttons of their
    // own in the layout.
    QCOMPARE(button("pbStatusPicture")->text(), QStringLiteral("Overview"));
    QCOMPARE(buttonTexts(layout("vl_Status")), QStringList{QStringLiteral("Detail")});
    // The personal and the shared trend of one name give one button; the default has its own.
    QCOMPARE(buttonTexts(layout("vl_Trend")), QStringList{QStringLiteral("Flow")});
    // Shared first (character order), titles without parameters; the owner 0012 is station 12.
    QCOMPARE(buttonTexts(layout("vl_Report")),
             (QStringList{QStringLiteral("Daily"), QStringLiteral("Daily")}));
    // No right to the expected values was given, and the button for them is hidden.
    QVERIFY(!button("pbBluePrint")->isVisibleTo(m_tree));

    buttonWithText(layout("vl_Status"), QStringLiteral("Detail"))->click();
    buttonWithText(layout("vl_Trend"), QStringLiteral("Flow"))->click();
    button("pbStatusPicture")->click();
    // Names of pictures are sent in capitals with the station number behind. The Flow button opens
    // 012_Flow without an asterisk, so the personal trend wins over the shared one of the same
    // name.
    QTRY_COMPARE(m_log, (QStringList{QStringLiteral("OpenPicture:ALPHA2.SVG#12"),
                                     QStringLiteral("OpenTrendModule:012_Flow"),
                                     QStringLiteral("OpenPicture:ALPHA.SVG#12")}));

    // A station without pictures of its own but one from a path line.
    select(QStringLiteral("002 Delta"));
    // The title of Delta's own picture is empty, which gives this general text. The picture from
    // the path line gets a button of its own.
    QCOMPARE(button("pbStatusPicture")->text(), QStringLiteral("Status Picture"));
    QCOMPARE(buttonTexts(layout("vl_Status")), QStringList{QStringLiteral("Extra")});
    QCOMPARE(m_tree->statusPictureName(30), QStringLiteral("D.SVG#30"));
    // Bravo has no pictures, so the name is empty.
    QCOMPARE(m_tree->statusPictureName(7), QString());
}

void tst_SmartTreeView::detailsOfAGroupListItsConfigurations()
{
    logOn({{3, readOnly}, {4, readOnly}, {6, readOnly}, {11, readOnly}});
    makeTree();
    // Used in place of build(), as this test does not look at the log.
    m_tree->buildSmartTreeView(0, network());

    select(QStringLiteral("Pumps"));

    // The owner North{}Pumps in any letter case; not North alone, not a station.
    QCOMPARE(buttonTexts(layout("vl_Trend")), QStringList{QStringLiteral("Levels")});
    QVERIFY(buttonTexts(layout("vl_Report")).isEmpty());
    // A group has no status picture, so the button goes; blocking stays possible, as it can cover
    // the stations of a group.
    QVERIFY(!button("pbStatusPicture")->isVisibleTo(m_tree));
    QVERIFY(button("pbBlock")->isEnabled());
    QCOMPARE(m_tree->currentStation(), 0);

    // The main window saved a configuration of the group shown: the pane is rebuilt.
    m_store->trendConfigurations().add(QStringLiteral("*North{}Pumps_Pressure"));
    m_tree->updateDetailsIfSelected(QStringLiteral("North{}Pumps"));
    QCOMPARE(buttonTexts(layout("vl_Trend")),
             (QStringList{QStringLiteral("Pressure"), QStringLiteral("Levels")}));
    QCOMPARE(m_tree->findChild<QLabel *>(QStringLiteral("lblSelected"))->text(),
             QStringLiteral("North{}Pumps"));

    select(QStringLiteral("Over"));
    // The item of a picture stands for no station and no group, so there is nothing to block.
    QVERIFY(!button("pbBlock")->isEnabled());
}

void tst_SmartTreeView::rightsDecideWhatTheDetailsOfferAndDo_data()
{
    QTest::addColumn<bool>("loggedOn");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("trendButtons");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("menuOpens");
    QTest::addColumn<QStringList>("refusals");
    // The calls are in the order in which the buttons are clicked, and so are the refusals in each
    // row.
    const QStringList all =
        QStringList{QStringLiteral("OpenAlarmList:12"), QStringLiteral("OpenLumaData:12"),
                    QStringLiteral("OpenTrendModule:*012_Default trend")};
    const QString alarms =
        QStringLiteral("You have no right to open the alarm list of this station.");
    const QString portal =
        QStringLiteral("You have no right to open the station portal of this station.");
    const QString trends = QStringLiteral("You have no right to open the trends of this station.");
    const QString expected =
        QStringLiteral("You have no right to open the expected values of this station.");
    const QString blocking = QStringLiteral("You have no right to block or unblock stations.");
    QTest::newRow("nobody logged on")
        << false << readWrite << QStringList() << QStringList() << false
        << QStringList{alarms, portal, trends, expected, blocking};
    // Rights 1, 3 and 9 cover the alarm list, the portal and the trends. Expected values and
    // blocking need other rights, so both are refused whichever level is given.
    QTest::newRow("read") << true << readOnly << QStringList{QStringLiteral("Flow")} << all << false
                          << QStringList{expected, blocking};
    QTest::newRow("read and write") << true << readWrite << QStringList{QStringLiteral("Flow")}
                                    << all << true << QStringList{expected, blocking};
}

void tst_SmartTreeView::rightsDecideWhatTheDetailsOfferAndDo()
{
    QFETCH(bool, loggedOn);
    QFETCH(int, level);
    QFETCH(QStringList, trendButtons);
    QFETCH(QStringList, opened);
    QFETCH(bool, menuOpens);
    QFETCH(QStringList, refusals);
    // Takes the place of the user for message boxes and keeps their texts. It has to exist before
    // the first refused click.
    ScriptedPrompter prompter;
    // Nobody logged on, but a record with rights left behind: still no right at all.
    logOn({{1, level}, {3, level}, {9, level}});
    if (!loggedOn)
        m_store->user().setUserLevel(0);
    makeTree();
    build();

    select(QStringLiteral("003 Alpha"));
    // Without the right no button is made. The default trend has a fixed button, so its title is
    // not in this list.
    QCOMPARE(buttonTexts(layout("vl_Trend")), trendButtons);
    // A refused click says why, and nothing opens for it.
    for (const char *name : {"pbAlarms", "pbLumaData", "pbDefaultTrend", "pbBluePrint", "pbBlock"})
        button(name)->click();
    QCoreApplication::processEvents(); // delivers the calls to the main window, were there any
    QCOMPARE(m_log, opened);
    QCOMPARE(prompter.messages(), refusals);

    QPushButton *flow = buttonWithText(layout("vl_Trend"), QStringLiteral("Flow"));
    // With nobody logged on there is no such button, and the rest of the test concerns its menu.
    if (!flow)
        return;
    // The signal is sent directly, as a right click on the button would cause it. At level 1 the
    // menu must stay closed, at level 3 it opens.
    emit flow->customContextMenuRequested(QPoint(2, 2));
    QCOMPARE(m_tree->findChild<QMenu *>()->isVisible(), menuOpens);
}

void tst_SmartTreeView::deletingAConfigurationAsksAndTellsTheServer()
{
    fake::FakeServer server;
    QVERIFY(server.listen());
    // The request is accepted without an answer, so the deletion must not depend on one.
    server.respondTo(227, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    auto *client = new TcpClient(m_store.get(), m_host.get());
    QVERIFY(connectClient(client, server));
    logOn({{4, readWrite}});
    makeTree(client);
    m_tree->buildSmartTreeView(0, network());
    m_tree->findChild<QTabWidget *>()->setCurrentIndex(1);
    ScriptedPrompter prompter;
    select(QStringLiteral("003 Alpha"));
    QMenu *menu = m_tree->findChild<QMenu *>();
    // The button is looked up at each call, because the pane may have been rebuilt since the last
    // one.
    const auto deleteDaily = [&] {
        emit buttonWithText(layout("vl_Report"), QStringLiteral("Daily"))
            ->customContextMenuRequested(QPoint(2, 2));
        menu->actions().first()->trigger();
    };

    // The answer is set before the click that asks the question.
    prompter.answerDialog(QMessageBox::No);
    deleteDaily();
    QCOMPARE(prompter.messages(),
             QStringList{QStringLiteral("Are you sure you want to remove Daily?")});
    // After No the button is still there.
    QCOMPARE(buttonTexts(layout("vl_Report")), QStringList{QStringLiteral("Daily")});

    prompter.answerDialog(QMessageBox::Yes);
    deleteDaily();
    // The button is gone at once, before the request is known to have reached the server.
    QVERIFY(buttonTexts(layout("vl_Report")).isEmpty());
    // The whole name goes to the server; the shared list loses it.
    QTRY_COMPARE(server.requests(227).size(), 1);
    // The button reads "Daily", but the server gets the name with asterisk, owner and parameters.
    QCOMPARE(server.requests(227).first().frame,
             FrameWriter::frame(227, qint16(client->lowestReference(m_tree)),
                                QStringLiteral("*012_Daily|p=1")));
    QCOMPARE(m_store->reportConfigurations().names(),
             QStringList{QStringLiteral("*012_Standaard Rapport")});
}

void tst_SmartTreeView::clicksPointTheMapAtStationsAndGroups()
{
    makeTree();
    build();
    // A latitude ends at 90, so this position is left out of the area of North. The corners then
    // come from Alpha, Bravo and Charlie: 52.1 and 5 to 52.3 and 5.2.
    m_store->station(QStringLiteral("40")).setCoordinates(91.0, 5.0); // no valid position

    m_tree->itemClicked(item(QStringLiteral("003 Alpha")));
    m_tree->itemClicked(item(QStringLiteral("North")));
    m_tree->itemClicked(item(QStringLiteral("South"))); // Delta lies at 0, 0
    m_tree->itemClicked(item(QStringLiteral("001 Bravo")));

    // Two calls for each of the two stations, one for North and none for South, which has no
    // station with a position.
    QTRY_COMPARE(m_log.size(), 5);
    QCOMPARE(
        m_log,
        (QStringList{QStringLiteral("pinPointStation:12"), QStringLiteral("updateStationInfo:12"),
                     QStringLiteral("ensureMapVisible:52.1,5,52.3,5.2"),
                     QStringLiteral("pinPointStation:7"), QStringLiteral("updateStationInfo:7")}));
}

void tst_SmartTreeView::doubleClickOpensWhatTheUserPrefers_data()
{
    QTest::addColumn<int>("preference");
    QTest::addColumn<QString>("opened");
    // The numbers are the values of the user's preference; one that is not known, such as 3, acts
    // like 0.
    QTest::newRow("status picture") << 0 << QStringLiteral("OpenPicture:ALPHA.SVG#12");
    QTest::newRow("default trend") << 1 << QStringLiteral("OpenTrendModule:*012_Default trend");
    // The station's shared default report is listed: it opens under its stored name.
    QTest::newRow("default report")
        << 2 << QStringLiteral("OpenRapportModule:*012_Standaard Rapport");
    QTest::newRow("anything else") << 3 << QStringLiteral("OpenPicture:ALPHA.SVG#12");
}

void tst_SmartTreeView::doubleClickOpensWhatTheUserPrefers()
{
    QFETCH(int, preference);
    QFETCH(QString, opened);
    logOn({{3, readOnly}, {4, readOnly}, {6, readOnly}});
    // Set before the double click, which looks up what the user prefers.
    m_store->user().setDefaultOpenAction(preference);
    makeTree();
    build();

    m_tree->itemDoubleClicked(item(QStringLiteral("003 Alpha")));
    // The item of a picture opens that picture whatever the preference is.
    m_tree->itemDoubleClicked(item(QStringLiteral("Over")));

    QTRY_COMPARE(
        m_log, (QStringList{opened, QStringLiteral(
                                        "OpenExtraPicture:Over,S001_North|S002_Pumps|Over.svg")}));
}

void tst_SmartTreeView::searchFindsAnItemByPartOfItsName()
{
    makeTree();
    build();
    m_host->show();
    auto *box = m_tree->findChild<MyLineEdit *>();
    auto *completer = m_tree->findChild<MyCompleter *>();

    // These letters are from the middle of a name, so a search by its beginning would not find it.
    QTest::keyClicks(box, QStringLiteral("lph"));
    QCOMPARE(completer->model()->rowCount(), 1);
    QCOMPARE(completer->model()->index(0, 0).data().toString(), QStringLiteral("003 Alpha"));
    // The label is a search word as well.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("ALP"));
    // The two hits are the label "ALP" and "003 Alpha", so letter case does not count.
    QCOMPARE(completer->model()->rowCount(), 2);

    // Does what choosing an entry from the list would do. The item becomes current and the map is
    // told, as after a click on the station.
    box->insertCompletion(QStringLiteral("003 Alpha"));
    QCOMPARE(treeView()->currentIndex(), item(QStringLiteral("003 Alpha")));
    QCOMPARE(m_tree->currentStationNumber(), 12);
    QTRY_COMPARE(m_log, (QStringList{QStringLiteral("pinPointStation:12"),
                                     QStringLiteral("updateStationInfo:12")}));
    // A group is opened instead, and no station number is left.
    box->insertCompletion(QStringLiteral("Pumps"));
    QVERIFY(treeView()->isExpanded(item(QStringLiteral("Pumps"))));
    QCOMPARE(m_tree->currentStationNumber(), 0);
}

void tst_SmartTreeView::nextAndPreviousStepThroughTheGroup()
{
    makeTree();
    build();
    select(QStringLiteral("003 Alpha"));
    const auto current = [this] { return currentText(); };

    // The steps follow the order of the tree within Pumps: 001 is station 7, 003 is 12 and 004 is
    // 40. The argument is the station number, so the one after 12 is 40.
    m_tree->findAndSelectNextOrPrevStation(12, true);
    QCOMPARE(current(), QStringLiteral("004 Echo"));
    m_tree->findAndSelectNextOrPrevStation(40, true); // the last wraps to the first
    QCOMPARE(current(), QStringLiteral("001 Bravo"));
    m_tree->findAndSelectNextOrPrevStation(7, false); // the first wraps to the last
    QCOMPARE(current(), QStringLiteral("004 Echo"));
    m_tree->findAndSelectNextOrPrevStation(12, false); // not the current station: nothing
    QCOMPARE(current(), QStringLiteral("004 Echo"));
    // Bravo has no picture to open.
    QTRY_COMPARE(m_log, (QStringList{QStringLiteral("OpenPicture:E.SVG#40"),
                                     QStringLiteral("OpenPicture:E.SVG#40")}));

    // Finds a station by its number outside the group of the current one.
    m_tree->findAndSelectStation(20, QString());
    QCOMPARE(current(), QStringLiteral("005 Charlie"));
}

void tst_SmartTreeView::blockListsTheStationsOfAGroupLevelByLevel()
{
    logOn({{11, readOnly}});
    makeTree();
    build();

    select(QStringLiteral("North"));
    button("pbBlock")->click();
    select(QStringLiteral("003 Alpha"));
    button("pbBlock")->click();
    // For North its own station 20 comes first, then those of Pumps in the order of the tree. For
    // a station the list holds just its own number.
    QTRY_COMPARE(m_log, (QStringList{QStringLiteral("OpenBlockWidget:20;7;12;40"),
                                     QStringLiteral("OpenBlockWidget:12")}));

    // The right through groups: station 12 lies in no group that grants it.
    ScriptedPrompter prompter;
    // From here on the user's own right is not enough; the groups of the station have to grant it
    // as well.
    m_store->setStationGroupRights(true);
    m_log.clear();
    button("pbBlock")->click();
    QCoreApplication::processEvents(); // delivers the calls to the main window, were there any
    QCOMPARE(m_log, QStringList());
    QCOMPARE(prompter.messages(),
             QStringList{QStringLiteral("You have no right to block or unblock this station.")});
}

void tst_SmartTreeView::extraStationInformationIsStored()
{
    makeTree();
    m_tree->buildSmartTreeView(0, network());

    // Entries are separated by "{}". 99 is unknown, "broken" has no value, and the third field of
    // 7 is ignored. None of these stops the entries after it.
    m_tree->responseExtraStationInfo(-1, fake::packed("12;0{}20;3{}99;5{}broken{}7;-2;x", -1));

    QCOMPARE(m_store->station(QStringLiteral("12")).extraInfoNumber(), 0);
    QCOMPARE(m_store->station(QStringLiteral("20")).extraInfoNumber(), 3);
    QCOMPARE(m_store->station(QStringLiteral("7")).extraInfoNumber(), -2);
    // Station 30 was not in the answer and keeps the value it had.
    QCOMPARE(m_store->station(QStringLiteral("30")).extraInfoNumber(), 1);
    // An unknown number must not add a station to the store.
    QVERIFY(!m_store->hasStation(QStringLiteral("99")));
}

QTEST_MAIN(tst_SmartTreeView)
#include "tst_smarttreeview.moc"
