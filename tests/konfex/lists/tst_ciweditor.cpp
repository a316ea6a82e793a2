// Copyright (c) Vistrel developers
#include "lists/ciweditor.h"
#include "lists/ciwtablemodel.h"

#include "data/dbmemory.h"
#include "data/unsentedits.h"
#include "wire/framereader.h"

#include "keytyping.h"
#include "relaybench.h"
#include "scriptedprompter.h"
#include "shownlabels.h"
#include "testtext.h"
#include "xmlstationstore.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

/// The relay as the CIW editor is handed it, with what reached the server.
class CiwLink : public RelayBench
{
public:
    static constexpr quint16 listRequest = 256;
    static constexpr quint16 saveRequest = 228;
    int progressRestarts = 0;

    CiwLink()
    {
        // The hooks are, in order, whether actions are pending, the note of a newly opened action
        // and the restart of the progress. They capture this, so the link has to stay where it was
        // built for as long as the relay may call them.
        relay.setConfigurationActions({[this] { return pending; }, [this] { ++openActions; },
                                       [this] { ++progressRestarts; }});
    }
    int asked() const { return requests(listRequest).size(); }
    /// The lists the server was asked to save, under the file name "CIWInfo".
    QStringList sent() const
    {
        QStringList lists;
        for (const fake::ReceivedRequest &request : requests(saveRequest)) {
            // The fields must be read in the order in which they were written: an int16, the file
            // name, another int16 and the list. Both numbers are read only to move on to the next
            // field, and the list is taken as it came, without unpacking.
            wire::FrameReader reader = request.reader();
            reader.readInt16();
            const QString file = reader.readString();
            reader.readInt16();
            const QString list = QString::fromLatin1(reader.readByteArray());
            // A save under another name still gives an entry, so a comparison with the expected
            // lists fails instead of missing the request.
            lists << (file == QLatin1String("CIWInfo") ? list : QStringLiteral("wrong file"));
        }
        return lists;
    }
};

/// An editor for a user with the given level on privilege 32, stations 7 and 9 known, and the
/// server's list of two points already received.
struct CiwEditorFixture
{
    // Level 3 lets the user load, save and enrol; level 1 leaves only looking and reloading, as
    // the first test shows.
    explicit CiwEditorFixture(int level = 3)
    {
        store.user().setUserLevel(1);
        store.user().setPrivilege(32, level);
        // Connected before the editor exists, because the editor's own request for the list goes
        // out over this link.
        QVERIFY(link.connect());
        // Only the numbers matter here: an edit to station 7 or 9 can be enrolled, one to station
        // 12 is unknown.
        store.setStation(s("7"), StationRecord());
        store.setStation(s("9"), StationRecord());
        editor = std::make_unique<konfex::CIWEditor>(&link.relay, &store);
        editor->responseCIWInfo(0, QByteArrayLiteral("1,7,1,A,,first,,,,,,,\r\n"
                                                     "2,9,1,B,,second,,,,,,,\r\n"));
        // Delivers the editor's queued request for the list.
        QCoreApplication::processEvents();
    }
    // Writes through the model without opening a cell editor. Rows count from 0 and record numbers
    // from 1, so row 2 is record 3 in the lists sent and in the boxes.
    void set(int row, int column, const QString &text)
    {
        konfex::CiwTableModel *model = editor->model();
        model->setData(model->index(row, column), text);
    }
    QString cell(int row, int column) const
    {
        return editor->model()->index(row, column).data().toString();
    }
    // Gives null for a name that no button of the editor has.
    QPushButton *button(const char *name) const
    {
        return editor->findChild<QPushButton *>(QLatin1String(name));
    }
    /// Runs the enrolment, answering its box with answer; the box's text and informative text.
    QStringList enrol(int answer = QMessageBox::Yes)
    {
        // Stays empty when no box is answered, for instance when there is nothing to enrol; the
        // tests then read the text from the prompter's messages. Otherwise entry 0 is the box's
        // text and entry 1 the informative text with the listed changes.
        QStringList shown;
        prompter.answerDialog([&shown, answer](QDialog &dialog) {
            auto &box = static_cast<QMessageBox &>(dialog);
            shown << box.text() << box.informativeText();
            return answer;
        });
        editor->Doorvoeren();
        // Delivers what the enrolment queued, before the caller looks at the result.
        QCoreApplication::processEvents();
        return shown;
    }

    ScriptedPrompter prompter;
    CiwLink link;
    // Bound to the link's own store, so link has to be declared above it. Editor and relay thereby
    // see the same stations and rights.
    konfex::DBMemory &store = link.store;
    // Declared last so that it is destroyed first, while the relay and the store it was handed are
    // still there.
    std::unique_ptr<konfex::CIWEditor> editor;
};

// Each test works on its own fixture or fixtures. The server's part is played by hand: a test
// calls responseCIWInfo or responseSaveCiwInfo when an answer should arrive, which lets it place
// that answer before, during or after a save. What the editor sends is read back from the link.
class tst_CIWEditor : public QObject
{
    Q_OBJECT
private slots:
    void rightsDecideWhatTheEditorOffers();
    void enrolsTheWholeListAfterACheck_data();
    void enrolsTheWholeListAfterACheck();
    void listsTwentyLinesButEveryUnknownStationBlocks();
    void xmlModeKnowsItsStations();
    void loadsAFileByRecordNumber();
    void savesTheRowsAsACsvFile();
    void anAnswerAsksBeforeItDropsUnsentEdits();
    void anAnswerKeepsACellBeingTypedIn();
    void aSavedListIsAskedForAgain();
    void aCellLeftWithoutTypingIsNoEdit();
    void aListDuringASaveTakesTheRowsLeftAlone();
    void aSaveCutOffByTheLinkLeavesItsRowsUnsent();
    void pointNamesShowAsPlainText_data();
    void pointNamesShowAsPlainText();
};

void tst_CIWEditor::rightsDecideWhatTheEditorOffers()
{
    CiwEditorFixture reader(1);
    // Watches the model from here on and reports a test failure when its signals, indexes and
    // counts contradict each other.
    QAbstractItemModelTester tester(reader.editor->model());
    // A user who may only read still gets the list asked for, once, when the editor opens.
    QTRY_COMPARE(reader.link.asked(), 1);
    QCOMPARE(reader.editor->model()->rowCount(), konfex::CIWEditor::defaultRowCount);
    QCOMPARE(reader.cell(1, 4), s("second"));
    for (const char *name : {"loadButton", "saveButton", "enrollButton"})
        QVERIFY2(!reader.button(name)->isEnabled(), name);
    QVERIFY(reader.button("reloadButton")->isEnabled());
    // Without the right to write the table offers no actions of its own; with it there are four,
    // as checked for the writer below.
    QVERIFY(reader.editor->findChild<QTableView *>()->actions().isEmpty());
    // The cells stay editable even so: the limit lies in the buttons and actions, not in the
    // model.
    QVERIFY(reader.editor->model()->flags(reader.editor->model()->index(0, 0))
            & Qt::ItemIsEditable);

    CiwEditorFixture writer(3);
    QVERIFY(writer.button("enrollButton")->isEnabled());
    QCOMPARE(writer.editor->findChild<QTableView *>()->actions().size(), 4);

    // A user who may see stations above 999 gets a row for each.
    konfex::DBMemory store;
    store.user().setStationRange(1, 1200);
    RelayBench link;
    // The row count is settled on construction: this link was never connected and no list has
    // arrived.
    QCOMPARE(konfex::CIWEditor(&link.relay, &store).model()->rowCount(), 1200);
}

void tst_CIWEditor::enrolsTheWholeListAfterACheck_data()
{
    // An edit is split at its commas, so the text itself cannot hold one.
    QTest::addColumn<QStringList>("edits"); // "row,column,text"
    QTest::addColumn<QString>("box");
    // Empty when a plain message is expected instead of a box with a list.
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("sent");
    // The fixture's own list. An enrolment sends all rows and not just the changed ones, so the
    // expected lists start from these lines.
    const QString server = s("1,7,1,A,,first,,,,,,,\r\n2,9,1,B,,second,,,,,,,\r\n");
    const QString notEnrolled = s("Error(s) encountered.\nThese changes cannot be enrolled.");
    QTest::newRow("nothing changed") << QStringList() << s("No changes to enroll !") << s("")
                                     << s("");
    // Row 2 becomes record 3. Columns 0, 1 and 4 give station 7, overflow number 3 and the name,
    // so the line sent is 3,7,3, two empty fields, new, and empty fields to the end.
    QTest::newRow("new row of a known station")
        << QStringList{s("2,0,7"), s("2,1,3"), s("2,4,new")}
        << s("The following changes will be enrolled.\nAre you sure?") << s("Add: 3 -> 7 3 new\n")
        << server + s("3,7,3,,,new,,,,,,,\r\n");
    // A row with neither station nor overflow number is no point and is not enrolled, although the
    // typed text does count as an unsent edit.
    QTest::newRow("new row without station") << QStringList{s("2,2,town")}
                                             << s("No changes to enroll !") << s("") << s("");
    // The box lists the change as well as the error that blocks it, and nothing is sent, not even
    // the valid rows.
    QTest::newRow("unknown station")
        << QStringList{s("2,0,12"), s("2,1,1")} << notEnrolled
        << s("Unknown Station in row: 3 12 1 \nAdd: 3 -> 12 1 \n") << s("");
    // Emptying station and overflow number removes the point. The row still goes to the server
    // with its other cells, as 1,,,A,,first.
    QTest::newRow("emptied keys remove the point")
        << QStringList{s("0,0,"), s("0,1,")}
        << s("The following changes will be enrolled.\nAre you sure?") << s("Remove: 1\n")
        << s("1,,,A,,first,,,,,,,\r\n2,9,1,B,,second,,,,,,,\r\n");
    QTest::newRow("changed point") << QStringList{s("1,4,moved")}
                                   << s("The following changes will be enrolled.\nAre you sure?")
                                   << s("Change: 2 -> 9 1 moved\n")
                                   << s("1,7,1,A,,first,,,,,,,\r\n2,9,1,B,,moved,,,,,,,\r\n");
    // Station and overflow number together form the reference. Changing the station of row 1 from
    // 9 to 7 gives 7 and 1, which row 0 already has. Duplicates have their own box text.
    QTest::newRow("duplicate reference")
        << QStringList{s("1,0,7"), s("1,4,x")}
        << s("Duplicate(s) encountered.\nThese changes cannot be enrolled.")
        << s("Duplicate ReferenceId: 7 , 1\nChange: 2 -> 7 1 x\n") << s("");
    // For a cell that cannot be sent, the box holds only the row and its column, with no Change
    // line, unlike the unknown station and the duplicate.
    QTest::newRow("double quote") << QStringList{s("1,4,a\"b")} << notEnrolled
                                  << s("Row 2: The column MEASURE LOCATION cannot hold a double "
                                       "quote.\n")
                                  << s("");
    QTest::newRow("letters in a coordinate")
        << QStringList{s("1,5,155000a")} << notEnrolled
        << s("Row 2: RD-X: \"155000a\" is not a number\n") << s("");
    QTest::newRow("letters in the coefficient")
        << QStringList{s("1,9,hoog")} << notEnrolled
        << s("Row 2: COEFFICIENT: \"hoog\" is not a number\n") << s("");
    // The list travels as Latin-1, which ends at U+00FF. U+2116 lies beyond it and would be lost
    // in the conversion, so the row is refused.
    QTest::newRow("outside Latin-1")
        << QStringList{s("1,4,Sluis \u2116 3")} << notEnrolled
        << s("Row 2: MEASURE LOCATION: the character \"\u2116\" cannot be sent (only Latin-1 "
             "characters can)\n")
        << s("");
    // The box names a point by station, overflow number and location, not by the changed cell, so
    // the coordinate is seen only in the line sent.
    QTest::newRow("a coordinate that reads")
        << QStringList{s("1,5,155000.5")}
        << s("The following changes will be enrolled.\nAre you sure?")
        << s("Change: 2 -> 9 1 second\n")
        << s("1,7,1,A,,first,,,,,,,\r\n2,9,1,B,,second,155000.5,,,,,,\r\n");
    // Read without its blanks, as it is sent.
    QTest::newRow("a coordinate with blanks")
        << QStringList{s("1,5, 155000.5 ")}
        << s("The following changes will be enrolled.\nAre you sure?")
        << s("Change: 2 -> 9 1 second\n")
        << s("1,7,1,A,,first,,,,,,,\r\n2,9,1,B,,second,155000.5,,,,,,\r\n");
}

void tst_CIWEditor::enrolsTheWholeListAfterACheck()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, box);
    QFETCH(QString, listed);
    QFETCH(QString, sent);
    CiwEditorFixture f;
    for (const QString &edit : qAsConst(edits)) {
        const QStringList parts = edit.split(QLatin1Char(','));
        f.set(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2));
    }
    // Asked before the enrolment, and true for edits that will be refused too: unsent means typed,
    // not valid.
    QCOMPARE(unsentedits::has(f.editor.get()), !edits.isEmpty());
    const QStringList shown = f.enrol();
    if (listed.isEmpty()) {
        // With nothing to enrol there is a message and no list, so the text is found with the
        // prompter.
        QCOMPARE(f.prompter.messages().value(0), box);
    } else {
        QCOMPARE(shown.value(0), box);
        QCOMPARE(shown.value(1), listed);
    }
    QTRY_COMPARE(f.link.sent(), sent.isEmpty() ? QStringList() : QStringList{sent});
    // A sent save locks the button until its answer; a refused one leaves it free so that the user
    // can correct the row and try again.
    QCOMPARE(f.button("enrollButton")->isEnabled(), sent.isEmpty());
    QCOMPARE(f.link.progressRestarts, sent.isEmpty() ? 0 : 1);
}

void tst_CIWEditor::listsTwentyLinesButEveryUnknownStationBlocks()
{
    CiwEditorFixture f;
    QByteArray list;
    // The overflow number follows k, so the 30 references at station 7 all differ and no duplicate
    // gets in the way.
    for (int k = 1; k <= 30; ++k)
        list += QByteArray::number(k) + ",7," + QByteArray::number(k) + ",A,,here,,,,,,,\r\n";
    f.editor->responseCIWInfo(0, list);
    for (int row = 0; row < 25; ++row)
        f.set(row, 4, s("there"));
    QStringList shown = f.enrol(QMessageBox::No);
    QCOMPARE(shown.value(1).count(s("Change: ")), 20);
    // 25 rows changed and 20 are listed; the dots stand for the remaining 5.
    QVERIFY(shown.value(1).endsWith(s("Change: 20 -> 7 20 there\n...\n")));
    QVERIFY(f.link.sent().isEmpty());

    // Row 30 lies past the listed lines; its unknown station still blocks.
    f.set(29, 0, s("12"));
    shown = f.enrol();
    QCOMPARE(shown.value(0), s("Error(s) encountered.\nThese changes cannot be enrolled."));
    QVERIFY(f.link.sent().isEmpty());
}

// The stations are configurations there; the record map is empty.
void tst_CIWEditor::xmlModeKnowsItsStations()
{
    CiwEditorFixture f;
    xmlstationstore::fill(f.store);
    const QString server = s("1,1,1,A,,first,,,,,,,\r\n2,4,1,B,,second,,,,,,,\r\n");
    // Replaces the fixture's list without a question, since nothing has been edited yet.
    f.editor->responseCIWInfo(0, server.toLatin1());
    f.set(1, 4, s("moved"));
    f.set(2, 0, s("3"));
    f.set(2, 1, s("2"));
    QStringList shown = f.enrol();
    QCOMPARE(shown.value(0), s("The following changes will be enrolled.\nAre you sure?"));
    // The added point has no location, which leaves the blank after its overflow number at the end
    // of the line.
    QCOMPARE(shown.value(1), s("Change: 2 -> 4 1 moved\nAdd: 3 -> 3 2 \n"));
    QTRY_COMPARE(f.link.sent(), QStringList{s("1,1,1,A,,first,,,,,,,\r\n2,4,1,B,,moved,,,,,,,\r\n"
                                              "3,3,2,,,,,,,,,,\r\n")});

    // A station no configuration holds still blocks.
    f.editor->responseCIWInfo(0, server.toLatin1());
    // The fixture gave the store a record for station 7, but in this mode only a configuration
    // makes a station known.
    f.set(0, 0, s("7"));
    shown = f.enrol();
    QCOMPARE(shown.value(0), s("Error(s) encountered.\nThese changes cannot be enrolled."));
    // Only the start is compared, because errors come before the listed changes.
    QVERIFY(shown.value(1).startsWith(s("Unknown Station in row: 1 7 1 first\n")));
    // The one save is that of the first enrolment; the refused one added none.
    QCOMPARE(f.link.sent().size(), 1);
}

void tst_CIWEditor::loadsAFileByRecordNumber()
{
    CiwEditorFixture f;
    QTemporaryDir folder;
    const QString path = folder.filePath(s("ciw.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A header, CR LF and LF line ends, a short line, a line of 12 fields on line 5.
        file.write("RECORDNR,RTU REF,OVERFLOW NR,COMMUNITY,AREA,MEASURE LOCATION,RD-X,RD-Y,"
                   "TRESHOLD HEIGHT MNAP,TRESHOLD WIDTH MNAP,COEFFICIENT,MEASURE PARAMETER,"
                   "EQUIPMENT NR\r\n1,7,1,A,,\"Dijk 4, noord\",,,,,,,\r\n\n2,7,2,A,,b,,,,,,,\n"
                   "3,7,3,A,,c,,,,,,\r\n5,9,1,\xe9,,e,,,,,,,\r\n");
    }
    f.prompter.answerPath(path);
    f.editor->Openen();
    // The comma inside the quotes does not split the field, and the quotes are gone from the cell.
    QCOMPARE(f.cell(0, 4), s("Dijk 4, noord"));
    QCOMPARE(f.cell(1, 4), s("b"));
    // The line with 12 fields is left out as a whole, so row 2 stays empty while the good lines
    // around it are loaded.
    QCOMPARE(f.cell(2, 4), s(""));
    // Record 5 goes to row 4 although it is only the fourth record line in the file. The byte E9
    // is read as Latin-1.
    QCOMPARE(f.cell(4, 2), s("é"));
    // The number is that of the line in the file, with the header and the blank line counted:
    // header 1, record 1 on 2, blank 3, record 2 on 4, the short record on 5.
    QCOMPARE(f.prompter.messages(), QStringList{s("Error reading file. Errors encountered on: 5")});

    // A missing file leaves the table as it was.
    f.prompter.clear();
    f.prompter.answerDialog(QMessageBox::Discard); // the loaded rows are not enrolled
    f.prompter.answerPath(folder.filePath(s("gone.csv")));
    f.editor->Openen();
    QCOMPARE(f.prompter.messages().value(1),
             s("File does not exist: ") + folder.filePath(s("gone.csv")));
    QCOMPARE(f.cell(1, 4), s("b"));

    // More lines than rows grow the table; reload shrinks it again.
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int k = 1; k <= 1500; ++k)
            file.write(QByteArray::number(k) + ",7," + QByteArray::number(k) + ",,,,,,,,,,\r\n");
    }
    // The rows of the first file are still unsent, so the question comes before the file is chosen
    // and its answer is queued first.
    f.prompter.answerDialog(QMessageBox::Discard);
    f.prompter.answerPath(path);
    f.editor->Openen();
    QCOMPARE(f.editor->model()->rowCount(), 1500);
    QCOMPARE(f.cell(1499, 1), s("1500"));
    // No list arrives between the load and this call: the rows come back from the editor's copy of
    // the server's list, and the table returns to its default length.
    f.editor->resetTableView();
    QCOMPARE(f.editor->model()->rowCount(), konfex::CIWEditor::defaultRowCount);
    QCOMPARE(f.cell(1, 4), s("second"));
}

void tst_CIWEditor::savesTheRowsAsACsvFile()
{
    CiwEditorFixture f;
    QTemporaryDir folder;
    // Row 3 has a station but no overflow number and is exported as record 4. Row 2 is empty and
    // gets no line, so the record numbers in the file may skip.
    f.set(3, 0, s("9"));
    f.set(3, 4, s("a, b"));
    f.prompter.answerPath(folder.filePath(s("points")));
    f.editor->Bewaren();
    // The name was given without an extension, and .csv is added to it.
    const QString path = folder.filePath(s("points.csv"));
    QCOMPARE(f.prompter.messages(), QStringList{s("File saved: ") + path});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared as bytes, which also pins the CR LF line ends and the quotes around the text with a
    // comma.
    QCOMPARE(file.readAll(),
             QByteArray("RECORDNR,RTU REF,OVERFLOW NR,COMMUNITY,AREA,MEASURE LOCATION,RD-X,RD-Y,"
                        "TRESHOLD HEIGHT MNAP,TRESHOLD WIDTH MNAP,COEFFICIENT,MEASURE PARAMETER,"
                        "EQUIPMENT NR\r\n1,7,1,A,,first,,,,,,,\r\n2,9,1,B,,second,,,,,,,\r\n"
                        "4,9,,,,\"a, b\",,,,,,,\r\n"));

    // A row the line cannot carry is named and nothing is written.
    f.set(3, 4, s("a \"b\""));
    f.prompter.clear();
    // Refused before a file is asked for: no answer is scripted for one.
    f.editor->Bewaren();
    QVERIFY2(f.prompter.messages().value(0).contains(s("Row 4:")),
             qPrintable(f.prompter.messages().value(0)));
    QVERIFY(!QFile::exists(folder.filePath(s("other.csv"))));

    f.editor->clearTableView();
    f.prompter.clear();
    f.editor->Bewaren();
    QCOMPARE(f.prompter.messages(), QStringList{s("Nothing to export")});
}

void tst_CIWEditor::anAnswerAsksBeforeItDropsUnsentEdits()
{
    CiwEditorFixture f;
    f.set(0, 4, s("mine"));
    QVERIFY(unsentedits::has(f.editor.get()));
    const QByteArray changed("1,7,1,A,,theirs,,,,,,,\r\n2,9,1,B,,second,,,,,,,\r\n");

    f.prompter.answerDialog(QMessageBox::No);
    f.editor->responseCIWInfo(0, changed);
    QCOMPARE(f.prompter.questions().size(), 1);
    QCOMPARE(f.cell(0, 4), s("mine"));
    // The copy is keyed by record number and takes the new list even when the user keeps the
    // edits, so later changes are measured against what the server holds now.
    QCOMPARE(f.editor->serverCopy().value(1).measureLocation(), s("theirs"));
    QVERIFY(unsentedits::has(f.editor.get()));

    f.prompter.answerDialog(QMessageBox::Yes);
    // The edit was kept, so the next list asks again. Level 1 marks it as packed, hence qCompress.
    f.editor->responseCIWInfo(1, qCompress(changed));
    QCOMPARE(f.cell(0, 4), s("theirs"));
    QVERIFY(!unsentedits::has(f.editor.get()));

    // Without edits the answer is taken at once; one that does not unpack changes nothing.
    f.prompter.clear();
    f.editor->responseCIWInfo(0, QByteArrayLiteral("1,7,1,A,,again,,,,,,,\r\n"));
    QCOMPARE(f.cell(0, 4), s("again"));
    f.editor->responseCIWInfo(1, QByteArrayLiteral("not packed"));
    QCOMPARE(f.cell(0, 4), s("again"));
    QCOMPARE(f.prompter.questions().size(), 1);
}

void tst_CIWEditor::anAnswerKeepsACellBeingTypedIn()
{
    CiwEditorFixture f;
    QVERIFY(keytyping::showActive(f.editor.get()));
    auto *view = f.editor->findChild<QTableView *>();
    // Opens a cell editor by keyboard; the typed text is not yet in the model when the list
    // arrives.
    view->setCurrentIndex(f.editor->model()->index(1, 4));
    QVERIFY(keytyping::press(Qt::Key_F2));
    QVERIFY(keytyping::type(s("third")));

    // The list comes again (asked for after a save) while the cell is typed in.
    f.prompter.answerDialog(QMessageBox::No);
    f.editor->responseCIWInfo(0, QByteArrayLiteral("1,7,1,A,,theirs,,,,,,,\r\n"
                                                   "2,9,1,B,,second,,,,,,,\r\n"));

    QCOMPARE(f.prompter.questions().size(), 1);
    // The open cell is taken along as an unsent edit, which is why there was a question at all.
    // Row 0 was left alone and takes the server's text even though the answer was No.
    QCOMPARE(f.cell(1, 4), s("third"));
    QCOMPARE(f.cell(0, 4), s("theirs"));
    QVERIFY(unsentedits::has(f.editor.get()));
}

void tst_CIWEditor::aSavedListIsAskedForAgain()
{
    CiwEditorFixture f;
    f.set(1, 4, s("moved"));
    f.enrol();
    QVERIFY(!f.button("enrollButton")->isEnabled());
    // A save that failed leaves the rows as unsent edits.
    f.editor->responseSaveCiwInfo(s("CIWInfo"), -2);
    QVERIFY(f.button("enrollButton")->isEnabled());
    QVERIFY(unsentedits::has(f.editor.get()));
    // Still only the request made on opening: a failed save does not ask for the list again.
    QTRY_COMPARE(f.link.asked(), 1);
    f.enrol();
    f.editor->responseSaveCiwInfo(s("CIWInfo"), 1);
    // The request that follows a successful save is queued and goes out here.
    QCoreApplication::processEvents();
    QTRY_COMPARE(f.link.asked(), 2);
    // The saved rows are no edits of the user's: the list asked for after the save is taken
    // without a question.
    QVERIFY(!unsentedits::has(f.editor.get()));
    f.prompter.clear();
    f.editor->responseCIWInfo(0, QByteArrayLiteral("1,7,1,A,,first,,,,,,,\r\n"
                                                   "2,9,1,B,,moved,,,,,,,\r\n"
                                                   "3,7,2,C,,third,,,,,,,\r\n"));
    QVERIFY(f.prompter.questions().isEmpty());
    QCOMPARE(f.cell(2, 4), s("third"));

    // What was typed after a save was sent is still asked about.
    f.set(1, 4, s("again"));
    f.enrol();
    // Typed between sending and answer, so it was not part of the save. The answer confirms only
    // what was sent, and row 0 stays an edit.
    f.set(0, 4, s("typed since"));
    f.editor->responseSaveCiwInfo(s("CIWInfo"), 1);
    QVERIFY(unsentedits::has(f.editor.get()));
    f.prompter.clear();
    f.prompter.answerDialog(QMessageBox::No);
    f.editor->responseCIWInfo(0, QByteArrayLiteral("1,7,1,A,,first,,,,,,,\r\n"
                                                   "2,9,1,B,,again,,,,,,,\r\n"));
    QCOMPARE(f.prompter.questions().size(), 1);
    QCOMPARE(f.cell(0, 4), s("typed since"));
}

void tst_CIWEditor::aCellLeftWithoutTypingIsNoEdit()
{
    CiwEditorFixture f;
    // Counted without the record number: " 1.5" is field 8 of the line when counting from 0, and
    // thus column 7.
    constexpr int thresholdHeight = 7;
    f.editor->responseCIWInfo(0, QByteArrayLiteral("1,7,1,A,,first,,, 1.5,,,,\r\n"));
    QCOMPARE(f.cell(0, thresholdHeight), s(" 1.5"));
    // A cell editor left without typing gives the cell's own text back.
    f.set(0, thresholdHeight, f.cell(0, thresholdHeight));
    // Text equal to the cell's own is left as it is. Trimmed to "1.5" it would differ from the
    // server's " 1.5" and the untouched row would count as edited.
    QCOMPARE(f.cell(0, thresholdHeight), s(" 1.5"));
    QVERIFY(!unsentedits::has(f.editor.get()));
    // Typed, the number goes without its blanks.
    f.set(0, thresholdHeight, s(" 2.5 "));
    QCOMPARE(f.cell(0, thresholdHeight), s("2.5"));
    QVERIFY(unsentedits::has(f.editor.get()));
}

void tst_CIWEditor::aListDuringASaveTakesTheRowsLeftAlone()
{
    CiwEditorFixture f;
    f.set(1, 4, s("moved"));
    f.enrol();
    // The server's list comes before the save's answer; another window added point 3.
    f.prompter.clear();
    // Row 1 still reads "second" here, since the save has not been answered. The list must neither
    // raise a question over that row nor put the old text back.
    f.editor->responseCIWInfo(0, QByteArrayLiteral("1,7,1,A,,first,,,,,,,\r\n"
                                                   "2,9,1,B,,second,,,,,,,\r\n"
                                                   "3,7,2,C,,third,,,,,,,\r\n"));
    QVERIFY(f.prompter.questions().isEmpty()); // what the save sent is no unsent edit
    QCOMPARE(f.cell(1, 4), s("moved"));        // shown until the save's answer
    QCOMPARE(f.cell(2, 4), s("third"));
    f.editor->responseSaveCiwInfo(s("CIWInfo"), 1);
    QVERIFY(!unsentedits::has(f.editor.get()));

    // Kept edits stay over a list; the rows nobody touched follow it and are not sent back.
    f.set(0, 4, s("mine"));
    f.prompter.answerDialog(QMessageBox::No);
    f.editor->responseCIWInfo(0, QByteArrayLiteral("1,7,1,A,,first,,,,,,,\r\n"
                                                   "2,9,1,B,,later,,,,,,,\r\n"
                                                   "3,7,2,C,,third,,,,,,,\r\n"));
    QCOMPARE(f.prompter.questions().size(), 1);
    QCOMPARE(f.cell(0, 4), s("mine"));
    // The No keeps only what the user typed. Row 1 was confirmed by the save, so it takes the
    // server's newer text.
    QCOMPARE(f.cell(1, 4), s("later"));
    const QStringList shown = f.enrol(QMessageBox::No);
    // The blank after the number keeps "Change: 1 " from matching rows such as 10 or 12. Row 2
    // must be missing: had it kept "moved", this enrolment would have undone the server's change.
    QVERIFY2(shown.value(1).contains(s("Change: 1 ")) && !shown.value(1).contains(s("Change: 2 ")),
             qPrintable(shown.join(s(" | "))));
}

void tst_CIWEditor::aSaveCutOffByTheLinkLeavesItsRowsUnsent()
{
    CiwEditorFixture f;
    f.set(1, 4, s("moved"));
    f.enrol();
    QVERIFY(!f.button("enrollButton")->isEnabled());
    // The link goes before the save's answer: no answer will come.
    QVERIFY(f.link.dropLink());
    // The lost link ends the wait for the answer, so the rows can be enrolled again; otherwise the
    // button would stay locked.
    QVERIFY(f.button("enrollButton")->isEnabled());
    QVERIFY(unsentedits::has(f.editor.get()));
    // A list that comes later is the server's: the row it never confirmed is asked about as an
    // unsent edit, and let go it shows the server's value.
    f.prompter.clear();
    // Yes gives up the unconfirmed row in favour of the server's list.
    f.prompter.answerDialog(QMessageBox::Yes);
    f.editor->responseCIWInfo(0, QByteArrayLiteral("1,7,1,A,,first,,,,,,,\r\n"
                                                   "2,9,1,B,,second,,,,,,,\r\n"));
    QCOMPARE(f.prompter.questions().size(), 1);
    QCOMPARE(f.cell(1, 4), s("second"));
    QVERIFY(!unsentedits::has(f.editor.get()));
    // Without a connection an enrolment sends nothing and waits for no answer.
    f.set(1, 4, s("again"));
    f.enrol();
    // Had the editor begun to wait, the button would now be locked with no answer on its way.
    QVERIFY(f.button("enrollButton")->isEnabled());
    QVERIFY(unsentedits::has(f.editor.get()));
}

void tst_CIWEditor::pointNamesShowAsPlainText_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // The two rows reach the two kinds of box: a valid coordinate in column 5 leads to the
    // confirmation, the unknown station 12 in column 0 to the refusal.
    QTest::newRow("asked to confirm") << 5 << s("155000.5");
    QTest::newRow("refused, unknown station") << 0 << s("12");
}

void tst_CIWEditor::pointNamesShowAsPlainText()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    // A name as the server could hand it: shown as rich text, it would load a local file.
    const QString markup = s("<img src=/etc/passwd><b>x</b>");
    CiwEditorFixture f;
    // The markup holds no comma or quote, so it stays one field and becomes the location of record
    // 1.
    f.editor->responseCIWInfo(0, "1,7,1,A,," + markup.toLatin1() + ",,,,,,,\r\n");
    // The row must be changed to be listed, and only a listed row brings its location into the
    // box.
    f.set(0, column, text);
    QList<ShownLabel> labels;
    f.prompter.answerDialog(keepShownLabels(&labels, QMessageBox::No));
    f.editor->Doorvoeren();

    // The first label is the box's text, the second the informative text with the listed point.
    QCOMPARE(labels.size(), 2);
    QVERIFY(labels.at(1).first.contains(markup));
    // A label left on automatic format would treat text that looks like markup as rich text, so
    // both labels must be set to plain text explicitly.
    for (const auto &label : qAsConst(labels))
        QCOMPARE(label.second, Qt::PlainText);
    QVERIFY(f.link.sent().isEmpty());
}

QTEST_MAIN(tst_CIWEditor)
#include "tst_ciweditor.moc"
