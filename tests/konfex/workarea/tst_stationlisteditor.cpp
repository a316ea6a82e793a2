// Copyright (c) Vistrel developers
// The station list editor in the configuration program at the scripted server: opened from the
// work area, its enrolments as the server receives them, and the server's answers in its rows.
#include "shell/konfex.h"
#include "../tabletyping.h"
#include "../konfexworkbench.h"
#include "shell/mainareahandler.h"

#include "data/configurationstatus.h"
#include "data/userrecord.h"
#include "lists/csveditor.h"
#include "lists/stationlistmodel.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"

#include "fakeserver.h"
#include "requestcheck.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

using fake::bytes;
using fake::i16;
using fake::str;
using fake::u16;

// Runs the station list editor of a real Konfex window against a fake server whose frames the
// tests script and inspect. logOnAndOpen logs on, waits for two stations and hands back the open
// editor; a test then changes cells or selects rows, enrols, and compares the frames received byte
// for byte. Dialog answers are given to the ScriptedPrompter before the call that raises the
// dialog. Frames pushed to the window carry the references it sent in its own first requests, so
// these are read out before anything is pushed.
constexpr quint16 listUserId = 4;

// Serves both as the line the server sends and as the line expected back, so both sides share one
// CSV format. The line brings its own line ending, which is why logOnAndOpen can join two of them
// with a plain +.
QString listStationLine(int number, const char *name)
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setName(QString::fromLatin1(name));
    record.setProtocol(s("COMLI"));
    record.setPlantNumber(QString::number(number));
    return record.toCsvLine();
}

} // namespace

class tst_StationListEditor : public QObject, KonfexBenchTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void enrolsAsTheServerExpects();
    void refusesWhatCannotTravel_data();
    void refusesWhatCannotTravel();
    void buttonsFollowTheConfigurationActions();

private:
    CSVEditor *logOnAndOpen(Konfex &window);
};

void tst_StationListEditor::init()
{
    // The ini file has to be in place before a test builds its Konfex, which each test does as a
    // local variable.
    startBench();
    QVERIFY(m_bench->writeIni());
}

void tst_StationListEditor::cleanup()
{
    // The test's window is a local and is already destroyed here, so the bench outlives it.
    endBench();
}

void tst_StationListEditor::enrolsAsTheServerExpects()
{
    Konfex window;
    CSVEditor *editor = logOnAndOpen(window);
    QVERIFY(editor);
    // The first field of each request is the reference of the part that sent it. Enrolment 255 and
    // report 193 use the one from 101, station changes in 140 the one from 132, and station lines
    // in 125 the one from 124.
    const qint16 mainRef = m_server->requests(101).first().reader().readInt16();
    const qint16 areaRef = m_server->requests(132).first().reader().readInt16();
    const qint16 treeRef = m_server->requests(124).first().reader().readInt16();
    QCOMPARE(editor->objectName(), s("Station List"));
    QCOMPARE(editor->model()->cell(1, 1), s("Twee"));

    ScriptedPrompter prompter;
    QTableView *view = editor->table();
    // Row 1 holds station 2. The request below must carry the record number "2", not the row
    // index.
    view->selectionModel()->select(
        QItemSelection(view->model()->index(1, 1), view->model()->index(1, 1)),
        QItemSelectionModel::Select);
    prompter.answerDialog(QMessageBox::Yes);
    editor->enrollStations();
    QTRY_COMPARE(m_server->requests(255).size(), 1);
    // compareFrame describes the first mismatch as text, so an empty string means that the frames
    // agree.
    QCOMPARE(fake::compareFrame(m_server->requests(255).first().frame,
                                {255, {i16(mainRef), u16(listUserId), i16(0), bytes("2")}}),
             QString());
    QVERIFY(window.requestRelay().configurationActionsPending());

    // The server's report that no action is active any more frees the enrolment.
    m_server->push({fake::frameOf({193, {i16(mainRef), i16(0), bytes("0|0|||")}})});
    QTRY_VERIFY(!window.requestRelay().configurationActionsPending());

    editor->model()->setData(editor->model()->index(0, 1), s("Een nieuw"));
    prompter.answerDialog(QMessageBox::Yes);
    editor->Doorvoeren();
    QTRY_COMPARE(m_server->requests(140).size(), 1);
    // Differs from the line sent at log on in the name alone. Station 2 was not touched and must
    // not appear in the request.
    const QByteArray changed = listStationLine(1, "Een nieuw").toLatin1();
    QCOMPARE(fake::compareFrame(m_server->requests(140).first().frame,
                                {140, {i16(areaRef), i16(0), bytes(changed)}}),
             QString());
    // Sending is not enough to settle the row: the edits count as unsent until the server's own
    // line for the station comes back.
    QVERIFY(editor->property("unsentEdits").toBool());

    // The server's new line of station 1 reaches the row through the tree and the work area.
    m_server->push({fake::frameOf({125, {i16(treeRef), i16(2), i16(0), bytes(changed)}})});
    QTRY_COMPARE(editor->model()->rowState(0), StationListModel::RowState::Stored);
    QCOMPARE(editor->model()->cell(0, 1), s("Een nieuw"));
    QVERIFY(!editor->property("unsentEdits").toBool());
}

CSVEditor *tst_StationListEditor::logOnAndOpen(Konfex &window)
{
    // The whole exchange is scripted before the log on starts, because the window sends these
    // requests by itself while it logs on.
    m_bench->expectLogOn(KonfexWorkBench::administrator(listUserId, {{31, 3}}));
    const QByteArray lines = (listStationLine(1, "Een") + listStationLine(2, "Twee")).toLatin1();
    // The station lines are addressed with the reference read from the request being answered, as
    // the window picks that number and the test cannot know it beforehand.
    m_server->expect(132).expect(124, [lines](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{fake::frameOf(
            {125, {i16(request.reader().readInt16()), i16(0), i16(0), bytes(lines)}})};
    });
    KonfexWorkBench::logInAsAdministrator(window);
    // The lines arrive through the event loop some time after the log on. On a timeout the caller
    // gets null, the same as when the work area shows something other than a CSVEditor.
    if (!QTest::qWaitFor([&window] { return window.dataStore().stations().size() == 2; }))
        return nullptr;
    window.mainAreaHandler()->mainScreenFactory(s("Station List"), 0, false);
    auto *stack = window.findChild<QStackedWidget *>(s("stackedWidget"));
    return qobject_cast<CSVEditor *>(stack->currentWidget());
}

// Each row gives the column index, a text that must be refused, the column's name in the error
// listing, and a text that is accepted in the same cell.
void tst_StationListEditor::refusesWhatCannotTravel_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("mended");
    QTest::newRow("separators in the name")
        << 1 << s("Zuider|dijk;X") << s("RTUNAME") << s("Zuiderdijk");
    QTest::newRow("line break in the street")
        << 28 << s("Dijk 1\nB") << s("STREET") << s("Dijk 1B");
    // The euro sign is U+20AC, while Latin-1 ends at U+00FF, so the character has no byte in the
    // frame.
    QTest::newRow("outside Latin-1 in the city")
        << 30 << s("Zwolle \u20ac") << s("CITY") << s("Zwolle");
    QTest::newRow("letters in the baud rate") << 7 << s("9600a") << s("BAUDRATE") << s("9600");
    QTest::newRow("letters in the interval") << 14 << s("vijf") << s("INTERVAL") << s("5");
    QTest::newRow("letters in the max connection time")
        << 16 << s("10 min") << s("MAX CONNECTION TIME") << s("10");
    // A latitude ends at 90 degrees, so 152.5 is a well-formed number that fails on its range
    // alone.
    QTest::newRow("latitude out of range") << 24 << s("152.5") << s("LATITUDE") << s("52.5");
    QTest::newRow("semicolon in the group") << 22 << s("Noord;Zuid") << s("GROUP") << s("Noord");
}

void tst_StationListEditor::refusesWhatCannotTravel()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    QFETCH(QString, mended);
    Konfex window;
    CSVEditor *editor = logOnAndOpen(window);
    QVERIFY(editor);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qint16 areaRef = m_server->requests(132).first().reader().readInt16();

    ScriptedPrompter prompter;
    QString shownListing;
    // The listing per field is in the box's informative text, which has to be copied while the box
    // is open. Any other kind of dialog leaves shownListing empty and fails the check below.
    prompter.answerDialog([&shownListing](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            shownListing = box->informativeText();
        return int(QMessageBox::Ok);
    });
    typeIntoCell(editor->table(), 0, column, typed);
    // Typing is not where the refusal happens: the cell keeps the bad text until Doorvoeren checks
    // it.
    QCOMPARE(editor->model()->cell(0, column), typed);
    editor->Doorvoeren();
    QCOMPARE(prompter.messages().size(), 1);
    QVERIFY2(prompter.messages().first().startsWith(s("Error(s) encountered.")),
             qPrintable(prompter.messages().first()));
    QVERIFY2(shownListing.contains(s("Error in %1: ").arg(named)), qPrintable(shownListing));

    // Mended, the row goes; the request the server receives is the first and the mended one.
    typeIntoCell(editor->table(), 0, column, mended);
    prompter.answerDialog(QMessageBox::Yes);
    editor->Doorvoeren();
    QTRY_COMPARE(m_server->requests(140).size(), 1);
    StationRecord expected;
    QVERIFY(expected.fromCsvLine(listStationLine(1, "Een").trimmed()));
    // Going through the cells lets one test replace any column by its index. For column 7, the
    // cells of station 1 get "9600" and are turned back into a record and its line.
    QStringList cells = StationListModel::cellsOf(expected);
    cells[column] = mended;
    const QByteArray line = StationListModel::recordOf(cells).toCsvLine().toLatin1();
    QCOMPARE(fake::compareFrame(m_server->requests(140).first().frame,
                                {140, {i16(areaRef), i16(0), bytes(line)}}),
             QString());
}

void tst_StationListEditor::buttonsFollowTheConfigurationActions()
{
    Konfex window;
    CSVEditor *editor = logOnAndOpen(window);
    QVERIFY(editor);
    auto *enroll = editor->findChild<QPushButton *>(s("enrollButton"));
    QVERIFY(enroll->isEnabled());

    // Told at once, without the editor asking the window.
    window.requestRelay().addOpenConfigurationAction();
    // Checked at once and not with QTRY: a wait would run the event loop, and a later periodic
    // check by the editor could then hide a missing notification.
    QVERIFY(!enroll->isEnabled());
    window.configurationStatus().clear();
    window.requestRelay().announcePendingActions();
    QVERIFY(enroll->isEnabled());
}

QTEST_MAIN(tst_StationListEditor)
#include "tst_stationlisteditor.moc"
