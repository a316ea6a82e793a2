// Copyright (c) Vistrel developers
#include "link/answertable.h"
#include "link/responsedispatcher.h"
#include "net/displayanswers.h"
#include "net/tcpclient.h"

#include "answerrecorder.h"
#include "answerslots.h"
#include "bytefeed.h"
#include "datastoredouble.h"
#include "mainwindowdouble.h"
#include "requestcheck.h"

#include <QTest>

#include <memory>

/// The main window as the client's parent, with the news-flash slot besides progress and boxes.
class NewsMainWindow : public MainWindowDouble
{
    Q_OBJECT
public:
    // The log goes to the base class and is also kept here for the news slot. It is borrowed, so
    // the caller must keep it alive for as long as the window lives.
    explicit NewsMainWindow(CallLog *log)
        : MainWindowDouble(log)
        , m_log(log)
    {}

public slots:
    // Answer 360 ends here only when it is pushed under reference 0; under a window's reference it
    // goes to that window's ResponseNewsFlash instead. The argument types have to stay as they
    // are, because the catalogue asks for OpenNewsFlash(QString,qint16,QByteArray) and a slot with
    // other types counts as missing.
    void OpenNewsFlash(const QString &fileName, qint16 iCompressie, const QByteArray &qbaData)
    {
        // Writes a colon-separated entry: the file name n.html, the value -1 and the bytes zz
        // become "news:n.html:-1:zz", the text that the pushed sample of answer 360 expects.
        m_log->append(QStringLiteral("news:%1:%2:%3")
                          .arg(fileName)
                          .arg(iCompressie)
                          .arg(QString::fromLatin1(qbaData)));
    }

private:
    // Not owned. It points to the same log that the base class writes to, so news entries and
    // progress entries keep their common order.
    CallLog *m_log;
};

/// A window that declares two answer slots with the wrong argument types.
class WrongTypesWindow : public QObject
{
    Q_OBJECT
public slots:
    // The catalogue calls this slot for answer 204 with a qint16. The name matches and only the
    // int differs, so the check has to compare complete signatures to notice it.
    void responseSaveDGTXT(int) {}
    // Here only the sign of the first argument is wrong: answer 175 passes a quint16 followed by a
    // qint16.
    void ResponseRemoveUser(qint16, qint16) {}
};

namespace {

// Marks the moment the dispatcher returned: calls after it ran from the event loop.
const QString returned = QStringLiteral("|");

using fake::bytes;
using fake::i16;
using fake::u16;

// Builds a string field from a literal. The literal is read as Latin-1, so samples should keep to
// characters that mean the same in Latin-1 and in the encoding of this source.
fake::Field text(const char *value)
{
    return fake::str(QString::fromLatin1(value));
}

// Builds one list field, not a string field per item: {"A|1;2", "B|3"} travels as a single field
// that the answer reads back as two rows.
fake::Field stringList(std::initializer_list<const char *> items)
{
    QStringList value;
    for (const char *item : items)
        value.append(QString::fromLatin1(item));
    return fake::list(value);
}

// Packs the answer number and its fields into the bytes of one frame. The result can be joined
// with others by +, which is how the tests put several answers into one read.
QByteArray frameOf(quint16 number, const fake::Fields &fields)
{
    return fake::frameOf({number, fields});
}

/// The calls of a sample mark, among them, the moment the dispatcher returned.
using Sample = fake::AnswerSample;

// The text 12 is written into both sentences, so this constant fits only a sample of answer 116
// that sends "12". The two literals join without a gap; the space before the second sentence
// stands at the end of the first.
const QString configurationChanged = QStringLiteral(
    "box:3:Changed configuration for 12. Vezuzav needs to be restarted to reflect the changes. "
    "Statuschanges for 12 will no longer be presented.");

// The expected log of answers 102 and 315: progress opens at 50, moves through 60, 70 and 90, the
// tree is delivered, and only then does -1 follow. The marker comes last because all of this has
// to happen before the dispatcher returns.
QStringList treeProgress(const QString &delivery)
{
    return {QStringLiteral("init:Receiving stationinformation:50"),
            QStringLiteral("update:60"),
            QStringLiteral("update:70"),
            QStringLiteral("update:90"),
            delivery,
            QStringLiteral("update:-1"),
            returned};
}

// The expected log of a list that is delivered directly: progress opens at 25 under the given
// text, moves to 90, and -1 follows the delivery. Pages to print do not fit this order, since
// their delivery runs after the marker, so those samples spell out their calls.
QStringList listProgress(const QString &text, const QString &delivery)
{
    return {QStringLiteral("init:%1:25").arg(text), QStringLiteral("update:90"), delivery,
            QStringLiteral("update:-1"), returned};
}

// The delivery stands before the marker, so a sample built with this fails if its call is made
// through the event loop instead of directly.
QStringList atOnce(const QString &delivery)
{
    return {delivery, returned};
}

// The delivery stands after the marker, so a sample built with this fails if the call runs while
// the dispatcher is still reading. Together with atOnce this pins down the kind of call for an
// answer, not just its arguments.
QStringList queued(const QString &delivery)
{
    return {returned, delivery};
}

// Only the marker remains, so a call on either side of it fails the sample. It is used for answers
// that are read and then dropped, such as 160 for station 0 or 103 with damaged packing.
QStringList nothing()
{
    return {returned};
}

// Keeps the table short. The text must match the log entry character for character, including
// commas without spaces between arguments and an empty place for an empty argument, as in
// "buildSmartAlarmList(0,0,)".
QString call(const char *text)
{
    return QString::fromLatin1(text);
}

// One table feeds three tests: the coverage check, the delivery rows and the rows for absent
// windows. A routed sample leaves out its leading window reference, because that number is known
// only once a window is registered; the tests put it in front. An unrouted sample lists its fields
// in full.
const QVector<Sample> &samples()
{
    // A row gives name, number, routed, fields and expected calls. Some values guard conversions:
    // 40960 and 65535 would turn negative if read as signed, and answer 103 turns a.tof into A.TOF
    // while 217 leaves a.ana as it is. The row that expects 02:30 on 2026-03-29 to become 03:30
    // holds in a local time zone that skips that hour.
    static const QVector<Sample> all = {
        // Log-on: without a record to fill, the log-on is refused; the reference is not
        // registered, so the main window says so.
        {"101 refused",
         101,
         false,
         {i16(0), text("record"), text("Release 7.2.1"), text("")},
         {call("init:Logging on:25"), call("update:30"), call("user"), call("update:-1"), returned,
          call("box:3:Error logging on")}},
        // Data store and main window
        {"104 subscription",
         104,
         false,
         {stringList({"A.B|7|1", "C.D|8|0"})},
         atOnce(call("subscription:A.B|7|1,C.D|8|0"))},
        {"104 without a list", 104, false, {}, nothing()},
        {"106 tag changes", 106, false, {stringList({"7|1|2|3"})}, atOnce(call("tags:7|1|2|3"))},
        {"106 without a list", 106, false, {}, nothing()},
        {"107 read and dropped", 107, false, {stringList({"X|1"})}, nothing()},
        {"116 configuration change", 116, false, {text("12")}, queued(configurationChanged)},
        {"259 missing value", 259, false, {text("?")}, atOnce(call("missing:?"))},
        {"271 database file",
         271,
         true,
         {i16(-1), text("legend.png"), bytes("png")},
         queued(call("responseDatabaseFile(-1,legend.png,png)"))},
        {"303 report XML",
         303,
         true,
         {i16(0), bytes("<r/>")},
         atOnce(call("ResponseReportXML(0,<r/>)"))},
        {"360 news flash for its dialog",
         360,
         true,
         {text("n.html"), i16(0), bytes("<p/>")},
         queued(call("ResponseNewsFlash(n.html,0,<p/>)"))},
        {"360 pushed under reference 0",
         360,
         false,
         {i16(0), text("n.html"), i16(-1), bytes("zz")},
         queued(call("news:n.html:-1:zz"))},
        // Station tree
        {"102 classic tree",
         102,
         true,
         {i16(-1), bytes("tree")},
         treeProgress(call("buildTreeView(-1,tree)"))},
        {"112 status rows",
         112,
         true,
         {i16(0), stringList({"A|1;2", "B|3"})},
         atOnce(call("buildStatusInfo(0,A|1;2+B|3)"))},
        {"315 smart tree",
         315,
         true,
         {i16(-1), bytes("tree")},
         treeProgress(call("buildSmartTreeView(-1,tree)"))},
        {"431 extra station information",
         431,
         true,
         {i16(0), bytes("1;2{}3;4")},
         atOnce(call("responseExtraStationInfo(0,1;2{}3;4)"))},
        // Station information and channels
        {"111 channel list",
         111,
         true,
         {i16(0), bytes("ch")},
         atOnce(call("buildChannelList(0,ch)"))},
        {"114 stored channel list",
         114,
         true,
         {u16(40960), text("Night"), i16(0), bytes("1;2")},
         atOnce(call("loadStoredChannelList(40960,Night,0,1;2)"))},
        {"159 station addresses",
         159,
         true,
         {i16(0), bytes("12|Dam")},
         atOnce(call("fillStationAddress(0,12|Dam)"))},
        {"159 without addresses", 159, true, {i16(0), bytes("")}, nothing()},
        {"160 photo of station 1",
         160,
         true,
         {i16(0), i16(1), bytes("jpg")},
         atOnce(call("fillStationAddressPhoto(0,1,jpg)"))},
        {"160 photo of station 0", 160, true, {i16(0), i16(0), bytes("jpg")}, nothing()},
        {"160 photo of station -1", 160, true, {i16(0), i16(-1), bytes("jpg")}, nothing()},
        {"317 station description",
         317,
         true,
         {u16(12), i16(0), bytes("a|b|c")},
         queued(call("responseSmartStationInfo(12,0,a|b|c)"))},
        {"319 blocking data",
         319,
         true,
         {i16(0), bytes("blk")},
         queued(call("responseBlockData(0,blk)"))},
        {"346 linked stations",
         346,
         true,
         {i16(0), bytes("1|2")},
         queued(call("responseStationLink(0,1|2)"))},
        {"354 duty schedule",
         354,
         true,
         {i16(0), bytes("1:A")},
         queued(call("responseDutyRosterSchedule(0,1:A)"))},
        {"356 communication details",
         356,
         true,
         {i16(0), bytes("c")},
         queued(call("responseCommunicationInfo(0,c)"))},
        // Alarm lists
        {"109 legacy alarm list",
         109,
         true,
         {i16(0), bytes("al")},
         listProgress(QStringLiteral("Receiving alarms"), call("buildAlarmList(0,al)"))},
        {"237 alarm monitor",
         237,
         true,
         {i16(1), i16(0), bytes("m")},
         {call("init:Receiving Alarm monitor status:60"), call("update:80"),
          call("responseAlarmMonitor(1,0,m)"), returned}},
        {"287 page to show",
         287,
         true,
         {i16(0), i16(-1), bytes("pg")},
         listProgress(QStringLiteral("Receiving alarms"), call("buildSmartAlarmList(0,-1,pg)"))},
        {"287 page to export",
         287,
         true,
         {i16(2), i16(0), bytes("pg")},
         listProgress(QStringLiteral("Receiving alarms"), call("buildSmartAlarmList(2,0,pg)"))},
        {"287 page to print",
         287,
         true,
         {i16(1), i16(0), bytes("pg")},
         {call("init:Receiving alarms:25"), call("update:90"), call("update:-1"), returned,
          call("buildSmartAlarmList(1,0,pg)")}},
        {"287 cut after the reference",
         287,
         true,
         {},
         listProgress(QStringLiteral("Receiving alarms"), call("buildSmartAlarmList(0,0,)"))},
        {"305 active alarms",
         305,
         true,
         {i16(7), i16(0), bytes("x")},
         listProgress(QStringLiteral("Receiving active alarms"), call("responseActAlarms(7,0,x)"))},
        {"322 alarm report",
         322,
         true,
         {i16(0), bytes("r")},
         queued(call("responseAlarmReport(0,r)"))},
        {"370 alarm bar", 370, true, {i16(0), bytes("-")}, atOnce(call("responseAlarmBar(0,-)"))},
        // Alarm priorities and suspension
        {"195 priority table",
         195,
         true,
         {i16(0), bytes("t")},
         atOnce(call("responseAlarmPriorities(0,t)"))},
        {"197 priorities saved",
         197,
         true,
         {text("2")},
         queued(call("responseSendAlarmPriorities(2)"))},
        {"246 suspended alarms",
         246,
         true,
         {i16(7), i16(0), bytes("s")},
         queued(call("responseAlarmSuspendList(7,0,s)"))},
        {"248 suspension results",
         248,
         true,
         {i16(0), bytes("r")},
         queued(call("responseSendAlarmSuspend(0,r)"))},
        {"313 priority descriptions",
         313,
         true,
         {i16(0), bytes("A|High")},
         queued(call("responseAlarmPrioDescription(0,A|High)"))},
        {"334 saved priority lists",
         334,
         true,
         {i16(0), bytes("a;b")},
         queued(call("responseAlPrioBuList(0,a;b)"))},
        {"336 one saved priority list",
         336,
         true,
         {i16(0), bytes("i|s|4")},
         queued(call("responseAlPrioList(0,i|s|4)"))},
        // Events and logbook
        {"108 legacy event list",
         108,
         true,
         {i16(0), bytes("ev")},
         listProgress(QStringLiteral("Receiving events"), call("buildEventList(0,ev)"))},
        {"212 comment saved",
         212,
         true,
         {text("17"), i16(-3)},
         queued(call("responseUpdateEventComment(17,-3)"))},
        {"250 logbook",
         250,
         true,
         {i16(1), i16(0), bytes("lb")},
         queued(call("responseLogboek(1,0,lb)"))},
        {"252 logbook entry saved",
         252,
         true,
         {text("r1"), i16(1), u16(65535), i16(0), bytes("e")},
         queued(call("responseSendLogboekEntry(r1,1,65535,0,e)"))},
        {"254 logbook entry removed",
         254,
         true,
         {text("r1"), text("202401"), i16(0)},
         queued(call("responseDeleteLogboekEntry(r1,202401,0)"))},
        {"273 user event added",
         273,
         true,
         {text("5"), text("20240101120000"), i16(0), bytes("ev")},
         queued(call("responseAddUserEvent(5,20240101120000,0,ev)"))},
        {"275 logbook categories",
         275,
         true,
         {i16(0), bytes("a|b")},
         queued(call("responseLogboekCategories(0,a|b)"))},
        {"283 page to show",
         283,
         true,
         {i16(0), i16(0), bytes("pg")},
         listProgress(QStringLiteral("Receiving events"), call("buildSmartEventList(0,0,pg)"))},
        {"283 page to print",
         283,
         true,
         {i16(1), i16(-1), bytes("pg")},
         {call("init:Receiving events:25"), call("update:90"), call("update:-1"), returned,
          call("buildSmartEventList(1,-1,pg)")}},
        {"350 event categories",
         350,
         true,
         {i16(0), bytes("a|b")},
         queued(call("responseSmartEventCategories(0,a|b)"))},
        {"352 categories saved",
         352,
         true,
         {i16(-2)},
         queued(call("responseSaveSmartEventCategory(-2)"))},
        // Communication and monitoring status
        {"158 communication status",
         158,
         true,
         {i16(-1), bytes("cs")},
         {call("update:35"), call("update:50"), call("responseCommunicationStatus(-1,cs)"),
          returned}},
        {"235 monitoring service",
         235,
         true,
         {i16(0), i16(-1), bytes("ln")},
         {call("init:Receiving Norlo status:60"), call("update:80"),
          call("responseNorloMonitor(0,-1,ln)"), returned}},
        // Trends
        {"131 stored file",
         131,
         true,
         {i16(0), text("graph"), bytes("abc")},
         atOnce(call("addFile(graph,0,abc)"))},
        {"131 without a name", 131, true, {i16(0)}, nothing()},
        {"139 range",
         139,
         true,
         {text("20240101000000"), text("20241231235959")},
         atOnce(call("setTrendRange(2024-01-01 00:00:00,2024-12-31 23:59:59)"))},
        {"139 range from the skipped spring hour",
         139,
         true,
         {text("20260329023000"), text("20260329235959")},
         atOnce(call("setTrendRange(2026-03-29 03:30:00,2026-03-29 23:59:59)"))},
        {"139 malformed start",
         139,
         true,
         {text("2024-0101000000"), text("20241231235959")},
         atOnce(call("setTrendRange(invalid,2024-12-31 23:59:59)"))},
        {"139 without stamps", 139, true, {}, atOnce(call("setTrendRange(invalid,invalid)"))},
        {"143 configuration saved",
         143,
         true,
         {text("*007_Flow"), i16(-99)},
         queued(call("responseSaveTrendConfiguration(*007_Flow,-99)"))},
        {"215 end of a batch", 215, true, {}, atOnce(call("requestEndTrendMarker()"))},
        {"233 CSV export",
         233,
         true,
         {i16(1), text("out.csv"), i16(0), bytes("a,b")},
         {call("init:Receiving csv export:60"), call("update:80"), returned,
          call("responseTrendCSV(1,out.csv,0,a,b)")}},
        {"293 trend data",
         293,
         true,
         {i16(7), i16(-1), bytes("T1;x")},
         atOnce(call("receiveSmartTrendData(7,-1,T1;x)"))},
        {"324 trend lists",
         324,
         true,
         {i16(0), bytes("1;0")},
         queued(call("responseTrendRefsAndInfo(0,1;0)"))},
        // Measured-data quality
        {"362 validation settings",
         362,
         true,
         {i16(0), bytes("T1|a|b")},
         queued(call("ResponseValidation(0,T1|a|b)"))},
        {"364 validated data",
         364,
         true,
         {i16(0), bytes("T1;v")},
         atOnce(call("receiveValidationData(0,T1;v)"))},
        {"366 corrections stored",
         366,
         true,
         {text("ok"), i16(0)},
         atOnce(call("responseUpdateCorrectionData(ok,0)"))},
        {"368 validation settings stored",
         368,
         true,
         {text("ok"), i16(1)},
         atOnce(call("responseUpdateValidationConfig(ok,1)"))},
        {"425 expected-value results",
         425,
         true,
         {i16(0), bytes("r{}s")},
         atOnce(call("responseBluePrint(0,r{}s)"))},
        {"427 expected-value rules",
         427,
         true,
         {i16(0), bytes("q")},
         atOnce(call("responseBluePrintConfig(0,q)"))},
        {"429 rules saved", 429, true, {i16(0)}, queued(call("responseSaveBluePrintConfig(0)"))},
        // Reports
        {"118 report file",
         118,
         true,
         {u16(12), text("rep.html"), i16(0), bytes("html")},
         atOnce(call("saveReportFile(rep.html,0,html)"))},
        {"118 without a name", 118, true, {u16(12), text(""), i16(0), bytes("html")}, nothing()},
        {"150 report layouts",
         150,
         true,
         {i16(0), bytes("a|b")},
         atOnce(call("responseStationReportTypeList(0,a|b)"))},
        {"199 station templates",
         199,
         true,
         {i16(0), bytes("t")},
         atOnce(call("responseStationTemplates(0,t)"))},
        {"201 report",
         201,
         true,
         {text("r.html"), i16(0), bytes("<h/>")},
         atOnce(call("responseReport(r.html,0,<h/>)"))},
        {"202 report status",
         202,
         true,
         {i16(-1), text("failed")},
         atOnce(call("commandReportError(-1,failed)"))},
        {"210 standard report",
         210,
         true,
         {i16(0), u16(40960), i16(2), bytes("rep")},
         atOnce(call("responseStandardReport(0,40960,2,rep)"))},
        {"224 definition saved",
         224,
         true,
         {text("007_Day"), i16(1)},
         queued(call("responseSaveReportConfiguration(007_Day,1)"))},
        {"226 saved definition",
         226,
         true,
         {text("007_Day"), i16(0), bytes("c")},
         atOnce(call("responseReportConfiguration(007_Day,0,c)"))},
        {"231 report as CSV",
         231,
         true,
         {text("r.csv"), i16(0), bytes("a;b")},
         atOnce(call("responseReportCSV(r.csv,0,a;b)"))},
        {"242 automatic report saved",
         242,
         true,
         {i16(-3)},
         queued(call("responseSaveAutoReportSettings(-3)"))},
        {"244 automatic report entry",
         244,
         true,
         {text("007_Day"), i16(0), bytes("e")},
         queued(call("responseAutoReportEntry(007_Day,0,e)"))},
        // Analysis
        {"110 trend data",
         110,
         true,
         {i16(0), bytes("T1;1")},
         atOnce(call("receiveTrendData(0,T1;1)"))},
        {"219 tag data",
         219,
         true,
         {i16(0), bytes("A.B|1")},
         atOnce(call("receiveMetaTagData(0,A.B|1)"))},
        {"261 analysis saved",
         261,
         true,
         {text("stored\\a.ana"), i16(1)},
         queued(call("responseSaveAnalyse(stored\\a.ana,1)"))},
        {"265 analysis objects",
         265,
         true,
         {i16(0), bytes("a|b")},
         queued(call("responseAnalysisObjects(0,a|b)"))},
        {"266 end of a picture's files",
         266,
         true,
         {text("P.TOF")},
         queued(call("responseEndAnalysisMarker(P.TOF)"))},
        {"269 analyses removed",
         269,
         true,
         {i16(0), bytes("a;1")},
         queued(call("responseRemoveAnalysis(0,a;1)"))},
        {"326 alarms of the period",
         326,
         true,
         {i16(0), bytes("al")},
         queued(call("responseAnalyseAlarms(0,al)"))},
        // User administration
        {"165 actions", 165, true, {bytes("c1")}, atOnce(call("ResponseActionList(c1)"))},
        {"167 group definitions", 167, true, {bytes("c2")}, atOnce(call("ResponseGroupList(c2)"))},
        {"169 stations", 169, true, {bytes("c3")}, atOnce(call("ResponseAllStations(c3)"))},
        {"171 users", 171, true, {bytes("c4")}, atOnce(call("ResponseAllUsers(c4)"))},
        {"173 user stored",
         173,
         true,
         {u16(2), text("u"), i16(0)},
         queued(call("ResponseUpdateUser(2,u,0)"))},
        {"175 user removed", 175, true, {u16(9), i16(1)}, queued(call("ResponseRemoveUser(9,1)"))},
        {"177 one user", 177, true, {text("u")}, atOnce(call("ResponseOneUser(u)"))},
        {"181 group removed",
         181,
         true,
         {text("4"), i16(0)},
         queued(call("ResponseRemoveGroup(4,0)"))},
        {"183 one group", 183, true, {text("g")}, atOnce(call("ResponseOneGroup(g)"))},
        {"185 account types", 185, true, {text("t")}, atOnce(call("ResponseUserAccountTypes(t)"))},
        {"187 group types",
         187,
         true,
         {text("1|Area")},
         atOnce(call("ResponseAllGroupTypes(1|Area)"))},
        {"278 account privileges",
         278,
         true,
         {text("p")},
         queued(call("responseAccountPrivileges(p)"))},
        {"280 account type stored",
         280,
         true,
         {text("a")},
         queued(call("responseUpdateAccountType(a)"))},
        {"414 group records", 414, true, {bytes("c2")}, atOnce(call("ResponseGroupList(c2)"))},
        {"418 group stored",
         418,
         true,
         {u16(1), text("g"), i16(1)},
         queued(call("ResponseUpdateGroup(1,g,1)"))},
        // Maps and the data portal
        {"119 map information",
         119,
         true,
         {i16(0), bytes("1|P")},
         atOnce(call("processMapInfo(0,1|P)"))},
        {"154 document list",
         154,
         true,
         {i16(0), bytes("d")},
         atOnce(call("responseLumaDataInfo(0,d)"))},
        {"156 document without a name",
         156,
         true,
         {text(""), i16(0), bytes("f")},
         atOnce(call("responseLumaDataFile(,0,f)"))},
        {"358 station types",
         358,
         true,
         {i16(0), bytes("t")},
         queued(call("responseStationTypes(0,t)"))},
        // Duty roster
        {"127 roster tables",
         127,
         true,
         {text("20260101000000"), text("20271231235959"), i16(9), bytes("d1"), bytes("d2"),
          bytes("d3"), bytes("d4"), bytes("d5"), bytes("d6")},
         atOnce(call("LeesDatabases(20260101000000,20271231235959,9,d1,d2,d3,d4,d5,d6)"))},
        {"163 roster saved", 163, true, {i16(7)}, queued(call("responseSaveDutyRoster(7)"))},
        {"189 alarm code saved", 189, true, {i16(1)}, queued(call("responseSaveAlrmCode(1)"))},
        {"204 month text saved", 204, true, {i16(0)}, queued(call("responseSaveDGTXT(0)"))},
        {"206 roster entries",
         206,
         true,
         {i16(0), bytes("e")},
         atOnce(call("responseDutyRoster(0,e)"))},
        {"214 roster users",
         214,
         true,
         {i16(0), bytes("u")},
         atOnce(call("responseDutyRosterUsers(0,u)"))},
        {"285 alarm programming saved",
         285,
         true,
         {i16(1)},
         queued(call("responseSaveAlarmProg(1)"))},
        {"344 users of a group",
         344,
         true,
         {i16(0), bytes("u")},
         atOnce(call("responseDutyRosterUsersCond(0,u)"))},
        // Duty roster calendar
        {"382 duty groups",
         382,
         true,
         {i16(9), bytes("g")},
         atOnce(call("responseAlarmGroupList(9,g)"))},
        {"384 appointments",
         384,
         true,
         {i16(0), bytes("a")},
         atOnce(call("responseAlarmAppointmentList(0,a)"))},
        {"386 appointment saved",
         386,
         true,
         {u16(65535), i16(1)},
         queued(call("responseAlarmAppointmentUpdate(65535,1)"))},
        {"387 appointment stored",
         387,
         true,
         {i16(-5), i16(0), bytes("ap")},
         atOnce(call("commandAlarmAppointmentUpdate(-5,0,ap)"))},
        {"390 duty group saved",
         390,
         true,
         {u16(3), i16(1)},
         atOnce(call("responseAlarmGroupUpdate(3,1)"))},
        {"391 duty group stored",
         391,
         true,
         {i16(-1), i16(0), bytes("dg")},
         atOnce(call("commandAlarmGroupUpdate(-1,0,dg)"))},
        // Pictures and files
        {"103 plain file",
         103,
         true,
         {i16(0), text("pic.svg"), bytes("<svg/>")},
         atOnce(call("receiveFile(PIC.SVG,<svg/>)"))},
        {"103 packed file",
         103,
         true,
         {i16(-1), text("a.tof"), bytes(qCompress("TOF", -1))},
         atOnce(call("receiveFile(A.TOF,TOF)"))},
        {"103 without a name", 103, true, {i16(0), text(""), bytes("x")}, nothing()},
        {"103 without contents", 103, true, {i16(0), text("a.tof"), bytes("")}, nothing()},
        {"103 damaged packing", 103, true, {i16(1), text("a.tof"), bytes("not packed")}, nothing()},
        {"105 end of a batch", 105, true, {}, atOnce(call("loadPicture3()"))},
        {"117 user shapes",
         117,
         true,
         {u16(1), i16(0), bytes("s")},
         atOnce(call("loadUserShape(1,0,s)"))},
        {"217 analysis file",
         217,
         true,
         {i16(9), text("a.ana"), bytes("zz")},
         atOnce(call("receiveFile(a.ana,9,zz)"))},
    };
    return all;
}

// Every answer number the display handles.
const QList<quint16> catalogueNumbers = {
    101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 114, 116, 117, 118, 119,
    127, 131, 139, 143, 150, 154, 156, 158, 159, 160, 163, 165, 167, 169, 171, 173, 175,
    177, 181, 183, 185, 187, 189, 195, 197, 199, 201, 202, 204, 206, 210, 212, 214, 215,
    217, 219, 224, 226, 231, 233, 235, 237, 242, 244, 246, 248, 250, 252, 254, 259, 261,
    265, 266, 269, 271, 273, 275, 278, 280, 283, 285, 287, 293, 303, 305, 313, 315, 317,
    319, 322, 324, 326, 334, 336, 344, 346, 350, 352, 354, 356, 358, 360, 362, 364, 366,
    368, 370, 382, 384, 386, 387, 390, 391, 414, 418, 425, 427, 429, 431};

} // namespace

// Qt Test runs init before and cleanup after each test function, and for data-driven tests around
// each row. No row therefore sees the log, the references or the unread bytes of an earlier one.
class tst_Answers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void catalogueHoldsEveryAnswer();
    void samplesCoverEveryAnswer();
    void deliversEachAnswer_data();
    void deliversEachAnswer();
    void answersForAbsentWindowsOnlyMoveProgress_data();
    void answersForAbsentWindowsOnlyMoveProgress();
    void queuedAnswersRunAfterLaterDirectOnes();
    void queuedAnswerForAWindowClosedMeanwhileIsDropped();
    void receiversOfferEverySlotTheCatalogueCalls();
    void missingSlotsAreNamedWithTheirAnswer();

private:
    // Runs the direct calls only. Queued calls stay posted, and no marker is written, so a test
    // can change something before they run.
    void feed(const QByteArray &bytes);
    /// Feeds the bytes, marks the dispatcher's return in the log and runs the queued calls.
    void feedAndSettle(const QByteArray &bytes);

    // Declared before the objects that write to it, so that it is destroyed after them.
    CallLog m_log;
    // Owns the objects created with it as parent: the data store double, the client, the recorder
    // and the feed. The raw pointers below must not be deleted as well, except where a test closes
    // a window on purpose.
    std::unique_ptr<NewsMainWindow> m_mainWindow;
    TcpClient *m_client = nullptr;
    // Works on the client, which the main window owns, so it has to go before the main window
    // does. Its place after m_mainWindow gives the same order if the members are destroyed without
    // cleanup.
    std::unique_ptr<ResponseDispatcher> m_dispatcher;
    // The window that routed answers are meant for. A test may delete it early, because a QObject
    // takes itself off its parent's list of children when it is destroyed.
    AnswerRecorder *m_window = nullptr;
    // The reference under which m_window is registered. It becomes the first field of a routed
    // answer; -1 only stands here until init has registered the window.
    qint16 m_ref = -1;
    ByteFeed *m_feed = nullptr;
};

// The order follows the dependencies: the data store needs the main window, the client needs both,
// the dispatcher needs the client, and the recorder can be registered only once the client exists.
void tst_Answers::init()
{
    // The log belongs to the test object, which outlives a single row, so entries of the previous
    // row would otherwise lead the next comparison.
    m_log.clear();
    m_mainWindow = std::make_unique<NewsMainWindow>(&m_log);
    auto *dataStore = new DataStoreDouble(&m_log, m_mainWindow.get());
    m_client = new TcpClient(dataStore, m_mainWindow.get());
    m_dispatcher = std::make_unique<ResponseDispatcher>(m_client);
    m_window = new AnswerRecorder(&m_log, m_mainWindow.get());
    // Registration yields the number by which the client finds the window again. Without it the
    // routed samples could not reach the recorder.
    m_ref = m_client->registerWidget(m_window);
    m_feed = new ByteFeed(m_mainWindow.get());
}

// Leaves the raw pointers pointing at deleted objects until the next init replaces them, so
// nothing may use them in between.
void tst_Answers::cleanup()
{
    // First, because the dispatcher was built on the client, which is deleted along with the main
    // window in the next step.
    m_dispatcher.reset();
    m_mainWindow.reset();
}

// Hands over the bytes and lets the dispatcher read them in the same call, without an event loop.
// When it returns, direct calls are already in the log and queued ones are still waiting.
void tst_Answers::feed(const QByteArray &bytes)
{
    m_feed->feed(bytes);
    m_dispatcher->readFrames(m_feed);
}

// The order of the three steps is the whole point: entries before the marker were made during
// reading, entries after it came from posted events. Setting the marker later would make queued
// calls look direct.
void tst_Answers::feedAndSettle(const QByteArray &bytes)
{
    feed(bytes);
    m_log.append(returned);
    // Delivers what has been posted, in posting order, and then returns. The tests need neither a
    // running event loop nor a waiting time.
    QCoreApplication::sendPostedEvents();
}

// Compares the complete list, so an answer that is added, removed or listed in another order fails
// here. A new answer needs an entry in catalogueNumbers and at least one sample.
void tst_Answers::catalogueHoldsEveryAnswer()
{
    QCOMPARE(displayAnswerTable().numbers().toList(), catalogueNumbers);
}

// The samples are grouped by subject and repeat some numbers, such as 287 with four rows, while
// catalogueNumbers is ascending and holds a number once. The comparison therefore works on the set
// of sampled numbers, and it stops an answer from joining the catalogue without a delivery test.
void tst_Answers::samplesCoverEveryAnswer()
{
    QCOMPARE(fake::numbersOf(samples()), catalogueNumbers);
}

// Turns the samples into rows. The column names must match those fetched in the test, and values
// must be streamed in the order in which the columns were added.
void tst_Answers::deliversEachAnswer_data()
{
    QTest::addColumn<quint16>("number");
    QTest::addColumn<bool>("routed");
    QTest::addColumn<fake::Fields>("fields");
    QTest::addColumn<QStringList>("calls");
    for (const Sample &sample : samples())
        QTest::newRow(sample.name)
            << sample.number << sample.routed << sample.fields << sample.calls;
}

// Checks both the calls of an answer and that its frame is used up exactly. That matters most for
// odd frames: 287 cut after the reference is expected to arrive as zeros and empty contents,
// without taking bytes from the frame behind it.
void tst_Answers::deliversEachAnswer()
{
    QFETCH(quint16, number);
    QFETCH(bool, routed);
    QFETCH(fake::Fields, fields);
    QFETCH(QStringList, calls);
    // Completes a routed sample with the recorder's reference. For answer 317 the fields 12, 0 and
    // "a|b|c" are then sent as reference, 12, 0 and "a|b|c".
    if (routed)
        fields.prepend(i16(m_ref));
    // A frame behind it shows that the answer left the stream in step.
    feedAndSettle(frameOf(number, fields) + frameOf(259, {text("next")}));
    // The second answer is delivered directly, so its entry belongs after the direct calls of the
    // first and just before the marker. An expected {"|", "responseBlockData(0,blk)"} becomes
    // {"missing:next", "|", "responseBlockData(0,blk)"}. This relies on the marker being present
    // in the expected calls of a sample.
    calls.insert(calls.indexOf(returned), QStringLiteral("missing:next"));
    // Compares the whole log, so extra calls and a wrong order fail just as a missing call does.
    QCOMPARE(m_log, calls);
}

// Derives the expected logs from the delivery samples instead of listing them again: what is left
// of a sample once the calls on the window are taken out must still happen when the window is
// absent. Each routed sample gives two rows, one for a number that was not registered and one for
// a window that was deleted.
void tst_Answers::answersForAbsentWindowsOnlyMoveProgress_data()
{
    QTest::addColumn<quint16>("number");
    QTest::addColumn<fake::Fields>("fields");
    QTest::addColumn<bool>("destroyed");
    QTest::addColumn<QStringList>("calls");
    // Window calls are logged as a name followed directly by a bracket, as in "loadPicture3()".
    // Progress entries have a colon after the first word, as in "update:90", and the marker has no
    // word at all, so neither matches.
    static const QRegularExpression windowCall(QStringLiteral("^\\w+\\("));
    for (const Sample &sample : samples()) {
        // Unrouted samples carry no reference to a data window, so there is no window that could
        // be absent.
        if (!sample.routed)
            continue;
        QStringList calls = sample.calls;
        // Removes the window calls and keeps the rest in order. Answer 102 loses
        // "buildTreeView(-1,tree)" but keeps its progress from 50 to -1; a queued answer such as
        // 319 is left with just the marker.
        calls.erase(
            std::remove_if(calls.begin(), calls.end(),
                           [](const QString &entry) { return windowCall.match(entry).hasMatch(); }),
            calls.end());
        // This row takes its copy of the calls now, before the list is changed below for the
        // destroyed window.
        QTest::addRow("%s, never registered", sample.name)
            << sample.number << sample.fields << false << calls;
        // A data window destroyed without deregistering cannot close the progress it opened.
        if (sample.number == 293 || sample.number == 364)
            calls.insert(calls.indexOf(returned), QStringLiteral("update:-1"));
        // For 293 and 364 the list now reads "update:-1" and then the marker, so closing the
        // progress is expected while the dispatcher is reading. For the other answers a destroyed
        // window looks the same as an unregistered one.
        QTest::addRow("%s, destroyed", sample.name)
            << sample.number << sample.fields << true << calls;
    }
}

// The recorder from init stays registered and writes to the same log, so an answer that went to
// the wrong window would show up as an extra entry.
void tst_Answers::answersForAbsentWindowsOnlyMoveProgress()
{
    QFETCH(quint16, number);
    QFETCH(fake::Fields, fields);
    QFETCH(bool, destroyed);
    QFETCH(QStringList, calls);
    // Picks a number that is not the recorder's: 1, or 2 if the recorder itself has 1.
    qint16 ref = m_ref == 1 ? 2 : 1;
    if (destroyed) {
        // Created without a parent, since this test deletes it itself. The number it gets replaces
        // the one chosen above, so the answer carries a reference that once belonged to a real
        // window.
        auto *gone = new AnswerRecorder(&m_log);
        ref = m_client->registerWidget(gone);
        // Deleted without telling the client first, which is the case under test: the reference is
        // still the one handed out, but the window behind it is gone.
        delete gone;
    }
    // The samples leave this field out, so the absent window's reference can take the place that
    // the recorder's has in the delivery test.
    fields.prepend(i16(ref));
    feedAndSettle(frameOf(number, fields));
    QCOMPARE(m_log, calls);
}

// Pins down an order that differs from the order of arrival. Whoever changes an answer from queued
// to direct, or back, changes which of two neighbouring answers a window sees first.
void tst_Answers::queuedAnswersRunAfterLaterDirectOnes()
{
    // All three frames arrive in one read: 317 is queued, 160 is direct and 319 is queued. No
    // posted event runs between them.
    feedAndSettle(frameOf(317, {i16(m_ref), u16(5), i16(0), bytes("d")}) +
                  frameOf(160, {i16(m_ref), i16(0), i16(5), bytes("p")}) +
                  frameOf(319, {i16(m_ref), i16(0), bytes("b")}));
    // The photo, sent second, is logged first and before the marker. The two queued answers follow
    // it in the order in which they were sent, 317 before 319.
    QCOMPARE(m_log, (QStringList{call("fillStationAddressPhoto(0,5,p)"), returned,
                                 call("responseSmartStationInfo(5,0,d)"),
                                 call("responseBlockData(0,b)")}));
}

// A window may close between the reading of an answer and its queued call. The call must then
// vanish without touching the deleted window.
void tst_Answers::queuedAnswerForAWindowClosedMeanwhileIsDropped()
{
    // Uses feed and not feedAndSettle, because the call has to be still waiting when the window is
    // deleted.
    feed(frameOf(319, {i16(m_ref), i16(0), bytes("b")}));
    // Qt discards the events posted to an object when that object is destroyed, and the waiting
    // call is one of them.
    delete m_window;
    QCoreApplication::sendPostedEvents();
    // Completely empty: answer 319 moves no progress, and feed writes no marker.
    QVERIFY(m_log.isEmpty());
}

// Works on the meta objects alone, without frames or deliveries. It keeps the doubles in line with
// the catalogue: a slot missing from a double is named here with its answer, which is easier to
// trace than a delivery that fails.
void tst_Answers::receiversOfferEverySlotTheCatalogueCalls()
{
    // The log-on answer reaches the window that logged on, the main window, whose own test
    // checks its slots.
    QList<quint16> moduleAnswers = catalogueNumbers;
    // Only the check of the recorder leaves 101 out; the two checks after it use the full list.
    moduleAnswers.removeOne(101);
    QCOMPARE(missingAnswerSlots(AnswerRecorder::staticMetaObject, moduleAnswers), QStringList());
    // Checks the class with the news slot, since answer 360 needs OpenNewsFlash on the main window
    // besides the progress slots.
    QCOMPARE(missingAnswerSlots(NewsMainWindow::staticMetaObject, catalogueNumbers,
                                AnswerReceiver::MainWindow),
             QStringList());
    QCOMPARE(missingAnswerSlots(DataStoreDouble::staticMetaObject, catalogueNumbers,
                                AnswerReceiver::DataStore),
             QStringList());
}

// Tests the checking function itself. The checks that expect an empty list prove something only if
// missing slots really are reported.
void tst_Answers::missingSlotsAreNamedWithTheirAnswer()
{
    // A plain QObject has none of the slots, so both answers are listed with the full signature
    // they need. The result follows the order of the numbers passed in, and 258, which is not in
    // the catalogue, gets a line of its own instead of passing unnoticed.
    QCOMPARE(missingAnswerSlots(QObject::staticMetaObject, {287, 360, 258}),
             (QStringList{call("287 buildSmartAlarmList(qint16,qint16,QByteArray)"),
                          call("360 ResponseNewsFlash(QString,qint16,QByteArray)"),
                          call("258 is no answer")}));
    // The same object asked as a main window gives other slots. One answer can need several: 287
    // opens and moves progress and so gives two lines, 293 only moves it, and 360 needs the news
    // slot. A slot shared by answers is named again for each of them.
    QCOMPARE(
        missingAnswerSlots(QObject::staticMetaObject, {287, 293, 360}, AnswerReceiver::MainWindow),
        (QStringList{call("287 initProgressBar(QString,int)"), call("287 updateProgressBar(int)"),
                     call("293 updateProgressBar(int)"),
                     call("360 OpenNewsFlash(QString,qint16,QByteArray)")}));
    // Both names exist in this class but with other argument types, and they are still reported.
    // The expected text shows the types the catalogue wants: qint16 instead of int, and quint16 in
    // first place instead of qint16.
    QCOMPARE(missingAnswerSlots(WrongTypesWindow::staticMetaObject, {204, 175}),
             (QStringList{call("204 responseSaveDGTXT(qint16)"),
                          call("175 ResponseRemoveUser(quint16,qint16)")}));
}

// Supplies main with an application object, which the posted events need. The generated code is
// included after it because classes with Q_OBJECT are defined in this source and not in a header.
QTEST_MAIN(tst_Answers)
#include "tst_answers.moc"
