// Copyright (c) Vistrel developers
#include "stations/stationtreemodel.h"

#include "data/dbmemory.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "stations/stationdirectory.h"
#include "treefixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

using Role = StationTreeModel::Role;
using treefixture::dump;
using treefixture::iconName;

/// The texts of the entries a dataChanged signal named, each with the roles it gave.
QStringList changedTexts(const QSignalSpy &spy)
{
    // Texts come in the order of emission, one per signal. A signal spanning several entries gives
    // "a range", which matches no expected name and so fails the comparison.
    QStringList texts;
    for (const QList<QVariant> &signal : spy) {
        const QModelIndex from = signal.at(0).toModelIndex();
        // One entry each.
        texts.append(signal.at(1).toModelIndex() == from ? from.data().toString()
                                                         : QStringLiteral("a range"));
    }
    return texts;
}

} // namespace

// The objects form a chain: the directory works on the store, the model shows the directory, and
// the model tester watches the model. Tests feed a tree reply to the directory, then push values
// into the store by reference, such as "L120030|3|3|" for station 12, and look at the far end
// through signal spies and a text dump of the model.
class tst_StationTreeModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsFoldersStationsAndPicturesOfTheReply();
    void aPushChangesExactlyTheStationAndTheFoldersThatFlip();
    void groupRightsPutAStationUnderEachOfItsGroups();
    void anAddedStationIsInsertedInItsPlace();
    void clearingReleasesEveryStatusTag();
    void aTypeColourTintsTheStationOnceItIsLive();

private:
    QModelIndex find(const QString &text) const;

    std::unique_ptr<DBMemory> m_store;
    std::unique_ptr<StationDirectory> m_directory;
    std::unique_ptr<StationTreeModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_StationTreeModel::initTestCase()
{
    // Standard paths point to test locations from here on, so a run leaves the user's own settings
    // alone.
    QStandardPaths::setTestModeEnabled(true);
    // Qt does not register a resource collection by itself when it is linked in from a static
    // library; without the icons, the names in the dumps could not be found.
    Q_INIT_RESOURCE(stations);
}

void tst_StationTreeModel::init()
{
    m_store = std::make_unique<DBMemory>();
    m_directory = std::make_unique<StationDirectory>(m_store.get());
    m_model = std::make_unique<StationTreeModel>(m_directory.get());
    // In this mode a broken model rule is reported as a failure of the running test. The tester
    // also checks during the model's own change signals, so it covers steps that no test looks at
    // directly.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_StationTreeModel::cleanup()
{
    // Goes from the watcher down to the store, since every object here was given a pointer to the
    // one released after it.
    m_tester.reset();
    m_model.reset();
    m_directory.reset();
    m_store.reset();
}

QModelIndex tst_StationTreeModel::find(const QString &text) const
{
    // Searches the whole tree and stops at the first hit, so for a station standing under two
    // groups it finds one of its entries.
    const QModelIndexList found = m_model->match(m_model->index(0, 0), Qt::DisplayRole, text, 1,
                                                 Qt::MatchExactly | Qt::MatchRecursive);
    // value(0) yields an invalid index when nothing matched, where at(0) would be out of range.
    return found.value(0);
}

void tst_StationTreeModel::showsFoldersStationsAndPicturesOfTheReply()
{
    m_directory->applyReply(treefixture::threeStations().text());

    // Indentation shows the depth, then come the text, the icon name and "!" for an alarm. The
    // number in front of a station is its reference number, not its key: "001 Bravo" is station 7.
    // North is in alarm through Charlie, while Pumps, without an alarm of its own, keeps the plain
    // icon.
    QCOMPARE(dump(*m_model), (QStringList{
                                 QStringLiteral("North groep_storing !"),
                                 QStringLiteral("  005 Charlie station_storing !"),
                                 QStringLiteral("  Pumps groep"),
                                 QStringLiteral("    001 Bravo station_config_error"),
                                 QStringLiteral("    003 Alpha station_normal"),
                                 QStringLiteral("    Over overzicht"),
                             }));
    // Station keys are canonical numbers, in the entries as in the store.
    QCOMPARE(find(QStringLiteral("001 Bravo")).data(Role::StationKeyRole).toString(),
             QStringLiteral("7"));
    QCOMPARE(StationTreeModel::stationOf(find(QStringLiteral("003 Alpha"))), 12);
    QCOMPARE(find(QStringLiteral("Pumps")).data(Role::FolderPathRole).toString(),
             QStringLiteral("North|Pumps"));
    // The picture path keeps the server's prefixes, although the folders are shown without them.
    QCOMPARE(find(QStringLiteral("Over")).data(Role::PictureRole).toString(),
             QStringLiteral("S001_North|S002_Pumps|Over.svg"));
    // The keys are ordered as text, which puts "7" after "20".
    QCOMPARE(m_store->stationKeys(),
             (QStringList{QStringLiteral("12"), QStringLiteral("20"), QStringLiteral("7")}));
    QCOMPARE(m_model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Station/group"));
    // Six status tags per station, the alarm total with its reference and value.
    for (const char *field : {"ALTVTOT", "STAT", "HIST", "STCOM", "RM", "AVB"})
        QVERIFY2(m_store->hasTag(QStringLiteral("COM.007.") + QLatin1String(field)), field);
    // Pushes name the reference and not the tag, so this mapping is what lets them find the
    // station. The value 2 is why Charlie starts in alarm.
    QCOMPARE(m_store->tagForTagRef(QStringLiteral("L200030")), QStringLiteral("COM.020.ALTVTOT"));
    QCOMPARE(m_store->getTagValue(QStringLiteral("COM.020.ALTVTOT")), QStringLiteral("2"));
}

void tst_StationTreeModel::aPushChangesExactlyTheStationAndTheFoldersThatFlip()
{
    m_directory->applyReply(treefixture::threeStations().text());
    // Created after the reply is applied, so the signals of building the tree are not counted.
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    // Alpha into alarm: Pumps flips, North was in alarm already through Charlie.
    m_store->updateTags({QStringLiteral("L120030|3|3|")});
    // The push is worked off later in the event loop, hence the retrying compare.
    QTRY_COMPARE(changed.size(), 2);
    // The station comes first, then the folders from the inside out, and a folder is named just
    // when its own state flips.
    QCOMPARE(changedTexts(changed),
             (QStringList{QStringLiteral("003 Alpha"), QStringLiteral("Pumps")}));
    // The roles are limited to the icon and the alarm state, so views need not fetch the text
    // again.
    QCOMPARE(changed.first().at(2).value<QVector<int>>(),
             (QVector<int>{Qt::DecorationRole, Role::AlarmRole}));
    QCOMPARE(iconName(find(QStringLiteral("003 Alpha")).data(Qt::DecorationRole).value<QIcon>()),
             QStringLiteral("station_storing"));

    // Charlie out of alarm (0.4 shows as 0): North stays in alarm through Alpha.
    changed.clear();
    // Alarm totals are judged by the rounded number: 0.4 counts as no alarm, while 2.6 further
    // down raises one.
    m_store->updateTags({QStringLiteral("L200030|0.4|0.4|")});
    QTRY_COMPARE(changedTexts(changed), QStringList{QStringLiteral("005 Charlie")});

    // Alpha out of alarm: both folders flip.
    changed.clear();
    m_store->updateTags({QStringLiteral("L120030|0|0|")});
    QTRY_COMPARE(changedTexts(changed),
                 (QStringList{QStringLiteral("003 Alpha"), QStringLiteral("Pumps"),
                              QStringLiteral("North")}));
    QCOMPARE(dump(*m_model).first(), QStringLiteral("North groep"));

    // The station written as 007 follows its pushes too; once live, its icon no longer tells
    // that it has no pictures.
    changed.clear();
    // L70030 belongs to station 7, whose number the reply writes with leading zeros. The push
    // arrives only if that spelling was reduced to the key "7".
    m_store->updateTags({QStringLiteral("L70030|2.6|2.6|")});
    QTRY_COMPARE(changedTexts(changed),
                 (QStringList{QStringLiteral("001 Bravo"), QStringLiteral("Pumps"),
                              QStringLiteral("North")}));
    QCOMPARE(iconName(find(QStringLiteral("001 Bravo")).data(Qt::DecorationRole).value<QIcon>()),
             QStringLiteral("station_storing"));
}

void tst_StationTreeModel::groupRightsPutAStationUnderEachOfItsGroups()
{
    // The account type in a group line is stored under the id of the current user, which is how
    // the value 4 is found under key 5 below.
    m_store->user().setId(5);
    treefixture::Reply reply;
    treefixture::Station alpha;
    alpha.name = QStringLiteral("Alpha");
    // A station lists its group ids separated by "~!", so Alpha belongs to groups 3 and 5.
    alpha.groups = QStringLiteral("3~!5");
    alpha.number = QStringLiteral("12");
    alpha.reference = 3;
    alpha.alarmReference = QStringLiteral("L120030");
    // Copied from Alpha, so that just the fields that differ need setting.
    treefixture::Station bravo = alpha;
    bravo.name = QStringLiteral("Bravo");
    bravo.groups = QStringLiteral("9");
    bravo.number = QStringLiteral("7");
    bravo.reference = 1;
    bravo.alarmReference = QStringLiteral("L70030");
    reply.stations = {alpha, bravo};
    // Groups 5 and 6 name each other as parent: the path still ends. Group 9 is unknown.
    reply.lines = QStringList{QStringLiteral("~!|1|North|0|4"), QStringLiteral("~!|3|Pumps|1|4"),
                              QStringLiteral("~!|5|West|6|4"), QStringLiteral("~!|6|Loop|5|4"),
                              QStringLiteral("~!|9|short")};

    m_directory->applyReply(reply.text());

    // The station of the unknown group goes to the first folder.
    QCOMPARE(dump(*m_model), (QStringList{
                                 QStringLiteral("Loop groep"),
                                 QStringLiteral("  001 Bravo station_config_error"),
                                 QStringLiteral("  West groep"),
                                 QStringLiteral("    003 Alpha station_config_error"),
                                 QStringLiteral("North groep"),
                                 QStringLiteral("  Pumps groep"),
                                 QStringLiteral("    003 Alpha station_config_error"),
                             }));
    // One station in the store, two entries in the tree: under Pumps and under West.
    QCOMPARE(m_directory->entries(QStringLiteral("12")).size(), 2);
    QVERIFY(m_store->stationGroupRights());
    // Group 9 is left out because its line has too few fields.
    QCOMPARE(m_store->groups().keys(), (QList<int>{1, 3, 5, 6}));
    // Groups hold the station number 12, not the reference number 3 that the tree shows.
    QCOMPARE(m_store->groups().value(3).stations, QVector<int>{12});
    QCOMPARE(m_store->groups().value(5).stations, QVector<int>{12});
    QCOMPARE(m_store->groups().value(3).userAccountTypes.value(5), 4);
    // With two groups, the entry in the store keeps the path of the first one listed: group 3,
    // whose parent is North.
    QCOMPARE(m_store->station(QStringLiteral("12")).groups(), QStringLiteral("North|Pumps"));
}

void tst_StationTreeModel::anAddedStationIsInsertedInItsPlace()
{
    m_directory->applyReply(treefixture::threeStations().text());
    StationEntry delta;
    delta.setNumber(QStringLiteral("30"));
    delta.setName(QStringLiteral("Delta"));
    delta.setReferenceNumber(2);
    delta.setGroups(QStringLiteral("North|Pumps"));
    // The directory looks the station up by its key, so the entry has to be in the store before
    // addStation() is called. Key 99 is not there, and that call returns false.
    m_store->setStation(QStringLiteral("30"), delta);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);

    QVERIFY(m_directory->addStation(QStringLiteral("30")));
    QVERIFY(!m_directory->addStation(QStringLiteral("99")));

    // A single insertion also shows that the refused station left the model untouched.
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().at(0).toModelIndex(), find(QStringLiteral("Pumps")));
    // Reference number 2 falls between 001 Bravo and 003 Alpha, which makes it row 1 under Pumps.
    QCOMPARE(inserted.first().at(1).toInt(), 1);
    QCOMPARE(dump(*m_model).mid(3, 2),
             (QStringList{QStringLiteral("    001 Bravo station_config_error"),
                          QStringLiteral("    002 Delta station_config_error")}));
}

void tst_StationTreeModel::clearingReleasesEveryStatusTag()
{
    m_directory->applyReply(treefixture::threeStations().text());
    const QString alarmTotal = QStringLiteral("COM.012.ALTVTOT");
    QCOMPARE(m_store->tagEntry(alarmTotal).refCount(), 2); // the subscription and the object
    QCOMPARE(PictureObjectEvaluator::of(*m_store).objectsForTag(alarmTotal).size(), 1);
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);

    m_directory->clear();

    // Clearing is told as one model reset, so views drop their indexes at once.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(m_model->rowCount(), 0);
    for (const char *field : {"ALTVTOT", "STAT", "HIST", "STCOM", "RM", "AVB"})
        QVERIFY2(!m_store->hasTag(QStringLiteral("COM.012.") + QLatin1String(field)), field);
    QVERIFY(PictureObjectEvaluator::of(*m_store).objectsForTag(alarmTotal).isEmpty());

    // Built again, the tree holds and follows the tags as before.
    m_directory->applyReply(treefixture::threeStations().text());
    // Two again, not more: a reference left behind by clear() would show up here as a higher
    // count.
    QCOMPARE(m_store->tagEntry(alarmTotal).refCount(), 2);
    m_store->updateTags({QStringLiteral("L120030|1|1|")});
    QTRY_VERIFY(find(QStringLiteral("003 Alpha")).data(Role::AlarmRole).toBool());
}

void tst_StationTreeModel::aTypeColourTintsTheStationOnceItIsLive()
{
    m_directory->applyReply(treefixture::threeStations().text());
    // The colour applies because the station has a property whose name is also a key in the map
    // info, here "pump" with "255,0,0".
    m_store->station(QStringLiteral("12")).setProperty(QStringLiteral("pump"), QStringLiteral("1"));
    m_store->setMapInfo(QStringLiteral("pump"), QStringLiteral("255,0,0"));

    m_directory->refreshStates();

    // Tinted at the size the tree shows it: mostly red where the icon is drawn.
    const QIcon icon = find(QStringLiteral("003 Alpha")).data(Qt::DecorationRole).value<QIcon>();
    // The icon is drawn at 16 by 16 pixels, and the coordinates below hold for that size alone.
    const QImage alpha = icon.pixmap(16, 16).toImage();
    const QColor body = alpha.pixelColor(4, 13);
    // Limits rather than exact values, because the shading of the icon stays visible through the
    // tint.
    QVERIFY2(body.red() > 150 && body.green() < 110 && body.blue() < 110, qPrintable(body.name()));
    // The corner must remain transparent: the tint colours the drawn shape and not its background.
    QCOMPARE(alpha.pixelColor(0, 0).alpha(), 0);
    // Every station is set again: the config-error icon gives way to the plain one.
    QCOMPARE(iconName(find(QStringLiteral("001 Bravo")).data(Qt::DecorationRole).value<QIcon>()),
             QStringLiteral("station_normal"));
}

QTEST_MAIN(tst_StationTreeModel)
#include "tst_stationtreemodel.moc"
