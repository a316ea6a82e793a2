// Copyright (c) Vistrel developers
#include "demodisplaylogon.h"
#include "demonetwork.h"
#include "demoquality.h"
#include "demoserver.h"

#include "data/dbmemory.h"
#include "quality/blueprintwidget.h"
#include "quality/qualityarea.h"
#include "quality/validationsamplemodel.h"
#include "quality/validationwidget.h"
#include "records/blueprintresult.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "stations/smarttreeview.h"
#include "testtext.h"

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

class tst_DemoQuality : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keepsRulesAndSettings();
    void theDisplayShowsValidationAndBlueprints();
};

void tst_DemoQuality::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoQuality::keepsRulesAndSettings()
{
    DemoNetwork network;
    DemoQuality quality(network, QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    QVERIFY(quality.validationSettings("T1|001.NIVEAU").startsWith("T1|x|60|0|1|1|60|1|60;"));
    QVERIFY(quality.storeValidationSettings("001.NIVEAU|30|0.1|1.9|0.2|60|0.2|60"));
    QVERIFY(!quality.storeValidationSettings("001.NIVEAU|30"));
    QCOMPARE(quality.validationSettings("001.NIVEAU"),
             QByteArray("001.NIVEAU|x|30|0.1|1.9|0.2|60|0.2|60"));

    QCOMPARE(quality.rules({s("StationRef|1")}).count("{}"), 2);
    // Two rules after one another, as the editor sends them: a change and an addition.
    const QString texts = s("1;1;Renamed;001.DEBIET;m3;1450.000;0;0.000;2;2;a;"
                            "20260101000000-1;1;New;src;m;1.000;1;0.000;1;1;b;"
                            "20260102000000");
    QCOMPARE(quality.storeRules(2, texts), qint16(1));
    const QByteArray stored = quality.rules({s("StationRef|1")});
    QCOMPARE(stored.count("{}"), 3);
    QVERIFY(stored.startsWith("1;1;Renamed;"));
    QVERIFY(stored.contains(";New;src;m;1.000;1;"));
    QCOMPARE(quality.storeRules(3, s("1;1;Renamed;001.DEBIET;m3;1450.000;0;0.000;2;2;"
                                     "a;20260101000000")),
             qint16(1));
    QCOMPARE(quality.rules({s("StationRef|1")}).count("{}"), 2);

    // Station 1 has an anomaly since two days before the start; station 2 none.
    const QByteArray anomalies =
        quality.results({s("StationRef|1"), s("Start|20260309000000"), s("Selection|ANOMALY")});
    BluePrintResult result;
    QCOMPARE(BluePrintResult::fromText(result, QString::fromLatin1(anomalies)), 1);
    QCOMPARE(result.startDate().date(), QDate(2026, 3, 8));
    QVERIFY(quality.results({s("StationRef|2"), s("Selection|ANOMALY")}).isEmpty());
}

void tst_DemoQuality::theDisplayShowsValidationAndBlueprints()
{
    DemoDisplay demo;
    demo.server.setDllKind(true);
    QVERIFY(demo.start(QStringLiteral("admin")));
    MainWindow &window = *demo.window;
    registerQualityArea(window);
    SmartTreeView::createInDock(window.dock(MainWindow::Dock::Treeview), &window.client(),
                                &window.dataStore(), &window);
    const bool screenshots = !demoShot(QString()).isEmpty();
    if (screenshots) {
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    window.startLogOn();
    QTRY_VERIFY(window.dataStore().hasPrivilege(45, 2));
    QTRY_VERIFY(window.dataStore().tarnelDllServer());
    // The stations arrive on the log-on road; the trend lists name them.
    QTRY_VERIFY(!window.dataStore().station(QStringLiteral("1")).name().isEmpty());

    // Validation of Gemaal Noorderpolder's level over the last day: flagged and corrected
    // samples.
    QMetaObject::invokeMethod(&window, "OpenValidation");
    QTRY_VERIFY(window.mdiArea()->activeSubWindow());
    auto *validation =
        qobject_cast<ValidationWidget *>(window.mdiArea()->activeSubWindow()->widget());
    QVERIFY(validation);
    auto *stations = validation->findChild<QComboBox *>(QStringLiteral("cbStation"));
    QTRY_VERIFY(stations->isEnabled());
    stations->setCurrentIndex(
        stations->findText(QStringLiteral("Noorderpolder"), Qt::MatchContains));
    auto *objects = validation->findChild<QComboBox *>(QStringLiteral("cbObject"));
    objects->setCurrentIndex(objects->findText(QStringLiteral("Niveau (m)")));
    QCOMPARE(validation->findChild<QLineEdit *>(QStringLiteral("leMax"))->text(),
             QStringLiteral("1.80"));
    auto *start = validation->findChild<QDateTimeEdit *>(QStringLiteral("dtStart"));
    start->setDateTime(start->dateTime().addDays(6));
    validation->findChild<QPushButton *>(QStringLiteral("pbUpdate"))->click();
    if (screenshots)
        QTRY_VERIFY(validation->isVisible());
    ValidationSampleModel *samples = validation->sampleModel();
    QTRY_VERIFY(samples->rowCount() > 100);
    int corrected = -1;
    for (int row = 0; row < samples->rowCount() && corrected < 0; ++row) {
        if (!samples->correction(row).operation.isEmpty())
            corrected = row;
    }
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

QTEST_MAIN(tst_DemoQuality)
#include "tst_demoquality.moc"
