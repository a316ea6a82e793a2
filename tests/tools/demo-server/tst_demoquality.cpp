// Copyright (c) Vistrel developers
#include "demodisplaylogon.h"
#include "demonetwork.h"
#include "demoquality.h"
#include "demoserver.h"

#include "data/dbmemory.h"
#include "quality/blueprintwidget.h"
#include "quality/qualityarea.h"
#include "quality/validationsamplemodel.h"
#include "quality/validationanswer.h"
#include "quality/validationwidget.h"
#include "records/blueprintresult.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "stations/smarttreeview.h"
#include "testtext.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

// Checks the demo server's validation settings, blueprint rules and anomaly results on two levels.
// Part of the tests call DemoQuality and DemoTrends directly at a fixed start time, so their dates
// and counts are exact. The others log a whole display on to a demo server and work its widgets,
// waiting for answers instead of assuming them. Those go through logOnForQuality first and then
// openNoorderpolderLevel, which relies on the station names the log-on brought in. The test
// objects are local to each function, so settings saved in one test do not reach the next.
class tst_DemoQuality : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keepsRulesAndSettings();
    void theDisplayShowsValidationAndBlueprints();
    void theFlagsFollowTheLimitsHeldNow_data();
    void theFlagsFollowTheLimitsHeldNow();
    void theDisplaysFlagsFollowTheLimitsItSaved();

private:
    /// Logs `admin` on to a DLL server in the display, with the quality area and the tree.
    static bool logOnForQuality(DemoDisplay &demo, bool shown);
    /// Opens Validation on Gemaal Noorderpolder's level; null when it does not open.
    static ValidationWidget *openNoorderpolderLevel(MainWindow &window);
};

// Gives false as soon as a step fails or a wait runs out, so callers wrap it in QVERIFY. With
// shown false the window stays hidden, which is enough for tests that need neither keyboard focus
// nor a picture.
bool tst_DemoQuality::logOnForQuality(DemoDisplay &demo, bool shown)
{
    // Set before the start, because the wait at the end succeeds only once the data store reports
    // a DLL server.
    demo.server.setDllKind(true);
    if (!demo.start(QStringLiteral("admin")))
        return false;
    MainWindow &window = *demo.window;
    registerQualityArea(window);
    SmartTreeView::createInDock(window.dock(MainWindow::Dock::Treeview), &window.client(),
                                &window.dataStore(), &window);
    if (shown) {
        window.resize(1280, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
    }
    window.startLogOn();
    // The stations arrive on the log-on road; the trend lists name them.
    return QTest::qWaitFor([&window] {
        // All three must hold at once: the log-on alone is not enough, since
        // openNoorderpolderLevel finds its station by name.
        return window.dataStore().hasPrivilege(45, 2) && window.dataStore().tarnelDllServer() &&
               !window.dataStore().station(QStringLiteral("1")).name().isEmpty();
    });
}

// Needs a display that logOnForQuality has finished with. Each step that finds nothing ends in
// null, so the caller needs one check only.
ValidationWidget *tst_DemoQuality::openNoorderpolderLevel(MainWindow &window)
{
    // The result of the call is not looked at; if nothing opens, the wait below runs out and gives
    // null.
    QMetaObject::invokeMethod(&window, "OpenValidation");
    if (!QTest::qWaitFor([&window] { return window.mdiArea()->activeSubWindow(); }))
        return nullptr;
    auto *validation =
        qobject_cast<ValidationWidget *>(window.mdiArea()->activeSubWindow()->widget());
    if (!validation)
        return nullptr;
    auto *stations = validation->findChild<QComboBox *>(QStringLiteral("cbStation"));
    // The station is looked up only when the box is enabled, as a search in an unfilled list would
    // find nothing.
    if (!QTest::qWaitFor([stations] { return stations->isEnabled(); }))
        return nullptr;
    stations->setCurrentIndex(
        stations->findText(QStringLiteral("Noorderpolder"), Qt::MatchContains));
    // There is no wait between the two choices, so the object list has to be filled by the time
    // the station's setCurrentIndex returns.
    auto *objects = validation->findChild<QComboBox *>(QStringLiteral("cbObject"));
    objects->setCurrentIndex(objects->findText(QStringLiteral("Niveau (m)")));
    // findText gives -1 for a missing entry and setCurrentIndex(-1) clears the choice, so
    // comparing the text catches a station or object that was not found.
    return objects->currentText() == QLatin1String("Niveau (m)") ? validation : nullptr;
}

void tst_DemoQuality::initTestCase()
{
    // Sends the standard paths to test directories, so a run leaves the user's own settings and
    // data alone.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoQuality::keepsRulesAndSettings()
{
    DemoNetwork network;
    DemoQuality quality(network, QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    // The request names two trends and the answer opens with the record of T1, closed by a
    // semicolon. After the x and the 60 come its minimum 0 and maximum 1.
    QVERIFY(quality.validationSettings("T1|001.NIVEAU").startsWith("T1|x|60|0|1|1|60|1|60;"));
    QVERIFY(quality.storeValidationSettings("001.NIVEAU|30|0.1|1.9|0.2|60|0.2|60"));
    QVERIFY(!quality.storeValidationSettings("001.NIVEAU|30"));
    // The stored text comes back with an x put in after the name. The limits 0.1 and 1.9 are still
    // there, so the refused short text changed nothing.
    QCOMPARE(quality.validationSettings("001.NIVEAU"),
             QByteArray("001.NIVEAU|x|30|0.1|1.9|0.2|60|0.2|60"));

    QCOMPARE(quality.rules({s("StationRef|1")}).count("{}"), 2);
    // Two rules after one another, as the editor sends them: a change and an addition.
    const QString texts = s("1;1;Renamed;001.DEBIET;m3;1450.000;0;0.000;2;2;a;"
                            "20260101000000-1;1;New;src;m;1.000;1;0.000;1;1;b;"
                            "20260102000000");
    // Called with 2, the function stores: the first rule replaces an existing one and the second
    // is added, so two rules become three. In the text the first rule's date runs straight into
    // the -1 that opens the second.
    QCOMPARE(quality.storeRules(2, texts), qint16(1));
    const QByteArray stored = quality.rules({s("StationRef|1")});
    QCOMPARE(stored.count("{}"), 3);
    QVERIFY(stored.startsWith("1;1;Renamed;"));
    QVERIFY(stored.contains(";New;src;m;1.000;1;"));
    // Called with 3, it removes the rule instead, and the count falls from three to two.
    QCOMPARE(quality.storeRules(3, s("1;1;Renamed;001.DEBIET;m3;1450.000;0;0.000;2;2;"
                                     "a;20260101000000")),
             qint16(1));
    QCOMPARE(quality.rules({s("StationRef|1")}).count("{}"), 2);

    // Station 1 has an anomaly since two days before the start; station 2 none.
    const QByteArray anomalies =
        quality.results({s("StationRef|1"), s("Start|20260309000000"), s("Selection|ANOMALY")});
    BluePrintResult result;
    QCOMPARE(BluePrintResult::fromText(result, QString::fromLatin1(anomalies)), 1);
    // The anomaly began on 8 March, before the requested start of 9 March, and is still returned.
    QCOMPARE(result.startDate().date(), QDate(2026, 3, 8));
    QVERIFY(quality.results({s("StationRef|2"), s("Selection|ANOMALY")}).isEmpty());
}

void tst_DemoQuality::theDisplayShowsValidationAndBlueprints()
{
    DemoDisplay demo;
    const bool screenshots = !demoShot(QString()).isEmpty();
    QVERIFY(logOnForQuality(demo, screenshots));
    MainWindow &window = *demo.window;

    // Validation of Gemaal Noorderpolder's level over the last day: flagged and corrected
    // samples.
    ValidationWidget *validation = openNoorderpolderLevel(window);
    QVERIFY(validation);
    // Compared without a wait, so choosing the object must already have filled in the limits.
    QCOMPARE(validation->findChild<QLineEdit *>(QStringLiteral("leMax"))->text(),
             QStringLiteral("1.80"));
    auto *start = validation->findChild<QDateTimeEdit *>(QStringLiteral("dtStart"));
    start->setDateTime(start->dateTime().addDays(6));
    validation->findChild<QPushButton *>(QStringLiteral("pbUpdate"))->click();
    if (screenshots)
        QTRY_VERIFY(validation->isVisible());
    ValidationSampleModel *samples = validation->sampleModel();
    // The answer arrives through the event loop, so the rows are waited for before any is read.
    QTRY_VERIFY(samples->rowCount() > 100);
    int corrected = -1;
    for (int row = 0; row < samples->rowCount() && corrected < 0; ++row) {
        if (!samples->correction(row).operation.isEmpty())
            corrected = row;
    }
    // Stops here when no row has a correction; -1 would give an invalid index below.
    QVERIFY(corrected >= 0);
    auto *table = validation->findChild<QTableView *>(QStringLiteral("tableWidget"));
    QCoreApplication::processEvents(); // the table takes its size before it scrolls
    table->scrollTo(samples->index(corrected, 0), QAbstractItemView::PositionAtCenter);
    table->selectionModel()->select(
        samples->index(corrected, ValidationSampleModel::CorrectedColumn),
        QItemSelectionModel::Select);
    if (screenshots)
        QVERIFY(window.grab().save(demoShot(QStringLiteral("validation"))));

    // The overview of station 1, with its anomaly's advice.
    window.moduleOpener().openExpectedValues(1);
    // The validation window stays the active one until the overview opens, so the cast gives null
    // at first and is tried again.
    QTRY_VERIFY(qobject_cast<BluePrintWidget *>(window.mdiArea()->activeSubWindow()->widget()));
    auto *overview = qobject_cast<BluePrintWidget *>(window.mdiArea()->activeSubWindow()->widget());
    auto *results = overview->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QTRY_COMPARE(results->rowCount(), 3);
    overview->itemClicked(results->item(0, 0));
    auto *advice = overview->findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
    QVERIFY(advice->toPlainText().contains(QStringLiteral("1711 m3")));
    if (screenshots)
        QVERIFY(window.grab().save(demoShot(QStringLiteral("blueprint"))));
}

// Qt Test runs the test once per row; the values of a row must follow the order and types of the
// columns.
void tst_DemoQuality::theFlagsFollowTheLimitsHeldNow_data()
{
    QTest::addColumn<QString>("trend");
    QTest::addColumn<QByteArray>("settings"); ///< empty: the defaults
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("jumps"); ///< whether rises and falls are flagged
    // The level stays between 0.95 and about 1.9; the flow jumps by 450 when a pump starts.
    QTest::newRow("level, defaults") << s("001.NIVEAU") << QByteArray() << 0.20 << 1.80 << false;
    QTest::newRow("level, narrow band")
        << s("001.NIVEAU") << QByteArray("001.NIVEAU|60|1.2|1.5|0.3|60|0.3|60") << 1.2 << 1.5
        << false;
    // A pump start moves the flow by 450, which the default limits flag; the next row allows 1000,
    // so the same jump passes.
    QTest::newRow("flow, defaults") << s("001.DEBIET") << QByteArray() << 0.0 << 900.0 << true;
    QTest::newRow("flow, wide limits")
        << s("001.DEBIET") << QByteArray("001.DEBIET|60|0|5000|1000|60|1000|60") << 0.0 << 5000.0
        << false;
    // Empty limits are expected as NaN. Every comparison with NaN is false, so the test then
    // expects flag 0 on each sample.
    QTest::newRow("flow, limits left empty")
        << s("001.DEBIET") << QByteArray("001.DEBIET|60||||||") << qQNaN() << qQNaN() << false;
}

void tst_DemoQuality::theFlagsFollowTheLimitsHeldNow()
{
    QFETCH(QString, trend);
    QFETCH(QByteArray, settings);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(bool, jumps);
    const QDateTime started(QDate(2026, 3, 10), QTime(12, 0));
    DemoNetwork network;
    const DemoTrends trends(network, started);
    DemoQuality quality(network, started);
    if (!settings.isEmpty())
        QVERIFY(quality.storeValidationSettings(settings));
    // Runs from 12:00:00 on 9 March to 11:59:59 on 10 March: one sample a minute makes 24 * 60 =
    // 1440, without the one at the closing noon.
    const QStringList day{s("TrendRef|") + trend,
                          s("BeginDate|") + started.addDays(-1).toString(s("yyyyMMddHHmmss")),
                          s("EndDate|") + started.addSecs(-1).toString(s("yyyyMMddHHmmss"))};
    validationanswer::Samples samples;
    validationanswer::read(
        trends.validationData(day,
                              [&quality](const QString &name) { return quality.limits(name); }),
        samples);
    QCOMPARE(samples.size(), 24 * 60);
    int belowOrAbove = 0;
    int jumped = 0;
    for (const ValidationSample &sample : qAsConst(samples)) {
        const double value = sample.measuredValue.toDouble();
        // The comparison is strict: a value equal to the limit is not flagged.
        QCOMPARE(sample.minFlag, s(value < minimum ? "1" : "0"));
        QCOMPARE(sample.maxFlag, s(value > maximum ? "1" : "0"));
        belowOrAbove += value < minimum || value > maximum;
        jumped += sample.posDeltaFlag == s("1") || sample.negDeltaFlag == s("1");
    }
    QCOMPARE(jumped > 0, jumps);
    if (settings.contains("1.2|1.5"))
        QVERIFY(belowOrAbove > 100); // the narrow band flags both sides
}

void tst_DemoQuality::theDisplaysFlagsFollowTheLimitsItSaved()
{
    DemoDisplay demo;
    // Shown in any case, because the typing below needs a window that can take the keyboard focus.
    QVERIFY(logOnForQuality(demo, true));
    ValidationWidget *validation = openNoorderpolderLevel(*demo.window);
    QVERIFY(validation);

    // A lower maximum typed over the field and saved, as the operator does it.
    auto *maximum = validation->findChild<QLineEdit *>(QStringLiteral("leMax"));
    QCOMPARE(maximum->text(), QStringLiteral("1.80"));
    maximum->setFocus();
    // With the old text selected, the first key replaces 1.80 instead of adding to it.
    maximum->selectAll();
    QTRY_COMPARE(QApplication::focusWidget(), maximum);
    for (const QChar key : QStringLiteral("1.40"))
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    QCOMPARE(maximum->text(), QStringLiteral("1.40"));
    // Counted before the click, so that requests made while the window opened do not pass for the
    // new one.
    const int saved = demo.server.requests(367).size();
    validation->findChild<QPushButton *>(QStringLiteral("pbEnrollValidationSettings"))->click();
    QTRY_COMPARE(demo.server.requests(367).size(), saved + 1);
    QTRY_VERIFY(maximum->isEnabled()); // the answer has come

    // The samples of the last day come back flagged against the new maximum.
    auto *start = validation->findChild<QDateTimeEdit *>(QStringLiteral("dtStart"));
    start->setDateTime(start->dateTime().addDays(6));
    const int asked = demo.server.requests(363).size();
    validation->findChild<QPushButton *>(QStringLiteral("pbUpdate"))->click();
    QTRY_COMPARE(demo.server.requests(363).size(), asked + 1);
    ValidationSampleModel *samples = validation->sampleModel();
    // Rows of the earlier, longer range may still be in the model; the first stamp tells the new
    // ones apart. The row count is tested first, so stamp(0) is not asked of an empty model.
    QTRY_VERIFY(samples->rowCount() > 100 && samples->stamp(0) >= start->dateTime());
    int above = 0;
    for (int row = 0; row < samples->rowCount(); ++row) {
        const double value =
            samples->index(row, ValidationSampleModel::ValueColumn).data().toString().toDouble();
        const QString flag =
            samples->index(row, ValidationSampleModel::MaxColumn).data().toString();
        QCOMPARE(flag, value > 1.40 ? QStringLiteral("Yes") : QStringLiteral("No"));
        above += value > 1.40;
    }
    // Without a sample above 1.40 the loop would pass on "No" alone and prove nothing about the
    // saved maximum.
    QVERIFY(above > 0);
}

QTEST_MAIN(tst_DemoQuality)
#include "tst_demoquality.moc"
