// Copyright (c) Vistrel developers
// The station properties dialog on the fixture catalogue: fields by protocol and transport,
// what it loads and stores, and stepping through the editor's rows.
#include "editors/configstationproperties.h"
#include "editorhostdouble.h"
#include "stationpropertiesfixture.h"

#include "data/dbmemory.h"
#include "editors/configstationeditor.h"
#include "editors/stationcolumns.h"
#include "protocols/protocolcatalogue.h"
#include "records/stationconfiguration.h"
#include "scriptedprompter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

#include "testtext.h"

using konfex::ConfigStationEditor;
using konfex::ConfigStationProperties;

namespace {

// Looks a widget up by its object name and stops the whole test program with qFatal when there is
// none, so callers use the result without a null check. findChild also filters by type: T must be
// the widget's class or a base of it, which is how shown() can ask for a plain QWidget.
template<typename T> T *field(QObject &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

QString text(QObject &dialog, const char *name)
{
    return field<QLineEdit>(dialog, name)->text();
}

// isHidden reads the field's own hidden flag. isVisible would be no use here: it is false for all
// children of a dialog that is not on screen, and these tests never call show on it.
bool shown(QObject &dialog, const char *name)
{
    return !field<QWidget>(dialog, name)->isHidden();
}

// Joins each entry's label to the code behind it, so one comparison covers order, label and stored
// value. An entry without a label comes out with nothing before the sign, as in "=NOT_USED".
QStringList items(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
    return texts;
}

using stationpropertiesfixture::alphaStation;
using stationpropertiesfixture::propertyGroups;
using stationpropertiesfixture::propertyTemplates;
using stationpropertiesfixture::TwoStationEditor;

} // namespace

// Tests the dialog from outside: a station goes in through the constructor or setConfigStation,
// widgets are found by object name and changed, and getConfigStation gives the result. The two
// numbers passed to the constructor are the position and the total shown in lbXOfY. The last
// argument is the editor whose rows the dialog steps through; with a null editor the fields still
// load and store, but adding and duplicating are refused.
class tst_ConfigStationProperties : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void freshStationShowsTheCataloguesDefaults();
    void protocolOptionsLoadAndStore();
    void protocolWithoutObjectStoresNoOptions();
    void transportFieldsFollowTheTransport();
    void fieldsLoadAndStoreTheirOwnValues();
    void templateIsSelectedByName_data();
    void templateIsSelectedByName();
    void alarmCode_data();
    void alarmCode();
    void groups();
    void whatTheUserChangesIsStored();
    void steppingWritesStationsBack();
    void newAndDuplicateAddRows();
    void refusesNumbersThatDoNotRead_data();
    void refusesNumbersThatDoNotRead();
};

// QtTest runs this before each test function and each data row. The catalogue has to be in place
// before a dialog is built, because the dialog takes its protocols, transports and default values
// from it. A failure here keeps the test itself from running.
void tst_ConfigStationProperties::init()
{
    QVERIFY(protocols::ProtocolCatalogue::installFile(
        QFINDTESTDATA("../../fixtures/protocols/catalogue.json")));
}

// The catalogue is installed through a static call and outlives a single test, so it is taken out
// again afterwards and the next init starts from nothing.
void tst_ConfigStationProperties::cleanup()
{
    protocols::ProtocolCatalogue::install(nullptr);
}

// A default-constructed station names no protocol, so the dialog settles on the first entry,
// ALPHA, and fills its fields. Unlike a station that is already held, a fresh one gets the shown
// default stored: NODENUMBER becomes "3" without anyone typing it.
void tst_ConfigStationProperties::freshStationShowsTheCataloguesDefaults()
{
    ConfigStationProperties dialog(StationConfiguration(), 1, 1, propertyGroups,
                                   propertyTemplates, nullptr);
    QCOMPARE(items(field<QComboBox>(dialog, "cbProtocol")),
             (QStringList{s("Alpha=ALPHA"), s("No object=NULLOBJ"), s("Plain=PLAIN")}));
    // NOT_USED has an empty label and sits at index 0, which is also where an unknown transport
    // code ends up in transportFieldsFollowTheTransport.
    QCOMPARE(items(field<QComboBox>(dialog, "cbTransportType")),
             (QStringList{s("=NOT_USED"), s("Serial=SER"), s("Unmanaged=NOOBJ")}));
    QVERIFY(shown(dialog, "leNodeNumber"));
    QCOMPARE(text(dialog, "leNodeNumber"), QStringLiteral("3"));
    QVERIFY(shown(dialog, "cbType"));
    QCOMPARE(items(field<QComboBox>(dialog, "cbType")),
             (QStringList{s("Fast=1"), s("Slow=2"), s("Auto=Auto")}));
    // TYPE has choices but no default, so nothing is selected. Index -1 must stay distinct from
    // the first entry, or "Fast" would be stored for a station nobody gave a type.
    QCOMPARE(field<QComboBox>(dialog, "cbType")->currentIndex(), -1);
    QVERIFY(!shown(dialog, "lePassword"));
    QVERIFY(!shown(dialog, "leConnectionAddress"));
    QCOMPARE(field<QComboBox>(dialog, "cbGroup")->currentText(), QStringLiteral("Main"));
    QCOMPARE(field<QComboBox>(dialog, "cbAlarmCode")->currentText(),
             QStringLiteral("Use template setting (Default)"));
    // Index 0 is the template setting, which leaves indexes 1 to 99 for the codes themselves; the
    // index equals the code, so code 7 is entry 7.
    QCOMPARE(field<QComboBox>(dialog, "cbAlarmCode")->count(), 100);
    QCOMPARE(text(dialog, "leInterval"), QStringLiteral("0"));
    QCOMPARE(text(dialog, "leConnectionTime1"), QString());
    QCOMPARE(field<QListWidget>(dialog, "lwTemplates")->currentItem()->text(),
             QStringLiteral("PUMP"));
    QCOMPARE(field<QLabel>(dialog, "lbXOfY")->text(), QStringLiteral("1 / 1"));
    // The echo mode hides the characters on screen only; text() still returns the real password,
    // which the test for NULLOBJ relies on.
    QCOMPARE(field<QLineEdit>(dialog, "lePassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(field<QLineEdit>(dialog, "lePPPPassword")->echoMode(), QLineEdit::Password);

    StationConfiguration stored;
    QVERIFY(dialog.getConfigStation(stored));
    QCOMPARE(stored.protocol(), std::string("ALPHA"));
    QCOMPARE(stored.option("NODENUMBER"), std::string("3")); // the default is stored
    // Counting the key tells an absent option from one stored with an empty value, which comparing
    // the option's text could not do.
    QCOMPARE(stored.stationParams().count("TYPE"), size_t(0)); // no type chosen
    QCOMPARE(stored.communicationDevice(), std::string("NOT_USED"));
    QCOMPARE(stored.templateName(), std::string("PUMP"));
    QCOMPARE(stored.groupName(), QStringLiteral("Main"));
}

// A value the station holds goes before the catalogue's default: the node number reads 8, not 3.
// For TYPE the stored "2" is the code behind the entry, so the box shows "Slow", and choosing
// index 2 stores that entry's code, "Auto".
void tst_ConfigStationProperties::protocolOptionsLoadAndStore()
{
    StationConfiguration station = alphaStation(4, QStringLiteral("Gemaal"));
    station.setStationParam("NODENUMBER", "8");
    station.setStationParam("TYPE", "2");
    ConfigStationProperties dialog(station, 1, 1, propertyGroups, propertyTemplates, nullptr);
    QCOMPARE(text(dialog, "leNodeNumber"), QStringLiteral("8"));
    QCOMPARE(field<QComboBox>(dialog, "cbType")->currentText(), QStringLiteral("Slow"));
    field<QComboBox>(dialog, "cbType")->setCurrentIndex(2);
    StationConfiguration stored;
    dialog.getConfigStation(stored);
    QCOMPARE(stored.option("TYPE"), std::string("Auto"));
    QCOMPARE(stored.option("NODENUMBER"), std::string("8"));

    // Switching the protocol rebuilds fields and templates from the new protocol.
    field<QComboBox>(dialog, "cbProtocol")->setCurrentIndex(2);
    QVERIFY(!shown(dialog, "leNodeNumber"));
    // The field is emptied as well as hidden. If the 8 stayed behind in the hidden field, it could
    // turn up again under a protocol that does use a node number.
    QCOMPARE(text(dialog, "leNodeNumber"), QString());
    QVERIFY(!shown(dialog, "cbType"));
    QCOMPARE(field<QListWidget>(dialog, "lwTemplates")->count(), 1); // the "CSV" list
}

// Shows that a visible field does not imply a stored option: the password field is filled with the
// catalogue's "secret", yet the station comes back with the protocol NULLOBJ and no PASSWORD key
// at all.
void tst_ConfigStationProperties::protocolWithoutObjectStoresNoOptions()
{
    StationConfiguration station = alphaStation(4, QStringLiteral("Gemaal"));
    station.setProtocol("NULLOBJ");
    ConfigStationProperties dialog(station, 1, 1, propertyGroups, propertyTemplates, nullptr);
    QVERIFY(shown(dialog, "lePassword"));
    QCOMPARE(text(dialog, "lePassword"), QStringLiteral("secret"));
    StationConfiguration stored;
    dialog.getConfigStation(stored);
    QCOMPARE(stored.protocol(), std::string("NULLOBJ"));
    QCOMPARE(stored.stationParams().count("PASSWORD"), size_t(0));
}

// Follows one station through three transports: SER with fields of its own, NOOBJ without an
// object, and a code the catalogue does not know. The baud rate comes from the station, the
// address 0612 from the catalogue, and parity starts unselected because neither gives one.
void tst_ConfigStationProperties::transportFieldsFollowTheTransport()
{
    StationConfiguration station = alphaStation(4, QStringLiteral("Gemaal"));
    station.setCommunicationDevice("SER");
    station.setStationParam("BAUDRATE", "9600");
    ConfigStationProperties dialog(station, 1, 1, propertyGroups, propertyTemplates, nullptr);
    QVERIFY(shown(dialog, "leConnectionAddress"));
    QCOMPARE(text(dialog, "leConnectionAddress"), QStringLiteral("0612"));
    QCOMPARE(field<QComboBox>(dialog, "cbBaudRate")->currentText(), QStringLiteral("9600"));
    QCOMPARE(field<QComboBox>(dialog, "cbParity")->currentIndex(), -1);
    QVERIFY(!shown(dialog, "cbStopBits"));
    // Index 1 carries the code "E"; the code is what lands in PARITY.
    field<QComboBox>(dialog, "cbParity")->setCurrentIndex(1);
    StationConfiguration stored;
    dialog.getConfigStation(stored);
    // The catalogue's address, shown in the empty field, is not the station's until typed.
    QCOMPARE(stored.connectionAddress(), std::string());
    QCOMPARE(stored.option("PARITY"), std::string("E"));

    field<QComboBox>(dialog, "cbTransportType")->setCurrentIndex(2); // no object
    QVERIFY(!shown(dialog, "cbBaudRate"));
    field<QLineEdit>(dialog, "leConnectionAddress")->setText(QStringLiteral("1.2.3.4"));
    dialog.getConfigStation(stored);
    QCOMPARE(stored.communicationDevice(), std::string("NOOBJ"));
    QCOMPARE(stored.connectionAddress(), std::string()); // not written back

    station.setCommunicationDevice("UNKNOWN");
    // Loading another station into the open dialog has to reset the transport box too. The unknown
    // code finds no entry and falls back to index 0 instead of leaving the previous choice, index
    // 2, in place.
    dialog.setConfigStation(station);
    QCOMPARE(field<QComboBox>(dialog, "cbTransportType")->currentIndex(), 0);
}

// Changes a few fields and checks that the neighbours keep their values: the alarm, the maximum
// communication time, the firmware and the id come back as they went in. getConfigStation itself
// refuses nothing; text that does not read becomes 0 here, and the refusal belongs to
// typedProblem, accept and stepping.
void tst_ConfigStationProperties::fieldsLoadAndStoreTheirOwnValues()
{
    StationConfiguration station = alphaStation(4, QStringLiteral("Gemaal"));
    station.setCommunicationWarning("01:00");
    station.setCommunicationAlarm("04:00");
    station.setMaxCommunicationTime("300");
    // Collect times are minutes since midnight: 60, 120 and 180 show as 01:00, 02:00 and 03:00.
    station.addDataCollectTime(60);
    station.addDataCollectTime(120);
    station.addDataCollectTime(180);
    station.setFirmware("2.1");
    ConfigStationProperties dialog(station, 1, 1, propertyGroups, propertyTemplates, nullptr);
    QCOMPARE(text(dialog, "leCommunicationWarningW1"), QStringLiteral("01:00"));
    QCOMPARE(text(dialog, "leCommunicationWarningW1xN"), QStringLiteral("04:00"));
    QCOMPARE(text(dialog, "leConnectionTime2"), QStringLiteral("02:00"));
    field<QLineEdit>(dialog, "leCommunicationWarningW1")->setText(QStringLiteral("02:00"));
    field<QLineEdit>(dialog, "leConnectionTime1")->setText(QStringLiteral("7:05"));
    field<QLineEdit>(dialog, "leConnectionTime2")->setText(QStringLiteral("7"));
    field<QLineEdit>(dialog, "leOffset")->setText(QStringLiteral("x"));
    StationConfiguration stored;
    dialog.getConfigStation(stored);
    QCOMPARE(stored.communicationWarning(), std::string("02:00"));
    QCOMPARE(stored.communicationAlarm(), std::string("04:00"));
    QCOMPARE(stored.maxCommunicationTime(), std::string("300"));
    // "7:05" is 7 * 60 + 5 = 425. "7" has no minutes and gives 0, but it keeps its place in the
    // list, so the untouched 180 stays third instead of moving up.
    QCOMPARE(stored.dataCollectTimes(), (std::vector<int>{425, 0, 180}));
    QCOMPARE(stored.offset(), 0);
    QCOMPARE(stored.firmware(), std::string("2.1"));
    QCOMPARE(stored.id(), 4);
}

// The stored name loses its extension and is then matched without regard to case: "Pump.atf"
// becomes "Pump" and finds PUMP. A dot in first position does not start an extension, so ".atf"
// stays whole and matches no entry, as does a name that is not in the list.
void tst_ConfigStationProperties::templateIsSelectedByName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("selected");
    QTest::newRow("extension cut, any case") << s("Pump.atf") << s("PUMP");
    QTest::newRow("dot first kept") << s(".atf") << s("");
    QTest::newRow("unknown") << s("OTHER") << s("");
}

void tst_ConfigStationProperties::templateIsSelectedByName()
{
    QFETCH(QString, stored);
    QFETCH(QString, selected);
    StationConfiguration station = alphaStation(4, QStringLiteral("Gemaal"));
    station.setTemplateName(stored.toStdString());
    ConfigStationProperties dialog(station, 1, 1, propertyGroups, propertyTemplates, nullptr);
    // A name without a match leaves the list with no current item, hence the null check below. It
    // must not fall back to the first entry, as a fresh station does, because the dialog would
    // then show a template the station does not have.
    const QListWidgetItem *item = field<QListWidget>(dialog, "lwTemplates")->currentItem();
    QCOMPARE(item ? item->text() : QString(), selected);
}

// Codes are matched as the list writes them, not as numbers: "07" would read as 7 but selects
// entry 0. "100" is one past the last entry and falls back to 0 as well.
void tst_ConfigStationProperties::alarmCode_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("index");
    QTest::newRow("7") << s("7") << 7;
    QTest::newRow("07") << s("07") << 0;
    QTest::newRow("100") << s("100") << 0;
    QTest::newRow("empty") << s("") << 0;
}

void tst_ConfigStationProperties::alarmCode()
{
    QFETCH(QString, option);
    QFETCH(int, index);
    StationConfiguration station = alphaStation(4, QStringLiteral("Gemaal"));
    station.setStationParam("Alarmcode", option.toStdString());
    ConfigStationProperties dialog(station, 1, 1, propertyGroups, propertyTemplates, nullptr);
    QCOMPARE(field<QComboBox>(dialog, "cbAlarmCode")->currentIndex(), index);
    QCOMPARE(field<QComboBox>(dialog, "cbAlarmCode")->itemText(7), QStringLiteral("alarmcode 7"));
}

// The group box takes free text besides its list. A group that is not offered is still shown and
// kept, new text is stored as typed, bar included, and an empty text turns into "Main", the group
// a fresh station gets.
void tst_ConfigStationProperties::groups()
{
    StationConfiguration station = alphaStation(4, QStringLiteral("Gemaal"));
    station.setGroupName(QStringLiteral("Elders"));
    ConfigStationProperties dialog(station, 1, 1, propertyGroups, propertyTemplates, nullptr);
    auto *group = field<QComboBox>(dialog, "cbGroup");
    QCOMPARE(group->currentText(), QStringLiteral("Elders")); // shown as held, and kept
    StationConfiguration stored;
    dialog.getConfigStation(stored);
    QCOMPARE(stored.groupName(), QStringLiteral("Elders"));
    // setEditText changes the text and leaves the current index alone, so the stored group has to
    // come from the text; reading the entry at the index would give the old one.
    group->setEditText(QStringLiteral("Nieuw|Pad"));
    dialog.getConfigStation(stored);
    QCOMPARE(stored.groupName(), QStringLiteral("Nieuw|Pad"));
    group->setEditText(QString());
    dialog.getConfigStation(stored);
    QCOMPARE(stored.groupName(), QStringLiteral("Main"));
}

/// A station the server holds keeps the fields left alone; a field the user changes is stored,
/// a catalogue default once typed over, and another template by its entry's name.
void tst_ConfigStationProperties::whatTheUserChangesIsStored()
{
    // The name differs from the list entry GEMAAL in case and extension. The dialog therefore has
    // to remember the stored name beside the selected entry: an untouched selection must give back
    // "gemaal.csv", not "GEMAAL".
    StationConfiguration station = alphaStation(4, QStringLiteral("Gemaal"));
    station.setTemplateName("gemaal.csv");
    station.setCommunicationDevice("SER");
    ConfigStationProperties dialog(station, 1, 1, propertyGroups, propertyTemplates, nullptr);
    auto *templates = field<QListWidget>(dialog, "lwTemplates");
    QCOMPARE(templates->currentItem()->text(), QStringLiteral("GEMAAL"));
    QCOMPARE(text(dialog, "leNodeNumber"), QStringLiteral("3")); // the catalogue's
    StationConfiguration stored;
    dialog.getConfigStation(stored);
    QCOMPARE(stored.templateName(), std::string("gemaal.csv"));
    // The 3 in the field is the catalogue's and this station already exists, so it is not written
    // into it. freshStationShowsTheCataloguesDefaults expects the reverse for a new station.
    QCOMPARE(stored.stationParams().count("NODENUMBER"), std::size_t(0));
    QCOMPARE(stored.stationParams().count("Code"), std::size_t(0));

    templates->setCurrentRow(0);
    field<QLineEdit>(dialog, "leNodeNumber")->setText(QStringLiteral("5"));
    field<QLineEdit>(dialog, "lePlantCode")->setText(QStringLiteral("G4"));
    field<QLineEdit>(dialog, "leConnectionAddress")->setText(QStringLiteral("0613"));
    field<QComboBox>(dialog, "cbBaudRate")->setCurrentIndex(1);
    dialog.getConfigStation(stored);
    QCOMPARE(stored.templateName(), std::string("PUMP"));
    QCOMPARE(stored.option("NODENUMBER"), std::string("5"));
    QCOMPARE(stored.option("Code"), std::string("G4"));
    QCOMPARE(stored.connectionAddress(), std::string("0613"));
    QCOMPARE(stored.option("BAUDRATE"), std::string("9600"));

    // Numbers typed with blanks go as the station list holds them: " 4 " over "4" is no edit.
    field<QLineEdit>(dialog, "leScadaId")->setText(QStringLiteral(" 4 "));
    field<QLineEdit>(dialog, "leLatitude")->setText(QStringLiteral(" 52.1 "));
    field<QLineEdit>(dialog, "leConnectionTime1")->setText(QStringLiteral(" 7:30 "));
    dialog.getConfigStation(stored);
    QCOMPARE(stored.scadaId(), std::string("4"));
    QCOMPARE(stored.latitude(), std::string("52.1"));
    // 7 * 60 + 30 = 450 once the blanks are gone. The list has one element, so the other time
    // fields add no zeros behind it.
    QCOMPARE(stored.dataCollectTimes(), std::vector<int>{450});

    // Back on the station's own entry, its name stays as stored.
    templates->setCurrentRow(1);
    dialog.getConfigStation(stored);
    QCOMPARE(stored.templateName(), std::string("gemaal.csv"));

    // Another protocol: its fields are filled anew, and what they show is not typed.
    field<QComboBox>(dialog, "cbProtocol")->setCurrentIndex(1); // NULLOBJ, a password default
    field<QComboBox>(dialog, "cbProtocol")->setCurrentIndex(0);
    dialog.getConfigStation(stored);
    QCOMPARE(stored.protocol(), std::string("ALPHA"));
    // The result object still had NODENUMBER "5" from the calls above. Its absence shows both that
    // refilling a field clears the mark of having been typed, and that getConfigStation replaces
    // the parameters instead of merging into them.
    QCOMPARE(stored.stationParams().count("NODENUMBER"), std::size_t(0));
}

// Steps through two stored stations with the dialog joined to an editor. Order matters in the
// setup: the store is filled before the editor is built over it, and the editor exists before the
// dialog that writes into its rows and outlives it.
void tst_ConfigStationProperties::steppingWritesStationsBack()
{
    EditorHostDouble host;
    konfex::DBMemory store;
    StationConfiguration first = alphaStation(1, QStringLiteral("Een"));
    first.setStationParam("NODENUMBER", "9");
    store.setConfigStation(1, first);
    store.setConfigStation(2, alphaStation(2, QStringLiteral("Twee")));
    ConfigStationEditor editor(&host, &store);
    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    ConfigStationProperties dialog(first, 1, 2, propertyGroups, propertyTemplates, &editor);
    field<QLineEdit>(dialog, "leCity")->setText(QStringLiteral("Emmen"));
    dialog.moveSelectionUp(); // the first row: nothing, not even the write-back
    QCOMPARE(table->item(0, konfex::StationColumns::City)->text(), QString());
    // A step down first writes the form into row 0, then loads row 1 and moves the table's
    // selection along, so dialog and table keep pointing at the same station. Positions count from
    // 1, table rows from 0: "2 / 2" is row 1.
    dialog.moveSelectionDown();
    QCOMPARE(table->item(0, konfex::StationColumns::City)->text(), QStringLiteral("Emmen"));
    QCOMPARE(field<QLabel>(dialog, "lbXOfY")->text(), QStringLiteral("2 / 2"));
    QCOMPARE(text(dialog, "leName"), QStringLiteral("Twee"));
    // The first station holds node number 9 and the second none, so a field not refilled on the
    // step would still read 9. The catalogue's 3 shows that it was filled anew.
    QCOMPARE(text(dialog, "leNodeNumber"), QStringLiteral("3")); // never the previous station's
    QCOMPARE(table->selectedItems().first()->row(), 1);
    dialog.moveSelectionDown(); // the last row
    QCOMPARE(text(dialog, "leName"), QStringLiteral("Twee"));
}

// A new station lives in the dialog alone until it is written. The counter already includes it, "3
// / 3", while the table still has two rows, so anything that turns the position into a row must
// allow for a row that is not there.
void tst_ConfigStationProperties::newAndDuplicateAddRows()
{
    TwoStationEditor bench;
    konfex::DBMemory &store = bench.store;
    ConfigStationEditor &editor = *bench.editor;
    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    ConfigStationProperties dialog(store.configStation(1), 1, 2, propertyGroups,
                                   propertyTemplates, &editor);
    dialog.addNewConfigStation();
    QCOMPARE(field<QLabel>(dialog, "lbXOfY")->text(), QStringLiteral("3 / 3"));
    QCOMPARE(text(dialog, "leName"), QString());
    QCOMPARE(table->rowCount(), 2); // the new station has no row yet
    dialog.moveSelectionDown(); // no row below a station without one
    QCOMPARE(table->rowCount(), 2);
    field<QLineEdit>(dialog, "leName")->setText(QStringLiteral("Drie"));
    // Duplicating first writes the station shown, which gives "Drie" its row at index 2 under the
    // temporary id -1. The copy then takes the next position, "4 / 4", again without a row.
    dialog.duplicateConfigStation();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(editor.rowId(2), -1);
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("Drie"));
    QCOMPARE(field<QLabel>(dialog, "lbXOfY")->text(), QStringLiteral("4 / 4"));
    dialog.moveSelectionUp(); // writes the copy shown
    QCOMPARE(table->rowCount(), 3);

    ScriptedPrompter prompter;
    // Without an editor there is no table to add to. Both actions then report through the prompter
    // and return, so a null editor must be checked before it is used.
    ConfigStationProperties orphan(StationConfiguration(), 1, 1, {}, {}, nullptr);
    orphan.addNewConfigStation();
    orphan.duplicateConfigStation();
    QCOMPARE(prompter.messages(), (QStringList{QStringLiteral("Error adding new station"),
                                               QStringLiteral("Error duplicating new station")}));
}

// The third column is the whole message, built from the field's name, the typed text in quotes and
// the reason. Blanks around a number and a minus sign are accepted; a fraction is not, since the
// offset is a whole number.
void tst_ConfigStationProperties::refusesNumbersThatDoNotRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // empty: taken
    QTest::newRow("interval, minutes") << s("leInterval") << s(" 15 ") << QString();
    QTest::newRow("interval, a word")
        << s("leInterval") << s("abc") << s("Interval: \"abc\" is not a whole number");
    QTest::newRow("offset, before midnight") << s("leOffset") << s("-30") << QString();
    QTest::newRow("offset, a fraction")
        << s("leOffset") << s("1.5") << s("Offset: \"1.5\" is not a whole number");
    QTest::newRow("time of day") << s("leConnectionTime1") << s("7:30") << QString();
    QTest::newRow("time without minutes")
        << s("leConnectionTime2") << s("7:xx")
        << s("Connection time 2: \"7:xx\" is not a time of day (hours 0 to 23, \":\", "
             "minutes 0 to 59)");
}

/// A number or time the station keeps as one is refused by name when it does not read, at OK
/// and before a step to another row, instead of being kept as 0 or as a time nobody typed.
void tst_ConfigStationProperties::refusesNumbersThatDoNotRead()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    TwoStationEditor bench;
    ScriptedPrompter prompter;
    auto *table = bench.editor->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    ConfigStationProperties dialog(bench.store.configStation(1), 1, 2, propertyGroups,
                                   propertyTemplates, bench.editor.get());
    // Checked before typing, so that a refusal further on can come from the typed text alone and
    // not from a value the station already had.
    QCOMPARE(dialog.typedProblem(), QString()); // what the station holds passes as it stands
    dialog.findChild<QLineEdit *>(name)->setText(typed);
    // Both ways out of the form are tried on the same text. Readable text lets the step and then
    // the OK through; unreadable text stops each of them, which is why the same refusal is
    // expected twice.
    dialog.moveSelectionDown();
    dialog.accept();
    if (refusal.isEmpty()) {
        QCOMPARE(prompter.messages(), QStringList());
        QCOMPARE(text(dialog, "leName"), s("Twee")); // stepped on
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        return;
    }
    QCOMPARE(prompter.messages(), (QStringList{refusal, refusal}));
    // Sent back to the field, on its tab, to be typed over.
    auto *field = dialog.findChild<QLineEdit *>(name);
    // isVisibleTo asks whether the field would show if the dialog did, which holds when its tab is
    // the current one. The selection then covers the complete typed text, so the next key replaces
    // it.
    QVERIFY(field->isVisibleTo(&dialog));
    QCOMPARE(field->selectedText(), typed);
    QCOMPARE(text(dialog, "leName"), s("Een")); // not stepped, nothing written back
    QCOMPARE(table->item(0, konfex::StationColumns::Interval)->text(), s("0"));
    // Rejected is also the result of a dialog that was never closed, so this states that accept
    // did not go through.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Supplies a main with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_ConfigStationProperties)
#include "tst_configstationproperties.moc"
