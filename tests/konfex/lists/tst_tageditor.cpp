// Copyright (c) Vistrel developers
// The tag list editor: rows by record number, tag list files, rights, and the enrolment from the
// confirmation to the request the server receives.
#include "lists/tageditor.h"
#include "lists/tagtablemodel.h"

#include "wire/framereader.h"

#include "keytyping.h"
#include "celltyping.h"
#include "fieldinventory.h"
#include "relaybench.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The request number by which received() and waitForRequests() pick the tag lists out of
// everything the server was sent.
constexpr quint16 tagListRequest = 161;
constexpr int tagPrivilege = 34;
constexpr int readBit = 1;
// Holds the read bit and one bit more, so a link built without the write right still grants
// reading.
constexpr int readAndWrite = 3;

/// What the tag editor is handed; the user may write tags unless told otherwise.
class EditorLink : public RelayBench
{
public:
    explicit EditorLink(bool write = true) { grant(tagPrivilege, write ? readAndWrite : readBit); }

    /// The tag lists the server received, each as "station|force|list".
    QStringList received() const
    {
        QStringList lists;
        for (const fake::ReceivedRequest &request : requests(tagListRequest)) {
            wire::FrameReader reader = request.reader();
            // Each read moves the reader on, so the five fields must be read in exactly this
            // order, those that are merely checked included.
            const qint16 ref = reader.readInt16();
            const qint16 station = reader.readInt16();
            const quint16 force = reader.readUInt16();
            const qint16 level = reader.readInt16();
            const QByteArray list = reader.readByteArray();
            // A wrong reference or level replaces the whole result by one text, so the comparison
            // in the test fails and shows why.
            if (ref != mainRef || level != 0)
                return {QStringLiteral("unexpected reference or level")};
            // The list is appended after the last arg() call, so a percent sign followed by a
            // digit in a tag is not taken for a placeholder. A forced list for station 7 starts
            // with "7|1|".
            lists << QStringLiteral("%1|%2|").arg(station).arg(force) + QString::fromLatin1(list);
        }
        return lists;
    }
};

// Builds a tag whose texts follow from its number: 3 gives record "3", item "003" and description
// "Tag 3". An empty description also gives the default, so this helper cannot make a tag without
// one.
TagRecord editorTag(int number, const QString &description = {})
{
    TagRecord tag;
    tag.setRecordNr(QString::number(number));
    tag.setRtuName(s("Gemaal"));
    tag.setItem(QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')));
    tag.setSubItem(s("LEVEL"));
    tag.setDescription(description.isEmpty() ? s("Tag %1").arg(number) : description);
    return tag;
}

/// The DESCRIPTION column of the tag list.
constexpr int descriptionColumn = 13;

// Reads the text through the model and not through the view, so it also works while the table is
// disabled or was never shown.
QString cell(const TagEditor &editor, int row, int column)
{
    return editor.model()->index(row, column).data().toString();
}

// Builds one line of a tag file without a line end. The default of 61 fields is the 60 columns of
// the table plus a closing "0". Nothing is quoted here, so a caller who wants a comma inside a
// field passes the quotes as well. At least 14 fields are needed, since the description goes to
// index 13.
QString tagLine(const QString &first, const QString &rtuName, const QString &description,
                int fields = 61)
{
    QStringList parts;
    for (int i = 0; i < fields; ++i)
        parts << QString();
    parts[0] = first;
    parts[1] = rtuName;
    parts[13] = description;
    parts.last() = QStringLiteral("0");
    return parts.join(QLatin1Char(','));
}

} // namespace

// Drives the editor through its buttons and its model, with a scripted prompter in place of the
// user and a bench in place of the server. Answers are queued before a click, because the dialogs
// come up while the click is handled. Record n stands in row n - 1, so row 2 in the code is "Row
// 3" in a message. The host is declared before the editor or its parent widget, so that the relay
// outlives the editor that points to it.
class tst_TagEditor : public QObject
{
    Q_OBJECT
private slots:
    void reloadPutsTagsInTheRowsOfTheirNumbers();
    void loadsTagFiles_data();
    void loadsTagFiles();
    void savesWhatItLoads();
    void refusesToSaveARowTheWriterRefuses();
    void withoutTheRightOnlyReloadAndTypingWork();
    void enrolsTheWholeTable_data();
    void enrolsTheWholeTable();
    void refusesDuplicatesAndPendingActions();
    void anEnrolmentWithoutLinkLeavesTheTableOpen();
    void staysLockedOnlyWhileActionsArePending();
    void refusesBadTypedCellsBeforeSending();
    void aGoodValueOfEveryColumnIsSent();
    void refreshAsksBeforeDroppingEdits();
    void theServersTagsKeepUnsentEdits();
    void theServersTagsKeepACellBeingTypedIn();
    void storedNumbersKeepTheirBlanksUntilTyped();
    void theServersFormOfWhatWasSentIsNoEdit();
    void anEnrolmentCutOffByTheLinkIsUnsentAgain();
    void aFileThatCannotBeReadKeepsTheTable_data();
    void aFileThatCannotBeReadKeepsTheTable();
    void aStoredSetpointOfTwoTravelsInAFreeRow();
    void typedCellsTravelAsTheRecordReadsThem_data();
    void typedCellsTravelAsTheRecordReadsThem();
};

void tst_TagEditor::reloadPutsTagsInTheRowsOfTheirNumbers()
{
    EditorLink host;
    TagEditor editor({editorTag(1), editorTag(2), editorTag(5)}, 7, s("Gemaal"), &host.relay,
                     nullptr);
    // Watches the model for as long as it lives and fails the test if the model breaks the rules
    // of Qt's item models.
    QAbstractItemModelTester tester(editor.model());
    // The table has 1024 rows however few tags there are. Tag 5 stands in row 4, and row 2, which
    // no tag claims, shows record number 0 and empty texts.
    QCOMPARE(editor.model()->rowCount(), 1024);
    QCOMPARE(editor.model()->columnCount(), 60);
    QCOMPARE(cell(editor, 4, 13), s("Tag 5"));
    QCOMPARE(cell(editor, 2, 0), s("0"));
    QCOMPARE(cell(editor, 2, 13), QString());
    // Two columns carry the same heading, so a heading does not identify a column; the tests go by
    // number.
    QCOMPARE(editor.model()->headerData(49, Qt::Horizontal).toString(), s("DATA TYPE"));
    QCOMPARE(editor.model()->headerData(56, Qt::Horizontal).toString(), s("DATA TYPE"));

    // One record number above 1024 stretches the table to that number, and resetting it must not
    // shrink it back.
    TagEditor longer({editorTag(1500)}, 7, s("Gemaal"), &host.relay, nullptr);
    QCOMPARE(longer.model()->rowCount(), 1500);
    QCOMPARE(longer.rowLimit(), 1500);
    QCOMPARE(cell(longer, 1499, 13), s("Tag 1500"));
    // The slot is called by its name, so renaming it still compiles and fails here at run time.
    QVERIFY(QMetaObject::invokeMethod(&longer, "resetTableView"));
    QCOMPARE(longer.model()->rowCount(), 1500);

    int free = -1;
    // Tags 1 and 2 hold rows 0 and 1, so row 2 is the first free one, although tag 5 stands
    // further down.
    QVERIFY(editor.findFreeRow(free, -1));
    QCOMPARE(free, 2);
}

void tst_TagEditor::loadsTagFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // What the error message lists after its fixed text; empty means that no message at all may
    // appear.
    QTest::addColumn<QString>("errors");

    const QString description = s("Niveau");
    const QByteArray line3 = tagLine(s("3"), s("Put"), description).toLatin1();
    QTest::newRow("CR LF lines") << (line3 + "\r\n") << 2 << 13 << description << QString();
    // The cell checked comes from the second line, so the test fails if a bare line feed does not
    // end the first.
    QTest::newRow("LF lines are lines too")
        << (line3 + "\n" + tagLine(s("4"), s("Put"), s("Vier")).toLatin1() + "\n") << 3 << 13
        << s("Vier") << QString();
    // The name filled in is the one handed to the editor's constructor in loadsTagFiles().
    QTest::newRow("empty RTUNAME takes the station's name")
        << (tagLine(s("3"), QString(), description).toLatin1() + "\r\n") << 2 << 1 << s("Gemaal")
        << QString();
    // The quotes keep the comma inside the field and are gone from the cell. Split at that comma,
    // the description would move one column on.
    QTest::newRow("quoted RTUNAME with a comma")
        << (tagLine(s("3"), s("\"A,B\""), description).toLatin1() + "\r\n") << 2 << 1 << s("A,B")
        << QString();
    // The ten characters too many are dropped without a message, but the cell is marked through
    // cutRole, as loadsTagFiles() checks.
    QTest::newRow("a field of 60 characters keeps 50")
        << (tagLine(s("3"), s("Put"), QString(60, QLatin1Char('x'))).toLatin1() + "\r\n") << 2
        << 13 << QString(50, QLatin1Char('x')) << QString();
    // Record 1025 would need row 1024, one past the last. A file does not lengthen the table, so
    // the last row, 1023, stays empty.
    QTest::newRow("record 1025 is dropped without a message")
        << (tagLine(s("1025"), s("Put"), description).toLatin1() + "\r\n") << 1023 << 0 << s("0")
        << QString();
    // Of the five lines only "word" is reported, and as 3: the comment and the record with number
    // 0 before it count as lines. The short lines "x" and "ab" pass without a report.
    QTest::newRow("comments and empty records are skipped, words reported")
        << QByteArray(";a,b,c\r\n0,b,c\r\nword,b,c\r\nx\r\nab\r\n") << 0 << 0 << s("0")
        << s("3");
    // The sharp s is a single byte in the file, which would not survive being read as UTF-8.
    QTest::newRow("Latin-1 text")
        << (tagLine(s("1"), s("Put"), s("Maß")).toLatin1() + "\r\n") << 0 << 13 << s("Maß")
        << QString();
}

void tst_TagEditor::loadsTagFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, errors);
    QTemporaryDir folder;
    const QString path = folder.filePath(s("tags.csv"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Closing writes the buffered bytes out; the editor opens the same path on its own.
    out.close();

    EditorLink host;
    // The editor starts with a tag in row 0, so that the check below can see the table being
    // cleared.
    TagEditor editor({editorTag(1)}, 7, s("Gemaal"), &host.relay, nullptr);
    ScriptedPrompter prompter;
    prompter.answerPath(path);
    editor.findChild<QPushButton *>(s("loadButton"))->click();
    QCOMPARE(cell(editor, row, column), text);
    // The load clears the table first: the server's tag 1 is gone unless the file holds it.
    if (row != 0)
        QCOMPARE(cell(editor, 0, 0), s("0"));
    const QStringList messages = prompter.messages();
    if (errors.isEmpty())
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(s("; "))));
    else
        QCOMPARE(messages, QStringList{s("Error reading file. Errors encountered on: ") + errors});
    // Only the row with the overlong field expects a text of 50 characters, so the length stands
    // for "was cut". A new data row whose field is exactly 50 characters long would need a column
    // of its own for this.
    const bool cut = text.size() == 50;
    QCOMPARE(editor.model()->index(row, column).data(TagTableModel::cutRole).toBool(), cut);
}

void tst_TagEditor::savesWhatItLoads()
{
    QTemporaryDir folder;
    EditorLink host;
    // The comma in the second description forces the writer to quote it, so saving and loading
    // test the quoting from both sides.
    TagEditor editor({editorTag(1), editorTag(3, s("Niveau, kelder"))}, 7, s("Gemaal"), &host.relay,
                     nullptr);
    ScriptedPrompter prompter;
    // The extension is accepted in capitals and the name kept as given; further down a name
    // without extension gets ".csv".
    prompter.answerPath(folder.filePath(s("saved.CSV")));
    editor.findChild<QPushButton *>(s("saveButton"))->click();
    QCOMPARE(prompter.messages(), QStringList{s("File saved: ") + folder.filePath(s("saved.CSV"))});
    QFile saved(folder.filePath(s("saved.CSV")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = saved.readAll().split('\n');
    // One heading, 1024 rows with the empty ones included, and the empty piece that split() leaves
    // after the last line feed.
    QCOMPARE(lines.size(), 1 + 1024 + 1);
    QVERIFY(lines.first().startsWith("RECORDNR,RTUNAME,"));
    // Splitting at the line feed alone leaves the carriage return on each line, which shows that
    // lines end in both.
    QVERIFY(lines.first().endsWith(",CLOSING_0\r"));
    QVERIFY(lines.at(3).contains("\"Niveau, kelder\""));

    // Drops the "File saved" message, so that the later check for no messages speaks of the load
    // alone.
    prompter.clear();
    prompter.answerPath(folder.filePath(s("saved.CSV")));
    // With the table emptied, the values compared below can come from nowhere but the file.
    QVERIFY(QMetaObject::invokeMethod(&editor, "clearTableView"));
    editor.findChild<QPushButton *>(s("loadButton"))->click();
    QVERIFY(prompter.messages().isEmpty());
    QCOMPARE(cell(editor, 2, 13), s("Niveau, kelder"));
    // The item keeps its leading zeros, so it goes through the file as text and not as a number.
    QCOMPARE(cell(editor, 0, 2), s("001"));

    prompter.answerPath(folder.filePath(s("plain")));
    editor.findChild<QPushButton *>(s("saveButton"))->click();
    QVERIFY(QFile::exists(folder.filePath(s("plain.csv"))));
}

void tst_TagEditor::refusesToSaveARowTheWriterRefuses()
{
    QTemporaryDir folder;
    EditorLink host;
    // Quotes inside a text are what the writer refuses. The tag is in row 1 of the model and the
    // message counts from 1, hence "Row 2:".
    TagEditor editor({editorTag(1), editorTag(2, s("a \"quoted\" word"))}, 7, s("Gemaal"),
                     &host.relay, nullptr);
    ScriptedPrompter prompter;
    // Refused before a file is asked for: no answer is scripted for one.
    editor.findChild<QPushButton *>(s("saveButton"))->click();
    QCOMPARE(prompter.messages().size(), 1);
    QVERIFY(prompter.messages().first().contains(s("Row 2:")));
    QVERIFY(!QFile::exists(folder.filePath(s("refused.csv"))));
}

void tst_TagEditor::withoutTheRightOnlyReloadAndTypingWork()
{
    EditorLink host(false);
    TagEditor editor({editorTag(1)}, 7, s("Gemaal"), &host.relay, nullptr);
    for (const char *name : {"loadButton", "saveButton", "enrollButton"})
        QVERIFY(!editor.findChild<QPushButton *>(QLatin1String(name))->isEnabled());
    QVERIFY(editor.findChild<QPushButton *>(s("reloadButton"))->isEnabled());
    // Without the write right the table offers no actions either, so disabling the buttons alone
    // would not do.
    QVERIFY(editor.findChild<QTableView *>(s("tableWidget"))->actions().isEmpty());
    // Cells can still be changed in the table; what is missing is a way to save or send them.
    QVERIFY(editor.model()->setData(editor.model()->index(0, 13), s("typed")));
    QCOMPARE(cell(editor, 0, 13), s("typed"));
}

void tst_TagEditor::enrolsTheWholeTable_data()
{
    QTest::addColumn<int>("confirmation");
    QTest::addColumn<QString>("choice");
    // The start of what the server must receive, station and force flag: "7|1|" is station 7,
    // forced. Empty means that nothing may be sent.
    QTest::addColumn<QString>("sent");

    QTest::newRow("force") << int(QMessageBox::Yes) << s("Force apply changes") << s("7|1|");
    QTest::newRow("only if necessary")
        << int(QMessageBox::Yes) << s("Only apply changes if necessary") << s("7|0|");
    // The choice is scripted here but never asked for, as the first question already ends the
    // enrolment.
    QTest::newRow("no") << int(QMessageBox::No) << s("Force apply changes") << QString();
    QTest::newRow("choice cancelled") << int(QMessageBox::Yes) << QString() << QString();
}

void tst_TagEditor::enrolsTheWholeTable()
{
    QFETCH(int, confirmation);
    QFETCH(QString, choice);
    QFETCH(QString, sent);
    EditorLink host;
    QVERIFY(host.connect());
    QWidget area;
    // The parent widget owns the editor, so the plain pointer needs no delete and is valid until
    // the end of the test.
    auto *editor = new TagEditor({editorTag(1), editorTag(12)}, 7, s("Gemaal"), &host.relay, &area);
    QSignalSpy unsent(editor, &TagEditor::unsentEditsChanged);
    editor->model()->setData(editor->model()->index(11, 13), s("Veranderd"));
    // takeFirst() also removes the signal from the spy, so the check at the end sees the next one,
    // which reports false.
    QCOMPARE(unsent.takeFirst(), QVariantList{true});
    ScriptedPrompter prompter;
    prompter.answerDialog(confirmation);
    // An unanswered text question plays the part of a cancelled choice.
    if (!choice.isEmpty())
        prompter.answerText(choice);
    editor->findChild<QPushButton *>(s("enrollButton"))->click();
    QCOMPARE(prompter.questions().first().text,
             s("The following changes will be enrolled.\nAre you sure?"));
    if (sent.isEmpty()) {
        // Gives a request that was sent after all the time to show up before its absence is
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(host.received().isEmpty());
        QCOMPARE(host.openActions, 0);
        QVERIFY(editor->findChild<QPushButton *>(s("enrollButton"))->isEnabled());
        return;
    }
    QVERIFY(host.waitForRequests(tagListRequest, 1));
    QCOMPARE(host.received().size(), 1);
    QString expected = sent;
    // An enrolment sends the whole table, not the changed rows: all 1024 lines in row order, empty
    // rows included, directly after the station and force prefix.
    for (int row = 0; row < 1024; ++row) {
        TagRecord record;
        QVERIFY(editor->getTag(row, record));
        expected += record.toCsvLine();
    }
    QCOMPARE(host.received().first(), expected);
    QVERIFY(host.received().first().contains(s(",Veranderd,")));
    // One enrolment counts as one open action, however many rows changed. Button and table are
    // then locked, so that nothing is typed or sent while the server works on the list.
    QCOMPARE(host.openActions, 1);
    QVERIFY(!editor->findChild<QPushButton *>(s("enrollButton"))->isEnabled());
    QVERIFY(!editor->findChild<QTableView *>(s("tableWidget"))->isEnabled());
    QCOMPARE(unsent.takeFirst(), QVariantList{false});
}

void tst_TagEditor::refusesDuplicatesAndPendingActions()
{
    EditorLink host;
    QVERIFY(host.connect());
    QWidget area;
    auto *editor = new TagEditor({editorTag(1), editorTag(5)}, 7, s("Gemaal"), &host.relay, &area);
    // Row 5 gets "05" while row 4 holds 5. Numbers are compared by value, so the leading zero does
    // not hide the duplicate.
    editor->model()->setData(editor->model()->index(5, 0), s("05"));
    ScriptedPrompter prompter;
    editor->findChild<QPushButton *>(s("enrollButton"))->click();
    QCOMPARE(prompter.questions().size(), 1);
    QCOMPARE(prompter.questions().first().text,
             s("Duplicate(s) encountered.\nThese changes cannot be enrolled."));

    prompter.clear();
    // The duplicate is still in the table, yet the message is about pending actions: that check
    // comes first and ends the enrolment.
    host.pending = true;
    editor->findChild<QPushButton *>(s("enrollButton"))->click();
    QCOMPARE(prompter.messages(),
             QStringList{s("There are still configuration actions being processed")});
    QCoreApplication::processEvents();
    QVERIFY(host.received().isEmpty());
}

void tst_TagEditor::anEnrolmentWithoutLinkLeavesTheTableOpen()
{
    // The host is deliberately left unconnected, unlike in the other enrolment tests; the dialogs
    // are answered as usual, so that the sending itself is what fails.
    EditorLink host;
    QWidget area;
    auto *editor = new TagEditor({editorTag(1)}, 7, s("Gemaal"), &host.relay, &area);
    QSignalSpy unsent(editor, &TagEditor::unsentEditsChanged);
    editor->model()->setData(editor->model()->index(0, 13), s("Veranderd"));
    ScriptedPrompter prompter;
    prompter.answerDialog(int(QMessageBox::Yes));
    prompter.answerText(s("Force apply changes"));
    editor->findChild<QPushButton *>(s("enrollButton"))->click();
    // Nothing went out: no action the server would report on is counted, and the edit stays
    // editable and unsent.
    QCOMPARE(host.openActions, 0);
    QVERIFY(editor->findChild<QPushButton *>(s("enrollButton"))->isEnabled());
    QVERIFY(editor->findChild<QTableView *>(s("tableWidget"))->isEnabled());
    // The one signal is the true from typing. A second one would mean that the edit had been
    // reported as sent.
    QCOMPARE(unsent.size(), 1);
}

void tst_TagEditor::staysLockedOnlyWhileActionsArePending()
{
    EditorLink host;
    QVERIFY(host.connect());
    QWidget area;
    auto *editor = new TagEditor({editorTag(1)}, 7, s("Gemaal"), &host.relay, &area);
    editor->model()->setData(editor->model()->index(0, 13), s("Veranderd"));
    ScriptedPrompter prompter;
    prompter.answerDialog(int(QMessageBox::Yes));
    prompter.answerText(s("Force apply changes"));
    editor->findChild<QPushButton *>(s("enrollButton"))->click();
    auto *enrol = editor->findChild<QPushButton *>(s("enrollButton"));
    auto *table = editor->findChild<QTableView *>(s("tableWidget"));
    // The lock comes with the sending itself, before any pending action has been announced.
    QVERIFY(!enrol->isEnabled());
    // The flag changes before each announcement, so the editor finds the new state when it hears
    // of it. An announcement while actions are still pending must not unlock anything.
    host.pending = true;
    host.relay.announcePendingActions();
    QVERIFY(!enrol->isEnabled());
    QVERIFY(!table->isEnabled());
    // The status reset of a dropped link ends the pending actions: the editor hears it at once,
    // the lock goes, the table keeps the edit.
    host.pending = false;
    host.relay.announcePendingActions();
    QVERIFY(enrol->isEnabled());
    QVERIFY(table->isEnabled());
    QCOMPARE(cell(*editor, 0, 13), s("Veranderd"));
}

void tst_TagEditor::refusesBadTypedCellsBeforeSending()
{
    EditorLink host;
    QVERIFY(host.connect());
    QWidget area;
    auto *editor = new TagEditor({editorTag(1), editorTag(2)}, 7, s("Gemaal"), &host.relay, &area);
    auto *view = editor->findChild<QTableView *>(s("tableWidget"));
    ScriptedPrompter prompter;
    const QVector<fieldcheck::Rule> &rules = TagTableModel::rules();
    // Rules and columns are matched by position, so there must be one rule for each column, in the
    // same order and under the same name. Rules in another order would check a cell by its
    // neighbour's rule.
    QCOMPARE(rules.size(), TagRecord::csvColumnCount);
    for (int column = 0; column < rules.size(); ++column)
        QCOMPARE(rules.at(column).field,
                 editor->model()->headerData(column, Qt::Horizontal).toString());
    // Types bad values into row 1 and calls the function below for the message each one causes,
    // which must start with "Nothing was enrolled. Row 2, ". The result names the first value that
    // got through; empty means that all were refused.
    const QString unrefused = celltyping::firstUnrefusedInput(
        *view, 1, rules, [](int) { return true; },
        [&] {
            // Clearing first ties the returned text to this one click, so an earlier refusal
            // cannot pass for a new one.
            prompter.clear();
            editor->findChild<QPushButton *>(s("enrollButton"))->click();
            return prompter.messages().join(s(" | "));
        },
        s("Nothing was enrolled. Row 2, "));
    QVERIFY2(unrefused.isEmpty(), qPrintable(unrefused));
    QCoreApplication::processEvents();
    QVERIFY(host.received().isEmpty());
    QCOMPARE(host.openActions, 0);
    // The row next to the tested one, and the item of the tested row itself, still show their
    // first texts.
    QCOMPARE(cell(*editor, 0, 13), s("Tag 1"));
    QCOMPARE(cell(*editor, 1, 2), s("002"));
}

void tst_TagEditor::aGoodValueOfEveryColumnIsSent()
{
    EditorLink host;
    QVERIFY(host.connect());
    QWidget area;
    auto *editor = new TagEditor({editorTag(1), editorTag(2)}, 7, s("Gemaal"), &host.relay, &area);
    auto *view = editor->findChild<QTableView *>(s("tableWidget"));
    const QVector<fieldcheck::Rule> &rules = TagTableModel::rules();
    // RECORDNR stays: it names the row the other good values go to.
    for (int column = 1; column < rules.size(); ++column) {
        // The value is derived from the rule, so a column added to the rules is covered without a
        // change here.
        const QString good = fieldinventory::goodInput(rules.at(column));
        QVERIFY(celltyping::typeInto(*view, editor->model()->index(1, column), good));
    }
    // Reads the typed row back as a record; its line must then occur somewhere in the list sent,
    // which holds the whole table.
    TagRecord typed;
    QVERIFY(editor->getTag(1, typed));
    QCOMPARE(typed.alarmPriority(), s("0"));
    QCOMPARE(typed.subItem(), s("x"));
    ScriptedPrompter prompter;
    prompter.answerDialog(int(QMessageBox::Yes));
    prompter.answerText(s("Force apply changes"));
    editor->findChild<QPushButton *>(s("enrollButton"))->click();
    QVERIFY(host.waitForRequests(tagListRequest, 1));
    QVERIFY(host.received().first().contains(typed.toCsvLine()));
    QCOMPARE(host.openActions, 1);
}

void tst_TagEditor::refreshAsksBeforeDroppingEdits()
{
    EditorLink host;
    QVERIFY(host.connect());
    QWidget area;
    auto *editor = new TagEditor({editorTag(1)}, 7, s("Gemaal"), &host.relay, &area);
    auto *reload = editor->findChild<QPushButton *>(s("reloadButton"));
    editor->model()->setData(editor->model()->index(0, 13), s("Veranderd"));
    ScriptedPrompter prompter;
    // Cancel keeps the typed text and Discard gives up the edit, which brings back the description
    // the editor was built with.
    prompter.answerDialog(int(QMessageBox::Cancel));
    reload->click();
    QCOMPARE(prompter.questions().size(), 1);
    QCOMPARE(cell(*editor, 0, 13), s("Veranderd"));
    prompter.answerDialog(int(QMessageBox::Discard));
    reload->click();
    QCOMPARE(cell(*editor, 0, 13), s("Tag 1"));

    // After an enrolment the list the editor holds is older than the server's: a refresh says
    // so before it shows it.
    editor->model()->setData(editor->model()->index(0, 13), s("Verzonden"));
    prompter.clear();
    prompter.answerDialog(int(QMessageBox::Yes));
    prompter.answerText(s("Force apply changes"));
    editor->findChild<QPushButton *>(s("enrollButton"))->click();
    QVERIFY(host.waitForRequests(tagListRequest, 1));
    // The edit has been sent and counts as unsent no longer, so the question that follows is a
    // different one from that about dropping edits.
    prompter.clear();
    prompter.answerDialog(int(QMessageBox::No));
    reload->click();
    QCOMPARE(prompter.questions().size(), 1);
    QVERIFY(prompter.questions().first().text.startsWith(s("Refresh shows the tags as they were")));
    QCOMPARE(cell(*editor, 0, 13), s("Verzonden"));
}

void tst_TagEditor::theServersTagsKeepUnsentEdits()
{
    EditorLink host;
    TagEditor editor({editorTag(1), editorTag(2), editorTag(5)}, 7, s("Gemaal"), &host.relay,
                     nullptr);
    QSignalSpy unsent(&editor, &TagEditor::unsentEditsChanged);
    constexpr int recordNr = 0;
    constexpr int description = 13;
    constexpr int unit = 24;

    // Nothing typed: the table becomes the server's list.
    editor.setServerTags({editorTag(1, s("Server 1")), editorTag(2), editorTag(5)});
    QCOMPARE(cell(editor, 0, description), s("Server 1"));
    QVERIFY(unsent.isEmpty());

    // Typed cells stay; the cells around them, and the rows nobody touched, follow the server.
    editor.model()->setData(editor.model()->index(1, description), s("Mine"));
    // Row 2 is free until it gets a number, so this is a new tag that the server does not know
    // yet.
    editor.model()->setData(editor.model()->index(2, recordNr), s("3"));
    editor.model()->setData(editor.model()->index(2, description), s("New 3"));
    TagRecord withUnit = editorTag(2, s("Server 2"));
    withUnit.setUnit(s("m"));
    // The new list changes tag 1, gives tag 2 another description and a unit, adds tag 4 and
    // leaves out tag 5. The merge goes cell by cell: row 1 keeps the typed description and still
    // takes the unit "m", and row 4 is emptied because nobody had touched it.
    editor.setServerTags({editorTag(1, s("Again 1")), withUnit, editorTag(4)});
    QCOMPARE(cell(editor, 0, description), s("Again 1"));
    QCOMPARE(cell(editor, 1, description), s("Mine"));
    QCOMPARE(cell(editor, 1, unit), s("m"));
    QCOMPARE(cell(editor, 2, recordNr), s("3"));
    QCOMPARE(cell(editor, 2, description), s("New 3"));
    QCOMPARE(cell(editor, 3, description), s("Tag 4"));
    QCOMPARE(cell(editor, 4, recordNr), s("0"));
    QCOMPARE(cell(editor, 4, description), QString());
    // The last signal must still say true, since the typed cells remain to be sent.
    QCOMPARE(unsent.constLast().at(0).toBool(), true);

    // A list longer than the table lengthens it, the edits still in place.
    editor.setServerTags({editorTag(1, s("Again 1")), withUnit, editorTag(4), editorTag(1030)});
    // Record 1030 needs row 1029, so the table grows from 1024 to 1030 rows. Rebuilding it for the
    // new length must carry the edits over.
    QCOMPARE(editor.model()->rowCount(), 1030);
    QCOMPARE(cell(editor, 1029, description), s("Tag 1030"));
    QCOMPARE(cell(editor, 1, description), s("Mine"));
    QCOMPARE(cell(editor, 2, description), s("New 3"));
}

void tst_TagEditor::theServersTagsKeepACellBeingTypedIn()
{
    EditorLink host;
    TagEditor editor({editorTag(1), editorTag(2)}, 7, s("Gemaal"), &host.relay, nullptr);
    // Key presses go to the widget that has the focus, so the editor must be shown in an active
    // window before any key is sent.
    QVERIFY(keytyping::showActive(&editor));
    auto *view = editor.findChild<QTableView *>(s("tableWidget"));
    view->setCurrentIndex(editor.model()->index(1, descriptionColumn));
    // F2 opens the cell's own editor, and the half-typed text lives there, not yet in the model. A
    // model reset at this point would close that editor and lose "Uitl".
    QVERIFY(keytyping::press(Qt::Key_F2));
    QVERIFY(keytyping::type(s("Uitl")));
    // The station's tags come again: another window changed tag 1.
    editor.setServerTags({editorTag(1, s("Inlaat")), editorTag(2)});
    QVERIFY(keytyping::type(s("aat")));
    QVERIFY(keytyping::press(Qt::Key_Return));

    // The text may reach the model only once the event loop runs, so the comparison is repeated
    // until it holds or times out.
    QTRY_COMPARE(cell(editor, 1, descriptionColumn), s("Uitlaat"));
    QCOMPARE(cell(editor, 0, descriptionColumn), s("Inlaat"));
}

void tst_TagEditor::storedNumbersKeepTheirBlanksUntilTyped()
{
    EditorLink host;
    constexpr int priority = 4;
    constexpr int description = 13;
    // Translates the column number into the record's field, so that the same number serves the
    // record and the table.
    const TagRecord::Field priorityField = TagRecord::csvField(priority);
    TagRecord stored = editorTag(1);
    // A stored number with a leading blank, which typing would remove; a list from the server must
    // not be changed like that.
    stored.setField(priorityField, s(" 5"));
    TagEditor editor({stored, editorTag(2)}, 7, s("Gemaal"), &host.relay, nullptr);
    QSignalSpy unsent(&editor, &TagEditor::unsentEditsChanged);
    QAbstractItemModel *model = editor.model();
    // A cell editor left without typing gives the cell's own text back: no edit.
    model->setData(model->index(0, priority), cell(editor, 0, priority));
    QCOMPARE(cell(editor, 0, priority), s(" 5"));
    QVERIFY(unsent.isEmpty());

    // The server's newer value of an untouched cell comes in as the server holds it.
    model->setData(model->index(1, description), s("Mine"));
    TagRecord newer = stored;
    newer.setField(priorityField, s(" 7"));
    editor.setServerTags({newer, editorTag(2)});
    QCOMPARE(cell(editor, 0, priority), s(" 7"));
    QCOMPARE(cell(editor, 1, description), s("Mine"));

    // Typed, a number goes without its blanks.
    model->setData(model->index(0, priority), s(" 9 "));
    QCOMPARE(cell(editor, 0, priority), s("9"));
}

void tst_TagEditor::theServersFormOfWhatWasSentIsNoEdit()
{
    EditorLink host;
    QVERIFY(host.connect());
    QWidget area;
    auto *editor = new TagEditor({editorTag(1), editorTag(2)}, 7, s("Gemaal"), &host.relay, &area);
    constexpr int description = 13;
    constexpr int unit = 24;
    // The closing blank makes the sent text differ from the "m" that the server reports back
    // below.
    editor->model()->setData(editor->model()->index(0, unit), s("m "));
    ScriptedPrompter prompter;
    prompter.answerDialog(QMessageBox::Yes);
    prompter.answerText(s("Only apply changes if necessary"));
    editor->findChild<QPushButton *>(s("enrollButton"))->click();
    QVERIFY(host.waitForRequests(tagListRequest, 1));
    // Typed after the enrolment, before the server's list of what it stored, in its own form.
    editor->model()->setData(editor->model()->index(1, description), s("Mine"));
    TagRecord stored = editorTag(1);
    stored.setUnit(s("m"));
    // The sent cell is no edit any more, so it takes the server's "m" over the typed "m ". The
    // description typed after the enrolment was in no request and must stay.
    editor->setServerTags({stored, editorTag(2)});
    QCOMPARE(cell(*editor, 0, unit), s("m"));
    QCOMPARE(cell(*editor, 1, description), s("Mine"));
}

void tst_TagEditor::anEnrolmentCutOffByTheLinkIsUnsentAgain()
{
    EditorLink host;
    QVERIFY(host.connect());
    QWidget area;
    auto *editor = new TagEditor({editorTag(1)}, 7, s("Gemaal"), &host.relay, &area);
    QSignalSpy unsent(editor, &TagEditor::unsentEditsChanged);
    editor->model()->setData(editor->model()->index(0, 13), s("Veranderd"));
    ScriptedPrompter prompter;
    prompter.answerDialog(QMessageBox::Yes);
    prompter.answerText(s("Only apply changes if necessary"));
    editor->findChild<QPushButton *>(s("enrollButton"))->click();
    QVERIFY(host.waitForRequests(tagListRequest, 1));
    // Typing gave true and sending gave false; the dropped link below must add a third signal,
    // true again.
    QCOMPARE(unsent.size(), 2);
    QVERIFY(!unsent.last().first().toBool());
    // The link goes before the server's list: what was sent may never have been stored, so the
    // window holds it as unsent, and the log-off asks before dropping it.
    QVERIFY(host.dropLink());
    QCOMPARE(unsent.size(), 3);
    QVERIFY(unsent.last().first().toBool());
    QCOMPARE(cell(*editor, 0, 13), s("Veranderd"));
}

void tst_TagEditor::aFileThatCannotBeReadKeepsTheTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // The file name is joined to the message by the test, so these texts end just before the path.
    QTest::newRow("missing") << s("missing.csv") << s("File does not exist: ");
    // A folder of that name exists, so the check for existence passes and the opening is what
    // fails, with another message.
    QTest::newRow("unreadable (a folder)") << s("folder.csv") << s("Could not open file ");
}

void tst_TagEditor::aFileThatCannotBeReadKeepsTheTable()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(s("folder.csv")));
    EditorLink host;
    TagEditor editor({editorTag(1), editorTag(2)}, 7, s("Gemaal"), &host.relay, nullptr);
    ScriptedPrompter prompter;
    prompter.answerPath(folder.filePath(name));
    editor.findChild<QPushButton *>(s("loadButton"))->click();
    QCOMPARE(prompter.messages().size(), 1);
    // Compares the beginning alone, as the message may go on after the path.
    QVERIFY2(prompter.messages().first().startsWith(message + folder.filePath(name)),
             qPrintable(prompter.messages().first()));
    // A load that succeeds clears the table first, so the file has to be opened before anything is
    // cleared.
    QCOMPARE(cell(editor, 0, 13), s("Tag 1"));
    QCOMPARE(cell(editor, 1, 13), s("Tag 2"));
}

void tst_TagEditor::aStoredSetpointOfTwoTravelsInAFreeRow()
{
    EditorLink host;
    QVERIFY(host.connect());
    QWidget area;
    TagRecord setpoint = editorTag(1);
    // The value 2 must pass the checks before sending and must not be turned into 0 or 1 on the
    // way.
    setpoint.setSetpoint(s("2"));
    auto *editor = new TagEditor({setpoint, editorTag(2)}, 7, s("Gemaal"), &host.relay, &area);
    // Duplicated into the free row 3, as the properties dialog does.
    TagRecord copy = setpoint;
    // The copy needs a record number of its own, as a repeated one would stop the enrolment as a
    // duplicate. Record 3 belongs in row 2.
    copy.setRecordNr(s("3"));
    copy.setItem(s("003"));
    editor->setTag(2, copy);
    ScriptedPrompter prompter;
    prompter.answerDialog(int(QMessageBox::Yes));
    prompter.answerText(s("Force apply changes"));
    editor->findChild<QPushButton *>(s("enrollButton"))->click();
    QVERIFY(host.waitForRequests(tagListRequest, 1));
    QVERIFY(host.received().first().contains(copy.toCsvLine()));
}

void tst_TagEditor::typedCellsTravelAsTheRecordReadsThem_data()
{
    // A cell typed into the free row 3, and the field as sent; or the refusal shown.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("refusal");
    const int rtuName = 1;
    const int item = 2;
    const int priority = 4;
    const int localAlarm = 6;
    const int setpoint = 12;
    const int description = 13;
    const int hmiValue = 22;
    const int extra2 = 59;
    const QString sixty(60, QLatin1Char('x'));
    // Each helper leaves the other outcome empty, and the test tells the two apart by the refusal.
    // A row with neither would be taken for one that is sent.
    const auto travels = [](const char *row, int column, const QString &typed,
                            const QString &sent) {
        QTest::newRow(row) << column << typed << sent << QString();
    };
    const auto refused = [](const char *row, int column, const QString &typed,
                            const QString &refusal) {
        QTest::newRow(row) << column << typed << QString() << refusal;
    };
    travels("SETPOINT 2", setpoint, s("2"), s("2"));
    travels("LOCAL ALARM 3", localAlarm, s("3"), s("3"));
    // Blanks around a number are removed before it is sent, while the blanks of a stored number
    // are left alone.
    travels("a flag with blanks", setpoint, s(" 1 "), s("1"));
    travels("a priority with blanks", priority, s(" 5 "), s("5"));
    // The limit of 50 characters does not hold for these three columns: all 60 must arrive.
    travels("an RTUNAME of 60", rtuName, sixty, sixty);
    travels("an ITEM of 60", item, sixty, sixty);
    travels("an EXTRA 2 of 60", extra2, sixty, sixty);
    // Thirty digits are more than a 64-bit integer can hold, so they arrive unchanged only if the
    // value stays text.
    travels("a HMI VALUE of 30", hmiValue, QString(30, QLatin1Char('7')),
            QString(30, QLatin1Char('7')));
    // The upper bound is the largest signed 32-bit number. A number out of range and a text that
    // is no number have messages of their own, and the second puts the typed text in quotes.
    refused("a negative SETPOINT", setpoint, s("-1"), s("SETPOINT: -1 is outside 0 to 2147483647"));
    refused("a SETPOINT of letters", setpoint, s("ja"),
            s("SETPOINT: \"ja\" is not a whole number"));
    // A row keeps the first 50 characters of its description.
    refused("a DESCRIPTION of 51", description, QString(51, QLatin1Char('d')),
            s("DESCRIPTION: it may hold at most 50 characters"));
}

void tst_TagEditor::typedCellsTravelAsTheRecordReadsThem()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, refusal);
    EditorLink host;
    QVERIFY(host.connect());
    QWidget area;
    auto *editor = new TagEditor({editorTag(1), editorTag(2)}, 7, s("Gemaal"), &host.relay, &area);
    QAbstractItemModel *model = editor->model();
    // Row 2 is free, with record number 0, so it gets its number first and the tested cell then
    // belongs to record 3.
    model->setData(model->index(2, 0), s("3"));
    model->setData(model->index(2, column), typed);
    ScriptedPrompter prompter;
    // Queued for both outcomes, though a refused cell ends the enrolment without needing them.
    prompter.answerDialog(int(QMessageBox::Yes));
    prompter.answerText(s("Force apply changes"));
    editor->findChild<QPushButton *>(s("enrollButton"))->click();
    if (!refusal.isEmpty()) {
        // The list of messages must hold the refusal and nothing else, with the row counted from 1
        // and the column named by its heading.
        QCOMPARE(prompter.messages(), QStringList{s("Nothing was enrolled. Row 3, ") + refusal});
        QCoreApplication::processEvents();
        QVERIFY(host.received().isEmpty());
        return;
    }
    QVERIFY(host.waitForRequests(tagListRequest, 1));
    TagRecord row;
    QVERIFY(editor->getTag(2, row));
    // Checks the one field in the form in which the record holds it; the line after it checks that
    // the server got the row in that same form.
    QCOMPARE(row.field(TagRecord::csvField(column)), sent);
    QVERIFY(host.received().first().contains(row.toCsvLine()));
}

QTEST_MAIN(tst_TagEditor)
#include "tst_tageditor.moc"
