// Copyright (c) Vistrel developers
// The demo's analyses and their answers, and the analysis player replaying one in the operator
// display; with VISTREL_SCREENSHOT set it saves the player some steps in, with its alarm list.
#include "demodisplaylogon.h"
#include "core/clock.h"
#include "demoalarmlog.h"
#include "demoanalyses.h"
#include "demonetwork.h"
#include "demoserver.h"
#include "demotrends.h"

#include "analysis/analysealarm.h"
#include "analysis/analysetoolwidget.h"
#include "analysis/analysisarea.h"
#include "analysis/analysisreader.h"
#include "maps/geoobject.h"
#include "maps/ovimapwidget.h"
#include "data/dbmemory.h"
#include "data/stationentry.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "stations/smarttreeview.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
/// The operator display logged on to a demo server, with the analysis area registered.
struct AnalysisDisplay : DemoDisplay
{
    // Starts the server and display through the base struct, prepares the window and logs on. The
    // result is false when the start fails or when no user level arrives in time, so callers wrap
    // it in QVERIFY.
    bool logOn(const QString &user)
    {
        if (!start(user, "[Map]\nMapType=offline\nStreetTiles=\n"))
            return false;
        // The tests open their players through the window's moduleOpener(), so the area is
        // registered here, before a test can ask for one.
        registerAnalysisArea(*window);
        // The station tree fills the store's stations, which the alarm analysis places.
        SmartTreeView::createInDock(window->dock(MainWindow::Dock::Treeview), &window->client(),
                                    &window->dataStore(), window.get());
        window->resize(1280, 800);
        window->show();
        window->startLogOn();
        // The logon is finished by the event loop, not by startLogOn() itself. This keeps the loop
        // running until the store holds a user level above 0, or gives up after qWaitFor's default
        // of five seconds.
        return QTest::qWaitFor([this] { return window->dataStore().userLevel() > 0; });
    }
};
} // namespace

// Checks the demo's analyses in two ways. The first two tests ask the demo objects directly,
// without a display or a server. The last two log an operator display on through AnalysisDisplay,
// open a player with the window's moduleOpener() and read its state. Answers from the server come
// in through the event loop, so those tests poll with QTRY_VERIFY where a value depends on one.
// Dialogs are answered by a function queued on the prompter before the call that opens them.
class tst_DemoAnalyses : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void servesTwoAnalysesOverTheStations();
    void answersHistoryAndAlarmsOfAPeriod();
    void theDisplayReplaysADemoAnalysis();
    void anAlarmOpensItsGroupsStationsFitted();
};

// Runs once before the first test. Test mode points the writable standard paths at separate test
// folders, so a run does not touch the settings of the person running it.
void tst_DemoAnalyses::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoAnalyses::servesTwoAnalysesOverTheStations()
{
    const DemoNetwork network;
    const DemoAnalyses analyses(network);
    // The names come as one text with '|' between them. It splits into three parts, of which the
    // loop below reads the first two; a separator after the last name gives such an extra part.
    const QStringList names = QString::fromLatin1(analyses.names()).split(QLatin1Char('|'));
    QCOMPARE(names.size(), 3);
    for (const QString &name : names.mid(0, 2)) {
        QVERIFY2(name.startsWith(QLatin1String("stored\\")) && name.endsWith(QLatin1String(".ana")),
                 qPrintable(name));
        // Reading the file with the display's own reader shows that the served bytes are in the
        // format the player loads.
        const AnalysisContents contents = readAnalysis(analyses.file(name), name, 0, nullptr,
                                                       nullptr, nullptr);
        QVERIFY(contents.objects.size() >= 3);
        QCOMPARE(contents.view->text, QStringLiteral("offline"));
    }
    // Names are looked up without regard to case, and an unknown name gives empty bytes, not an
    // error.
    QVERIFY(analyses.file(names.first().toUpper()) == analyses.file(names.first()));
    QVERIFY(analyses.file(QStringLiteral("stored\\none.ana")).isEmpty());
}

void tst_DemoAnalyses::answersHistoryAndAlarmsOfAPeriod()
{
    const DemoNetwork network;
    // Half past the hour: the first sample of the hour before then falls in that hour, also
    // when samples are aligned to whole intervals.
    const QDateTime start(Clock::instance().now().date(), QTime(Clock::instance().now().time().hour(), 30));
    const DemoTrends trends(network, start);
    // With a clock at 14:10, start is 14:30 and the period runs from 13:30, one whole hour.
    const QDateTime from = start.addSecs(-3600);
    // A history request is the begin stamp, the end stamp and then the tags, with ';' between
    // them.
    const QByteArray request = from.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ';' +
                               start.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
                               ";001.NIVEAU;COM.001.ALTVTOT";
    const QList<QByteArray> answers = DemoAnalyses::history(trends, request);
    QCOMPARE(answers.size(), 2);
    // The stamp is compared down to the hour, not the minute, because an aligned first sample need
    // not fall exactly on the half hour.
    QVERIFY(answers.at(0).startsWith("001.NIVEAU;" + from.toString(QStringLiteral("yyyyMMddHH")).toLatin1()));
    // The tag is the first field, so 59 separators mean at least 59 fields after it for the hour
    // asked for.
    QVERIFY(answers.at(0).count(';') >= 59);
    // The second tag is still answered, in the order of the request, by its bare name with no
    // samples behind it.
    QCOMPARE(answers.at(1), QByteArray("COM.001.ALTVTOT"));

    const DemoAlarmLog log(network, start);
    const QString begin = start.addDays(-20).toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString end = start.toString(QStringLiteral("yyyyMMddHHmmss"));
    // The two LokRef filters widen the selection: a record may belong to either station, while
    // both dates bound it.
    const QByteArray events = DemoAnalyses::alarms(
        log, {QStringLiteral("BeginDate|") + begin, QStringLiteral("EndDate|") + end,
              QStringLiteral("LokRef|1"), QStringLiteral("LokRef|2")});
    // Splitting empty bytes would still give one empty record, so an empty answer is caught here
    // with a clearer failure.
    QVERIFY(!events.isEmpty());
    for (const QByteArray &record : events.split(';')) {
        const QList<QByteArray> fields = record.split('|');
        QCOMPARE(fields.size(), 5);
        QVERIFY(fields.at(2) == "1" || fields.at(2) == "2");
        // Stamps of fixed width, year first, sort as text in the order of time, so bytes can be
        // compared without parsing. Both ends of the period count as inside.
        QVERIFY(fields.at(0) >= begin.toLatin1() && fields.at(0) <= end.toLatin1());
    }
}

void tst_DemoAnalyses::theDisplayReplaysADemoAnalysis()
{
    AnalysisDisplay display;
    QVERIFY(display.logOn(QStringLiteral("operator")));
    MainWindow &window = *display.window;
    ScriptedPrompter &prompter = display.prompter;
    const bool screenshot = !demoScreenshotFile().isEmpty();

    // The period dialog lists the demo's analyses; the first of group "Polders" over the last
    // six hours, an hour a step.
    prompter.answerDialog([](QDialog &dialog) {
        // The list is filled after the dialog opens, so the answer waits for a first entry before
        // it chooses. If none comes, the dialog is rejected.
        auto *analyses = dialog.findChild<QComboBox *>(QStringLiteral("cbAnalyseObject"));
        if (!QTest::qWaitFor([analyses] { return analyses->count() > 0; }))
            return int(QDialog::Rejected);
        auto *groups = dialog.findChild<QComboBox *>(QStringLiteral("cbGroups"));
        groups->setCurrentIndex(groups->findText(QStringLiteral("Polders")));
        const QDateTime end = Clock::instance().now();
        dialog.findChild<QDateTimeEdit *>(QStringLiteral("deStart"))->setDateTime(end.addSecs(-6 * 3600));
        dialog.findChild<QDateTimeEdit *>(QStringLiteral("deEnd"))->setDateTime(end);
        // The step is in minutes: 60 makes six steps of the six hours chosen above.
        dialog.findChild<QSpinBox *>(QStringLiteral("spStepSize"))->setValue(60);
        return int(QDialog::Accepted);
    });
    // The answer above must be queued by now, as the period dialog is answered during this call.
    // The player's window is read directly after it.
    window.moduleOpener().openAnalysisTool();
    QMdiSubWindow *sub = window.mdiArea()->activeSubWindow();
    QVERIFY(sub);
    QCOMPARE(sub->windowTitle(), QStringLiteral("AnalysisTool - stored\\Polders_Gemalen.ana"));
    auto *player = qobject_cast<AnalyseToolWidget *>(sub->widget());
    QVERIFY(player);
    QTRY_VERIFY(player->mapWidget());
    QCOMPARE(player->stationReferences(), (QStringList{QStringLiteral("1"), QStringLiteral("2"),
                                                       QStringLiteral("3")}));
    // The samples are fetched from the server after the player opens, so they are waited for
    // before the replay is stepped.
    QTRY_VERIFY(!player->history().samples(QStringLiteral("002.NIVEAU")).empty());
    QVERIFY(player->alarmsOn());
    for (int step = 0; step < 3; ++step)
        player->stepForwardButton();
    // The position counts minutes from the start of the period: three steps of 60 give 180,
    // halfway through the 360.
    QCOMPARE(player->position(), 180);
    player->findChild<QPushButton *>(QStringLiteral("pbAlarms"))->click();
    QTRY_VERIFY(player->alarmDialog()->isVisible());
    if (!screenshot)
        return;
    QCoreApplication::processEvents();
    QPixmap shot = window.grab();
    // Grabbing the main window draws that window alone. The alarm list is grabbed separately and
    // painted near the lower right corner, 24 pixels from the right edge and 40 from the bottom.
    const QPixmap alarms = player->alarmDialog()->grab();
    QPainter painter(&shot);
    painter.drawPixmap(shot.width() - alarms.width() - 24, shot.height() - alarms.height() - 40,
                       alarms);
    // Painting has to end before the pixmap is saved, as a painter still active on it may hold it.
    painter.end();
    QVERIFY(shot.save(demoScreenshotFile()));
}

void tst_DemoAnalyses::anAlarmOpensItsGroupsStationsFitted()
{
    AnalysisDisplay display;
    QVERIFY(display.logOn(QStringLiteral("operator")));
    MainWindow &window = *display.window;
    // The analysis is placed by the stations in the store, so station 2 must have arrived before
    // the alarm is opened.
    QTRY_VERIFY(!window.dataStore().station(QStringLiteral("2")).name().isEmpty());
    const QString stamp = Clock::instance().now().toString(QStringLiteral("yyyyMMddHHmmss"));
    // No dialog is queued here: the station and the alarm's moment are given in the call, where
    // the other test chose its analysis and period in a dialog.
    window.moduleOpener().openAlarmAnalysis(2, stamp);
    QMdiSubWindow *sub = window.mdiArea()->activeSubWindow();
    QVERIFY(sub);
    auto *player = qobject_cast<AnalyseToolWidget *>(sub->widget());
    QVERIFY(player);
    QCOMPARE(player->analyseName(), QStringLiteral("Alarm analysis.ana"));
    QTRY_VERIFY(player->mapWidget());
    // Gemaal Noorderpolder and Gemaal Oosterkade share the group "Polders|Noord".
    QCOMPARE(player->stationReferences(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    QVERIFY(player->alarmsOn());
    const StationEntry one = window.dataStore().station(QStringLiteral("1"));
    const StationEntry two = window.dataStore().station(QStringLiteral("2"));
    qreal latitude = 0;
    qreal longitude = 0;
    int zoom = 0;
    // The map is fitted after it is created, so its centre is polled. It should lie midway between
    // the two stations, within 0.01 degree both ways, which is the mean of their coordinates.
    QTRY_VERIFY(player->mapWidget()->currentMapCoords(latitude, longitude, zoom) &&
                qAbs(latitude - (one.latitude() + two.latitude()) / 2) < 0.01 &&
                qAbs(longitude - (one.longitude() + two.longitude()) / 2) < 0.01);
    // A map centred correctly could still show half the country; the zoom must also be close
    // enough to fit the two stations.
    QVERIFY(zoom > 8);
}

QTEST_MAIN(tst_DemoAnalyses)
#include "tst_demoanalyses.moc"
