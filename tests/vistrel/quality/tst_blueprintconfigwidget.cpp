// Copyright (c) Vistrel developers
#include "quality/blueprintconfigproperties.h"
#include "quality/blueprintconfigwidget.h"

#include "alarmbench.h"
#include "alarmwindowtest.h"
#include "answerslots.h"
#include "keytyping.h"
#include "core/clock.h"
#include "doubleclickdialog.h"
#include "fieldinventory.h"
#include "fieldtyping.h"
#include "net/tcpclient.h"
#include "shownlabels.h"
#include "testtext.h"
#include "ui/wheelfilter.h"
#include "wheelturning.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

// The time the bench is started with. Expected stamps and the dialog's default date follow from
// it, so changing it means changing texts such as "20240603000000" as well.
const QDateTime rulesNow(QDate(2024, 6, 3), QTime(9, 15));
// The privilege that the save right is tested on: init() grants it right 3 at logon, and the
// station group test grants the same right through an account type.
constexpr int rulesPrivilege = 46;

// One rule as the server sends it, twelve fields parted by semicolons. The parameters run
// operation, period but the text has the period first: ruleText(9, "nine", 2, 1) gives
// "9;12;nine;src;m;1.500;1;0.000;2;3;advice;20240101000000".
QString ruleText(int id, const char *description, int operation = 1, int period = 0)
{
    return QStringLiteral("%1;12;%2;src;m;1.500;%3;0.000;%4;3;advice;20240101000000")
        .arg(id)
        .arg(QString::fromLatin1(description))
        .arg(period)
        .arg(operation);
}

/// The rule as the editor reads it back from its row (station 12).
QString readBack(int id, const QString &description, int operation = 1, int period = 0)
{
    return QStringLiteral("%1;12;%2;src;m;1.500;%3;0.000;%4;3;advice;20240101000000")
        .arg(id)
        .arg(description)
        .arg(period)
        .arg(operation);
}

} // namespace

// The bench plays the server: the window asks for rules with request 426 and is answered with 427,
// and it saves with 428 and is answered with 429. The bench, the window pointer and the prompter
// that answers dialogs come from the base class.
class tst_BluePrintConfigWidget : public QObject, AlarmWindowTest<BluePrintConfigWidget>
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offersEveryAnswerSlot();
    void asksForTheChosenStationsRules();
    void fillsRowsByRuleId();
    void savesAdditionsChangesAndRemovals();
    void sendsEveryChangeBeyondTheSummary();
    void summaryShowsDescriptionsAsPlainText();
    void savesNothingUnconfirmedOrUnchanged();
    void showsAFailedSave();
    void checksTheRightOfTheStationSaved();
    void refusesRulesHoldingSeparators();
    void refusesNumbersThatDoNotRead_data();
    void refusesNumbersThatDoNotRead();
    void checksEveryTypedColumnByItsRule();
    void propertiesCheckTheirFieldsByTheSameRules();
    void copiesAndPastesBlocks();
    void picksPeriodAndOperation();
    void savesWhatIsStillOpenInItsCell();
    void propertiesStepAddAndDuplicate();
    void aDoubleClickOpensTheDialogOnlyAndReturnAPickList();
    void theWheelOverAPickListNobodyOpenedChangesNothing();
    void propertiesKeepWhatTheyCannotShow();
    void savesTheServersRuleButForTheCellsChanged();

private:
    BluePrintConfigWidget *makeWindow(int station = 12);
    void loadRules(const QStringList &rules);
    // Answers must carry the reference of the window's own request to reach it, so each delivered
    // frame takes it from here.
    qint16 reference() const { return m_bench->client->lowestReference(m_window); }
    // Found by object name at each call, so a renamed table in the window gives null here.
    QTableWidget *table() const
    {
        return m_window->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    }
    // Synchronises first so that requests still under way are included. The list keeps growing
    // during a test, which is why tests compare sizes such as 1 and then 2.
    QList<ReceivedRequest> sent(quint16 number)
    {
        m_bench->sync();
        return m_bench->requests(number);
    }
    /// The 428 requests as "iWhat:text".
    QStringList saves();
    // The four bounds are inclusive: select(0, 0, 1, 1) marks two rows by two columns. The old
    // selection is cleared first, as ranges would otherwise add up.
    void select(int top, int left, int bottom, int right)
    {
        table()->clearSelection();
        table()->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
    }

};

void tst_BluePrintConfigWidget::init()
{
    startBench(rulesNow, {426, 428});
    QVERIFY(m_bench->connectLink());
    // The third argument is the reference number shown before the name: station 12 reads "004
    // Noord", and station 13 with 0 reads just "Zuid".
    m_bench->addStation(12, s("Noord"), 4, s("Polders"));
    m_bench->addStation(13, s("Zuid"), 0, s("Polders"));
    m_bench->addStation(14, s("West"), 5, s("Polders"));
    m_bench->logOn({{rulesPrivilege, 3}});
}

void tst_BluePrintConfigWidget::cleanup()
{
    closeWindow();
}

// A test that needs other rights in the store sets them before this call, since the window already
// shows in its save button what it found.
BluePrintConfigWidget *tst_BluePrintConfigWidget::makeWindow(int station)
{
    m_window = new BluePrintConfigWidget(m_bench->client, &m_bench->store, station, &m_bench->host);
    return m_window;
}

void tst_BluePrintConfigWidget::loadRules(const QStringList &rules)
{
    // The rules travel as one packed text with "{}" between them.
    QVERIFY(m_bench->deliver({FrameWriter::frame(
        427, reference(), qint16(6), fake::packed(rules.join(s("{}")).toLatin1(), 6))}));
}

// The texts show how the window sorts its changes: 2 carries changed and added rules, 3 carries
// removed ones.
QStringList tst_BluePrintConfigWidget::saves()
{
    QStringList texts;
    for (const ReceivedRequest &request : sent(428)) {
        wire::FrameReader reader = request.reader();
        // The first number is not compared here, but it must be read to bring the reader to the
        // second one.
        reader.readInt16();
        const qint16 what = reader.readInt16();
        texts << QString::number(what) + QLatin1Char(':') + reader.readString();
    }
    return texts;
}

void tst_BluePrintConfigWidget::offersEveryAnswerSlot()
{
    QCOMPARE(missingAnswerSlots(BluePrintConfigWidget::staticMetaObject, {427, 429}),
             QStringList());
}

void tst_BluePrintConfigWidget::asksForTheChosenStationsRules()
{
    makeWindow();
    auto *stations = m_window->findChild<QComboBox *>(s("cbStation"));
    QCOMPARE(stations->currentText(), s("004 Noord"));
    // The filter carries the station's id 12, not the reference number 4 that the list shows as
    // "004".
    QCOMPARE(sent(426).first().frame,
             FrameWriter::frame(426, reference(), qint16(-1), QStringList{s("StationRef|12")}));
    // A station without reference number carries no number: no filter.
    stations->setCurrentIndex(stations->findText(s("Zuid")));
    // Choosing another station is enough to ask again; no refresh is needed.
    QCOMPARE(sent(426).size(), 2);
    QCOMPARE(sent(426).last().frame,
             FrameWriter::frame(426, reference(), qint16(-1), QStringList()));
}

void tst_BluePrintConfigWidget::fillsRowsByRuleId()
{
    makeWindow();
    // Four texts give two rows: "1;2" has too few fields and is dropped, and the second rule 3
    // replaces the first. Rows follow the id, so rule 3 stands above rule 9 although it came
    // later.
    loadRules(
        {ruleText(9, "nine", 2, 1), ruleText(3, "old three"), s("1;2"), ruleText(3, "three")});
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(table()->item(0, 0)->text(), s("three"));
    // Rule 9 was made with period 1 and operation 2, which show as "Week" and ">=".
    QCOMPARE(table()->item(1, BluePrintConfigWidget::PeriodColumn)->text(), s("Week"));
    QCOMPARE(table()->item(1, BluePrintConfigWidget::OperationColumn)->text(), s(">="));
    QCOMPARE(table()->item(1, BluePrintConfigWidget::RegistrationColumn)->text(), s("01-01-2024"));
    QCOMPARE(m_window->findRow(9), 1);
    // An id that is not in the table gives the row count, one past the last row.
    QCOMPARE(m_window->findRow(4), 2);
    // New rules count down from -1, so they cannot be mistaken for the positive ids used by the
    // server's rules here.
    QCOMPARE(m_window->nextNewId(), -1);
    // An empty answer after a refresh leaves the rows without cells.
    m_window->onRefresh();
    QVERIFY(m_bench->deliver({FrameWriter::frame(427, reference(), qint16(0), QByteArray())}));
    QCOMPARE(table()->rowCount(), 2);
    QVERIFY(!table()->item(0, 0));
}

void tst_BluePrintConfigWidget::savesAdditionsChangesAndRemovals()
{
    makeWindow();
    loadRules({ruleText(3, "three"), ruleText(5, "five"), ruleText(8, "eight")});
    table()->item(0, 0)->setText(s("three bis"));
    select(1, 0, 1, 0);
    m_window->del(); // blanking a server rule's description removes it
    // Only from the last row does Down add a row, so the current cell is put on row 2 of 0 to 2
    // first.
    table()->setCurrentCell(2, 1);
    QTest::keyClick(m_window, Qt::Key_Down); // a new rule below the last
    QCOMPARE(table()->rowCount(), 4);
    QCOMPARE(table()->item(3, BluePrintConfigWidget::OperationColumn)->data(Qt::UserRole).toInt(),
             1);

    // The answer is set before onSave(), because the dialog opens and waits inside that call.
    m_prompter->answerDialog(QMessageBox::Yes);
    m_window->onSave();
    QCOMPARE(m_prompter->questions().size(), 1);
    QCOMPARE(m_prompter->questions().first().text,
             s("The following changes will be enrolled.\nAre you sure?"));
    auto *box = m_window->findChild<QPushButton *>(s("pbSave"));
    // The button stays disabled from sending until the server's 429 arrives.
    QVERIFY(!box->isEnabled());
    // A new rule left as it was: id -1, empty texts, value 0, period 0, operation 1 and duration
    // 1. Its stamp is the bench's day at midnight, not 9:15.
    const QString added = s("-1;12;;;;0.000;0;0.000;1;1;;20240603000000");
    // Rule 8 was not touched and does not go. The changed rule and the new one follow each other
    // in a single text, and the removed rule goes separately with its description empty.
    QCOMPARE(saves(), (QStringList{s("2:") + readBack(3, s("three bis")) + added,
                                   s("3:") + readBack(5, QString())}));
    QVERIFY(m_bench->deliver({FrameWriter::frame(429, reference(), qint16(1))}));
    QVERIFY(box->isEnabled());
    // After a successful save the window fetches the rules again, the second 426 of this test.
    QCOMPARE(sent(426).size(), 2);
}

void tst_BluePrintConfigWidget::sendsEveryChangeBeyondTheSummary()
{
    makeWindow();
    QStringList rules;
    // 25 rules go past the 20 changes that the summary lists, so the shortened display and the
    // full request can be told apart.
    for (int id = 1; id <= 25; ++id)
        rules << ruleText(id, "rule");
    loadRules(rules);
    QString expected = s("2:");
    for (int row = 0; row < 25; ++row) {
        table()->item(row, 0)->setText(s("changed"));
        // Ids start at 1 and rows at 0, and rows stand in id order, so row 0 holds rule 1.
        expected += readBack(row + 1, s("changed"));
    }
    QString summary;
    // Runs while the question is open, the only moment its text can be read. The cast holds
    // because the question is a QMessageBox; another kind of dialog would need another way to read
    // it.
    m_prompter->answerDialog([&summary](QDialog &dialog) {
        summary = static_cast<QMessageBox &>(dialog).informativeText();
        return int(QMessageBox::Yes);
    });
    m_window->onSave();
    QCOMPARE(summary.count(s("Change: ")), 20);
    QVERIFY(summary.startsWith(s("Change: 1 -> changed\n")));
    QVERIFY(summary.endsWith(s("...\n")));
    // One request carries the 25 rules, also the five that the summary left out.
    QCOMPARE(saves(), QStringList{expected});
}

void tst_BluePrintConfigWidget::summaryShowsDescriptionsAsPlainText()
{
    makeWindow();
    loadRules({ruleText(3, "three")});
    // Shown as rich text, the description would load a local file.
    const QString markup = s("<img src=/etc/passwd><b>x</b>");
    table()->item(0, 0)->setText(markup);
    QList<ShownLabel> labels;
    m_prompter->answerDialog(keepShownLabels(&labels, QMessageBox::No));
    m_window->onSave();
    // The question and the list of changes are separate labels; the second holds the description.
    QCOMPARE(labels.size(), 2);
    QCOMPARE(labels.at(1).first, s("Change: 3 -> ") + markup + s("\n"));
    // A label left to find out its format by itself would take the tags for rich text, so each
    // must be set to plain text.
    for (const auto &label : qAsConst(labels))
        QCOMPARE(label.second, Qt::PlainText);
    QCOMPARE(saves(), QStringList());
}

void tst_BluePrintConfigWidget::savesNothingUnconfirmedOrUnchanged()
{
    makeWindow();
    loadRules({ruleText(3, "three")});
    m_prompter->answerDialog(QMessageBox::Ok);
    m_window->onSave();
    // Without changes a message takes the place of the question, and there is nothing to confirm.
    QCOMPARE(m_prompter->messages(), QStringList{s("No changes to enroll !")});
    table()->item(0, 0)->setText(s("other"));
    m_prompter->answerDialog(QMessageBox::No);
    m_window->onSave();
    QCOMPARE(saves(), QStringList());
    // A refused confirmation leaves the typed text in the table, so the user can go on editing or
    // save later.
    QCOMPARE(table()->item(0, 0)->text(), s("other"));
}

void tst_BluePrintConfigWidget::showsAFailedSave()
{
    makeWindow();
    loadRules({ruleText(3, "three")});
    m_prompter->answerDialog(QMessageBox::Ok);
    // A 0 in the answer means that the save failed, where 1 means success. No save has to go
    // before it for the window to show the message.
    QVERIFY(m_bench->deliver({FrameWriter::frame(429, reference(), qint16(0))}));
    QTRY_COMPARE(m_prompter->messages(), QStringList{s("Error saving changes!")});
    // After a failure the rules are not fetched again, as a new load would overwrite the edits
    // that were not saved.
    QCOMPARE(sent(426).size(), 1);
}

void tst_BluePrintConfigWidget::checksTheRightOfTheStationSaved()
{
    // Rights through station groups: write on station 12 only.
    UserAccountType writer;
    writer.setPrivilege(rulesPrivilege, 3);
    m_bench->store.setAccountTypes({{1, writer}});
    GroupRecord group;
    group.id = 1;
    group.stations = {12};
    group.userAccountTypes = {{5, 1}};
    m_bench->store.setGroupMap({{1, group}});
    // From here the group decides. The right 3 given at logon no longer helps for station West, as
    // the refused save below shows.
    m_bench->store.setStationGroupRights(true);
    makeWindow();
    auto *stations = m_window->findChild<QComboBox *>(s("cbStation"));
    QVERIFY(m_window->findChild<QPushButton *>(s("pbSave"))->isEnabled());
    // The window was opened for station 12, where saving is allowed. Changing the station shows
    // that the right is checked for the station now chosen and not for the one it started with.
    stations->setCurrentIndex(stations->findText(s("005 West")));
    loadRules({ruleText(3, "three")});
    table()->item(0, 0)->setText(s("other"));
    m_prompter->answerDialog(QMessageBox::Ok);
    m_window->onSave();
    // The only dialog is the refusal; the question whether to enrol the changes does not come.
    QCOMPARE(m_prompter->questions().size(), 1);
    QCOMPARE(saves(), QStringList());
    stations->setCurrentIndex(stations->findText(s("004 Noord")));
    // The rules are loaded again because the choice of station changed, and the edit is repeated
    // so that there is something to save.
    loadRules({ruleText(3, "three")});
    table()->item(0, 0)->setText(s("other"));
    m_prompter->answerDialog(QMessageBox::Yes);
    m_window->onSave();
    QCOMPARE(saves().size(), 1);
}

void tst_BluePrintConfigWidget::refusesRulesHoldingSeparators()
{
    makeWindow();
    loadRules({ruleText(3, "three"), ruleText(4, "four")});
    // The semicolon parts the fields of a rule, so "a;b" as advice would push the stamp into a
    // thirteenth field.
    table()->item(1, BluePrintConfigWidget::AdviceColumn)->setText(s("a;b"));
    m_prompter->answerDialog(QMessageBox::Ok);
    m_window->onSave();
    QCOMPARE(m_prompter->messages().size(), 1);
    // Messages count rows from 1: index 1 in the table is "Row 2".
    QVERIFY(m_prompter->messages().first().startsWith(s("Row 2 ")));
    QCOMPARE(saves(), QStringList());
}

void tst_BluePrintConfigWidget::refusesNumbersThatDoNotRead_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    // The first reads as 0, the value the rule already has: it was "No changes to enroll !".
    QTest::newRow("a word for the value, read as the same")
        << int(BluePrintConfigWidget::ValueColumn) << s("nul") << s("Value");
    // The text has to read as a number to its end; taking only the front would save 2.5 without a
    // word.
    QTest::newRow("letters after the value")
        << int(BluePrintConfigWidget::ValueColumn) << s("2.5m3") << s("Value");
    QTest::newRow("letters in the duration")
        << int(BluePrintConfigWidget::DurationColumn) << s("3 dagen") << s("Duration");
}

void tst_BluePrintConfigWidget::refusesNumbersThatDoNotRead()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    makeWindow();
    // Rule 4 has the value 0, the one that a failed conversion of "nul" would also give. A check
    // that compares only numbers would find no change there.
    loadRules({ruleText(3, "three"),
               s("4;12;four;src;m;0.000;0;0.000;1;3;advice;20240101000000")});
    QTableWidget *rules = table();
    m_window->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window->window()));
    const QModelIndex index = rules->model()->index(1, column);
    rules->setCurrentIndex(index);
    rules->edit(index);
    // The cell's editor is a line edit inside the viewport while it is open, so finding one also
    // proves that the cell can be typed in.
    auto *line = rules->viewport()->findChild<QLineEdit *>();
    QVERIFY(line);
    // Selecting the old text first makes insert() replace it instead of adding to it.
    line->selectAll();
    line->insert(typed);
    // Enter commits through a queued call.
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(rules->item(1, column)->text(), typed);
    m_prompter->answerDialog(QMessageBox::Ok);
    m_window->onSave();
    QCOMPARE(m_prompter->messages().size(), 1);
    // Only the start is compared, as the reason after the column's name differs with the input.
    QVERIFY2(m_prompter->messages().first().startsWith(
                 s("Row 2 cannot be saved: %1: ").arg(named)),
             qPrintable(m_prompter->messages().first()));
    QCOMPARE(saves(), QStringList());
}

void tst_BluePrintConfigWidget::checksEveryTypedColumnByItsRule()
{
    makeWindow();
    // Rule 4 carries values the editor would refuse if typed: the server's own pass untouched.
    loadRules({ruleText(3, "three"),
               s("4;12;four;src;m;5000000000.000;0;0.000;1;0;advice;20240101000000")});
    QTableWidget *rules = table();
    m_window->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window->window()));
    m_prompter->answerDialog(QMessageBox::Yes);
    m_window->onSave();
    // The value 5000000000 and the duration 0 of rule 4 raise no complaint, because only changed
    // cells are checked.
    QCOMPARE(m_prompter->messages(), QStringList{s("No changes to enroll !")});
    // Takes its columns from the window's own rules, so a column that gets a rule later is tested
    // here without further work.
    const QMap<int, fieldcheck::Rule> columns = BluePrintConfigWidget::columnRules();
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        const int column = it.key();
        // Put back after the column's last input. Otherwise its bad text would still be there for
        // the next column and the message could name the wrong field.
        const QString held = rules->item(1, column)->text();
        for (const fieldinventory::Input &input : fieldinventory::badInputs(*it)) {
            // Source and advice hold lines; the properties dialog writes them so.
            const bool lines = column == BluePrintConfigWidget::SourceColumn ||
                               column == BluePrintConfigWidget::AdviceColumn;
            if (lines && input.text.contains(QLatin1Char('\n')))
                continue;
            const QModelIndex index = rules->model()->index(1, column);
            rules->setCurrentIndex(index);
            rules->edit(index);
            // Period and operation are picked from a list, not typed.
            if (auto *line = rules->viewport()->findChild<QLineEdit *>()) {
                fieldtyping::typeInto(line, input.text);
                QTest::keyClick(line, Qt::Key_Return);
                // Return commits through the event loop; saving before the editor is gone would
                // check the cell too early.
                QTRY_VERIFY(!rules->viewport()->findChild<QLineEdit *>());
            } else {
                rules->item(1, column)->setText(input.text);
            }
            // Makes sure that the bad text really stands in the cell. An editor that had altered
            // it would leave the save check with nothing to refuse.
            QCOMPARE(rules->item(1, column)->text(), input.text);
            // Drops the messages of the round before, so that the count of one below belongs to
            // this input alone.
            m_prompter->clear();
            m_window->onSave();
            const QString what = it->field + QLatin1String(", ") + QLatin1String(input.what);
            QCOMPARE(m_prompter->messages().size(), 1);
            QVERIFY2(m_prompter->messages().first().startsWith(
                         s("Row 2 cannot be saved: %1: ").arg(it->field)),
                     qPrintable(what + QLatin1String(": ") + m_prompter->messages().first()));
            // saves() returns the requests since the start of the test, so this also covers the
            // earlier inputs.
            QCOMPARE(saves(), QStringList());
        }
        rules->item(1, column)->setText(held);
    }
    // A good value of each kind still goes.
    rules->item(0, BluePrintConfigWidget::ValueColumn)->setText(s("-2.5"));
    rules->item(0, BluePrintConfigWidget::DurationColumn)->setText(s("7"));
    rules->item(0, BluePrintConfigWidget::AdviceColumn)->setText(s("call \u00e9ric\nat once"));
    m_prompter->answerDialog(QMessageBox::Yes);
    m_window->onSave();
    QCOMPARE(saves().size(), 1);
    // Reads in field order: value -2.500, period 0, the second number 0.000, operation 1, duration
    // 7 and the advice with its line break kept.
    QVERIFY2(saves().first().contains(s(";-2.500;0;0.000;1;7;call \u00e9ric\nat once;")),
             qPrintable(saves().first()));
}

void tst_BluePrintConfigWidget::propertiesCheckTheirFieldsByTheSameRules()
{
    makeWindow();
    loadRules({ruleText(3, "three"), ruleText(4, "four")});
    using Editor = BluePrintConfigWidget;
    const QMap<int, fieldcheck::Rule> rules = Editor::columnRules();
    // Ties each typed column to the form field that edits it, by object name. Period and operation
    // are chosen in the form and so are not listed.
    const std::pair<int, const char *> fields[] = {
        {Editor::DescriptionColumn, "leDescription"}, {Editor::SourceColumn, "pteSource"},
        {Editor::ValueColumn, "leValue"},             {Editor::UnitColumn, "leUnit"},
        {Editor::DurationColumn, "spDuration"},       {Editor::AdviceColumn, "pteAdvice"}};
    BluePrintRule three;
    QVERIFY(m_window->getRow(0, three));
    for (const auto &[column, name] : fields) {
        for (fieldinventory::Input input : fieldinventory::badInputs(rules.value(column))) {
            // A line break is the line separator of the many-line fields.
            if (QLatin1String(name).startsWith(QLatin1String("pte")) &&
                input.text.contains(QLatin1Char('\n')))
                continue;
            // A new dialog for each input, so that no bad text from the round before is left in
            // another field.
            BluePrintConfigProperties dialog(three, 2, m_window);
            auto *field = dialog.findChild<QWidget *>(QLatin1String(name));
            fieldtyping::typeInto(field, input.text);
            const QString what = QLatin1String(name) + QLatin1String(", ") +
                                 QLatin1String(input.what);
            // The spin box takes no text that is no number within its range.
            if (fieldtyping::shownText(field) != input.text) {
                QVERIFY2(dialog.typedProblem().isEmpty(), qPrintable(what));
                continue;
            }
            m_prompter->clear();
            // Stepping to another row and OK both store the form, so both must refuse: each gives
            // one message, two in all.
            dialog.moveSelectionDown();
            dialog.accept();
            // accept() is called directly, without running the dialog; the result becomes Accepted
            // only if the check lets it through.
            QVERIFY2(dialog.result() != QDialog::Accepted, qPrintable(what));
            QCOMPARE(m_prompter->messages().size(), 2);
            QVERIFY2(m_prompter->messages().first().startsWith(rules.value(column).field +
                                                               QLatin1String(": ")),
                     qPrintable(what + QLatin1String(": ") + m_prompter->messages().first()));
            // Nothing went into the table.
            QCOMPARE(table()->item(0, column)->text(),
                     Editor::cellText(three, Editor::Column(column)));
        }
    }
}

void tst_BluePrintConfigWidget::copiesAndPastesBlocks()
{
    makeWindow();
    loadRules({ruleText(3, "three"), ruleText(4, "four"), ruleText(5, "five")});
    select(0, 0, 1, 1);
    m_window->copy();
    // Tabs between cells and line breaks between rows, with none after the last row.
    QCOMPARE(QApplication::clipboard()->text(), s("three\tsrc\nfour\tsrc"));

    // One cell takes a block of any size, clipped at the table's edge; a row keeps its rule.
    QApplication::clipboard()->setText(s("x\tWeek\ny\tMonth\nz\t>=\nlost\tlost"));
    // The block has four rows and the table three, so the row with "lost" falls off the end.
    select(0, 3, 0, 3);
    m_window->paste();
    QCOMPARE(table()->item(2, 3)->text(), s("z"));
    // The pasted names are turned into their codes: "Week" becomes 1 and "Month" 2. The code under
    // Qt::UserRole has to follow the text, or the cell would show one period and hold another.
    QCOMPARE(table()->item(0, 4)->data(Qt::UserRole).toInt(), 1);
    QCOMPARE(table()->item(1, 4)->data(Qt::UserRole).toInt(), 2);
    // ">=" is no period: the cell keeps its code.
    QCOMPARE(table()->item(2, 4)->data(Qt::UserRole).toInt(), 0);
    QApplication::clipboard()->setText(s("renamed"));
    select(0, 0, 0, 0);
    m_window->paste();
    // The description cell also holds the rule's id. Pasting may change only its text; without the
    // id the row would no longer belong to rule 3.
    QCOMPARE(table()->item(0, 0)->data(Qt::UserRole).toInt(), 3);

    // A two-cell selection takes only a block of its shape; a closing newline is a line more.
    QApplication::clipboard()->setText(s("a\nb\n"));
    // Two rows by one column are selected, while "a\nb\n" counts as three lines, the last one
    // empty.
    select(0, 1, 1, 1);
    m_prompter->answerDialog(QMessageBox::Ok);
    m_window->paste();
    QCOMPARE(m_prompter->messages().size(), 1);
    QCOMPARE(table()->item(0, 1)->text(), s("src"));
}

void tst_BluePrintConfigWidget::picksPeriodAndOperation()
{
    makeWindow();
    loadRules({ruleText(3, "three", 2, 1)});
    // Called directly in place of a mouse click; it puts a combo box into the cell, set to the
    // code the cell holds.
    m_window->cellPressed(0, BluePrintConfigWidget::PeriodColumn);
    auto *box =
        qobject_cast<QComboBox *>(table()->cellWidget(0, BluePrintConfigWidget::PeriodColumn));
    QVERIFY(box);
    QCOMPARE(box->currentText(), s("Week"));
    box->setCurrentIndex(box->findText(s("Month")));
    // New row and column come first, then the ones left. Leaving the cell takes over the choice
    // and removes the box.
    m_window->currentCellChanged(0, 0, 0, BluePrintConfigWidget::PeriodColumn);
    QVERIFY(!table()->cellWidget(0, BluePrintConfigWidget::PeriodColumn));
    QTableWidgetItem *item = table()->item(0, BluePrintConfigWidget::PeriodColumn);
    QCOMPARE(item->text(), s("Month"));
    QCOMPARE(item->data(Qt::UserRole).toInt(), 2);
    // The text cannot be typed over, so the code and the shown name change only together, through
    // the list.
    QVERIFY(!(item->flags() & Qt::ItemIsEditable));
    m_window->cellPressed(0, BluePrintConfigWidget::OperationColumn);
    box = qobject_cast<QComboBox *>(table()->cellWidget(0, BluePrintConfigWidget::OperationColumn));
    QCOMPARE(box->currentText(), s(">="));
}

void tst_BluePrintConfigWidget::savesWhatIsStillOpenInItsCell()
{
    makeWindow();
    loadRules({ruleText(3, "three", 2, 1), ruleText(5, "five")});
    // A pick list whose cell is not left before the save.
    table()->setCurrentCell(0, BluePrintConfigWidget::PeriodColumn);
    m_window->cellPressed(0, BluePrintConfigWidget::PeriodColumn);
    auto *box =
        qobject_cast<QComboBox *>(table()->cellWidget(0, BluePrintConfigWidget::PeriodColumn));
    QVERIFY(box);
    box->setCurrentIndex(box->findText(s("Month")));
    m_prompter->answerDialog(QMessageBox::Yes);
    // Saving has to take over the open list first; otherwise the rule would still have period 1
    // and count as unchanged.
    m_window->onSave();
    QVERIFY(!table()->cellWidget(0, BluePrintConfigWidget::PeriodColumn));

    // A description still in its editor.
    table()->setCurrentCell(1, BluePrintConfigWidget::DescriptionColumn);
    table()->editItem(table()->item(1, BluePrintConfigWidget::DescriptionColumn));
    // While a cell is being edited its editor is the index widget of the current cell, so null
    // afterwards means that it was closed.
    auto *editor = qobject_cast<QLineEdit *>(table()->indexWidget(table()->currentIndex()));
    QVERIFY(editor);
    editor->setText(s("five bis"));
    m_prompter->answerDialog(QMessageBox::Yes);
    m_window->onSave();
    QVERIFY(!table()->indexWidget(table()->currentIndex()));

    // No 429 came in between, so rule 3 still counts as changed and goes again in the second
    // request together with rule 5.
    QCOMPARE(saves(),
             (QStringList{s("2:") + readBack(3, s("three"), 2, 2),
                          s("2:") + readBack(3, s("three"), 2, 2) + readBack(5, s("five bis"))}));
}

void tst_BluePrintConfigWidget::propertiesStepAddAndDuplicate()
{
    makeWindow();
    loadRules({ruleText(3, "three"), ruleText(4, "four")});
    // Down from the last row does nothing; up writes the edit and shows the row above.
    QStringList shown;
    // The steps run while the dialog is open. It starts at rule 4 in the last row, and the texts
    // are collected for comparison after it has closed.
    m_prompter->answerDialog([this, &shown](QDialog &dialog) {
        auto *description = dialog.findChild<QLineEdit *>(s("leDescription"));
        description->setText(s("four edited"));
        QMetaObject::invokeMethod(&dialog, "moveSelectionDown");
        // Still "four edited": with no row below, the form keeps its text.
        shown << description->text();
        QMetaObject::invokeMethod(&dialog, "moveSelectionUp");
        shown << description->text() << table()->item(1, 0)->text();
        // Duplicate: the copy is a new row; the original keeps its text.
        dialog.findChild<QLineEdit *>(s("leDescription"))->setText(s("copy"));
        // The form now stands at rule 3 with the description "copy". Duplicating adds that as row
        // 2 and leaves "three" in row 0.
        QMetaObject::invokeMethod(&dialog, "duplicateConfig");
        // A new rule begun here but ended with Cancel adds no row, so the table stays at three.
        QMetaObject::invokeMethod(&dialog, "addNewConfig");
        return int(QDialog::Rejected);
    });
    m_window->itemDoubleClicked(table()->item(1, 0));
    QCOMPARE(shown, (QStringList{s("four edited"), s("three"), s("four edited")}));
    QCOMPARE(table()->rowCount(), 3);
    QCOMPARE(table()->item(0, 0)->text(), s("three"));
    QCOMPARE(table()->item(2, 0)->text(), s("copy"));
    QCOMPARE(table()->item(2, 0)->data(Qt::UserRole).toInt(), -1);

    m_prompter->answerDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("leDescription"))->setText(s("new"));
        return int(QDialog::Accepted);
    });
    m_window->addNewClicked();
    QCOMPARE(table()->rowCount(), 4);
    QCOMPARE(table()->item(3, 0)->text(), s("new"));
    // The duplicate already took -1, so the next new rule gets -2.
    QCOMPARE(table()->item(3, 0)->data(Qt::UserRole).toInt(), -2);
}

void tst_BluePrintConfigWidget::aDoubleClickOpensTheDialogOnlyAndReturnAPickList()
{
    makeWindow();
    loadRules({ruleText(3, "three"), ruleText(4, "four")});
    // The key press and the focus check below need a window that is shown and active.
    QVERIFY(keytyping::showActive(m_window));
    const QModelIndex description =
        table()->model()->index(1, BluePrintConfigWidget::DescriptionColumn);

    // The helper gives back what went wrong as texts; an empty list means that the dialog opened
    // alone.
    const QStringList faults = doubleclickdialog::openOnly(*m_prompter, table(), description,
                                                           doubleclickdialog::Answer::Cancel);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // Return on a pick column opens its list, which takes the keys that choose from it.
    table()->setCurrentCell(1, BluePrintConfigWidget::PeriodColumn);
    QVERIFY(keytyping::press(Qt::Key_Return));
    auto *box =
        qobject_cast<QComboBox *>(table()->cellWidget(1, BluePrintConfigWidget::PeriodColumn));
    QVERIFY(box);
    // The focus must move into the list, or the next arrow key would leave the cell instead of
    // changing the choice.
    QCOMPARE(QApplication::focusWidget(), box);
}

void tst_BluePrintConfigWidget::theWheelOverAPickListNobodyOpenedChangesNothing()
{
    WheelFilter::install(); // as the program's main does
    makeWindow();
    loadRules({ruleText(3, "three"), ruleText(4, "four")});
    QVERIFY(keytyping::showActive(m_window));
    // A click on the cell shows its pick list, which stays when the focus goes elsewhere.
    const QModelIndex operation =
        table()->model()->index(0, BluePrintConfigWidget::OperationColumn);
    // A real click at the cell's centre, sent to the viewport, because visualRect() gives viewport
    // coordinates.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table()->visualRect(operation).center());
    auto *box =
        qobject_cast<QComboBox *>(table()->cellWidget(0, BluePrintConfigWidget::OperationColumn));
    QVERIFY(box);
    // Takes the focus away while the box stays in its cell, the state in which turning the wheel
    // must not alter it.
    table()->setFocus();
    QVERIFY(!box->hasFocus());
    const QString shown = box->currentText();
    QVERIFY(wheelturning::turnDown(box));
    QCOMPARE(box->currentText(), shown);
    m_prompter->answerDialog(QMessageBox::Ok);
    // Saving takes over the choice of an open box, so this finds a changed selection even if the
    // shown text had been missed.
    m_window->onSave();
    QCOMPARE(m_prompter->messages(), QStringList{s("No changes to enroll !")});
    QCOMPARE(saves(), QStringList());
}

void tst_BluePrintConfigWidget::propertiesKeepWhatTheyCannotShow()
{
    makeWindow();
    // The form brings a stored rule into its ranges to show it, but OK on fields nobody touched
    // gives the rule back as it was: the editor would otherwise send a change.
    BluePrintRule stored;
    stored.setId(12);
    // More decimals than the form shows: the field reads 1.235, and writing that back would change
    // the rule.
    stored.setValue(1.23456);
    stored.setPeriod(3);
    stored.setOperation(0);
    stored.setRegistrationDate(QDateTime(QDate(2025, 6, 1), QTime(13, 45)));
    // One duration just under the range, one negative and one far above it. The spin box starts at
    // 1 for each, also for 400.
    for (const int duration : {0, -4, 400}) {
        stored.setDuration(duration);
        BluePrintConfigProperties dialog(stored, 0, m_window);
        QCOMPARE(dialog.windowTitle(), s("Blueprint rule properties"));
        auto *spin = dialog.findChild<QSpinBox *>(s("spDuration"));
        QCOMPARE(spin->value(), 1);
        QCOMPARE(dialog.findChild<QLineEdit *>(s("leValue"))->text(), s("1.235"));
        BluePrintRule back;
        dialog.getRule(back);
        // Zero means equal: nothing that was only rounded or brought into range for display got
        // into the rule.
        QCOMPARE(BluePrintRule::compare(back, stored), 0);
        // Changed, a field takes what the form says.
        spin->setValue(5);
        dialog.findChild<QRadioButton *>(s("rbWeek"))->setChecked(true);
        dialog.getRule(back);
        QCOMPARE(back.duration(), 5);
        QCOMPARE(back.period(), int(BluePrintRule::PerWeek));
        // Changing duration and period leaves the value field untouched, so the exact 1.23456
        // remains and not the 1.235 on show.
        QCOMPARE(back.value(), 1.23456);
    }
    // Without a date the form shows today, and the rule keeps having none.
    BluePrintRule undated;
    undated.setId(13);
    BluePrintConfigProperties dialog(undated, 0, m_window);
    // The calendar cannot show an empty date, so it stands at the bench's day.
    QCOMPARE(dialog.findChild<QCalendarWidget *>(s("calendarWidget"))->selectedDate(),
             rulesNow.date());
    BluePrintRule back;
    dialog.getRule(back);
    // The day on show was not chosen by anyone, so it must not become the rule's date.
    QVERIFY(!back.registrationDate().isValid());
}

void tst_BluePrintConfigWidget::savesTheServersRuleButForTheCellsChanged()
{
    makeWindow();
    // The table shows the value to three decimals, the stamp as a day, period 5 and operation 0
    // as "Day" and "<"; the second number has no column; the second rule has no stamp.
    const QString given = s("3;12;three;src;m;1.2345;0;2.500;1;3;advice;20240101134500");
    // Period 5 and operation 0 are codes that a pick list may not be able to give back, and the
    // text ends with an empty stamp.
    const QString coded = s("5;12;five;src;m;1.000;5;0.000;0;0;advice;");
    loadRules({given, coded});
    // Pick lists opened and left as they were.
    for (const int column :
         {BluePrintConfigWidget::PeriodColumn, BluePrintConfigWidget::OperationColumn}) {
        // Opening the list and leaving it again must not write the shown entry back over the
        // stored code.
        m_window->cellPressed(1, column);
        m_window->currentCellChanged(0, 0, 1, column);
    }
    m_prompter->answerDialog(QMessageBox::Yes);
    m_window->onSave();
    QCOMPARE(m_prompter->messages(), QStringList{s("No changes to enroll !")});
    QCOMPARE(saves(), QStringList());

    // A changed cell gives its field; the rest of the rule stays the server's. A rule without
    // a stamp gets one when it goes: the texts follow each other without a separator.
    table()->item(0, BluePrintConfigWidget::DescriptionColumn)->setText(s("three bis"));
    table()->item(1, BluePrintConfigWidget::UnitColumn)->setText(s("m3"));
    BluePrintRule three;
    // The expected text is built from the server's own, with one field set, so 1.2345, 2.500 and
    // the time 13:45 have to come through the table unharmed.
    BluePrintRule::fromText(three, given);
    three.setDescription("three bis");
    BluePrintRule five;
    BluePrintRule::fromText(five, coded);
    five.setUnit("m3");
    // The bench's clock gives the stamp that this rule lacked; rule 3 keeps its own.
    five.setRegistrationDate(rulesNow);
    m_prompter->answerDialog(QMessageBox::Yes);
    m_window->onSave();
    QCOMPARE(saves(), QStringList{s("2:") + QString::fromStdString(BluePrintRule::toText(three) +
                                                                   BluePrintRule::toText(five))});
}

QTEST_MAIN(tst_BluePrintConfigWidget)
#include "tst_blueprintconfigwidget.moc"
