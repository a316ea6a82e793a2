// Copyright (c) Vistrel developers
#include "roster/alarmprogramcells.h"

#include "testtext.h"

#include <QTest>

namespace {

// A small program setup shared by the tests. Slot i holds the group with code 1000 + i, and
// codes[n][2] holds the name of alarm code n. The slots 0 and 99 are filled to test both ends of
// the range.
struct ProgramFixture
{
    QVector<DutyGroupSlot> groups = QVector<DutyGroupSlot>(roster::groupSlotCount);
    QVector<QStringList> codes = emptyAlarmCodes();
    QMap<QString, QString> names = alarmprogram::conditionNames();

    ProgramFixture()
    {
        groups[0].name = s("Zero");
        groups[0].code = 1000;
        groups[3].name = s("Pumps");
        groups[3].code = 1003;
        groups[5].name = s("Night");
        groups[5].code = 1005;
        groups[99].name = s("Last");
        groups[99].code = 1099;
        // A group that carries this name is left out of the lookups, so it must not turn up among
        // the offered groups.
        groups[7].name = s("No access");
        groups[7].code = 1007;
        codes[7][2] = s("Levels");
        codes[99][2] = s("Spare");
    }
    // Built anew from the groups and codes at each call, so a later change to the fixture shows up
    // in the next result.
    alarmprogram::Lookups lookups() const { return alarmprogram::lookups(groups, codes); }
};

} // namespace

// Follows the cells of an alarm program through their round trip: a stored line is turned into
// cells, the editor offers choices and preselects the current ones, a choice is turned back into a
// cell, and the stored value of the cell is written to the line. Each cell therefore has two
// sides, the text shown and the value stored, and the tests check them apart.
class tst_AlarmProgramCells : public QObject
{
    Q_OBJECT

private slots:
    void showsRows_data();
    void showsRows();
    void showsActions_data();
    void showsActions();
    void writesStoredValuesBack();
    void offersEveryCodeConditionAndGroup();
    void preselectsTheRowsValues();
    void turnsChoicesIntoCells();
};

void tst_AlarmProgramCells::showsRows_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("texts"); // "-" for no cell
    // The row lists marker, code, condition, TRUE action and FALSE action. The cells are code,
    // jump label, condition, TRUE and FALSE, so the one code field feeds two columns and just one
    // of them gets a cell.
    QTest::newRow("alarm code") << QStringList{s("OK"), s("7"), s("A12"), s("1005"), s("0")}
                                << QStringList{s("7 / Levels"), s("-"), s("Working week ( A12)"),
                                               s("Night"), s("No action!")};
    // The separator stays when an alarm code has no name, so the cell reads "5 / " with a space at
    // its end.
    QTest::newRow("code without name") << QStringList{s(""), s("5"), s("URG1"), s("150"), s("")}
                                       << QStringList{s("5 / "), s("-"), s("D-Alarmen (URG1)"),
                                                      s("JUMP 150"), s("No action!")};
    // Code 101 is a jump label and goes to the second column. A condition without a known name
    // keeps its brackets with nothing before them, and an action that is not a number counts as no
    // action.
    QTest::newRow("jump label") << QStringList{s(""), s("101"), s("Z3"), s("x"), s("1000")}
                                << QStringList{s("-"), s("101"), s(" ( Z3)"), s("No action!"),
                                               s("Zero")};
    // The marker "NA" overrides all the other fields, even valid ones.
    QTest::newRow("no access") << QStringList{s("NA"), s("5"), s("URG1"), s("0"), s("0")}
                               << QStringList{s("No access"), s("No access"), s("No access"), s("No access"),
                                              s("No access")};
    // Code 0 leaves the whole row without cells, and so does a code that is not a number, whatever
    // the other fields hold.
    QTest::newRow("code 0") << QStringList{s(""), s("0"), s("URG1"), s("0"), s("0")}
                            << QStringList{s("-"), s("-"), s("-"), s("-"), s("-")};
    QTest::newRow("code not a number") << QStringList{s(""), s("x1"), s("URG1"), s("0"), s("0")}
                                       << QStringList{s("-"), s("-"), s("-"), s("-"), s("-")};
}

void tst_AlarmProgramCells::showsRows()
{
    QFETCH(QStringList, row);
    QFETCH(QStringList, texts);
    const ProgramFixture fixture;
    const AlarmProgramLine line{row.at(0), row.at(1), row.at(2), row.at(3), row.at(4)};
    const alarmprogram::RowCells cells =
        alarmprogram::displayRow(line, fixture.groups, fixture.codes, fixture.names);
    for (int column = 0; column < alarmprogram::ColumnCount; ++column) {
        const auto &cell = cells.at(size_t(column));
        // The dash stands for a missing cell, which is not the same as a cell with empty text.
        QCOMPARE(cell ? cell->text : s("-"), texts.at(column));
    }
    if (line.marker == s("NA")) {
        // The stored value is empty, and writing back an empty value leaves the line alone. Saving
        // a row without access thus cannot replace its real values with the text shown.
        QCOMPARE(cells.at(0)->stored, QString());
        QCOMPARE(cells.at(0)->background, QColor(233, 233, 255));
    }
}

void tst_AlarmProgramCells::showsActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("falseColumn");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("background");
    QTest::newRow("group, TRUE") << s("1005") << false << s("Night") << QColor(Qt::green);
    QTest::newRow("group, FALSE") << s("1005") << true << s("Night") << QColor(Qt::green);
    // The same value is read differently in the two columns: 1000 is a jump in the TRUE column but
    // the group in slot 0 in the FALSE column.
    QTest::newRow("1000, TRUE") << s("1000") << false << s("JUMP 1000") << QColor(Qt::cyan);
    QTest::newRow("1000, FALSE") << s("1000") << true << s("Zero") << QColor(Qt::green);
    // The text shows the number, 150 without its leading zero, while the stored value keeps "0150"
    // as it was.
    QTest::newRow("0150, FALSE") << s("0150") << true << s("Unknown group 150")
                                 << QColor(Qt::red);
    // 1200 would be slot 200 by the numbering of the groups, which does not exist. It must be
    // reported as unknown and not be used as an index.
    QTest::newRow("past slot 100") << s("1200") << false << s("Unknown group 1200")
                                   << QColor(Qt::red);
    QTest::newRow("-100, FALSE") << s("-100") << true << s("Unknown group -100")
                                 << QColor(Qt::red);
    QTest::newRow("jump") << s("150") << false << s("JUMP 150") << QColor(Qt::cyan);
    QTest::newRow("empty") << s("") << true << s("No action!") << QColor(Qt::red);
}

void tst_AlarmProgramCells::showsActions()
{
    QFETCH(QString, action);
    QFETCH(bool, falseColumn);
    QFETCH(QString, text);
    QFETCH(QColor, background);
    const ProgramFixture fixture;
    const alarmprogram::Cell cell = alarmprogram::actionCell(action, falseColumn, fixture.groups);
    QCOMPARE(cell.text, text);
    QCOMPARE(cell.background, background);
    // Whatever is shown, the cell stores the action unchanged, so that saving a row nobody edited
    // does not alter it.
    QCOMPARE(cell.stored, action);
}

void tst_AlarmProgramCells::writesStoredValuesBack()
{
    AlarmProgramLine line{s("NA"), s("1"), s("URG1"), s("0"), s("0")};
    // Only the number before the slash goes into the line, without the space that follows it.
    alarmprogram::writeBack(line, alarmprogram::CodeColumn, s("7 / Levels"));
    QCOMPARE(line.code, s("7"));
    // Code and jump label share one field of the line, so this replaces the 7 written above. The
    // leading space is kept.
    alarmprogram::writeBack(line, alarmprogram::JumpColumn, s(" 150"));
    QCOMPARE(line.code, s(" 150"));
    alarmprogram::writeBack(line, alarmprogram::FalseColumn, s("1003"));
    // An empty value means no change: the TRUE action stays "0" in the comparison below.
    alarmprogram::writeBack(line, alarmprogram::TrueColumn, QString());
    QCOMPARE(line, (AlarmProgramLine{s("NA"), s(" 150"), s("URG1"), s("0"), s("1003")}));
}

void tst_AlarmProgramCells::offersEveryCodeConditionAndGroup()
{
    const ProgramFixture fixture;
    const alarmprogram::Lookups lookups = fixture.lookups();
    // The lists run in slot order, skipping slots without a name and the "No access" group. Both
    // have the same order, so a position in one finds its partner in the other. The extra brackets
    // keep the macro from splitting the list at its commas.
    QCOMPARE(lookups.groupNames, (QStringList{s("Zero"), s("Pumps"), s("Night"), s("Last")}));
    QCOMPARE(lookups.groupCodes, (QStringList{s("1000"), s("1003"), s("1005"), s("1099")}));

    const QStringList codes = alarmprogram::codeChoices(lookups);
    // One empty choice, the alarm codes 1 to 99 and the jump labels 100 to 999 make 1000 entries,
    // so each code stands at the index equal to its number.
    QCOMPARE(codes.size(), 1 + 99 + 900);
    QCOMPARE(codes.at(0), QString());
    // Without a name the choice ends at the slash, unlike the displayed cell, which has a space
    // after it.
    QCOMPARE(codes.at(6), s("6 /"));
    QCOMPARE(codes.at(7), s("7 / Levels"));
    QCOMPARE(codes.last(), s("999"));

    const QStringList conditions = alarmprogram::conditionChoices(lookups, fixture.names);
    QCOMPARE(conditions.first(), s("D-Alarmen (URG1) = URG1"));
    QVERIFY(conditions.contains(s("C12 = Holidays 12")));
    // The name in brackets is that of the alarm code with the same number, here codes[7][2].
    QVERIFY(conditions.contains(s("B7 = Office 7 / (Levels)")));
    // Code 99 is offered too.
    QCOMPARE(conditions.last(), s("E99 = Reporting times 99 / (Spare)"));
    // 4 single entries and five series of 99 numbers each make 499.
    QCOMPARE(conditions.size(), 4 + 99 * 5);

    const QStringList actions = alarmprogram::actionChoices(lookups);
    QCOMPARE(actions.first(), s("No action!"));
    // JUMP n stands at index n - 99, so JUMP 999 is at 900 and the groups begin at 901. Taking
    // everything from there on also shows that nothing follows them.
    QCOMPARE(actions.at(1), s("JUMP 100"));
    QCOMPARE(actions.mid(901), (QStringList{s("Zero"), s("Pumps"), s("Night"), s("Last")}));
}

void tst_AlarmProgramCells::preselectsTheRowsValues()
{
    const ProgramFixture fixture;
    const alarmprogram::Lookups lookups = fixture.lookups();
    // The result is spelled like the entry in conditionChoices(), so that it can be found in that
    // list.
    QCOMPARE(alarmprogram::conditionChoice(s("URG3"), lookups, fixture.names),
             s("B-Alarmen (URG3) = URG3"));
    QCOMPARE(alarmprogram::conditionChoice(s("A7"), lookups, fixture.names),
             s("A7 = Working week 7 / (Levels)"));
    QCOMPARE(alarmprogram::actionChoice(s("1005"), lookups), s("Night"));
    QCOMPARE(alarmprogram::actionChoice(s("250"), lookups), s("JUMP 250"));
    QCOMPARE(alarmprogram::actionChoice(s("0"), lookups), s("No action!"));
    // A value that is neither a group, a jump nor 0 is handed back as it is.
    QCOMPARE(alarmprogram::actionChoice(s("5"), lookups), s("5"));
}

void tst_AlarmProgramCells::turnsChoicesIntoCells()
{
    const ProgramFixture fixture;
    const alarmprogram::Lookups lookups = fixture.lookups();
    // The empty choice gives no cells at all, so there is nothing to replace the row's present
    // code with.
    QVERIFY(!alarmprogram::codeCells(QString()));
    const auto jump = alarmprogram::codeCells(s("150"));
    // A jump label shows in the second cell and leaves the first one blank, but the blank cell
    // still stores the label.
    QCOMPARE(jump->at(0).text, QString());
    QCOMPARE(jump->at(1).text, s("150"));
    QCOMPARE(jump->at(0).stored, s("150"));
    const auto code = alarmprogram::codeCells(s("7 / Levels"));
    QCOMPARE(code->at(0).text, s("7 / Levels"));
    QCOMPARE(code->at(1).stored, s("7 / Levels"));

    const alarmprogram::Cell urgency =
        alarmprogram::conditionCell(s("B-Alarmen (URG3) = URG3"), fixture.names);
    // The key is behind the equals sign for an urgency and before it for a numbered condition such
    // as C12 below. The shown text is built again from the key and its name, so "Holidays 12"
    // becomes "Holidays ( C12)".
    QCOMPARE(urgency.stored, s("URG3"));
    QCOMPARE(urgency.text, s("B-Alarmen (URG3)"));
    const alarmprogram::Cell holiday = alarmprogram::conditionCell(s("C12 = Holidays 12"),
                                                                   fixture.names);
    QCOMPARE(holiday.stored, s("C12"));
    QCOMPARE(holiday.text, s("Holidays ( C12)"));
    QCOMPARE(holiday.background, QColor(Qt::yellow));

    const alarmprogram::Cell jumpAction = alarmprogram::chosenActionCell(s("JUMP 250"), lookups);
    // The stored value is the bare number, without the word shown before it.
    QCOMPARE(jumpAction.stored, s("250"));
    QCOMPARE(jumpAction.text, s("JUMP 250"));
    QCOMPARE(alarmprogram::chosenActionCell(s("No action!"), lookups).stored, s("0"));
    const alarmprogram::Cell group = alarmprogram::chosenActionCell(s("Pumps"), lookups);
    // The name is looked up among the group names, and the code at the same position is stored:
    // "Pumps" is second in the list, as is 1003.
    QCOMPARE(group.stored, s("1003"));
    QCOMPARE(group.text, s("Pumps"));
    // No choice: shown as no action, stored empty so the save keeps the action.
    const alarmprogram::Cell none = alarmprogram::chosenActionCell(QString(), lookups);
    QCOMPARE(none.text, s("No action!"));
    QCOMPARE(none.stored, QString());
}

// The cells hold plain texts and colours and no widget is created, so the test runs without a GUI
// application.
QTEST_GUILESS_MAIN(tst_AlarmProgramCells)
#include "tst_alarmprogramcells.moc"
