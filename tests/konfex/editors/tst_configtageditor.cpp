// Copyright (c) Vistrel developers
// The tag editor of XML configuration mode: rows, ids, keys, clipboard and buttons.
#include "editors/configtageditor.h"
#include "configtagfixture.h"
#include "editorbench.h"

#include "editors/configtagproperties.h"
#include "editors/tagcolumns.h"
#include "scriptedprompter.h"
#include "data/unsentedits.h"
#include "stations/stationconfigtab.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "keytyping.h"
#include "testtext.h"

using konfex::ConfigTagEditor;
using konfex::TagColumns;

// Works the editor through its table, as a user would, and reads the outcome from cells, row ids,
// readRow or the unsent mark. A TagEditorBench brings the editor, its table, a scripted prompter
// and a host double, starting with three tags, 40001 to 40003. Stored tags have positive ids; rows
// the server does not know yet get negative, temporary ones.
class tst_ConfigTagEditor : public QObject
{
    Q_OBJECT
private slots:
    void showsTagsInIdOrder();
    void cellsReadBackIntoFields_data();
    void cellsReadBackIntoFields();
    void rangesAndUncarriedColumnsChangeNothingUntouched();
    void aStoredNumberWithBlanksReadsBackAsStored();
    void downOnTheLastRowAddsATemporaryRow();
    void everyRowShowsTheUncarriedColumnsOnly();
    void copyAndPasteBlocks();
    void clearingARowKeepsItsId();
    void dialogResultsLandInTheirRows();
    void aReportWhileTheDialogIsOpenKeepsTheServersNewerValues();
    void rightsDecideWhatMayBeEdited();
    void enrolButtonFollowsPendingActions();
    void editsAreUnsentUntilTheServerReportsThem();
    void refusesWhatCannotTravel_data();
    void refusesWhatCannotTravel();
};

// Two columns share the header "DATA TYPE", so a column has to be addressed by its TagColumns
// index and never by its header text. Ranges are shown with the tag's own decimals: with 2
// decimals the maximum reads 4095.00.
void tst_ConfigTagEditor::showsTagsInIdOrder()
{
    TagEditorBench bench;
    QCOMPARE(bench.table->columnCount(), 59);
    QCOMPARE(bench.table->horizontalHeaderItem(TagColumns::DataType)->text(), s("DATA TYPE"));
    QCOMPARE(bench.table->horizontalHeaderItem(TagColumns::DataType2)->text(), s("DATA TYPE"));
    QCOMPARE(bench.table->horizontalHeaderItem(58)->text(), s("EXTRA 2"));
    QCOMPARE(bench.table->rowCount(), 3);
    QCOMPARE(bench.editor->rowId(0), 40001);
    QCOMPARE(bench.editor->rowId(2), 40003);
    QCOMPARE(bench.cell(0, TagColumns::RtuName), s("Gemaal 4"));
    QCOMPARE(bench.cell(0, TagColumns::RtuMax), s("4095.00"));
    QCOMPARE(bench.cell(0, TagColumns::Decimals), s("2"));

    // A station without tags still gets the full set of 59 columns, only no rows.
    EditorHostDouble host;
    StationConfiguration empty;
    ConfigTagEditor editor(empty, &host);
    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(table->columnCount(), 59);
    QCOMPARE(table->rowCount(), 0);
}

// Each row gives a column, the text put in its cell and the text the field shows afterwards. The
// two differ where reading changes the value: 1.5 gains a second decimal, letters become 0, a
// description stops at 50 characters and a raw value at 20.
void tst_ConfigTagEditor::cellsReadBackIntoFields_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the field as a cell shows it again

    QTest::newRow("range with decimals") << int(TagColumns::RtuMin) << s("1.5") << s("1.50");
    QTest::newRow("letters are no number") << int(TagColumns::HmiMax) << s("abc") << s("0.00");
    QTest::newRow("description keeps 50")
        << int(TagColumns::Description) << QString(60, QLatin1Char('d'))
        << QString(50, QLatin1Char('d'));
    QTest::newRow("raw value keeps 20")
        << int(TagColumns::RawRtuValue) << QString(30, QLatin1Char('7'))
        << QString(20, QLatin1Char('7'));
    QTest::newRow("second data type") << int(TagColumns::DataType2) << s("WORD") << s("WORD");
    QTest::newRow("wide extra") << int(TagColumns::Extra2) << s("über") << s("über");
}

void tst_ConfigTagEditor::cellsReadBackIntoFields()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    TagEditorBench bench;
    bench.table->item(0, column)->setText(text);
    // readRow writes over the tag it is given, so the caller starts from the stored tag. Fields
    // without a cell, such as the alarm user, survive because of that; starting from an empty tag
    // would lose them.
    ConfigTag tag = bench.editor->stationConfiguration().tags().at(40001);
    QVERIFY(bench.editor->readRow(0, tag));
    QCOMPARE(tag.recordNr(), 40001);
    QCOMPARE(tag.alarmUser(), std::string("operator")); // not shown, kept
    QCOMPARE(TagColumns::cells(tag).at(column), shown);
    QCOMPARE(tag.dataType(), std::string("ANALOG"));

    ConfigTag none;
    // With three rows the last valid index is 2. Row 3 makes readRow return false instead of
    // reaching for cells that do not exist.
    QVERIFY(!bench.editor->readRow(3, none));
}

// Showing a tag and reading it back must not count as a change. With 0 decimals, -12.5 would be
// rounded on display and read back as another number, so the range is shown in full when rounding
// would lose digits.
void tst_ConfigTagEditor::rangesAndUncarriedColumnsChangeNothingUntouched()
{
    StationConfiguration station = tagfixture::station();
    ConfigTag &level = station.tags().at(40001);
    level.setDecimals(0);
    level.setHmiMin(-12.5);
    level.setHmiMax(1234567.125);
    level.setHgrValue("7", false);
    TagEditorBench bench;
    bench.editor->setStationConfiguration(station);
    // Shown in full where the display decimals would round them.
    QCOMPARE(bench.cell(0, TagColumns::HmiMin), s("-12.5"));
    QCOMPARE(bench.cell(0, TagColumns::HmiMax), s("1234567.125"));
    ConfigTag read = station.tags().at(40001);
    QVERIFY(bench.editor->readRow(0, read));
    // compare gives 0 when the two tags are equal, so no field was altered by the trip through the
    // cells.
    QCOMPARE(ConfigTag::compare(read, station.tags().at(40001)), 0);

    // A column the station document cannot carry is shown only; its field is never read.
    for (const int column :
         {int(TagColumns::HgrValue), int(TagColumns::WvkMin), int(TagColumns::DayReport)}) {
        QVERIFY(!TagColumns::isCarried(column));
        QVERIFY(!(bench.table->item(0, column)->flags() & Qt::ItemIsEditable));
    }
    QVERIFY(bench.table->item(0, TagColumns::Description)->flags() & Qt::ItemIsEditable);
    // The item flags hold back the user, not a call to setText, so this gets text into a cell that
    // cannot be edited. readRow has to skip the column by itself: the tag keeps "7", not "99".
    bench.table->item(0, TagColumns::HgrValue)->setText(s("99"));
    QVERIFY(bench.editor->readRow(0, read));
    QCOMPARE(read.hgrValue(), std::string("7"));
}

// The stored priority " 5" has a blank that trimming would remove, and the untouched row would
// then look edited. An unchanged cell therefore gives back the stored text exactly, while a typed
// " 7 " is trimmed to "7".
void tst_ConfigTagEditor::aStoredNumberWithBlanksReadsBackAsStored()
{
    StationConfiguration station = tagfixture::station();
    station.tags().at(40001).setAlarmPriority(" 5", false);
    TagEditorBench bench;
    bench.editor->setStationConfiguration(station);
    const ConfigTag &stored = station.tags().at(40001);
    ConfigTag read = stored;
    QVERIFY(bench.editor->readRow(0, read));
    QCOMPARE(read.alarmPriority(), std::string(" 5"));
    QCOMPARE(ConfigTag::compare(read, stored), 0);
    // Typed, the number goes without its blanks.
    bench.table->item(0, TagColumns::AlarmPriority)->setText(s(" 7 "));
    QVERIFY(bench.editor->readRow(0, read));
    QCOMPARE(read.alarmPriority(), std::string("7"));
}

// Sets up ids 5, -1 and -3, with a gap at -2. A new row takes the number below the lowest id in
// use, here -4; an id counted from the number of temporary rows would be -3 and clash with an
// existing row.
void tst_ConfigTagEditor::downOnTheLastRowAddsATemporaryRow()
{
    TagEditorBench bench;
    StationConfiguration station = tagfixture::station();
    station.tags().clear();
    station.addTag(tagfixture::tag(5, "A", "1", s("a")));
    bench.editor->setStationConfiguration(station);
    for (int id : {-1, -3})
        bench.editor->upsertTag(tagfixture::tag(id, "N", std::to_string(-id).c_str(), s("n")));
    QCOMPARE(bench.table->rowCount(), 3);
    bench.table->setCurrentCell(0, 2);
    QTest::keyClick(bench.table, Qt::Key_Down);
    QCOMPARE(bench.table->rowCount(), 3); // only moved
    QCOMPARE(bench.table->currentRow(), 1);
    bench.table->setCurrentCell(2, 2);
    // On the last row the key adds a row and moves into it, in the same column. The new row
    // already has the station's name in its first column, so the user need not type it.
    QTest::keyClick(bench.table, Qt::Key_Down);
    QCOMPARE(bench.table->rowCount(), 4);
    QCOMPARE(bench.editor->rowId(3), -4);
    QCOMPARE(bench.cell(3, TagColumns::RtuName), s("Gemaal 4"));
    QCOMPARE(bench.table->currentRow(), 3);
    QCOMPARE(bench.table->currentColumn(), 2);
}

// Takes the rule that a cell is editable exactly when the document carries its column through the
// ways a row can come about: loaded, added with the Down key, rebuilt after a server report and
// blanked for a file.
void tst_ConfigTagEditor::everyRowShowsTheUncarriedColumnsOnly()
{
    TagEditorBench bench;
    // The first column whose cell in the row takes typing other than the document carries it.
    const auto wrongColumn = [&bench](int row) {
        for (int column = 0; column < TagColumns::ColumnCount; ++column) {
            const QTableWidgetItem *cell = bench.table->item(row, column);
            // A missing cell counts as wrong too: a QTableWidget lets the user type where no item
            // exists, so an uncarried column without an item would be open for editing.
            if (!cell || bool(cell->flags() & Qt::ItemIsEditable) != TagColumns::isCarried(column))
                return TagColumns::header(column);
        }
        return QString();
    };
    QCOMPARE(wrongColumn(0), QString()); // a stored tag

    bench.table->setCurrentCell(2, 2);
    QTest::keyClick(bench.table, Qt::Key_Down);
    QCOMPARE(bench.table->rowCount(), 4);
    QCOMPARE(wrongColumn(3), QString());
    // A pasted block fills only what the document carries: HGR VALUE and ALARM POLARITY stay.
    bench.table->clearSelection();
    // One selected cell serves as the anchor, and the three clipboard values run from there over
    // columns 13, 14 and 15. The old selection is cleared first because setRangeSelected adds to
    // it, and a larger area would be compared with the block's size.
    bench.table->setRangeSelected(QTableWidgetSelectionRange(3, 13, 3, 13), true);
    QApplication::clipboard()->setText(s("9\t3\t1"));
    bench.call("paste");
    QCOMPARE(bench.cell(3, TagColumns::HgrValue), QString());
    QCOMPARE(bench.cell(3, TagColumns::AlarmPriority), s("3"));
    QCOMPARE(bench.cell(3, TagColumns::AlarmPolarity), QString());

    // The new row is kept, made anew, when the server reports the station meanwhile.
    bench.table->item(3, TagColumns::Item)->setText(s("P2"));
    // The report holds only the three stored tags. The added row must be put back after the table
    // is rebuilt, with its typed item and the same locked columns.
    bench.editor->setStationConfiguration(tagfixture::station());
    QCOMPARE(bench.table->rowCount(), 4);
    QCOMPARE(bench.cell(3, TagColumns::Item), s("P2"));
    QCOMPARE(wrongColumn(3), QString());

    // The blank table a file is loaded into.
    bench.call("clearTableView");
    QCOMPARE(bench.table->rowCount(), ConfigTagEditor::blankRowCount);
    QCOMPARE(wrongColumn(0), QString());
    // The first and the last blank row are both checked, so a loop that stops one row early would
    // show up.
    QCOMPARE(wrongColumn(ConfigTagEditor::blankRowCount - 1), QString());
}

// The clipboard text has a tab between cells and a line break between rows, without a break at the
// end. Pasting follows two rules: a single selected cell is an anchor for the block, and a larger
// selection must have exactly the block's size.
void tst_ConfigTagEditor::copyAndPasteBlocks()
{
    TagEditorBench bench;
    bench.table->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 3), true);
    bench.call("copy");
    QCOMPARE(QApplication::clipboard()->text(), s("Level\tNIV\t1\nFlow\tDEB\t1"));

    bench.table->clearSelection();
    // The block is 2 rows by 3 columns. Its first line fills columns 21 to 23 of row 2; the second
    // would need row 3, which does not exist, so it is dropped and the table does not grow.
    bench.table->setRangeSelected(QTableWidgetSelectionRange(2, 21, 2, 21), true);
    bench.call("paste");
    QCOMPARE(bench.cell(2, 21), s("Level"));
    QCOMPARE(bench.cell(2, 23), s("1"));
    QCOMPARE(bench.table->rowCount(), 3); // the block ran over the edge and was cut

    bench.table->clearSelection();
    // This selection is 3 rows by 2 columns: six cells, like the block, but another shape. Equal
    // cell counts are not enough, and the refusal comes before anything is written, so cell (0,
    // 30) stays empty.
    bench.table->setRangeSelected(QTableWidgetSelectionRange(0, 30, 2, 31), true);
    bench.call("paste");
    QCOMPARE(bench.prompter.messages().last(),
             s("The information cannot be pasted because the copy and paste areas aren't the "
               "same size."));
    QCOMPARE(bench.cell(0, 30), QString());
}

// A cut empties the texts of a row but not its identity: the row still stands for tag 40002, so
// reading it gives that tag with empty fields rather than a new one. Columns that are only shown
// are skipped.
void tst_ConfigTagEditor::clearingARowKeepsItsId()
{
    TagEditorBench bench;
    bench.table->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 58), true);
    bench.call("cut");
    QCOMPARE(bench.editor->rowId(1), 40002);
    QCOMPARE(bench.cell(1, TagColumns::DataType), s("ANALOG")); // shown only: left as it is
    ConfigTag tag;
    QVERIFY(bench.editor->readRow(1, tag));
    QCOMPARE(tag.recordNr(), 40002);
    QVERIFY(tag.item().empty() && tag.subItem().empty());
    // The clipboard has the texts from before the clearing, so a cut must copy first and empty the
    // cells after that.
    QVERIFY(QApplication::clipboard()->text().startsWith(QLatin1String("Gemaal 4\tFlow\tDEB")));
}

void tst_ConfigTagEditor::dialogResultsLandInTheirRows()
{
    // The answer is registered before the dialog opens and runs in place of the user. A wrong
    // position text rejects the dialog, which then shows up as a failed cell check below.
    TagEditorBench bench;
    // A double-clicked row: the dialog shows its tag, OK writes the form back into that row.
    bench.prompter.answerDialog([](QDialog &dialog) {
        auto &properties = static_cast<konfex::ConfigTagProperties &>(dialog);
        if (properties.positionText() != QLatin1String("2 / 3"))
            return int(QDialog::Rejected);
        dialog.findChild<QLineEdit *>(QStringLiteral("leUnits"))->setText(s("l/s"));
        return int(QDialog::Accepted);
    });
    bench.table->itemDoubleClicked(bench.table->item(1, 3));
    QCOMPARE(bench.cell(1, TagColumns::Unit), s("l/s"));
    QCOMPARE(bench.table->rowCount(), 3);

    // The add button: a new tag under a temporary id in a new, selected last row.
    bench.prompter.answerDialog([](QDialog &dialog) {
        auto &properties = static_cast<konfex::ConfigTagProperties &>(dialog);
        if (properties.positionText() != QLatin1String("4 / 4"))
            return int(QDialog::Rejected);
        dialog.findChild<QLineEdit *>(QStringLiteral("leItem"))->setText(s("P2"));
        return int(QDialog::Accepted);
    });
    // "4 / 4" in the dialog counts the new tag before it has a row. The row appears with OK, under
    // the first temporary id, -1, and becomes the selected one.
    bench.button("pbAddTag")->click();
    QCOMPARE(bench.table->rowCount(), 4);
    QCOMPARE(bench.editor->rowId(3), -1);
    QCOMPARE(bench.cell(3, TagColumns::Item), s("P2"));
    QCOMPARE(bench.cell(3, TagColumns::RtuName), s("Gemaal 4"));
    QCOMPARE(bench.editor->selectedRange().topRow(), 3);

    // A cancelled add leaves no trace: the row count stays at 4.
    bench.prompter.answerDialog(QDialog::Rejected);
    bench.button("pbAddTag")->click();
    QCOMPARE(bench.table->rowCount(), 4);

    // A row that lost its id (loaded or pasted) is edited in place: it takes the id of the
    // stored tag of its key, or a temporary one.
    for (int row : {0, 3})
        bench.table->item(row, 0)->setData(Qt::UserRole, QVariant());
    const auto setUnit = [](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("leUnits"))->setText(s("bar"));
        return int(QDialog::Accepted);
    };
    bench.prompter.answerDialog(setUnit);
    bench.table->itemDoubleClicked(bench.table->item(0, 3));
    bench.prompter.answerDialog(setUnit);
    bench.table->itemDoubleClicked(bench.table->item(3, 3));
    QCOMPARE(bench.table->rowCount(), 4);
    // Row 0 still has the key texts of a stored tag and gets 40001 back. The key of row 3 matches
    // no stored tag, so it receives a temporary id; -1 is free again because the row itself had
    // lost it.
    QCOMPARE(bench.editor->rowId(0), 40001);
    QCOMPARE(bench.editor->rowId(3), -1);
    QCOMPARE(bench.cell(0, TagColumns::Unit), s("bar"));
    QCOMPARE(bench.cell(3, TagColumns::Unit), s("bar"));
}

void tst_ConfigTagEditor::aReportWhileTheDialogIsOpenKeepsTheServersNewerValues()
{
    TagEditorBench bench;
    // While the dialog is open, the server reports the station: another window set the unit.
    StationConfiguration newer = tagfixture::station();
    ConfigTag flow = newer.tags().at(40002);
    flow.setUnit("m3/h");
    newer.addTag(flow);
    newer.buildTagIndex();
    // The answer runs while the dialog is open, so the report arrives between loading the form and
    // OK. The form still shows the old unit; writing all its fields back would undo the server's
    // m3/h. Only the description, which was changed in the form, may go into the row.
    bench.prompter.answerDialog([&](QDialog &dialog) {
        bench.editor->setStationConfiguration(newer);
        dialog.findChild<QLineEdit *>(QStringLiteral("leDescription"))->setText(s("Mine"));
        return int(QDialog::Accepted);
    });
    QCOMPARE(bench.editor->rowId(1), 40002);
    bench.table->itemDoubleClicked(bench.table->item(1, 3));
    QCOMPARE(bench.cell(1, TagColumns::Description), s("Mine"));
    QCOMPARE(bench.cell(1, TagColumns::Unit), s("m3/h"));
    // The typed description makes the row unsent, while the station kept by the editor already has
    // the server's unit. Comparing the row with that newer station leaves the description as the
    // one difference.
    QVERIFY(bench.editor->hasUnsentEdits());
    QCOMPARE(bench.editor->stationConfiguration().tags().at(40002).unit(), std::string("m3/h"));
}

// Without the right to edit, looking and reloading remain possible, but the clipboard keys are not
// even attached to the table. The bench at the end, which has the right, shows the four actions
// that are left out here.
void tst_ConfigTagEditor::rightsDecideWhatMayBeEdited()
{
    TagEditorBench bench(false);
    for (const char *name : {"loadButton", "saveButton", "enrollButton"})
        QVERIFY2(!bench.button(name)->isEnabled(), name);
    QVERIFY(bench.button("reloadButton")->isEnabled());
    QVERIFY(bench.button("pbAddTag")->isEnabled());
    QVERIFY(bench.table->actions().isEmpty()); // no clipboard keys
    bench.table->itemDoubleClicked(bench.table->item(0, 0));
    QVERIFY(bench.prompter.questions().isEmpty());
    // click() does nothing on a disabled button, so it is enabled by hand first. What is tested is
    // that the click leads to no question even when the button can be pressed.
    bench.button("enrollButton")->setEnabled(true);
    bench.button("enrollButton")->click(); // not connected
    QVERIFY(bench.prompter.questions().isEmpty());

    TagEditorBench writer;
    QCOMPARE(writer.table->actions().size(), 4);
}

// The button depends on two counts from the host: stations that failed and actions still open.
// Neither change is noticed by itself; updateButtons has to run before the button follows.
void tst_ConfigTagEditor::enrolButtonFollowsPendingActions()
{
    TagEditorBench bench;
    QPushButton *enrol = bench.button("enrollButton");
    QVERIFY(enrol->isEnabled());
    bench.host.failedStations = 1;
    bench.call("updateButtons");
    QVERIFY(!enrol->isEnabled());
    bench.host.failedStations = 0;
    bench.call("updateButtons");
    QVERIFY(enrol->isEnabled());

    bench.host.openActions = 3;
    // The open actions are set before this second editor is built, so it must start locked, with
    // its table disabled too. Later the same host reports 0, and updateButtons has to unlock both.
    ConfigTagEditor pending(tagfixture::station(), &bench.host);
    auto *table = pending.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    auto *button = pending.findChild<QPushButton *>(QStringLiteral("enrollButton"));
    QVERIFY(!table->isEnabled());
    QVERIFY(!button->isEnabled());
    bench.host.openActions = 0;
    // The slot is called by its name. invokeMethod returns false when no such method exists, so
    // the check also catches a renamed slot.
    QVERIFY(QMetaObject::invokeMethod(&pending, "updateButtons"));
    QVERIFY(table->isEnabled());
    QVERIFY(button->isEnabled());
}

void tst_ConfigTagEditor::editsAreUnsentUntilTheServerReportsThem()
{
    EditorHostDouble host;
    // The tab builds its editor through these two functions: the first creates it, the second
    // passes a new station on to it. They are set statically and the first holds a reference to
    // the local host, so they must be in place before the tab is made and taken away before the
    // host goes.
    StationConfigTab::setConfigTagEditorHooks(
        {[&host](const StationConfiguration &configuration, QObject *, QWidget *parent) {
             return new ConfigTagEditor(configuration, &host, parent);
         },
         [](QWidget *editor, const StationConfiguration &configuration) {
             static_cast<ConfigTagEditor *>(editor)->setStationConfiguration(configuration);
         }});
    QWidget workArea;
    StationConfigTab tabs(tagfixture::station(), nullptr, &workArea);
    auto *editor = qobject_cast<ConfigTagEditor *>(tabs.tabWidget()->widget(0));
    QVERIFY(editor);
    auto *table = editor->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY(!unsentedits::has(&tabs));
    table->item(0, TagColumns::Unit)->setText(s("cm"));
    QVERIFY(editor->hasUnsentEdits());
    QVERIFY(unsentedits::has(&tabs)); // the work area asks the window
    // A reset throws the typed "cm" away, and the mark goes with it. The same edit is then made
    // again for the steps that follow.
    QVERIFY(QMetaObject::invokeMethod(editor, "resetTableView"));
    QVERIFY(!unsentedits::has(&tabs));
    table->item(0, TagColumns::Unit)->setText(s("cm"));
    table->item(1, TagColumns::Description)->setText(s("Niveau"));
    // Another window's change reaches the station: the edits and their mark stay, under the
    // server's new texts in the columns the user did not change.
    StationConfiguration newer = tagfixture::station();
    // The server changes both unit and description of both tags, while the user changed one of the
    // two in each row. So every row has one cell where the user's text must win and one that must
    // follow the server.
    for (const int id : {editor->rowId(0), editor->rowId(1)}) {
        ConfigTag tag = newer.tags().at(id);
        tag.setUnit(id == editor->rowId(0) ? "mm" : "m3");
        tag.setDescription(QStringLiteral("Server %1").arg(id));
        newer.addTag(tag);
    }
    tabs.setStationConfiguration(newer);
    QVERIFY(unsentedits::has(&tabs));
    QCOMPARE(table->item(0, TagColumns::Unit)->text(), s("cm"));
    QCOMPARE(table->item(1, TagColumns::Description)->text(), s("Niveau"));
    QCOMPARE(table->item(1, TagColumns::Unit)->text(), s("m3"));
    QCOMPARE(table->item(0, TagColumns::Description)->text(),
             QStringLiteral("Server %1").arg(editor->rowId(0)));
    // Where both sides changed the same cell the user's text stays visible, and the server's value
    // would be out of sight without the tooltip that names both.
    QVERIFY2(table->item(0, TagColumns::Unit)->toolTip().contains(
                 s("UNIT: yours \"cm\", the server's \"mm\"")),
             qPrintable(table->item(0, TagColumns::Unit)->toolTip()));
    // The server's report of what was sent matches the edits: nothing is unsent any more.
    for (const int row : {0, 1}) {
        // Each tag gets just the text the user typed: row 0 the unit "cm", row 1 the description
        // "Niveau". The other column keeps the server's earlier text, which the table has already
        // taken over, so both rows now equal the report and the mark can go.
        ConfigTag tag = newer.tags().at(editor->rowId(row));
        if (row == 0)
            tag.setUnit("cm");
        else
            tag.setDescription(QStringLiteral("Niveau"));
        newer.addTag(tag);
    }
    tabs.setStationConfiguration(newer);
    QVERIFY(!unsentedits::has(&tabs));
    StationConfigTab::setConfigTagEditorHooks({});
}

// Each text can be typed but not enrolled. "2a" must not pass as 2. In the unit, the superscript
// three belongs to Latin-1 and the script l, U+2113, does not, so one character is enough for a
// refusal. The last column is the header the message has to name.
void tst_ConfigTagEditor::refusesWhatCannotTravel_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::newRow("letters in the alarm priority")
        << int(TagColumns::AlarmPriority) << s("hoog") << s("ALARMPRIORITY");
    QTest::newRow("letters in the HMI minimum")
        << int(TagColumns::HmiMin) << s("laag") << s("HMI MIN");
    QTest::newRow("letters in the decimals") << int(TagColumns::Decimals) << s("2a") << s("DECIMALS");
    QTest::newRow("outside Latin-1 in the unit")
        << int(TagColumns::Unit) << s("m\u00b3/\u2113") << s("UNIT");
}

// Types through the cell's real line editor, where other tests set the item's text. That needs the
// window on screen, since the editor widget is created in the table's viewport when editing
// starts.
void tst_ConfigTagEditor::refusesWhatCannotTravel()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    TagEditorBench bench;
    bench.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(bench.editor));
    const QModelIndex index = bench.table->model()->index(1, column);
    bench.table->setCurrentIndex(index);
    bench.table->edit(index);
    auto *line = bench.table->viewport()->findChild<QLineEdit *>();
    QVERIFY(line);
    // insert replaces the selected text; without the selection the typed text would be joined to
    // what the cell already had.
    line->selectAll();
    line->insert(typed);
    // Enter commits through a queued call.
    QTest::keyClick(line, Qt::Key_Return);
    // QTRY_COMPARE keeps the event loop running until the cell has the text. Calling Doorvoeren
    // earlier could check the old value and find nothing to refuse.
    QTRY_COMPARE(bench.cell(1, column), typed);
    bench.call("Doorvoeren");
    QCOMPARE(bench.prompter.messages().size(), 1);
    // The message counts rows from 1, so table row 1 is "Row 2". After the refusal the edit is
    // still unsent and the typed text is not lost.
    QVERIFY2(bench.prompter.messages().first().startsWith(
                 s("Nothing was enrolled. Row 2, %1: ").arg(named)),
             qPrintable(bench.prompter.messages().first()));
    QVERIFY(bench.editor->hasUnsentEdits());
}

// A QApplication is needed for the widgets and for the clipboard that the copy and paste tests
// use.
QTEST_MAIN(tst_ConfigTagEditor)
#include "tst_configtageditor.moc"
