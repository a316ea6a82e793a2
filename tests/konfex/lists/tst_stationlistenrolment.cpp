// Copyright (c) Vistrel developers
// The station list editor's enrolment: what it lists, what it sends and what it refuses.
#include "lists/csveditor.h"
#include "lists/stationlistmodel.h"
#include "records/csvline.h"

#include "stationlisthostdouble.h"

#include "scriptedprompter.h"
#include "testtext.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Drives a CSVEditor against a host double and a scripted prompter, to check which station lines
// leave the table, what the user is shown first and how a row's state follows the server. A test
// builds the bench with the server's stations, edits cells through the model, queues answers to
// the boxes and then starts an enrolment; an answer must be queued before the call that opens its
// box. What was sent is read from the host, what was shown from the prompter and the noted texts.
// Sending leaves the host's stations as they were, so tests play the server by changing stationMap
// and calling refreshStationRow.
struct EnrolBench
{
    // Declared first, so it is destroyed last and outlives the editor whose boxes it answers.
    ScriptedPrompter prompter;
    // Not owned: the constructor hands the double to the editor, so this pointer is valid only as
    // long as the editor lives.
    StationListHostDouble *host = nullptr;
    std::unique_ptr<CSVEditor> editor;

    // The stations are put in before the editor is built, which loads its table from them.
    // Stations changed later reach the table only through resetTableView or refreshStationRow.
    explicit EnrolBench(const QMap<int, StationRecord> &stations)
    {
        auto double_ = std::make_unique<StationListHostDouble>();
        double_->stationMap = stations;
        // Template names are kept under a protocol, which is why the warning reads COMLI::POMP.CSV
        // for a name that is not in COMLI's list.
        double_->templates = {{s("COMLI"), {s("GEMAAL")}}, {s("CSV"), {s("GEMAAL")}}};
        // Taken before the move below, which leaves double_ empty.
        host = double_.get();
        editor = std::make_unique<CSVEditor>(std::move(double_));
        // The unique_ptr owns the editor; with delete on close, a closed window would be deleted a
        // second time.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // Goes through the model's setData, so the text gets the same treatment as typed text: " 19200
    // " ends up as "19200" in the baud rate. Rows and columns count from 0, and station n of
    // enrolStations stands in row n - 1.
    void edit(int row, int column, const QString &text) const
    {
        StationListModel &model = *editor->model();
        model.setData(model.index(row, column), text);
    }
    /// Empties the row as the user would, cell by cell.
    void clearRow(int row) const
    {
        // Number 0 stands for no station here. An empty text serves as well:
        // aStationThatKeepsItsNumberNeedsAName removes station 4 that way.
        edit(row, 0, QStringLiteral("0"));
        for (int column = 1; column < StationListModel::ColumnCount; ++column)
            edit(row, column, QString());
    }
    /// The informative text of the n-th box shown.
    QString listing(int n = 0) const { return n < boxes.size() ? boxes.at(n) : QString(); }
    /// Answers the next box and notes its text and listing.
    void answer(QMessageBox::StandardButton button)
    {
        // The handler runs when a dialog opens, not now, so an answer that is not used notes
        // nothing. The cast holds for message boxes only; do not queue an answer here for another
        // kind of dialog.
        prompter.answerDialog([this, button](QDialog &dialog) {
            auto &box = static_cast<QMessageBox &>(dialog);
            boxes.append(box.informativeText());
            return int(button);
        });
    }
    // Informative texts in the order the boxes were answered. Index 1 is the second box answered,
    // not the second enrolment: one that ends in a plain message with no answer queued adds no
    // entry.
    QStringList boxes;
};

// Numbers run from 1 without gaps and the names are S1, S2 and so on. The expected lines also rely
// on listStation for the protocol COMLI and a third field of a hundred times the number: station 3
// travels as 3,S3,300,,,COMLI.
QMap<int, StationRecord> enrolStations(int count)
{
    QMap<int, StationRecord> stations;
    for (int number = 1; number <= count; ++number)
        stations.insert(number, listStation(number, QStringLiteral("S%1").arg(number)));
    return stations;
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name. Qt Test runs that slot
// once per row, and each run builds its own bench, so no edit carries over.
class tst_StationListEnrolment : public QObject
{
    Q_OBJECT
private slots:
    void listsAndSendsTheDifferences_data();
    void listsAndSendsTheDifferences();
    void duplicatesBlockTheEnrolment_data();
    void duplicatesBlockTheEnrolment();
    void thirtyChangesListTwentyAndSendAll();
    void warningsAloneStartNothing();
    void refusalNamesRowAndFieldALine();
    void refusesWhileActionsArePending();
    void forcedEnrolmentOfUnchangedRows();
    void retriesTheFailedStationsThatRemain();
    void keepsTheEditsWhenNothingCouldBeSent();
    void anotherWindowsChangeIsNeitherLostNorOverwritten();
    void anEnrolmentTheServerDidNotStoreSaysSo();
    void aStationThatKeepsItsNumberNeedsAName();
    void cellsTravelAsTheLineCarriesThem_data();
    void cellsTravelAsTheLineCarriesThem();
    void whatTheServerHoldsBlocksNothing();
    void aTypedValueIsCheckedWhereTheStoredOneWasWrong_data();
    void aTypedValueIsCheckedWhereTheStoredOneWasWrong();
    void aCellLeftWithoutTypingKeepsItsStoredText();
    void anEnrolledValueBackInTheServersFormIsStored();
    void aScadaIdIsKeptAsTyped();
};

// Column -1 stands for emptying the whole row, and an empty command for an enrolment that must be
// refused. The listing leaves out the line on station 1000, which the test adds itself.
void tst_StationListEnrolment::listsAndSendsTheDifferences_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("command");
    // A line has 39 fields and so 38 commas. A removal carries the number, 37 empty fields and a
    // closing 0; the other lines divide their commas around the filled fields but come to the same
    // 38.
    const QString removal7 = s("7") + QString(38, QLatin1Char(',')) + s("0\r\n");
    QTest::newRow("removal") << 6 << -1 << QString() << s("Remove: 7 \n") << removal7;
    // Row index 4 holds station 5. Typing 12 over its number adds station 12 with the other cells
    // of S5 and sends no removal of station 5. The warning names the row as the user counts it, 5,
    // and then the new number.
    QTest::newRow("reference warning and add")
        << 4 << 0 << s("12") << s("Stationreference differs from row: 5 12 S5\nAdd: 12 S5\n")
        << s("12,S5,500,,,COMLI,") + QString(32, QLatin1Char(',')) + s("0\r\n");
    QTest::newRow("change") << 1 << 1 << s("Twee") << s("Change: 2 Twee\n")
                            << s("2,Twee,200,,,COMLI,") + QString(32, QLatin1Char(',')) +
                                   s("0\r\n");
    // An unknown connection type only warns; the line still travels with the text as typed.
    QTest::newRow("unknown connection type")
        << 2 << 6 << s("CARRIER PIGEON")
        << s("Unknown connection type in row: 3 3 S3\nChange: 3 S3\n")
        << s("3,S3,300,,,COMLI,CARRIER PIGEON,") + QString(31, QLatin1Char(',')) + s("0\r\n");
    QTest::newRow("invalid row blocks the enrolment")
        << 1 << 18 << s("999.1.1.1") << s("Row 2: Error in IP Address\n") << QString();
    // Station 8 gets its template in the test body. The row is sent with that field empty, and the
    // warning follows the change it belongs to.
    QTest::newRow("template now empty")
        << 7 << 21 << QString() << s("Change: 8 S8\nTemplate now empty: 8 S8\n")
        << s("8,S8,800,,,COMLI,") + QString(32, QLatin1Char(',')) + s("0\r\n");
    // POMP.CSV is field 21, counted from 0: 6 commas up to COMLI and 15 more stand before it. The
    // 17 after it make up the 38.
    QTest::newRow("unknown template")
        << 0 << 21 << s("POMP.CSV") << s("Change: 1 S1\nUnknown template: COMLI::POMP.CSV (1 S1)\n")
        << s("1,S1,100,,,COMLI,") + QString(15, QLatin1Char(',')) + s("POMP.CSV,") +
               QString(16, QLatin1Char(',')) + s("0\r\n");
}

void tst_StationListEnrolment::listsAndSendsTheDifferences()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, listing);
    QFETCH(QString, command);
    EnrolBench bench(enrolStations(8));
    // The table has 999 rows: station 1000 lies beyond it.
    bench.host->stationMap.insert(1000, listStation(1000, s("Ver")));
    bench.host->stationMap[8].setTemplateName(s("GEMAAL.CSV"));
    // The editor has already read the map, so station 1000 and the template of station 8 reach it
    // through this reset. It comes before the edit, which is then compared with the final
    // stations.
    bench.editor->resetTableView();
    if (column < 0)
        bench.clearRow(row);
    else
        bench.edit(row, column, text);
    bench.answer(QMessageBox::Yes);
    if (command.isEmpty())
        bench.answer(QMessageBox::Ok);
    bench.editor->Doorvoeren();
    // A station the table cannot hold is named at the end of the listing and not taken for one the
    // user removed.
    QCOMPARE(bench.listing(), listing + s("Not compared (beyond the table's rows): 1000 Ver\n"));
    if (command.isEmpty()) {
        QCOMPARE(bench.host->sent, QStringList());
        QCOMPARE(bench.prompter.messages().last(),
                 s("Error(s) encountered.\nThese changes cannot be enrolled."));
        return;
    }
    // One command with one line: neither the untouched stations nor station 1000 travel along.
    QCOMPARE(bench.host->sent, QStringList{s("140:") + command});
    QCOMPARE(bench.host->openActions, 1);
    // The button is looked up by its object name, which therefore has to stay. Tests that enrol
    // more than once call Doorvoeren directly and do not depend on the button being enabled.
    QVERIFY(!bench.editor->findChild<QPushButton *>(s("enrollButton"))->isEnabled());
    QCOMPARE(bench.editor->model()->rowState(row), StationListModel::RowState::Sent);
}

// The names go into rows 0, 1 and so on. Case is ignored, the rows need not be neighbours, and
// both orders of Pump and PUMP are expected to be reported once, as Pump.
void tst_StationListEnrolment::duplicatesBlockTheEnrolment_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("duplicates");
    QTest::newRow("Pump and PUMP")
        << QStringList{s("Pump"), s("PUMP")} << s("Duplicate Name: Pump\n");
    QTest::newRow("not neighbours")
        << QStringList{s("PUMP"), s("Pipe"), s("Pump")} << s("Duplicate Name: Pump\n");
    // A name that is merely the start of another is no duplicate.
    QTest::newRow("Pump and Pumps") << QStringList{s("Pump"), s("Pumps")} << QString();
}

void tst_StationListEnrolment::duplicatesBlockTheEnrolment()
{
    QFETCH(QStringList, names);
    QFETCH(QString, duplicates);
    EnrolBench bench(enrolStations(3));
    for (int row = 0; row < names.size(); ++row)
        bench.edit(row, 1, names.at(row));
    // No is the answer in every data row, so nothing may be sent even for Pump and Pumps, where no
    // duplicate stands in the way.
    bench.answer(QMessageBox::No);
    bench.editor->Doorvoeren();
    QVERIFY(bench.host->sent.isEmpty());
    QVERIFY(bench.listing().startsWith(duplicates));
    // With no duplicates expected, startsWith above is given an empty text and passes for any
    // listing. This comparison is what shows that Pump and Pumps are not reported.
    QCOMPARE(bench.listing().startsWith(s("Duplicate")), !duplicates.isEmpty());
    const QString title = bench.prompter.questions().first().text;
    QCOMPARE(title.startsWith(s("Duplicate(s) encountered.")), !duplicates.isEmpty());
}

void tst_StationListEnrolment::thirtyChangesListTwentyAndSendAll()
{
    EnrolBench bench(enrolStations(30));
    for (int row = 0; row < 30; ++row)
        bench.edit(row, 3, s("code"));
    // Two rows with one station number, both changed.
    bench.edit(31, 0, s("5"));
    // Stations 1 to 30 fill row indexes 0 to 29, so this row was empty and number 5 now stands
    // both in row index 4 and here.
    bench.edit(31, StationListModel::NameColumn, s("S5 bis"));
    bench.answer(QMessageBox::Ok);
    bench.editor->Doorvoeren();
    QVERIFY(bench.listing().startsWith(s("Duplicate ReferenceId: 5\n")));
    // With number 0 the row drops out of the comparison although its name stays, which leaves the
    // 30 changed stations.
    bench.edit(31, 0, s("0"));

    bench.answer(QMessageBox::Yes);
    bench.editor->Doorvoeren();
    const QStringList lines = bench.listing(1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The box shows the first 20 changes and one line for the remaining 30 - 20 = 10. The limit is
    // on the listing only: all 30 travel, as lines of a single command.
    QCOMPARE(lines.size(), 21);
    QCOMPARE(lines.at(19), s("Change: 20 S20"));
    QCOMPARE(lines.last(), s("... and 10 more"));
    QCOMPARE(bench.host->sent.size(), 1);
    QCOMPARE(bench.host->sent.first().count(s("\r\n")), 30);
}

void tst_StationListEnrolment::warningsAloneStartNothing()
{
    EnrolBench bench(enrolStations(4));
    StationRecord odd = listStation(4, s("Rioolgemaal Havenweg"));
    odd.setTemplateName(s("RIOOLGEMAAL.CSV"));
    bench.host->stationMap[4] = odd;
    // Reloaded from the map, the unknown template is the server's own value and not an edit.
    bench.editor->resetTableView();
    // Station 4 is not sent: its template is not in question.
    bench.editor->Doorvoeren();
    // Without changes there is no question to put, so no answer was queued for this call.
    QCOMPARE(bench.prompter.messages(), QStringList{s("No changes to enroll !")});
    bench.edit(2, StationListModel::NameColumn, s("Zuiderdijk"));
    bench.answer(QMessageBox::Yes);
    bench.editor->Doorvoeren();
    QCOMPARE(bench.listing(), s("Change: 3 Zuiderdijk\n"));
    QCOMPARE(bench.host->sent.size(), 1);
    // Sent, the unknown template is named (station 3 waits for the server still).
    bench.edit(3, StationListModel::NameColumn, s("Havenweg"));
    bench.answer(QMessageBox::No);
    bench.editor->Doorvoeren();
    QCOMPARE(bench.listing(1), s("Change: 3 Zuiderdijk\nChange: 4 Havenweg\n"
                                 "Unknown template: COMLI::RIOOLGEMAAL.CSV (4 Havenweg)\n"));
}

void tst_StationListEnrolment::refusalNamesRowAndFieldALine()
{
    EnrolBench bench(enrolStations(4));
    bench.edit(2, StationListModel::NameColumn, s("Zuider|dijk;X"));
    bench.edit(2, 18, s("999.1.1.1"));
    bench.answer(QMessageBox::Ok);
    bench.editor->Doorvoeren();
    QVERIFY(bench.host->sent.isEmpty());
    const QStringList lines = bench.listing().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The name holds both "|" and ";" but yields one line, which names the "|". The lines do not
    // follow the column order: the address, column 18, comes before the name, column 1.
    QCOMPARE(lines, (QStringList{s("Row 3: Error in IP Address"),
                                 s("Row 3: Error in RTUNAME: it may not hold \"|\"")}));
}

void tst_StationListEnrolment::refusesWhileActionsArePending()
{
    EnrolBench bench(enrolStations(2));
    // Both the regular and the forced enrolment must stop at the pending check, before any
    // question is put; hence no queued answer and the same message twice.
    bench.host->pending = true;
    bench.edit(0, 1, s("Nieuw"));
    bench.editor->Doorvoeren();
    bench.editor->enrollStations();
    QCOMPARE(bench.prompter.messages(),
             (QStringList{s("There are still configuration actions being processed"),
                          s("There are still configuration actions being processed")}));
    QVERIFY(bench.host->sent.isEmpty());
}

void tst_StationListEnrolment::forcedEnrolmentOfUnchangedRows()
{
    EnrolBench bench(enrolStations(4));
    QTableView *view = bench.editor->table();
    // A selection model works with indexes of its own view's model, so they are made from that
    // model and not from editor->model().
    const QAbstractItemModel *model = view->model();
    // Rows 2 to 6: stations 2 to 4 and two empty rows the server does not hold.
    view->selectionModel()->select(QItemSelection(model->index(1, 1), model->index(5, 1)),
                                   QItemSelectionModel::Select);
    bench.answer(QMessageBox::Yes);
    bench.editor->enrollStations();
    QCOMPARE(bench.listing(), s("Enroll: 2 S2\nEnroll: 3 S3\nEnroll: 4 S4\n"));
    // A forced enrolment sends only the station numbers, joined by "|", as there are no changed
    // cells to carry. The two empty rows add neither a listing line nor an empty number.
    QCOMPARE(bench.host->sent, QStringList{s("255:2|3|4")});
    QCOMPARE(bench.host->openActions, 1);

    // Row index 2 holds station 3, which is still selected. With an edit in it the user is pointed
    // to the regular enrolment, since the forced one would not carry the new text.
    bench.edit(2, 3, s("anders"));
    bench.editor->enrollStations();
    QCOMPARE(bench.prompter.messages().last(),
             s("Changes detected, use regular enroll function first"));
    QCOMPARE(bench.host->sent.size(), 1);
}

void tst_StationListEnrolment::retriesTheFailedStationsThatRemain()
{
    EnrolBench bench(enrolStations(4));
    bench.answer(QMessageBox::Ok);
    bench.editor->RetrySPOC();
    QCOMPARE(bench.prompter.questions().last().text, s("No configuration errors (anymore)"));

    // Station 9 is not among the stations and the empty entry names none, so both drop out. The
    // others keep the host's order, 3 before 1, in the question and in the command.
    bench.host->failed = QStringList{s("3"), s("9"), QString(), s("1")};
    bench.answer(QMessageBox::Yes);
    bench.editor->RetrySPOC();
    QCOMPARE(bench.prompter.questions().last().text,
             s("Configuration action will be retried for the following station(s): \n\nS3\nS1"
               "\n\nAre you sure you want to do this ?"));
    // With no known station left, the command goes out with an empty list of numbers.
    bench.host->failed = QStringList{s("9")};
    bench.answer(QMessageBox::Yes);
    bench.editor->RetrySPOC();
    QCOMPARE(bench.host->sent, (QStringList{s("255:3|1"), s("255:")}));
    // A retry is not counted as an open action, while a regular or forced enrolment is.
    QCOMPARE(bench.host->openActions, 0);
}

void tst_StationListEnrolment::keepsTheEditsWhenNothingCouldBeSent()
{
    EnrolBench bench(enrolStations(2));
    bench.host->linked = false;
    bench.edit(0, 1, s("Nieuw"));
    bench.answer(QMessageBox::Yes);
    bench.editor->Doorvoeren();
    QVERIFY(bench.prompter.messages().last().startsWith(s("The changes could not be sent")));
    // The row must not become Sent: it would then wait for the server's answer to a command that
    // never left.
    QCOMPARE(bench.editor->model()->rowState(0), StationListModel::RowState::Edited);
}

// The bench creates widgets, so the tests need the application object this macro sets up. It needs
// only the class declaration above, which is why test bodies can follow it.
QTEST_MAIN(tst_StationListEnrolment)
void tst_StationListEnrolment::anotherWindowsChangeIsNeitherLostNorOverwritten()
{
    EnrolBench bench(enrolStations(2));
    constexpr int phoneColumn = 4;
    constexpr int cityColumn = 30;
    bench.edit(1, cityColumn, s("Zwolle"));
    // Another window changes the station's phone number and city; the server reports it.
    StationRecord newer = bench.host->stationMap.value(2);
    newer.setPhoneNumber(s("0381123456"));
    newer.setCity(s("Kampen"));
    bench.host->stationMap[2] = newer;
    // The refresh merges cell by cell: the edited city keeps the user's text, while the phone
    // number, which the user did not touch, takes the server's.
    bench.editor->refreshStationRow(s("2"));
    StationListModel &model = *bench.editor->model();
    QCOMPARE(model.cell(1, cityColumn), s("Zwolle"));
    QCOMPARE(model.cell(1, phoneColumn), s("0381123456"));
    QCOMPARE(model.rowState(1), StationListModel::RowState::ChangedOnServer);

    // Both values are shown before anything goes; No sends nothing.
    bench.answer(QMessageBox::No);
    bench.editor->Doorvoeren();
    // contains gives only true or false, so the listing is passed along to be printed when the
    // check fails.
    QVERIFY2(bench.listing().contains(s("Changed on the server since your edit: 2 S2: CITY: yours "
                                        "\"Zwolle\", the server's \"Kampen\"")),
             qPrintable(bench.listing()));
    QVERIFY(bench.host->sent.isEmpty());
    // Yes sends the user's city over the server's newest station: its phone number stays.
    bench.answer(QMessageBox::Yes);
    bench.editor->Doorvoeren();
    // Built from the server's newest record. A line built from the station as it was when the edit
    // began would set the phone number back.
    StationRecord expected = newer;
    expected.setCity(s("Zwolle"));
    QCOMPARE(bench.host->sent, QStringList{s("140:") + expected.toCsvLine()});

    // An edit the server's change makes equal is no edit any more.
    bench.edit(0, cityColumn, s("Ommen"));
    StationRecord same = bench.host->stationMap.value(1);
    same.setCity(s("Ommen"));
    bench.host->stationMap[1] = same;
    // The refresh compares the edit with the new record. Both now say Ommen, so the row returns to
    // Stored without an enrolment.
    bench.editor->refreshStationRow(s("1"));
    QCOMPARE(model.rowState(0), StationListModel::RowState::Stored);
}

void tst_StationListEnrolment::anEnrolmentTheServerDidNotStoreSaysSo()
{
    EnrolBench bench(enrolStations(3));
    StationListModel &model = *bench.editor->model();
    bench.edit(2, StationListModel::NameColumn, s("Zuiderdijk"));
    bench.answer(QMessageBox::Yes);
    bench.editor->Doorvoeren();
    QCOMPARE(bench.host->sent.size(), 1);
    QCOMPARE(model.rowState(2), StationListModel::RowState::Sent);
    // The server's refresh brings the station back as it was.
    bench.editor->refreshStationRow(s("3"));
    // The host's map still holds S3, so the refresh contradicts what was sent. The typed name
    // stays in the cell, and NotStored tells the row apart from one that was never sent.
    QCOMPARE(model.rowState(2), StationListModel::RowState::NotStored);
    QCOMPARE(model.cell(2, StationListModel::NameColumn), s("Zuiderdijk"));
    QVERIFY(model.data(model.index(2, 0), Qt::ToolTipRole)
                .toString()
                .contains(s("the server did not store it")));
    // An edit the server did not store counts as unsent again, although a command for it has gone
    // out.
    QVERIFY(bench.editor->property("unsentEdits").toBool());
    bench.answer(QMessageBox::No);
    bench.editor->Doorvoeren();
    QVERIFY2(bench.listing(1).startsWith(s("Not stored by the server at the last enrolment: 3 "
                                           "Zuiderdijk: RTUNAME: yours \"Zuiderdijk\"")),
             qPrintable(bench.listing(1)));
    // Stored at last, the row is the server's again.
    bench.host->stationMap[3].setName(s("Zuiderdijk"));
    bench.editor->refreshStationRow(s("3"));
    QCOMPARE(model.rowState(2), StationListModel::RowState::Stored);
}

void tst_StationListEnrolment::aStationThatKeepsItsNumberNeedsAName()
{
    EnrolBench bench(enrolStations(4));
    bench.edit(3, StationListModel::NameColumn, QString());
    bench.answer(QMessageBox::Ok);
    bench.editor->Doorvoeren();
    QVERIFY(bench.host->sent.isEmpty());
    QCOMPARE(bench.prompter.messages().last(),
             s("Error(s) encountered.\nThese changes cannot be enrolled."));
    // A number without a name is an error and not a removal; otherwise emptying one cell by
    // mistake could delete a station.
    QCOMPARE(bench.listing(), s("Row 4: Error in RTUNAME: it may not be empty\n"));
    // Without its number as well, the row removes the station.
    bench.edit(3, 0, QString());
    bench.answer(QMessageBox::Yes);
    bench.editor->Doorvoeren();
    QCOMPARE(bench.listing(1), s("Remove: 4 \n"));
    // The number cell is empty by now, so the 4 comes from the station the row stood for. The
    // other cells were not cleared, yet the removal line carries none of them.
    QCOMPARE(bench.host->sent,
             QStringList{s("140:4") + QString(38, QLatin1Char(',')) + s("0\r\n")});
}

void tst_StationListEnrolment::cellsTravelAsTheLineCarriesThem_data()
{
    // A cell typed into station 2's row, and its column of the line sent; or the refusal.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("refusal");
    // Table columns and the fields of a line share one numbering from 0, so the same number picks
    // the cell to type into and the field to check.
    const int name = StationListModel::NameColumn;
    const int rtuId = StationListModel::RtuIdColumn;
    const int time1 = 11;
    const int interval = 14;
    const int password = StationListModel::PasswordColumn;
    const int latitude = StationListModel::LatitudeColumn;
    const int initString = 26;
    const int scadaId = 32;
    // Each of the two helpers leaves one of the last columns empty. The test takes an empty
    // refusal to mean that the line must travel.
    const auto travels = [](const char *row, int column, const QString &typed,
                            const QString &sent) {
        QTest::newRow(row) << column << typed << sent << QString();
    };
    // The refusal is given without "Row 2: ", which the test puts in front.
    const auto refused = [](const char *row, int column, const QString &typed,
                            const QString &refusal) {
        QTest::newRow(row) << column << typed << QString() << refusal;
    };
    // ";" and "|" may stand in an init string and a password, but further down ";" is refused in
    // the plant number and "|" in the name: the rule belongs to the column, not to the line.
    travels("an init string chained with ;", initString, s("AT&F;E0"), s("AT&F;E0"));
    travels("an init string holding |", initString, s("AT|Z"), s("AT|Z"));
    travels("a password with separators", password, s("p;w|1"), s("p;w|1"));
    // 0 is a value of its own and must not travel as an empty field.
    travels("SCADA id 0", scadaId, s("0"), s("0"));
    travels("a SCADA id with blanks", scadaId, s(" 5 "), s("5"));
    // The SCADA id is text: its zeros stay.
    travels("a SCADA id with a leading zero", scadaId, s("030"), s("030"));
    travels("an address as plant number", rtuId, s("10.1.2.3"), s("10.1.2.3"));
    travels("a name of 60 characters", name, QString(60, QLatin1Char('n')),
            QString(60, QLatin1Char('n')));
    // Hour and minute are checked for their range, not for their number of digits, and are not
    // padded.
    travels("an hour of one digit", time1, s("7:5"), s("7:5"));
    travels("an interval with blanks", interval, s(" 15 "), s("15"));
    // A typed decimal comma is read as every typed decimal is, and travels with a point.
    travels("a latitude with blanks and a comma", latitude, s(" 52,5 "), s("52.5"));
    refused("a line break in the init string", initString, s("AT\nZ"),
            s("Error in INITSTRING: it may not hold a line break"));
    // Latin-1 ends at U+00FF: U+00F3 fits, U+0141 and U+017A do not. The message names the first
    // character that fails.
    refused("a password outside Latin-1", password, s("\u0141\u00f3d\u017a"),
            s("Error in PASSWORD: the character \"\u0141\" cannot be sent (only Latin-1 "
              "characters can)"));
    // The upper bound is the largest signed 32-bit integer; 0 itself is allowed, as a row above
    // shows.
    refused("a SCADA id below 0", scadaId, s("-1"),
            s("Error in SCADA ID: -1 is outside 0 to 2147483647"));
    refused("a SCADA id of letters", scadaId, s("A1"),
            s("Error in SCADA ID: \"A1\" is not a whole number"));

    refused("a separator in the plant number", rtuId, s("2;00"),
            s("Error in RTU ID: it may not hold \";\""));
    refused("a separator in the name", name, s("a|b"),
            s("Error in RTUNAME: it may not hold \"|\""));
    // 24:00 and 7:60 each lie one past the last value allowed, hour 23 and minute 59.
    refused("hour 24", time1, s("24:00"),
            s("Error in HISTDATACOLLECT TIME 1: \"24:00\" is not a time of day (hours 0 to 23, "
              "\":\", minutes 0 to 59)"));
    refused("minute 60", time1, s("7:60"),
            s("Error in HISTDATACOLLECT TIME 1: \"7:60\" is not a time of day (hours 0 to 23, "
              "\":\", minutes 0 to 59)"));
}

void tst_StationListEnrolment::cellsTravelAsTheLineCarriesThem()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, refusal);
    EnrolBench bench(enrolStations(3));
    bench.edit(1, column, typed);
    // Yes lets a good line go, while the box of a refusal can only be acknowledged.
    bench.answer(refusal.isEmpty() ? QMessageBox::Yes : QMessageBox::Ok);
    bench.editor->Doorvoeren();
    if (!refusal.isEmpty()) {
        QVERIFY(bench.host->sent.isEmpty());
        QCOMPARE(bench.listing(), s("Row 2: ") + refusal + QLatin1Char('\n'));
        return;
    }
    QCOMPARE(bench.host->sent.size(), 1);
    // mid(4) drops the four characters of "140:". The comparison is on the text of the field, not
    // on the way it is written in the line.
    const QStringList fields = records::splitCsvLine(bench.host->sent.first().mid(4));
    QCOMPARE(records::csvFieldText(fields.value(column)), sent);
}

void tst_StationListEnrolment::whatTheServerHoldsBlocksNothing()
{
    constexpr int streetColumn = 28;
    constexpr int cityColumn = 30;
    QMap<int, StationRecord> stations = enrolStations(3);
    // The displays' address lists split at ";": typed, it is refused; stored, it is the server's.
    stations[2].setStreet(s("Dijk;1"));
    // Built after the street was set, so the table loads it as the server's text and not as an
    // edit.
    EnrolBench bench(stations);
    bench.edit(1, cityColumn, s("Zwolle"));
    bench.edit(2, StationListModel::NameColumn, s("Zuiderdijk"));
    bench.answer(QMessageBox::Yes);
    bench.editor->Doorvoeren();
    // Station 2 goes along with the ";" in its street: only its city was typed, and a stored value
    // is not held against the row.
    QCOMPARE(bench.listing(), s("Change: 2 S2\nChange: 3 Zuiderdijk\n"));
    QCOMPARE(bench.host->sent.size(), 1);
    QCOMPARE(bench.host->sent.first().count(s("\r\n")), 2);

    // Typed over it, the same text is refused.
    bench.edit(1, streetColumn, s("Dijk;2"));
    bench.answer(QMessageBox::Ok);
    bench.editor->Doorvoeren();
    // Station 2 has been sent before, but a new edit is checked afresh. Only the start of the
    // listing is compared, as other lines may follow.
    QVERIFY2(bench.listing(1).startsWith(s("Row 2: Error in STREET: it may not hold \";\"\n")),
             qPrintable(bench.listing(1)));
    QCOMPARE(bench.host->sent.size(), 1);
}

void tst_StationListEnrolment::aTypedValueIsCheckedWhereTheStoredOneWasWrong_data()
{
    // A cell typed into station 2's row, whose stored phone number, IP address, warning and T3
    // all fail their checks; the refusal, or none where the typed value is good.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    constexpr int phone = 4;
    constexpr int ipAddress = 18;
    constexpr int city = 30;
    constexpr int t3 = 34;
    constexpr int warning = 36;
    QTest::newRow("phone") << phone << s("abc") << s("Error in Phone number");
    QTest::newRow("IP address") << ipAddress << s("999") << s("Error in IP Address");
    QTest::newRow("warning") << warning << s("x") << s("Error in Communication warning [hh:MM]");
    QTest::newRow("T3") << t3 << s("y") << s("Error in IEC104 T3 [LOGGER/0..86400]");
    QTest::newRow("a good phone") << phone << s("0521 123") << QString();
    QTest::newRow("a good IP address") << ipAddress << s("10.0.0.9") << QString();
    // Hours need two digits here: the stored 5:00 fails and 05:00 passes, unlike the collect
    // times, where 7:5 is accepted.
    QTest::newRow("a good warning") << warning << s("05:00") << QString();
    // T3 takes either the word LOGGER or a number from 0 to 86400, as its message says.
    QTest::newRow("a good T3") << t3 << s("LOGGER") << QString();
    // The city is good, so none of the four wrong stored values may hold the row back.
    QTest::newRow("another field") << city << s("Zwolle") << QString();
}

void tst_StationListEnrolment::aTypedValueIsCheckedWhereTheStoredOneWasWrong()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QMap<int, StationRecord> stations = enrolStations(3);
    // A reference into the local map. The bench receives the map only after these calls, so the
    // wrong values count as the server's.
    StationRecord &wrong = stations[2];
    wrong.setConnectionType(s("MODEM"));
    wrong.setPhoneNumber(s("12-AB"));
    wrong.setIpAddress(s("1.2.3"));
    wrong.setCommunicationWarning(s("5:00"));
    wrong.setIec104T3(s("x1"));
    EnrolBench bench(stations);
    bench.edit(1, column, typed);
    bench.answer(refusal.isEmpty() ? QMessageBox::Yes : QMessageBox::Ok);
    bench.editor->Doorvoeren();
    if (!refusal.isEmpty()) {
        QVERIFY(bench.host->sent.isEmpty());
        // Exactly one line is expected although three other stored values fail as well: they were
        // not typed.
        QCOMPARE(bench.listing(), s("Row 2: ") + refusal + QLatin1Char('\n'));
        return;
    }
    // What nobody touched is the server's and goes back as it is.
    QCOMPARE(bench.listing(), s("Change: 2 S2\n"));
    QCOMPARE(bench.host->sent.size(), 1);
}

void tst_StationListEnrolment::aCellLeftWithoutTypingKeepsItsStoredText()
{
    constexpr int baudrate = 7;
    constexpr int scadaId = 32;
    // Held in an int like the other two, because the braced list in the loop below needs elements
    // of one type.
    const int latitude = StationListModel::LatitudeColumn;
    QMap<int, StationRecord> stations = enrolStations(3);
    stations[2].setBaudrate(s(" 9600"));
    stations[2].setScadaId(s(" 5"));
    stations[2].setCoordinates(s(" 52.1"), s("6.5"));
    EnrolBench bench(stations);
    StationListModel &model = *bench.editor->model();
    // A cell editor left without typing gives the cell's own text back.
    for (const int column : {baudrate, scadaId, latitude})
        bench.edit(1, column, model.cell(1, column));
    // Were the blanks cut here, the cell would differ from the server's text and a row nobody
    // changed would be enrolled.
    QCOMPARE(model.cell(1, baudrate), s(" 9600"));
    QCOMPARE(model.rowState(1), StationListModel::RowState::Stored);
    bench.answer(QMessageBox::Ok);
    bench.editor->Doorvoeren();
    QCOMPARE(bench.prompter.messages().last(), s("No changes to enroll !"));
    QVERIFY(bench.host->sent.isEmpty());
    // Typed, the number goes without its blanks.
    bench.edit(1, baudrate, s(" 19200 "));
    QCOMPARE(model.cell(1, baudrate), s("19200"));
}

void tst_StationListEnrolment::anEnrolledValueBackInTheServersFormIsStored()
{
    constexpr int time1 = 11;
    EnrolBench bench(enrolStations(3));
    StationListModel &model = *bench.editor->model();
    bench.edit(1, time1, s("7:30"));
    bench.answer(QMessageBox::Yes);
    bench.editor->Doorvoeren();
    QCOMPARE(model.rowState(1), StationListModel::RowState::Sent);
    // The server stores it and sends its station back with the time in its own form.
    bench.host->stationMap[2].setConnectionTime1(s("07:30"));
    // 7:30 went out and 07:30 comes back. Both are the same time, so the row becomes Stored and
    // not NotStored, and the cell takes the server's spelling.
    bench.editor->refreshStationRow(s("2"));
    QCOMPARE(model.rowState(1), StationListModel::RowState::Stored);
    QCOMPARE(model.cell(1, time1), s("07:30"));
}

void tst_StationListEnrolment::aScadaIdIsKeptAsTyped()
{
    constexpr int scadaId = 32;
    QMap<int, StationRecord> stations = enrolStations(3);
    stations[2].setScadaId(s("30"));
    EnrolBench bench(stations);
    StationListModel &model = *bench.editor->model();
    bench.edit(1, scadaId, s("030"));
    // The server sends the station again as it holds it: "030" is no form of "30".
    bench.editor->refreshStationRow(s("2"));
    // As numbers, 030 and 30 would be equal; compared as text they differ, so the refresh has to
    // leave the edit alone.
    QCOMPARE(model.cell(1, scadaId), s("030"));
    // Any state but Stored will do at this point: what matters is that the edit is still open.
    QVERIFY(model.rowState(1) != StationListModel::RowState::Stored);
    bench.answer(QMessageBox::Yes);
    bench.editor->Doorvoeren();
    QVERIFY2(bench.listing().contains(s("Change: 2 S2")), qPrintable(bench.listing()));
    QCOMPARE(model.rowState(1), StationListModel::RowState::Sent);
    // Back as "30", the server did not store what was sent; back as sent, it did.
    bench.editor->refreshStationRow(s("2"));
    QCOMPARE(model.rowState(1), StationListModel::RowState::NotStored);
    QCOMPARE(model.cell(1, scadaId), s("030"));
    // A row that was not stored can be enrolled again without being typed anew.
    bench.answer(QMessageBox::Yes);
    bench.editor->Doorvoeren();
    // Only now does the host hold the text that was sent, leading zero included, so the same
    // refresh ends in Stored.
    bench.host->stationMap[2].setScadaId(s("030"));
    bench.editor->refreshStationRow(s("2"));
    QCOMPARE(model.rowState(1), StationListModel::RowState::Stored);
}

#include "tst_stationlistenrolment.moc"
