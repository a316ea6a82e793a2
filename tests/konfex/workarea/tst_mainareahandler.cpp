// Copyright (c) Vistrel developers
// The work area: its factory, the station data it fetches first, the answers that fill it,
// the relays and the unsent-edits guard.
#include "shell/mainareahandler.h"
#include "data/unsentedits.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "data/stationrecord.h"
#include "data/stationrefreshflags.h"
#include "fakeserver.h"
#include "net/tcpclient.h"
#include "relaybench.h"
#include "wire/framereader.h"

#include <QDialog>
#include <QPointer>
#include <QStackedWidget>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

QString wl(const char *text)
{
    return QString::fromLatin1(text);
}

/// Stands in for the main window: records every call the work area passes up.
class RecordingMainWindow : public QWidget, public konfex::WorkAreaHost
{
    Q_OBJECT
public:
    QStringList calls;

    void message(const QString &melding, int iSoort) override
    {
        // The text goes in last, so a percent marker inside it is not taken for a place to fill by
        // a later arg().
        calls << QStringLiteral("Messagebox %1 %2").arg(iSoort).arg(melding);
    }
    void fillStationAddress(qint16 compression, const QByteArray &data) override
    {
        calls << QStringLiteral("fillStationAddress %1 %2").arg(compression).arg(wl(data));
    }
    void fillStationAddressPhoto(qint16 compression, qint16 station,
                                 const QByteArray &photo) override
    {
        // The photo is recorded by its size: the three bytes "png" end as 3.
        calls << QStringLiteral("fillStationAddressPhoto %1 %2 %3")
                     .arg(compression)
                     .arg(station)
                     .arg(photo.size());
    }
    void upsertConfigStationXml(qint16 compression, const QByteArray &) override
    {
        // The payload is left out of the record, so a test sees that the answer was passed on and
        // with which compression, not its content.
        calls << QStringLiteral("UpsertConfigStationXML %1").arg(compression);
    }
    void commandSpocStatus(qint16 compression, const QByteArray &status) override
    {
        calls << QStringLiteral("commandSpocStatus %1 %2").arg(compression).arg(wl(status));
    }
};

// Named apart: the real windows of these names share the unity unit of this folder's tests.
namespace workareadoubles {
/// A window of a class the work area opens through its creator table; records what reached it.
class StationConfigTab : public QWidget
{
    Q_OBJECT
public:
    // Filled by the fixture's creator when the window is built, and replaced through the
    // stationTags call while it stays open.
    QList<TagRecord> tags;
    QList<TagRecord> telegrams;
    // Tests set this directly to play a user who has chosen a tab, then look for the same number
    // in the window that replaces this one.
    int tab = 0;
public slots:
    int currentTab() const { return tab; }
    void setCurrentTab(int index) { tab = index; }
};

class CSVEditor : public QWidget
{
    Q_OBJECT
public:
    // The first word tells which slot ran and the rest is the station reference, as in "refresh
    // 7"; templates come without a reference.
    QStringList calls;
public slots:
    void refreshStationRow(QString ref) { calls << QStringLiteral("refresh ") + ref; }
    void clearStationRow(QString ref) { calls << QStringLiteral("clear ") + ref; }
    void forgetTemplates() { calls << QStringLiteral("templates"); }
};

// Has nothing to record: tests ask just whether findWindow() finds one.
class StationInfoFormTab : public QWidget
{
    Q_OBJECT
};

class StationOverview : public QWidget
{
    Q_OBJECT
};

class StationWidget : public QWidget
{
    Q_OBJECT
public:
    // Written straight from the fixture's stationChanged call, as this class has no slot for it.
    QStringList calls;
};

class CIWEditor : public QWidget
{
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void responseCIWInfo(qint16 compression, QByteArray data)
    {
        calls << QStringLiteral("info %1 %2").arg(compression).arg(wl(data));
    }
};
} // namespace workareadoubles

// The number serves as record number and SCADA id alike. Phone number "0612" and protocol "COMLI"
// are the same for each station, and the station table tests look for them in columns 0 and 2.
StationRecord station(int number, const QString &name, const QString &group = {})
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setName(name);
    record.setGroup(group);
    record.setPhoneNumber(QStringLiteral("0612"));
    record.setProtocol(QStringLiteral("COMLI"));
    record.setScadaId(QString::number(number));
    return record;
}

// Written by the record's own CSV writer, so the columns stay in step with what the work area
// reads. The line brings its own line end: two results can be joined with + and give two tags.
QByteArray tagLine(int number, const QString &item)
{
    TagRecord tag;
    tag.setRecordNr(QString::number(number));
    tag.setItem(item);
    return tag.toCsvLine().toLatin1();
}

/// The work area between a recording main window and a stack, with recording creators.
struct WorkAreaFixture
{
    // Members are destroyed in reverse order, so the work area goes before the main window, the
    // store and the relay it was given pointers to.
    RelayBench link;
    konfex::DBMemory store;
    RecordingMainWindow mainWindow;
    // Owned by the main window as its child, like the table below; neither is deleted by the
    // fixture.
    QStackedWidget *stack = new QStackedWidget(&mainWindow);
    QTableWidget *table = new QTableWidget(&mainWindow);
    konfex::MainAreaHandler area{&store, stack, &mainWindow, table};
    // Counts runs of the StationConfigTab creator. Raising a window that is already open leaves it
    // as it is, which is how tests tell a raise from a rebuild.
    int configTabsBuilt = 0;

    WorkAreaFixture()
    {
        link.grant(33, 3);
        QVERIFY(link.connect());
        area.setRequestRelay(&link.relay);
        area.setHost(&mainWindow);
        // Stations S5, S7 and S12. A test that needs another number adds it to the store itself.
        for (int n : {5, 7, 12})
            store.setStation(QString::number(n), station(n, QStringLiteral("S%1").arg(n)));
        area.setCreator("StationConfigTab", {[this](const konfex::WorkAreaWindowSource &from) {
                                                 ++configTabsBuilt;
                                                 auto *tabs = new workareadoubles::StationConfigTab;
                                                 // The tabs keep copies of the lists as they were at
                                                 // the moment of building; later lists reach them
                                                 // through tabCalls().
                                                 tabs->tags = from.tags;
                                                 tabs->telegrams = from.telegrams;
                                                 return tabs;
                                             },
                                             nullptr, tabCalls()});
        area.setCreator("CSVEditor", {[](const konfex::WorkAreaWindowSource &) {
                                          return new workareadoubles::CSVEditor;
                                      },
                                      nullptr, stationListCalls()});
        area.setCreator("CIWEditor", {[](const konfex::WorkAreaWindowSource &) {
                                          return new workareadoubles::CIWEditor;
                                      },
                                      nullptr, ciwCalls()});
        // Registered without calls, as is the overview below, so these two windows hear no station
        // news through the table.
        area.setCreator("StationInfoFormTab", {[](const konfex::WorkAreaWindowSource &) {
                                                   return new workareadoubles::StationInfoFormTab;
                                               },
                                               nullptr});
        area.setCreator("StationOverview", {[](const konfex::WorkAreaWindowSource &) {
                                                return new workareadoubles::StationOverview;
                                            },
                                            nullptr});
        konfex::WorkAreaWindowCalls stationWindowCalls;
        stationWindowCalls.stationChanged = [](QWidget *window, const QString &ref) {
            // Notes the reference of whatever station changed, also one that is not the window's
            // own, so tests can see who was told.
            qobject_cast<workareadoubles::StationWidget *>(window)->calls << wl("changed ") + ref;
        };
        area.setCreator("StationWidget", {[](const konfex::WorkAreaWindowSource &) {
                                              return new workareadoubles::StationWidget;
                                          },
                                          nullptr, stationWindowCalls});
    }
    // The calls behind keeping tabs in place: currentTab and setCurrentTab carry the shown tab
    // over a rebuild, and stationTags gives open tabs new lists without one. The casts are used
    // unchecked here and in the two functions below, so each set of calls must be registered with
    // the creator of its own class.
    static konfex::WorkAreaWindowCalls tabCalls()
    {
        konfex::WorkAreaWindowCalls calls;
        calls.currentTab = [](QWidget *window) {
            return qobject_cast<workareadoubles::StationConfigTab *>(window)->currentTab();
        };
        calls.setCurrentTab = [](QWidget *window, int tab) {
            qobject_cast<workareadoubles::StationConfigTab *>(window)->setCurrentTab(tab);
        };
        calls.stationTags = [](QWidget *window, const QList<TagRecord> &tags,
                               const QList<TagRecord> &telegrams) {
            auto *tabs = qobject_cast<workareadoubles::StationConfigTab *>(window);
            tabs->tags = tags;
            tabs->telegrams = telegrams;
        };
        return calls;
    }
    // Turns the work area's three kinds of news into slots of the station list: a changed station
    // refreshes its row, a removed one clears it, and changed templates make it forget the ones it
    // had.
    static konfex::WorkAreaWindowCalls stationListCalls()
    {
        konfex::WorkAreaWindowCalls calls;
        calls.stationChanged = [](QWidget *window, const QString &ref) {
            qobject_cast<workareadoubles::CSVEditor *>(window)->refreshStationRow(ref);
        };
        calls.stationRemoved = [](QWidget *window, const QString &ref) {
            qobject_cast<workareadoubles::CSVEditor *>(window)->clearStationRow(ref);
        };
        calls.templatesChanged = [](QWidget *window) {
            qobject_cast<workareadoubles::CSVEditor *>(window)->forgetTemplates();
        };
        return calls;
    }
    static konfex::WorkAreaWindowCalls ciwCalls()
    {
        konfex::WorkAreaWindowCalls calls;
        calls.listAnswer = [](QWidget *window, qint16 compression, const QByteArray &data) {
            qobject_cast<workareadoubles::CIWEditor *>(window)->responseCIWInfo(compression, data);
        };
        return calls;
    }
    // Null when no configuration tabs are open under that station's name, which tests use to see
    // that they are gone.
    workareadoubles::StationConfigTab *tabs(const QString &name) const
    {
        return qobject_cast<workareadoubles::StationConfigTab *>(
            area.findWindow("StationConfigTab", name));
    }
    /// Runs queued calls: a sentinel call queued last has arrived when they all have.
    void settle()
    {
        bool done = false;
        QMetaObject::invokeMethod(
            &mainWindow, [&done] { done = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(done);
        // Comes second, because a queued call may itself have sent a request that still has to
        // reach the server.
        QVERIFY(link.settle());
    }
    /// The station requests the server received, in order, as "number text": the station
    /// number of the tag and telegram lists, the payload of the others.
    QStringList stationRequests() const
    {
        QStringList received;
        for (const fake::ReceivedRequest &request : link.requests()) {
            wire::FrameReader reader = request.reader();
            // Skips the reference of the asker, which comes first in the frame;
            // xmlModeAsksForTheConfiguration() is the test that compares it.
            reader.readInt16();
            const QString number = QString::number(request.number) + QLatin1Char(' ');
            if (request.number == 120 || request.number == 121) {
                reader.readInt16();
                // Gives texts such as "121 7", with the station number read as unsigned.
                received << number + QString::number(reader.readUInt16());
            } else if (request.number == 135 || request.number == 136) {
                reader.readInt16();
                // Trimmed so that white space around the payload, such as a line end, does not get
                // into the comparison.
                received << number + QString::fromLatin1(reader.readByteArray()).trimmed();
            } else if (request.number == 159) {
                reader.readInt16();
                const QString address = QString::fromLatin1(reader.readByteArray());
                // The second byte array is given by its size: address "8|" with an empty array
                // becomes "159 8| 0".
                received << number + address + QLatin1Char(' ') +
                                QString::number(reader.readByteArray().size());
            }
        }
        // Requests with other numbers leave no entry, so an empty list means that none of these
        // station requests came, not that the server heard nothing.
        return received;
    }
};

} // namespace

class tst_MainAreaHandler : public QObject
{
    Q_OBJECT
private slots:
    // The flag of station 7 may still be set by the test before, for instance when it ended on
    // tabs that were not rebuilt. Left set, it would make the next test's tabs build once too
    // often.
    void init() { StationRefreshFlags::instance()->set(QStringLiteral("7"), false); }
    void fetchesTagsBeforeTheConfigurationTabs();
    void heldTagsOpenAtOnce();
    void xmlModeAsksForTheConfiguration();
    void factoryOpensLabelledWindowsByRight_data();
    void factoryOpensLabelledWindowsByRight();
    void readsTagAndTelegramLists_data();
    void readsTagAndTelegramLists();
    void answerForAnotherStationOpensTheCurrentOne();
    void keepsTelegramsPerStation();
    void damagedPayloadLeavesTheListAsItWas();
    void readsTemplateLists_data();
    void readsTemplateLists();
    void rebuildsFlaggedTabsOnTheShownTab();
    void keptTagsGoWhenTheServerChangesThem();
    void stationTableHoldsOneRow();
    void stationTableShowsItsRowWhole();
    void removesAStationsWindowsAndRow();
    void passesAnswersOnAndRelays();
    void rebuildsTheFormHalfASecondAfterAPhoto();
    void stationWizardSendsOnlyChanges();
    void aChangedStationReachesEveryOpenPageThatTakesIt();
    void theStationTableFollowsItsStationsChange_data();
    void theStationTableFollowsItsStationsChange();
    void keepsWindowsWithUnsentEditsUntilDiscarded();
};

void tst_MainAreaHandler::fetchesTagsBeforeTheConfigurationTabs()
{
    WorkAreaFixture f;
    f.area.mainScreenFactory(QStringLiteral("7"), 8, false);
    f.settle();
    // Both lists are asked for in this order, and no tabs are built while they are under way.
    QCOMPARE(f.stationRequests(), (QStringList{wl("121 7"), wl("120 7")}));
    QCOMPARE(f.configTabsBuilt, 0);

    f.area.buildStationTelegrams(7, 0, "header\n10,4,hourly\n");
    // Telegrams alone open nothing; it is the tags' answer below that builds the tabs, with the
    // telegrams already held.
    QCOMPARE(f.configTabsBuilt, 0);
    f.area.buildStationTags(7, 0, tagLine(1, wl("LT01")) + tagLine(2, wl("FT01")));
    QCOMPARE(f.configTabsBuilt, 1);
    workareadoubles::StationConfigTab *tabs = f.tabs(QStringLiteral("7"));
    QVERIFY(tabs);
    QCOMPARE(f.stack->currentWidget(), tabs);
    QCOMPARE(tabs->tags.size(), 2);
    // One telegram from two lines, as the first line is a header.
    QCOMPARE(tabs->telegrams.size(), 1);
    QVERIFY(!f.table->isHidden());
}

void tst_MainAreaHandler::heldTagsOpenAtOnce()
{
    WorkAreaFixture f;
    // An answer that comes before any station is shown is just kept.
    f.area.buildStationTags(12, 0, tagLine(1, wl("LT01")));
    f.area.mainScreenFactory(QStringLiteral("12"), 8, false);
    QCOMPARE(f.configTabsBuilt, 1);
    f.settle();
    QCOMPARE(f.mainWindow.calls, QStringList());
    // With the tags held, opening the tabs needs no request at all, not even for the telegrams
    // that were never received.
    QCOMPARE(f.stationRequests(), QStringList());
    // Station properties open only through the factory's second call, without a creator here.
    f.area.mainScreenFactory(QStringLiteral("12"), 6, false);
    QCOMPARE(f.area.lastInfoType(), 6);
}

void tst_MainAreaHandler::xmlModeAsksForTheConfiguration()
{
    WorkAreaFixture f;
    f.store.setXmlMode(true);
    StationConfiguration configuration;
    configuration.setId(9);
    f.store.setConfigStation(9, configuration);

    // Through the relay, under the work area's reference.
    f.area.mainScreenFactory(QStringLiteral("3"), 8, false); // no configuration: nothing
    f.area.mainScreenFactory(QStringLiteral("9"), 8, false);
    QVERIFY(f.link.settle());
    QCOMPARE(f.link.requests(371).size(), 1);
    // Reading moves the reader on, so the comparisons have to follow the order of the fields: the
    // reference, station 9, then 1 and -1. That there is one request shows that station 3 asked
    // for nothing.
    wire::FrameReader reader = f.link.requests(371).first().reader();
    QCOMPARE(reader.readInt16(), RelayBench::areaRef);
    QCOMPARE(reader.readInt16(), qint16(9));
    QCOMPARE(reader.readInt16(), qint16(1));
    QCOMPARE(reader.readInt16(), qint16(-1));
}

void tst_MainAreaHandler::factoryOpensLabelledWindowsByRight_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("withRight");
    // The object name expected of the stack's current widget, with an empty text for no widget. An
    // empty message means that nothing may be passed up.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("message");
    QTest::newRow("overview needs no right") << "Overview" << false << "Overview"
                                             << "Messagebox 1 Open station overview";
    QTest::newRow("station list with a right") << "Station List" << true << "Station List"
                                               << "Messagebox 1 Open station list";
    // Refused for want of a right, the label falls back on the information page and says nothing
    // of it.
    QTest::newRow("station list without any right") << "Station List" << false << "Info"
                                                    << "";
    QTest::newRow("ciw editor") << "CIW Editor" << true << "CIW Editor"
                                << "Messagebox 1 Open ciw editor";
    QTest::newRow("info page") << "Info" << false << "Info"
                               << "";
    // Rights make no difference to a label the factory does not know: the stack stays empty.
    QTest::newRow("unknown label") << "Nothing" << true << ""
                                   << "";
}

void tst_MainAreaHandler::factoryOpensLabelledWindowsByRight()
{
    QFETCH(QString, label);
    QFETCH(bool, withRight);
    QFETCH(QString, page);
    QFETCH(QString, message);
    WorkAreaFixture f;
    // The level is the same in both cases, so that the outcome hangs on the two privileges alone.
    f.store.user().setUserLevel(1);
    if (withRight) {
        f.store.user().setPrivilege(31, 1);
        f.store.user().setPrivilege(32, 1);
    }
    f.area.mainScreenFactory(label, 0, false);
    f.settle();
    // An empty stack has no current widget, and is then compared as an empty name.
    QCOMPARE(f.stack->currentWidget() ? f.stack->currentWidget()->objectName() : QString(), page);
    QCOMPARE(f.mainWindow.calls, message.isEmpty() ? QStringList() : QStringList{message});
    // The station table belongs with a station's pages; these labels leave it hidden.
    QVERIFY(f.table->isHidden());
}

void tst_MainAreaHandler::readsTagAndTelegramLists_data()
{
    QTest::addColumn<QByteArray>("tags");
    QTest::addColumn<QByteArray>("telegrams");
    QTest::addColumn<int>("tagCount");
    QTest::addColumn<QStringList>("telegramTexts");
    // A line that starts with a semicolon and one with record number 0 give no tag, and a telegram
    // text of one line is all header.
    QTest::newRow("comments and zero lines only")
        << QByteArray(";comment\n0,x\n") << QByteArray("only header") << 0 << QStringList();
    // The tag header and the empty line are passed over, which leaves records 1 and 3. Of the
    // telegram lines after the header, ",5,6" is dropped for its empty start, while "7" is kept
    // with its two missing fields empty: "7//".
    QTest::newRow("header, tags and an empty line")
        << QByteArray("RECORDNR,RTUNAME\n") + tagLine(1, wl("A")) + "\n" + tagLine(3, wl("B"))
        << QByteArray("h\n1,2,3\n,5,6\n7\n") << 2 << QStringList{wl("1/2/3"), wl("7//")};
}

void tst_MainAreaHandler::readsTagAndTelegramLists()
{
    QFETCH(QByteArray, tags);
    QFETCH(QByteArray, telegrams);
    QFETCH(int, tagCount);
    QFETCH(QStringList, telegramTexts);
    WorkAreaFixture f;
    // The tags come compressed and are announced with 6, the telegrams come plain with 0, so both
    // ways of reading are used.
    f.area.buildStationTags(5, 6, qCompress(tags, 6));
    f.area.buildStationTelegrams(5, 0, telegrams);
    // An empty list has to be held as well. value() would give an empty list for a station that is
    // not there too, so the size alone does not prove it.
    QVERIFY(f.area.stationTags().contains(5));
    QCOMPARE(f.area.stationTags().value(5).size(), tagCount);
    QStringList texts;
    for (const TagRecord &telegram : f.area.stationTelegrams().value(5))
        texts << telegram.telegramStart() + QLatin1Char('/') + telegram.telegramLength() +
                     QLatin1Char('/') + telegram.telegramWhen();
    QCOMPARE(texts, telegramTexts);
}

void tst_MainAreaHandler::answerForAnotherStationOpensTheCurrentOne()
{
    WorkAreaFixture f;
    f.area.buildStationTags(7, 0, tagLine(1, wl("A")));
    f.area.mainScreenFactory(QStringLiteral("7"), 8, true);
    QCOMPARE(f.configTabsBuilt, 1);
    // An answer for station 5 while station 7 is shown: its tags are kept for later, but no tabs
    // are opened for it and the page in view stays.
    f.area.buildStationTags(5, 0, tagLine(4, wl("B")));
    QCOMPARE(f.area.stationTags().value(5).size(), 1);
    QCOMPARE(f.stack->currentWidget(), f.tabs(QStringLiteral("7")));
    QVERIFY(!f.tabs(QStringLiteral("5")));
}

void tst_MainAreaHandler::keepsTelegramsPerStation()
{
    WorkAreaFixture f;
    // The same line count for two stations under different numbers: the second answer must not
    // replace the first.
    f.area.buildStationTelegrams(5, 0, "h\n1,2,3\n");
    f.area.buildStationTelegrams(7, 0, "h\n4,5,6\n");
    QCOMPARE(f.area.stationTelegrams().value(5).size(), 1);
    QCOMPARE(f.area.stationTelegrams().value(7).size(), 1);
    f.area.clearStationData();
    QVERIFY(f.area.stationTelegrams().isEmpty() && f.area.stationTags().isEmpty());
}

void tst_MainAreaHandler::damagedPayloadLeavesTheListAsItWas()
{
    WorkAreaFixture f;
    f.area.buildStationTags(5, 0, tagLine(1, wl("A")));
    // The length is given because the bytes start with zeros, at which a plain literal would end.
    // To qUncompress() the first four announce 4096 bytes (0x1000), but no zlib data follows, so
    // reading fails after the size looked plausible.
    f.area.buildStationTags(5, 6, QByteArray("\x00\x00\x10\x00garbage", 11));
    // The tag of the earlier good answer is still there: a payload that cannot be read neither
    // empties nor replaces the list.
    QCOMPARE(f.area.stationTags().value(5).size(), 1);
    f.settle();
    QCOMPARE(f.mainWindow.calls.size(), 1);
    // Passed up as kind 3, where the ordinary notices in these tests have kind 1.
    QVERIFY(f.mainWindow.calls.first().startsWith(QLatin1String("Messagebox 3 ")));
}

void tst_MainAreaHandler::readsTemplateLists_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("templates");
    // A bar separates groups and a semicolon the entries in them. File names lose their extension
    // and go to capitals, so "b.atf" is listed as B.
    QTest::newRow("two protocols")
        << QByteArray("COMLI;a.csv;b.atf|MODBUS;c.CSV") << "COMLI=A,B MODBUS=C";
    // The second group names no protocol, so its file goes under X, the key of the group before.
    QTest::newRow("key carries over") << QByteArray("X;a.csv|b.csv") << "X=A,B";
    // "a.csv" and "a.ATF" are one template, A. The second group with the same key adds to the list
    // instead of replacing it.
    QTest::newRow("file pair named once")
        << QByteArray("COMLI;a.csv;a.ATF;b.csv|COMLI;b.atf") << "COMLI=A,B";
    // An entry that is not a .csv or .atf file is taken as the key. Here that is also the empty
    // entry after the last semicolon, so A ends under an empty key.
    QTest::newRow("empty key") << QByteArray("COMLI;a.csv;") << "=A";
    // The empty group after the bar gives an empty key without names; it sorts before X.
    QTest::newRow("trailing bar") << QByteArray("X;a.csv|") << "= X=A";
    QTest::newRow("empty text") << QByteArray() << "=";
    // "Report.csv.bak" does not end in a template extension, so it replaces Luma as the key.
    // "Pump.old.CSV" does, and is cut at its first point: PUMP.
    QTest::newRow("backup and points")
        << QByteArray("Luma;Report.csv.bak;Pump.old.CSV;x.ATF") << "REPORT.CSV.BAK=PUMP,X";
}

void tst_MainAreaHandler::readsTemplateLists()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, templates);
    WorkAreaFixture f;
    f.area.ResponseTemplateList(0, text);
    QStringList entries;
    const QMap<QString, QStringList> &map = f.store.templates();
    // A map runs in ascending key order, which makes the joined text predictable. An entry with an
    // empty key and no names still shows as "=", unlike a map without entries.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        entries << it.key() + QLatin1Char('=') + it.value().join(QLatin1Char(','));
    QCOMPARE(entries.join(QLatin1Char(' ')), templates);
    f.settle();
    QCOMPARE(f.mainWindow.calls, QStringList{wl("Messagebox 1 Templates loaded")});
}

void tst_MainAreaHandler::rebuildsFlaggedTabsOnTheShownTab()
{
    WorkAreaFixture f;
    f.area.buildStationTags(7, 0, tagLine(1, wl("A")));
    f.area.mainScreenFactory(QStringLiteral("7"), 8, true);
    // As if the user had gone to the fourth tab, counted from 0.
    f.tabs(QStringLiteral("7"))->tab = 3;
    f.area.mainScreenFactory(QStringLiteral("7"), 8, true);
    // Without the flag, opening the station again raises the tabs that are there.
    QCOMPARE(f.configTabsBuilt, 1);
    StationRefreshFlags::instance()->set(QStringLiteral("7"), true);
    f.area.mainScreenFactory(QStringLiteral("7"), 8, true);
    QCOMPARE(f.configTabsBuilt, 2);
    // The new window starts at tab 0; that it shows 3 means the number was read from the old tabs
    // before they went and set on these.
    QCOMPARE(f.tabs(QStringLiteral("7"))->tab, 3);
    // The rebuild uses the flag up, otherwise each later opening would build the tabs anew.
    QVERIFY(!StationRefreshFlags::instance()->isSet(QStringLiteral("7")));

    // Tabs holding unsent edits are not dropped: they stay, edits and all.
    workareadoubles::StationConfigTab *edited = f.tabs(QStringLiteral("7"));
    unsentedits::mark(edited, true);
    StationRefreshFlags::instance()->set(QStringLiteral("7"), true);
    f.area.mainScreenFactory(QStringLiteral("7"), 8, true);
    QCOMPARE(f.configTabsBuilt, 2);
    QCOMPARE(f.tabs(QStringLiteral("7")), edited);
    QCOMPARE(f.stack->currentWidget(), edited);

    // Nor while a dialog of theirs is open: it would go with them.
    unsentedits::mark(edited, false);
    // The pointer becomes null if the dialog is deleted along with its parent tabs, which is what
    // is checked after exec().
    QPointer<QDialog> dialog = new QDialog(edited);
    // exec() does not return while the dialog is open, so the opening has to come from a timer
    // that runs in the dialog's own event loop. reject() then ends that loop.
    QTimer::singleShot(0, dialog, [&f, dialog] {
        f.area.mainScreenFactory(QStringLiteral("7"), 8, true);
        dialog->reject();
    });
    dialog->exec();
    QVERIFY(dialog);
    QCOMPARE(f.configTabsBuilt, 2);
    QCOMPARE(f.tabs(QStringLiteral("7")), edited);
}

void tst_MainAreaHandler::keptTagsGoWhenTheServerChangesThem()
{
    WorkAreaFixture f;
    f.area.buildStationTags(5, 0, tagLine(1, wl("A")));
    f.area.buildStationTelegrams(7, 0, "header\n10,4,hourly\n");
    f.area.buildStationTags(7, 0, tagLine(1, wl("A")));
    f.area.mainScreenFactory(QStringLiteral("7"), 8, true);
    f.settle();
    // What was asked up to here is left out of the later comparison, which looks at the requests
    // from this count on.
    const int asked = f.stationRequests().size();

    // A station the server adds under a number has no lists of an earlier one.
    f.area.buildStationTags(12, 0, tagLine(1, wl("A")));
    f.area.requestAddStation(QStringLiteral("12"));
    QVERIFY(!f.area.stationTags().contains(12));

    // Station 5 has no window open: its lists go and wait for the next open.
    f.area.stationTagsEnrolled(5);
    QVERIFY(!f.area.stationTags().contains(5));
    QVERIFY(StationRefreshFlags::instance()->isSet(QStringLiteral("5")));
    // Station 7 does have its tabs open: the lists go as well, but are asked for again at once
    // instead of at the next opening.
    f.area.stationTagsEnrolled(7);
    QVERIFY(!f.area.stationTags().contains(7));
    QVERIFY(!f.area.stationTelegrams().contains(7));
    f.settle();
    QCOMPARE(f.stationRequests().mid(asked), (QStringList{wl("121 7"), wl("120 7")}));

    // The open tabs take the answer in place, also when another station is the current one.
    f.area.mainScreenFactory(QStringLiteral("5"), 0, true);
    f.area.buildStationTelegrams(7, 0, "header\n20,8,daily\n");
    f.area.buildStationTags(7, 0, tagLine(1, wl("B")) + tagLine(2, wl("C")));
    workareadoubles::StationConfigTab *tabs = f.tabs(QStringLiteral("7"));
    // Still one build: the new lists came in through the stationTags call, not through the
    // creator.
    QCOMPARE(f.configTabsBuilt, 1);
    QCOMPARE(tabs->tags.size(), 2);
    QCOMPARE(tabs->tags.at(0).item(), wl("B"));
    QCOMPARE(tabs->telegrams.value(0).telegramStart(), wl("20"));
    // Shown again, they are built anew on the station record as it is now.
    f.area.mainScreenFactory(QStringLiteral("7"), 8, true);
    QCOMPARE(f.configTabsBuilt, 2);
    QCOMPARE(f.tabs(QStringLiteral("7"))->tags.size(), 2);
    // init() clears the flag of station 7 alone, so this one would stay set for the tests that
    // follow.
    StationRefreshFlags::instance()->set(QStringLiteral("5"), false);
}

void tst_MainAreaHandler::stationTableHoldsOneRow()
{
    WorkAreaFixture f;
    // Rows left from before, to show that filling replaces them and does not add a fifth.
    f.table->setRowCount(4);
    f.area.fillStationTable(f.store.station(QStringLiteral("5")));
    QCOMPARE(f.table->rowCount(), 1);
    QCOMPARE(f.table->columnCount(), 12);
    QCOMPARE(f.table->item(0, 0)->text(), QStringLiteral("0612"));
    QCOMPARE(f.table->item(0, 2)->text(), QStringLiteral("COMLI"));
    QCOMPARE(f.table->horizontalHeaderItem(11)->text(), QStringLiteral("Max. Connect"));
    // The table carries the station's number as its object name, so it can be told whose row it
    // shows.
    QCOMPARE(f.table->objectName(), QStringLiteral("5"));

    StationConfiguration configuration;
    configuration.setId(5);
    configuration.addDataCollectTime(75);
    configuration.setInterval(15);
    f.area.fillStationTable(configuration);
    QCOMPARE(f.table->rowCount(), 1);
    // Collect times are kept in minutes and shown as hours and minutes: 75 is one hour and 15
    // minutes, "01:15". With one time given, the next column stays empty; the interval after it is
    // shown as a plain number.
    QCOMPARE(f.table->item(0, 7)->text(), QStringLiteral("01:15"));
    QCOMPARE(f.table->item(0, 8)->text(), QString());
    QCOMPARE(f.table->item(0, 9)->text(), QStringLiteral("15"));

    f.area.closeAllWindows();
    // Closing the windows takes the station's row too, so no old station is left above an empty
    // work area.
    QCOMPARE(f.table->rowCount(), 0);
    QVERIFY(f.table->isHidden());
}

void tst_MainAreaHandler::stationTableShowsItsRowWhole()
{
    WorkAreaFixture f;
    // As the main window's form lays it out: low, and narrower than its columns.
    f.table->setMaximumHeight(50);
    f.mainWindow.resize(400, 600);
    f.mainWindow.show();
    f.area.fillStationTable(f.store.station(QStringLiteral("5")));
    QVERIFY(QTest::qWaitForWindowExposed(&f.mainWindow));
    // The scroll bar takes its height from the viewport, so the row is measured once the bar is
    // there; before that there is more room than the user gets.
    QTRY_VERIFY(f.table->horizontalScrollBar()->isVisible());
    QVERIFY(f.table->rowViewportPosition(0) >= 0);
    // The top edge is checked above and the bottom edge here: together they mean that no part of
    // the row is cut off.
    QVERIFY(f.table->rowViewportPosition(0) + f.table->rowHeight(0) <=
            f.table->viewport()->height());
}

void tst_MainAreaHandler::removesAStationsWindowsAndRow()
{
    WorkAreaFixture f;
    f.store.user().setUserLevel(1);
    f.store.user().setPrivilege(31, 1);
    f.store.user().setPrivilege(33, 1);
    f.area.mainScreenFactory(wl("Station List"), 0, false);
    f.area.buildStationTags(7, 0, tagLine(1, wl("A")));
    f.area.mainScreenFactory(QStringLiteral("7"), 6, true);
    f.area.mainScreenFactory(QStringLiteral("7"), 8, true);
    f.area.mainScreenFactory(QStringLiteral("7"), 0, true);
    f.area.refreshStationWindow(); // builds the information form
    QVERIFY(f.area.findWindow("StationInfoFormTab", QStringLiteral("7")));
    // A rebuild of the form leaves the station's other windows.
    QVERIFY(f.tabs(QStringLiteral("7")));
    QVERIFY(f.area.findWindow("StationWidget", QStringLiteral("7")));
    auto *tagsPage = new QTableWidget;
    // A page the creator table does not know, to be recognised by its name: the station number in
    // three digits, 007, followed by the station name S7.
    tagsPage->setObjectName(QStringLiteral("Tags 007S7"));
    f.stack->addWidget(tagsPage);
    // Brings a page of station 7 to the front, so that the deletion has to find another page to
    // show.
    f.area.mainScreenFactory(QStringLiteral("7"), 8, true);

    // A deleted station leaves nothing of it in view, nor its tags for a station added under
    // its number later.
    f.area.deleteStationWindows(QStringLiteral("7"));
    QVERIFY(!f.area.stationTags().contains(7));
    QVERIFY(!f.area.findWindow("StationInfoFormTab", QStringLiteral("7")));
    QVERIFY(!f.tabs(QStringLiteral("7")));
    QVERIFY(!f.area.findWindow("StationWidget", QStringLiteral("7")));
    QVERIFY(f.table->isHidden());
    // With the station's pages gone the information page takes over, not the station list that is
    // still open.
    QCOMPARE(f.stack->currentWidget()->objectName(), wl("Info"));
    QCOMPARE(f.stack->indexOf(tagsPage), -1);
    auto *list = qobject_cast<workareadoubles::CSVEditor *>(
        f.area.findWindow("CSVEditor", wl("Station List")));
    // The rebuild above removed the windows once before.
    QCOMPARE(list->calls, (QStringList{wl("clear 7"), wl("clear 7")}));
    // A page taken out of a stack is not deleted by Qt, so the test does that here.
    delete tagsPage;
}

void tst_MainAreaHandler::passesAnswersOnAndRelays()
{
    WorkAreaFixture f;
    f.area.responseCIWInfo(0, "dropped"); // no window: nothing
    // Opened directly and not through mainScreenFactory(), which would pass up its "Open ciw
    // editor" message and add it to the calls compared at the end.
    f.area.createCIWEditorWindow(wl("CIW Editor"));
    f.area.responseCIWInfo(2, "ciw");
    auto *ciw = qobject_cast<workareadoubles::CIWEditor *>(
        f.area.findWindow("CIWEditor", wl("CIW Editor")));
    QCOMPARE(ciw->calls, QStringList{wl("info 2 ciw")});
    // A template list, as after an upload, tells the station list its template files may be old.
    f.area.createCSVEditorWindow(wl("Station List"));
    f.area.ResponseTemplateList(0, "COMLI;a.csv");
    QCOMPARE(qobject_cast<workareadoubles::CSVEditor *>(
                 f.area.findWindow("CSVEditor", wl("Station List")))
                 ->calls,
             QStringList{wl("templates")});

    // Three answers the work area does not use itself. They have to come out in the same order and
    // with their compression number unchanged, the data still unread.
    f.area.fillStationAddress(0, "addr");
    f.area.UpsertConfigStationXML(6, "x");
    f.area.commandSpocStatus(0, "1|2");
    f.settle();
    QCOMPARE(f.mainWindow.calls,
             (QStringList{wl("Messagebox 1 Templates loaded"), wl("fillStationAddress 0 addr"),
                          wl("UpsertConfigStationXML 6"), wl("commandSpocStatus 0 1|2")}));
}

void tst_MainAreaHandler::rebuildsTheFormHalfASecondAfterAPhoto()
{
    // Declared before the fixture, so that the work area starts and ends with the fixed time in
    // force.
    FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    WorkAreaFixture f;
    // Makes station 5 the current one; the form to rebuild is that of the station shown.
    f.area.mainScreenFactory(QStringLiteral("5"), 0, true);
    f.area.fillStationAddressPhoto(0, 5, "png");
    clock.advanceMs(499);
    // Run by hand in place of waiting. At 499 ms the rebuild is not yet due; the one millisecond
    // added below makes it 500, and the form is built.
    f.area.runDueRebuilds();
    QVERIFY(!f.area.findWindow("StationInfoFormTab", QStringLiteral("5")));
    clock.advanceMs(1);
    f.area.runDueRebuilds();
    QVERIFY(f.area.findWindow("StationInfoFormTab", QStringLiteral("5")));
    f.settle();
    QCOMPARE(f.mainWindow.calls, QStringList{wl("fillStationAddressPhoto 0 5 3")});
}

void tst_MainAreaHandler::stationWizardSendsOnlyChanges()
{
    WorkAreaFixture f;
    // The one station with a group; the three of the fixture have an empty one.
    f.store.setStation(QStringLiteral("8"), station(8, wl("S8"), wl("Polders|Noord")));
    QStringList groupsSeen;
    bool change = false;
    // Plays the wizard dialog: returning true means accepted, and change decides whether the user
    // altered the name. Both locals are captured by reference, so setting change later affects the
    // next run.
    f.area.setWizardRunner([&](const QMap<QString, QStringList> &, StationRecord &record,
                               const QStringList &groups, int number) {
        groupsSeen = groups;
        if (change)
            record.setName(QStringLiteral("S%1 new").arg(number));
        return true;
    });
    f.area.stationWizard(3, false, QStringLiteral("8")); // accepted unchanged
    f.settle();
    QCOMPARE(f.stationRequests(), QStringList());
    // Four stations but two groups: the empty group that three of them share is offered once.
    QCOMPARE(groupsSeen, (QStringList{QString(), wl("Polders|Noord")}));

    change = true;
    f.area.stationWizard(3, false, QStringLiteral("8"));
    f.settle();
    QStringList sent = f.stationRequests();
    // One changed name sends two requests: the station's whole record as a line, and its address,
    // here without any bytes in the second array.
    QCOMPARE(sent.size(), 2);
    QVERIFY(sent.at(0).startsWith(QLatin1String("136 8,S8 new,")));
    QCOMPARE(sent.at(1), wl("159 8| 0"));

    change = false;
    f.area.stationWizard(4, true, QStringLiteral("0")); // a new station is always sent
    f.settle();
    // Skips the two requests of the change before, since the server keeps what it received.
    sent = f.stationRequests().mid(2);
    QCOMPARE(sent.size(), 2);
    // A new station goes out under another number than a changed one, even though the runner
    // altered nothing this time.
    QVERIFY(sent.at(0).startsWith(QLatin1String("135 ")));
    // Three runs of the wizard, of which two sent something, leave two open actions; the one
    // accepted unchanged adds none.
    QCOMPARE(f.link.openActions, 2);
}

void tst_MainAreaHandler::aChangedStationReachesEveryOpenPageThatTakesIt()
{
    WorkAreaFixture f;
    // Raised again, not rebuilt: only the news keeps them current.
    f.area.createStationPropWindow(wl("7"));
    f.area.createStationPropWindow(wl("5"));
    f.area.createCSVEditorWindow(wl("Station List"));
    // The second call for station 7 finds its window and raises it. Had it made another one, the
    // name would no longer point to one window.
    f.area.createStationPropWindow(wl("7"));
    const auto calls = [&f](const char *className, const char *name) {
        QWidget *window = f.area.findWindow(className, wl(name));
        // Tells the two window classes apart by trying the cast; whatever is not a station page is
        // taken for the station list, so the lambda suits these two classes alone.
        if (auto *station = qobject_cast<workareadoubles::StationWidget *>(window))
            return station->calls;
        return qobject_cast<workareadoubles::CSVEditor *>(window)->calls;
    };

    f.area.requestRequeryStation(wl("7"));
    f.area.requestAddStation(wl("12"));
    // Each page hears once, at once; which station is its own is its business.
    const QStringList expected{wl("changed 7"), wl("changed 12")};
    QCOMPARE(calls("StationWidget", "7"), expected);
    QCOMPARE(calls("StationWidget", "5"), expected);
    // The station list gets the same two pieces of news, turned into row refreshes by
    // stationListCalls(); an added station is a refresh like a changed one.
    QCOMPARE(calls("CSVEditor", "Station List"), (QStringList{wl("refresh 7"), wl("refresh 12")}));
}

void tst_MainAreaHandler::theStationTableFollowsItsStationsChange_data()
{
    QTest::addColumn<bool>("xmlMode");
    QTest::newRow("station record") << false;
    QTest::newRow("station configuration") << true;
}

void tst_MainAreaHandler::theStationTableFollowsItsStationsChange()
{
    QFETCH(bool, xmlMode);
    WorkAreaFixture f;
    f.store.setXmlMode(xmlMode);
    StationConfiguration configuration;
    configuration.setId(7);
    configuration.setConnectionAddress("0612");
    // The configuration is stored in both modes; the mode decides which of the two sources the
    // table is filled from.
    f.store.setConfigStation(7, configuration);
    if (xmlMode)
        f.area.fillStationTable(configuration);
    else
        f.area.fillStationTable(f.store.station(wl("7")));
    QCOMPARE(f.table->item(0, 0)->text(), wl("0612"));

    // Record and configuration both get the new number, and both go into the store before the work
    // area is told, because the row is filled again from the store.
    StationRecord record = f.store.station(wl("7"));
    record.setPhoneNumber(wl("0613"));
    f.store.setStation(wl("7"), record);
    configuration.setConnectionAddress("0613");
    f.store.setConfigStation(7, configuration);
    // Another station's change leaves it; its own is shown, also while another page hides it.
    f.area.requestRequeryStation(wl("5"));
    QCOMPARE(f.table->item(0, 0)->text(), wl("0612"));
    f.table->hide();
    f.area.requestRequeryStation(wl("7"));
    QCOMPARE(f.table->item(0, 0)->text(), wl("0613"));
    // The new number goes in without bringing the table back into view over the page that hid it.
    QVERIFY(f.table->isHidden());
    QCOMPARE(f.table->rowCount(), 1);
}

void tst_MainAreaHandler::keepsWindowsWithUnsentEditsUntilDiscarded()
{
    WorkAreaFixture f;
    f.area.createCIWEditorWindow(wl("CIW Editor"));
    QWidget *ciw = f.area.findWindow("CIWEditor", wl("CIW Editor"));
    // Listed under the tree entry that opened it, whatever its form calls itself.
    ciw->setWindowTitle(wl("CIW Information Editor"));
    unsentedits::mark(ciw, true);
    // Opening another page leaves the editor in the stack behind it, where its unsent edits still
    // have to be found.
    f.area.mainScreenFactory(wl("Overview"), 0, false);
    QCOMPARE(f.area.windowsWithUnsentEdits(), QStringList{wl("CIW Editor")});

    f.area.mainScreenFactory(QStringLiteral("7"), 8, false); // a fetch empties the area
    // The overview holds no edits and goes when the area is emptied for the fetch; the marked
    // editor has to be the very same window afterwards, as its edits live in it.
    QVERIFY(!f.area.findWindow("StationOverview", wl("Overview")));
    QCOMPARE(f.area.findWindow("CIWEditor", wl("CIW Editor")), ciw);

    // Asked for by name: closing with Discard is what takes a marked window away, and with it the
    // entry in the unsent list.
    f.area.closeAllWindows(konfex::MainAreaHandler::UnsentEdits::Discard);
    QVERIFY(!f.area.findWindow("CIWEditor", wl("CIW Editor")));
    QVERIFY(f.area.windowsWithUnsentEdits().isEmpty());
}

QTEST_MAIN(tst_MainAreaHandler)
#include "tst_mainareahandler.moc"
