// Copyright (c) Vistrel developers
#include "stations/groupsingleton.h"
#include "stations/stationwizard.h"

#include "data/stationrecord.h"
#include "lists/stationlistmodel.h"

#include "keytyping.h"
#include "scriptedprompter.h"
#include "typedfieldwalk.h"
#include "testtext.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Tests the station wizard by building it on an in-memory record, setting or typing into its
// widgets by object name, and comparing the record it leaves behind. Most tests go through
// WizardDrive: open() starts the wizard, walk() presses Next, finish() accepts, after which the
// record is read. Tests of refusals also keep a ScriptedPrompter, whose collected messages show
// what the wizard reported. The group list is shared by the whole process, so it is reset around
// every test. The metatype registration lets entire records serve as a column of test data.
Q_DECLARE_METATYPE(StationRecord)

namespace {

/// A wizard on a record, driven as the administrator drives it.
struct WizardDrive
{
    // Template names by protocol code. The "CSV" entry holds the generic ones, offered to LUMA
    // ahead of its own and to protocols without an entry, such as MODBUS.
    QMap<QString, QStringList> templates{{s("CSV"), {s("STANDAARD"), s("LEEG")}},
                                         {s("LUMA"), {s("LUMAGEMAAL")}},
                                         {s("COMLI"), {s("GEMAAL"), s("RIOOLGEMAAL")}}};
    // The wizard receives the addresses of templates and record, so both must outlive it. Members
    // are destroyed in reverse order of declaration, which is why wizard has to stay the last one.
    StationRecord record;
    std::unique_ptr<StationWizard> wizard;

    // Templates and record must be set up before this call, since the wizard is built from them
    // here. The number is passed separately from the record's own: a new station takes its plant
    // number, SCADA id and RTU code from it.
    void open(const QStringList &groups = {s("Polders|Noord"), s("Stad")}, int number = 9)
    {
        wizard = std::make_unique<StationWizard>(&templates, &record, groups, number);
        // A QWizard has no current page until it is shown or restarted. Restarting enters the
        // first page without putting a window on the screen, so currentPage() and next() work from
        // here on.
        wizard->restart();
    }
    template<typename Widget>
    Widget *find(const char *name) const
    {
        return wizard->findChild<Widget *>(QString::fromLatin1(name));
    }
    void choose(const char *box, const QString &text) const
    {
        // The text must match an entry exactly, upper and lower case included. findText() gives -1
        // for an unknown text, and that would clear the selection instead of failing here.
        auto *combo = find<QComboBox>(box);
        combo->setCurrentIndex(combo->findText(text));
    }
    bool shows(const char *name) const
    {
        const QWidget *widget = find<QWidget>(name);
        // The window is never shown in these tests, so isVisible() would be false for every
        // widget. isVisibleTo() the parent asks whether the widget would appear if the parent did,
        // which tells a hidden row from a shown one.
        return widget->isVisibleTo(widget->parentWidget());
    }
    /// Presses Next up to the last page; stops where a page refuses to be left.
    void walk() const
    {
        // nextId() is -1 on the last page. A page that refuses to be left keeps the current id the
        // same after next(), and without the comparison below the loop would never end there.
        while (wizard->nextId() != -1) {
            const int page = wizard->currentId();
            wizard->next();
            if (wizard->currentId() == page)
                return;
        }
    }
    /// Walks to the last page and presses Finish; true when the wizard closed accepted.
    bool finish() const
    {
        walk();
        // Runs even if walk() stopped early on a page that refused. A dialog's result starts as
        // Rejected, so false covers a wizard that is still open as well as one that was closed by
        // cancelling.
        wizard->accept();
        return wizard->result() == QDialog::Accepted;
    }
};

// Builds a bare 54-byte BMP header for a 24-bit picture of the given size with no pixels behind
// it. At 100000 by 100000 it announces 300000 bytes a row, about 30 GB in all, while the file
// itself stays tiny.
QByteArray bmpHeaderClaiming(int width, int height)
{
    QByteArray header(54, '\0');
    // Writing starts at the first byte and goes over the zeros already there. The fields below
    // fill 30 bytes, and the other 24 keep their zeros, so the header has its full length.
    QDataStream out(&header, QIODevice::WriteOnly);
    // BMP stores its numbers with the low byte first, whereas QDataStream writes the high byte
    // first unless told otherwise.
    out.setByteOrder(QDataStream::LittleEndian);
    // writeRawData() puts down just the two letters. Streaming them with << would place a length
    // before them and shift every later field.
    out.writeRawData("BM", 2);
    out << quint32(54) << quint32(0) << quint32(54) << quint32(40) << qint32(width)
        << qint32(height) << quint16(1) << quint16(24);
    return header;
}

} // namespace

class tst_StationWizard : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init() before and cleanup() after every test function, and again for each data
    // row. Without the reset, groups offered or accepted in one test would appear in the lists of
    // the next.
    void init() { GroupSingleton::reset(); }
    void cleanup() { GroupSingleton::reset(); }
    void newStationTakesTheDefaults();
    void finishWaitsForAName();
    void storesWhatTheProtocolShows_data();
    void storesWhatTheProtocolShows();
    void existingStationComesBackUnchanged();
    void existingStationShowsItsChoices();
    void keepsWhatItsListsLack_data();
    void keepsWhatItsListsLack();
    void refusesWhatCannotTravel_data();
    void refusesWhatCannotTravel();
    void choosesTemplates_data();
    void choosesTemplates();
    void invalidRecordKeepsTheWizardOpen();
    void groupListChangesOnlyWhenAccepted();
    void loadsPhotosAsPngWithinACap();
    void takesWhatTheRecordAndTheListsTake_data();
    void takesWhatTheRecordAndTheListsTake();
    void checksEveryTypedField();
    void aNewStationsNameIsTypedAtOnce();
    void eachPageIsTypedOverFromItsFirstField();
};

void tst_StationWizard::newStationTakesTheDefaults()
{
    WizardDrive drive;
    drive.open();
    // A blank record gives four pages, while the filled one in existingStationComesBackUnchanged()
    // gives five.
    QCOMPARE(drive.wizard->pageIds().size(), 4);
    QCOMPARE(drive.wizard->windowTitle(), s("Station Wizard"));
    QCOMPARE(drive.find<QComboBox>("cbProtocol")->currentText(), s("LumaCom"));
    // These four rows depend on the protocol. LumaCom, the default, needs none of them;
    // storesWhatTheProtocolShows() covers protocols that show one.
    for (const char *row : {"cbType", "lePassword", "leNodeNumber", "leIec104T3"})
        QVERIFY2(!drive.shows(row), row);
    QCOMPARE(drive.find<QLineEdit>("lePassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(drive.find<QComboBox>("cbAlarmCode")->currentText(),
             s("Use template setting (Default)"));
    drive.find<QLineEdit>("leName")->setText(s("Gemaal Nieuw"));
    QVERIFY(drive.finish());

    const StationRecord &record = drive.record;
    QCOMPARE(record.recordNumber(), 9);
    QCOMPARE(record.name(), s("Gemaal Nieuw"));
    QCOMPARE(record.protocol(), s("LUMA"));
    // Plant number, SCADA id and RTU code were not typed: all three come from the number 9 given
    // to open().
    QCOMPARE(record.plantNumber(), s("9"));
    QCOMPARE(record.scadaId(), s("9"));
    QCOMPARE(record.rtuCode(), s("9"));
    QCOMPARE(record.group(), s("Polders|Noord"));
    // The default entry of the alarm code list is stored as an empty code, not as its text.
    QCOMPARE(record.alarmCode(), QString());
    QCOMPARE(record.templateName(), s("STANDAARD")); // the generic ones stand above LUMA's
    QCOMPARE(record.connectionType(), s("MODEM"));
    QCOMPARE(record.databits(), s("8"));
    QCOMPARE(record.parity(), s("N"));
    QCOMPARE(record.stopbits(), s("1"));
    QCOMPARE(record.baudrate(), s("19200"));
    QCOMPARE(record.maxConnectionTime(), s("10"));
    QCOMPARE(record.connectionTime1(), s("01:00"));
    QCOMPARE(record.street(), QString());
    QCOMPARE(record.photoName(), QString());
    QVERIFY(record.photo().isEmpty());
    QCOMPARE(record.latitude(), QString());
}

void tst_StationWizard::finishWaitsForAName()
{
    WizardDrive drive;
    drive.open();
    QVERIFY(!drive.wizard->currentPage()->isComplete());
    drive.find<QLineEdit>("leName")->setText(s("A"));
    QVERIFY(drive.wizard->currentPage()->isComplete());
}

void tst_StationWizard::storesWhatTheProtocolShows_data()
{
    // Each row names the one protocol-dependent row that must be visible, followed by what the
    // record must hold afterwards. The test fills in password, node number and type every time, so
    // a 0 or an empty text here means that the entered value was left out.
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("nodeNumber");
    QTest::addColumn<QString>("password");
    QTest::newRow("Landustrie: password")
        << s("Landustrie") << s("lePassword") << 0 << 0 << s("geheim");
    QTest::newRow("Comli: node number")
        << s("Comli") << s("leNodeNumber") << 0 << 12 << QString();
    QTest::newRow("FSK: password, no type")
        << s("Dynamic logic FSK") << s("lePassword") << 0 << 0 << s("geheim");
    QTest::newRow("SwedMeter: type") << s("SwedMeter Comli") << s("cbType") << 2 << 0 << QString();
    // The password row is hidden for this protocol, yet the password is expected in the record.
    // Visibility alone therefore does not decide what is stored.
    QTest::newRow("IEC 104: T3 only")
        << s("Datawatt IEC 104") << s("leIec104T3") << 0 << 0 << s("geheim");
}

void tst_StationWizard::storesWhatTheProtocolShows()
{
    QFETCH(QString, protocol);
    QFETCH(QString, shown);
    QFETCH(int, type);
    QFETCH(int, nodeNumber);
    QFETCH(QString, password);
    WizardDrive drive;
    // For Comli the 40 must give way to the typed 12. For the other protocols it must become 0,
    // even though 12 stands in the hidden field.
    drive.record.setNodeNumber(40); // stale values the line must not carry
    drive.open();
    drive.choose("cbProtocol", protocol);
    for (const char *row : {"cbType", "lePassword", "leNodeNumber", "leIec104T3"})
        QCOMPARE(drive.shows(row), shown == QLatin1String(row));
    drive.find<QLineEdit>("leName")->setText(s("S"));
    // These three are filled in whether or not their rows show, so that a value leaking from a
    // hidden row into the record would be noticed.
    drive.find<QLineEdit>("lePassword")->setText(s("geheim"));
    drive.find<QLineEdit>("leNodeNumber")->setText(s("12"));
    drive.find<QComboBox>("cbType")->setCurrentIndex(2);
    QVERIFY(drive.finish());
    QCOMPARE(drive.record.type(), type);
    QCOMPARE(drive.record.nodeNumber(), nodeNumber);
    QCOMPARE(drive.record.stationPassword(), password);
}

void tst_StationWizard::existingStationComesBackUnchanged()
{
    WizardDrive drive;
    StationRecord &record = drive.record;
    // Where newStationTakesTheDefaults() checks a default, the values here mostly differ from it,
    // such as 9600 against 19200 baud, 7 against 8 data bits and 02:30 against 01:00. A default
    // written over a stored value would then show up in the final comparison.
    record.setRecordNumber(4);
    record.setName(s("Gemaal Oost"));
    record.setPlantNumber(s("4"));
    record.setNodeNumber(7);
    record.setRtuCode(s("G4"));
    record.setScadaId(s("004"));
    record.setProtocol(s("COMLI"));
    record.setConnectionType(s("MODEM"));
    record.setPhoneNumber(s("0555123456"));
    // The list shows this template as GEMAAL, so the extension has to survive although the user
    // never sees it.
    record.setTemplateName(s("GEMAAL.CSV"));
    record.setBaudrate(s("9600"));
    record.setDatabits(s("7"));
    record.setStopbits(s("2"));
    record.setParity(s("E"));
    record.setConnectionTime1(s("02:30"));
    record.setMaxConnectionTime(s("15"));
    record.setGroup(s("Stad"));
    record.setAlarmCode(s("42"));
    record.setCommunicationWarning(s("01:00"));
    record.setStreet(s("Dijkweg 1"));
    record.setZipCode(s("7711AB"));
    record.setCity(s("Zwolle"));
    record.setPhotoName(s("oost.png"));
    record.setCoordinates(s("52.5"), s("6.1"));
    // Copied before the wizard is opened, because the wizard works on drive.record itself.
    const StationRecord unedited = drive.record;
    drive.open({s("Polders|Noord"), s("Stad")}, 4);
    QCOMPARE(drive.wizard->pageIds().size(), 5);
    QVERIFY(drive.finish());
    QCOMPARE(drive.record, unedited);
}

void tst_StationWizard::existingStationShowsItsChoices()
{
    WizardDrive drive;
    drive.record.setRecordNumber(6);
    drive.record.setName(s("Meter"));
    drive.record.setProtocol(s("SMCOMLI"));
    drive.record.setType(2);
    drive.record.setGroup(s("Stad"));
    drive.record.setAlarmCode(s("42"));
    drive.record.setConnectionType(s("TCPIP"));
    drive.record.setParity(s("X"));
    drive.record.setBaudrate(s("999"));
    drive.open({s("Polders|Noord"), s("Stad")}, 6);
    QCOMPARE(drive.find<QComboBox>("cbType")->currentText(), s("CPU30"));
    QCOMPARE(drive.find<QComboBox>("cbGroup")->currentText(), s("Stad"));
    QCOMPARE(drive.find<QComboBox>("cbAlarmCode")->currentText(), s("alarmcode 42"));
    // Two steps lead from the first page past the templates to the page with the communication
    // boxes.
    drive.wizard->next();
    drive.wizard->next();
    QCOMPARE(drive.find<QComboBox>("cbCommunicationType")->currentText(), s("TCPIP"));
    // The record has no data bits. For an existing station the box stays without a selection
    // instead of falling back to the 8 a new station gets, and the comparison at the end requires
    // the record to stay empty there as well.
    QCOMPARE(drive.find<QComboBox>("cbDatabits")->currentIndex(), -1);
    // Values the lists lack are shown as they are.
    QCOMPARE(drive.find<QComboBox>("cbParity")->currentText(), s("X"));
    QCOMPARE(drive.find<QComboBox>("cbBaudrate")->currentText(), s("999"));
    const StationRecord unedited = drive.record;
    QVERIFY(drive.finish());
    QCOMPARE(drive.record, unedited);
}

void tst_StationWizard::keepsWhatItsListsLack_data()
{
    QTest::addColumn<StationRecord>("stored");
    QTest::addColumn<QStringList>("shown"); // object name, then the text it shows
    // Gives a fresh base record for a row, so that a value set for one row does not carry over
    // into the next. Its fields hold just enough for the wizard to accept the station.
    const auto station = [] {
        StationRecord record;
        record.setRecordNumber(6);
        record.setName(s("Oud"));
        record.setPlantNumber(s("6"));
        record.setGroup(s("Stad"));
        return record;
    };
    StationRecord record = station();
    record.setProtocol(s("XPROTO"));
    QTest::newRow("unknown protocol") << record << QStringList{s("cbProtocol"), s("XPROTO")};
    record = station();
    record.setProtocol(s("SMCOMLI"));
    record.setType(5);
    QTest::newRow("SMCOMLI type 5") << record << QStringList{s("cbType"), s("5")};
    record = station();
    record.setProtocol(s("COMLI"));
    record.setConnectionType(s("GPRS"));
    QTest::newRow("GPRS") << record << QStringList{s("cbCommunicationType"), s("GPRS")};
    record = station();
    record.setAlarmCode(s("150"));
    QTest::newRow("alarm code 150") << record << QStringList{s("cbAlarmCode"), s("alarmcode 150")};
    record = station();
    // The list shows neither folder nor extension, so GEMAAL looks like the ordinary template. The
    // record must still come back with the folder and the extension as stored.
    record.setTemplateName(s("oud\\GEMAAL.CSV"));
    record.setProtocol(s("COMLI"));
    QTest::newRow("template in a folder") << record << QStringList{s("lwTemplate"), s("GEMAAL")};
    record = station();
    record.setGroup(s("Later|Gemaakt"));
    QTest::newRow("group the list lacks")
        << record << QStringList{s("cbGroup"), s("Later|Gemaakt")};
    record = station();
    record.setBaudrate(s("300"));
    record.setParity(s("M"));
    QTest::newRow("baud rate and parity") << record << QStringList{s("cbParity"), s("M")};
    record = station();
    record.setMaxConnectionTime(s("tien"));
    QTest::newRow("stored value that would not pass")
        << record << QStringList{s("leConnectionTime"), s("tien")};
    // Longer than the fields take in typing, or not in the zip code's form: shown whole.
    const QString longName = s("Rioolgemaal Kralingse Plaslaan bij de Oude Plantage Noord");
    record = station();
    record.setName(longName);
    QTest::newRow("name beyond the typed length") << record << QStringList{s("leName"), longName};
    // This path has 33 characters, while the group box takes 30 when typed into. With "|Gemaal"
    // added it has 40 and equals the last group the test passes to open(), so one row covers a
    // path missing from the list and the other a path found in it.
    const QString longGroup = s("Polders|Noord|Krimpenerwaard|Oost");
    record = station();
    record.setGroup(longGroup);
    QTest::newRow("group path the list lacks, beyond the typed length")
        << record << QStringList{s("cbGroup"), longGroup};
    record = station();
    record.setGroup(longGroup + s("|Gemaal"));
    QTest::newRow("group path the list holds, beyond the typed length")
        << record << QStringList{s("cbGroup"), longGroup + s("|Gemaal")};
    record = station();
    record.setZipCode(s("B-1000"));
    QTest::newRow("zip code outside the mask")
        << record << QStringList{s("leZipCode"), s("B-1000")};
    // Continues with the previous row's record; only the zip code changes.
    record.setZipCode(s("1234 AB"));
    QTest::newRow("zip code with a blank") << record << QStringList{s("leZipCode"), s("1234 AB")};
}

void tst_StationWizard::keepsWhatItsListsLack()
{
    QFETCH(StationRecord, stored);
    QFETCH(QStringList, shown);
    WizardDrive drive;
    drive.record = stored;
    drive.open({s("Polders|Noord"), s("Stad"), s("Polders|Noord|Krimpenerwaard|Oost|Gemaal")},
               stored.recordNumber());
    // Visits the pages before the widget is read, so what is compared is what a user would find
    // after going through the whole wizard.
    drive.walk();
    const QString name = shown.first();
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // for the whole of the lookup.
    QWidget *widget = drive.find<QWidget>(name.toLatin1().constData());
    QString text;
    // Rows may name a combo box, a list or a line edit, and each gives its text in its own way.
    // Any other kind of widget leaves the text empty, which makes the comparison below fail.
    if (auto *box = qobject_cast<QComboBox *>(widget))
        text = box->currentText();
    else if (auto *list = qobject_cast<QListWidget *>(widget))
        text = list->currentItem() ? list->currentItem()->text() : QString();
    else if (auto *line = qobject_cast<QLineEdit *>(widget))
        text = line->text();
    QCOMPARE(text, shown.last());
    drive.wizard->accept();
    QCOMPARE(drive.wizard->result(), int(QDialog::Accepted));
    // The line as it is sent is compared first, then the whole record, so a difference outside the
    // line is caught too.
    QCOMPARE(drive.record.toCsvLine(), stored.toCsvLine());
    QCOMPARE(drive.record, stored);
}

void tst_StationWizard::refusesWhatCannotTravel_data()
{
    // The column "named" holds the label expected in the message, which is how the user can tell
    // the field to correct.
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::newRow("separators in the name")
        << QByteArray("leName") << s("Zuider|dijk;X") << s("Name");
    QTest::newRow("letters in the max connection time")
        << QByteArray("leConnectionTime") << s("tien") << s("Max. Connection time");
    QTest::newRow("letters in the interval")
        << QByteArray("leInterval") << s("15m") << s("Interval");
    QTest::newRow("letters in the offset") << QByteArray("leOffset") << s("x") << s("Offset");
    QTest::newRow("line break in the init string")
        << QByteArray("leInitString") << s("AT\nZ") << s("Initialization string");
    QTest::newRow("outside Latin-1 in the city")
        << QByteArray("leCity") << s("Zwolle \u20ac") << s("City");
    QTest::newRow("letters in the latitude")
        << QByteArray("leLatitude") << s("52.5N") << s("Latitude");
    QTest::newRow("semicolon in the group")
        << QByteArray("cbGroup") << s("Stad;Oost") << s("Group");
}

void tst_StationWizard::refusesWhatCannotTravel()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    ScriptedPrompter prompter;
    WizardDrive drive;
    drive.record.setRecordNumber(3);
    drive.record.setName(s("Gemaal"));
    drive.record.setPlantNumber(s("3"));
    drive.record.setGroup(s("Stad"));
    const StationRecord unedited = drive.record;
    drive.open({s("Polders|Noord"), s("Stad")}, 3);
    drive.walk();
    QWidget *widget = drive.find<QWidget>(field.constData());
    auto *line = qobject_cast<QLineEdit *>(widget);
    // An editable box is typed into through its line edit. A box that is not editable has none,
    // and the check below then stops the test before the pointer is used.
    if (auto *box = qobject_cast<QComboBox *>(widget))
        line = box->lineEdit();
    QVERIFY(line);
    // Selecting and inserting replaces the content the way typing or pasting does, with the
    // field's own limits applied, whereas setText() would bypass a validator.
    line->selectAll();
    line->insert(typed);
    drive.wizard->accept();
    // QCOMPARE needs the same type on both sides, and result() is an int, hence the cast.
    QCOMPARE(drive.wizard->result(), int(QDialog::Rejected));
    QCOMPARE(prompter.messages().size(), 1);
    // The leading line break and the colon pin the label to the start of its own line. "Name"
    // cannot be satisfied by a longer label that merely ends in the same word.
    QVERIFY2(prompter.messages().first().contains(s("\n%1: ").arg(named)),
             qPrintable(prompter.messages().first()));
}

void tst_StationWizard::choosesTemplates_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("stored");   // the record's template before, empty for a new one
    QTest::addColumn<QString>("choice");   // the template chosen, empty to keep the current one
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("result");
    // The stored "gemaal.csv" selects GEMAAL despite the difference in case. Left alone it is kept
    // to the letter, and once another template is chosen the plain listed name is stored.
    const QStringList comli{s("GEMAAL"), s("RIOOLGEMAAL")};
    QTest::newRow("extension kept while chosen")
        << s("COMLI") << s("gemaal.csv") << QString() << comli << s("gemaal.csv");
    QTest::newRow("another template, no extension")
        << s("COMLI") << s("gemaal.csv") << s("RIOOLGEMAAL") << comli << s("RIOOLGEMAAL");
    // EXTRA is not among COMLI's templates, so it is added at the end of the list. The folder
    // belongs to that stored entry alone: choosing GEMAAL stores a name without one.
    QTest::newRow("folder kept while chosen")
        << s("COMLI") << s("oud\\EXTRA.CSV") << QString()
        << QStringList{s("GEMAAL"), s("RIOOLGEMAAL"), s("EXTRA")} << s("oud\\EXTRA.CSV");
    QTest::newRow("folder dropped with another choice")
        << s("COMLI") << s("oud\\EXTRA.CSV") << s("GEMAAL")
        << QStringList{s("GEMAAL"), s("RIOOLGEMAAL"), s("EXTRA")} << s("GEMAAL");
    QTest::newRow("LUMA lists the generic ones first")
        << s("LUMA") << QString() << QString()
        << QStringList{s("STANDAARD"), s("LEEG"), s("LUMAGEMAAL")} << s("STANDAARD");
    QTest::newRow("LUMA without its own lists the generic ones once")
        << s("LUMA*") << QString() << QString() << QStringList{s("STANDAARD"), s("LEEG")}
        << s("STANDAARD");
    QTest::newRow("no entry: the generic ones")
        << s("MODBUS") << QString() << s("LEEG") << QStringList{s("STANDAARD"), s("LEEG")}
        << s("LEEG");
}

void tst_StationWizard::choosesTemplates()
{
    QFETCH(QString, protocol);
    QFETCH(QString, stored);
    QFETCH(QString, choice);
    QFETCH(QStringList, listed);
    QFETCH(QString, result);
    WizardDrive drive;
    // A protocol marked "*" has no templates of its own on the server.
    if (protocol.endsWith(QLatin1Char('*'))) {
        // Removing the entry has to come before open(), so that the wizard never sees the
        // protocol's own templates.
        protocol.chop(1);
        drive.templates.remove(protocol);
    }
    if (!stored.isEmpty()) {
        drive.record.setRecordNumber(5);
        drive.record.setTemplateName(stored);
    }
    drive.open();
    const QString display = protocol == QLatin1String("COMLI")    ? s("Comli")
                            : protocol == QLatin1String("MODBUS") ? s("Modbus")
                                                                   : s("LumaCom");
    // The box lists display names while the map uses codes, hence the translation above. The
    // choice is made before Next, so the template page is read for the protocol under test.
    drive.choose("cbProtocol", display);
    drive.find<QLineEdit>("leName")->setText(s("S"));
    drive.wizard->next();
    auto *list = drive.find<QListWidget>("lwTemplate");
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    QCOMPARE(texts, listed);
    // first() needs a match. The comparison above has already ended the test if the list differs,
    // and the choices in the data rows are all among the names listed.
    if (!choice.isEmpty())
        list->setCurrentItem(list->findItems(choice, Qt::MatchExactly).first());
    QVERIFY(drive.finish());
    QCOMPARE(drive.record.templateName(), result);
}

void tst_StationWizard::invalidRecordKeepsTheWizardOpen()
{
    ScriptedPrompter prompter;
    WizardDrive drive;
    drive.templates.clear();
    drive.open();
    drive.find<QLineEdit>("leName")->setText(s("S"));
    drive.wizard->next();
    // An empty template list does not hold the wizard up: the next step still leaves this page.
    QCOMPARE(drive.find<QListWidget>("lwTemplate")->count(), 0);
    drive.wizard->next();
    drive.find<QLineEdit>("lePhoneNumber")->setText(s("bel me"));
    // The wizard walks to its last page with the bad phone number in place, and the refusal comes
    // only on accepting. It then stays on that last page and does not jump back to the phone
    // field.
    QVERIFY(!drive.finish());
    QCOMPARE(prompter.messages().size(), 1);
    QVERIFY(prompter.messages().first().startsWith(
        s("The following errors encountered.\nThis station can't be enrolled\n\nError in Phone")));
    QCOMPARE(drive.record.templateName(), QString());
    QCOMPARE(drive.wizard->currentId(), int(StationWizard::AutoCollectPage));
}

void tst_StationWizard::groupListChangesOnlyWhenAccepted()
{
    WizardDrive cancelled;
    cancelled.open();
    auto *groupBox = cancelled.find<QComboBox>("cbGroup");
    QCOMPARE(groupBox->lineEdit()->maxLength(), 30);
    // Selecting "Stad" puts it in the edit line with the cursor at its end, so the typed keys make
    // "Stad|Centrum". At 12 characters it stays within the limit of 30.
    groupBox->setCurrentIndex(1);
    QTest::keyClicks(groupBox->lineEdit(), s("|Centrum"));
    QCOMPARE(groupBox->currentText(), s("Stad|Centrum"));
    cancelled.wizard->reject();
    // The shared list already exists here, so the empty argument merely fetches it. The group
    // typed into the cancelled wizard must not be in it.
    QCOMPARE(GroupSingleton::instance({})->groups(), (QStringList{s("Polders|Noord"), s("Stad")}));

    WizardDrive accepted;
    // The shared list still holds the first wizard's two groups. "Stad" is known and is not
    // doubled, "later" goes behind them, and the accepted "Stad|Centrum" comes last.
    accepted.open({s("Stad"), s("later")});
    accepted.find<QLineEdit>("leName")->setText(s("S"));
    accepted.find<QComboBox>("cbGroup")->setEditText(s("Stad|Centrum"));
    QVERIFY(accepted.finish());
    QCOMPARE(accepted.record.group(), s("Stad|Centrum"));
    // The groups the stations gained since the first wizard are offered too.
    QCOMPARE(GroupSingleton::instance({})->groups(),
             (QStringList{s("Polders|Noord"), s("Stad"), s("later"), s("Stad|Centrum")}));
}

void tst_StationWizard::loadsPhotosAsPngWithinACap()
{
    QTemporaryDir folder;
    const QString bmp = folder.filePath(s("gemaal.bmp"));
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(bmp, "BMP"));
    const QString huge = folder.filePath(s("huge.bmp"));
    {
        // The inner scope closes the file, so its bytes are on disk before the wizard reads it.
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bmpHeaderClaiming(100000, 100000));
    }
    // Named as a raster picture, read by content as a vector one.
    const QString vector = folder.filePath(s("vector.png"));
    {
        QFile file(vector);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");
    }
    ScriptedPrompter prompter;
    WizardDrive drive;
    drive.record.setRecordNumber(2);
    drive.record.setName(s("S"));
    // A stored photo that cannot be decoded must not stop the wizard from opening; the preview
    // just stays empty.
    drive.record.setPhoto("not a picture");
    drive.open();
    drive.walk();
    auto *preview = drive.find<QLabel>("lblPhoto");
    QVERIFY(preview->pixmap(Qt::ReturnByValue).isNull());

    // The answer must be set before the click, because click() runs the whole file question before
    // it returns.
    prompter.answerPath(bmp);
    drive.find<QAbstractButton>("pbLoadImage")->click();
    QCOMPARE(prompter.questions().last().title, s("Open file"));
    QCOMPARE(drive.find<QLineEdit>("lePhotoName")->text(), s("gemaal.bmp"));
    // Only the preview is scaled, here from 80 to 50 pixels wide. The photo kept for the record
    // remains 80 by 40 and becomes PNG although a BMP was loaded.
    QCOMPARE(preview->pixmap(Qt::ReturnByValue).width(), 50);
    QVERIFY(drive.wizard->photo().startsWith("\x89PNG"));
    QCOMPARE(QImage::fromData(drive.wizard->photo()).size(), QSize(80, 40));

    // The vector file comes straight after a good photo, so its refusal has to clear that one. The
    // huge file is only 54 bytes long, so it can be refused by the size in its header but not by
    // its length on disk.
    for (const QString &refused : {vector, huge}) {
        prompter.answerPath(refused);
        drive.find<QAbstractButton>("pbLoadImage")->click();
        QVERIFY2(drive.wizard->photo().isEmpty(), qPrintable(refused));
        QVERIFY(preview->pixmap(Qt::ReturnByValue).isNull());
    }
    prompter.answerPath(QString()); // cancelled: nothing changes
    drive.find<QAbstractButton>("pbLoadImage")->click();
    // A refused picture still leaves its file name in the field, so the record ends up with the
    // name huge.bmp and no photo.
    QCOMPARE(drive.find<QLineEdit>("lePhotoName")->text(), s("huge.bmp"));
    QVERIFY(drive.finish());
    QCOMPARE(drive.record.photoName(), s("huge.bmp"));
    QVERIFY(drive.record.photo().isEmpty());
}

void tst_StationWizard::takesWhatTheRecordAndTheListsTake_data()
{
    // The field typed, its text, and the column of the station line that takes it, as sent;
    // or the refusal shown.
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("refusal");
    // Positions, counted from 0, of the cells that StationListModel::cellsOf() gives for a record.
    const int rtuId = 2;
    const int time1 = 11;
    const int interval = 14;
    const int initString = 26;
    const int scadaId = 32;
    const auto takes = [](const char *name, const char *field, const QString &typed, int column,
                          const QString &stored) {
        QTest::newRow(name) << QByteArray(field) << typed << column << stored << QString();
    };
    const auto refuses = [](const char *name, const char *field, const QString &typed,
                            const QString &refusal) {
        // A refused row stores nothing, so its column is -1 and goes unused. The test takes a
        // non-empty refusal as the sign that the wizard must stay open.
        QTest::newRow(name) << QByteArray(field) << typed << -1 << QString() << refusal;
    };
    takes("an address as plant number", "lePlantNumber", s("10.1.2.3"), rtuId, s("10.1.2.3/pw"));
    takes("a plant number of seven digits", "lePlantNumber", s("1234567"), rtuId, s("1234567/pw"));
    takes("a name of 60 characters", "leName", QString(60, QLatin1Char('n')), 1,
          QString(60, QLatin1Char('n')));
    takes("SCADA id 0", "leScadaId", s("0"), scadaId, s("0"));
    takes("a SCADA id with blanks", "leScadaId", s(" 5 "), scadaId, s("5"));
    takes("an init string chained with ;", "leInitString", s("AT&F;E0|X"), initString,
          s("AT&F;E0|X"));
    takes("a password with separators", "lePassword", s("p;w|1"), rtuId, s("9/p;w|1"));
    // Times are stored as typed, without leading zeros being added: "7:5" stays "7:5".
    takes("an hour of one digit", "leConnectionTime1", s("7:30"), time1, s("7:30"));
    takes("1:00", "leConnectionTime1", s("1:00"), time1, s("1:00"));
    takes("a minute of one digit", "leConnectionTime1", s("7:5"), time1, s("7:5"));
    takes("an interval with blanks", "leInterval", s(" 15 "), interval, s("15"));
    refuses("a semicolon in the plant number", "lePlantNumber", s("1;2"),
            s("Plant number: it may not hold \";\""));
    refuses("a pipe in the plant number", "lePlantNumber", s("1|2"),
            s("Plant number: it may not hold \"|\""));
    refuses("a line break in the plant number", "lePlantNumber", s("1\n2"),
            s("Plant number: it may not hold a line break"));
    refuses("hour 24", "leConnectionTime1", s("24:00"),
            s("Connection time 1: \"24:00\" is not a time of day"));
    refuses("minute 60", "leConnectionTime2", s("7:60"),
            s("Connection time 2: \"7:60\" is not a time of day"));
    // The text stops before the upper bound, as the test only looks for this piece within the
    // message.
    refuses("a SCADA id below 0", "leScadaId", s("-1"), s("Scada id: -1 is outside 0 to "));
    refuses("a line break in the init string", "leInitString", s("AT\nZ"),
            s("Initialization string: it may not hold a line break"));
    // The message must name the first character that Latin-1 lacks. The second letter does exist
    // in Latin-1.
    refuses("a password outside Latin-1", "lePassword", s("\u0141\u00f3d\u017a"),
            s("Password: the character \"\u0141\" cannot be sent"));
}

void tst_StationWizard::takesWhatTheRecordAndTheListsTake()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, typed);
    QFETCH(int, column);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    ScriptedPrompter prompter;
    WizardDrive drive;
    drive.open({s("Stad")}, 9);
    // A protocol that keeps its password in the RTU ID.
    drive.choose("cbProtocol", s("Landustrie"));
    drive.find<QLineEdit>("leName")->setText(s("Gemaal"));
    drive.find<QLineEdit>("lePassword")->setText(s("pw"));
    // The pages are visited first, so the text replaces what the wizard itself filled in, such as
    // the plant number 9.
    drive.walk();
    auto *line = drive.find<QLineEdit>(field.constData());
    QVERIFY(line);
    line->setText(typed);
    drive.wizard->accept();
    if (!refusal.isEmpty()) {
        QCOMPARE(drive.wizard->result(), int(QDialog::Rejected));
        QCOMPARE(prompter.messages().size(), 1);
        QVERIFY2(prompter.messages().first().contains(refusal),
                 qPrintable(prompter.messages().first()));
        return;
    }
    // Checked before the result, so that an unexpected refusal fails with its message text instead
    // of two bare numbers.
    QVERIFY2(prompter.messages().isEmpty(), qPrintable(prompter.messages().join(s(" | "))));
    QCOMPARE(drive.wizard->result(), int(QDialog::Accepted));
    QCOMPARE(StationListModel::cellsOf(drive.record).at(column), stored);
}

void tst_StationWizard::checksEveryTypedField()
{
    ScriptedPrompter prompter;
    WizardDrive drive;
    drive.record.setRecordNumber(3);
    drive.record.setName(s("Gemaal"));
    drive.record.setPlantNumber(s("3"));
    drive.record.setProtocol(s("MODBUS"));
    drive.record.setGroup(s("Stad"));
    const StationRecord unedited = drive.record;
    drive.open({s("Polders|Noord"), s("Stad")}, 3);
    drive.walk();
    const QVector<fieldtable::Field> &fields = drive.wizard->typedFields();
    // Fixes the number of fields, so that one dropping out of the table is noticed rather than
    // silently left out of the walk.
    QCOMPARE(fields.size(), 26);
    int accepted = 0;
    // Tries to finish once and returns the message that caused, or an empty text if none appeared.
    // Comparing the number of messages before and after keeps an older message from being taken
    // for a new one.
    const auto attempt = [&] {
        const int shown = prompter.messages().size();
        drive.wizard->accept();
        if (drive.wizard->result() == QDialog::Accepted) {
            ++accepted;
            // The result would otherwise remain Accepted, and the next refused attempt would be
            // counted as accepted too.
            drive.wizard->setResult(QDialog::Rejected);
        }
        return prompter.messages().size() > shown ? prompter.messages().last() : QString();
    };
    typedfieldwalk::walk(fields, attempt, [&accepted] { return accepted; });
    // A failed check inside the helper returns only from the helper, so the failure has to be
    // looked up here to stop this test.
    if (QTest::currentTestFailed())
        return;
    // Every field back as it came: nothing of the station changes.
    QCOMPARE(attempt(), QString());
    // The counter runs from the start of the test. A value of 1 means that this last attempt was
    // accepted and none of those made during the walk was.
    QCOMPARE(accepted, 1);
    QCOMPARE(drive.record, unedited);
}

/// The first page opens in the name, not in the protocol list, whose search would take it.
void tst_StationWizard::aNewStationsNameIsTypedAtOnce()
{
    WizardDrive drive;
    // Built without open(), so the wizard has not been restarted when keytyping::open() receives
    // it.
    drive.wizard =
        std::make_unique<StationWizard>(&drive.templates, &drive.record, QStringList{s("Stad")}, 9);
    QVERIFY(keytyping::open(*drive.wizard));
    QCOMPARE(keytyping::focusedName(), s("leName"));
    QVERIFY(keytyping::type(s("Gemaal Nieuw")));
    QCOMPARE(drive.find<QLineEdit>("leName")->text(), s("Gemaal Nieuw"));
    // An unchanged protocol shows that none of the typed letters reached the protocol list.
    QCOMPARE(drive.find<QComboBox>("cbProtocol")->currentText(), s("LumaCom"));
}

/// Editing a station at the keyboard: every page opens in its first field with what it shows
/// selected, so that the new phone number and time replace the stored ones; Return goes on.
void tst_StationWizard::eachPageIsTypedOverFromItsFirstField()
{
    ScriptedPrompter prompter;
    WizardDrive drive;
    StationRecord &record = drive.record;
    record.setRecordNumber(4);
    record.setName(s("Gemaal Oost"));
    record.setPlantNumber(s("4"));
    record.setProtocol(s("COMLI"));
    record.setConnectionType(s("MODEM"));
    record.setPhoneNumber(s("0555123456"));
    record.setTemplateName(s("GEMAAL.CSV"));
    record.setConnectionTime1(s("01:00"));
    record.setGroup(s("Stad"));
    drive.wizard =
        std::make_unique<StationWizard>(&drive.templates, &drive.record, QStringList{s("Stad")}, 4);
    QVERIFY(keytyping::open(*drive.wizard));
    // One entry per page, in step with firstFields. The empty entry for the second page, the
    // templates, means that nothing is typed and the focus is not checked; on the last page only
    // the focus is checked.
    const QStringList typed{s("Gemaal West"), QString(), s("0557654321"), s("02:30"), QString()};
    const QStringList firstFields{s("leName"), QString(), s("lePhoneNumber"),
                                  s("leConnectionTime1"), s("leOverviewTof")};
    for (int page = 0; page < typed.size(); ++page) {
        if (!firstFields.at(page).isEmpty())
            QCOMPARE(keytyping::focusedName(), firstFields.at(page));
        QVERIFY(keytyping::type(typed.at(page)));
        QVERIFY(keytyping::press(Qt::Key_Return)); // Next, Finish on the last page
    }
    QCOMPARE(prompter.messages(), QStringList());
    QCOMPARE(drive.wizard->result(), int(QDialog::Accepted));
    QCOMPARE(record.name(), s("Gemaal West"));
    // Had the stored number not been selected when the page opened, the typed digits would have
    // joined it instead of replacing it.
    QCOMPARE(record.phoneNumber(), s("0557654321"));
    QCOMPARE(record.connectionTime1(), s("02:30"));
}

// Supplies main() with an application object and runs the private slots. The moc include after it
// is needed because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_StationWizard)
#include "tst_stationwizard.moc"
