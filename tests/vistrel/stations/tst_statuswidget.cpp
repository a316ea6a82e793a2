// Copyright (c) Vistrel developers
#include "stations/statuswidget.h"

#include "answerslots.h"
#include "net/tcpclient.h"
#include "panelbench.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "wire/framewriter.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using wire::FrameWriter;

// Most tests call buildStatusInfo() with port lines as the server would send them and compare the
// grid as text; one goes through a real link to a scripted server. A line such as
// "C1|0;4;2;0;;West" becomes the row "COM1|West|004|Actualise". Afterwards the rows are followed
// through tags in the store that bear the port's name.
class tst_StatusWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void showsTheServerLineWithItsLamp();
    void buildsOneRowPerPort_data();
    void buildsOneRowPerPort();
    void fillsFromTheServersAnswerOncePerLogOn();
    void followsEachPortByItsName();
    void clearingLetsGoOfThePorts();
    void columnsKeepTheirPlaceWhenTheTextsChange();

private:
    StatusWidget *makePanel(TcpClient *link);
    /// The rows of the grid, each "port|description|station|state".
    QStringList rows() const;

    std::unique_ptr<PanelBench> m_bench;
    // Null while no panel exists, so cleanup() can delete it after a test that made none.
    StatusWidget *m_panel = nullptr;
};

void tst_StatusWidget::initTestCase()
{
    // Keeps settings of the test apart from those of the user.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_StatusWidget::init()
{
    m_bench = std::make_unique<PanelBench>();
}

void tst_StatusWidget::cleanup()
{
    // The panel was given the bench's store and host, so it has to go before the bench.
    delete m_panel;
    m_panel = nullptr;
    m_bench.reset();
}

StatusWidget *tst_StatusWidget::makePanel(TcpClient *link)
{
    // Replaces the pointer without deleting the old panel; a test that wants a second one deletes
    // the first itself.
    m_panel = new StatusWidget(link, &m_bench->store, &m_bench->host);
    return m_panel;
}

QStringList tst_StatusWidget::rows() const
{
    const auto *grid = m_panel->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QStringList lines;
    // Row 0 is not part of the result. QGridLayout does not lower its row count when items are
    // removed, so cleared rows are still visited here and drop out below for having no cells.
    for (int row = 1; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column) {
            QLayoutItem *item = grid->itemAtPosition(row, column);
            // A position may be empty, in which case the item is null. A label without text does
            // count and gives an empty field, as in "COM2|||Free".
            if (const auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr)
                cells << label->text();
        }
        if (!cells.isEmpty())
            lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

void tst_StatusWidget::offersTheAnswerSlotsOfTheCatalogue()
{
    // An empty list means that no slot is missing for message 112, the one FetchAndAddStatusInfo()
    // gets its answer by.
    QCOMPARE(missingAnswerSlots(StatusWidget::staticMetaObject, {112}), QStringList());
}

void tst_StatusWidget::showsTheServerLineWithItsLamp()
{
    // The lamp is recognised by comparing its picture with these two candidates.
    const QStringList lamps{QStringLiteral("alarmgroen"), QStringLiteral("alarmrood")};
    makePanel(nullptr);
    auto *line = m_panel->findChild<QLineEdit *>(QStringLiteral("leTarnelStatus"));
    auto *lamp = m_panel->findChild<QLabel *>(QStringLiteral("tarnelStatusIcon"));
    QCOMPARE(line->text(), QStringLiteral("Not connected to Tarnel"));
    QCOMPARE(iconName(QIcon(lamp->pixmap(Qt::ReturnByValue)), lamps), QStringLiteral("alarmrood"));

    // The second argument sets the lamp: 1 turns it green.
    m_panel->updateTarnelStatus(QStringLiteral("Connected to 10.0.0.2"), 1);
    QCOMPARE(line->text(), QStringLiteral("Connected to 10.0.0.2"));
    QCOMPARE(iconName(QIcon(lamp->pixmap(Qt::ReturnByValue)), lamps), QStringLiteral("alarmgroen"));

    // A link that is not connected yet, as when the panel is built before the log-on.
    delete m_panel;
    makePanel(m_bench->client);
    QCOMPARE(m_panel->findChild<QLineEdit *>(QStringLiteral("leTarnelStatus"))->text(),
             QStringLiteral("Not connected to Tarnel"));
    delete m_panel;
    QVERIFY(m_bench->connectLink());
    makePanel(m_bench->client);
    QCOMPARE(m_panel->findChild<QLineEdit *>(QStringLiteral("leTarnelStatus"))->text(),
             QStringLiteral("Connected to Tarnel"));
}

void tst_StatusWidget::buildsOneRowPerPort_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("row");
    // Of the fields after the bar, the second is the station, padded to three digits (12 becomes
    // 012), the third the state (3 is Connection) and the sixth the description.
    QTest::newRow("connection") << "C1|1;12;3;0;x;Pumping station West"
                                << "COM1|Pumping station West|012|Connection";
    // A single number in place of the fields is a marker: 0 shows as Free and 5 as Occupied, with
    // no station or description.
    QTest::newRow("free marker") << "C2|0"
                                 << "COM2|||Free";
    QTest::newRow("occupied marker") << "C2|5"
                                     << "COM2|||Occupied";
    QTest::newRow("connecting") << "C3|;;1;;;"
                                << "COM3|||Connecting";
    QTest::newRow("actualise") << "C3|;;2;;;"
                               << "COM3|||Actualise";
    QTest::newRow("disconnecting") << "C3|;;4;;;"
                                   << "COM3|||Disconnecting";
    // A state outside the known range falls back to Free.
    QTest::newRow("beyond the states") << "C3|;;99;;;"
                                       << "COM3|||Free";
    // 11 in the fourth field takes precedence over the state: 2 alone would read Actualise.
    QTest::newRow("historical") << "C3|;;2;11;;"
                                << "COM3|||Historical";
    // Without the leading C the whole name is put behind COM. The line also stops after the third
    // field, which is enough for a row.
    QTest::newRow("not a port name") << "X5|;7;1"
                                     << "COMX5||007|Connecting";
}

void tst_StatusWidget::buildsOneRowPerPort()
{
    QFETCH(QString, item);
    QFETCH(QString, row);
    makePanel(nullptr);

    // The other two items have no separator and no port name in turn. Neither may produce a row,
    // so the grid holds exactly the one expected.
    m_panel->buildStatusInfo(0, {item, QStringLiteral("no port name"), QStringLiteral("|1;2")});

    QCOMPARE(rows(), QStringList{row});
}

void tst_StatusWidget::fillsFromTheServersAnswerOncePerLogOn()
{
    QVERIFY(m_bench->connectLink());
    makePanel(nullptr);
    m_panel->setTcpClient(m_bench->client);
    // The scripted answer has to carry the reference the client uses for this panel, so it is
    // asked for before the answer is composed.
    const qint16 reference = m_bench->client->lowestReference(m_panel);
    // Scripted before the request goes out, so that the server has its answer ready.
    m_bench->server.expect(112,
                           {FrameWriter::frame(112, reference, qint16(0),
                                               QStringList{QStringLiteral("C1|0;4;2;0;;West"),
                                                           QStringLiteral("C2|0;0;0;0;;East")})});

    m_panel->FetchAndAddStatusInfo();
    QTRY_COMPARE(rows(), (QStringList{QStringLiteral("COM1|West|004|Actualise"),
                                      QStringLiteral("COM2|East||Free")}));

    // Detached at log-off: nothing is asked until the next log-on.
    m_panel->setTcpClient(nullptr);
    m_panel->FetchAndAddStatusInfo();
    // The marker sent by the sync follows anything sent before it. Once it has arrived, a request
    // from the detached panel would have arrived as well, so the count below is reliable.
    QVERIFY(m_bench->sync());
    QCOMPARE(m_bench->server.requests(112).size(), 2); // the request and the marker
}

void tst_StatusWidget::followsEachPortByItsName()
{
    makePanel(nullptr);
    DBMemory &store = m_bench->store;
    // The names differ by a zero alone; treating them as numbers would merge the two rows.
    m_panel->buildStatusInfo(
        0, {QStringLiteral("C1|0;0;0;0;;West"), QStringLiteral("C01|0;0;0;0;;Spare")});

    // "C01" and "C1" are different ports, each followed by its own tag.
    store.updateTags({QStringLiteral("C01|0;20;3;0;;Spare|0;20;3;0;;Spare|")});
    QTRY_COMPARE(rows(), (QStringList{QStringLiteral("COM1|West||Free"),
                                      QStringLiteral("COM01|Spare|020|Connection")}));
    store.updateTags({QStringLiteral("C1|0;9;1;0;;West|0;9;1;0;;West|")});
    QTRY_COMPARE(rows().first(), QStringLiteral("COM1|West|009|Connecting"));

    // A name in another letter case reaches the row too.
    m_panel->updateStatusInfo(QStringLiteral("c1"), QStringLiteral("0;9;4;0;;West"));
    QCOMPARE(rows().first(), QStringLiteral("COM1|West|009|Disconnecting"));

    // A second answer starts afresh.
    m_panel->buildStatusInfo(0, {QStringLiteral("C7|0;0;0;0;;North")});
    QCOMPARE(rows(), QStringList{QStringLiteral("COM7|North||Free")});
    // The port that is no longer listed must also release its tag, or the store would go on
    // holding it.
    QVERIFY(!store.hasTag(QStringLiteral("C1")));
}

void tst_StatusWidget::clearingLetsGoOfThePorts()
{
    makePanel(nullptr);
    DBMemory &store = m_bench->store;
    m_panel->buildStatusInfo(0, {QStringLiteral("C1|0;0;0;0;;West")});
    QVERIFY(store.hasTag(QStringLiteral("C1")));

    m_panel->clearStatusInfo();

    QCOMPARE(rows(), QStringList());
    QVERIFY(!store.hasTag(QStringLiteral("C1")));
    // Both sides are checked: the tag has left the store, and no evaluator object is still waiting
    // for it.
    QVERIFY(PictureObjectEvaluator::of(store).objectsForTag(QStringLiteral("C1")).isEmpty());
}

void tst_StatusWidget::columnsKeepTheirPlaceWhenTheTextsChange()
{
    makePanel(nullptr);
    // A narrow fixed width, so that a column growing with its text would have to move its
    // neighbours.
    m_panel->resize(260, 400);
    m_panel->buildStatusInfo(
        0, {QStringLiteral("C1|0;0;0;0;;West"), QStringLiteral("C2|0;0;0;0;;East")});
    const auto *grid = m_panel->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    // Collects the geometry of the occupied cells below row 0, row by row, so two calls can be
    // compared position by position.
    const auto cells = [grid] {
        QList<QRect> places;
        for (int row = 1; row < grid->rowCount(); ++row) {
            for (int column = 0; column < 4; ++column) {
                if (QLayoutItem *item = grid->itemAtPosition(row, column))
                    places << item->geometry();
            }
        }
        return places;
    };
    // The panel is not shown, so the layout has to be calculated by hand before its geometry means
    // anything.
    m_panel->layout()->activate();
    const QList<QRect> before = cells();

    // Longer texts in every column that changes, as the pushes bring them.
    m_panel->updateStatusInfo(QStringLiteral("C1"),
                              QStringLiteral("1;123;4;0;;Pumping station West, second line"));
    m_panel->updateStatusInfo(QStringLiteral("C2"), QStringLiteral("1;7;2;11;;E"));
    // Without this second pass the old geometry would still be in place and the comparison would
    // pass whatever the texts do.
    m_panel->layout()->activate();

    // Makes sure that the longer texts did reach the labels, as otherwise unchanged places would
    // prove nothing.
    QCOMPARE(rows(), (QStringList{QStringLiteral("COM1|Pumping station West, second line|123|"
                                                 "Disconnecting"),
                                  QStringLiteral("COM2|E|007|Historical")}));
    QCOMPARE(cells(), before);
}

QTEST_MAIN(tst_StatusWidget)
#include "tst_statuswidget.moc"
