// Copyright (c) Vistrel developers
// The station list of XML configuration mode: rows, ids, keys, clipboard, files and buttons.
#include "editors/configstationeditor.h"
#include "editorbench.h"

#include "data/dbmemory.h"
#include "editors/maskedcelldelegate.h"
#include "editors/stationcolumns.h"
#include "editors/stationenrolment.h"
#include "records/stationconfiguration.h"
#include "scriptedprompter.h"
#include "data/unsentedits.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>

#include <utility>

#include "keytyping.h"
#include "testtext.h"

using konfex::ConfigStationEditor;
using konfex::StationColumns;

// Drives the station table through its slots, cells and buttons, and checks rows, ids, tooltips,
// files and prompts. The bench stores stations 7, 3 and 5, so rows 0, 1 and 2 start as ids 3, 5
// and 7. A server report is played in two steps whose order matters: the store gets the new
// station first, then updateStation() is called with the id as text and the row is refreshed from
// the store. Answers to dialogs and file questions are scripted before the call that asks for
// them.
class tst_ConfigStationEditor : public QObject
{
    Q_OBJECT
private slots:
    void showsStoredStationsInIdOrder();
    void downOnTheLastRowAddsATemporaryRow();
    void copyAndPasteBlocks();
    void cutNameKeepsTheStationsId();
    void serverReportsRefreshRows();
    void anotherWindowsChangeKeepsTypedCells();
    void theServersFormOfATypedValueIsNoConflict();
    void aTypedScadaIdStaysAsTyped();
    void untouchedStoredNumbersReadBackAsStored();
    void aReportWhileTheDialogIsOpenKeepsTheServersNewerValues();
    void aReportKeepsWhatIsBeingTyped();
    void filesAreReadBackByHeader();
    void fileLinesOfTheWrongLengthAreReported();
    void saveAndEnrolCheckOnlyWhatWasTyped();
    void buttonsFollowRightsAndPendingActions();
    void passwordsAreMasked();
    void editsAreUnsentUntilReload();
    void offersTheAnswerSlots();
};

void tst_ConfigStationEditor::showsStoredStationsInIdOrder()
{
    StationEditorBench bench;
    QCOMPARE(bench.table->columnCount(), 37);
    QCOMPARE(bench.table->horizontalHeaderItem(36)->text(),
             QStringLiteral("COMMUNICATION ALARM W1xN"));
    QCOMPARE(bench.table->rowCount(), 3);
    // The bench stored 7, 3, 5; the rows come out by id as 3, 5, 7.
    QCOMPARE(bench.editor->rowId(0), 3);
    QCOMPARE(bench.editor->rowId(2), 7);
    // This one cell joins two stored values, the station id "12" and the option NODENUMBER "5".
    QCOMPARE(bench.cell(1, StationColumns::RtuId), QStringLiteral("12/5"));
    // None of the stored stations was given a group, yet "Main" is offered.
    QCOMPARE(bench.editor->groupNames(), QStringList{QStringLiteral("Main")});

    // An empty store must still give the full set of columns, since they do not depend on a
    // station being there.
    konfex::DBMemory empty;
    ConfigStationEditor editor(&bench.host, &empty);
    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(table->columnCount(), 37);
    QCOMPARE(table->rowCount(), 0);
}

void tst_ConfigStationEditor::downOnTheLastRowAddsATemporaryRow()
{
    StationEditorBench bench;
    // The gap at -2 is deliberate. With two temporary rows, an id taken from their number would be
    // -3 and clash with the second; the expected -4 is one below the lowest id in use.
    for (int id : {-1, -3}) {
        StationConfiguration added;
        added.setId(id);
        bench.editor->upsertStation(added);
    }
    bench.table->removeRow(1); // ids 3, 7, -1, -3
    // Row 0 is not the last row, so Down must only move the cursor and add nothing.
    bench.table->setCurrentCell(0, 2);
    QTest::keyClick(bench.table, Qt::Key_Down);
    QCOMPARE(bench.table->rowCount(), 4); // only moved
    bench.table->setCurrentCell(3, 2);
    QTest::keyClick(bench.table, Qt::Key_Down);
    QCOMPARE(bench.table->rowCount(), 5);
    QCOMPARE(bench.editor->rowId(4), -4);
    // The cursor moves to the new row and stays in column 2, so typing can go on in the same
    // column.
    QCOMPARE(bench.table->currentRow(), 4);
    QCOMPARE(bench.table->currentColumn(), 2);
}

void tst_ConfigStationEditor::copyAndPasteBlocks()
{
    StationEditorBench bench;
    // The range is given as top, left, bottom, right: rows 0 to 1, columns 0 to 2.
    bench.table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
    bench.call("copy");
    // Tabs part the cells and line feeds the rows, with none after the last row. The empty group
    // in column 1 keeps its place, hence the two tabs in a row.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Gemaal 3\t\tMODBUS\nGemaal 5\t\tMODBUS"));

    bench.table->clearSelection();
    // One selected cell serves as the top left corner: the block of 2 rows by 3 columns lands in
    // rows 1 to 2, columns 3 to 5. Cell (2, 5) is its far corner and gets the last value copied.
    bench.table->setRangeSelected(QTableWidgetSelectionRange(1, 3, 1, 3), true);
    bench.call("paste");
    QCOMPARE(bench.cell(1, 3), QStringLiteral("Gemaal 3"));
    QCOMPARE(bench.cell(2, 5), QStringLiteral("MODBUS"));
    QCOMPARE(bench.table->rowCount(), 3);

    bench.table->clearSelection();
    // Three rows by two columns is six cells, as many as were copied, but in another shape. The
    // paste must be refused as a whole, so the first cell of the target is still empty afterwards.
    bench.table->setRangeSelected(QTableWidgetSelectionRange(0, 10, 2, 11), true);
    bench.call("paste");
    QCOMPARE(bench.prompter.messages().size(), 1);
    QVERIFY(bench.prompter.messages().first().contains(QLatin1String("same size")));
    QCOMPARE(bench.cell(0, 10), QString());
}

void tst_ConfigStationEditor::cutNameKeepsTheStationsId()
{
    StationEditorBench bench;
    bench.table->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 0), true);
    bench.call("cut");
    QCOMPARE(bench.cell(1, 0), QString());
    // The id belongs to the row and is not looked up from the name, so a station whose name is cut
    // remains station 5 and does not turn into a new one.
    QCOMPARE(bench.editor->rowId(1), 5);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Gemaal 5"));
}

void tst_ConfigStationEditor::serverReportsRefreshRows()
{
    StationEditorBench bench;
    // Two temporary rows, -1 and -2, share one name, so that a report for that name could fit
    // either of them.
    StationConfiguration fresh = storedStation(-1, QStringLiteral("Nieuw"));
    bench.editor->upsertStation(fresh);
    fresh.setId(-2);
    bench.editor->upsertStation(fresh);
    StationConfiguration confirmed = storedStation(9, QStringLiteral("Nieuw"));
    confirmed.setCity(QStringLiteral("Emmen"));
    bench.store.setConfigStation(9, confirmed);
    // No row has id 9 yet. The report is matched by name to the first temporary row, which takes
    // the id and the stored values; were both rows matched, two rows would stand for one station.
    bench.editor->updateStation(QStringLiteral("9"));
    QCOMPARE(bench.editor->rowId(3), 9);
    QCOMPARE(bench.cell(3, StationColumns::City), QStringLiteral("Emmen"));
    QCOMPARE(bench.editor->rowId(4), -2); // the same name again keeps its temporary id

    // A text that is no number is ignored in the same way as an unknown id: no row is added or
    // lost.
    bench.editor->updateStation(QStringLiteral("x"));
    bench.editor->updateStation(QStringLiteral("44")); // not stored: nothing
    QCOMPARE(bench.table->rowCount(), 5);
    bench.editor->removeStation(QStringLiteral("5"));
    QCOMPARE(bench.table->rowCount(), 4);
    // Without station 5 the rows are 3, 7, 9 and -2, so station 7 has moved up to row 1.
    QCOMPARE(bench.editor->rowId(1), 7);
}

void tst_ConfigStationEditor::anotherWindowsChangeKeepsTypedCells()
{
    StationEditorBench bench;
    int row = 0;
    // The search has no upper limit; it ends because the bench always stores station 7.
    while (bench.editor->rowId(row) != 7)
        ++row;
    bench.table->item(row, StationColumns::City)->setText(s("Zwolle"));
    bench.table->item(row, StationColumns::ZipCode)->setText(s("8011AA"));
    // Another window changes the street and the city; the server reports station 7 anew.
    StationConfiguration newer = storedStation(7, s("Gemaal 7"));
    newer.setAddress(s("Dijkweg 1"));
    newer.setCity(s("Kampen"));
    bench.store.setConfigStation(7, newer);
    // Each cell is settled on its own, against the value it had before the edit. The zip code
    // changed only here and stays, the street changed only at the server and is taken over, and
    // the city changed on both sides: the typed text stays and the tooltip tells of the other.
    bench.editor->updateStation(s("7"));
    QCOMPARE(bench.cell(row, StationColumns::City), s("Zwolle"));
    QCOMPARE(bench.cell(row, StationColumns::ZipCode), s("8011AA"));
    QCOMPARE(bench.cell(row, StationColumns::Street), s("Dijkweg 1"));
    const QString tip = bench.table->item(row, StationColumns::City)->toolTip();
    QVERIFY2(tip.contains(s("yours \"Zwolle\", the server's \"Kampen\"")), qPrintable(tip));
    // The tooltip names real conflicts only, and the server never changed the zip code.
    QVERIFY(!tip.contains(s("8011AA")));
    QVERIFY(unsentedits::has(bench.editor));
    // A row without edits simply shows the server's station.
    newer.setCity(s("Emmen"));
    bench.store.setConfigStation(3, storedStation(3, s("Gemaal drie")));
    bench.editor->updateStation(s("3"));
    int other = 0;
    while (bench.editor->rowId(other) != 3)
        ++other;
    QCOMPARE(bench.cell(other, StationColumns::RtuName), s("Gemaal drie"));
}

void tst_ConfigStationEditor::theServersFormOfATypedValueIsNoConflict()
{
    StationEditorBench bench;
    constexpr int row = 0;
    QCOMPARE(bench.editor->rowId(row), 3);
    bench.table->item(row, StationColumns::CollectTime1)->setText(s("7:30"));
    bench.table->item(row, StationColumns::Interval)->setText(s(" 15"));
    bench.table->item(row, StationColumns::City)->setText(s("Zwolle"));
    // The server stores what was enrolled and reports it in its own form.
    StationConfiguration enrolled = storedStation(3, s("Gemaal 3"));
    // Collect times are minutes after midnight: 7 * 60 + 30 = 450, which the table shows as 07:30.
    // The typed "7:30" means the same time, so the cell just takes the server's form, as " 15"
    // becomes "15".
    enrolled.setDataCollectTimes({450});
    enrolled.setInterval(15);
    enrolled.setCity(s("Zwolle"));
    bench.store.setConfigStation(3, enrolled);
    bench.editor->updateStation(s("3"));
    QCOMPARE(bench.cell(row, StationColumns::CollectTime1), s("07:30"));
    QCOMPARE(bench.cell(row, StationColumns::Interval), s("15"));
    // An empty tooltip means that no conflict was noted for the cell.
    for (const int column : {int(StationColumns::CollectTime1), int(StationColumns::City)})
        QCOMPARE(bench.table->item(row, column)->toolTip(), QString());

    // A typed time the server holds otherwise is still a change on both sides.
    bench.table->item(row, StationColumns::CollectTime1)->setText(s("8:00"));
    // The last reported time was 450. The typed 8:00 is 480 and the server now holds 451, or
    // 07:31, so both sides have moved away from it and the tooltip must show both.
    enrolled.setDataCollectTimes({451});
    bench.store.setConfigStation(3, enrolled);
    bench.editor->updateStation(s("3"));
    const QString tip = bench.table->item(row, StationColumns::CollectTime1)->toolTip();
    QVERIFY2(tip.contains(s("yours \"8:00\", the server's \"07:31\"")), qPrintable(tip));
}

void tst_ConfigStationEditor::aTypedScadaIdStaysAsTyped()
{
    StationEditorBench bench;
    constexpr int row = 0; // station 3, SCADA id "3"
    bench.table->item(row, StationColumns::ScadaId)->setText(s("03"));
    // Another window changed the station's city; the server still holds the SCADA id "3",
    // which is another text than the one typed.
    StationConfiguration changed = storedStation(3, s("Gemaal 3"));
    changed.setCity(s("Emmen"));
    bench.store.setConfigStation(3, changed);
    bench.editor->updateStation(s("3"));
    // Unlike times and numbers, a SCADA id is compared as text. Treating "03" as equal to "3"
    // would replace the typed text with the server's and lose the edit.
    QCOMPARE(bench.cell(row, StationColumns::ScadaId), s("03"));
    QCOMPARE(bench.cell(row, StationColumns::City), s("Emmen"));
    QVERIFY(unsentedits::has(bench.editor));
}

void tst_ConfigStationEditor::untouchedStoredNumbersReadBackAsStored()
{
    StationEditorBench bench;
    // Numbers the server holds with blanks around them, as an older program wrote them.
    StationConfiguration stored = storedStation(3, s("Gemaal 3"));
    stored.setScadaId(" 5");
    stored.setStationParam("BAUDRATE", " 9600");
    stored.setLatitude(" 52.1");
    bench.store.setConfigStation(3, stored);
    bench.editor->updateStation(s("3"));
    // readRow() fills a configuration it is handed. Starting from a copy of the stored station
    // shows that untouched cells do not alter it.
    StationConfiguration read = stored;
    QVERIFY(bench.editor->readRow(0, read));
    QCOMPARE(read.scadaId(), std::string(" 5"));
    QCOMPARE(read.option("BAUDRATE"), std::string(" 9600"));
    QCOMPARE(read.latitude(), std::string(" 52.1"));
    // If reading a row trimmed the blanks, a station nobody touched would count as changed and be
    // enrolled again.
    QVERIFY(!konfex::StationEnrolment::differs(stored, read));
    // Read into a fresh configuration, as the properties dialog steps to the row, as well.
    StationConfiguration fresh;
    // An empty configuration has no old value to fall back on, so the blank before 9600 has to
    // come from the row itself.
    QVERIFY(bench.editor->readRow(0, fresh));
    QCOMPARE(fresh.option("BAUDRATE"), std::string(" 9600"));

    // Typed, a number goes without its blanks.
    bench.table->item(0, StationColumns::BaudRate)->setText(s(" 19200 "));
    QVERIFY(bench.editor->readRow(0, read));
    QCOMPARE(read.option("BAUDRATE"), std::string("19200"));
    QVERIFY(konfex::StationEnrolment::differs(stored, read));
}

void tst_ConfigStationEditor::aReportWhileTheDialogIsOpenKeepsTheServersNewerValues()
{
    StationEditorBench bench;
    int row = 0;
    while (bench.editor->rowId(row) != 7)
        ++row;
    // While the dialog is open, the server reports station 7: another window set its city.
    StationConfiguration newer = storedStation(7, s("Gemaal 7"));
    newer.setCity(s("Kampen"));
    // The report arrives inside the answer, after the dialog was filled with the old, empty city.
    // The lambda holds references to locals, which stay alive until the dialog is closed.
    bench.prompter.answerDialog([&](QDialog &dialog) {
        bench.store.setConfigStation(7, newer);
        bench.editor->updateStation(s("7"));
        dialog.findChild<QLineEdit *>(s("leZipCode"))->setText(s("8011AA"));
        return int(QDialog::Accepted);
    });
    // Calling the signal stands in for a double click and opens the dialog; the answer must be
    // scripted by then.
    bench.table->itemDoubleClicked(bench.table->item(row, StationColumns::City));
    QCOMPARE(bench.cell(row, StationColumns::ZipCode), s("8011AA"));
    // Only the zip code was edited in the dialog. Writing back all of its fields would put the old
    // empty city over the server's "Kampen".
    QCOMPARE(bench.cell(row, StationColumns::City), s("Kampen"));
    QVERIFY(unsentedits::has(bench.editor));
}

void tst_ConfigStationEditor::aReportKeepsWhatIsBeingTyped()
{
    StationEditorBench bench;
    QVERIFY(keytyping::showActive(bench.editor));
    const int row = 2; // station 7
    QCOMPARE(bench.editor->rowId(row), 7);
    bench.table->setCurrentCell(row, StationColumns::City);
    // F2 opens the cell for typing, and it has to stay open across the report: "Zwol" is typed
    // before it and "le" after it.
    QVERIFY(keytyping::press(Qt::Key_F2));
    QVERIFY(keytyping::type(s("Zwol")));
    // Another window set the city of station 7 meanwhile.
    StationConfiguration newer = storedStation(7, s("Gemaal 7"));
    newer.setCity(s("Kampen"));
    bench.store.setConfigStation(7, newer);
    // If the report put "Kampen" into the open cell or closed it, the two halves could no longer
    // join to "Zwolle".
    bench.editor->updateStation(s("7"));
    QVERIFY(keytyping::type(s("le")));
    QVERIFY(keytyping::press(Qt::Key_Return));

    QTRY_COMPARE(bench.cell(row, StationColumns::City), s("Zwolle"));
    QVERIFY(unsentedits::has(bench.editor));
}

void tst_ConfigStationEditor::filesAreReadBackByHeader()
{
    QTemporaryDir dir;
    StationEditorBench bench;
    // A comma and quotes inside a value make sure that the file quotes such text and that reading
    // undoes it.
    bench.table->item(0, StationColumns::City)->setText(QStringLiteral("Assen, \"centrum\""));
    const QString path = dir.filePath(QStringLiteral("stations"));
    // The path has no extension; saving must add ".csv", as the message below shows.
    bench.prompter.answerPath(path);
    bench.call("Bewaren");
    QCOMPARE(bench.prompter.messages().last(), QStringLiteral("File saved: ") + path + QLatin1String(".csv"));

    // The same file with its first two columns swapped.
    QFile file(path + QLatin1String(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArrayList lines = file.readAll().split('\n');
    file.close();
    QVERIFY(lines.first().startsWith("RTUNAME,GROUP,PROTOCOL"));
    // Swapping at the first two commas is enough here, because names and groups hold no commas and
    // the quoted city comes later. "Gemaal 3,,MODBUS" has commas at 8 and 9 and becomes ",Gemaal
    // 3,MODBUS". A last line without commas gives -1 and is left alone.
    for (QByteArray &line : lines) {
        const int first = line.indexOf(',');
        const int second = line.indexOf(',', first + 1);
        if (second > 0)
            line = line.mid(first + 1, second - first - 1) + ',' + line.left(first) +
                   line.mid(second);
    }
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join('\n'));
    file.close();

    bench.store.eraseConfigStation(5); // a name no stored station has: a new row
    bench.prompter.answerDialog(QMessageBox::Discard); // the typed city was not enrolled
    bench.prompter.answerPath(path + QLatin1String(".csv"));
    bench.call("Openen");
    QCOMPARE(bench.table->rowCount(), 3);
    // The name is now the second field of the file; it lands in its own column only if the header
    // is followed rather than the position.
    QCOMPARE(bench.cell(0, StationColumns::RtuName), QStringLiteral("Gemaal 3"));
    QCOMPARE(bench.cell(0, StationColumns::City), QStringLiteral("Assen, \"centrum\""));
    QCOMPARE(bench.cell(2, StationColumns::RtuId), QStringLiteral("12/5"));
    // Loaded rows find their id by name in the store: "Gemaal 3" is still stored and gets 3, while
    // "Gemaal 5" is not and gets the first temporary id.
    QCOMPARE(bench.editor->rowId(0), 3);
    QCOMPARE(bench.editor->rowId(1), -1);
    QVERIFY(unsentedits::has(bench.editor));
}

void tst_ConfigStationEditor::saveAndEnrolCheckOnlyWhatWasTyped()
{
    QTemporaryDir dir;
    StationEditorBench bench;
    // A stored baud rate in words: the server's own text, which no one could type.
    StationConfiguration odd = storedStation(3, QStringLiteral("Gemaal 3"));
    odd.setStationParam("BAUDRATE", "auto");
    bench.store.setConfigStation(3, odd);
    bench.editor->updateStation(QStringLiteral("3"));
    QCOMPARE(bench.cell(0, StationColumns::BaudRate), QStringLiteral("auto"));

    // This city holds letters outside Latin-1, which the check refuses; the plain "Lodz" further
    // down passes.
    bench.table->item(1, StationColumns::City)->setText(s("\u0141\u00f3d\u017a"));
    const QString path = dir.filePath(QStringLiteral("stations.csv"));
    // Refused before a file is asked for: no answer is scripted for one.
    bench.call("Bewaren");
    // Messages count rows from 1, so table row 1 is "Row 2". Row 0 with its baud rate "auto" comes
    // earlier and is not named, as nobody typed that value.
    QVERIFY2(bench.prompter.messages().last().startsWith(s("Nothing was saved. Row 2, CITY: ")),
             qPrintable(bench.prompter.messages().last()));
    QVERIFY(!QFile::exists(path));

    bench.table->item(1, StationColumns::City)->setText(s("Lodz"));
    bench.prompter.answerPath(path);
    bench.call("Bewaren");
    QCOMPARE(bench.prompter.messages().last(), s("File saved: ") + path);

    // Loaded back, the rows are the stored stations again: only what differs is checked.
    bench.prompter.answerDialog(QMessageBox::Discard); // the typed city was not enrolled
    bench.prompter.answerPath(path);
    bench.call("Openen");
    QCOMPARE(bench.editor->rowId(0), 3);
    QCOMPARE(bench.cell(0, StationColumns::BaudRate), QStringLiteral("auto"));
    // Old messages are dropped so that the comparison below sees only what enrolling reports.
    bench.prompter.clear();
    bench.call("Doorvoeren");
    // The host has no relay. That this is the only message shows that the values, "auto" among
    // them, passed the check.
    QCOMPARE(bench.prompter.messages(),
             QStringList{s("There is no connection to the server; nothing was enrolled.")});
    bench.table->item(0, StationColumns::City)->setText(s("\u0141\u00f3d\u017a"));
    bench.prompter.clear();
    bench.call("Doorvoeren");
    // Values are checked before the connection: with a bad city the first message is about the
    // cell, though there is still no relay.
    QVERIFY2(bench.prompter.messages().first().startsWith(s("Nothing was enrolled. Row 1, CITY: ")),
             qPrintable(bench.prompter.messages().first()));
}

void tst_ConfigStationEditor::fileLinesOfTheWrongLengthAreReported()
{
    QTemporaryDir dir;
    StationEditorBench bench;
    const QString path = dir.filePath(QStringLiteral("short.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The letter written in front of the commas is the first field, so 27 commas make 28 fields
    // and 38 make 39.
    const QByteArray fields28 = QByteArray(27, ',');
    const QByteArray fields39 = QByteArray(38, ',');
    file.write("A" + fields28 + "\r\nx\r\n" + "B" + fields39 + "\r\n" + "C" + QByteArray(30, ','));
    file.close();
    bench.prompter.answerPath(path);
    bench.call("Openen");
    QCOMPARE(bench.prompter.messages(),
             QStringList{QStringLiteral("Error reading file. Errors encountered on: 1,3")});
    // Loading replaces the table: the three stations of the bench are gone and only the accepted
    // line is left.
    QCOMPARE(bench.table->rowCount(), 1);
    QCOMPARE(bench.cell(0, 0), QStringLiteral("C"));

    // The loaded rows are unsent: opening another file asks first, and a file that is not
    // there leaves them as they are.
    bench.prompter.answerDialog(QMessageBox::Discard);
    bench.prompter.answerPath(dir.filePath(QStringLiteral("missing.csv")));
    bench.call("Openen");
    QVERIFY(bench.prompter.messages().last().startsWith(QLatin1String("File does not exist: ")));
    QCOMPARE(bench.table->rowCount(), 1);
    QCOMPARE(bench.cell(0, 0), QStringLiteral("C"));
    bench.prompter.answerDialog(QMessageBox::Cancel);
    // No path is scripted this time: after Cancel the editor must not go on to ask for a file.
    bench.call("Openen");
    QCOMPARE(bench.prompter.questions().last().text,
             QStringLiteral("Opening a file drops the changes that are not enrolled yet. Discard "
                            "them?"));
    QCOMPARE(bench.table->rowCount(), 1);
}

void tst_ConfigStationEditor::buttonsFollowRightsAndPendingActions()
{
    StationEditorBench bench;
    auto *enroll = bench.editor->findChild<QPushButton *>(QStringLiteral("enrollButton"));
    auto *retry = bench.editor->findChild<QPushButton *>(QStringLiteral("retrySPOCButton"));
    QVERIFY(enroll->isEnabled());
    bench.host.openActions = 1;
    // Setting a field of the host double sends no signal, so the editor has to ask the host again
    // by itself; the macro keeps the event loop running until it has.
    QTRY_VERIFY(!enroll->isEnabled());
    bench.host.openActions = 0;
    bench.host.failedStations = 1;
    QTRY_VERIFY(!enroll->isEnabled()); // a failed station holds it too
    bench.host.failedStations = 0;
    QTRY_VERIFY(enroll->isEnabled());
    // The editor is never shown here, so isVisible() would be false for every button. isHidden()
    // tells whether this one was hidden explicitly.
    QVERIFY(retry->isHidden());

    // The write privilege stays granted; the user kind alone must be enough to block editing. A
    // second editor is made, so the rights are there from its start.
    bench.host.kindZero = false;
    ConfigStationEditor reader(&bench.host, &bench.store);
    for (const char *name : {"enrollButton", "loadButton", "saveButton", "pbAddStation"})
        QVERIFY2(!reader.findChild<QPushButton *>(QLatin1String(name))->isEnabled(), name);
    // Reloading changes nothing at the server and stays open to readers.
    QVERIFY(reader.findChild<QPushButton *>(QStringLiteral("reloadButton"))->isEnabled());
    QCOMPARE(reader.actions().size(), 0);
}

void tst_ConfigStationEditor::passwordsAreMasked()
{
    StationEditorBench bench;
    StationConfiguration station = storedStation(11, QStringLiteral("Tbox"));
    station.setProtocol("TBOX_IP");
    station.setStationParam("NODENUMBER", "");
    // For this protocol the RTU id cell contains the password, so it must be masked there as well
    // as in its own column, which shows the PPP password.
    station.setStationParam("PASSWORD", "geheim");
    station.setStationParam("PPP password", "ppp");
    bench.editor->upsertStation(station);
    auto *delegate = qobject_cast<konfex::MaskedCellDelegate *>(bench.table->itemDelegate());
    QVERIFY(delegate);
    const QAbstractItemModel *model = bench.table->model();
    QCOMPARE(delegate->shownText(model->index(3, StationColumns::RtuId)),
             QStringLiteral("[12]/********"));
    QCOMPARE(delegate->shownText(model->index(3, StationColumns::Password)),
             QStringLiteral("********"));
    // The same column stays readable for a MODBUS station, so masking depends on the row and not
    // on the column alone.
    QCOMPARE(delegate->shownText(model->index(0, StationColumns::RtuId)), QStringLiteral("12/5"));
    // Only the shown text is masked. The cell keeps the real value, otherwise reading the row back
    // would yield asterisks.
    QCOMPARE(bench.cell(3, StationColumns::Password), QStringLiteral("ppp")); // kept for enrolment
}

void tst_ConfigStationEditor::editsAreUnsentUntilReload()
{
    StationEditorBench bench;
    QVERIFY(!unsentedits::has(bench.editor));
    bench.table->item(1, StationColumns::City)->setText(QStringLiteral("Emmen"));
    QVERIFY(unsentedits::has(bench.editor));
    // Refresh asks before it drops them.
    bench.prompter.answerDialog(QMessageBox::Cancel);
    bench.button("reloadButton")->click();
    // The count of questions runs on through the test: one after Cancel, two after Discard, and
    // still two after the last click.
    QCOMPARE(bench.prompter.questions().size(), 1);
    QCOMPARE(bench.cell(1, StationColumns::City), QStringLiteral("Emmen"));
    bench.prompter.answerDialog(QMessageBox::Discard);
    bench.button("reloadButton")->click();
    QVERIFY(!unsentedits::has(bench.editor));
    // The stored station has no city, so dropping the edit empties the cell.
    QCOMPARE(bench.cell(1, StationColumns::City), QString());
    bench.button("reloadButton")->click(); // nothing unsent: nothing asked
    QCOMPARE(bench.prompter.questions().size(), 2);
}

void tst_ConfigStationEditor::offersTheAnswerSlots()
{
    // Slots called by name are looked up at run time, so a renamed slot or changed parameter would
    // still compile. The signatures must be in Qt's normalized form, without blanks, or
    // indexOfMethod() returns -1.
    const QMetaObject &meta = ConfigStationEditor::staticMetaObject;
    for (const char *slot : {"responseTemplateFile(QString,qint16,QByteArray)",
                             "requestEndTrendMarker()", "updateStation(QString)",
                             "removeStation(QString)"})
        QVERIFY2(meta.indexOfMethod(slot) >= 0, slot);
}

// Widgets and the clipboard need a QApplication, which this macro creates.
QTEST_MAIN(tst_ConfigStationEditor)
#include "tst_configstationeditor.moc"
