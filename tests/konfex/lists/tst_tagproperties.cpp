// Copyright (c) Vistrel developers
// The tag properties dialog: stepping through the editor's rows, the field rules, New and
// Duplicate.
#include "lists/tageditor.h"
#include "lists/tagproperties.h"
#include "lists/tagtablemodel.h"

#include "scriptedprompter.h"
#include "testtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Every text but the day segment carries the number, so a check on a single field tells which row
// the dialog shows. The subitem stays empty, which the test of typed fields relies on.
TagRecord propertiesTag(int number)
{
    TagRecord tag;
    tag.setRecordNr(QString::number(number));
    tag.setRtuName(s("Gemaal %1").arg(number));
    tag.setReportDaySegment(s("6"));
    tag.setItem(s("ITEM%1").arg(number));
    tag.setDescription(s("Tag %1").arg(number));
    return tag;
}

// The label reads as row / total, with the row counted from 1. The lookup goes by object name, so
// the name here must match the one in the form.
QString positionOf(const TagProperties &dialog)
{
    return dialog.findChild<QLabel *>(s("lbXOfY"))->text();
}

// A click on a disabled button does nothing, so a test sees the same limits as a user. The dialog
// need not be visible for this.
void press(const TagProperties &dialog, const char *button)
{
    dialog.findChild<QPushButton *>(QLatin1String(button))->click();
}

// The dialog keeps ownership of the returned widget.
QLineEdit *lineEdit(const TagProperties &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QLatin1String(name));
}

using TagChange = std::function<void(TagRecord &)>;
using FormChange = std::function<void(TagProperties &)>;

} // namespace

// QFETCH and addColumn pass values through QVariant, which needs these types declared. The macro
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TagChange)
Q_DECLARE_METATYPE(FormChange)
Q_DECLARE_METATYPE(TagRecord::Field)

class tst_TagProperties : public QObject
{
    Q_OBJECT
private slots:
    void stepsThroughTheRows();
    void appliesTheFieldRules_data();
    void appliesTheFieldRules();
    void okAfterAMoveGivesTheShownRow();
    void newAndDuplicateUseTheFirstFreeRow();
    void okLeavesEveryUntouchedFieldAlone();
    void typedFieldsAreCheckedBeforeTheyAreWritten();
    void aRefreshWhileOpenKeepsTheServersNewerValues();
};

// Typed text must reach the table when the dialog moves to another row, and must be there again on
// the way back. The table ends are checked with separate dialogs.
void tst_TagProperties::stepsThroughTheRows()
{
    QList<TagRecord> tags;
    for (int number = 1; number <= 13; ++number)
        tags << propertiesTag(number);
    TagEditor editor(tags, 7, s("Gemaal"), nullptr, nullptr);
    TagRecord record;
    // The editor counts rows from 0 and the dialog from 1, so index 11 here belongs to position 12
    // below.
    QVERIFY(editor.getTag(11, record));
    TagProperties dialog(record, 12, 1024, &editor);
    QCOMPARE(positionOf(dialog), s("12 / 1024"));
    lineEdit(dialog, "leDescription")->setText(s("Bewerkt"));
    press(dialog, "moveDownButton");
    QCOMPARE(positionOf(dialog), s("13 / 1024"));
    QCOMPARE(lineEdit(dialog, "leItem")->text(), s("ITEM13"));
    // Column 13 of the model is the description. Row index 11 is the row just left, so the move
    // itself wrote the text, without OK.
    QCOMPARE(editor.model()->index(11, 13).data().toString(), s("Bewerkt"));
    press(dialog, "moveUpButton");
    QCOMPARE(positionOf(dialog), s("12 / 1024"));
    QCOMPARE(lineEdit(dialog, "leDescription")->text(), s("Bewerkt"));

    // Both dialogs get the record of tag 12 whatever their position, since only the position label
    // matters here. A step beyond row 1024 or before row 1 leaves it as it was.
    TagProperties last(record, 1024, 1024, &editor);
    press(last, "moveDownButton");
    QCOMPARE(positionOf(last), s("1024 / 1024"));
    TagProperties first(record, 1, 1024, &editor);
    press(first, "moveUpButton");
    QCOMPARE(positionOf(first), s("1 / 1024"));
}

// Each row gives the tag a starting value, edits the form, and names one field with the text it
// must then hold. The common rule is that a field changes only when its widget was changed, even
// if the widget cannot show the old value.
void tst_TagProperties::appliesTheFieldRules_data()
{
    QTest::addColumn<TagChange>("given");
    QTest::addColumn<FormChange>("edit");
    QTest::addColumn<TagRecord::Field>("field");
    QTest::addColumn<QString>("stored");

    using F = TagRecord::Field;
    const FormChange none = [](TagProperties &) {};
    // The inner lambda runs later, in the test itself, and keeps only the pointer. The name must
    // therefore be a string literal, which outlives the data row.
    const auto check = [](const char *name, bool on) {
        return FormChange([name, on](TagProperties &dialog) {
            dialog.findChild<QCheckBox *>(QLatin1String(name))->setChecked(on);
        });
    };
    // An unchecked box looks the same for an empty flag and for 0, yet the empty text must not
    // turn into 0.
    QTest::newRow("empty flag left unchecked stays empty")
        << TagChange([](TagRecord &) {}) << none << F::DayReport << QString();
    QTest::newRow("empty flag checked") << TagChange([](TagRecord &) {})
                                        << check("cbDay", true) << F::DayReport << s("1");
    // Unchecking is a real edit, so here a 0 is written and not an empty text.
    QTest::newRow("1 unchecked") << TagChange([](TagRecord &t) { t.setLocalAlarm(s("1")); })
                                 << check("cbLocalAlarm", false) << F::LocalAlarm << s("0");
    QTest::newRow("string data type changes nothing")
        << TagChange([](TagRecord &t) { t.setHmiMin(s("'abc")); })
        << FormChange([](TagProperties &d) {
               d.findChild<QComboBox *>(s("cbDataType"))->setCurrentIndex(1);
           })
        << F::HmiMin << s("'abc");
    QTest::newRow("empty setpoint read only stays empty")
        << TagChange([](TagRecord &) {}) << none << F::Setpoint << QString();
    QTest::newRow("setpoint 2 left alone stays 2")
        << TagChange([](TagRecord &t) { t.setSetpoint(s("2")); }) << none << F::Setpoint << s("2");
    // The access box maps index 1 to 0. Compare the row before, where the same 2 survives because
    // the box was not touched.
    QTest::newRow("setpoint 2 made read only") << TagChange([](TagRecord &t) {
        t.setSetpoint(s("2"));
    }) << FormChange([](TagProperties &d) {
        d.findChild<QComboBox *>(s("cbAccess"))->setCurrentIndex(1);
    }) << F::Setpoint << s("0");
    QTest::newRow("priority 7 left alone stays 7")
        << TagChange([](TagRecord &t) { t.setAlarmPriority(s("7")); }) << none << F::AlarmPriority
        << s("7");
    // Once a button is chosen its number replaces the old value, even one that has no button of
    // its own.
    QTest::newRow("priority 7 set to 2") << TagChange([](TagRecord &t) {
        t.setAlarmPriority(s("7"));
    }) << FormChange([](TagProperties &d) {
        d.findChild<QRadioButton *>(s("rbPrio2"))->setChecked(true);
    }) << F::AlarmPriority << s("2");
    QTest::newRow("priority 3") << TagChange([](TagRecord &t) { t.setAlarmPriority(s("3")); })
                                << none << F::AlarmPriority << s("3");
    QTest::newRow("combine 1T unchanged")
        << TagChange([](TagRecord &t) { t.setSumDivide(s("1T")); }) << none << F::SumDivide
        << s("1T");
    // The field is a digit with an optional letter after it. Without a letter the digit must come
    // back alone.
    QTest::newRow("combine 1 keeps adding without a code")
        << TagChange([](TagRecord &t) { t.setSumDivide(s("1")); }) << none << F::SumDivide
        << s("1");
    // The entry is looked up by its data Q and not by position, so the order of the list may
    // change. The empty field has no digit, so 0 is put before the letter and 0Q is stored.
    QTest::newRow("averaging by time on an empty field")
        << TagChange([](TagRecord &) {})
        << FormChange([](TagProperties &d) {
               auto *combo = d.findChild<QComboBox *>(s("cbCombineTrend"));
               combo->setCurrentIndex(combo->findData(s("Q")));
           })
        << F::SumDivide << s("0Q");
    // A text longer than digit and letter is kept whole, not cut to 1T.
    QTest::newRow("three characters left alone stay")
        << TagChange([](TagRecord &t) { t.setSumDivide(s("1TX")); }) << none << F::SumDivide
        << s("1TX");
    QTest::newRow("the second data type on its own tab")
        << TagChange([](TagRecord &t) { t.setDataType2(s("FLOAT")); })
        << FormChange([](TagProperties &d) {
               d.findChild<QLineEdit *>(s("leGegType"))->setText(s("INT"));
           })
        << F::DataType << s("INT");
}

// The starting value is set before the editor and the dialog are built, as both take the tag at
// construction. The result starts as a copy of that tag, so a field that storeTag leaves alone
// keeps its value.
void tst_TagProperties::appliesTheFieldRules()
{
    QFETCH(TagChange, given);
    QFETCH(FormChange, edit);
    QFETCH(TagRecord::Field, field);
    QFETCH(QString, stored);
    TagRecord tag = propertiesTag(1);
    given(tag);
    TagEditor editor({tag}, 7, s("Gemaal"), nullptr, nullptr);
    TagProperties dialog(tag, 1, 1024, &editor);
    edit(dialog);
    TagRecord result = tag;
    QVERIFY(dialog.storeTag(result));
    QCOMPARE(result.field(field), stored);
}

// OK must deliver the row that is shown, although the caller still passes the record with which it
// opened the dialog.
void tst_TagProperties::okAfterAMoveGivesTheShownRow()
{
    TagEditor editor({propertiesTag(3), propertiesTag(4)}, 7, s("Gemaal"), nullptr, nullptr);
    TagRecord record;
    QVERIFY(editor.getTag(2, record));
    TagProperties dialog(record, 3, 1024, &editor);
    press(dialog, "moveDownButton");
    lineEdit(dialog, "leUnits")->setText(s("m3"));
    // The record holds tag 3 before this call and tag 4 after it, including the unit typed after
    // the move.
    QVERIFY(dialog.storeTag(record));
    QCOMPARE(record.recordNr(), s("4"));
    QCOMPARE(record.unit(), s("m3"));
    QCOMPARE(record.item(), s("ITEM4"));
    QCOMPARE(record.rtuName(), s("Gemaal 4")); // the shown row's own, not the first row's

    // A row without number and identification gives a record the editor does not write.
    TagRecord blank;
    // Position 9 does not become the record number: it stays 0, which marks the row as empty.
    TagProperties empty(blank, 9, 1024, &editor);
    QVERIFY(empty.storeTag(blank));
    QCOMPARE(blank.recordNumber(), 0);
}

// Rows 1 and 2 are taken, so Duplicate gets row 3. That fills row 3, and New then gets row 4.
void tst_TagProperties::newAndDuplicateUseTheFirstFreeRow()
{
    TagEditor editor({propertiesTag(1), propertiesTag(2)}, 7, s("Gemaal"), nullptr, nullptr);
    TagRecord record;
    QVERIFY(editor.getTag(0, record));
    TagProperties dialog(record, 1, 1024, &editor);
    press(dialog, "duplicateButton");
    QCOMPARE(positionOf(dialog), s("3 / 1024"));
    // The copy takes the number of its new row but keeps the item of the source. It is in the
    // table at once, before any move or OK.
    QCOMPARE(editor.model()->index(2, 0).data().toString(), s("3"));
    QCOMPARE(editor.model()->index(2, 2).data().toString(), s("ITEM1"));

    press(dialog, "newButton");
    QCOMPARE(positionOf(dialog), s("4 / 1024"));
    QCOMPARE(lineEdit(dialog, "leItem")->text(), QString());
    lineEdit(dialog, "leItem")->setText(s("NIEUW"));
    // The move writes the new row. The typed item gives it an identification, and its number 4
    // comes from the row.
    press(dialog, "moveUpButton");
    QCOMPARE(editor.model()->index(3, 0).data().toString(), s("4"));
    QCOMPARE(editor.model()->index(3, 2).data().toString(), s("NIEUW"));

    // A table without free rows.
    QList<TagRecord> full;
    // Every row up to the editor's limit holds a tag, so neither button can find a free one. Each
    // reports its own message and the dialog stays on row 1.
    for (int number = 1; number <= TagEditor::defaultRowLimit; ++number)
        full << propertiesTag(number);
    TagEditor fullEditor(full, 7, s("Gemaal"), nullptr, nullptr);
    TagProperties fullDialog(full.first(), 1, 1024, &fullEditor);
    ScriptedPrompter prompter;
    press(fullDialog, "newButton");
    press(fullDialog, "duplicateButton");
    QCOMPARE(prompter.messages(), (QStringList{s("Error adding new tag"), s("Error duplicating new tag")}));
    QCOMPARE(positionOf(fullDialog), s("1 / 1024"));
}

void tst_TagProperties::okLeavesEveryUntouchedFieldAlone()
{
    // Values the form cannot show exactly: a priority beyond its four buttons, flags of 2, a
    // combine code it does not know.
    TagRecord tag = propertiesTag(5);
    // Each column gets a different text, such as v20 in column 20, so values that change places in
    // the form show up in the comparison.
    for (int column = 0; column < TagRecord::csvColumnCount; ++column)
        tag.setField(TagRecord::csvField(column), s("v%1").arg(column));
    for (const TagRecord::Field flag :
         {TagRecord::Field::LocalAlarm, TagRecord::Field::CentralAlarm,
          TagRecord::Field::AlarmPolarity, TagRecord::Field::LocalEvent,
          TagRecord::Field::DayReport, TagRecord::Field::AlarmPrintRtuB,
          TagRecord::Field::Setpoint})
        tag.setField(flag, s("2"));
    // These assignments must follow the loops, which would overwrite them. The number has to match
    // position 5 of the dialog.
    tag.setRecordNr(s("5"));
    tag.setAlarmPriority(s("8"));
    tag.setSumDivide(s("3X"));
    TagEditor editor({tag}, 7, s("Gemaal"), nullptr, nullptr);
    TagProperties dialog(tag, 5, 1024, &editor);
    ScriptedPrompter prompter;
    press(dialog, "okButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Texts such as v20 in numeric columns raise no message either: a field that was not edited is
    // not refused for what it already held.
    QVERIFY(prompter.messages().isEmpty());
    TagRecord result = tag;
    QVERIFY(dialog.storeTag(result));
    for (int column = 0; column < TagRecord::csvColumnCount; ++column) {
        const TagRecord::Field field = TagRecord::csvField(column);
        QCOMPARE(result.field(field), tag.field(field));
    }
}

// A refused value must keep the dialog open, name the column and stay out of the table, whether
// the user presses OK or steps to another row. After correction the same dialog can still be
// accepted.
void tst_TagProperties::typedFieldsAreCheckedBeforeTheyAreWritten()
{
    TagEditor editor({propertiesTag(1)}, 7, s("Gemaal"), nullptr, nullptr);
    TagRecord record;
    QVERIFY(editor.getTag(0, record));
    TagProperties dialog(record, 1, 1024, &editor);
    ScriptedPrompter prompter;
    lineEdit(dialog, "leSubItem")->setText(s("P1|RUN"));
    press(dialog, "okButton");
    // Rejected is also the result of a dialog that has not been closed yet, so this shows that OK
    // did not accept it.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(prompter.messages().size(), 1);
    QVERIFY2(prompter.messages().first().startsWith(s("SUBITEM: ")),
             qPrintable(prompter.messages().first()));
    // Nor does stepping write it into the table.
    press(dialog, "moveDownButton");
    QCOMPARE(positionOf(dialog), s("1 / 1024"));
    QCOMPARE(editor.model()->index(0, 3).data().toString(), QString());

    // Earlier messages are dropped so that the first one below belongs to DECIMALS. With an empty
    // list, value(0) gives an empty text and the check fails without a crash.
    prompter.clear();
    lineEdit(dialog, "leSubItem")->setText(s("RUN"));
    lineEdit(dialog, "leDecimals")->setText(s("abc"));
    press(dialog, "okButton");
    QVERIFY2(prompter.messages().value(0).startsWith(s("DECIMALS: ")),
             qPrintable(prompter.messages().value(0)));
    // A number with blanks around it passes as it reads, and is kept without them.
    lineEdit(dialog, "leDecimals")->setText(s(" 2 "));
    press(dialog, "okButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    TagRecord stored;
    QVERIFY(dialog.storeTag(stored));
    QCOMPARE(stored.decimals(), s("2"));
}

void tst_TagProperties::aRefreshWhileOpenKeepsTheServersNewerValues()
{
    TagEditor editor({propertiesTag(1), propertiesTag(2)}, 7, s("Gemaal"), nullptr, nullptr);
    // While the dialog is open, the station's tags come again (120): another window changed
    // the unit of tag 1.
    TagRecord newer = propertiesTag(1);
    newer.setUnit(s("m3/h"));
    ScriptedPrompter prompter;
    // The function runs while the editor has the dialog open, so the new server tags arrive after
    // the form was filled with the old ones. It captures by reference, so editor and newer must
    // live until the dialog has closed.
    prompter.answerDialog([&](QDialog &dialog) {
        editor.setServerTags({newer, propertiesTag(2)});
        dialog.findChild<QLineEdit *>(s("leDescription"))->setText(s("Mine"));
        return int(QDialog::Accepted);
    });
    // The slot is called by name and runs directly in this thread, so the dialog has been answered
    // when the call returns.
    QVERIFY(QMetaObject::invokeMethod(&editor, "itemDoubleClicked",
                                      Q_ARG(QModelIndex, editor.model()->index(0, 0))));
    QCOMPARE(prompter.questions().size(), 1);
    // Only the edited description comes from the form. Writing back the whole form would restore
    // the empty unit that it was opened with.
    QCOMPARE(editor.model()->tag(0).description(), s("Mine"));
    QCOMPARE(editor.model()->tag(0).unit(), s("m3/h"));

    // What goes to the server next is the typed description over the newer unit.
    TagRecord sent;
    QVERIFY(editor.getTag(0, sent));
    QCOMPARE(sent.unit(), s("m3/h"));
}

// The dialog consists of widgets, which need a full QApplication.
QTEST_MAIN(tst_TagProperties)
#include "tst_tagproperties.moc"
