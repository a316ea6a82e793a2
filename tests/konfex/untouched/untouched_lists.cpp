// Copyright (c) Vistrel developers
// The round-trip rows of the station window, the list editors and the server program settings
// of the configuration program.
#include "untouchedcases.h"

#include "lists/ciweditor.h"
#include "lists/csveditor.h"
#include "lists/tageditor.h"
#include "lists/tagtablemodel.h"
#include "lists/tagrecord.h"
#include "lists/defaulttrendsettings.h"
#include "lists/trendmetatags.h"
#include "settings/alarmhandlersettings.h"
#include "settings/autoreportwidget.h"
#include "settings/communicatorsettings.h"
#include "settings/logfilewidget.h"
#include "settings/programparamdialog.h"
#include "stations/stationwidget.h"
#include "stations/stationwizard.h"

#include "data/dbmemory.h"
#include "data/stationrecord.h"
#include "wire/framereader.h"

#include "../lists/stationlisthostdouble.h"
#include "../settings/settingslink.h"
#include "relaybench.h"
#include "scriptedprompter.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {
namespace listscases {

using untouchedcases::Outcome;

// Loads deliberately odd texts into windows and dialogs, saves without editing, and compares what
// comes out with what went in. Each Add object joins a window's name and a list of the oddities to
// a lambda that runs the case and returns an Outcome: nothing sent, written, or failed. Most cases
// feed a response straight into the window, press its save control and pick the resulting request
// by the numbers below; others read the changed record or a callback. Because sending nothing is a
// pass, several cases first prove that the data was read or that a question was asked.
constexpr quint16 stationLinkSave = 347;
constexpr quint16 subStationSave = 329;
constexpr quint16 defaultTrendSave = 290;
constexpr quint16 metaTagSave = 296;
constexpr quint16 autoReportSave = 241;
constexpr quint16 ciwSave = 228;
constexpr quint16 programListUpdate = 192;
constexpr quint16 tagListImport = 161;

// Latin-1 is also what lastPayload decodes with, so loaded and sent texts are compared on the same
// footing.
QString text(const char *value)
{
    return QString::fromLatin1(value);
}

/// A relay over a connected link, for a user who holds the write right of each privilege.
std::unique_ptr<RelayBench> connectedBench(std::initializer_list<int> privileges)
{
    // Windows keep pointers to the relay and store inside the bench. Holding it by pointer keeps
    // those addresses fixed when it is returned, and callers declare it before the window so that
    // it is destroyed after it.
    auto bench = std::make_unique<RelayBench>();
    constexpr int readAndWrite = 3;
    for (const int privilege : privileges)
        bench->grant(privilege, readAndWrite);
    // A failed connection gives null, which callers must check before they use the bench.
    if (!bench->connect())
        return nullptr;
    return bench;
}

/// The text of the last request of that number: the payload after `before` 16-bit numbers (a
/// text counts as one when `textAt` names its place), unpacked when the level read at `levelAt`
/// is not 0. Null when nothing of that number was sent.
QString lastPayload(const RelayBench &bench, quint16 number, int before, int levelAt,
                    int textAt = -1)
{
    const QList<fake::ReceivedRequest> sent = bench.requests(number);
    if (sent.isEmpty())
        return {};
    wire::FrameReader reader = sent.last().reader();
    qint16 level = 0;
    // The reader only moves forward, so the fields before the payload must be read even when their
    // value is dropped. With before 3, levelAt 1 and textAt 2 it reads a number, the level and a
    // text, and then stands at the payload.
    for (int field = 0; field < before; ++field) {
        // The default of -1 matches no field, as counting starts at 0.
        if (field == textAt)
            reader.readString();
        else if (field == levelAt)
            level = reader.readInt16();
        else
            reader.readInt16();
    }
    const QByteArray payload = reader.readByteArray();
    // qUncompress expects the length header that qCompress writes, so a plain payload of level 0
    // must not go through it.
    return QString::fromLatin1(level == 0 ? payload : qUncompress(payload));
}

/// What went out, compared with what was loaded; nothing sent is a pass.
Outcome sentOrNothing(const QString &loaded, const QString &sent)
{
    return sent.isNull() ? untouchedcases::nothingSent() : untouchedcases::written(loaded, sent);
}

Outcome stationLink(const char *description)
{
    const auto bench = connectedBench({31});
    if (!bench)
        return untouchedcases::failed(text("no link"));
    StationWidget window(&bench->relay, &bench->store, text("12"));
    // The response is handed to the window directly, with status 0, so the loaded text is exactly
    // the one given here.
    window.responseStationLink(0, QByteArray(description));
    window.findChild<QPushButton *>(text("pbSave"))->click();
    // The click only starts the request; what the other end received is read after the link has
    // settled.
    bench->settle();
    // Always packed: the level is -1.
    const QList<fake::ReceivedRequest> sent = bench->requests(stationLinkSave);
    if (sent.isEmpty())
        return untouchedcases::nothingSent();
    wire::FrameReader reader = sent.last().reader();
    // Three 16-bit numbers stand before the packed bytes and are skipped in order.
    reader.readInt16();
    reader.readUInt16();
    reader.readInt16();
    return untouchedcases::written(text(description),
                                   QString::fromLatin1(qUncompress(reader.readByteArray())));
}

// The text splits at ";" into "12", "3|Weir|Sluice" and " Polder ". The middle part holds a
// reference and two free texts, which have to stay separate entries. The object is built before
// main creates the application, so the widgets must be made inside the lambda.
const untouchedcases::Add stationLinkFreeTexts{
    QStringLiteral("Station links"),
    QStringLiteral("two free texts in one list, blanks around a free text"),
    [] { return stationLink("12;3|Weir|Sluice; Polder "); }};
// The empty entry between 3 and 7 has to keep its place, or the references after it would move up.
// The fourth part, "further", is the one without a box.
const untouchedcases::Add stationLinkReferences{
    QStringLiteral("Station links"),
    QStringLiteral("pumped-from references, an empty reference, a part it has no box for"),
    [] { return stationLink("12;3||7;5|Polder;further"); }};

const untouchedcases::Add subStations{
    QStringLiteral("Sub-station table"),
    QStringLiteral(
        "blanks around a name, fields it has no column for, more decimals, a five-field row"),
    [] {
        const auto bench = connectedBench({31});
        if (!bench)
            return untouchedcases::failed(text("no link"));
        StationWidget window(&bench->relay, &bench->store, text("12"));
        // Rows are separated by ";" and fields by "|". The first row has eight fields and the
        // second five, so a save that writes a fixed number of columns would change at least one
        // of them.
        const char *rows = " Gemaal 1 |Dijkweg 1 |52.123456789|4.1|PIC1.TOF|BAG1|x|y;"
                           "Sub2|a|b|c|d";
        window.responseDgIni(0, QByteArray(rows));
        // Without this check, rows that were never read would send nothing and count as a pass.
        if (window.rows().size() != 2)
            return untouchedcases::failed(text("the rows were not read"));
        window.findChild<QPushButton *>(text("enrollButton"))->click();
        bench->settle();
        // Here the level is the second field and a text the third, directly before the payload.
        return sentOrNothing(text(rows), lastPayload(*bench, subStationSave, 3, 1, 2));
    }};

const untouchedcases::Add defaultTrends{
    QStringLiteral("Default trend settings"),
    QStringLiteral("trend and station references, 9 decimals, both axis sides, flags of 2, a "
                   "colour keyword in another case, an unset colour, blanks around a bound, a "
                   "trend number it has no item for, a further field, the server's order"),
    [] {
        const auto bench = connectedBench({3});
        if (!bench)
            return untouchedcases::failed(text("no link"));
        // Four records separated by "|". The first has thirteen fields, the last being "x", and
        // the others twelve. Their second fields run 1, 99, 2, 4, so a save that sorts by that
        // number would also show up as a change.
        const char *records = "T9;1;Green;0.12345; 5 ;2;12;2;level;1;1;9;x|"
                              ";99;#ffffff;;;0;;0;X;0;0;0|"
                              "102;2;#2aa14b;0;800;0;1;0;FLOW;0;1;0|;4;;;;0;;0;;0;0;0";
        konfex::DefaultTrendSettings dialog(&bench->relay);
        dialog.responseDefaultTrends(0, QByteArray(records));
        // Looked at, not changed.
        dialog.findChild<QListWidget *>()->setCurrentRow(1);
        // Going to the second row and back makes the dialog leave an item it has shown, the moment
        // at which a form might write its own rendering of the values back.
        dialog.findChild<QListWidget *>()->setCurrentRow(0);
        ScriptedPrompter prompter;
        // The answer is set up before the click, because a question raised during the click must
        // already find it.
        prompter.answerDialog(QMessageBox::Yes);
        dialog.findChild<QPushButton *>(text("pbApply"))->click();
        bench->settle();
        return sentOrNothing(text(records), lastPayload(*bench, defaultTrendSave, 2, 1));
    }};

const untouchedcases::Add metaTags{
    QStringLiteral("Trend metatags"),
    QStringLiteral("a name in lower case, blanks around a name, a name longer than typing takes"),
    [] {
        const auto bench = connectedBench({3});
        if (!bench)
            return untouchedcases::failed(text("no link"));
        // The last name has 23 characters. Names that arrive from the server do not pass through
        // the typing limits, so saving must neither shorten them nor change their case or blanks.
        const char *names = "level| FLOW |NIVEAU_KELDER_POMPPUT_X";
        konfex::TrendMetaTags dialog(&bench->relay);
        dialog.responseTrendMetaTags(0, QByteArray(names));
        // Looked at, not changed.
        dialog.findChild<QListWidget *>()->setCurrentRow(1);
        ScriptedPrompter prompter;
        prompter.answerDialog(QMessageBox::Yes);
        dialog.findChild<QPushButton *>(text("pbApply"))->click();
        bench->settle();
        return sentOrNothing(text(names), lastPayload(*bench, metaTagSave, 2, 1));
    }};

const untouchedcases::Add autoReports{
    QStringLiteral("Automatic reports"),
    QStringLiteral("a flag of 2, a number written \"01\", types it has no owner text for, "
                   "addresses separated by \",\" and with blanks"),
    [] {
        const auto bench = connectedBench({35});
        if (!bench)
            return untouchedcases::failed(text("no link"));
        // Two entries of eleven fields each. "01" is the fifth field of the first entry and the
        // flag of 2 the sixth of the second; turning them into a number or a yes/no value and back
        // would give "1" for both.
        const char *entries = "ALL_L;001_Daily levels;ALLUSERS;rep;01;0;0;0;1;0;a@x.nl,b@x.nl|"
                              "A_1;Availability;AUTOMATIC;rep;0;2;0;1;1;0; c@x.nl ";
        konfex::AutoReportWidget window(&bench->relay, &bench->store);
        window.responseAutoReportSettings(0, QByteArray(entries));
        // Entries that failed to load would send nothing and look like a pass, so the count is
        // checked first.
        if (window.loadedEntries().size() != 2)
            return untouchedcases::failed(text("the entries were not read"));
        ScriptedPrompter prompter;
        prompter.answerDialog(QMessageBox::Yes);
        window.Bewaren();
        bench->settle();
        return sentOrNothing(text(entries), lastPayload(*bench, autoReportSave, 2, 1));
    }};

const untouchedcases::Add ciwEditor{
    QStringLiteral("CIW editor"),
    QStringLiteral("blanks around a text, more decimals, a number written \"07\", fields it has "
                   "no column for"),
    [] {
        const auto bench = connectedBench({32});
        if (!bench)
            return untouchedcases::failed(text("no link"));
        bench->store.setStation(text("7"), StationRecord());
        // One line of fourteen fields with its line end. "07" and "1.50" keep their value but not
        // their spelling when they go through a number, and "extra" lies past the known columns.
        const char *points = "1,07,1,A,, first ,155000.123456,463000,,1.50,,,,extra\r\n";
        konfex::CIWEditor editor(&bench->relay, &bench->store);
        editor.responseCIWInfo(0, QByteArray(points));
        ScriptedPrompter prompter;
        prompter.answerDialog(QMessageBox::Yes);
        editor.Doorvoeren();
        bench->settle();
        // A question proves that the enrolment really ran, so that nothing sent can be taken as
        // nothing changed.
        if (prompter.questions().isEmpty())
            return untouchedcases::failed(text("the enrolment asked and told nothing"));
        // In this request the text comes before the level, the reverse of the sub-station table.
        return sentOrNothing(text(points), lastPayload(*bench, ciwSave, 3, 2, 1));
    }};

/// Opens a server program's settings on its list, presses OK and gives what went out.
template<typename Dialog>
Outcome programSettings(const QString &program, const QByteArray &list, const char *okButton)
{
    SettingsLink link;
    if (!link.client)
        return untouchedcases::failed(text("no link"));
    // Both lists are put in place before the dialog is built, so that they are there when it asks
    // for them.
    link.lists.insert(text("MODEM"), "[mdm\\Hayes.ini]|INIT1|ATZ|INIT2|ATE0");
    link.lists.insert(program, list);
    Dialog dialog(link.at(0), true);
    // qWaitFor keeps the event loop running, which the reply needs in order to arrive, and gives
    // false on a timeout. Pressing OK earlier would test a dialog that has not been filled yet.
    if (!QTest::qWaitFor([&dialog] { return dialog.listArrived(); }))
        return untouchedcases::failed(text("the list did not arrive"));
    // The dialog's type depends on the template parameter, so the word template is needed for the
    // compiler to read the angle bracket as an argument list.
    dialog.template findChild<QPushButton *>(QLatin1String(okButton))->click();
    const QList<fake::ReceivedRequest> sent = link.requestsSoFar(programListUpdate);
    if (sent.isEmpty())
        return untouchedcases::nothingSent();
    // The loaded side is an empty text instead of the list, so anything in the first part of the
    // update stands out as a difference.
    return untouchedcases::written(QString(),
                                   QString::fromLatin1(SettingsLink::update(sent.last()).first));
}

// Sections end at ";" and start with their name, followed by keys and values in turn, all
// separated by "|". An empty value therefore still needs its separator, as after EXCLUDE, or the
// keys and values behind it would change places. Among the oddities are TRENDDAYS with "07",
// PARITY with "e" and CLEANSTART with 2.
const untouchedcases::Add communicator{
    QStringLiteral("Communicator (General Port Settings and the other pages)"),
    QStringLiteral("blanks around a text, a number written \"07\", a parity in lower case, a "
                   "device in another case, an empty option with a catalogue default, an unknown"
                   " key, a flag of 2"),
    [] {
        return programSettings<konfex::CommunicatorSettings>(
            text("COMMUNICATOR"),
            "NETWERK|DRIVE|D:|ROOTDIR|\\comm|DRIVE_RDD|E:|ROOTDIR_RDD|\\rdd|LOGDRIVE|D:|LOGROOT|"
            "\\log|COM_START|M|TRENDDAYS|07|HOST| srv |EIGEN|1|TESTDIAL|0|REPORTDIR|\\rep|EXCLUDE||"
            "TMXCP|0|WAIT|5|CLEANMTCALARMS|0|NIEUW|x;"
            "POORT|SOFTRING|2|BAUDRATE|9600|DATABITS||PARITY|e|STOPBITS|1"
            "|DEVICE1|modem/u1|COM1|0|DEVICE2|Serieel|COM2|2;"
            "PROTOCOL|OVERRULE|1|BAUDRATE1|600|DIALOUT1|0|COM1|0"
            "|BAUDRATE2|19200|DATABITS2||PARITY2|o|STOPBITS2|1|COM2|2|C02P01|modbus|C02P02|E&H;"
            "MODEM|INIT|ATZ<sep>ATE0|V23|ATB2;"
            "VELTRANE|LOCATION|900|LOC_TIMEOUT|0300|PIC_TIMEOUT|150|CHOPMCC|1024|TRENDGAP|24"
            "|TREND_INTERVAL|5|HISTALARM|3|MULTIPICTURE|1|CLEANSTART|2|FAILSAFE|0|CHANNEL|1"
            "|ALARMPRIO|0|A8050AUTO|0|TIME|0|DIRECTDIAL|0|CONNECTSTATUS|0|EQUALTBOX|0|MAXCONNECT|3;"
            "PHYSICAL|COM1|Standard|COM3|modem|COM12|spare|COM4|",
            "pbOk");
    }};

// Uses the same list layout as the communicator. "03" for COM, "60.50" for MASTERALIVE and 2 for
// EMAIL and SMS would each come out differently after a trip through a number or a check box. The
// recovery text ends in a blank that trimming would remove.
const untouchedcases::Add alarmHandler{
    QStringLiteral("Alarm handler settings"),
    QStringLiteral("blanks around a text, a port written \"03\", a modem type its list does not "
                   "offer, flags of 2, an unknown key, more decimals"),
    [] {
        return programSettings<konfex::AlarmHandlerSettings>(
            text("ALARMHANDLER"),
            "NETWERK|DRIVE|D:|ROOTDIR|\\alarm|HOST| srv |MASTERALIVE|60.50|SLAVEALIVE|120"
            "|ALMEMLINDRIVE|D:|ALMEMLINROOTDIR|\\almem|SMSINDRIVE|D:|SMSINROOTDIR|\\sms|NIEUW|x;"
            "LOGING|DRIVE|D:|PATH|\\log;"
            "PRINTER|COM|03|INITSTRING|AT&F|MODEMTYPE|Unknown modem|EMAIL|2|SMS|2|SMSDIRECT|0"
            "|MTC_COM|0|DEBUG|0|REDUNDANT|0|MASTER|1|DOORMELDEN|1|BAUDRATE|1200;"
            "TESTALARM|AAN|1|TELEFOONNR|0612|TEXT| test |TEXTINFO|info;"
            "MODALARM_T2|WATCHDOG_AKTIEF|1|WATCHDOG_TIME|300;TELEFOONCENTRALE|SMS|+31;"
            "ALARMEN|BEVESTIGEN|1|BEVESTIG_ACK|0|BEVESTIG_POORT|0;"
            "STORINGEN|DIFFERENTIATIE|0|STANDAARDTEKST|1|DATUMLOKATIEMELDING|1"
            "|LOKATIEMELDINGDATUM|0|LOKATIEDATUMMELDING|0|ALARMDOORMELDENNEW|1|STARTSTOPDIENST|0"
            "|AFGEVALLENALARMENDOORMELDEN|0|HERSTELMELDING|Hersteld: ;"
            "PHYSICAL|COM1|Standard port|COM2||COM3|modem|COM12|spare",
            "okButton");
    }};

const untouchedcases::Add pelgrin{
    QStringLiteral("The third program's settings (program parameter dialog)"),
    QStringLiteral("a key in lower case, a baud rate its list does not offer, a parity in lower "
                   "case, blanks around a text, an empty value, an unknown section"),
    [] {
        const QString list =
            text("POORT|COM1|0|DEVICE1|modem/u1|COM2|1|DEVICE2|SERIEEL|LINE2| 0612 ;"
                 "PROTOCOL|baudrate1|600|PARITY1|e|DATABITS1||STOPBITS1|1|COM1|0;"
                 "ALGEMEEN|HOST| srv |WAIT|05;EIGEN|X|y");
        // This dialog takes its list in the constructor and gives the result through paramList, so
        // the case needs no link.
        konfex::ProgramParamDialog dialog(list, text("PELGRIN"));
        if (!dialog.context())
            return untouchedcases::failed(text("no pages for the program"));
        dialog.show();
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        // A refused OK leaves the dialog without an accepted result. Reporting that as a failure
        // keeps it from passing as an unchanged list.
        if (dialog.result() != QDialog::Accepted)
            return untouchedcases::failed(text("OK was refused"));
        // The lists are compared only when the dialog itself reports changes; otherwise there
        // would be nothing to send.
        return dialog.hasChanges() ? untouchedcases::written(list, dialog.paramList())
                                   : untouchedcases::nothingSent();
    }};

const untouchedcases::Add logFiles{
    QStringLiteral("Log files"), QStringLiteral("an output folder with blanks around it"), [] {
        konfex::DBMemory store;
        konfex::LogFileHost host;
        host.outputDir = text(" /tmp/logs ");
        QString chosen;
        // The callback is set before the host is handed to the dialog. It writes to a local
        // declared ahead of the dialog, which therefore still exists whenever the dialog calls it.
        host.setOutputDir = [&chosen](const QString &dir) { chosen = dir; };
        konfex::LogFileWidget dialog(nullptr, &store, host);
        dialog.findChild<QPushButton *>(text("pbClose"))->click();
        // A null text means that closing did not store a folder at all, which counts as nothing
        // sent.
        return chosen.isNull() ? untouchedcases::nothingSent()
                               : untouchedcases::written(host.outputDir, chosen);
    }};

const untouchedcases::Add tagEditor{
    QStringLiteral("Tag editor"),
    QStringLiteral("blanks around a description, an item in lower case, more decimals"), [] {
        const auto bench = connectedBench({34});
        if (!bench)
            return untouchedcases::failed(text("no link"));
        TagRecord tag;
        tag.setRecordNr(text("1"));
        tag.setRtuName(text("Gemaal"));
        tag.setItem(text("001"));
        tag.setSubItem(text("level"));
        tag.setDescription(text(" Niveau kelder "));
        tag.setHmiMin(text("0.123456"));
        tag.setUnit(text(" m "));
        // The expected text is the record's own CSV line, so the comparison covers every field the
        // line carries and not just the odd ones set above.
        const QString loaded = tag.toCsvLine();
        QWidget area;
        auto *editor = new TagEditor({tag}, 7, text("Gemaal"), &bench->relay, &area);
        ScriptedPrompter prompter;
        prompter.answerDialog(QMessageBox::Yes);
        // The choice is looked up in the editor's own translation context, so it stays equal to
        // the editor's text when a translation is loaded.
        prompter.answerText(
            QCoreApplication::translate("konfex::TagEditor", "Only apply changes if necessary"));
        editor->findChild<QPushButton *>(text("enrollButton"))->click();
        bench->settle();
        if (prompter.questions().isEmpty())
            return untouchedcases::failed(text("the enrolment asked and told nothing"));
        // Four fields precede the payload here, and the level is the last of them.
        return sentOrNothing(loaded, lastPayload(*bench, tagListImport, 4, 3));
    }};

const untouchedcases::Add tagProperties{
    QStringLiteral("Tag properties (of the tag editor)"),
    QStringLiteral("flags of 2, an alarm priority its buttons do not offer, a combination code "
                   "in lower case, blanks around a description, an empty flag"),
    [] {
        TagRecord tag;
        tag.setRecordNr(text("1"));
        tag.setRtuName(text("Gemaal"));
        tag.setItem(text("001"));
        tag.setSubItem(text("level"));
        tag.setDescription(text(" Niveau kelder "));
        tag.setAlarmPriority(text("7"));
        tag.setSumDivide(text("1x"));
        tag.setSetpoint(text("2"));
        const QString loaded = tag.toCsvLine();
        // Without a relay nothing can be sent, so this case reads the result back from the
        // editor's row.
        TagEditor editor({tag}, 7, text("Gemaal"), nullptr, nullptr);
        ScriptedPrompter prompter;
        // Runs while the properties dialog is open: it presses OK and passes on the result the
        // dialog then has.
        prompter.answerDialog([](QDialog &dialog) {
            dialog.findChild<QPushButton *>(text("okButton"))->click();
            return dialog.result();
        });
        // A double click on the row, as the table reports it.
        QMetaObject::invokeMethod(&editor, "itemDoubleClicked",
                                  Q_ARG(QModelIndex, editor.model()->index(0, 0)));
        if (prompter.questions().size() != 1)
            return untouchedcases::failed(text("the properties did not open"));
        TagRecord written;
        // getTag fills the record only as far as the row holds one, so its answer is checked
        // before the comparison.
        if (!editor.getTag(0, written))
            return untouchedcases::failed(text("the row holds no tag"));
        return untouchedcases::written(loaded, written.toCsvLine());
    }};

const untouchedcases::Add stationList{
    QStringLiteral("Station list (record mode)"),
    QStringLiteral("blanks around a name, a protocol in lower case, a plant number written "
                   "\"0100\", a time that is not on the hour"),
    [] {
        StationRecord record;
        record.setRecordNumber(1);
        record.setName(text(" Gemaal Noord "));
        record.setProtocol(text("comli"));
        record.setPlantNumber(text("0100"));
        record.setConnectionTime1(text("02:35"));
        record.setGroup(text("Polders|Noord"));
        auto host = std::make_unique<StationListHostDouble>();
        host->stationMap.insert(1, record);
        // The plain pointer is taken before the host moves into the editor, which owns it from
        // then on. It may be used only while the editor exists.
        StationListHostDouble *sent = host.get();
        CSVEditor editor(std::move(host));
        // The editor lives on the stack, so deleting itself on close would destroy it twice.
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        ScriptedPrompter prompter;
        prompter.answerDialog(QMessageBox::Yes);
        editor.Doorvoeren();
        if (prompter.questions().isEmpty())
            return untouchedcases::failed(text("the enrolment asked and told nothing"));
        // The sent lines are joined into one text, so a second line for the single station would
        // also show as a difference.
        return sent->sent.isEmpty() ? untouchedcases::nothingSent()
                                    : untouchedcases::written(record.toCsvLine(),
                                                              sent->sent.join(QLatin1Char('\n')));
    }};

const untouchedcases::Add stationWizard{
    QStringLiteral("Station wizard (properties of a station)"),
    QStringLiteral("a template in another case and with an extension, a protocol in lower case, "
                   "blanks around a name, a connection time that is not on the hour, coordinates"
                   " with more decimals"),
    [] {
        // The map holds upper-case names, while the record below says "comli" and "gemaal.csv".
        // The wizard has to find the template without writing its own spelling back.
        const QMap<QString, QStringList> templates{{text("COMLI"), {text("GEMAAL")}}};
        StationRecord record;
        record.setRecordNumber(4);
        record.setName(text(" Gemaal Oost "));
        record.setPlantNumber(text("4"));
        record.setScadaId(text("004"));
        record.setProtocol(text("comli"));
        record.setTemplateName(text("gemaal.csv"));
        record.setConnectionTime1(text("02:35"));
        record.setGroup(text("Stad"));
        record.setCoordinates(text("52.123456789"), text("6.1"));
        // Taken before the wizard starts, because the wizard gets a pointer to this same record
        // and may change it.
        const QString loaded = record.toCsvLine();
        StationWizard wizard(&templates, &record, {text("Stad")}, 4);
        // A QWizard that has not been shown has no current page; restart puts it on the first one,
        // so that next has somewhere to start from.
        wizard.restart();
        // nextId gives -1 on the final page, so every page on the route is entered and left as if
        // the user had clicked through.
        while (wizard.nextId() != -1) {
            const int page = wizard.currentId();
            wizard.next();
            // A page that fails its validation stays current. Without this check the loop would
            // never end.
            if (wizard.currentId() == page)
                return untouchedcases::failed(text("a page refused to be left"));
        }
        wizard.accept();
        // The outcome is read from the record itself, so there is no separate case for nothing
        // sent: an unchanged record gives two equal lines.
        return untouchedcases::written(loaded, record.toCsvLine());
    }};

} // namespace listscases
} // namespace
