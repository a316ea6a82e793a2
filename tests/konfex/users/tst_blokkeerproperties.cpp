// Copyright (c) Vistrel developers
#include "users/blokkeerproperties.h"

#include "data/dbmemory.h"
#include "data/stationrecord.h"
#include "fakeserver.h"
#include "itemtext.h"
#include "lists/tagrecord.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "keytyping.h"
#include "typedfieldwalk.h"

#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

using konfex::BlockingRule;
using konfex::BlokkeerProperties;

namespace blokpropertiestest {

// Drives the BlokkeerProperties dialog through its named child widgets and compares what it shows,
// what it asks of the server and what getRule() writes back. The helpers build a store with two
// stations, rules from their text form and tag lists as the server would send them. Most tests
// pass no relay, so the dialog has just the rule's own tags or lists handed straight to its slots;
// one test runs a real client against a fake server. Tag lists come first and the end marker after
// them, and at the marker the dialog refills its combo boxes.
StationRecord stationOf(int number, const char *plant, const char *name, const char *protocol,
                        const char *group = "Noord")
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setPlantNumber(s(plant));
    record.setName(s(name));
    record.setGroup(s(group));
    record.setProtocol(s(protocol));
    return record;
}

/// One tag line as answer 120 carries it.
QByteArray tagLine(int number, const char *item, const char *subItem, const char *description,
                   const char *rtuAddress, const char *setpoint, const char *centralAlarm)
{
    // The values are set as text, so a test can give "012" with its leading zero; the Latin-1
    // bytes returned are what goes into the packed answer.
    TagRecord tag;
    tag.setRecordNr(QString::number(number));
    tag.setItem(s(item));
    tag.setSubItem(s(subItem));
    tag.setDescription(s(description));
    tag.setRtuAddress(s(rtuAddress));
    tag.setSetpoint(s(setpoint));
    tag.setCentralAlarm(s(centralAlarm));
    return tag.toCsvLine().toLatin1();
}

/// Station 12's tags: a comment, a line beginning with "0", an empty line and three tags, of
/// which the pump command is a setpoint and the level raises a central alarm.
QByteArray station12Tags()
{
    // No line ends are added between the tags, so toCsvLine() has to bring its own. The first
    // three lines must yield no tag, which leaves three.
    return ";tags\n0,not a tag\n\n" + tagLine(1, "012", "LEVEL", "Niveau", "A7", "0", "1") +
           tagLine(2, "012", "P1CMD", "Pomp 1", "R20", "1", "0") +
           tagLine(3, "012", "BLOCK", "Blokkering", "MRC1", "1", "0");
}

// The two stations differ in protocol because the dialog treats blocking tags differently for
// each: 12 speaks MODBUS, 14 speaks LUMA_II. Dialogs are given a pointer to the store, so a
// Stations object has to be declared before the dialog and outlive it.
struct Stations
{
    Stations()
    {
        store.setStation(s("12"), stationOf(12, "1012", "Gemaal Noord", "MODBUS"));
        store.setStation(s("14"), stationOf(14, "1014", "Gemaal Zuid", "LUMA_II"));
    }
    konfex::DBMemory store;
};

BlockingRule ruleOf(const char *text)
{
    BlockingRule rule;
    // The result of fromString() is dropped here. A text with too few fields would leave a cleared
    // rule, and the test would fail later on its values.
    rule.fromString(s(text));
    return rule;
}

template<typename T>
T *part(const QDialog &dialog, const char *name)
{
    // Finds a child by object name and type, and gives null if either does not match. Callers use
    // the result unchecked, so renaming a widget in the form crashes the test instead of failing a
    // comparison.
    return dialog.findChild<T *>(QLatin1String(name));
}

QStringList entries(const QDialog &dialog, const char *name)
{
    QStringList texts;
    const auto *list = part<QComboBox>(dialog, name);
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

} // namespace blokpropertiestest

using namespace blokpropertiestest;

// Every test makes its own dialog and stations, so nothing carries over from one to the next.
class tst_BlokkeerProperties : public QObject
{
    Q_OBJECT
private slots:
    void showsTheRuleItIsGiven_data();
    void showsTheRuleItIsGiven();
    void getRuleReadsTheForm();
    void keepsTheRulesTagsUntilTheListsArrive();
    void asksEachStationsTagsOnceAndRebuildsAtTheEndMarker();
    void offersOnlyMrcTagsAtOwnProtocolStations();
    void refusesSeparatorsInItsTexts();
    void okTakesAStationInAGroupPath_data();
    void okTakesAStationInAGroupPath();
    void checksEveryTypedField();
    void itsListsCanBeReadUnderTheMouse();
};

void tst_BlokkeerProperties::showsTheRuleItIsGiven_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("blockThis");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("blockLocation");
    QTest::addColumn<QString>("activate");
    QTest::addColumn<QString>("deactivate");
    // Dropping the leading "0" lets a row put its own number in front: "3" + empty is rule 3 with
    // all else cleared.
    const QString empty = BlockingRule().toString().mid(1);
    QTest::newRow("new rule") << s("3") + empty << s("3 / 100") << false << s("") << s("") << s("")
                              << s("");
    // Station 14 stands in the rule, yet the block location is expected blank, because "blok" in
    // any case means the rule blocks its own station. The codes show it in capitals.
    QTest::newRow("blok in lower case")
        << s("5|12|14|0|0|0|0|0|0|blok|||||||||||||||||||||||") << s("5 / 100") << true
        << s("Gemaal Noord") << s("") << s("SET 12:BLOK") << s("CLR 12:BLOK");
    // Without a tag list the alarm A17 appears in the codes by its number, as "SET 12:17".
    QTest::newRow("alarm number") << s("6|12|14|0|0|0|0|0|0|A17|||||||||||||||||||||||")
                                  << s("6 / 100") << false << s("Gemaal Noord") << s("Gemaal Zuid")
                                  << s("SET 12:17") << s("CLR 12:17");
    // A station the map does not hold is offered by its number, so that the rule keeps it.
    QTest::newRow("unknown location")
        << s("7|99|14|0|0|0|0|0|0|A17|||||||||||||||||||||||") << s("7 / 100") << false
        << s("Station 99 (not in the station list)") << s("Gemaal Zuid") << s("") << s("");
}

// Besides the form's contents this checks that both answer slots exist under their exact
// signatures. A call by name is resolved at run time, so a changed parameter type would still
// compile and the answers would no longer arrive.
void tst_BlokkeerProperties::showsTheRuleItIsGiven()
{
    QFETCH(QString, rule);
    QFETCH(QString, number);
    QFETCH(bool, blockThis);
    QFETCH(QString, location);
    QFETCH(QString, blockLocation);
    QFETCH(QString, activate);
    QFETCH(QString, deactivate);
    Stations stations;
    BlockingRule given;
    QVERIFY(given.fromString(rule));
    BlokkeerProperties dialog(&stations.store, given, nullptr);
    QCOMPARE(part<QLabel>(dialog, "lbXOfY")->text(), number);
    // The link delivers the answers by name.
    for (const char *slot :
         {"buildStationTags(quint16,qint16,QByteArray)", "requestEndTrendMarker()"})
        QVERIFY2(dialog.metaObject()->indexOfSlot(slot) >= 0, slot);
    QCOMPARE(part<QRadioButton>(dialog, "rbMrc")->isChecked(), blockThis);
    QCOMPARE(part<QRadioButton>(dialog, "rbAlarm")->isChecked(), !blockThis);
    QCOMPARE(part<QComboBox>(dialog, "cbLocation")->currentText(), location);
    QCOMPARE(part<QComboBox>(dialog, "cbLocationBlock")->currentText(), blockLocation);
    QCOMPARE(part<QLineEdit>(dialog, "leActCode")->text(), activate);
    QCOMPARE(part<QLineEdit>(dialog, "lePasCode")->text(), deactivate);
    // Only the first three entries are compared, since a station missing from the store is offered
    // as an extra entry.
    QCOMPARE(entries(dialog, "cbLocation").mid(0, 3),
             (QStringList{s(""), s("Gemaal Noord"), s("Gemaal Zuid")}));
    // Covers both the new rule and the unknown station 99: with no station record there is no
    // plant number or record number to show.
    if (!location.startsWith(QLatin1String("Gemaal"))) {
        QCOMPARE(part<QLineEdit>(dialog, "leDbRef")->text(), QString());
        QCOMPARE(part<QLineEdit>(dialog, "leRtu")->text(), QString());
    } else {
        QCOMPARE(part<QLineEdit>(dialog, "leRtu")->text(), s("1012"));
        QCOMPARE(part<QLineEdit>(dialog, "leDbRef")->text(), s("12"));
    }
    // The blocking lists hold their blank entry and the rule's own tag.
    QCOMPARE(entries(dialog, "cbBlockTag"), (QStringList{QString(23, QLatin1Char(' ')), s(".")}));
    // A rule without a blocking tag has an empty item and subitem, and joined by a dot they give
    // the entry ".".
    QCOMPARE(part<QComboBox>(dialog, "cbBlockTag")->currentText(), s("."));
}

void tst_BlokkeerProperties::getRuleReadsTheForm()
{
    Stations stations;
    BlockingRule given =
        ruleOf("6|12|14|4|9|2|8|1|-1|A17|aux10||ACT|0612|ret1|ret2|012|LEVEL |7|> 5|"
               "aux20|60|< 1|aux23|30|busy|012|P1CMD |1|012|P1CMD |0");
    BlokkeerProperties dialog(&stations.store, given, nullptr);
    // The limit "> 5" is one text in the rule but two widgets in the form, split at the blank.
    QCOMPARE(part<QComboBox>(dialog, "cbActOperator")->currentText(), s(">"));
    QCOMPARE(part<QLineEdit>(dialog, "leActValue")->text(), s("5"));

    BlockingRule back = given;
    // getRule() writes over the rule it is handed and leaves what the form does not hold, so the
    // changed id 77 and the aux texts must come through.
    back.id = 77;
    QVERIFY(dialog.getRule(back));
    // Untouched, the form gives the rule back; the row keeps station references.
    QCOMPARE(back.toString(), s("77|12|14|4|9|2|8|1|-1|A17|aux10||ACT|0612|ret1|ret2|012|LEVEL |7|"
                                "> 5|aux20|60|< 1|aux23|30|busy|012|P1CMD |1|012|P1CMD |0"));
    QCOMPARE(back.rtuName, s("Gemaal Noord"));
    QCOMPARE(back.blockRtuName, s("Gemaal Zuid"));
    QCOMPARE(back.groupName, s("Noord"));

    // With no operator and no value the blank that joins them is all that is left of the limit.
    part<QComboBox>(dialog, "cbActOperator")->setCurrentIndex(0);
    part<QLineEdit>(dialog, "leActValue")->clear();
    // getRule() does not refuse bad input; "three" reads as 0 and the call still returns true. The
    // refusal lies in accept().
    part<QLineEdit>(dialog, "leActRepeat")->setText(s("three"));
    auto *tag = part<QComboBox>(dialog, "cbTag");
    // The entry is taken apart at the dot and at the "=", so the subitem keeps the blank before
    // the "=": "TIO3 ", just as the rule's own "LEVEL " has one.
    tag->addItem(s("TIO.TIO3 = Tio 1"));
    tag->setCurrentIndex(tag->count() - 1);
    // Blocking the rule's own station replaces alarm A17 by BLOK, sets the block station from 14
    // to 0 and disables the alarm list.
    part<QRadioButton>(dialog, "rbMrc")->click();
    QVERIFY(dialog.getRule(back));
    QCOMPARE(back.actLimit, s(" "));
    QCOMPARE(back.actRepeats, 0);
    QCOMPARE(back.item, s("TIO"));
    QCOMPARE(back.subitem, s("TIO3 "));
    QCOMPARE(back.alarmMrc, s("BLOK"));
    QCOMPARE(back.blockRtuId, 0);
    QCOMPARE(part<QLineEdit>(dialog, "leActCode")->text(), s("SET 12:BLOK"));
    QCOMPARE(part<QComboBox>(dialog, "cbLocationBlock")->currentIndex(), 0);
    QVERIFY(!part<QComboBox>(dialog, "cbAlarm")->isEnabled());

    // Numbers pass the check with blanks around them, and travel without.
    part<QComboBox>(dialog, "cbActOperator")->setCurrentIndex(1);
    part<QLineEdit>(dialog, "leActValue")->setText(s(" 2.5 "));
    part<QLineEdit>(dialog, "leActDelay")->setText(s(" 30"));
    part<QLineEdit>(dialog, "lePasDelay")->setText(s("40 "));
    QVERIFY(dialog.getRule(back));
    QCOMPARE(back.actLimit, s("> 2.5"));
    QCOMPARE(back.actDelay, s("30"));
    QCOMPARE(back.pasDelay, s("40"));
}

void tst_BlokkeerProperties::keepsTheRulesTagsUntilTheListsArrive()
{
    // Station 14 speaks the system's own protocol; without its tag list the blocking lists
    // still hold the rule's own tags, with the rule's own values.
    Stations stations;
    // The blocking values 5 and 6 are chosen to differ from 1 and 0, which the dialog fills in for
    // a tag it chooses itself, so a default written over them would show.
    const BlockingRule given = ruleOf("6|12|14|0|0|0|0|0|0|A7 |||||||012|LEVEL ||> 2||30|< 1||60|"
                                      "|014|BLOCK |5|014|BLOCK |6");
    BlokkeerProperties dialog(&stations.store, given, nullptr);
    BlockingRule back = given;
    QVERIFY(dialog.getRule(back));
    QCOMPARE(back.blokActItem, s("014"));
    QCOMPARE(back.blokActSubitem, s("BLOCK "));
    QCOMPARE(back.blokActValue, s("5"));
    QCOMPARE(back.blokPasSubitem, s("BLOCK "));
    QCOMPARE(back.blokPasValue, s("6"));
    // The trailing blank has to survive too, or an untouched rule would come back changed.
    QCOMPARE(back.alarmMrc, s("A7 "));
    QCOMPARE(back.item, s("012"));
    QCOMPARE(back.subitem, s("LEVEL "));
}

void tst_BlokkeerProperties::asksEachStationsTagsOnceAndRebuildsAtTheEndMarker()
{
    fake::FakeServer server;
    QVERIFY(server.listen());
    konfex::TcpClient client(nullptr, server.port(), s("127.0.0.1"));
    konfex::DBMemory rights;
    konfex::RequestRelay relay(rights);
    relay.setLink(&client, {});
    relay.setCompression(6);
    // The request carries reference, level and station, while the answer puts the station before
    // the level. The order of the reads must follow the request.
    server.respondTo(120, [](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 ref = reader.readInt16();
        const qint16 level = reader.readInt16();
        const quint16 station = reader.readUInt16();
        // Station 14 answers with a comment line alone: a list that did arrive but holds no tags.
        const QByteArray tags = station == 12 ? station12Tags() : QByteArray(";none\n");
        return QList<QByteArray>{
            wire::FrameWriter::frame(120, ref, station, level, fake::packed(tags, level))};
    });
    // The marker's answer repeats its reference, and as it is asked last it tells the dialog that
    // the lists before it are complete.
    server.respondTo(215, [](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        return QList<QByteArray>{wire::FrameWriter::frame(215, reader.readInt16())};
    });
    Stations stations;
    const BlockingRule given = ruleOf("6|12|14|0|0|0|0|0|0|A7 |||||||012|LEVEL ||> 2||30|< 1||60|"
                                      "|012|P1CMD |1|012|P1CMD |0");
    auto dialog = std::make_unique<BlokkeerProperties>(&stations.store, given, &relay);
    // The marker is the last request of the batch, so once it is in, the tag requests sent ahead
    // of it on the same connection are in as well.
    QTRY_COMPARE(server.requests(215).size(), 1);
    // Both stations' lists, at the compression level, then the end marker.
    const QList<fake::ReceivedRequest> asked = server.requests();
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.at(0).number, quint16(120));
    wire::FrameReader first = asked.at(0).reader();
    // The reader moves on with each call, so reference, level and station have to be read in this
    // order. The reference is kept because the whole batch shares it.
    const qint16 ref = first.readInt16();
    QCOMPARE(first.readInt16(), qint16(6));
    QCOMPARE(first.readUInt16(), quint16(12));
    QCOMPARE(asked.at(1).frame, wire::FrameWriter::frame(120, ref, qint16(6), quint16(14)));
    QCOMPARE(asked.at(2).frame, wire::FrameWriter::frame(215, ref));

    auto *tag = part<QComboBox>(*dialog, "cbTag");
    // One blank entry, station 12's three tags and four more, the first of which, TIO.TIO1,
    // therefore stands at index 4.
    QTRY_COMPARE(tag->count(), 1 + 3 + 4);
    QCOMPARE(dialog->tagLists().value(12).size(), 3);
    QCOMPARE(dialog->tagLists().value(14).size(), 0);
    QCOMPARE(tag->currentText(), s("012.LEVEL = Niveau"));
    QCOMPARE(tag->itemText(4), s("TIO.TIO1 = Tio 1"));
    QCOMPARE(tag->itemData(4).toString(), s("T1"));
    // Of the three tags the level alone has its central alarm set, so one alarm is offered. The
    // rule's "A7 " must find it despite the trailing blank.
    QCOMPARE(entries(*dialog, "cbAlarm"),
             (QStringList{QString(14, QLatin1Char(' ')), s("A7 = Niveau")}));
    QCOMPARE(part<QComboBox>(*dialog, "cbAlarm")->currentText(), s("A7 = Niveau"));
    QCOMPARE(part<QLineEdit>(*dialog, "leActCode")->text(), s("SET 12:A7"));
    // The block station's list (empty) does not offer the rule's blocking tag: it stays, chosen.
    QCOMPARE(entries(*dialog, "cbBlockTag"),
             (QStringList{QString(23, QLatin1Char(' ')), s("012.P1CMD ")}));
    QCOMPARE(part<QComboBox>(*dialog, "cbBlockTag")->currentIndex(), 1);

    // "Block this location": station 12's setpoints become the blocking tags.
    part<QRadioButton>(*dialog, "rbMrc")->click();
    // The level is left out because its setpoint is "0". The tag with address MRC1 is marked
    // "[MRC]", and here, unlike at a station with the system's own protocol, the plain setpoint
    // P1CMD is offered too.
    QCOMPARE(entries(*dialog, "cbBlockTag"),
             (QStringList{QString(23, QLatin1Char(' ')), s("012.P1CMD = Pomp 1"),
                          s("012.BLOCK = Blokkering [MRC]")}));
    // At another protocol than the system's own nothing is chosen for the user.
    QCOMPARE(part<QComboBox>(*dialog, "cbBlockTag")->currentIndex(), 0);
    QCOMPARE(part<QLineEdit>(*dialog, "leBlock")->text(), QString());
    // Both lists are cached: choosing the stations again asks nothing.
    part<QRadioButton>(*dialog, "rbAlarm")->click();
    // The blank entry counts as station 0, which has no cached list, so it causes one request;
    // going back to station 12 must cause none. That makes 12, 14 and 0, three in all.
    part<QComboBox>(*dialog, "cbLocation")->setCurrentIndex(0);
    part<QComboBox>(*dialog, "cbLocation")->setCurrentIndex(1);
    QTRY_COMPARE(server.requests(215).size(), 2);
    QCOMPARE(server.requests(120).size(), 3); // the empty entry asked for station 0 once
    // The raw pointer tag points into the dialog and must not be used after this.
    dialog.reset();
}

void tst_BlokkeerProperties::offersOnlyMrcTagsAtOwnProtocolStations()
{
    Stations stations;
    // Replaces station 12 before the dialog is built, so that it speaks LUMA_RTC in place of
    // MODBUS.
    stations.store.setStation(s("12"), stationOf(12, "1012", "Gemaal Noord", "LUMA_RTC"));
    BlokkeerProperties dialog(&stations.store,
                              ruleOf("5|12|0|0|0|0|0|0|0|BLOK|||||||||||||||||||||||"), nullptr);
    // Stands in for the link: the list goes in compressed, as station, level and bytes, and the
    // combo boxes are refilled by the marker call that follows.
    dialog.buildStationTags(12, -1, qCompress(station12Tags()));
    dialog.requestEndTrendMarker();
    // P1CMD is a setpoint as well, but its address R20 is no MRC one, so it drops out here.
    QCOMPARE(entries(dialog, "cbBlockTag"),
             (QStringList{QString(23, QLatin1Char(' ')), s("012.BLOCK = Blokkering [MRC]")}));
    QCOMPARE(part<QComboBox>(dialog, "cbBlockTag")->currentText(),
             s("012.BLOCK = Blokkering [MRC]"));
    QCOMPARE(part<QComboBox>(dialog, "cbDeblockTag")->currentText(),
             s("012.BLOCK = Blokkering [MRC]"));
    // The rule has no blocking values of its own. With the tag chosen for the user, 1 for blocking
    // and 0 for deblocking are filled in.
    QCOMPARE(part<QLineEdit>(dialog, "leBlock")->text(), s("1"));
    QCOMPARE(part<QLineEdit>(dialog, "leDeblock")->text(), s("0"));
}

void tst_BlokkeerProperties::refusesSeparatorsInItsTexts()
{
    ScriptedPrompter prompter;
    Stations stations;
    BlokkeerProperties dialog(&stations.store, BlockingRule(), nullptr);
    // Two faults are made at once because accept() gathers them in a single message, one line for
    // each field. The repeats come first there although they are typed second here.
    part<QLineEdit>(dialog, "leActReturnCode")->setText(s("done;ok"));
    part<QLineEdit>(dialog, "leActRepeat")->setText(s("abc"));
    dialog.accept();
    // A new dialog's result is already Rejected, so this shows that accept() did not go through;
    // the message below shows why.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(prompter.messages(),
             QStringList{s("Active repeats: \"abc\" is not a whole number\n"
                           "Return message after block: it may not hold \";\"")});
    part<QLineEdit>(dialog, "leActReturnCode")->setText(s("done"));
    part<QLineEdit>(dialog, "leActRepeat")->setText(s("3"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    BlockingRule rule;
    dialog.getRule(rule);
    QCOMPARE(rule.actRepeats, 3);
}

void tst_BlokkeerProperties::okTakesAStationInAGroupPath_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    const QString empty = BlockingRule().toString().mid(1);
    QTest::newRow("a new rule") << s("3") + empty << QString() << QString();
    // Starts at station 14 with tags of its own, so choosing station 12 also has to replace a
    // group that was already shown.
    QTest::newRow("a rule moved to another station")
        << s("6|14|0|0|0|0|0|0|0|BLOK|||||||014|LEVEL ||> 2||30|< 1||60||||||||") << QString()
        << QString();
    QTest::newRow("\"|\" typed in a text that is sent")
        << s("3") + empty << s("done|ok") << s("Return message after block: it may not hold \"|\"");
}

void tst_BlokkeerProperties::okTakesAStationInAGroupPath()
{
    QFETCH(QString, rule);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    ScriptedPrompter prompter;
    Stations stations;
    // The group path holds a "|", which would split the rule's text if it were sent. It is for
    // display, so OK must not refuse it, while the same sign typed in a sent text must be refused.
    stations.store.setStation(s("12"),
                              stationOf(12, "1012", "Gemaal Noord", "MODBUS", "Polders|Noord"));
    // The temporary byte array lives until the end of this statement, long enough for ruleOf() to
    // read it.
    BlokkeerProperties dialog(&stations.store, ruleOf(rule.toLatin1().constData()), nullptr);
    QVERIFY(keytyping::open(dialog));
    auto *location = part<QComboBox>(dialog, "cbLocation");
    location->setFocus();
    // Home goes to the blank entry whatever station the rule had, and Down from there to the first
    // station, so all rows reach station 12 by the same keys.
    QVERIFY(keytyping::press(Qt::Key_Home));
    QVERIFY(keytyping::press(Qt::Key_Down));
    QCOMPARE(location->currentText(), s("Gemaal Noord"));
    QCOMPARE(part<QLineEdit>(dialog, "leGroup")->text(), s("Polders|Noord"));
    if (!typed.isEmpty()) {
        part<QLineEdit>(dialog, "leActReturnCode")->setFocus();
        QVERIFY(keytyping::type(typed));
    }
    QVERIFY(keytyping::press(Qt::Key_Return));
    QCOMPARE(prompter.messages(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    // After a refusal the rest is skipped, as there is no accepted rule to read back.
    QCOMPARE(dialog.result(), int(refusal.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
    if (!refusal.isEmpty())
        return;
    BlockingRule back;
    QVERIFY(dialog.getRule(back));
    QCOMPARE(back.rtuId, 12);
    QCOMPARE(back.groupName, s("Polders|Noord"));
    QVERIFY(!back.hasSeparator());
}

void tst_BlokkeerProperties::checksEveryTypedField()
{
    ScriptedPrompter prompter;
    Stations stations;
    BlokkeerProperties dialog(&stations.store,
                              ruleOf("5|12|0|0|0|0|0|0|0|BLOK|||||||||||||||||||||||"), nullptr);
    int accepted = 0;
    // One press of OK: gives the message it raised, or an empty text if none came. Comparing the
    // message count before and after keeps an older message from being taken for a new one.
    const auto attempt = [&] {
        const int shown = prompter.messages().size();
        dialog.accept();
        if (dialog.result() == QDialog::Accepted) {
            ++accepted;
            // Puts the result back, or every later attempt would look accepted and be counted.
            dialog.setResult(QDialog::Rejected);
        }
        return prompter.messages().size() > shown ? prompter.messages().last() : QString();
    };
    const QVector<fieldtable::Field> &fields = dialog.typedFields();
    // A field added to or taken from the form's table has to be reflected in this number.
    QCOMPARE(fields.size(), 14);
    typedfieldwalk::walk(fields, attempt, [&accepted] { return accepted; });
    // A failed check inside walk() returns from walk() alone, so the test has to stop itself here.
    if (QTest::currentTestFailed())
        return;
    const QMap<QString, QString> good = typedfieldwalk::typeGoodValues(fields);
    QCOMPARE(good.size(), fields.size());
    QCOMPARE(attempt(), QString());
    // The count runs on from the walk, so 1 also says that no attempt during the walk was
    // accepted.
    QCOMPARE(accepted, 1);
    BlockingRule rule;
    dialog.getRule(rule);
    QCOMPARE(rule.actRepeats, 0);
    QCOMPARE(rule.actDelay, s("0"));
    QCOMPARE(rule.returnAct, s("x"));
}

void tst_BlokkeerProperties::itsListsCanBeReadUnderTheMouse()
{
    Stations stations;
    BlokkeerProperties dialog(&stations.store,
                              ruleOf("6|12|14|0|0|0|0|0|0|A7 |||||||012|LEVEL ||> 2||30|< 1||60|"
                                     "|014|BLOCK |5|014|BLOCK |6"),
                              nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The last entry of each list is tested. With no relay the tag lists stay away, but the rule's
    // own tags keep these boxes from being empty, so count() - 1 is a valid index.
    for (const char *name : {"cbLocation", "cbLocationBlock", "cbAlarm", "cbTag", "cbBlockTag"}) {
        auto *box = part<QComboBox>(dialog, name);
        QVERIFY2(itemtext::isReadableUnderTheMouse(*box, box->count() - 1), name);
    }
}

QTEST_MAIN(tst_BlokkeerProperties)
#include "tst_blokkeerproperties.moc"
