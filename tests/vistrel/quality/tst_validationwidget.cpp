// Copyright (c) Vistrel developers
#include "quality/validationwidget.h"

#include "core/unsentedits.h"
#include "accesslevels.h"
#include "alarmbench.h"
#include "alarmwindowtest.h"
#include "answerslots.h"
#include "core/clock.h"
#include "fieldinventory.h"
#include "fieldtyping.h"
#include "keytyping.h"
#include "net/tcpclient.h"
#include "quality/correctvaluewidget.h"
#include "quality/validationsamplemodel.h"
#include "testtext.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

// The window's clock stands at this moment. The expected texts follow from it: a period from 5
// March 00:00:00 to 12 March 23:59:59, and 20240312143000 as the time of the corrections sent.
const QDateTime validationNow(QDate(2024, 3, 12), QTime(14, 30));
// init() grants reading and writing under this number; the test for a user without the write right
// logs on again with reading alone.
constexpr int validationPrivilege = 45;

/// Station 1 "Noord" (reference 7) with trends R1 and R2, station 2 "Zuid" (reference 3) with R3;
/// station 99 is unknown to the store.
const QByteArray validationTrendLists =
    "1;2;R1|Level|m|a|b|2;R2|Flow;99;1;R9|Lost|m|0|1|1;2;1;R3|Pump|";
// A full record holds the trend, a field that is not sent back, then sample frequency, minimum,
// maximum, positive delta and its time, negative delta and its time. The record of R2 is too short
// and that of R3 begins with a bar; both must leave the fields empty.
const QByteArray validationSettings = "R1|x|10|0|100|5|60|5|60;R2|10;|R3|x|1|2|3|4|5|6|7";
/// Four samples of R1: the second breaks the maximum, the third is corrected by hand, the fourth
/// has a corrected value without an operation.
const QByteArray validationSamples = "R1|Level;20240311120000|1.5|0|0|0|0||||||;"
                                     "05|2.25|0|1|-||||||;"
                                     "10|3|||||3.5|piet|20240311130000|Manual||checked;"
                                     "15|4.2|0|0|0|0|9|kees||||";

// The texts come in the order of the list, so comparing them checks the sorting as well.
QStringList comboTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// Each test drives a real window against a bench that records its requests and delivers the
// answers. The usual course is trends (323, answered by 324), settings (361, 362), then samples
// (363, 364); corrections go out as 365 and settings as 367, answered by 366 and 368. Answers must
// carry the window's reference. Dialogs are answered by a prompter whose replies are queued before
// the step that opens them.
class tst_ValidationWidget : public QObject, AlarmWindowTest<ValidationWidget>
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offersEveryAnswerSlot();
    void asksForTrendsThenSettingsAndFillsTheLists();
    void requestsSamplesOncePerChange();
    void showsSamplesWithTheirRules();
    void pagesThroughObjectsAndStations();
    void enrollsSettingsAndShowsARefusal();
    void refusesLimitsThatAreNoNumbers_data();
    void refusesLimitsThatAreNoNumbers();
    void checksEverySettingByItsRule();
    void asksBeforeDroppingUnsentSettings();
    void correctsSelectedSamples_data();
    void correctsSelectedSamples();
    void leavesRowsAFormulaGivesNoNumberFor();
    void refusesSeparatorsInCorrections();
    void refusesEveryBadCorrectionNamingTheField();
    void correctionsCheckOnlyWhatWasTyped_data();
    void correctionsCheckOnlyWhatWasTyped();
    void asksBeforeARefreshDropsCorrections();
    void presetsTheDialogFromTheRow();
    void enrollsCorrectionsAndFetchesAgain();
    void withoutTheWriteRightSendsNothing();
    void fillsTheViewOnOpen();
    void opensReadyToTypeOverTheFirstSetting_data();
    void opensReadyToTypeOverTheFirstSetting();
    void savedSettingsMakeTheNextRefreshAskAgain();

private:
    ValidationWidget *makeWindow(int station = 0);
    void loadLists(const QByteArray &settings = validationSettings);
    void loadSamples();
    /// The window on station 1 with its lists, showing the object "Level (m)".
    QComboBox *openOnLevel(const QByteArray &settings = validationSettings);
    // Requests are expected with this number and answers are delivered with it. It is read from
    // the client for m_window, so the window must have been made.
    qint16 reference() const { return m_bench->client->lowestReference(m_window); }
    // Gives null when the window has no child of that type and name. The test of bad corrections
    // uses this to tell the window's own fields from those of the dialog.
    template<typename T>
    T *part(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    // The list holds the requests since the start of the test, so checks either expect the running
    // total or compare it with an earlier count.
    QList<ReceivedRequest> sent(quint16 number)
    {
        m_bench->sync();
        return m_bench->requests(number);
    }
    ValidationSampleModel *model() const { return m_window->sampleModel(); }
    // Reads the text as displayed, with decimals applied and hidden values left out, not the raw
    // field of the sample.
    QString cell(int row, int column) const
    {
        return model()->index(row, column).data().toString();
    }
    /// Selects the corrected cells of the rows and answers the correction dialog.
    /// `boxes` message boxes after the dialog are answered with Ok.
    void correct(const QList<int> &rows, const std::function<void(QDialog &)> &fill, int boxes = 0);

};

// The references 7 and 3 given here come back in the station list as "007 Noord" and "003 Zuid".
// The user name "jan" is what a corrected row must show in its user column.
void tst_ValidationWidget::init()
{
    startBench(validationNow, {323, 361, 363, 365, 367});
    QVERIFY(m_bench->connectLink());
    m_bench->addStation(1, s("Noord"), 7, s("Polders"));
    m_bench->addStation(2, s("Zuid"), 3, s("Polders"));
    m_bench->logOn({{validationPrivilege, accesslevel::read | accesslevel::write}});
    m_bench->store.user().setName(s("jan"));
}

void tst_ValidationWidget::cleanup()
{
    closeWindow();
}

ValidationWidget *tst_ValidationWidget::makeWindow(int station)
{
    // reference(), part() and model() all work on m_window, so a test calls this before any of
    // them.
    m_window = new ValidationWidget(m_bench->client, &m_bench->store, station, &m_bench->host);
    return m_window;
}

// The order matters: the window asks for settings after it has the trend lists. The trend lists
// are sent as plain text and the settings packed. Afterwards the window has chosen an object and
// asked for its samples.
void tst_ValidationWidget::loadLists(const QByteArray &settings)
{
    QVERIFY(
        m_bench->deliver({FrameWriter::frame(324, reference(), qint16(0), validationTrendLists)}));
    QVERIFY(m_bench->deliver(
        {FrameWriter::frame(362, reference(), qint16(5), fake::packed(settings, 5))}));
}

QComboBox *tst_ValidationWidget::openOnLevel(const QByteArray &settings)
{
    makeWindow(1);
    loadLists(settings);
    auto *objects = part<QComboBox>("cbObject");
    // On station 1 the window already shows this object, so choosing it again sends no second
    // request for samples. Tests that count requests rely on that.
    objects->setCurrentIndex(objects->findText(s("Level (m)")));
    return objects;
}

void tst_ValidationWidget::loadSamples()
{
    QVERIFY(m_bench->deliver(
        {FrameWriter::frame(364, reference(), qint16(-1), fake::packed(validationSamples, -1))}));
}

void tst_ValidationWidget::correct(const QList<int> &rows,
                                   const std::function<void(QDialog &)> &fill, int boxes)
{
    auto *table = part<QTableView>("tableWidget");
    // A selection left from an earlier call would put more rows under the same correction.
    table->clearSelection();
    for (const int row : rows)
        table->selectionModel()->select(model()->index(row, ValidationSampleModel::CorrectedColumn),
                                        QItemSelectionModel::Select);
    // Queued before the menu is invoked, because the dialog opens and closes within that call; the
    // callers check the table as soon as it returns.
    m_prompter->answerDialog([fill](QDialog &dialog) {
        fill(dialog);
        return int(QDialog::Accepted);
    });
    // These replies come after the dialog's in the queue, in the order in which the boxes appear.
    for (int box = 0; box < boxes; ++box)
        m_prompter->answerDialog(QMessageBox::Ok);
    // The slot is called by its name, so renaming it breaks the tests at run time and not at
    // compile time.
    QMetaObject::invokeMethod(m_window, "showContextMenu", Q_ARG(QPoint, QPoint()));
}

void tst_ValidationWidget::offersEveryAnswerSlot()
{
    // An answer arrives at a slot found through the meta-object, so a missing one would not stop
    // the build. The helper returns what is missing, which should be nothing.
    QCOMPARE(missingAnswerSlots(ValidationWidget::staticMetaObject, {215, 324, 362, 364, 366, 368}),
             QStringList());
}

void tst_ValidationWidget::asksForTrendsThenSettingsAndFillsTheLists()
{
    makeWindow(2);
    const qint16 ref = reference();
    QCOMPARE(sent(323).size(), 1);
    QCOMPARE(sent(323).first().frame, FrameWriter::frame(323, ref, qint16(-1), quint16(5)));
    // Until the lists have arrived there is no station to choose from, and the box stays locked.
    QVERIFY(!part<QComboBox>("cbStation")->isEnabled());
    QVERIFY(m_bench->deliver({FrameWriter::frame(324, ref, qint16(0), validationTrendLists)}));
    QCOMPARE(sent(361).size(), 1);
    // R9 is not asked for, since its station 99 is unknown to the store.
    QCOMPARE(sent(361).first().frame,
             FrameWriter::frame(361, ref, qint16(0), QByteArray("R1|R2|R3")));
    QVERIFY(m_bench->deliver(
        {FrameWriter::frame(362, ref, qint16(5), fake::packed(validationSettings, 5))}));

    auto *stations = part<QComboBox>("cbStation");
    QVERIFY(stations->isEnabled());
    // The order follows the station's reference, padded to three digits, and not the order of the
    // answer, where station 1 comes first.
    QCOMPARE(comboTexts(stations), (QStringList{s("003 Zuid"), s("007 Noord")}));
    QCOMPARE(stations->currentText(), s("003 Zuid")); // the preset station
    QCOMPARE(comboTexts(part<QComboBox>("cbObject")), QStringList{s("Pump")});
    // R3's record began with "|": not read, so its fields stay empty.
    QCOMPARE(part<QLineEdit>("leMin")->text(), QString());

    stations->setCurrentIndex(1);
    auto *objects = part<QComboBox>("cbObject");
    // Objects are sorted by name, so "Flow" comes before "Level (m)" although its trend is listed
    // second. The unit is added in brackets when the entry has one.
    QCOMPARE(comboTexts(objects), (QStringList{s("Flow"), s("Level (m)")}));
    objects->setCurrentIndex(objects->findText(s("Level (m)")));
    const QStringList fields{
        part<QLineEdit>("leSampleFreq")->text(),   part<QLineEdit>("leMin")->text(),
        part<QLineEdit>("leMax")->text(),          part<QLineEdit>("lePosDelta")->text(),
        part<QLineEdit>("lePosDeltaTime")->text(), part<QLineEdit>("leNegDelta")->text(),
        part<QLineEdit>("leNegDeltaTime")->text()};
    // These are the fields of R1's record from the third on, which fixes the place of each setting
    // in the text.
    QCOMPARE(fields, (QStringList{s("10"), s("0"), s("100"), s("5"), s("60"), s("5"), s("60")}));
    QCOMPARE(part<QLabel>("lbMinUnit")->text(), s("m"));
    // "R1|10" keeps "10" as its whole value: too few fields, so R2 shows nothing.
    objects->setCurrentIndex(objects->findText(s("Flow")));
    QCOMPARE(part<QLineEdit>("leMax")->text(), QString());
    QCOMPARE(part<QLabel>("lbMinUnit")->text(), QString());
}

void tst_ValidationWidget::requestsSamplesOncePerChange()
{
    openOnLevel();
    part<QPushButton>("pbUpdate")->click();
    part<QPushButton>("pbUpdate")->click();
    // The one request is the one sent on opening. Two clicks with the same object and period add
    // none.
    QCOMPARE(sent(363).size(), 1);
    const QStringList expected{s("AddValid|1"), s("TrendRef|R1"), s("TrendNr|R1"),
                               s("BeginDate|20240305000000"), s("EndDate|20240312235959")};
    QCOMPARE(sent(363).first().frame, FrameWriter::frame(363, reference(), qint16(-1), expected));
    // A different period makes a new request necessary, and the time typed is used as it stands:
    // 23:00 becomes "230000".
    part<QDateTimeEdit>("dtEnd")->setDateTime(QDateTime(QDate(2024, 3, 11), QTime(23, 0)));
    part<QPushButton>("pbUpdate")->click();
    QCOMPARE(sent(363).size(), 2);
    wire::FrameReader reader = sent(363).last().reader();
    // The reference and the number after it come before the list and have to be read first.
    reader.readInt16();
    reader.readInt16();
    QCOMPARE(reader.readStringList().last(), s("EndDate|20240311230000"));
}

void tst_ValidationWidget::showsSamplesWithTheirRules()
{
    openOnLevel();
    loadSamples();
    QCOMPARE(model()->rowCount(), 4);
    QCOMPARE(cell(0, 0), s("2024-03-11 12:00:00"));
    QCOMPARE(cell(1, 0), s("2024-03-11 12:00:05"));
    QCOMPARE(cell(1, 1), s("2.25")); // two decimals from the trend entry
    QCOMPARE(cell(1, ValidationSampleModel::MaxColumn), s("Yes"));
    QCOMPARE(cell(1, ValidationSampleModel::PosDeltaColumn), s("No"));
    // The colour is the mark of the broken maximum, found through the sample's flag of 1.
    QCOMPARE(model()
                 ->index(1, ValidationSampleModel::MaxColumn)
                 .data(Qt::BackgroundRole)
                 .value<QBrush>()
                 .color(),
             QColor(229, 114, 0));
    QCOMPARE(cell(2, ValidationSampleModel::CorrectedColumn), s("3.5"));
    QCOMPARE(cell(2, ValidationSampleModel::UserColumn), s("piet"));
    QCOMPARE(cell(2, ValidationSampleModel::CommentColumn), s("checked"));
    // No operation: no corrected value, "-" for the user, whatever the server sent.
    QCOMPARE(cell(3, ValidationSampleModel::CorrectedColumn), QString());
    QCOMPARE(cell(3, ValidationSampleModel::UserColumn), s("-"));

    // With the box unticked the violating samples remain. That is the one with the maximum flag
    // set, at second 05.
    part<QCheckBox>("cbShowAllData")->click();
    QCOMPARE(model()->rowCount(), 1);
    QCOMPARE(cell(0, 0), s("2024-03-11 12:00:05"));
    // Both views come from the answer already held, so the switch must not ask the server again.
    QCOMPARE(sent(363).size(), 1); // only the request on open

    // Sorting moves whole rows.
    part<QCheckBox>("cbShowAllData")->click();
    part<QTableView>("tableWidget")
        ->sortByColumn(ValidationSampleModel::ValueColumn, Qt::DescendingOrder);
    // By falling value the rows are 4.2, 3, 2.25 and 1.5. The stamp and the user are checked
    // beside the value, to see that the other columns moved with it.
    QCOMPARE(cell(0, 1), s("4.20"));
    QCOMPARE(cell(0, 0), s("2024-03-11 12:00:15"));
    QCOMPARE(cell(1, ValidationSampleModel::UserColumn), s("piet"));
}

void tst_ValidationWidget::pagesThroughObjectsAndStations()
{
    // The order to page through is Zuid with "Pump", then Noord with "Flow" and "Level (m)".
    makeWindow(2);
    loadLists();
    auto *stations = part<QComboBox>("cbStation");
    auto *objects = part<QComboBox>("cbObject");
    // Zuid has one object: next goes to Noord, whose first entry (Level) stays current.
    part<QPushButton>("pbNext")->click();
    QCOMPARE(stations->currentText(), s("007 Noord"));
    QCOMPARE(objects->currentText(), s("Level (m)"));
    // The last object of the last station: nothing moves, nothing is asked again.
    part<QPushButton>("pbNext")->click();
    QCOMPARE(objects->currentText(), s("Level (m)"));
    // Going back steps through the list as shown, from "Level (m)" to "Flow", and then over to the
    // station before.
    part<QPushButton>("pbPrev")->click();
    QCOMPARE(objects->currentText(), s("Flow"));
    part<QPushButton>("pbPrev")->click();
    QCOMPARE(stations->currentText(), s("003 Zuid"));
    QCOMPARE(objects->currentText(), s("Pump"));
    QStringList trends;
    // The second item of each request names the trend. Four entries are expected: one for opening
    // and one for each of the three clicks that moved.
    for (const ReceivedRequest &request : sent(363)) {
        wire::FrameReader reader = request.reader();
        reader.readInt16();
        reader.readInt16();
        trends << reader.readStringList().at(1);
    }
    // Zuid's Pump on open, then each object paged to.
    QCOMPARE(trends, (QStringList{s("TrendRef|R3"), s("TrendRef|R1"), s("TrendRef|R2"),
                                  s("TrendRef|R3")}));
}

void tst_ValidationWidget::enrollsSettingsAndShowsARefusal()
{
    QComboBox *objects = openOnLevel();
    // The spaces must not reach the server; the text checked below holds "120".
    part<QLineEdit>("leMax")->setText(s(" 120 "));
    part<QPushButton>("pbEnrollValidationSettings")->click();
    QCOMPARE(sent(367).size(), 1);
    wire::FrameReader reader = sent(367).first().reader();
    // The fields are read in the order they were written: reference, two numbers, then the packed
    // text. That text starts with the trend and leaves out the second field of the record
    // received.
    QCOMPARE(reader.readInt16(), reference());
    QCOMPARE(reader.readUInt16(), quint16(5));
    QCOMPARE(reader.readInt16(), qint16(-1));
    QCOMPARE(QString::fromLatin1(qUncompress(reader.readByteArray())), s("R1|10|0|120|5|60|5|60"));
    // The settings and the object box are locked while the answer is awaited, so the answer cannot
    // meet other values or another object than those sent.
    QVERIFY(!part<QLineEdit>("leMin")->isEnabled());
    QVERIFY(!part<QComboBox>("cbObject")->isEnabled());

    // The reply to the error box is queued before the refusal is delivered. The refusal must show
    // the server's text and unlock the fields.
    m_prompter->answerDialog(QMessageBox::Ok);
    QVERIFY(
        m_bench->deliver({FrameWriter::frame(368, reference(), s("Database error"), qint16(-2))}));
    QTRY_COMPARE(m_prompter->questions().size(), 1);
    QVERIFY(m_prompter->messages().first().contains(s("Database error")));
    QVERIFY(part<QLineEdit>("leMin")->isEnabled());
    // A refusal keeps the settings the server had, once the typed ones are discarded.
    m_prompter->answerDialog(QMessageBox::Yes);
    objects->setCurrentIndex(objects->findText(s("Flow")));
    objects->setCurrentIndex(objects->findText(s("Level (m)")));
    QCOMPARE(part<QLineEdit>("leMax")->text(), s("100"));

    // This time the answer is a success. "120" is now the value held, so moving to "Flow" and back
    // asks nothing and shows it again.
    part<QLineEdit>("leMax")->setText(s("120"));
    part<QPushButton>("pbEnrollValidationSettings")->click();
    QVERIFY(m_bench->deliver({FrameWriter::frame(368, reference(), s("OK"), qint16(1))}));
    objects->setCurrentIndex(objects->findText(s("Flow")));
    objects->setCurrentIndex(objects->findText(s("Level (m)")));
    QCOMPARE(part<QLineEdit>("leMax")->text(), s("120"));

    // The settings text has no escape: its separators cannot be typed.
    part<QLineEdit>("leMin")->clear();
    // Typed as keys, because the validator acts on typing; setText() would put the separators in
    // the field.
    QTest::keyClicks(part<QLineEdit>("leMin"), s("1;2|3"));
    QCOMPARE(part<QLineEdit>("leMin")->text(), s("123"));
}

void tst_ValidationWidget::refusesLimitsThatAreNoNumbers_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    // The last column is the name the message must give for the field, which differs from the name
    // of the widget.
    QTest::newRow("letters in the maximum") << QByteArray("leMax") << s("120m") << s("Max");
    QTest::newRow("a word for the minimum") << QByteArray("leMin") << s("nul") << s("Min");
    QTest::newRow("a delta that reads two ways") << QByteArray("lePosDelta") << s("1,500")
                                                 << s("Pos Delta");
    QTest::newRow("outside Latin-1") << QByteArray("leNegDelta") << s("5\u2030")
                                     << s("Neg Delta");
    // Both went out without a word.
    QTest::newRow("a maximum beyond any measurement") << QByteArray("leMax") << s("1e30")
                                                      << s("Max");
    QTest::newRow("a negative sample frequency") << QByteArray("leSampleFreq") << s("-1")
                                                 << s("SampleFreq");
}

void tst_ValidationWidget::refusesLimitsThatAreNoNumbers()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    openOnLevel();
    auto *edit = part<QLineEdit>(field.constData());
    edit->clear();
    // insert() passes through the field's validator, unlike setText(). The check below proves that
    // the validator lets this text in, so the refusal has to come from the check made on sending.
    edit->insert(typed);
    QCOMPARE(edit->text(), typed);
    m_prompter->answerDialog(QMessageBox::Ok);
    part<QPushButton>("pbEnrollValidationSettings")->click();
    QCOMPARE(m_prompter->messages().size(), 1);
    QVERIFY2(m_prompter->messages().first().startsWith(s("Nothing was sent. %1: ").arg(named)),
             qPrintable(m_prompter->messages().first()));
    QCOMPARE(sent(367).size(), 0);
    // A refusal by the window's own check must not leave the fields locked, as sending does.
    QVERIFY(part<QLineEdit>("leMin")->isEnabled());
}

void tst_ValidationWidget::checksEverySettingByItsRule()
{
    // In the order of the settings text.
    const char *const fields[] = {"leSampleFreq",   "leMin",      "leMax",         "lePosDelta",
                                  "lePosDeltaTime", "leNegDelta", "leNegDeltaTime"};
    const QVector<fieldcheck::Rule> rules = ValidationWidget::settingsRules();
    // Rules and fields are paired by position. A new setting needs its place in both, or a rule is
    // tried on the wrong field.
    QCOMPARE(rules.size(), int(std::size(fields)));
    openOnLevel();
    for (int index = 0; index < rules.size(); ++index) {
        auto *edit = part<QLineEdit>(fields[index]);
        // The text the server gave is kept, to be compared when the validator blocks an input and
        // to be put back when the field is done.
        const QString held = edit->text();
        for (const fieldinventory::Input &input : fieldinventory::badInputs(rules.at(index))) {
            fieldtyping::typeInto(edit, input.text);
            // The field's validator keeps out the separators as they are typed.
            if (edit->text() != input.text) {
                QCOMPARE(edit->text(), held);
                continue;
            }
            // Messages add up over the whole loop, so the count is taken just before the click;
            // exactly one more must follow.
            const int shown = m_prompter->messages().size();
            part<QPushButton>("pbEnrollValidationSettings")->click();
            QCOMPARE(m_prompter->messages().size(), shown + 1);
            QVERIFY2(m_prompter->messages().last().startsWith(
                         s("Nothing was sent. %1: ").arg(rules.at(index).field)),
                     qPrintable(QStringLiteral("%1, %2: %3")
                                    .arg(QLatin1String(fields[index]),
                                         QLatin1String(input.what),
                                         m_prompter->messages().last())));
            QCOMPARE(sent(367).size(), 0);
        }
        // With the field restored, the next one is the only bad field, and the name in the message
        // can be relied on.
        fieldtyping::typeInto(edit, held);
    }
    // The settings nobody touched go as the server holds them; a good value of each kind too.
    part<QLineEdit>("leSampleFreq")->setText(s("30"));
    // Two fields are changed and the other five must go out exactly as received, giving
    // "R1|30|0|-2.5|5|60|5|60".
    part<QLineEdit>("leMax")->setText(s("-2.5"));
    part<QPushButton>("pbEnrollValidationSettings")->click();
    QCOMPARE(sent(367).size(), 1);
    wire::FrameReader reader = sent(367).first().reader();
    reader.readInt16();
    reader.readUInt16();
    reader.readInt16();
    QCOMPARE(QString::fromLatin1(qUncompress(reader.readByteArray())),
             s("R1|30|0|-2.5|5|60|5|60"));
}

void tst_ValidationWidget::asksBeforeDroppingUnsentSettings()
{
    makeWindow(1);
    loadLists();
    auto *objects = part<QComboBox>("cbObject");
    auto *stations = part<QComboBox>("cbStation");
    objects->setCurrentIndex(objects->findText(s("Level (m)")));
    part<QLineEdit>("leMax")->setText(s("120"));
    // Kept: the window stays on the object, with what was typed.
    m_prompter->answerDialog(QMessageBox::No);
    objects->setCurrentIndex(objects->findText(s("Flow")));
    QCOMPARE(m_prompter->questions().size(), 1);
    // The box has already moved when the question comes, and its way back may happen later in the
    // event loop. QTRY_COMPARE waits for it.
    QTRY_COMPARE(objects->currentText(), s("Level (m)"));
    QCOMPARE(part<QLineEdit>("leMax")->text(), s("120"));
    m_prompter->answerDialog(QMessageBox::No);
    // The same question guards the station box. A No has to restore the station, the object and
    // the typed maximum together.
    const int station = stations->currentIndex();
    stations->setCurrentIndex(station == 0 ? 1 : 0);
    QTRY_COMPARE(stations->currentIndex(), station);
    QCOMPARE(objects->currentText(), s("Level (m)"));
    QCOMPARE(part<QLineEdit>("leMax")->text(), s("120"));
    // Discarded: the next object shows its own.
    m_prompter->answerDialog(QMessageBox::Yes);
    objects->setCurrentIndex(objects->findText(s("Flow")));
    QCOMPARE(objects->currentText(), s("Flow"));
    QCOMPARE(part<QLineEdit>("leMax")->text(), QString());
    // Untouched settings go without a question.
    objects->setCurrentIndex(objects->findText(s("Level (m)")));
    // Three questions in all: a No for the object, a No for the station and the Yes. The move back
    // from "Flow", where nothing was typed, adds none.
    QCOMPARE(m_prompter->questions().size(), 3);
    QCOMPARE(part<QLineEdit>("leMax")->text(), s("100"));
    QCOMPARE(sent(367).size(), 0);
}

void tst_ValidationWidget::correctsSelectedSamples_data()
{
    QTest::addColumn<QString>("choice"); // radio button or "formula"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("marked");
    // An empty minimum counts as 0 when it is used for a correction.
    QTest::newRow("Min with an empty minimum")
        << s("rbMin") << QString() << QString() << s("0.00") << s("Min") << true;
    QTest::newRow("Max") << s("rbMax") << QString() << QString() << s("100.00") << s("Max") << true;
    QTest::newRow("Manual in a comma locale")
        << s("rbManual") << s("12,5") << QString() << s("12.50") << s("Manual") << true;
    // "Manual" with nothing typed and no comment is no correction: the row gets neither an
    // operation nor a mark.
    QTest::newRow("Manual without a value is None")
        << s("rbManual") << QString() << QString() << QString() << QString() << false;
    // A comment alone needs a value to go with it, so the measured 1.5 is written as shown, with
    // the operation "None".
    QTest::newRow("None with a comment writes the shown value")
        << s("rbNone") << QString() << s("pump checked") << s("1.50") << s("None") << true;
    // x stands for the measured value: 1.5 * 2 is 3.00. The operation column keeps the formula
    // itself.
    QTest::newRow("formula") << s("formula") << s("x*2") << QString() << s("3.00") << s("x*2")
                             << true;
}

void tst_ValidationWidget::correctsSelectedSamples()
{
    QFETCH(QString, choice);
    QFETCH(QString, text);
    QFETCH(QString, comment);
    QFETCH(QString, corrected);
    QFETCH(QString, operation);
    QFETCH(bool, marked);
    openOnLevel();
    // The limit is emptied in the window because a "Min" correction takes its value from there and
    // not from the dialog.
    if (choice == s("rbMin"))
        part<QLineEdit>("leMin")->clear();
    loadSamples();
    correct({0}, [&](QDialog &dialog) {
        if (choice == s("formula")) {
            // Both group boxes are set, so the test does not depend on one switching the other.
            dialog.findChild<QGroupBox *>(s("gbFormula"))->setChecked(true);
            dialog.findChild<QGroupBox *>(s("gbValue"))->setChecked(false);
            dialog.findChild<QLineEdit *>(s("leFormula"))->setText(text);
        } else {
            dialog.findChild<QRadioButton *>(choice)->setChecked(true);
            dialog.findChild<QLineEdit *>(s("leValue"))->setText(text);
        }
        dialog.findChild<QLineEdit *>(s("leComment"))->setText(comment);
    });
    QCOMPARE(cell(0, ValidationSampleModel::CorrectedColumn), corrected);
    QCOMPARE(cell(0, ValidationSampleModel::OperationColumn), operation);
    QCOMPARE(cell(0, ValidationSampleModel::CommentColumn), comment);
    QCOMPARE(cell(0, ValidationSampleModel::UserColumn), marked ? s("jan") : s("-"));
    const QVariant mark =
        model()->index(0, ValidationSampleModel::UserColumn).data(Qt::BackgroundRole);
    // The coloured mark must agree with the user shown: both are there for a correction made here,
    // and neither for a row left alone.
    QCOMPARE(mark.isValid(), marked);
    // The selection must be gone after a correction, so the next one does not hit the same rows by
    // mistake.
    QVERIFY(part<QTableView>("tableWidget")->selectionModel()->selectedIndexes().isEmpty());
}

void tst_ValidationWidget::leavesRowsAFormulaGivesNoNumberFor()
{
    openOnLevel();
    loadSamples();
    // Three ways to give no number: a root that is not a number, a loop without end that has to be
    // broken off, and a name that is not defined.
    for (const QString &formula : {s("Math.sqrt(-1)"), s("while (true) {}"), s("abc")}) {
        m_prompter->clear();
        correct(
            {0, 1},
            [formula](QDialog &dialog) {
                dialog.findChild<QGroupBox *>(s("gbFormula"))->setChecked(true);
                dialog.findChild<QGroupBox *>(s("gbValue"))->setChecked(false);
                dialog.findChild<QLineEdit *>(s("leFormula"))->setText(formula);
            },
            1);
        QCOMPARE(cell(0, ValidationSampleModel::CorrectedColumn), QString());
        QCOMPARE(cell(1, ValidationSampleModel::OperationColumn), QString());
        // Two rows fail but one message is shown, and it counts them. Both rows must be left
        // without a correction.
        QCOMPARE(m_prompter->messages().size(), 1);
        QVERIFY2(m_prompter->messages().first().contains(s("2 sample")),
                 qPrintable(m_prompter->messages().first()));
    }
}

void tst_ValidationWidget::refusesSeparatorsInCorrections()
{
    openOnLevel();
    loadSamples();
    correct(
        {0},
        [](QDialog &dialog) {
            // The value 4 is good by itself. It must still not reach the row, because the bar in
            // the comment refuses the correction as a whole.
            dialog.findChild<QLineEdit *>(s("leValue"))->setText(s("4"));
            dialog.findChild<QLineEdit *>(s("leComment"))->setText(s("a|b"));
        },
        1);
    QCOMPARE(m_prompter->messages().size(), 1);
    QCOMPARE(cell(0, ValidationSampleModel::CorrectedColumn), QString());
}

/// The corrections' table: the value, the formula and the comment of the correction dialog, and
/// the minimum and maximum a Min or Max correction takes from the settings fields. Each bad
/// input, typed into its field, is refused naming the field, and the row keeps what it held;
/// a good input of each goes into the row.
void tst_ValidationWidget::refusesEveryBadCorrectionNamingTheField()
{
    openOnLevel();
    loadSamples();
    const QVector<fieldcheck::Rule> dialogRules = CorrectValueWidget::fieldRules();
    const QVector<fieldcheck::Rule> settings = ValidationWidget::settingsRules();
    struct CorrectionField
    {
        fieldcheck::Rule rule;
        const char *widget; ///< in the dialog, or the window's settings field
        const char *choice; ///< the radio button, or "formula"
    };
    // Positions 1 and 2 of the settings rules are the minimum and maximum. Their names are kept,
    // but the rule for use in a correction comes from correctionLimitRule(), not from the settings
    // check.
    const QVector<CorrectionField> fields{
        {dialogRules.at(CorrectValueWidget::ValueField), "leValue", "rbManual"},
        {dialogRules.at(CorrectValueWidget::FormulaField), "leFormula", "formula"},
        {dialogRules.at(CorrectValueWidget::CommentField), "leComment", "rbManual"},
        {ValidationWidget::correctionLimitRule(settings.at(1).field), "leMin", "rbMin"},
        {ValidationWidget::correctionLimitRule(settings.at(2).field), "leMax", "rbMax"},
    };
    // Puts good entries in both the value and the formula field first, so the input under test is
    // the one reason left for a refusal.
    const auto choose = [](QDialog &dialog, const char *choice) {
        const bool formula = QByteArray(choice) == "formula";
        dialog.findChild<QGroupBox *>(s("gbFormula"))->setChecked(formula);
        dialog.findChild<QGroupBox *>(s("gbValue"))->setChecked(!formula);
        if (!formula)
            dialog.findChild<QRadioButton *>(QLatin1String(choice))->setChecked(true);
        dialog.findChild<QLineEdit *>(s("leValue"))->setText(s("4"));
        dialog.findChild<QLineEdit *>(s("leFormula"))->setText(s("x*2"));
    };
    const QString corrected = cell(0, ValidationSampleModel::CorrectedColumn);
    const QString comment = cell(0, ValidationSampleModel::CommentColumn);
    // Counts the inputs that were really refused. Inputs kept out by a validator are skipped, and
    // without this count the test could pass having tried nothing.
    int walked = 0;
    for (const CorrectionField &field : fields) {
        // Null for the three fields of the dialog, which does not exist yet. Those are typed into
        // later, while the dialog is open.
        auto *setting = part<QLineEdit>(field.widget);
        const QString held = setting ? setting->text() : QString();
        for (const fieldinventory::Input &input : fieldinventory::badInputs(field.rule)) {
            if (setting) {
                fieldtyping::typeInto(setting, input.text);
                if (setting->text() != input.text)
                    continue; // the field's own validator keeps it out
            }
            m_prompter->clear();
            // Tells the code after the dialog whether the input got into the field in full. If a
            // validator cut it, there was no bad input to refuse and the round is skipped.
            bool typed = true;
            correct(
                {0},
                [&](QDialog &dialog) {
                    choose(dialog, field.choice);
                    if (setting)
                        return;
                    auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(field.widget));
                    fieldtyping::typeInto(edit, input.text);
                    typed = edit->text() == input.text;
                },
                1);
            if (!typed)
                continue;
            const QString what = field.rule.field + QLatin1String(" / ") +
                                 QLatin1String(input.what) + QLatin1String(": ");
            QVERIFY2(m_prompter->messages().size() == 1, qPrintable(what + s("not refused")));
            // The message begins with the field's name, without the "Nothing was sent." that a
            // refusal of settings has.
            QVERIFY2(m_prompter->messages().first().startsWith(field.rule.field + s(": ")),
                     qPrintable(what + m_prompter->messages().first()));
            QCOMPARE(cell(0, ValidationSampleModel::CorrectedColumn), corrected);
            QCOMPARE(cell(0, ValidationSampleModel::CommentColumn), comment);
            ++walked;
        }
        if (setting)
            setting->setText(held);
    }
    QVERIFY(walked > 10);
    // Good ones go into the row.
    for (const CorrectionField &field : fields) {
        m_prompter->clear();
        correct({0}, [&](QDialog &dialog) {
            choose(dialog, field.choice);
            // The dialog has no such field for the two limits; those corrections use the value put
            // back in the window.
            if (auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(field.widget)))
                edit->setText(fieldinventory::goodInput(field.rule));
        });
        QCOMPARE(m_prompter->messages(), QStringList());
        QVERIFY(!cell(0, ValidationSampleModel::OperationColumn).isEmpty());
    }
    // The comment went in with the third field. The rounds for minimum and maximum after it do not
    // touch the comment field, and the row must still have it.
    QCOMPARE(cell(0, ValidationSampleModel::CommentColumn), s("x"));
}

void tst_ValidationWidget::correctionsCheckOnlyWhatWasTyped_data()
{
    QTest::addColumn<QByteArray>("settings"); // of R1, the object shown
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("typed");     // into leValue, or into the limit for Min and Max
    QTest::addColumn<QString>("corrected"); // empty: refused, the row keeps what it held
    QTest::addColumn<QString>("refusal");
    // Both limits lie beyond 1e9 either way, which the settings check may refuse when typed. They
    // came from the server, so a correction has to accept them.
    const QByteArray wideLimits = "R1|x|10|-2000000000|3e9|5|60|5|60";
    const QByteArray oddMinimum = "R1|x|10|12,5|3e9|5|60|5|60";
    // The server's own limits, whatever the settings check thinks of them.
    QTest::newRow("server's minimum below -1e9")
        << wideLimits << s("rbMin") << QString() << s("-2000000000.00") << QString();
    QTest::newRow("server's maximum above 1e9")
        << wideLimits << s("rbMax") << QString() << s("3000000000.00") << QString();
    // The minimum "12,5" is not used by a "Max" correction and so must not stop it.
    QTest::newRow("Max beside a minimum that is no number")
        << oddMinimum << s("rbMax") << QString() << s("3000000000.00") << QString();
    // Typed, a value needs only to be a number a sample can hold.
    QTest::newRow("manual 5e9") << validationSettings << s("rbManual") << s("5e9")
                                << s("5000000000.00") << QString();
    QTest::newRow("manual -1e10") << validationSettings << s("rbManual") << s("-1e10")
                                  << s("-10000000000.00") << QString();
    QTest::newRow("typed minimum 2e9")
        << validationSettings << s("rbMin") << s("2e9") << s("2000000000.00") << QString();
    // 1e39 is beyond the largest single-precision number, about 3.4e38, whereas 5e9 and -1e10
    // above are well within it.
    QTest::newRow("manual beyond single precision")
        << validationSettings << s("rbManual") << s("1e39") << QString()
        << s("Value: 1e39 is outside -3.40282e+38 to 3.40282e+38");
    // Typed decimals read as in every field.
    QTest::newRow("typed minimum with a decimal comma")
        << validationSettings << s("rbMin") << s("12,5") << s("12.50") << QString();
    // "1,250" may mean 1.25 or 1250, a thousandfold difference, so it is refused. "12,5" has no
    // such second reading and is taken as 12.50.
    QTest::newRow("typed minimum that reads two ways")
        << validationSettings << s("rbMin") << s("1,250") << QString()
        << s("Min: \"1,250\" reads two ways, as 1.250 or as 1250: type the decimal sign as \".\"");
    QTest::newRow("typed minimum that is no number")
        << validationSettings << s("rbMin") << s("12,5x") << QString()
        << s("Min: \"12,5x\" is not a number");
}

/// A Min or Max correction takes the window's limit as the server sent it: only a limit the
/// operator typed is checked, and a typed value only for being a number a sample can hold.
void tst_ValidationWidget::correctionsCheckOnlyWhatWasTyped()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, choice);
    QFETCH(QString, typed);
    QFETCH(QString, corrected);
    QFETCH(QString, refusal);
    openOnLevel(settings);
    loadSamples();
    // For "Min" and "Max" the typed text belongs in the window's field and must be there before
    // the dialog opens. An empty text leaves the server's limit untouched.
    const bool limit = choice != s("rbManual");
    if (limit && !typed.isEmpty())
        part<QLineEdit>(choice == s("rbMin") ? "leMin" : "leMax")->setText(typed);
    correct(
        {0},
        [&](QDialog &dialog) {
            dialog.findChild<QRadioButton *>(choice)->setChecked(true);
            if (!limit)
                dialog.findChild<QLineEdit *>(s("leValue"))->setText(typed);
        },
        refusal.isEmpty() ? 0 : 1);
    // The whole message is compared, and a correction that is accepted must show none.
    QCOMPARE(m_prompter->messages(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(cell(0, ValidationSampleModel::CorrectedColumn), corrected);
    // A correction not sent marks the window, for the message on a lost connection.
    QCOMPARE(unsentedits::has(m_window), !corrected.isEmpty());
}

/// A refresh, the "all data" switch and paging refill the table: corrections not sent are not
/// dropped without asking, and a No leaves them and the window as they were.
void tst_ValidationWidget::asksBeforeARefreshDropsCorrections()
{
    QComboBox *objects = openOnLevel();
    loadSamples();
    correct({1},
            [](QDialog &dialog) { dialog.findChild<QLineEdit *>(s("leValue"))->setText(s("2")); });
    QCOMPARE(cell(1, ValidationSampleModel::CorrectedColumn), s("2.00"));
    auto *showAll = part<QCheckBox>("cbShowAllData");
    // A changed start gives the refresh something new to ask for. With the old period no request
    // would go out, and the last check could not tell a Yes from a No.
    part<QDateTimeEdit>("dtStart")->setDateTime(validationNow.addDays(-1));
    const int asked = sent(363).size();
    // Five ways to refill the table, each of which would lose the correction made above.
    const QList<std::function<void()>> refills{
        [this] { part<QPushButton>("pbUpdate")->click(); },
        [showAll] { showAll->click(); },
        [this] { part<QPushButton>("pbNext")->click(); },
        [this] { part<QPushButton>("pbPrev")->click(); },
        [objects] { objects->setCurrentIndex(objects->findText(s("Flow"))); },
    };
    for (const auto &refill : refills) {
        m_prompter->clear();
        // After a No everything must be as before: the object, the corrected value, the ticked box
        // and the number of requests. The next way in the list then starts from the same state.
        m_prompter->answerDialog(QMessageBox::No);
        refill();
        QCOMPARE(m_prompter->questions().size(), 1);
        QVERIFY(m_prompter->questions().first().text.contains(s("not sent")));
        QTRY_COMPARE(objects->currentText(), s("Level (m)"));
        QCOMPARE(cell(1, ValidationSampleModel::CorrectedColumn), s("2.00"));
        QVERIFY(showAll->isChecked());
        QCOMPARE(sent(363).size(), asked);
    }
    // Let go: the refresh asks the server.
    m_prompter->clear();
    m_prompter->answerDialog(QMessageBox::Yes);
    part<QPushButton>("pbUpdate")->click();
    QCOMPARE(m_prompter->questions().size(), 1);
    QCOMPARE(sent(363).size(), asked + 1);
}

void tst_ValidationWidget::presetsTheDialogFromTheRow()
{
    openOnLevel();
    loadSamples();
    QString value;
    bool formula = false;
    // Reads from whichever group box is active, so one function serves both kinds of correction.
    // The dialog is accepted afterwards, which means that looking also applies the preset to the
    // rows.
    const auto look = [&value, &formula](QDialog &dialog) {
        formula = dialog.findChild<QGroupBox *>(s("gbFormula"))->isChecked();
        value = formula ? dialog.findChild<QLineEdit *>(s("leFormula"))->text()
                        : dialog.findChild<QLineEdit *>(s("leValue"))->text();
    };
    // Row 3 holds a 9 without an operation, which does not count as a corrected value, so the 3.5
    // of row 2 must be offered.
    correct({3, 2}, look); // the first selected row with a corrected value counts
    QVERIFY(!formula);
    QCOMPARE(value, s("3.5"));
    correct({0}, [](QDialog &dialog) {
        dialog.findChild<QGroupBox *>(s("gbFormula"))->setChecked(true);
        dialog.findChild<QGroupBox *>(s("gbValue"))->setChecked(false);
        dialog.findChild<QLineEdit *>(s("leFormula"))->setText(s("x*1.1"));
    });
    // Opened again, the dialog must offer the formula that was typed, not the number it gave.
    correct({0}, look);
    QVERIFY(formula);
    QCOMPARE(value, s("x*1.1"));
}

void tst_ValidationWidget::enrollsCorrectionsAndFetchesAgain()
{
    openOnLevel();
    part<QPushButton>("pbUpdate")->click();
    loadSamples();
    // The later row is corrected first on purpose: the text sent below must still be in order of
    // time.
    correct({1},
            [](QDialog &dialog) { dialog.findChild<QLineEdit *>(s("leValue"))->setText(s("2")); });
    correct({0}, [](QDialog &dialog) {
        dialog.findChild<QRadioButton *>(s("rbNone"))->setChecked(true);
        dialog.findChild<QLineEdit *>(s("leComment"))->setText(s("pump checked"));
    });
    part<QPushButton>("pbEnroll")->click();
    QCOMPARE(sent(365).size(), 1);
    wire::FrameReader reader = sent(365).first().reader();
    QCOMPARE(reader.readInt16(), reference());
    QCOMPARE(reader.readInt16(), qint16(-1));
    // After the head come the two rows corrected here. The second stamp shrinks to "05", and its
    // record ends after "Manual" as there is no comment. The correction of "piet" came from the
    // server and is not sent back.
    QCOMPARE(QString::fromLatin1(qUncompress(reader.readByteArray())),
             s("1|R1|5|20240312143000;20240311120000|1.50|None|pump checked;05|2.00|Manual"));

    // Sending does not fetch by itself. The samples are asked for again once the answer 0 reports
    // success, and not after the refusal with -1.
    QCOMPARE(sent(363).size(), 1);
    QVERIFY(m_bench->deliver({FrameWriter::frame(366, reference(), s("saved"), qint16(0))}));
    QCOMPARE(sent(363).size(), 2);

    m_prompter->answerDialog(QMessageBox::Ok);
    QVERIFY(m_bench->deliver({FrameWriter::frame(366, reference(), s("locked"), qint16(-1))}));
    QTRY_COMPARE(m_prompter->messages().size(), 1);
    QVERIFY(m_prompter->messages().first().contains(s("locked")));
    QCOMPARE(sent(363).size(), 2);
}

void tst_ValidationWidget::withoutTheWriteRightSendsNothing()
{
    // Logging on again replaces the rights given in init(), and does so before the window is made.
    m_bench->logOn({{validationPrivilege, accesslevel::read}});
    makeWindow(1);
    loadLists();
    QVERIFY(!part<QPushButton>("pbEnroll")->isEnabled());
    QVERIFY(!part<QPushButton>("pbEnrollValidationSettings")->isEnabled());
    // click() does nothing on a disabled button, so the signal is raised directly. The sending
    // code has to check the right itself and not rely on the button.
    QMetaObject::invokeMethod(part<QPushButton>("pbEnroll"), "clicked");
    QCOMPARE(sent(365).size(), 0);
}

void tst_ValidationWidget::fillsTheViewOnOpen()
{
    makeWindow(1);
    loadLists();
    // The samples of the object it opened on are asked for without a Refresh.
    QCOMPARE(part<QComboBox>("cbObject")->currentText(), s("Level (m)"));
    // Exactly one request, although both lists arrive and are filled in before it; filling them
    // must not ask for each step.
    QCOMPARE(sent(363).size(), 1);
    const QStringList expected{s("AddValid|1"), s("TrendRef|R1"), s("TrendNr|R1"),
                               s("BeginDate|20240305000000"), s("EndDate|20240312235959")};
    QCOMPARE(sent(363).first().frame, FrameWriter::frame(363, reference(), qint16(-1), expected));
    loadSamples();
    QCOMPARE(model()->rowCount(), 4);
}

void tst_ValidationWidget::opensReadyToTypeOverTheFirstSetting_data()
{
    QTest::addColumn<bool>("subWindow");
    // The two rows differ in how the window gets the focus: directly when its host opens, or from
    // another sub-window that had it before.
    QTest::newRow("in its window") << false;
    QTest::newRow("in a sub-window of the work area, as the program opens it") << true;
}

/// The window opens with the focus in Min, which the server's settings fill a moment later:
/// what is typed there replaces the value, "0.25" never becoming "0.200.25".
void tst_ValidationWidget::opensReadyToTypeOverTheFirstSetting()
{
    QFETCH(bool, subWindow);
    if (subWindow) {
        // The program's window, with the focus where the operator last was (the station tree).
        auto *layout = new QVBoxLayout(&m_bench->host);
        auto *area = new QMdiArea(&m_bench->host);
        layout->addWidget(area);
        auto *elsewhere = new QLineEdit;
        area->addSubWindow(elsewhere)->show();
        QVERIFY(keytyping::open(m_bench->host));
        // The focus is placed in another field first, so the window has to take it over when it
        // becomes active.
        elsewhere->setFocus();
        makeWindow(1);
        QMdiSubWindow *frame = area->addSubWindow(m_window);
        frame->showMaximized();
        area->setActiveSubWindow(frame);
    } else {
        makeWindow(1);
        QVERIFY(keytyping::open(m_bench->host));
    }
    // The settings arrive after the window is open and focused. Filling the field must leave its
    // text ready to be typed over, or the new digits would join the old.
    loadLists("R1|x|10|0.20|100|5|60|5|60");
    QCOMPARE(keytyping::focusedName(), s("leMin"));
    QCOMPARE(part<QLineEdit>("leMin")->text(), s("0.20"));
    // Real key presses go to whatever has the focus, so this also proves that the minimum receives
    // them. The sample frequency beside it must stay 10.
    QVERIFY(keytyping::type(s("0.25")));
    QCOMPARE(part<QLineEdit>("leMin")->text(), s("0.25"));
    QCOMPARE(part<QLineEdit>("leSampleFreq")->text(), s("10"));
}

/// The server flags the samples by the limits it holds: after saved limits, Refresh asks again.
void tst_ValidationWidget::savedSettingsMakeTheNextRefreshAskAgain()
{
    openOnLevel();
    QCOMPARE(sent(363).size(), 1);
    part<QLineEdit>("leMax")->setText(s("2"));
    part<QPushButton>("pbEnrollValidationSettings")->click();
    // The success answer is what makes the samples held out of date; object and period have not
    // changed.
    QVERIFY(m_bench->deliver({FrameWriter::frame(368, reference(), s("OK"), qint16(1))}));
    part<QPushButton>("pbUpdate")->click();
    QCOMPARE(sent(363).size(), 2);
    // The fresh request covers the new limits, so a further click finds nothing to ask, and the
    // count stays at two.
    part<QPushButton>("pbUpdate")->click();
    QCOMPARE(sent(363).size(), 2);
}

QTEST_MAIN(tst_ValidationWidget)
#include "tst_validationwidget.moc"
