// Copyright (c) Vistrel developers
// The tag properties dialog: how each kind of field is shown and stored, and stepping, New and
// Duplicate through the editor's rows.
#include "editors/configtagproperties.h"
#include "configtagfixture.h"
#include "editorhostdouble.h"

#include "editors/configtageditor.h"
#include "editors/tagcolumns.h"
#include "scriptedprompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "testtext.h"

using konfex::ConfigTagEditor;
using konfex::ConfigTagProperties;
using konfex::TagColumns;

namespace {

// Finds a child by type and object name together and gives null if either differs. The tests
// dereference the result directly, so renaming a field in the form or changing its widget type
// means changing the names used here.
template<typename T>
T *tagField(const QDialog &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

/// The dialog opened on row `row` of an editor over station 4 of the fixture.
struct TagDialogBench
{
    explicit TagDialogBench(int row = 0)
        : editor(tagfixture::station(), &host)
    {
        table = editor.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        // Starts from the stored tag and lets readRow() put the row's cells over it, so the dialog
        // receives a full tag and not just what the table shows. The row must belong to a stored
        // tag, because its id is looked up with at().
        ConfigTag tag = editor.stationConfiguration().tags().at(editor.rowId(row));
        editor.readRow(row, tag);
        // The dialog counts rows from 1 and the table from 0, so row 0 of the three is shown as "1
        // / 3".
        dialog = std::make_unique<ConfigTagProperties>(tag, row + 1, editor.rowCount(), &editor);
    }
    QString label() const { return tagField<QLabel>(*dialog, "lbXOfY")->text(); }
    QLineEdit *edit(const char *name) const { return tagField<QLineEdit>(*dialog, name); }
    // What the dialog would hand back now, collected in a fresh tag so that nothing from an
    // earlier call is left in it.
    ConfigTag shown() const
    {
        ConfigTag tag;
        dialog->getConfigTag(tag);
        return tag;
    }

    // The order of these members matters. The editor is built with the host's address and the
    // dialog with the editor's, and destruction runs the other way: the dialog goes first, then
    // the editor, then the host.
    EditorHostDouble host;
    ScriptedPrompter prompter;
    ConfigTagEditor editor;
    QTableWidget *table = nullptr;
    std::unique_ptr<ConfigTagProperties> dialog;
};

} // namespace

class tst_ConfigTagProperties : public QObject
{
    Q_OBJECT
private slots:
    void freshTagShowsDefaultsAndStoresNothing();
    void combineField_data();
    void combineField();
    void flagsAndNumbers();
    void textsTheRecordCannotKeepAreRefused();
    void steppingWritesBackAndReadsTheNextRow();
    void newAndDuplicateAddRows();
    void withoutEditorNewAndDuplicateSayNo();
    void fieldsTheDocumentCannotCarryAreShownOnly();
    void okLeavesEveryUntouchedFieldAlone();
};

void tst_ConfigTagProperties::freshTagShowsDefaultsAndStoresNothing()
{
    // Without an editor the dialog still shows and stores its one tag; the position is simply what
    // the caller passes, 1 of 1.
    ConfigTagProperties dialog(ConfigTag(), 1, 1, nullptr);
    QCOMPARE(tagField<QLineEdit>(dialog, "leItem")->text(), QString());
    for (const char *name : {"leRTUMin", "leRTUMax", "leHMIMin", "leHMIMax", "leDecimals"})
        QCOMPARE(tagField<QLineEdit>(dialog, name)->text(), s("0"));
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    QVERIFY(tagField<QRadioButton>(dialog, "rbNoPrio")->isChecked());
    QVERIFY(tagField<QRadioButton>(dialog, "rbAveraging")->isChecked());
    QCOMPARE(tagField<QComboBox>(dialog, "cbAccess")->currentText(), s("Read Only"));
    QCOMPARE(tagField<QComboBox>(dialog, "cbCombineTrend")->currentText(), QString());
    QCOMPARE(tagField<QComboBox>(dialog, "cbDataType")->currentText(), s("Value"));
    QCOMPARE(tagField<QLabel>(dialog, "lbXOfY")->text(), s("1 / 1"));

    ConfigTag stored;
    QVERIFY(dialog.getConfigTag(stored));
    // The form shows "0", "Read Only" and "no priority" for fields that are empty in the tag.
    // Storing those would turn an unset field into a set one, so a field nobody touched must come
    // back as it was.
    QVERIFY(stored == ConfigTag()); // flags, SETPOINT, ALARMPRIORITY and SUMDIVIDE stay empty
}

void tst_ConfigTagProperties::combineField_data()
{
    // The field is a digit and a letter: the digit 1 selects adding, the letter picks the combo
    // box item. "1G" therefore shows Average with adding on, and "0T" shows Totalize with it off.
    // In "1X" the letter is unknown, so the box is empty while the digit still counts. Spaces are
    // ignored for display but kept in what is stored.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("item"); // the combo box's text after loading
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("choose"); // an item to pick before storing, or none
    QTest::addColumn<QString>("stored");
    // The station document cannot carry the field: it is shown, and kept as it came.
    QTest::newRow("code and flag") << s("1G") << s("Average") << true << QString() << s("1G");
    QTest::newRow("flag alone") << s("0") << QString() << false << QString() << s("0");
    QTest::newRow("unknown code") << s("1X") << QString() << true << QString() << s("1X");
    QTest::newRow("time chosen on empty")
        << QString() << QString() << false << s("Time") << QString();
    QTest::newRow("spaces around") << s(" 0T ") << s("Totalize") << false << QString() << s(" 0T ");
}

void tst_ConfigTagProperties::combineField()
{
    QFETCH(QString, field);
    QFETCH(QString, item);
    QFETCH(bool, adding);
    QFETCH(QString, choose);
    QFETCH(QString, stored);
    ConfigTag tag;
    tag.setSumDivide(field.toStdString());
    ConfigTagProperties dialog(tag, 1, 1, nullptr);
    auto *combine = tagField<QComboBox>(dialog, "cbCombineTrend");
    QCOMPARE(combine->currentText(), item);
    QCOMPARE(tagField<QRadioButton>(dialog, "rbAdding")->isChecked(), adding);
    if (!choose.isEmpty())
        combine->setCurrentText(choose);
    ConfigTag out;
    dialog.getConfigTag(out);
    QCOMPARE(QString::fromStdString(out.sumDivide()), stored);
}

void tst_ConfigTagProperties::flagsAndNumbers()
{
    ConfigTag tag;
    // Three texts for a flag: "0" is off, "2" is on because any such number other than 0 counts,
    // and "x" is no number and shows as off.
    tag.setLocalAlarm("0");
    tag.setCentralAlarm("2");
    tag.setLocalEvent("x");
    tag.setSetpoint("1");
    tag.setAlarmPriority("3", false);
    tag.setRtuMin(3.14159);
    tag.setDecimals(2);
    ConfigTagProperties dialog(tag, 1, 1, nullptr);
    QVERIFY(!tagField<QCheckBox>(dialog, "cbLocalAlarm")->isChecked());
    QVERIFY(tagField<QCheckBox>(dialog, "cbCentralAlarm")->isChecked());
    QVERIFY(!tagField<QCheckBox>(dialog, "cbLocalEvent")->isChecked());
    QCOMPARE(tagField<QComboBox>(dialog, "cbAccess")->currentText(), s("Read/Write"));
    QVERIFY(tagField<QRadioButton>(dialog, "rbPrio3")->isChecked());
    // Shown in full: two decimals would send 3.14 for a value nobody touched.
    QCOMPARE(tagField<QLineEdit>(dialog, "leRTUMin")->text(), s("3.14159"));

    ConfigTag out;
    dialog.getConfigTag(out);
    QCOMPARE(out.localAlarm(), std::string("0"));   // stays "0" unchecked
    QCOMPARE(out.centralAlarm(), std::string("2")); // untouched, kept as it came
    QCOMPARE(out.localEvent(), std::string("x"));   // shown only, kept as it came
    QCOMPARE(out.rtuMin(), 3.14159);

    // The tag came in with setpoint "1", shown as Read/Write; the second item of the list stores
    // "0".
    tagField<QComboBox>(dialog, "cbAccess")->setCurrentIndex(1);
    // A choice made by the user is stored, so this gives "0", where the same button left alone on
    // a fresh tag stores nothing.
    tagField<QRadioButton>(dialog, "rbNoPrio")->setChecked(true);
    // A text that is no number is stored as 0. "2.5" is no whole number, so the decimals become 0
    // as well, not 2 or 3.
    tagField<QLineEdit>(dialog, "leHMIMax")->setText(s("ten"));
    tagField<QLineEdit>(dialog, "leDecimals")->setText(s("2.5"));
    // The same tag is filled a second time. It still held 2 decimals from the first call, so the 0
    // below shows that an edited field replaces what was there.
    dialog.getConfigTag(out);
    QCOMPARE(out.setpoint(), std::string("0"));
    QCOMPARE(out.alarmPriority(), std::string("0"));
    QCOMPARE(out.hmiMax(), 0.0);
    QCOMPARE(out.decimals(), 0);
}

void tst_ConfigTagProperties::textsTheRecordCannotKeepAreRefused()
{
    ConfigTag tag;
    tag.setAlarmUser("kept");
    ConfigTagProperties dialog(tag, 1, 1, nullptr);
    ScriptedPrompter prompter;
    // Two texts too long for their fields and one with a character the record cannot hold. Each
    // field is emptied again at the end of its round, so each refusal has a single cause.
    const std::pair<const char *, QString> refused[] = {
        {"leActualValue", QString(30, QLatin1Char('1'))},
        {"leDescription", QString(60, QLatin1Char('d'))},
        {"leExtra1", s("a\u20acb")}};
    for (const auto &[name, text] : refused) {
        tagField<QLineEdit>(dialog, name)->setText(text);
        dialog.accept();
        // Rejected is also a dialog's initial result, so this says that accept() stopped before
        // closing. The single message is the one that explains why.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(prompter.messages().size(), 1);
        prompter.clear();
        tagField<QLineEdit>(dialog, name)->setText(QString());
    }
    // The two fields do not map as their names suggest: leGegType belongs to dataType and
    // leDataType to dataType2. The first is shown only, so its new text is dropped without holding
    // up the dialog.
    tagField<QLineEdit>(dialog, "leGegType")->setText(s("INT16"));
    tagField<QLineEdit>(dialog, "leDataType")->setText(s("WORD"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    ConfigTag out;
    dialog.getConfigTag(out);
    QCOMPARE(out.dataType(), std::string()); // shown only: the document cannot carry it
    QCOMPARE(out.dataType2(), std::string("WORD"));
    // The user was in the tag before the dialog opened and none of the edits touched it, so it has
    // to come through unchanged.
    QCOMPARE(out.alarmUser(), std::string("kept"));
}

void tst_ConfigTagProperties::steppingWritesBackAndReadsTheNextRow()
{
    TagDialogBench bench(0);
    bench.edit("leUnits")->setText(s("cm"));
    bench.dialog->moveSelectionUp(); // first row: nothing, not even the write-back
    QCOMPARE(bench.label(), s("1 / 3"));
    QCOMPARE(bench.table->item(0, TagColumns::Unit)->text(), QString());

    // Stepping first writes the form back to the row it shows and then reads the next one, so "cm"
    // lands in row 0 before DEB appears. The table's selection moves along.
    bench.dialog->moveSelectionDown();
    QCOMPARE(bench.table->item(0, TagColumns::Unit)->text(), s("cm"));
    QCOMPARE(bench.label(), s("2 / 3"));
    QCOMPARE(bench.edit("leItem")->text(), s("DEB"));
    QCOMPARE(bench.editor.selectedRange().topRow(), 1);
    // The id and the alarm user must be those of the new row's tag, with nothing left over from
    // the first one.
    QCOMPARE(bench.shown().recordNr(), 40002);
    QCOMPARE(bench.shown().alarmUser(), std::string("operator"));

    // The first step goes from row 2 to row 3, the second finds no further row and leaves the form
    // alone.
    bench.dialog->moveSelectionDown();
    bench.dialog->moveSelectionDown(); // last row: nothing
    QCOMPARE(bench.label(), s("3 / 3"));
    QCOMPARE(bench.edit("leItem")->text(), s("P1"));
}

void tst_ConfigTagProperties::newAndDuplicateAddRows()
{
    TagDialogBench bench(1);
    // New opens an empty form counted as row 4 of 4, while the table keeps its three rows. The tag
    // already has the temporary number -1 and the station's name.
    bench.dialog->addNewConfigTag();
    QCOMPARE(bench.label(), s("4 / 4"));
    QCOMPARE(bench.edit("leItem")->text(), QString());
    QCOMPARE(bench.shown().recordNr(), -1);
    QCOMPARE(bench.shown().rtuName(), std::string("Gemaal 4"));
    QCOMPARE(bench.table->rowCount(), 3); // no row until it is written back

    bench.dialog->moveSelectionDown(); // no row of its own: nothing
    QCOMPARE(bench.table->rowCount(), 3);
    bench.edit("leItem")->setText(s("P2"));
    // Leaving the new tag is what creates its row: it becomes table row 3 and the form goes on to
    // row 2, which holds P1.
    bench.dialog->moveSelectionUp(); // written as the new last row, the row above shown
    QCOMPARE(bench.table->rowCount(), 4);
    QCOMPARE(bench.editor.rowId(3), -1);
    QCOMPARE(bench.table->item(3, TagColumns::Item)->text(), s("P2"));
    QCOMPARE(bench.edit("leItem")->text(), s("P1"));

    // This edit has not been written back when Duplicate is used. It goes into the copy, and the
    // original row keeps its empty unit.
    bench.edit("leUnits")->setText(s("copy"));
    // Unlike New, Duplicate adds its row at once, so the table grows from 4 to 5. Temporary
    // numbers count down: the new tag took -1, the copy gets -2.
    bench.dialog->duplicateConfigTag();
    QCOMPARE(bench.label(), s("5 / 5"));
    QCOMPARE(bench.table->rowCount(), 5);
    QCOMPARE(bench.editor.rowId(4), -2);
    QCOMPARE(bench.table->item(4, TagColumns::Item)->text(), s("P1"));
    QCOMPARE(bench.table->item(4, TagColumns::Unit)->text(), s("copy"));
    QCOMPARE(bench.table->item(2, TagColumns::Unit)->text(), QString()); // the original
    QCOMPARE(bench.edit("leUnits")->text(), s("copy"));
}

void tst_ConfigTagProperties::withoutEditorNewAndDuplicateSayNo()
{
    ScriptedPrompter prompter;
    ConfigTagProperties dialog(ConfigTag(), 1, 1, nullptr);
    dialog.addNewConfigTag();
    dialog.duplicateConfigTag();
    dialog.moveSelectionDown();
    // Comparing the whole list also shows that stepping without an editor gives no message of its
    // own.
    QCOMPARE(prompter.messages(),
             (QStringList{s("Error adding new tag"), s("Error duplicating new tag")}));
    QCOMPARE(tagField<QLabel>(dialog, "lbXOfY")->text(), s("1 / 1"));
}

void tst_ConfigTagProperties::fieldsTheDocumentCannotCarryAreShownOnly()
{
    TagDialogBench bench(1);
    // Focus, key and mouse events need a window on the screen, so the dialog is shown and the test
    // waits for it before typing.
    bench.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(bench.dialog.get()));
    // Table and dialog must give the same explanation, so the text is taken from TagColumns for
    // both.
    const QString reason = TagColumns::notCarriedReason();
    // A few of each kind, as the table shows them: read-only there, disabled here.
    for (const char *name : {"leW5", "leAcceptMin", "leRefStation", "leSCADAAddress", "leGegType",
                             "leHGRValue", "leOffset"}) {
        QLineEdit *edit = bench.edit(name);
        QVERIFY2(!edit->isEnabled(), name);
        QCOMPARE(edit->toolTip(), reason);
    }
    for (const char *name : {"cbDay", "cbYear", "cbInverseAlarm", "cbPrinter2", "cbLocalEvent"}) {
        QCheckBox *box = tagField<QCheckBox>(*bench.dialog, name);
        QVERIFY2(!box->isEnabled(), name);
        QCOMPARE(box->toolTip(), reason);
    }
    QVERIFY(!tagField<QComboBox>(*bench.dialog, "cbCombineTrend")->isEnabled());
    QVERIFY(!tagField<QRadioButton>(*bench.dialog, "rbAdding")->isEnabled());
    // What the document carries stays editable.
    for (const char *name : {"leItem", "leUnits", "leCode", "leDataType", "leRTULabel"})
        QVERIFY2(bench.edit(name)->isEnabled() && !bench.edit(name)->isReadOnly(), name);
    QVERIFY(tagField<QCheckBox>(*bench.dialog, "cbCentralAlarm")->isEnabled());
    QVERIFY(
        !tagField<QCheckBox>(*bench.dialog, "cbLocalAlarm")->isEnabled()); // one flag, shown there

    // Typed into as a user would, nothing changes and nothing is counted as a change.
    const ConfigTag before = bench.shown();
    bench.edit("leW5")->setFocus();
    QTest::keyClicks(bench.edit("leW5"), s("99"));
    QTest::mouseClick(tagField<QCheckBox>(*bench.dialog, "cbDay"), Qt::LeftButton);
    // Stepping on writes the form back to row 1, so anything the keys or the click had changed
    // would now be visible in the table.
    bench.dialog->moveSelectionDown();
    QCOMPARE(bench.table->item(1, TagColumns::TgW5)->text(), QString::fromStdString(before.tgW5()));
    QCOMPARE(bench.table->item(1, TagColumns::DayReport)->text(),
             QString::fromStdString(before.dayReport()));
    QCOMPARE(bench.table->item(1, TagColumns::TgW5)->toolTip(), reason);
}

void tst_ConfigTagProperties::okLeavesEveryUntouchedFieldAlone()
{
    // Values the form cannot show exactly: a priority beyond its four buttons, flags of 2, a
    // setpoint of 2, an alarm its local field set, a range finer than its decimals.
    ConfigTag tag = tagfixture::tag(40007, "P1", "RUN", s("Pomp 1"));
    tag.setAlarmPriority("8", false);
    tag.setLocalAlarm("2");
    tag.setDayReport("2");
    tag.setVisibleInReport("3");
    tag.setSetpoint("2");
    tag.setSumDivide("3X");
    tag.setRtuMin(-12.5);
    tag.setDecimals(0);
    tag.setRawRtuValue("17", false);
    tag.setExtra2(s("Hulp"));
    ConfigTagProperties dialog(tag, 1, 1, nullptr);
    ScriptedPrompter prompter;
    // Goes through the button itself, so its connection to accepting the dialog is tested too.
    // click() works without showing the window.
    tagField<QPushButton>(dialog, "okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(prompter.messages().isEmpty());
    ConfigTag out;
    QVERIFY(dialog.getConfigTag(out));
    QCOMPARE(out.alarmPriority(), std::string("8"));
    QCOMPARE(out.setpoint(), std::string("2"));
    QCOMPARE(out.dayReport(), std::string("2"));
    // Compares the complete tag, including values with no exact place in the form, such as
    // priority 8, the sum field "3X" and -12.5 with 0 decimals. A field read back from its widget
    // without having been edited would differ here.
    QVERIFY(out == tag);

    // One field changed changes that field only.
    tagField<QRadioButton>(dialog, "rbPrio2")->setChecked(true);
    QVERIFY(dialog.getConfigTag(out));
    QCOMPARE(out.alarmPriority(), std::string("2"));
    // Puts the one intended change back, so the comparison that follows covers all the other
    // fields: picking a priority must not make the form store the rest as well.
    out.setAlarmPriority("8", false);
    QVERIFY(out == tag);
}

// As widgets are created here, the generated main sets up an application object before the tests
// run.
QTEST_MAIN(tst_ConfigTagProperties)
#include "tst_configtagproperties.moc"
