// Copyright (c) Vistrel developers
// The station window: its sub-station table and DG ini text, its links and its properties.
#include "stations/stationlinkdescription.h"
#include "stations/stationpropertytexts.h"
#include "stations/stationwidget.h"

#include "data/dbmemory.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "records/stationconfiguration.h"
#include "wire/framereader.h"

#include "fakeserver.h"
#include "fieldinventory.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

/// The relay the station window sends through, over the test's link; the user may change the
/// station list unless told otherwise.
class StationRelay
{
public:
    static constexpr qint16 mainRef = 0x1234;
    // Declared before the relay because members are built in this order and the relay is
    // constructed from these rights. The two must not be swapped.
    konfex::DBMemory rights;
    konfex::RequestRelay relay{rights};

    explicit StationRelay(konfex::TcpClient *link)
    {
        rights.user().setUserLevel(2);
        setMayWrite(true);
        relay.setLink(link, {mainRef, 0, 0});
    }
    // The privilege is a set of bits: 1 allows reading, 3 reading and writing. Tests that need a
    // read-only user call this before they build the window.
    void setMayWrite(bool write)
    {
        constexpr int stationListPrivilege = 31;
        constexpr int readBit = 1;
        constexpr int readAndWrite = 3;
        rights.user().setPrivilege(stationListPrivilege, write ? readAndWrite : readBit);
    }
};

/// A message box as the user saw it.
struct ShownBox
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
};

// Request numbers by which the tests pick the DG ini traffic out of what the server received: the
// first asks for the text, the second saves it.
constexpr quint16 dgIniRequest = 327;
constexpr quint16 dgIniSave = 329;

} // namespace

// Lets the icon travel through the data tables, as addColumn and QFETCH need a declared metatype.
// The macro has to stand outside any namespace and ahead of its first use.
Q_DECLARE_METATYPE(QMessageBox::Icon)

class tst_StationWidget : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and again before each row of its data table, with cleanup
    // after it, so no row sees the requests, edits or boxes of another.
    void init();
    void cleanup();
    void constructionRequestsUnderItsOwnReference();
    void readsTheDgIniText_data();
    void readsTheDgIniText();
    void aShorterAnswerKeepsLaterRows();
    void checksPictureNameLengths_data();
    void checksPictureNameLengths();
    void sendsOnlyChangedRowsAsTyped();
    void refusesWhatCannotTravel_data();
    void refusesWhatCannotTravel();
    void reloadAndSaveUseTheWindowsReference();
    void aRefusedSaveIsSentAgainAndASuccessfulOneIsNot();
    void reportsSaveStatuses_data();
    void reportsSaveStatuses();
    void withoutWriteRightNothingIsSaved();
    void pasteSkipsTheKeyColumn();
    void marksUnsentEdits();
    void refusesEveryBadFieldOfANewRow();
    void checksEveryColumnThroughItsCell();
    void reloadAsksBeforeDroppingEdits();
    void readsLinkDescriptions_data();
    void readsLinkDescriptions();
    void linkAnswerWithoutStoreOrTextEmptiesTheBoxes();
    void composesLinkDescriptions_data();
    void composesLinkDescriptions();
    void savesTheLinkCompressedUnderItsReference();
    void refusesWhatTheLinkCannotCarry_data();
    void refusesWhatTheLinkCannotCarry();
    void savesOnlyWhatWasChangedInTheLink_data();
    void savesOnlyWhatWasChangedInTheLink();
    void reportsLinkSaveStatuses_data();
    void reportsLinkSaveStatuses();
    void decoratesThePlantNumber_data();
    void decoratesThePlantNumber();
    void fillsPropertiesFromAnXmlConfiguration();
    void fillsPropertiesFromTheRecord();

private:
    // Builds the window under test and owns it in m_window. A second call in one test replaces the
    // first window, so pointers from the earlier call are then dangling.
    StationWidget *makeWindow(const QString &stationRef = s("12"));
    QTableWidget *table() const;
    void setCell(int row, int column, const QString &text);
    /// Answers the next message box and notes what it showed.
    void noteNextBox();
    /// The stations whose DG ini the server was asked for.
    QStringList dgIniRequests() const;
    /// The DG ini saves the server received since the last clearSaves, as (text, reference).
    QList<QStringList> saves() const;
    // Deletes nothing at the server: it notes how many saves have arrived, and saves() skips that
    // many. A save still on its way is not counted and would turn up later as new, so wait for the
    // expected save before calling this.
    void clearSaves() { m_savesCleared = m_server->requests(dgIniSave).size(); }

    std::unique_ptr<fake::FakeServer> m_server;
    // Owned by hand: init creates it and cleanup deletes it, between the window that sends through
    // it and the server it talks to.
    konfex::TcpClient *m_client = nullptr;
    std::unique_ptr<StationRelay> m_main;
    int m_savesCleared = 0;
    std::unique_ptr<konfex::DBMemory> m_store;
    std::unique_ptr<StationWidget> m_window;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    QList<ShownBox> m_boxes;
};

// Starts each test with a listening server, a client on its port and a store holding station 12 as
// a record. The server has to listen first, because the client is built with the port it got. No
// window is made here, so a test can still change rights or the record beforehand.
void tst_StationWidget::init()
{
    m_server = std::make_unique<fake::FakeServer>();
    QVERIFY(m_server->listen());
    m_client = new konfex::TcpClient(nullptr, m_server->port(), s("127.0.0.1"));
    m_main = std::make_unique<StationRelay>(m_client);
    m_savesCleared = 0;
    m_store = std::make_unique<konfex::DBMemory>();
    StationRecord record;
    record.setRecordNumber(12);
    record.setName(s("Gemaal Noorderpolder"));
    record.setPlantNumber(s("1234"));
    record.setProtocol(s("MODBUS"));
    m_store->setStation(s("12"), record);
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_boxes.clear();
}

// Takes things down in the order of their use: the window first, since it sends through the relay
// and reads the store, then the client, and the server last, so that the connection's other end
// outlives the client.
void tst_StationWidget::cleanup()
{
    m_window.reset();
    delete m_client;
    m_client = nullptr;
    m_prompter.reset();
    m_server.reset();
}

StationWidget *tst_StationWidget::makeWindow(const QString &stationRef)
{
    // The new window is complete before the assignment destroys the old one, so for a moment both
    // exist and both have sent their opening requests.
    m_window = std::make_unique<StationWidget>(&m_main->relay, m_store.get(), stationRef);
    m_window->setObjectName(stationRef);
    return m_window.get();
}

QTableWidget *tst_StationWidget::table() const
{
    return m_window->findChild<QTableWidget *>(s("tableWidget"));
}

// Works on a cell that already has an item, that is, in a row filled by an answer or by setItem.
// In an untouched row item() is null and this would crash; such tests put a new item in the table
// instead.
void tst_StationWidget::setCell(int row, int column, const QString &text)
{
    table()->item(row, column)->setText(text);
}

// Decodes the requests in the order of arrival. The two leading numbers have to be read although
// they are not used, because a frame is read field by field and the station comes third.
QStringList tst_StationWidget::dgIniRequests() const
{
    QStringList stations;
    for (const fake::ReceivedRequest &request : m_server->requests(dgIniRequest)) {
        wire::FrameReader reader = request.reader();
        reader.readInt16(); // the main window's reference
        reader.readInt16(); // the level
        stations << reader.readString();
    }
    return stations;
}

// Decodes the saves after the first m_savesCleared ones. In the frame the station reference comes
// before the text, but the result puts the text first, so first() is what was saved and last() is
// for whom.
QList<QStringList> tst_StationWidget::saves() const
{
    QList<QStringList> sent;
    for (const fake::ReceivedRequest &request : m_server->requests(dgIniSave).mid(m_savesCleared)) {
        wire::FrameReader reader = request.reader();
        reader.readInt16();
        reader.readInt16();
        const QString reference = reader.readString();
        sent.append({QString::fromLatin1(reader.readByteArray()), reference});
    }
    return sent;
}

// Has to be called before the action that opens the box: the box is modal, so the code after that
// action does not run until it is answered. The answer is OK. A dialog that is no message box is
// noted as an empty ShownBox, which then fails the comparison of its text.
void tst_StationWidget::noteNextBox()
{
    m_prompter->answerDialog([this](QDialog &dialog) {
        const auto *box = qobject_cast<QMessageBox *>(&dialog);
        m_boxes.append(box ? ShownBox{box->icon(), box->windowTitle(), box->text()} : ShownBox{});
        return int(QMessageBox::Ok);
    });
}

namespace {

// Builds a DG ini text in the server's form: rows split by semicolons, fields by pipes, no row
// number. Row 2 reads "Sub2|Street 2|52.2|4.2|PIC2|BAG2". Its position gives a row its number, so
// this one lands in DG2.
QByteArray sixFieldRows(int count)
{
    QStringList rows;
    for (int row = 1; row <= count; ++row)
        rows.append(QStringLiteral("Sub%1|Street %1|52.%1|4.%1|PIC%1|BAG%1").arg(row));
    return rows.join(QLatin1Char(';')).toLatin1();
}

QStringList rowTexts(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem *item = table->item(row, column);
        texts.append(item ? item->text() : s("<none>"));
    }
    return texts;
}

} // namespace

// A new window asks for two things unprompted: the DG ini text and, with request 345, the
// station's link. The second carries the window's own reference, which must not be zero. Until an
// answer comes, the table has its full 32 rows and 7 columns but no items.
void tst_StationWidget::constructionRequestsUnderItsOwnReference()
{
    StationWidget *window = makeWindow();
    QTRY_COMPARE(dgIniRequests(), QStringList{s("12")});
    QTRY_COMPARE(m_server->requests(345).size(), 1);
    wire::FrameReader reader = m_server->requests(345).first().reader();
    QCOMPARE(reader.readInt16(), window->widgetRef());
    QCOMPARE(reader.readUInt16(), quint16(12));
    QCOMPARE(reader.readInt16(), qint16(-1));
    QVERIFY(window->widgetRef() != 0);
    QCOMPARE(window->currentIndex(), 0);
    QCOMPARE(table()->rowCount(), 32);
    QCOMPARE(table()->columnCount(), 7);
    QCOMPARE(table()->horizontalHeaderItem(5)->text(), s("NAME SUB TOF"));
    QVERIFY(!table()->item(0, 0));
}

// Each row gives a text, its compression number and what the first and the last filled table rows
// must then show. The expected rows have seven texts, since the key "DG1", "DG2" and so on goes
// ahead of the six fields.
void tst_StationWidget::readsTheDgIniText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("filledRows");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<QStringList>("lastFilledRow");
    const QStringList subOne{s("DG1"), s("Sub1"), s("Street 1"), s("52.1"),
                             s("4.1"), s("PIC1"), s("BAG1")};
    const QStringList subTwo{s("DG2"), s("Sub2"), s("Street 2"), s("52.2"),
                             s("4.2"), s("PIC2"), s("BAG2")};
    const QStringList emptyTwo{s("DG2"), {}, {}, {}, {}, {}, {}};
    QTest::newRow("two rows") << sixFieldRows(2) << 0 << 2 << subOne << subTwo;
    QTest::newRow("compressed") << qCompress(sixFieldRows(2), 9) << 9 << 2 << subOne << subTwo;
    // The text after the last semicolon is empty but still counts as a row: it gets its key and
    // six empty cells.
    QTest::newRow("trailing separator gives an empty row")
        << QByteArray(sixFieldRows(1) + ";") << 0 << 2 << subOne << emptyTwo;
    // Four fields are too few, so none of them is shown, while five are enough and leave just the
    // object id empty, as a case below expects.
    QTest::newRow("four fields read as empty")
        << QByteArray(sixFieldRows(1) + ";a|b|c|d") << 0 << 2 << subOne << emptyTwo;
    // The surplus fields have no column, so the table shows the first six. They are not lost:
    // sendsOnlyChangedRowsAsTyped expects them back in a save.
    QTest::newRow("eight fields keep six")
        << QByteArray(sixFieldRows(1) + ";Sub2|Street 2|52.2|4.2|PIC2|BAG2|x|y") << 0 << 2 << subOne
        << subTwo;
    QTest::newRow("five fields lack the object id")
        << QByteArray(sixFieldRows(1) + ";Sub2|Street 2|52.2|4.2|PIC2") << 0 << 2 << subOne
        << QStringList{s("DG2"), s("Sub2"), s("Street 2"), s("52.2"), s("4.2"), s("PIC2"), {}};
    // With a single filled row the first row is also the last, hence the same expectation twice.
    QTest::newRow("Latin-1") << QByteArray("Gem\xe4l|a|b|c|d|e") << 0 << 1
                             << QStringList{s("DG1"), s("Gemäl"), s("a"), s("b"),
                                            s("c"),   s("d"),     s("e")}
                             << QStringList{s("DG1"), s("Gemäl"), s("a"), s("b"),
                                            s("c"),   s("d"),     s("e")};
}

void tst_StationWidget::readsTheDgIniText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, compression);
    QFETCH(int, filledRows);
    QFETCH(QStringList, firstRow);
    QFETCH(QStringList, lastFilledRow);
    StationWidget *window = makeWindow();
    window->responseDgIni(qint16(compression), text);
    QCOMPARE(rowTexts(table(), 0), firstRow);
    QCOMPARE(rowTexts(table(), filledRows - 1), lastFilledRow);
    // Filling must stop after the rows of the answer, so the next row still has no item. The key
    // cell has no flags at all, which keeps the user from selecting or editing it.
    QVERIFY(!table()->item(filledRows, 0));
    QCOMPARE(table()->item(0, 0)->flags(), Qt::NoItemFlags);
    QCOMPARE(window->rows().size(), filledRows);
    // An empty answer changes nothing.
    window->responseDgIni(0, QByteArray());
    QCOMPARE(rowTexts(table(), 0), firstRow);
}

// An answer overwrites the rows it brings and leaves those below alone: after three rows and then
// one, DG1 is new and DG3 is still the old Sub3, in the table and in rows() alike.
void tst_StationWidget::aShorterAnswerKeepsLaterRows()
{
    StationWidget *window = makeWindow();
    window->responseDgIni(0, sixFieldRows(3));
    window->responseDgIni(0, "New|a|b|c|d|e");
    QCOMPARE(table()->item(0, 1)->text(), s("New"));
    QCOMPARE(table()->item(2, 1)->text(), s("Sub3"));
    // rows() is keyed by the sub-station number, which starts at 1, while table rows start at 0:
    // key 3 is table row 2.
    QCOMPARE(window->rows().value(3).text(SubStationRow::Name), s("Sub3"));
}

// The limit depends on a dot in the name: 20 characters without one, 24 with an extension such as
// ".tof". The rows stand on both sides of each limit. The last one has 24 characters and no dot,
// and passes because the 4 blanks around the name are dropped first.
void tst_StationWidget::checksPictureNameLengths_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("sent");
    QTest::newRow("20 without a dot") << QString(20, QLatin1Char('P')) << true;
    QTest::newRow("21 without a dot") << QString(21, QLatin1Char('P')) << false;
    QTest::newRow("24 with a dot") << QString(20, QLatin1Char('P')) + s(".tof") << true;
    QTest::newRow("25 with a dot") << QString(21, QLatin1Char('P')) + s(".tof") << false;
    QTest::newRow("blanks do not count")
        << s("  ") + QString(20, QLatin1Char('P')) + s("  ") << true;
}

void tst_StationWidget::checksPictureNameLengths()
{
    QFETCH(QString, picture);
    QFETCH(bool, sent);
    makeWindow()->responseDgIni(0, sixFieldRows(2));
    // A valid edit in DG1 goes along with the picture in DG2. When the picture is refused, no save
    // may arrive at all, so one bad row holds back the good one too.
    setCell(0, 1, s("Changed"));
    setCell(1, 5, picture);
    noteNextBox();
    m_window->applyButton();
    QTRY_COMPARE(saves().size(), sent ? 1 : 0);
    if (sent)
        return;
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().icon, QMessageBox::Critical);
    QCOMPARE(m_boxes.first().title, s("Error"));
    QVERIFY2(m_boxes.first().text.startsWith(s("Picture name is too long. Items not saved\n"
                                               "DG2 NAME SUB TOF: it may hold at most ")),
             qPrintable(m_boxes.first().text));
}

// A save holds the changed rows alone, each led by its number, with typed cells trimmed. The steps
// build on each other: no success is reported in between, so row 11 counts as unsent until the end
// and appears in each save.
void tst_StationWidget::sendsOnlyChangedRowsAsTyped()
{
    StationWidget *window = makeWindow();
    window->responseDgIni(0, sixFieldRows(4));
    window->applyButton();
    // Gives a save sent by mistake a chance to come in before its absence is checked.
    QCoreApplication::processEvents();
    QVERIFY(saves().isEmpty());
    setCell(2, 2, s("  Dijkweg 3 "));
    // A row the server has not sent is a new sub-station: what is typed in it goes too.
    table()->setItem(10, 1, new QTableWidgetItem(s("Typed")));
    window->applyButton();
    QTRY_COMPARE(saves().size(), 1);
    // Table row 2 goes out as number 3 and table row 10 as number 11. An untyped field still keeps
    // its place, so "Typed" is followed by five pipes.
    QCOMPARE(saves().first(),
             (QStringList{s("3|Sub3|Dijkweg 3|52.3|4.3|PIC3|BAG3;11|Typed|||||"), s("12")}));

    // Blanks the server sent are its own, and so are the fields the table has no column for:
    // nobody changed them, so they are no edit.
    window->responseDgIni(0, " Gemaal 1 |a|b|c|d|e|x|y;Sub2|a|b|c|d|e");
    // The earlier save has to be left out of the count here. What comes next holds row 11 alone:
    // after the new answer the edit of row 3 is not sent again.
    clearSaves();
    window->applyButton();
    QTRY_COMPARE(saves().size(), 1);
    QCOMPARE(saves().first().first(), s("11|Typed|||||"));
    // A changed row keeps them too; only the typed cell goes trimmed.
    setCell(0, 2, s(" Dijkweg 1 "));
    clearSaves();
    window->applyButton();
    QTRY_COMPARE(saves().size(), 1);
    // The typed address loses its blanks, but " Gemaal 1 " keeps those of the server, and the
    // extra fields x and y follow in their old places.
    QCOMPARE(saves().first().first(), s("1| Gemaal 1 |Dijkweg 1|b|c|d|e|x|y;11|Typed|||||"));
}

// Each row types one bad text, names the key and column the message must give, and ends with a
// text that is accepted in the same cell.
void tst_StationWidget::refusesWhatCannotTravel_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("mended");
    // A decimal comma reads as the coordinate's own.
    QTest::newRow("letters in the latitude")
        << 3 << s("52.5N") << s("DG2 LATITUDE") << s("52,5");
    QTest::newRow("longitude out of range") << 4 << s("190") << s("DG2 LONGITUDE") << s("4.9");
    QTest::newRow("separator in the name")
        << 1 << s("Sub;2") << s("DG2 SUBSTATION NAME") << s("Sub 2");
    QTest::newRow("pipe in the address") << 2 << s("Dijk|3") << s("DG2 ADDRESS") << s("Dijk 3");
    QTest::newRow("outside Latin-1 in the address")
        << 2 << s("Dijk \u20ac") << s("DG2 ADDRESS") << s("Dijk");
}

// A refusal costs the user nothing: the edit stays marked as unsent, and after the cell is mended
// the next save goes through. The other rows are unchanged, so the save starts with number 2.
void tst_StationWidget::refusesWhatCannotTravel()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    QFETCH(QString, mended);
    StationWidget *window = makeWindow();
    window->responseDgIni(0, sixFieldRows(3));
    setCell(1, column, typed);
    noteNextBox();
    window->applyButton();
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes.first().text.startsWith(s("Items not saved.\n%1: ").arg(named)),
             qPrintable(m_boxes.first().text));
    QVERIFY(window->property("unsentEdits").toBool());
    setCell(1, column, mended);
    window->applyButton();
    QTRY_COMPARE(saves().size(), 1);
    // The first field of the save is the row number, and 2 stands for DG2, the row that was
    // mended.
    QCOMPARE(saves().first().first().section(QLatin1Char('|'), 0, 0), s("2"));
}

// The reference shown in the window is a display. Even when its box says "012", reload and save
// must use the reference the window was built with, so each request still names 12.
void tst_StationWidget::reloadAndSaveUseTheWindowsReference()
{
    StationWidget *window = makeWindow();
    window->findChild<QLineEdit *>(s("leStationRef"))->setText(s("012"));
    window->responseDgIni(0, sixFieldRows(1));
    // Waits for the request made at construction, so that the click on reload accounts for the
    // second one.
    QTRY_COMPARE(m_server->requests(345).size(), 1);
    window->findChild<QPushButton *>(s("reloadButton"))->click();
    QTRY_COMPARE(dgIniRequests(), (QStringList{s("12"), s("12")}));
    QTRY_COMPARE(m_server->requests(345).size(), 2);
    wire::FrameReader reader = m_server->requests(345).last().reader();
    reader.readInt16();
    QCOMPARE(reader.readUInt16(), quint16(12));
    setCell(0, 1, s("Changed"));
    window->findChild<QPushButton *>(s("enrollButton"))->click();
    QTRY_COMPARE(saves().size(), 1);
    QCOMPARE(saves().first().last(), s("12"));
}

// An edit counts as sent when the server confirms it, not when it leaves. After status -2 the cell
// keeps its text and the next save is identical; after status 1 the edit moves into rows() and a
// further save sends nothing.
void tst_StationWidget::aRefusedSaveIsSentAgainAndASuccessfulOneIsNot()
{
    StationWidget *window = makeWindow();
    window->responseDgIni(0, sixFieldRows(2));
    setCell(1, 1, s("Renamed"));
    window->applyButton();
    QTRY_COMPARE(saves().size(), 1);
    // The status opens a modal box, so its answer has to be ready before the response is handed
    // over. The same goes for the success below.
    noteNextBox();
    window->responseSaveDgIni(-2);
    QCOMPARE(table()->item(1, 1)->text(), s("Renamed"));
    window->applyButton();
    QTRY_COMPARE(saves().size(), 2);
    QCOMPARE(saves().at(1), saves().at(0));
    noteNextBox();
    window->responseSaveDgIni(1);
    QCOMPARE(window->rows().value(2).text(SubStationRow::Name), s("Renamed"));
    window->applyButton();
    QCoreApplication::processEvents();
    QCOMPARE(saves().size(), 2);
}

// Success is not just 1: 5 counts as well. Of the failures -1 and -2 have texts of their own,
// while 0 and -3 get the general one.
void tst_StationWidget::reportsSaveStatuses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << QMessageBox::Information << s("Settings saved successfully");
    QTest::newRow("5") << 5 << QMessageBox::Information << s("Settings saved successfully");
    QTest::newRow("-1") << -1 << QMessageBox::Critical << s("Data error");
    QTest::newRow("-2") << -2 << QMessageBox::Critical << s("File error");
    QTest::newRow("0") << 0 << QMessageBox::Critical << s("General error while saving settings");
    QTest::newRow("-3") << -3 << QMessageBox::Critical << s("General error while saving settings");
}

// Calls the response straight on a fresh window, so no save has to come before it. The title is
// "Konfex" here, unlike the "Error" of a refused input.
void tst_StationWidget::reportsSaveStatuses()
{
    QFETCH(int, status);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, text);
    noteNextBox();
    makeWindow()->responseSaveDgIni(qint16(status));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().icon, icon);
    QCOMPARE(m_boxes.first().title, s("Konfex"));
    QCOMPARE(m_boxes.first().text, text);
}

// The right is taken away before the window is built, so its buttons start disabled and the table
// gets no actions. A disabled button is not enough, though: the slots are called by name as well,
// past the buttons, and must refuse on their own.
void tst_StationWidget::withoutWriteRightNothingIsSaved()
{
    m_main->setMayWrite(false);
    StationWidget *window = makeWindow();
    window->responseDgIni(0, sixFieldRows(1));
    QVERIFY(!window->findChild<QPushButton *>(s("enrollButton"))->isEnabled());
    QVERIFY(!window->findChild<QPushButton *>(s("pbSave"))->isEnabled());
    QVERIFY(table()->actions().isEmpty());
    setCell(0, 1, s("Changed"));
    QVERIFY(QMetaObject::invokeMethod(window, "applyButton"));
    QVERIFY(QMetaObject::invokeMethod(window, "saveStationLink"));
    // The link request from construction proves that the connection works. Without that wait the
    // empty lists below would hold merely because nothing had arrived yet.
    QTRY_COMPARE(m_server->requests(345).size(), 1);
    QCoreApplication::processEvents();
    QVERIFY(saves().isEmpty());
    QVERIFY(m_server->requests(347).isEmpty());
}

// Pasting starts at the selected cell, here the key column. The first text of each line falls on
// that column and is dropped, so "North" goes to column 1 and "Lat" to column 2. Column 3 lies
// beyond the three pasted texts and keeps "52.1".
void tst_StationWidget::pasteSkipsTheKeyColumn()
{
    StationWidget *window = makeWindow();
    window->responseDgIni(0, sixFieldRows(2));
    // With the right to write the table has four actions; withoutWriteRightNothingIsSaved expects
    // none.
    QCOMPARE(table()->actions().size(), 4);
    table()->setCurrentCell(0, 0);
    table()->selectionModel()->select(table()->model()->index(0, 0),
                                      QItemSelectionModel::ClearAndSelect);
    QGuiApplication::clipboard()->setText(s("X\tNorth\tLat\r\nY\tSouth\tLat2\r\n"));
    QVERIFY(QMetaObject::invokeMethod(window, "paste"));
    QCOMPARE(rowTexts(table(), 0).mid(0, 4),
             (QStringList{s("DG1"), s("North"), s("Lat"), s("52.1")}));
    QCOMPARE(rowTexts(table(), 1).mid(0, 4),
             (QStringList{s("DG2"), s("South"), s("Lat2"), s("52.2")}));
}

// Follows the unsentEdits property through one edit: false after an answer, true once a cell
// differs from it, and false again after the server reports success.
void tst_StationWidget::marksUnsentEdits()
{
    StationWidget *window = makeWindow();
    // Blanks the server sent are no edit of the administrator's.
    window->responseDgIni(0, " Gemaal 1 |Dijkweg 1|52.1|4.1|PIC1|BAG1");
    QVERIFY(!window->property("unsentEdits").toBool());
    setCell(0, 2, s("Elsewhere"));
    QVERIFY(window->property("unsentEdits").toBool());
    window->applyButton();
    QTRY_COMPARE(saves().size(), 1);
    noteNextBox();
    window->responseSaveDgIni(1);
    QVERIFY(!window->property("unsentEdits").toBool());
}

// A row typed from nothing is checked as a whole, and one box lists each bad field in column
// order. The address is valid and is not named. Of "Sub<&>|a" just the pipe is refused; the
// characters that matter in markup are allowed.
void tst_StationWidget::refusesEveryBadFieldOfANewRow()
{
    StationWidget *window = makeWindow();
    // The server sent no sub-stations: row DG1 is typed in from scratch.
    const QStringList typed{s("Sub<&>|a"), s("Dorpsstraat 1"), s("north"), s("1e30")};
    // New items are needed because the row has none yet. Field 0 goes to column 1, as column 0
    // holds the key.
    for (int field = 0; field < typed.size(); ++field)
        table()->setItem(0, field + 1, new QTableWidgetItem(typed.at(field)));
    QVERIFY(window->property("unsentEdits").toBool());
    noteNextBox();
    window->applyButton();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().text,
             s("Items not saved.\nDG1 SUBSTATION NAME: it may not hold \"|\"\n"
               "DG1 LATITUDE: \"north\" is not a number\n"
               "DG1 LONGITUDE: 1e30 is outside -180 to 180"));
    // The refused texts stay in their cells for the user to correct.
    QCOMPARE(rowTexts(table(), 0).mid(1, 4), typed);
    setCell(0, 1, s("Sub a"));
    setCell(0, 3, s("52,1"));
    setCell(0, 4, s("4.5"));
    window->applyButton();
    QTRY_COMPARE(saves().size(), 1);
    // The decimal comma is accepted and sent as typed, not turned into a point. The picture and
    // the object id were never typed and go as empty fields.
    QCOMPARE(saves().first().first(), s("1|Sub a|Dorpsstraat 1|52,1|4.5||"));
}

// Feeds the window's own rules to the inventory of bad inputs, so a rule that exists but is not
// applied to its cell is found. Rule n belongs to column n + 1. The bad inputs go in one at a
// time, and each must give a box that names DG2 and the field.
void tst_StationWidget::checksEveryColumnThroughItsCell()
{
    StationWidget *window = makeWindow();
    window->responseDgIni(0, sixFieldRows(2));
    const QVector<fieldcheck::Rule> &rules = StationWidget::subStationRules();
    QCOMPARE(rules.size(), int(SubStationRow::FieldCount));
    for (int field = 0; field < rules.size(); ++field) {
        const QString before = table()->item(1, field + 1)->text();
        for (const fieldinventory::Input &input : fieldinventory::badInputs(rules.at(field))) {
            setCell(1, field + 1, input.text);
            noteNextBox();
            window->applyButton();
            const QString named = s("DG2 %1: ").arg(rules.at(field).field);
            QVERIFY2(!m_boxes.isEmpty() && m_boxes.last().text.contains(named),
                     qPrintable(named + QLatin1String(input.what)));
            // Cleared after each input; a box left over from the one before could otherwise pass
            // for the answer to the next.
            m_boxes.clear();
        }
        // The old text goes back before the next column is tried, so a refusal there cannot come
        // from this one.
        setCell(1, field + 1, before);
    }
    QVERIFY(saves().isEmpty());
    // With good input in each field the same row must go out, which shows that the refusals came
    // from the texts. DG1 was not touched and stays out of the save.
    for (int field = 0; field < rules.size(); ++field)
        setCell(1, field + 1, fieldinventory::goodInput(rules.at(field)));
    window->applyButton();
    QTRY_COMPARE(saves().size(), 1);
    QCOMPARE(saves().first().first(), s("2|x|x|0|0|x|x"));
}

// Reloading would overwrite the edit, so the window asks first. On No the edit stays and the
// request count is still 1; on Yes a second request goes out.
void tst_StationWidget::reloadAsksBeforeDroppingEdits()
{
    StationWidget *window = makeWindow();
    window->responseDgIni(0, sixFieldRows(1));
    QTRY_COMPARE(dgIniRequests().size(), 1);
    setCell(0, 2, s("Elsewhere"));
    m_prompter->answerDialog(int(QMessageBox::No));
    window->findChild<QPushButton *>(s("reloadButton"))->click();
    QCOMPARE(m_prompter->questions().size(), 1);
    QCOMPARE(dgIniRequests().size(), 1);
    QCOMPARE(table()->item(0, 2)->text(), s("Elsewhere"));
    m_prompter->answerDialog(int(QMessageBox::Yes));
    window->findChild<QPushButton *>(s("reloadButton"))->click();
    QTRY_COMPARE(dgIniRequests().size(), 2);
}

// A description has parts split by semicolons: the station itself, what it pumps to, what it is
// pumped from. Inside a part pipes split the items, and a number is a reference while other text
// is free text. In "12;3|7|Weir;5" the first list gives references 3,7 and the text Weir, and the
// second gives reference 5.
void tst_StationWidget::readsLinkDescriptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("boxes"); // pumped-from refs, pumped from, pumps-to refs, text
    // A list without a free text empties its box: the box must not send back a text the
    // server no longer holds.
    QTest::newRow("references and a free text")
        << s("12;3|7|Weir;5") << QStringList{s("5"), {}, s("3,7"), s("Weir")};
    // The empty item between the two pipes keeps its place among the references, so the box shows
    // two commas in a row.
    QTest::newRow("an empty item is a reference")
        << s("12;3||7") << QStringList{{}, {}, s("3,,7"), {}};
    // A box has room for one free text: of Weir and Sluice the later one shows, whatever stands
    // between them.
    QTest::newRow("the last free text shows")
        << s("12;Weir|3|Sluice;Polder|4") << QStringList{s("4"), s("Polder"), s("3"), s("Sluice")};
    QTest::newRow("a free text alone") << s("12;Weir") << QStringList{{}, {}, {}, s("Weir")};
    QTest::newRow("blanks around a free text stay")
        << s("12; Weir ;Polder ") << QStringList{{}, s("Polder "), {}, s(" Weir ")};
}

void tst_StationWidget::readsLinkDescriptions()
{
    QFETCH(QString, text);
    QFETCH(QStringList, boxes);
    StationWidget *window = makeWindow();
    const QStringList names{s("lePumpedFromRefs"), s("lePumpedFrom"), s("lePumpsToRefs"),
                            s("lePumpsToText")};
    // The boxes start with a marker text, so one that the answer should have emptied but left
    // alone shows up in the comparison.
    for (const QString &name : names)
        window->findChild<QLineEdit *>(name)->setText(s("(kept)"));
    window->responseStationLink(-1, qCompress(text.toLatin1()));
    for (int index = 0; index < names.size(); ++index)
        QCOMPARE(window->findChild<QLineEdit *>(names.at(index))->text(), boxes.at(index));
}

// An answer without content means the station has no link, so a text typed before must go. This
// holds for no bytes at all and for a compressed empty text.
void tst_StationWidget::linkAnswerWithoutStoreOrTextEmptiesTheBoxes()
{
    StationWidget *window = makeWindow();
    auto *pumpsTo = window->findChild<QLineEdit *>(s("lePumpsToText"));
    pumpsTo->setText(s("typed"));
    window->responseStationLink(0, QByteArray());
    QCOMPARE(pumpsTo->text(), QString());
    pumpsTo->setText(s("typed"));
    window->responseStationLink(9, qCompress(QByteArray()));
    QCOMPARE(pumpsTo->text(), QString());

    m_window = std::make_unique<StationWidget>(&m_main->relay, nullptr, s("12"));
    auto *noStore = m_window->findChild<QLineEdit *>(s("lePumpsToText"));
    noStore->setText(s("typed"));
    // This answer does hold a free text, yet the box ends up empty, because a window without a
    // store does not show link data.
    m_window->responseStationLink(0, "12;Weir");
    QCOMPARE(noStore->text(), QString());
    QVERIFY(!m_window->findChild<QLineEdit *>(s("lePumpedFromRefs"))->isEnabled());
}

// References are trimmed one by one and joined with pipes, and the free text follows them. An
// empty pumps-to list still needs its place: with a pumped-from text alone the result is
// "12;;Polder", as "12;Polder" would mean the opposite direction.
void tst_StationWidget::composesLinkDescriptions_data()
{
    QTest::addColumn<QString>("references");
    QTest::addColumn<QString>("pumpsTo");
    QTest::addColumn<QString>("pumpedFrom");
    QTest::addColumn<QString>("description");
    QTest::newRow("references and text") << s("3,7") << s("Weir") << QString() << s("12;3|7|Weir");
    QTest::newRow("pumped from alone") << QString() << QString() << s("Polder") << s("12;;Polder");
    QTest::newRow("nothing") << QString() << QString() << QString() << s("12;");
    QTest::newRow("references trimmed") << s(" 3, 7 ") << QString() << QString() << s("12;3|7");
    QTest::newRow("a pumps-to text alone") << QString() << s(" Weir ") << QString() << s("12;Weir");
}

void tst_StationWidget::composesLinkDescriptions()
{
    QFETCH(QString, references);
    QFETCH(QString, pumpsTo);
    QFETCH(QString, pumpedFrom);
    QFETCH(QString, description);
    QCOMPARE(StationLinkDescription::compose(s("12"), references, pumpsTo, pumpedFrom),
             description);
    // What is sent reads back as it was typed (free texts trimmed).
    const StationLinkDescription read = StationLinkDescription::read(description);
    // A missing free text and an empty one count as the same here, because nothing typed leaves no
    // item in the description.
    QCOMPARE(read.pumpsTo().freeText.value_or(QString()), pumpsTo.trimmed());
}

// Saves a link typed before any answer came in. The station number is again the window's own 12,
// not the 99 in the box, and the text travels compressed behind the number -1. The pumped-from
// reference 5 is not part of what is sent.
void tst_StationWidget::savesTheLinkCompressedUnderItsReference()
{
    StationWidget *window = makeWindow();
    window->findChild<QLineEdit *>(s("leStationRef"))->setText(s("99"));
    window->findChild<QLineEdit *>(s("lePumpsToRefs"))->setText(s("3,7"));
    window->findChild<QLineEdit *>(s("lePumpsToText"))->setText(s("Weir"));
    window->findChild<QLineEdit *>(s("lePumpedFromRefs"))->setText(s("5"));
    window->findChild<QPushButton *>(s("pbSave"))->click();
    QTRY_COMPARE(m_server->requests(347).size(), 1);
    wire::FrameReader reader = m_server->requests(347).first().reader();
    QCOMPARE(reader.readInt16(), window->widgetRef());
    QCOMPARE(reader.readUInt16(), quint16(12));
    QCOMPARE(reader.readInt16(), qint16(-1));
    QCOMPARE(qUncompress(reader.readByteArray()), QByteArray("12;3|7|Weir"));
}

// Characters that split a description would change its meaning when read back, and a character
// outside Latin-1 has no byte to travel in. The references box has one message for its form; the
// free texts name the box and the character.
void tst_StationWidget::refusesWhatTheLinkCannotCarry_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a separator in the references")
        << s("lePumpsToRefs") << s("3;7")
        << s("Station references are numbers separated by commas.");
    QTest::newRow("a separator in the pumps-to text")
        << s("lePumpsToText") << s("Weir;Sluice")
        << s("Station link not saved.\nPumps to, free text: it may not hold \";\"");
    QTest::newRow("an item separator in the pumped-from text")
        << s("lePumpedFrom") << s("Polder|Noord")
        << s("Station link not saved.\nPumped From, free text: it may not hold \"|\"");
    QTest::newRow("outside Latin-1 in the pumps-to text")
        << s("lePumpsToText") << s("Wehr \u2192 Nord")
        << s("Station link not saved.\nPumps to, free text: the character \"\u2192\" cannot be "
             "sent (only Latin-1 characters can)");
}

void tst_StationWidget::refusesWhatTheLinkCannotCarry()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    StationWidget *window = makeWindow();
    // Loads a valid link first, so the one box typed in afterwards is the sole reason for the
    // refusal.
    window->responseStationLink(0, "12;3|Weir;5|Polder");
    window->findChild<QLineEdit *>(box)->setText(typed);
    noteNextBox();
    window->findChild<QPushButton *>(s("pbSave"))->click();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().icon, QMessageBox::Critical);
    QCOMPARE(m_boxes.first().text, refusal);
    // A request from construction has to arrive before the missing save means anything, as in
    // withoutWriteRightNothingIsSaved.
    QTRY_COMPARE(m_server->requests(345).size(), 1);
    QCoreApplication::processEvents();
    QVERIFY(m_server->requests(347).isEmpty());
}

// The boxes show less than a description may hold, so a save must start from the loaded text and
// replace just what was typed. Untouched boxes send the text back unchanged, with its blanks, its
// second free text and parts beyond the third.
void tst_StationWidget::savesOnlyWhatWasChangedInTheLink_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QStringList>("typed"); // pumps-to refs, pumps-to text, pumped-from text
    QTest::addColumn<QString>("sent");
    // A marker for "leave this box alone". An empty text cannot serve, since emptying a box is a
    // change of its own.
    const QString same = s("(as shown)");
    const QStringList untouched{same, same, same};
    QTest::newRow("two free texts in one list")
        << s("12;3|Weir|Sluice") << untouched << s("12;3|Weir|Sluice");
    QTest::newRow("blanks around the free texts")
        << s("12;3| Weir ; Polder ") << untouched << s("12;3| Weir ; Polder ");
    QTest::newRow("pumped-from references and a further part")
        << s("12;3;5|Polder;x") << untouched << s("12;3;5|Polder;x");
    // The typed text takes the place of Sluice, the one the box showed; Weir was not visible and
    // stays. The typed text is trimmed, but the blanks around Polder came from the server and
    // remain.
    QTest::newRow("a typed pumps-to text keeps the text the box cannot show")
        << s("12;3|Weir|Sluice;5| Polder ") << QStringList{same, s(" Gemaal "), same}
        << s("12;3|Weir|Gemaal;5| Polder ");
    // The new references 4 and 8 go to the front of the list, although the old 3 stood behind the
    // free text.
    QTest::newRow("typed references keep the free text")
        << s("12; Weir |3; Polder ") << QStringList{s("4, 8"), same, same}
        << s("12;4|8| Weir ; Polder ");
    // Emptying the box removes the item together with its pipe, so "5|Polder" becomes "5".
    QTest::newRow("an emptied pumped-from text")
        << s("12;3;5|Polder") << QStringList{same, same, QString()} << s("12;3;5");
    QTest::newRow("a pumped-from text typed where none was")
        << s("12;3") << QStringList{same, same, s("Polder")} << s("12;3;Polder");
}

void tst_StationWidget::savesOnlyWhatWasChangedInTheLink()
{
    QFETCH(QString, loaded);
    QFETCH(QStringList, typed);
    QFETCH(QString, sent);
    StationWidget *window = makeWindow();
    window->responseStationLink(0, loaded.toLatin1());
    const QStringList boxes{s("lePumpsToRefs"), s("lePumpsToText"), s("lePumpedFrom")};
    for (int index = 0; index < boxes.size(); ++index) {
        if (typed.at(index) != s("(as shown)"))
            window->findChild<QLineEdit *>(boxes.at(index))->setText(typed.at(index));
    }
    window->findChild<QPushButton *>(s("pbSave"))->click();
    QTRY_COMPARE(m_server->requests(347).size(), 1);
    wire::FrameReader reader = m_server->requests(347).first().reader();
    reader.readInt16();
    reader.readUInt16();
    reader.readInt16();
    QCOMPARE(QString::fromLatin1(qUncompress(reader.readByteArray())), sent);

    // Once stored, the next save starts from what was sent.
    noteNextBox();
    // The boxes still hold the typed texts when the save is confirmed. The second save must give
    // the same description again, not add or replace an item twice.
    window->responseSaveStationLink(12, 1);
    window->findChild<QPushButton *>(s("pbSave"))->click();
    QTRY_COMPARE(m_server->requests(347).size(), 2);
    reader = m_server->requests(347).last().reader();
    reader.readInt16();
    reader.readUInt16();
    reader.readInt16();
    QCOMPARE(QString::fromLatin1(qUncompress(reader.readByteArray())), sent);
}

// These differ from the DG ini statuses: -3 is a file error here but a general one there. A
// negative number without a text of its own, such as -4, gets the general text, and so does 0.
void tst_StationWidget::reportsLinkSaveStatuses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << QMessageBox::Information
                       << s("Station link settings saved successfully");
    QTest::newRow("-1") << -1 << QMessageBox::Critical << s("Data error");
    QTest::newRow("-2") << -2 << QMessageBox::Critical << s("File error");
    QTest::newRow("-3") << -3 << QMessageBox::Critical << s("File error");
    QTest::newRow("-4") << -4 << QMessageBox::Critical << s("General error while saving settings");
    QTest::newRow("0") << 0 << QMessageBox::Critical << s("General error while saving settings");
}

// The response names station 12, the one the window shows, and each status opens exactly one box.
void tst_StationWidget::reportsLinkSaveStatuses()
{
    QFETCH(int, status);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, text);
    noteNextBox();
    makeWindow()->responseSaveStationLink(12, qint16(status));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().icon, icon);
    QCOMPARE(m_boxes.first().title, s("Konfex"));
    QCOMPARE(m_boxes.first().text, text);
}

// The plant number gets brackets for TBOX_IP and then one suffix. A type other than zero goes
// before the node number: type 2 with node 5 gives "/2". With both at zero nothing is added. A
// password of six letters shows as eight asterisks, so its length does not show.
void tst_StationWidget::decoratesThePlantNumber_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("shown");
    QTest::newRow("TBOX_IP with node") << s("TBOX_IP") << 0 << 3 << QString() << s("[1234]/3");
    QTest::newRow("type wins") << s("MODBUS") << 2 << 5 << QString() << s("1234/2");
    QTest::newRow("plain") << s("LUMA") << 0 << 0 << QString() << s("1234");
    QTest::newRow("password masked") << s("LUMA") << 0 << 0 << s("geheim") << s("1234/********");
}

void tst_StationWidget::decoratesThePlantNumber()
{
    QFETCH(QString, protocol);
    QFETCH(int, type);
    QFETCH(int, node);
    QFETCH(QString, password);
    QFETCH(QString, shown);
    StationRecord record = m_store->station(s("12"));
    record.setProtocol(protocol);
    record.setType(type);
    record.setNodeNumber(node);
    record.setStationPassword(password);
    // The changed record has to be stored before the window is built, because the window shows
    // what it finds in the store at that moment.
    m_store->setStation(s("12"), record);
    QCOMPARE(makeWindow()->findChild<QLineEdit *>(s("leStationId"))->text(), shown);
}

void tst_StationWidget::fillsPropertiesFromAnXmlConfiguration()
{
    StationConfiguration configuration;
    configuration.setId(12);
    configuration.setName(s("Gemaal Oosterkade"));
    configuration.setStationId("77");
    configuration.setProtocol("COMLI");
    // A type that is no clean number is shown as it stands, leading blank included, which gives
    // "77/ 12abc".
    configuration.setStationParam("TYPE", " 12abc");
    configuration.setStationParam("BAUDRATE", "9600");
    // Times are minutes since midnight: 390 is 6 x 60 + 30, shown as 06:30, and 1305 is 21 x 60 +
    // 45, shown as 21:45. There is no third time, so its box stays empty.
    configuration.addDataCollectTime(390);
    configuration.addDataCollectTime(1305);
    // Makes the window read the configuration. The store still holds the record from init under
    // the same number 12, so its name must not appear.
    m_store->setXmlMode(true);
    QVERIFY(m_store->setConfigStation(12, configuration));
    StationWidget *window = makeWindow();
    const auto text = [window](const char *name) {
        return window->findChild<QLineEdit *>(QLatin1String(name))->text();
    };
    QCOMPARE(text("leStationName"), s("Gemaal Oosterkade"));
    QCOMPARE(text("leStationId"), s("77/ 12abc"));
    QCOMPARE(text("leBaudrate"), s("9600"));
    QCOMPARE(text("leConnectTime1"), s("06:30"));
    QCOMPARE(text("leConnectTime2"), s("21:45"));
    QCOMPARE(text("leConnectTime3"), QString());
    QCOMPARE(text("leStationRef"), s("12"));
    QVERIFY(!window->findChild<QLineEdit *>(s("leStationName"))->isEnabled());

    // No configuration for the number: every box stays empty.
    QCOMPARE(makeWindow(s("13"))->findChild<QLineEdit *>(s("leStationName"))->text(), QString());
}

// The same boxes filled from a record. The group and the coordinates are set on top of what init
// stored; the second coordinate is the longitude.
void tst_StationWidget::fillsPropertiesFromTheRecord()
{
    StationRecord record = m_store->station(s("12"));
    record.setGroup(s("Polders|Noord"));
    record.setCoordinates(s("52.1"), s("4.7"));
    m_store->setStation(s("12"), record);
    StationWidget *window = makeWindow();
    QCOMPARE(window->findChild<QLineEdit *>(s("leStationName"))->text(), s("Gemaal Noorderpolder"));
    QCOMPARE(window->findChild<QLineEdit *>(s("leGroupName"))->text(), s("Polders|Noord"));
    QCOMPARE(window->findChild<QLineEdit *>(s("leLongitude"))->text(), s("4.7"));
    QCOMPARE(window->findChild<QLineEdit *>(s("leStationRef"))->text(), s("12"));
    // Without a store every box stays empty.
    m_window = std::make_unique<StationWidget>(&m_main->relay, nullptr, s("12"));
    QCOMPARE(m_window->findChild<QLineEdit *>(s("leStationRef"))->text(), QString());
}

QTEST_MAIN(tst_StationWidget)
#include "tst_stationwidget.moc"
