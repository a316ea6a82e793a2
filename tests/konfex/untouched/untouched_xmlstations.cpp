// Copyright (c) Vistrel developers
// Rows of the round-trip table: the station and tag windows of XML configuration mode (the
// station list, its properties dialog, the tag editor and its properties dialog), loaded with
// values at the edges of what they show and confirmed without an edit.
#include "untouchedcases.h"

#include "../editors/editorhostdouble.h"

#include "data/dbmemory.h"
#include "editors/configstationeditor.h"
#include "editors/configstationproperties.h"
#include "editors/configtageditor.h"
#include "editors/configtagproperties.h"
#include "editors/progresswidget.h"
#include "editors/stationcolumns.h"
#include "editors/tagcolumns.h"
#include "fakeserver.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "protocols/protocolcatalogue.h"
#include "records/configtag.h"
#include "records/stationconfiguration.h"
#include "records/stationxml.h"
#include "scriptedprompter.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
namespace xmlstationscases {

constexpr int commSettingsRight = 31;
constexpr int tagSettingsRight = 34;
constexpr int writeLevel = 3;
constexpr int adminLevel = 2;
constexpr quint16 templateRequest = 377;
constexpr quint16 templateAnswer = 378;
constexpr quint16 endMarker = 215;

ConfigTag stationTag(int id, const char *item, const char *subItem)
{
    ConfigTag tag;
    tag.setRecordNr(id);
    tag.setRtuName("Gemaal Noord");
    tag.setItem(item);
    tag.setSubItem(subItem);
    tag.setAlarmPriority("8", false);
    return tag;
}

/// A station as the server of XML mode holds one: template file name in lower case with its
/// extension, an empty INITSTRING and neither NODENUMBER nor Code, where the catalogue shows
/// "ATZ" and "1" and the list offers GEMAAL; four tags of its own.
StationConfiguration templatedStation()
{
    StationConfiguration station;
    station.setId(1);
    station.setName(QStringLiteral("Gemaal Noord"));
    station.setGroupName(QStringLiteral("Polders|Noord"));
    station.setProtocol("COMLI");
    station.setStationId("1");
    station.setScadaId("1");
    station.setCommunicationDevice("MODEM");
    station.setConnectionAddress("0186571234");
    station.setTemplateName("gemaal.csv");
    station.setStationParam("INITSTRING", "");
    station.setStationParam("BAUDRATE", "19200");
    station.setStationParam("PARITY", "N");
    station.setInterval(15);
    station.addDataCollectTime(60);
    for (int number = 1; number <= 4; ++number)
        station.addTag(stationTag(10000 + number, "P", std::to_string(number).c_str()));
    station.buildTagIndex();
    return station;
}

/// Codes the lists do not offer: a protocol and a transport the catalogue lacks, alarm code
/// "07" (the list has 7), a baud rate and a parity in another form than the choices.
StationConfiguration unknownCodesStation()
{
    StationConfiguration station;
    station.setId(2);
    station.setName(QStringLiteral("Gemaal Zuid"));
    station.setGroupName(QStringLiteral("Elders"));
    station.setProtocol("ZETA");
    station.setCommunicationDevice("ISDN");
    station.setScadaId("2");
    station.setStationParam("Alarmcode", "07");
    station.setStationParam("BAUDRATE", "110");
    station.setStationParam("PARITY", "n");
    station.setTemplateName("OTHER.ATF");
    return station;
}

/// Blanks around texts, a name beyond Latin-1, a third connection time (the dialog shows two),
/// fields it has no control for, no protocol, no transport and no template.
StationConfiguration blanksStation(const QString &name = QStringLiteral(" Gemaal \u0141\u00f3d\u017a "))
{
    StationConfiguration station;
    station.setId(3);
    station.setName(name);
    station.setScadaId(" 7 ");
    station.setStationId(" 103");
    station.setStationParam("Code", " G3 ");
    station.setStationParam("ComInterval", "15"); // as an older station line left it
    station.setDataCollectTimes({425, 750, 1200});
    station.setInterval(15);
    station.setOffset(-30);
    station.setDefaultDataCollector("DC2");
    station.setAlarmCallCode("R1");
    station.setFirmware("2.1");
    station.setLatitude("52.1234567");
    station.setCommunicationWarning("01:00");
    station.setAddress(QStringLiteral(" Dijkweg 1 "));
    return station;
}

const QMap<QString, QStringList> &templates()
{
    static const QMap<QString, QStringList> map{
        {QStringLiteral("COMLI"), {QStringLiteral("GEMAAL"), QStringLiteral("RIOOLGEMAAL")}},
        {QStringLiteral("CSV"), {QStringLiteral("STANDAARD")}}};
    return map;
}

QString stationXml(const StationConfiguration &station)
{
    return records::stationsToXml({{station.id(), station}}, true);
}

/// The OK button, pressed inside the modal run the prompter stands in for.
int pressOk(QDialog &dialog)
{
    dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    return dialog.result();
}

untouchedcases::Outcome stationProperties(const StationConfiguration &loaded)
{
    protocols::ProtocolCatalogue::install(nullptr); // the built-in catalogue
    konfex::ConfigStationProperties dialog(
        loaded, 1, 1, {QStringLiteral("Main"), QStringLiteral("Polders|Noord")}, templates(),
        nullptr);
    if (pressOk(dialog) != QDialog::Accepted)
        return untouchedcases::failed(QStringLiteral("OK was refused"));
    StationConfiguration written;
    dialog.getConfigStation(written);
    return untouchedcases::written(stationXml(loaded), stationXml(written));
}

/// The editors on a link to the scripted server, as an administrator who may enrol.
struct LinkBench
{
    LinkBench()
    {
        protocols::ProtocolCatalogue::install(nullptr);
        if (!server.listen())
            return;
        client =
            std::make_unique<konfex::TcpClient>(&store, server.port(), QStringLiteral("127.0.0.1"));
        store.user().setUserLevel(adminLevel);
        store.user().setPrivilege(commSettingsRight, writeLevel);
        store.user().setPrivilege(tagSettingsRight, writeLevel);
        store.setTemplates(templates());
        relay.setLink(client.get(), {});
        host.requestRelay = &relay;
        // A template asked for comes empty, and the end marker after it, so that an
        // enrolment that takes a template for another one goes on to show what it sends.
        server.respondTo(templateRequest, [](const fake::ReceivedRequest &request) {
            auto reader = request.reader();
            const qint16 reference = reader.readInt16();
            const qint16 compression = reader.readInt16();
            return QList<QByteArray>{wire::FrameWriter::frame(
                templateAnswer, reference, compression, reader.readString(), QByteArray())};
        });
        server.respondTo(endMarker, [](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{
                wire::FrameWriter::frame(endMarker, request.reader().readInt16())};
        });
    }
    bool connected()
    {
        return QTest::qWaitFor([this] { return server.connectionCount() == 1; });
    }
    /// Answers a question Yes and closes the progress dialog once the request is there.
    void answerEnrolment()
    {
        for (int dialog = 0; dialog < 2; ++dialog)
            prompter.answerDialog([this](QDialog &shown) {
                if (qobject_cast<QMessageBox *>(&shown))
                    return int(QMessageBox::Yes);
                const bool sent =
                    QTest::qWaitFor([this] { return !server.requests(373).isEmpty(); });
                Q_UNUSED(sent) // the caller tells a request that never came
                return int(QDialog::Rejected);
            });
    }
    /// The stations of the enrolment request as the server reads them; none when it had none.
    std::vector<StationConfiguration> enrolled() const
    {
        std::vector<StationConfiguration> stations;
        if (server.requests(373).isEmpty())
            return stations;
        auto reader = server.requests(373).first().reader();
        reader.readInt16();
        if (reader.readStringList().isEmpty())
            return stations;
        const qint16 compression = reader.readInt16();
        records::stationsFromXml(stations, QString::fromLatin1(wire::unpackPayload(
                                               compression, reader.readByteArray())));
        return stations;
    }

    fake::FakeServer server;
    konfex::DBMemory store;
    konfex::RequestRelay relay{store};
    EditorHostDouble host;
    ScriptedPrompter prompter;
    std::unique_ptr<konfex::TcpClient> client;
};

/// What went out beside what the server held for the same stations, both as the server reads
/// them; nothing sent when the request carried no station.
untouchedcases::Outcome sentBeside(const std::vector<StationConfiguration> &sent,
                                   const std::function<StationConfiguration(int id)> &held)
{
    if (sent.empty())
        return untouchedcases::nothingSent();
    std::map<int, StationConfiguration> before;
    std::map<int, StationConfiguration> after;
    for (const StationConfiguration &station : sent) {
        after[station.id()] = station;
        before[station.id()] = held(station.id());
    }
    std::vector<StationConfiguration> readBack;
    records::stationsFromXml(readBack, records::stationsToXml(before, true));
    before.clear();
    // A copy's config stamp says when it was read, and the clock runs on between the readings.
    for (StationConfiguration &station : readBack) {
        station.setConfigStamp(after[station.id()].configStamp());
        before[station.id()] = station;
    }
    return untouchedcases::written(records::stationsToXml(before, true),
                                   records::stationsToXml(after, true));
}

/// How the list reaches the enrolment untouched.
enum class Path { AsShown, ThroughTheDialog, SteppingInTheDialog, ThroughAListFile };

/// Steps down through every row with the dialog's Down button, then presses OK: each station
/// or tag it leaves is written back into the list.
int stepDownAndOk(QDialog &dialog, int rows)
{
    auto *down = dialog.findChild<QPushButton *>(QStringLiteral("moveDownButton"));
    for (int row = 1; row < rows; ++row)
        down->click();
    return pressOk(dialog);
}

/// Saves the editor's list to a file and opens it again, as an administrator who keeps a copy.
bool saveAndOpen(QObject &editor, ScriptedPrompter &prompter)
{
    static QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("list.csv"));
    QFile::remove(file);
    prompter.answerPath(file);
    prompter.answerDialog(QMessageBox::Ok);
    if (!QMetaObject::invokeMethod(&editor, "Bewaren") || !QFile::exists(file))
        return false;
    prompter.answerPath(file);
    prompter.answerDialog(QMessageBox::Ok);
    return QMetaObject::invokeMethod(&editor, "Openen");
}

/// Each row of the station list opened in its properties dialog and confirmed with OK, or
/// only the list, then enrolled.
untouchedcases::Outcome stationListEnrolment(Path path)
{
    LinkBench bench;
    // A list file is Latin-1: a name beyond it is refused by name, and nothing is saved.
    const StationConfiguration blanks =
        path == Path::ThroughAListFile ? blanksStation(QStringLiteral(" Gemaal \u00d6st ")) : blanksStation();
    for (const StationConfiguration &station : {templatedStation(), unknownCodesStation(), blanks})
        bench.store.setConfigStation(station.id(), station);
    konfex::ConfigStationEditor editor(&bench.host, &bench.store);
    if (!bench.connected())
        return untouchedcases::failed(QStringLiteral("no link to the server"));
    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    if (path == Path::ThroughTheDialog) {
        for (int row = 0; row < table->rowCount(); ++row) {
            bench.prompter.answerDialog(pressOk);
            table->itemDoubleClicked(table->item(row, konfex::StationColumns::RtuName));
        }
    }
    if (path == Path::SteppingInTheDialog) {
        bench.prompter.answerDialog(
            [table](QDialog &dialog) { return stepDownAndOk(dialog, table->rowCount()); });
        table->itemDoubleClicked(table->item(0, konfex::StationColumns::RtuName));
    }
    const int rows = table->rowCount();
    if (path == Path::ThroughAListFile &&
        (!saveAndOpen(editor, bench.prompter) || table->rowCount() != rows))
        return untouchedcases::failed(bench.prompter.messages().join(QLatin1Char('|')));
    bench.server.expect(373);
    bench.answerEnrolment();
    if (!QMetaObject::invokeMethod(&editor, "Doorvoeren"))
        return untouchedcases::failed(QStringLiteral("no enrolment"));
    if (!QTest::qWaitFor([&] { return !bench.server.requests(373).isEmpty(); }))
        return untouchedcases::failed(bench.prompter.messages().join(QLatin1Char('|')));
    return sentBeside(bench.enrolled(), [&bench](int id) { return bench.store.configStation(id); });
}

/// A tag at the edges of the tag windows: alarm priority 8 (the form offers 1 to 4), a report
/// flag 2, a combine code the list lacks, ranges with more decimals than shown, blanks around
/// the description and a field no column shows.
ConfigTag edgeTag(int id)
{
    ConfigTag tag = stationTag(id, "P", std::to_string(id).c_str());
    tag.setDescription(QStringLiteral(" Pomp 1 "));
    tag.setDayReport("2");
    tag.setSumDivide("1X");
    tag.setDecimals(1);
    tag.setRtuMin(0.123456);
    tag.setHmiMax(99.987);
    tag.setSetpoint("3");
    tag.setAlarmUser("operator");
    return tag;
}

StationConfiguration edgeTagStation()
{
    StationConfiguration station = templatedStation();
    station.tags().clear();
    station.addTag(edgeTag(10001));
    station.addTag(edgeTag(10002));
    station.buildTagIndex();
    return station;
}

untouchedcases::Outcome tagProperties()
{
    const ConfigTag loaded = edgeTag(10001);
    konfex::ConfigTagProperties dialog(loaded, 1, 1, nullptr);
    if (pressOk(dialog) != QDialog::Accepted)
        return untouchedcases::failed(QStringLiteral("OK was refused"));
    ConfigTag written;
    dialog.getConfigTag(written);
    return untouchedcases::written(QString::fromStdString(ConfigTag::toCsvLine(loaded)),
                                   QString::fromStdString(ConfigTag::toCsvLine(written)));
}

untouchedcases::Outcome tagEditorEnrolment(Path path)
{
    LinkBench bench;
    const StationConfiguration loaded = edgeTagStation();
    konfex::ConfigTagEditor editor(loaded, &bench.host);
    if (!bench.connected())
        return untouchedcases::failed(QStringLiteral("no link to the server"));
    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    if (path == Path::ThroughTheDialog) {
        for (int row = 0; row < table->rowCount(); ++row) {
            bench.prompter.answerDialog(pressOk);
            table->itemDoubleClicked(table->item(row, konfex::TagColumns::Description));
        }
    }
    if (path == Path::SteppingInTheDialog) {
        bench.prompter.answerDialog(
            [table](QDialog &dialog) { return stepDownAndOk(dialog, table->rowCount()); });
        table->itemDoubleClicked(table->item(0, konfex::TagColumns::Description));
    }
    if (path == Path::ThroughAListFile &&
        (!saveAndOpen(editor, bench.prompter) ||
         table->item(0, konfex::TagColumns::Description)->text() != edgeTag(0).description()))
        return untouchedcases::failed(bench.prompter.messages().join(QLatin1Char('|')));
    bench.server.expect(373);
    bench.answerEnrolment();
    if (!QMetaObject::invokeMethod(&editor, "Doorvoeren"))
        return untouchedcases::failed(QStringLiteral("no enrolment"));
    // Without a change the editor says so and sends nothing.
    if (!QTest::qWaitFor([&] {
            return !bench.server.requests(373).isEmpty() || !bench.prompter.questions().isEmpty();
        }))
        return untouchedcases::failed(QStringLiteral("the enrolment neither asked nor sent"));
    QCoreApplication::processEvents();
    return sentBeside(bench.enrolled(), [&loaded](int) { return loaded; });
}

static const untouchedcases::Add templatedRow{
    QStringLiteral("Station properties (XML)"),
    QStringLiteral(
        "template \"gemaal.csv\" in another case with an extension; empty INITSTRING, no "
        "NODENUMBER and no Code where the catalogue has defaults"),
    [] { return stationProperties(templatedStation()); }};
static const untouchedcases::Add unknownCodesRow{
    QStringLiteral("Station properties (XML)"),
    QStringLiteral(
        "unknown protocol and transport, alarm code 07, baud rate and parity its lists lack, a "
        "group the list lacks, a template the list lacks"),
    [] { return stationProperties(unknownCodesStation()); }};
static const untouchedcases::Add blanksRow{
    QStringLiteral("Station properties (XML)"),
    QStringLiteral(
        "blanks around texts, a name beyond Latin-1, a third connection time, fields with no "
        "control, no protocol or transport"),
    [] { return stationProperties(blanksStation()); }};
static const untouchedcases::Add listDialogRow{
    QStringLiteral("Station list (XML), Enrol"),
    QStringLiteral(
        "each station's properties confirmed with OK, then Enrol: the three stations above"),
    [] { return stationListEnrolment(Path::ThroughTheDialog); }};
static const untouchedcases::Add listRow{
    QStringLiteral("Station list (XML), Enrol"),
    QStringLiteral("an untouched list of the three stations above"),
    [] { return stationListEnrolment(Path::AsShown); }};
static const untouchedcases::Add tagPropertiesRow{
    QStringLiteral("Tag properties (XML)"),
    QStringLiteral(
        "alarm priority 8, a report flag 2, an unknown combine code, more decimals than shown, "
        "blanks around the description, a field with no control"),
    [] { return tagProperties(); }};
static const untouchedcases::Add tagDialogRow{
    QStringLiteral("Tag editor (XML), Enrol"),
    QStringLiteral("each tag's properties confirmed with OK, then Enrol: the tag above"),
    [] { return tagEditorEnrolment(Path::ThroughTheDialog); }};
static const untouchedcases::Add tagListRow{QStringLiteral("Tag editor (XML), Enrol"),
                                            QStringLiteral("an untouched list of the tag above"),
                                            [] { return tagEditorEnrolment(Path::AsShown); }};
static const untouchedcases::Add listSteppingRow{
    QStringLiteral("Station list (XML), Enrol"),
    QStringLiteral("the properties dialog stepped down through the three stations above, then "
                   "OK"),
    [] { return stationListEnrolment(Path::SteppingInTheDialog); }};
static const untouchedcases::Add tagSteppingRow{
    QStringLiteral("Tag editor (XML), Enrol"),
    QStringLiteral("the tag properties stepped down through the tags above, then OK"),
    [] { return tagEditorEnrolment(Path::SteppingInTheDialog); }};
static const untouchedcases::Add listFileRow{
    QStringLiteral("Station list (XML), Save and Open, Enrol"),
    QStringLiteral("the three stations above (the name in Latin-1) saved to a list file and "
                   "opened again"),
    [] { return stationListEnrolment(Path::ThroughAListFile); }};
static const untouchedcases::Add tagListFileRow{
    QStringLiteral("Tag editor (XML), Save and Open, Enrol"),
    QStringLiteral("the tag above saved to a tag list file and opened again"),
    [] { return tagEditorEnrolment(Path::ThroughAListFile); }};

} // namespace xmlstationscases
} // namespace
