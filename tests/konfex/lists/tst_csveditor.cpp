// Copyright (c) Vistrel developers
// The station list editor: its rows and cells, its files, its clipboard, and how it keeps rows
// the user changed when the server reports their stations anew.
#include "lists/csveditor.h"
#include "lists/stationlistmodel.h"

#include "stationlisthostdouble.h"

#include "scriptedprompter.h"
#include "shownlabels.h"
#include "testtext.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A station list editor on a host double, built afresh by the tests that use it, so edits and
// unsent rows do not carry over from one to the next. A test changes the server's side through
// host and the user's side through edit(), then looks at the cells or at what the host was sent.
// Rows count from 0 and stations from 1: station 12 stands in row 11.
struct EditorBench
{
    // Not owned: the editor takes the double over, so this pointer is good only while the editor
    // lives.
    StationListHostDouble *host = nullptr;
    std::unique_ptr<CSVEditor> editor;

    // Without arguments the server has no stations and the table gets 999 rows.
    explicit EditorBench(const QMap<int, StationRecord> &stations = {}, int highest = 999)
    {
        // The double is filled before the editor gets it, so the stations are there from the
        // editor's first look at its host.
        auto double_ = std::make_unique<StationListHostDouble>();
        double_->stationMap = stations;
        double_->highestStation = highest;
        // Taken before the move, which leaves double_ empty.
        host = double_.get();
        editor = std::make_unique<CSVEditor>(std::move(double_));
        // The unique_ptr deletes the editor. If closing it deleted it as well, a test that closes
        // the editor would free it twice.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    StationListModel &model() const { return *editor->model(); }
    QString cell(int row, int column) const { return model().cell(row, column); }
    // Goes through the model's setData, so the change counts as typed by the user and marks the
    // row unsent, unlike a refresh from the server.
    void edit(int row, int column, const QString &text) const
    {
        model().setData(model().index(row, column), text);
    }
    QPushButton *button(const char *name) const
    {
        return editor->findChild<QPushButton *>(QLatin1String(name));
    }
};

// Writes the bytes untranslated, so mixed line ends and single-byte letters reach the editor
// exactly as the test spelled them. The file closes when the function returns and disappears with
// the folder, which must therefore outlive the load.
QString writeListFile(const QTemporaryDir &folder, const QByteArray &bytes)
{
    const QString name = folder.filePath(s("in.csv"));
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return name;
}

// The name goes in as it is, so one with a comma must bring its own quotes. For 3 and Drie the
// line starts "3,Drie", gets 36 commas for the columns left empty, and ends in ",0": 39 fields.
QByteArray listLine(int number, const char *name)
{
    // 38 columns and the closing field.
    QByteArray line = QByteArray::number(number) + ',' + name;
    for (int column = 2; column < StationListModel::ColumnCount; ++column)
        line += ',';
    return line + ",0";
}

} // namespace

// Answers to dialogs are queued on the ScriptedPrompter before the call that opens the dialog, in
// the order the dialogs will appear. A call that asks one question more or fewer than before
// therefore needs its script changed as well.
class tst_CSVEditor : public QObject
{
    Q_OBJECT
private slots:
    void rowsReachTheUsersHighestStation_data();
    void rowsReachTheUsersHighestStation();
    void rtuIdCellsFollowTheProtocol_data();
    void rtuIdCellsFollowTheProtocol();
    void passwordsAreMaskedAndEditedHidden();
    void aSaveReadsBackThroughAFile();
    void aSaveRefusesWhatTheEnrolmentRefuses();
    void loadsFilesLineByLine();
    void aMissingFileLeavesTheTable();
    void serverRefreshKeepsUnsentRows();
    void reloadAsksBeforeDroppingEdits();
    void buttonsFollowTheConfigurationActions();
    void contextMenuOnlyForTheNameColumn();
    void pastesASpreadsheetRow();
    void withoutRightsNothingChanges();
    void stationNamesShowAsPlainText_data();
    void stationNamesShowAsPlainText();
};

// The table follows the user's highest station but has at least 999 rows: 1500 gives 1500, 200
// still gives 999. In the second case row 1199 does not exist and its cell reads as empty text.
void tst_CSVEditor::rowsReachTheUsersHighestStation_data()
{
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("row1199");
    QTest::newRow("1500") << 1500 << 1500 << s("1200");
    QTest::newRow("200 gives 999") << 200 << 999 << QString();
}

void tst_CSVEditor::rowsReachTheUsersHighestStation()
{
    QFETCH(int, highest);
    QFETCH(int, rows);
    QFETCH(QString, row1199);
    const EditorBench bench(
        {{12, listStation(12, s("Twaalf"))}, {1200, listStation(1200, s("Ver"))}}, highest);
    QCOMPARE(bench.editor->maxRows(), rows);
    QCOMPARE(bench.model().rowCount(), rows);
    QCOMPARE(bench.model().columnCount(), 38);
    QCOMPARE(bench.cell(11, 0), s("12"));
    QCOMPARE(bench.cell(11, 1), s("Twaalf"));
    // A row without a station holds 0 as its number and 37 empty cells.
    QStringList empty{s("0")};
    while (empty.size() < 38)
        empty.append(QString());
    QCOMPARE(bench.model().rowCells(10), empty);
    QCOMPARE(bench.cell(1199, 0), row1199);
    QCOMPARE(bench.model().headerData(36, Qt::Horizontal).toString(),
             s("COMMUNICATION WARNING W1"));
}

// What follows the slash depends on the protocol: a node number for MODBUS, a type for SMCOMLI, a
// password for LUMA. A part that does not fit, such as node 300 for COMLI, leaves the record's
// field at 0 while the cell keeps its text.
void tst_CSVEditor::rtuIdCellsFollowTheProtocol_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("plant");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("writtenBack");
    QTest::newRow("node number") << s("MODBUS") << s("4711/3") << s("4711") << 0 << 3 << QString()
                                 << s("4711/3");
    QTest::newRow("brackets") << s("TBOX_IP") << s("[4711]") << s("4711") << 0 << 0 << QString()
                              << s("[4711]");
    // What the cell holds is written back as typed while its parts are unchanged.
    QTest::newRow("password after the bracket")
        << s("TBOX_IP") << s("[4711]/5") << s("4711") << 0 << 0 << s("5") << s("[4711]/5");
    QTest::newRow("colon") << s("MODBUS") << s("4711:9/12") << s("4711") << 0 << 0 << QString()
                           << s("4711:9/12");
    QTest::newRow("type") << s("SMCOMLI") << s("12/4") << s("12") << 4 << 0 << QString()
                          << s("12/4");
    QTest::newRow("password") << s("LUMA") << s("12/geheim") << s("12") << 0 << 0 << s("geheim")
                              << s("12/geheim");
    QTest::newRow("node out of range")
        << s("COMLI") << s("12/300") << s("12") << 0 << 0 << QString() << s("12/300");
}

void tst_CSVEditor::rtuIdCellsFollowTheProtocol()
{
    QFETCH(QString, protocol);
    QFETCH(QString, cell);
    QFETCH(QString, plant);
    QFETCH(int, type);
    QFETCH(int, node);
    QFETCH(QString, password);
    QFETCH(QString, writtenBack);
    const EditorBench bench;
    bench.edit(4, StationListModel::ProtocolColumn, protocol);
    bench.edit(4, StationListModel::RtuIdColumn, cell);
    StationRecord record;
    QVERIFY(bench.editor->rowToRecord(4, record));
    QCOMPARE(record.plantNumber(), plant);
    QCOMPARE(record.type(), type);
    QCOMPARE(record.nodeNumber(), node);
    QCOMPARE(record.stationPassword(), password);
    // Written to a row that was never edited, so the text compared next must have travelled in the
    // record and cannot be left over from row 4.
    bench.editor->writeRecordToRow(6, record);
    QCOMPARE(bench.cell(6, StationListModel::RtuIdColumn), writtenBack);
    // The row count is one past the last row, and asking for a record there must fail.
    QVERIFY(!bench.editor->rowToRecord(bench.model().rowCount(), record));
}

// The display role shows the mask and the edit role the real text, so a cell can be edited without
// its secret appearing in the table.
void tst_CSVEditor::passwordsAreMaskedAndEditedHidden()
{
    StationRecord luma = listStation(3, s("Luma"), s("LUMA"));
    luma.setStationPassword(s("rtu-secret"));
    luma.setPassword(s("line-secret"));
    const EditorBench bench({{3, luma}, {4, listStation(4, s("Comli"))}});
    const StationListModel &model = bench.model();
    const QModelIndex password = model.index(2, StationListModel::PasswordColumn);
    const QModelIndex rtuId = model.index(2, StationListModel::RtuIdColumn);
    QCOMPARE(password.data().toString(), StationListModel::mask());
    QCOMPARE(password.data(Qt::EditRole).toString(), s("line-secret"));
    // Only the part after the slash is masked; the plant number 300 stays readable.
    QCOMPARE(rtuId.data().toString(), s("300/") + StationListModel::mask());
    QCOMPARE(rtuId.data(Qt::EditRole).toString(), s("300/rtu-secret"));
    // A node number is no secret.
    QCOMPARE(model.index(3, StationListModel::RtuIdColumn).data().toString(), s("400"));

    QTableView *view = bench.editor->table();
    bench.editor->show();
    view->edit(password);
    // An open cell editor is a child of the viewport, so it can be found there only after edit()
    // has been called.
    auto *editor = view->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->echoMode(), QLineEdit::Password);
}

void tst_CSVEditor::aSaveReadsBackThroughAFile()
{
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    StationRecord pump = listStation(5, s("Pump, north"), s("MODBUS"));
    pump.setNodeNumber(3);
    pump.setPassword(s("pw"));
    pump.setTemplateName(s("GEMAAL.CSV"));
    const EditorBench bench({{5, pump}, {7, listStation(7, s("Zeven"))}});
    // Given without an extension: the save adds .csv itself, as the message and the file opened
    // below show.
    const QString fileName = folder.filePath(s("list"));
    prompter.answerPath(fileName);
    bench.editor->Bewaren();
    QVERIFY(prompter.messages().last().startsWith(s("File saved: ") + fileName + s(".csv")));
    QVERIFY(prompter.messages().last().contains(s("passwords")));
    QFile file(fileName + s(".csv"));
    // The list holds passwords in plain text, so neither the group nor others may read the file.
    QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(
        lines.first().endsWith("COMMUNICATION WARNING W1,COMMUNICATION ALARM W1xN,CLOSING_0\r"));
    QCOMPARE(lines.size(), 999 + 2); // the header, every row, and nothing after the last CR LF
    // An empty row is written too, with its 0, 37 blank columns and the closing 0, which makes the
    // line number in the file equal the station number.
    QCOMPARE(lines.at(1), QByteArray("0,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,0\r"));
    QVERIFY(lines.at(5).startsWith("5,\"Pump, north\",500/3,,,MODBUS,"));

    // An unsent edit makes opening a file ask first. Discard answers that question, and the path
    // then answers the file dialog.
    bench.edit(6, 1, s("typed"));
    prompter.answerDialog(QMessageBox::Discard);
    prompter.answerPath(file.fileName());
    bench.editor->Openen();
    QCOMPARE(bench.cell(4, 1), s("Pump, north"));
    QCOMPARE(bench.cell(4, StationListModel::RtuIdColumn), s("500/3"));
    QCOMPARE(bench.cell(4, StationListModel::PasswordColumn), s("pw"));
    // The file's text has replaced what was typed in row 6.
    QCOMPARE(bench.cell(6, 1), s("Zeven"));
    // Loading switches the header variant. The second save writes its header from it, so the last
    // two column names lose their W1 and W1xN.
    QCOMPARE(bench.model().headerVariant(), StationListModel::HeaderVariant::Clear);

    prompter.answerPath(fileName);
    bench.editor->Bewaren();
    // Still open from the first reading. QFile refuses to open a file that is open already, so
    // without this the next check fails.
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readLine().endsWith("COMMUNICATION WARNING,COMMUNICATION ALARM,CLOSING_0\r\n"));
}

void tst_CSVEditor::aSaveRefusesWhatTheEnrolmentRefuses()
{
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    // An address the check refuses, as the server holds it: its own, which may stand.
    StationRecord held = listStation(2, s("Twee"));
    held.setIpAddress(s("999.1.1.1"));
    const EditorBench bench({{1, listStation(1, s("Een"))}, {2, held}});
    // Two of these letters, the first and the last, are outside Latin-1. The same name typed as
    // Lodz passes at the end of the test.
    bench.edit(0, StationListModel::NameColumn, s("\u0141\u00f3d\u017a"));
    const QString fileName = folder.filePath(s("list.csv"));
    QString listing;
    // Copies the text while the message box is still open, then answers OK. It serves one dialog
    // only, so it is called again before each refusal. The cast relies on the dialog being a
    // QMessageBox.
    const auto noteListing = [&prompter, &listing] {
        prompter.answerDialog([&listing](QDialog &dialog) {
            listing = static_cast<QMessageBox &>(dialog).informativeText();
            return int(QMessageBox::Ok);
        });
    };
    // Refused before a file is asked for: no answer is scripted for one.
    noteListing();
    bench.editor->Bewaren();
    QVERIFY(!QFile::exists(fileName));
    QVERIFY2(listing.startsWith(s("Row 1: Error in RTUNAME: ")), qPrintable(listing));
    // Row 2 holds a refused address too, but the user did not touch it, so it is not listed.
    QVERIFY2(!listing.contains(s("Row 2")), qPrintable(listing));
    // The enrolment refuses the same rows through the same check.
    listing.clear();
    // The listing was emptied first; otherwise the text from the save could pass for that of the
    // enrolment.
    noteListing();
    bench.editor->Doorvoeren();
    // One refused row holds back the whole enrolment.
    QVERIFY(bench.host->sent.isEmpty());
    QVERIFY2(listing.startsWith(s("Row 1: Error in RTUNAME: ")), qPrintable(listing));
    QVERIFY2(!listing.contains(s("Row 2")), qPrintable(listing));

    // With row 1 corrected the save goes through, although row 2 still holds 999.1.1.1.
    bench.edit(0, StationListModel::NameColumn, s("Lodz"));
    prompter.answerPath(fileName);
    bench.editor->Bewaren();
    QVERIFY(prompter.messages().last().startsWith(s("File saved: ") + fileName));
}

// A line that cannot be read does not stop the load: stations 5 and 6 come after the bad lines and
// still arrive.
void tst_CSVEditor::loadsFilesLineByLine()
{
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    const EditorBench bench;
    // Line 2 is short, line 4 a station beyond the table, line 5 an LF-ended line.
    const QByteArray text = "RECORDNR,RTUNAME\r\n" + listLine(3, "Drie") + "\r\n1,2,3\r\n" +
                            listLine(1000, "Ver") + "\n" + listLine(5, "\"Pump, north\"") + "\r\n" +
                            listLine(6, "M\xfchle") + "\r\n";
    prompter.answerPath(writeListFile(folder, text));
    bench.editor->Openen();
    QCOMPARE(prompter.messages(), QStringList{s("Error reading file. Errors encountered on: 1,3")});
    QCOMPARE(bench.cell(2, 1), s("Drie"));
    QCOMPARE(bench.cell(4, 1), s("Pump, north"));
    // The file holds the single byte FC for this letter, so it is read as Latin-1; as UTF-8 that
    // byte would be invalid.
    QCOMPARE(bench.cell(5, 1), s("Mühle"));
    // Rows from a file are not on the server yet, so they count as unsent.
    QVERIFY(bench.editor->property("unsentEdits").toBool());
}

// Nothing was edited, so the only dialogs are the file dialog and the message; a failed load must
// not empty the table first.
void tst_CSVEditor::aMissingFileLeavesTheTable()
{
    ScriptedPrompter prompter;
    const EditorBench bench({{2, listStation(2, s("Twee"))}});
    prompter.answerPath(s("/nowhere/list.csv"));
    bench.editor->Openen();
    QCOMPARE(prompter.messages(), QStringList{s("File does not exist: /nowhere/list.csv")});
    QCOMPARE(bench.cell(1, 1), s("Twee"));
}

void tst_CSVEditor::serverRefreshKeepsUnsentRows()
{
    const EditorBench bench({{2, listStation(2, s("Twee"))}, {3, listStation(3, s("Drie"))}});
    StationListModel &model = bench.model();
    bench.edit(1, 1, s("Twee nieuw"));
    QVERIFY(bench.editor->property("unsentEdits").toBool());

    // The host's map changes before the refresh, because refreshStationRow is told only a station
    // number and gets the new values from the host.
    bench.host->stationMap[2] = listStation(2, s("Twee server"));
    bench.host->stationMap[3] = listStation(3, s("Drie server"));
    bench.editor->refreshStationRow(s("2"));
    bench.editor->refreshStationRow(s("3"));
    QCOMPARE(bench.cell(1, 1), s("Twee nieuw"));
    // The row keeps the user's text but records that the server now holds something else. Row 2,
    // without edits, simply takes the new text.
    QCOMPARE(model.rowState(1), StationListModel::RowState::ChangedOnServer);
    QCOMPARE(bench.cell(2, 1), s("Drie server"));
    QCOMPARE(model.rowState(2), StationListModel::RowState::Stored);

    bench.host->stationMap.remove(2);
    // Removing the station on the server does not take the user's unsent text away either.
    bench.editor->clearStationRow(s("2"));
    QCOMPARE(bench.cell(1, 1), s("Twee nieuw"));

    // Once enrolled, the server's answer is what the row shows.
    model.markSent({1});
    bench.host->stationMap[2] = listStation(2, s("Twee nieuw"));
    bench.editor->refreshStationRow(s("2"));
    QCOMPARE(model.rowState(1), StationListModel::RowState::Stored);
    QVERIFY(!bench.editor->property("unsentEdits").toBool());
    // A number beyond the table and a text that is no number are passed over without harm to the
    // rows.
    bench.editor->refreshStationRow(s("100000"));
    bench.editor->clearStationRow(s("x"));

    // Typing the server's text back is no edit.
    bench.edit(2, 1, s("Drie?"));
    // Whether a row is unsent is judged by comparing its text with the server's, not by whether it
    // was ever typed in. A flag set by the first edit alone would fail here.
    bench.edit(2, 1, s("Drie server"));
    QVERIFY(!model.hasUnsentEdits());
}

void tst_CSVEditor::reloadAsksBeforeDroppingEdits()
{
    ScriptedPrompter prompter;
    const EditorBench bench({{2, listStation(2, s("Twee"))}});
    bench.edit(1, 1, s("Anders"));
    // Cancel keeps the table as it is. The question must name the number of rows at stake, here
    // one.
    prompter.answerDialog(QMessageBox::Cancel);
    bench.editor->resetTableView();
    QCOMPARE(bench.cell(1, 1), s("Anders"));
    QCOMPARE(prompter.questions().size(), 1);
    QVERIFY(prompter.questions().first().text.contains(s("1 row(s)")));

    prompter.answerDialog(QMessageBox::Cancel);
    // close() returns false when the question is cancelled, so the editor stays open with its
    // edit.
    QVERIFY(!bench.editor->close());
    prompter.answerDialog(QMessageBox::Discard);
    // Discard lets the reload go on, and row 1 shows the host's text again.
    bench.editor->resetTableView();
    QCOMPARE(bench.cell(1, 1), s("Twee"));
    QVERIFY(!bench.editor->property("unsentEdits").toBool());

    // A cleared table has dropped the server's stations: that is an edit too.
    bench.editor->clearTableView();
    QVERIFY(bench.editor->property("unsentEdits").toBool());
}

void tst_CSVEditor::buttonsFollowTheConfigurationActions()
{
    const EditorBench bench;
    QPushButton *enroll = bench.button("enrollButton");
    QPushButton *retry = bench.button("retrySPOCButton");
    QVERIFY(enroll->isEnabled());
    // The bench never shows the editor, so isVisible() would be false for every button; isHidden()
    // tells whether the button itself was hidden.
    QVERIFY(retry->isHidden());

    bench.host->pending = true;
    bench.host->failed = QStringList{s("4")};
    // The host's fields are plain values that announce nothing, so the buttons follow only once
    // updateButtons() is called.
    bench.editor->updateButtons();
    QVERIFY(!enroll->isEnabled());
    QVERIFY(!retry->isHidden());
    // A failed station can be retried even while another action is pending; only enrolling has to
    // wait.
    QVERIFY(retry->isEnabled());

    bench.host->pending = false;
    bench.host->failed.clear();
    bench.editor->updateButtons();
    QVERIFY(enroll->isEnabled());
    QVERIFY(retry->isHidden());
    QVERIFY(!retry->isEnabled());
}

void tst_CSVEditor::contextMenuOnlyForTheNameColumn()
{
    const EditorBench bench;
    QTableView *view = bench.editor->table();
    QCOMPARE(view->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(bench.editor->contextMenu()->actions().first()->text(), s("Force enroll"));
    const QAbstractItemModel *model = view->model();
    // Columns 1 and 2 together: one cell outside the name column is enough to keep the menu away.
    view->selectionModel()->select(QItemSelection(model->index(0, 1), model->index(3, 2)),
                                   QItemSelectionModel::Select);
    bench.editor->csvContextMenu(QPoint(5, 5));
    QVERIFY(!bench.editor->contextMenu()->isVisible());
    // ClearAndSelect is needed, as a plain Select would leave column 2 selected from the step
    // before.
    view->selectionModel()->select(QItemSelection(model->index(0, 1), model->index(3, 1)),
                                   QItemSelectionModel::ClearAndSelect);
    bench.editor->csvContextMenu(QPoint(5, 5));
    QVERIFY(bench.editor->contextMenu()->isVisible());
    // An open popup grabs the mouse and keyboard and would get in the way of later tests.
    bench.editor->contextMenu()->hide();
}

void tst_CSVEditor::pastesASpreadsheetRow()
{
    ScriptedPrompter prompter;
    const EditorBench bench({{2, listStation(2, s("Twee"))}});
    QTableView *view = bench.editor->table();
    // Text in the next row shows whether the CR LF at the end of the clipboard is taken for a
    // second, empty row.
    bench.edit(2, 1, s("below"));
    // Pasting starts at the current cell, so x lands in column 1 and y in column 2.
    view->setCurrentIndex(view->model()->index(1, 1));
    QApplication::clipboard()->setText(s("x\ty\r\n"));
    bench.editor->paste();
    QCOMPARE(bench.cell(1, 1), s("x"));
    QCOMPARE(bench.cell(1, 2), s("y"));
    QCOMPARE(bench.cell(2, 1), s("below"));
    QVERIFY(prompter.messages().isEmpty());

    view->selectionModel()->select(
        QItemSelection(view->model()->index(1, 1), view->model()->index(1, 2)),
        QItemSelectionModel::ClearAndSelect);
    bench.editor->cut();
    // Cut puts the cells on the clipboard with tabs between them and no line end, then empties
    // them.
    QCOMPARE(QApplication::clipboard()->text(), s("x\ty"));
    QCOMPARE(bench.cell(1, 1), QString());
}

// The right has to be taken away before the editor is built, because the constructor already sets
// up the buttons and the menu by it. EditorBench has no way to do that, so the editor is made
// here.
void tst_CSVEditor::withoutRightsNothingChanges()
{
    auto host = std::make_unique<StationListHostDouble>();
    host->writeRight = false;
    StationListHostDouble *double_ = host.get();
    CSVEditor editor(std::move(host));
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    for (const char *name : {"enrollButton", "loadButton", "saveButton", "retrySPOCButton"})
        QVERIFY(!editor.findChild<QPushButton *>(QLatin1String(name))->isEnabled());
    // Reloading only reads from the server and stays available.
    QVERIFY(editor.findChild<QPushButton *>(s("reloadButton"))->isEnabled());
    QVERIFY(editor.contextMenu()->actions().isEmpty());
    editor.model()->setData(editor.model()->index(0, 1), s("Nieuw"));
    // Called directly, past the disabled button, so the enrolment itself has to refuse as well.
    editor.Doorvoeren();
    // Refreshing the buttons must not switch enrolling back on for a user without the right.
    editor.updateButtons();
    QVERIFY(!editor.findChild<QPushButton *>(s("enrollButton"))->isEnabled());
    QVERIFY(double_->sent.isEmpty());
}

void tst_CSVEditor::stationNamesShowAsPlainText_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("retried, in the text") << true;
    QTest::newRow("force enrolled, in the listing") << false;
}

// Station 2 reaches a question by two routes: as a failed station that is retried, and as a
// selected name cell that is force enrolled.
void tst_CSVEditor::stationNamesShowAsPlainText()
{
    QFETCH(bool, retry);
    // A name as the server could hand it: shown as rich text, it would load a local file.
    const QString markup = s("<img src=\"/etc/passwd\"><b>x</b>");
    ScriptedPrompter prompter;
    const EditorBench bench({{2, listStation(2, markup)}});
    QList<ShownLabel> labels;
    // The labels are noted while the dialog is open, as they are gone afterwards. Answering No is
    // also why nothing may have been sent at the end.
    prompter.answerDialog(keepShownLabels(&labels, QMessageBox::No));
    if (retry) {
        // The failed list holds station numbers as text, while the selection below goes by row:
        // both mean station 2.
        bench.host->failed = QStringList{s("2")};
        bench.editor->RetrySPOC();
    } else {
        const QAbstractItemModel *model = bench.editor->table()->model();
        bench.editor->table()->selectionModel()->select(model->index(1, 1),
                                                        QItemSelectionModel::ClearAndSelect);
        bench.editor->enrollStations();
    }

    // Comparing with a list of one entry also demands that exactly one label showed the name; an
    // empty result, with the name nowhere on screen, would fail.
    QCOMPARE(formatsShowing(labels, markup), QList<Qt::TextFormat>{Qt::PlainText});
    QVERIFY(bench.host->sent.isEmpty());
}

QTEST_MAIN(tst_CSVEditor)
#include "tst_csveditor.moc"
