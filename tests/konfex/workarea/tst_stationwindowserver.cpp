// Copyright (c) Vistrel developers
// The station window and the tree's station list files at the server: which reference each
// request carries and how the answers find their way back.
#include "shell/konfex.h"
#include "../konfexworkbench.h"
#include "shell/mainareahandler.h"
#include "shell/treeviewhandler.h"
#include "stations/groupsingleton.h"
#include "stations/stationwidget.h"
#include "stations/stationwizard.h"

#include "data/userrecord.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "wire/compression.h"
#include "wire/framereader.h"

#include "fakeserver.h"
#include "requestcheck.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Checks the requests that the station window, the tree's file import and the station wizard send,
// field by field in wire order, against a fake server with scripted answers. init builds a new
// window and prompter for each test, and logOn puts stations 12 and 14 straight into the data
// store, so no station list has to be served. The tests then open a window, file or wizard and
// read the recorded frames. Before a test claims that nothing more was sent it calls drained,
// because an absent request cannot be waited for.
StationRecord stationWindowRecord(int number, const QString &name)
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setName(name);
    record.setPlantNumber(QString::number(number));
    record.setProtocol(s("LUMA"));
    record.setConnectionType(s("MODEM"));
    record.setTemplateName(s("GEMAAL.ATF"));
    return record;
}

} // namespace

class tst_StationWindowServer : public QObject, KonfexBenchTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void requestsAndAnswersCarryTheWindowsReference();
    void stationListFilesGoThroughTheTree();
    void wizardSendsOnlyWhatWasChanged();

private:
    bool logOn();
    /// Sends a sentinel after whatever the window has queued and waits until it arrives.
    bool drained();

    std::unique_ptr<Konfex> m_window;
    std::unique_ptr<ScriptedPrompter> m_prompter;
};

void tst_StationWindowServer::init()
{
    startBench();
    m_prompter = std::make_unique<ScriptedPrompter>();
    // Written before the window is built. The tests ask the window's compressie() for the level
    // when they unpack a payload, so the number stands in this one place.
    QVERIFY(m_bench->writeIni({{s("Compressie"), 9}}));
    m_window = std::make_unique<Konfex>();
    // The singleton outlives a window, so it is reset before and after each test to keep the
    // groups of one test out of the next.
    GroupSingleton::reset();
}

void tst_StationWindowServer::cleanup()
{
    // The window goes first, while the prompter and the server it may still use on closing exist.
    m_window.reset();
    m_prompter.reset();
    GroupSingleton::reset();
    endBench();
}

bool tst_StationWindowServer::logOn()
{
    if (!logOnAs(*m_window, KonfexWorkBench::administrator(1, {{31, 3}, {33, 3}})))
        return false;
    // The key and the record number have to name the same station: the window is opened by the
    // key, and the frames carry the number.
    m_window->dataStore().setStation(s("12"), stationWindowRecord(12, s("Gemaal Noorderpolder")));
    m_window->dataStore().setStation(s("14"), stationWindowRecord(14, s("Gemaal Oosterkade")));
    return m_window->dataStore().userLevel() > 0;
}

bool tst_StationWindowServer::drained()
{
    constexpr quint16 sentinel = 1; // no message has this number
    konfex::TcpClient *client = m_window->requestRelay().link();
    // The count is taken first because a test may call this several times; the wizard test does so
    // for each wizard it runs.
    const int before = m_server->requests(sentinel).size();
    // Queued twice: behind the window's queued relay and the relay's queued request.
    QMetaObject::invokeMethod(
        client,
        [client] {
            QMetaObject::invokeMethod(
                client, [client] { client->request3QInts(sentinel, 0, 0, 0, 0); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return QTest::qWaitFor([&] { return m_server->requests(sentinel).size() > before; });
}

// Two references are in play: sub-station requests 327 and 329 carry the main window's, and
// request 345 carries the station widget's own.
void tst_StationWindowServer::requestsAndAnswersCarryTheWindowsReference()
{
    QVERIFY(logOn());
    // One status per save, in order: -2 makes the window report "File error", and 1 reports
    // success. The list has to hold as many entries as the test expects saves.
    QList<qint16> saveStatuses{-2, 1};
    m_server->respondTo(327, [this](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QString station = reader.readString();
        // The reply repeats the compression and station of the request and packs the rows with
        // that same compression. A semicolon separates the rows and a bar the fields, so this
        // gives two sub-stations of six fields each.
        return QList<QByteArray>{fake::frameOf(
            {328,
             {fake::i16(m_mainRef), fake::i16(compression), fake::str(station),
              fake::bytes(fake::packed("Stuw|Dijk 1|52.1|4.8|STUW|B1;Inlaat|Dijk 2|52.2|4.9|IN|B2",
                                       compression))}})};
    });
    m_server->respondTo(329, [this, &saveStatuses](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        reader.readInt16();
        reader.readInt16();
        const QString station = reader.readString();
        return QList<QByteArray>{fake::frameOf(
            {330,
             {fake::i16(m_mainRef), fake::str(station), fake::i16(saveStatuses.takeFirst())}})};
    });

    m_window->mainAreaHandler()->mainScreenFactory(s("12"), 6, true);
    auto *stack = m_window->findChild<QStackedWidget *>(s("stackedWidget"));
    auto *station = qobject_cast<StationWidget *>(stack->currentWidget());
    QVERIFY(station);
    QCOMPARE(station->objectName(), s("12"));
    auto *table = station->findChild<QTableWidget *>(s("tableWidget"));
    // Row 1 is the second sub-station. Its name is the first field of the payload but stands in
    // table column 1.
    QTRY_VERIFY(table->item(1, 1));
    QCOMPARE(table->item(1, 1)->text(), s("Inlaat"));

    wire::FrameReader dgIni = m_server->requests(327).first().reader();
    QCOMPARE(dgIni.readInt16(), m_mainRef);
    QCOMPARE(dgIni.readInt16(), m_window->compressie());
    QCOMPARE(dgIni.readString(), s("12"));
    QTRY_COMPARE(m_server->requests(345).size(), 1);
    wire::FrameReader link = m_server->requests(345).first().reader();
    // This request is sent for the window itself and has the station as a number, where 327 has it
    // as text.
    QCOMPARE(link.readInt16(), station->widgetRef());
    QCOMPARE(link.readUInt16(), quint16(12));

    // The "Station ref" box names another station: reload and save still reach this window.
    station->findChild<QLineEdit *>(s("leStationRef"))->setText(s("14"));
    table->item(1, 1)->setText(s("Inlaat Oost"));
    // The reload asks before it drops the typed name.
    m_prompter->answerDialog(int(QMessageBox::Yes));
    station->findChild<QPushButton *>(s("reloadButton"))->click();
    QTRY_COMPARE(m_server->requests(327).size(), 2);
    QTRY_COMPARE(table->item(1, 1)->text(), s("Inlaat"));
    // The reload has dropped the earlier edit, so the row is changed again to leave the save
    // something to send.
    table->item(1, 1)->setText(s("Inlaat Oost"));

    m_prompter->answerDialog(QMessageBox::Ok);
    station->findChild<QPushButton *>(s("enrollButton"))->click();
    QTRY_VERIFY(m_prompter->messages().contains(s("File error")));
    const int messagesBefore = m_prompter->messages().size();
    wire::FrameReader save = m_server->requests(329).first().reader();
    QCOMPARE(save.readInt16(), m_mainRef);
    save.readInt16();
    QCOMPARE(save.readString(), s("12"));
    // Only the changed row is sent, led by its number counted from 1: table row 1 becomes "2",
    // followed by its six fields. The untouched "Stuw" is absent.
    QCOMPARE(QString::fromLatin1(wire::unpackPayload(m_window->compressie(), save.readByteArray())),
             s("2|Inlaat Oost|Dijk 2|52.2|4.9|IN|B2"));

    // Refused: the next apply sends the row again; saved: it does not.
    m_prompter->answerDialog(QMessageBox::Ok);
    // Nothing was typed since the refusal, so this second request shows that a refused row stays
    // marked as changed.
    station->findChild<QPushButton *>(s("enrollButton"))->click();
    QTRY_COMPARE(m_prompter->messages().size(), messagesBefore + 1);
    QCOMPARE(m_prompter->messages().last(), s("Settings saved successfully"));
    QCOMPARE(m_server->requests(329).size(), 2);
    // No answer is prepared for this click, as neither a request nor a message is expected after
    // the successful save.
    station->findChild<QPushButton *>(s("enrollButton"))->click();
    QVERIFY(drained());
    QCOMPARE(m_server->requests(329).size(), 2);
}

void tst_StationWindowServer::stationListFilesGoThroughTheTree()
{
    QVERIFY(logOn());
    // Given without an extension: the export adds ".csv" itself, and the import below is given the
    // full name.
    const QString path = m_bench->folder.filePath(s("export"));
    m_prompter->answerPath(path);
    QVERIFY(QMetaObject::invokeMethod(m_window->treeViewHandler(), "exportCSVStation"));
    QVERIFY(QFile::exists(path + s(".csv")));

    m_prompter->answerPath(path + s(".csv"));
    QVERIFY(QMetaObject::invokeMethod(m_window->treeViewHandler(), "importCSVStation"));
    QTRY_COMPARE(m_server->requests(140).size(), 1);
    QString first = stationWindowRecord(12, s("Gemaal Noorderpolder")).toCsvLine();
    QString second = stationWindowRecord(14, s("Gemaal Oosterkade")).toCsvLine();
    // Each CSV line ends in one line-ending character, but the imported text is sent without the
    // last one. The expected payload is therefore the first line whole and the second less its
    // final character.
    second.chop(1);
    wire::FrameReader reader = m_server->requests(140).first().reader();
    reader.readInt16();
    reader.readInt16();
    QCOMPARE(
        QString::fromLatin1(wire::unpackPayload(m_window->compressie(), reader.readByteArray())),
        first + second);

    // A file that does not open is reported, and nothing is sent.
    m_prompter->answerPath(m_bench->folder.filePath(s("missing.csv")));
    m_prompter->answerDialog(QMessageBox::Ok);
    QVERIFY(QMetaObject::invokeMethod(m_window->treeViewHandler(), "importCSVStation"));
    // The count covers the whole test, so it also shows that the export and the good import raised
    // no message.
    QCOMPARE(m_prompter->messages().size(), 1);
    QVERIFY(drained());
    QCOMPARE(m_server->requests(140).size(), 1);
}

// A wizard that is merely walked through must not turn a value it cannot show into a change. Three
// such runs have to send nothing; a fourth, with one new street, has to send the complete record
// with the odd values intact.
void tst_StationWindowServer::wizardSendsOnlyWhatWasChanged()
{
    QVERIFY(logOn());
    // Values the wizard's lists lack, as another program or an older version stored them.
    StationRecord odd = stationWindowRecord(12, s("Gemaal Noorderpolder"));
    odd.setProtocol(s("XPROTO"));
    odd.setConnectionType(s("GPRS"));
    odd.setAlarmCode(s("150"));
    odd.setBaudrate(s("7"));
    odd.setParity(s("Q"));
    odd.setTemplateName(s("oud\\GEMAAL.CSV"));
    odd.setGroup(s("Stad"));
    m_window->dataStore().setStation(s("12"), odd);
    StationRecord typed = stationWindowRecord(14, s("Gemaal Oosterkade"));
    typed.setProtocol(s("SMCOMLI"));
    typed.setType(5);
    typed.setGroup(s("Stad"));
    m_window->dataStore().setStation(s("14"), typed);

    // While this is empty, runWizard leaves the street alone. The lambda sees it by reference, so
    // setting it later turns the last run into a real edit.
    QString street;
    QString group;
    int accepted = 0;
    // Each wizard answered as the administrator would: looked at, walked through, Finish.
    const auto runWizard = [&](const QString &number) {
        m_prompter->answerDialog([&](QDialog &dialog) {
            auto &wizard = static_cast<StationWizard &>(dialog);
            wizard.restart();
            // Read before the walk, to catch the group the wizard itself selected for the station.
            group = wizard.findChild<QComboBox *>(s("cbGroup"))->currentText();
            while (wizard.nextId() != -1)
                wizard.next();
            if (!street.isEmpty())
                wizard.findChild<QLineEdit *>(s("leStreet"))->setText(street);
            wizard.accept();
            // accept can be turned down by the wizard. Without this count, a refused wizard would
            // look like one that rightly sent nothing.
            accepted += wizard.result() == QDialog::Accepted ? 1 : 0;
            return wizard.result();
        });
        m_window->stationWizard(8, false, number);
        // Returns once any request the wizard caused has reached the server, so the caller can
        // compare counts straight away.
        return drained();
    };
    for (const char *number : {"12", "14"})
        QVERIFY2(runWizard(QLatin1String(number)), number);
    QCOMPARE(accepted, 2);
    // A group made after the first wizard: the station stays in it.
    StationRecord later = stationWindowRecord(15, s("Gemaal Nieuwland"));
    // The bar is part of the stored group, and the box has to show the text whole, as checked
    // below.
    later.setGroup(s("Polders|Nieuw"));
    m_window->dataStore().setStation(s("15"), later);
    QVERIFY(runWizard(s("15")));
    QCOMPARE(accepted, 3);
    QCOMPARE(group, s("Polders|Nieuw"));
    for (const quint16 message : {135, 136, 159})
        QCOMPARE(m_server->requests(message).size(), 0);

    // A changed field goes with every other field as it was.
    street = s("Dijkweg 3");
    QVERIFY(runWizard(s("12")));
    QTRY_COMPARE(m_server->requests(136).size(), 1);
    // Starts from the stored record, so that XPROTO, baud rate 7, parity Q and the rest are
    // expected back unchanged beside the new street.
    StationRecord expected = odd;
    expected.setStreet(street);
    const StationRecord sent = [this] {
        StationRecord record;
        wire::FrameReader reader = m_server->requests(136).first().reader();
        reader.readInt16();
        // The level is taken from the frame itself, so the payload is unpacked the way the sender
        // says it was packed.
        const qint16 level = reader.readInt16();
        record.fromCsvLine(
            QString::fromLatin1(wire::unpackPayload(level, reader.readByteArray())).trimmed());
        return record;
    }();
    // Comparing the CSV lines covers every field that travels, not just the ones set in this test.
    QCOMPARE(sent.toCsvLine(), expected.toCsvLine());
}

QTEST_MAIN(tst_StationWindowServer)
#include "tst_stationwindowserver.moc"
