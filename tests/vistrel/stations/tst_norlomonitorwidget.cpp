// Copyright (c) Vistrel developers
#include "stations/norlomonitorwidget.h"

#include "answerslots.h"
#include "net/tcpclient.h"
#include "panelbench.h"
#include "wire/framewriter.h"

#include <QListWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {
// Checks NorloMonitorWidget by its list, with each row flattened to its text and the name of its
// icon. One test lets the window ask a scripted server and follows its progress calls to the main
// window; the row tests call responseNorloMonitor() on a window without a client. An answer holds
// parts "number;state;text" joined by bars, and states 0 to 3 show these four icons in this order.
// The first answer fills the list and later ones change rows in place, so within a test the order
// of the answers matters.
const QStringList statusIcons = {
    QStringLiteral("norloneutral"), QStringLiteral("statovz_verbinding"),
    QStringLiteral("statovz_active"), QStringLiteral("statovz_storing")};
} // namespace

class tst_NorloMonitorWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void offersTheAnswerSlotsOfTheCatalogue();
    void asksAtOnceAndOnEveryTickAndFillsFromTheAnswer_data();
    void asksAtOnceAndOnEveryTickAndFillsFromTheAnswer();
    void firstAnswerFillsAndLaterOnesUpdateByLineNumber();
    void rowsAreFoundByTheirNumberNotTheirPosition();
    void anEmptyAnswerChangesNothing();

private:
    /// Every row's text and icon, "text|icon".
    static QStringList rows(const NorloMonitorWidget &window);
};

void tst_NorloMonitorWidget::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

QStringList tst_NorloMonitorWidget::rows(const NorloMonitorWidget &window)
{
    // Rows come in the order shown, so a comparison checks their positions as well as their
    // contents.
    const QListWidget *list = window.findChild<QListWidget *>(QStringLiteral("listWidget"));
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text() + QLatin1Char('|') +
                     iconName(list->item(i)->icon(), statusIcons));
    return lines;
}

void tst_NorloMonitorWidget::offersTheAnswerSlotsOfTheCatalogue()
{
    QCOMPARE(missingAnswerSlots(NorloMonitorWidget::staticMetaObject, {235}), QStringList());
}

void tst_NorloMonitorWidget::asksAtOnceAndOnEveryTickAndFillsFromTheAnswer_data()
{
    QTest::addColumn<int>("compression");
    QTest::newRow("plain") << 0;
    QTest::newRow("compressed") << 6;
}

void tst_NorloMonitorWidget::asksAtOnceAndOnEveryTickAndFillsFromTheAnswer()
{
    QFETCH(int, compression);
    PanelBench bench;
    // Set before the window is made: the window asks as soon as it exists, and its request carries
    // this number.
    bench.host.setCompression(qint16(compression));
    QVERIFY(bench.connectLink());
    // The answer states the same compression as its data is packed with, 0 for plain text and 6
    // for packed, and the rows must come out alike for both.
    bench.server.respondTo(234, [compression](const ReceivedRequest &request) {
        const QByteArray lines("1;1;Pump A|2;3;Pump B");
        return QList<QByteArray>{FrameWriter::frame(235, PanelBench::referenceOf(request),
                                                    qint16(0), qint16(compression),
                                                    fake::packed(lines, compression))};
    });

    NorloMonitorWidget window(bench.client, &bench.store, 32, &bench.host);
    // A number is right-aligned in five places and followed by three spaces, so 1 has four spaces
    // before it and 12 has three.
    QTRY_COMPARE(rows(window), (QStringList{QStringLiteral("    1   Pump A|statovz_verbinding"),
                                            QStringLiteral("    2   Pump B|statovz_storing")}));
    const qint16 reference = bench.client->lowestReference(&window);
    QCOMPARE(bench.server.requests(234).value(0).frame,
             FrameWriter::frame(234, reference, qint16(0), qint16(compression)));
    // The request made at the start reports no more than "update:25", while the one made later
    // opens with the text "Requesting Norlo status".
    QCOMPARE(bench.log.value(0), QStringLiteral("update:25"));
    QVERIFY(bench.log.contains(QStringLiteral("init:Receiving Norlo status:60")));
    QCOMPARE(bench.log.mid(bench.log.size() - 2),
             (QStringList{QStringLiteral("update:90"), QStringLiteral("update:-1")}));

    QCOMPARE(window.refreshTimer()->interval(), NorloMonitorWidget::refreshIntervalMs);
    QVERIFY(window.refreshTimer()->isActive());
    // Leaves only the calls of the second request, so that its first one can be found at position
    // 0.
    bench.log.clear();
    // Called directly in place of a timer tick, so the test need not sit out the interval.
    window.updateNorloInfo();
    QTRY_COMPARE(bench.server.requests(234).size(), 2);
    QCOMPARE(bench.log.value(0), QStringLiteral("init:Requesting Norlo status:25"));
}

void tst_NorloMonitorWidget::firstAnswerFillsAndLaterOnesUpdateByLineNumber()
{
    NorloMonitorWidget window(nullptr, nullptr, 0, nullptr);

    // A header line and an empty part have no number: shown with dashes, never updated.
    window.responseNorloMonitor(0, 0, "1;1;Pump A|2;3;Pump B|0;1;Header|");
    // The header has number 0, and the bar at the end leaves an empty part. Both take a row of
    // their own, the empty one with the neutral icon.
    QCOMPARE(rows(window), (QStringList{QStringLiteral("    1   Pump A|statovz_verbinding"),
                                        QStringLiteral("    2   Pump B|statovz_storing"),
                                        QStringLiteral("-----   Header|statovz_verbinding"),
                                        QStringLiteral("-----   |norloneutral")}));

    // A comment keeps its text; lines without a number, and lines beyond the rows, are ignored.
    window.responseNorloMonitor(0, 0, "1;2;Pump A changed|2;3;Pump B|0;3;Header 2|9;1;New");
    // State 2 changes the icon of row 1 but not its text, "Pump A changed". The header keeps its
    // old state, as 0 finds no row, and 9 adds none.
    QCOMPARE(rows(window), (QStringList{QStringLiteral("    1   Pump A|statovz_active"),
                                        QStringLiteral("    2   Pump B|statovz_storing"),
                                        QStringLiteral("-----   Header|statovz_verbinding"),
                                        QStringLiteral("-----   |norloneutral")}));

    // The lines come in another order than the rows, and each still finds its own. Row 2 takes its
    // new text with state 0; row 1 again keeps its text with state 2.
    window.responseNorloMonitor(0, 0, "2;0;Pump B off|1;2;Pump A again");
    QCOMPARE(rows(window).mid(0, 2),
             (QStringList{QStringLiteral("    1   Pump A|statovz_active"),
                          QStringLiteral("    2   Pump B off|norloneutral")}));

    // The same state with a new text: the text changes, the icon stays.
    window.responseNorloMonitor(0, 0, "2;0;Pump B idle;since 10:00");
    // Only the first two semicolons separate fields; a later one belongs to the text.
    QCOMPARE(rows(window).value(1), QStringLiteral("    2   Pump B idle;since 10:00|norloneutral"));
}

void tst_NorloMonitorWidget::rowsAreFoundByTheirNumberNotTheirPosition()
{
    NorloMonitorWidget window(nullptr, nullptr, 0, nullptr);
    // Number 12 stands in the first row and 3 in the second, so neither number tells the position
    // of its row.
    window.responseNorloMonitor(0, 0, "12;1;Inlet|3;1;Outlet");

    window.responseNorloMonitor(0, 0, "3;3;Outlet blocked");

    QCOMPARE(rows(window), (QStringList{QStringLiteral("   12   Inlet|statovz_verbinding"),
                                        QStringLiteral("    3   Outlet blocked|statovz_storing")}));
}

void tst_NorloMonitorWidget::anEmptyAnswerChangesNothing()
{
    CallLog log;
    // The host writes to the log it is given, so the log is declared first and outlives it.
    MainWindowDouble host(&log);
    NorloMonitorWidget window(nullptr, nullptr, 0, &host);
    window.responseNorloMonitor(0, 0, "1;1;Pump A");
    // Drops the progress calls of the first answer, so that the list below holds those of the
    // empty one alone.
    log.clear();

    window.responseNorloMonitor(0, 0, QByteArray());

    QCOMPARE(rows(window), QStringList{QStringLiteral("    1   Pump A|statovz_verbinding")});
    // Even without data the closing progress calls are made, as after a full answer.
    QCOMPARE(log, (QStringList{QStringLiteral("update:90"), QStringLiteral("update:-1")}));
}

QTEST_MAIN(tst_NorloMonitorWidget)
#include "tst_norlomonitorwidget.moc"
