// Copyright (c) Vistrel developers
// User list files: written and read back, the header rule, lines that are not read.
#include "usereditorbench.h"

#include "users/userlistfile.h"
#include "users/usertablelayout.h"

#include "testtext.h"

#include <QFile>
#include <QTemporaryDir>

using konfex::UserListFile;
using konfex::UserRecord;
using konfex::UserTableLayout;
using usertest::UserEditorBench;

namespace listfiletest {

/// Every cell of the table, row by row in id order.
QStringList tableText(const konfex::UserTableModel &model)
{
    // Rows are looked up by id instead of by position, so two texts compare equal however the rows
    // are ordered. Ids start at 1; a table of 255 rows gives 255 strings, empty rows included.
    QStringList rows;
    for (int id = 1; id <= model.rowCount(); ++id) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(model.cell(model.rowOfId(id), column));
        rows.append(cells.join(QLatin1Char('\t')));
    }
    return rows;
}

/// A user line of the small network's file (3 groups, 5 actions): 1 + 31 + 3 + 5 fields.
QString userLine(int id, const QString &name, const QString &groups = s("No,Yes,No"),
                 const QString &rights = s("R,RW,N,N,W"))
{
    // Fields 0 and 1 are set here and the loop adds 2 to 31, which makes 32. The groups and rights
    // arrive already joined, so the defaults bring the line to 40 fields. Nothing is quoted: a
    // comma inside the name would shift the fields behind it.
    QStringList fields{QString::number(id), name};
    for (int column = 2; column < 32; ++column)
        fields.append(QString());
    // Field 5 is the follow check. It gets a plain answer, while the other fields between the name
    // and the groups stay empty.
    fields[5] = s("no");
    return fields.join(QLatin1Char(',')) + QLatin1Char(',') + groups + QLatin1Char(',') + rights;
}

} // namespace listfiletest

// The tests reach the reader in two ways. Some go through the editor's Bewaren and Openen, with
// the scripted prompter answering for the user; others call encode, decode and load directly on
// the bench's model. Qt Test runs init and cleanup around each test function and each data row, so
// edits left in the table by one row never reach the next.
class tst_UserListFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aTableIsWrittenAndReadBackEqual();
    void quotesFollowRfc4180();
    void readsOnlyLinesOfTheHeadersLength_data();
    void readsOnlyLinesOfTheHeadersLength();
    void groupsAreFoundByNameAndActionsFollowTheFirst();
    void theTableTakesWhatTheReaderReads_data();
    void theTableTakesWhatTheReaderReads();
    void savingAnEmptyTableWritesNothing();
    void malformedFilesLoadNoneOfTheirBadLines_data();
    void malformedFilesLoadNoneOfTheirBadLines();

private:
    // Held by pointer so that init can build a fresh bench for each run.
    std::unique_ptr<UserEditorBench> m_bench;
    // Lives as long as the test object and is shared by the tests, so each test that writes uses a
    // file name of its own.
    QTemporaryDir m_folder;
};

void tst_UserListFile::init()
{
    // User 4 is added to users 1, 2 and 7 of the small network to carry the values that are hard
    // to write: commas, quotes, a letter outside ASCII, a fraction, a group and a write-only
    // right. The record must be complete before open, because the bench copies the data there. A
    // failed check in init makes Qt Test skip the test function.
    m_bench = std::make_unique<UserEditorBench>();
    usertest::ServerUsers data = usertest::smallNetwork();
    konfex::UserRecord wide = usertest::serverUser(4, s("jan"));
    wide.setWmsLayers(s("roads,\"rivers\""));
    wide.setFirstName(s("Jan \"de\" Vries, jr"));
    wide.setLastName(s("Müller"));
    wide.setLatitude(52.1);
    wide.addGroup(s("30"));
    // Action 7 is the fourth action of the small network, and level 2 is write without read, so
    // the right is written as W.
    wide.setPrivilege(7, 2);
    data.users.append(wide);
    QVERIFY(m_bench->open(data));
}

void tst_UserListFile::cleanup()
{
    m_bench.reset();
}

void tst_UserListFile::aTableIsWrittenAndReadBackEqual()
{
    // The suffix in capitals is accepted as it is: the message must name exactly this path, with
    // nothing appended.
    const QString path = m_folder.filePath(s("users.CSV"));
    // The answer is queued before the call because Bewaren asks for the path while it runs.
    m_bench->prompter.answerPath(path);
    m_bench->editor->Bewaren();
    QCOMPARE(m_bench->prompter.messages().last(), s("File saved: ") + path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    QVERIFY(bytes.startsWith("USER REFERENCE,USER NAME,USER LEVEL,"));
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\r\n"), 5); // header and four users
    // The file is Latin-1: the u with umlaut is the single byte FC, where UTF-8 would have written
    // two bytes.
    QVERIFY(bytes.contains("M\xfcller"));
    // User 1 has the password pw1 on the server. Passwords must stay out of the file.
    QVERIFY(!bytes.contains("pw1"));

    // Taken before reading back, so the comparison covers every cell of every row and not just the
    // four users.
    const QStringList before = listfiletest::tableText(m_bench->model());
    m_bench->prompter.answerPath(path);
    m_bench->editor->Openen();
    QCOMPARE(listfiletest::tableText(m_bench->model()), before);
    QCOMPARE(m_bench->cell(4, UserTableLayout::WmsLayersColumn), s("roads,\"rivers\""));
    // Lines that say what the server holds are no edits; others are.
    QVERIFY(!m_bench->model().hasEdits());
    QFile edited(path);
    QVERIFY(edited.open(QIODevice::WriteOnly));
    // QByteArray::replace changes the array in place and returns it. The field keeps its outer
    // quotes, which it still needs for the comma before jr. Opening the file for writing has
    // already emptied it, so the whole content is written again.
    edited.write(bytes.replace("Jan \"\"de\"\" Vries", "Jan Vries"));
    edited.close();
    m_bench->prompter.answerPath(path);
    m_bench->editor->Openen();
    QCOMPARE(m_bench->cell(4, UserTableLayout::FirstNameColumn), s("Jan Vries, jr"));
    // Only the row whose text differs from the server's record becomes an edit; user 2, read from
    // the same file, stays unedited.
    QVERIFY(m_bench->model().isEdited(m_bench->rowOf(4)));
    QVERIFY(!m_bench->model().isEdited(m_bench->rowOf(2)));
}

void tst_UserListFile::quotesFollowRfc4180()
{
    // Quotes are added just where a comma or a quote calls for them, and inner quotes are doubled.
    // The null string becomes an empty field, so the line ends in a comma before its line end.
    QCOMPARE(UserListFile::encode({{s("a,b"), s("say \"hi\""), s("plain"), QString()}}),
             QByteArray("\"a,b\",\"say \"\"hi\"\"\",plain,\r\n"));
    // Bare line feeds are read as line ends too; a zero byte ends the text.
    const QVector<QStringList> lines =
        UserListFile::decode(QByteArray("\"a,b\",\"x\"\"y\"\nz\r\nq\0ignored", 24));
    // The explicit length carries the array past the zero byte. Without it the array itself would
    // stop after q and the decoder would never meet the zero.
    QCOMPARE(lines, (QVector<QStringList>{{s("a,b"), s("x\"y")}, {s("z")}, {s("q")}}));
}

void tst_UserListFile::readsOnlyLinesOfTheHeadersLength_data()
{
    QTest::addColumn<QStringList>("userLines");
    // Numbers count from the header as 0, so the first user line is 1.
    QTest::addColumn<QList<int>>("errorLines");
    QTest::addColumn<QStringList>("loaded");
    QTest::newRow("good lines") << QStringList{listfiletest::userLine(2, s("piet")),
                                               listfiletest::userLine(9, s("new"))}
                                << QList<int>() << QStringList{s("piet"), s("new")};
    // The first line is cut to 39 fields and the second extended to 41, against a header of 40.
    // Both are refused, and the good line behind them is still read.
    QTest::newRow("one field short, one too many")
        << QStringList{listfiletest::userLine(2, s("piet")).section(QLatin1Char(','), 0, -2),
                       listfiletest::userLine(3, s("x")) + s(",R"),
                       listfiletest::userLine(1, s("a"))}
        << QList<int>{1, 2} << QStringList{s("a")};
    QTest::newRow("ids that name no row")
        << QStringList{listfiletest::userLine(0, s("z")),
                       listfiletest::userLine(-1, s("m")),
                       listfiletest::userLine(256, s("h")),
                       listfiletest::userLine(1, s("a")).replace(0, 1, s("x")),
                       QString(),
                       listfiletest::userLine(7, s("k"))}
        << QList<int>{1, 2, 3, 4} << QStringList{s("k")};
}

void tst_UserListFile::readsOnlyLinesOfTheHeadersLength()
{
    QFETCH(QStringList, userLines);
    QFETCH(QList<int>, errorLines);
    QFETCH(QStringList, loaded);
    konfex::UserTableModel &model = m_bench->model();
    // The heading of the id field is put in front of the table's own headings. A field's place in
    // the file is then also its column in the table: 32 fixed, 33 to 35 in count for the groups,
    // five for the actions.
    QVector<QStringList> lines{QStringList{s("USER REFERENCE")} + model.layout().headerTexts()};
    for (const QString &line : userLines)
        lines.append(UserListFile::decode(line.toLatin1()).first());
    // Arguments after the lines are the highest id accepted and the server's users, against which
    // the rows read are compared to find edits and new users.
    const UserListFile::LoadResult result =
        UserListFile::load(model, lines, 255, m_bench->editor->store().users());
    QCOMPARE(result.errorLines, errorLines);
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString name = model.cell(row, UserTableLayout::NameColumn);
        if (!name.isEmpty())
            names.append(name);
    }
    QCOMPARE(names, loaded);
    // Id 9 is not among the server's users, so its name is reported as new; piet, with the known
    // id 2, is not.
    if (loaded.contains(s("new")))
        QCOMPARE(result.newUsers, QStringList{s("new")});
    // The server's users the file leaves out are edits: offered for removal.
    QVERIFY(model.isEmptyRow(m_bench->rowOf(1)) != loaded.contains(s("a")));
    // User 1 is an edit in each data row, for one of two reasons: the file leaves the user out, or
    // it gives the name a where the server has admin.
    QVERIFY(model.isEdited(m_bench->rowOf(1)));
}

void tst_UserListFile::groupsAreFoundByNameAndActionsFollowTheFirst()
{
    konfex::UserTableModel &model = m_bench->model();
    const QStringList header = QStringList{s("USER REFERENCE")} + model.layout().headerTexts();
    // The groups in another order, one unknown; the actions where the first one's name stands.
    QStringList moved = header.mid(0, 32);
    moved << s("Zuid") << s("Elders") << s("Polders") << header.mid(35);
    // Under the moved headings Zuid reads Yes, Elders YES and Polders no. Elders has no column in
    // the table, so its YES goes nowhere, and Noord gets no answer at all. Placing the values by
    // position would have checked Polders and Noord instead.
    const QString line = listfiletest::userLine(2, s("piet"), s("Yes,YES,no"), s("W,N,N,R,RW"));
    UserListFile::load(model, {moved, UserListFile::decode(line.toLatin1()).first()}, 255,
                       m_bench->editor->store().users());
    QVERIFY(!model.isChecked(m_bench->rowOf(2), 32)); // Polders: "no"
    QVERIFY(!model.isChecked(m_bench->rowOf(2), 33)); // Noord: not in the file
    QVERIFY(model.isChecked(m_bench->rowOf(2), 34));  // Zuid
    // The first action's heading stands at field 35, so W to RW fill columns 35 to 39 in the order
    // of the line.
    QCOMPARE(m_bench->cell(2, 35), s("W"));
    QCOMPARE(m_bench->cell(2, 39), s("RW"));

    // A header of 31 fields is line 0's error; one without the first action loads nothing.
    m_bench->prompter.clear();
    const QString path = m_folder.filePath(s("short.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(UserListFile::encode({header.mid(0, 31), {listfiletest::userLine(2, s("piet"))}}));
    file.close();
    m_bench->prompter.answerDialog(QMessageBox::Discard); // the edits of the load above
    m_bench->prompter.answerPath(path);
    m_bench->editor->Openen();
    QCOMPARE(m_bench->prompter.messages().last(),
             s("Error reading file. Errors encountered on: 0"));
    // Row 2 held piet from the load above. A refused file therefore leaves the row empty instead
    // of keeping what was there.
    QVERIFY(model.isEmptyRow(m_bench->rowOf(2)));
    // Header and line are both cut after the groups, to 35 fields. Their lengths agree, so it is
    // the absent action heading that stops the load, without an error line.
    const QVector<QStringList> noAction{
        header.mid(0, 35),
        UserListFile::decode(listfiletest::userLine(2, s("p")).toLatin1()).first().mid(0, 35)};
    const UserListFile::LoadResult result =
        UserListFile::load(model, noAction, 255, m_bench->editor->store().users());
    QVERIFY(result.errorLines.isEmpty());
    QVERIFY(model.isEmptyRow(m_bench->rowOf(2)));
}

void tst_UserListFile::theTableTakesWhatTheReaderReads_data()
{
    QTest::addColumn<QString>("follow"); // field 5, a check text
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("checks"); // the three group cells read: 1 checked, 0 not
    // Level 1 is read, 2 is write and 3 is both. The level is compared just for rows that can be
    // enrolled.
    QTest::addColumn<int>("firstLevel");
    QTest::addColumn<int>("refusedColumn"); // -1: the row can be enrolled
    // The text ends in a comma, so the third group's field is empty, which counts as not checked
    // and is not refused.
    QTest::newRow("written in English")
        << s("No") << s("Yes,no,") << s("RW,N,R,W,N") << s("100") << 3 << -1;
    // The last answer has a trailing space, which the reader must ignore.
    QTest::newRow("written in Dutch")
        << s("Nee") << s("Ja,nee,NEE ") << s("R,N,R,W,N") << s("100") << 1 << -1;
    QTest::newRow("write before read")
        << s("no") << s("No,Yes,No") << s("WR,N,N,N,N") << s("010") << 3 << -1;
    QTest::newRow("letters repeated")
        << s("no") << s("No,Yes,No") << s("RRW,N,N,N,W") << s("010") << 3 << -1;
    // A word that is neither yes nor no is refused. The groups start at FixedColumnCount, so plus
    // 1 names the second group.
    QTest::newRow("no answer in a group")
        << s("no") << s("Yes,misschien,No") << s("R,N,N,N,N") << s("1?0") << 1
        << int(UserTableLayout::FixedColumnCount + 1);
    // The three groups come before the actions, so plus 3 is the first action and plus 4, in the
    // next row, the second.
    QTest::newRow("letters in lower case, read as no right")
        << s("no") << s("No,No,No") << s("rw,N,N,N,N") << s("000") << 0
        << int(UserTableLayout::FixedColumnCount + 3);
    QTest::newRow("another letter beside a right")
        << s("no") << s("No,No,No") << s("N,NR,N,N,N") << s("000") << 0
        << int(UserTableLayout::FixedColumnCount + 4);
}

/// A user file read into the table may be enrolled as it was read: the table's check asks the
/// reader, which takes "Yes" and "No" in English or Dutch, any case, and a right as its letters
/// in any order. What the reader takes for no answer or no right is refused, naming the column.
void tst_UserListFile::theTableTakesWhatTheReaderReads()
{
    QFETCH(QString, follow);
    QFETCH(QString, groups);
    QFETCH(QString, rights);
    QFETCH(QString, checks);
    QFETCH(int, firstLevel);
    QFETCH(int, refusedColumn);
    konfex::UserTableModel &model = m_bench->model();
    const UserTableLayout &layout = model.layout();
    const QStringList header = QStringList{s("USER REFERENCE")} + layout.headerTexts();
    QStringList fields =
        UserListFile::decode(listfiletest::userLine(2, s("piet"), groups, rights).toLatin1())
            .first();
    fields[UserTableLayout::FollowColumn] = follow;
    // These two columns hold a choice, and userLine leaves them empty. They get their default
    // texts so that a problem found below comes from the field under test.
    for (const int choice : {UserTableLayout::TypeColumn, UserTableLayout::PagingTypeColumn})
        fields[choice] = layout.defaultText(choice);
    UserListFile::load(model, {header, fields}, 255, m_bench->editor->store().users());
    const int row = m_bench->rowOf(2);
    QVERIFY(!model.isChecked(row, UserTableLayout::FollowColumn));
    // A question mark stands for a cell whose answer was not understood; its check state is left
    // open and the refusal below covers it.
    for (int group = 0; group < 3; ++group) {
        if (checks.at(group) != QLatin1Char('?'))
            QCOMPARE(model.isChecked(row, layout.firstGroupColumn() + group),
                     checks.at(group) == QLatin1Char('1'));
    }
    const QString problem = model.typedProblem(row);
    if (refusedColumn < 0) {
        QCOMPARE(problem, QString());
        konfex::UserRecord record;
        QVERIFY(model.readRow(row, record));
        // A right that the record does not hold reads as 0 here, so a lost right fails the
        // comparison with 1 or 3.
        QCOMPARE(record.privileges().value(layout.actions().first().id), firstLevel);
    } else {
        // The text must begin with the heading of the refused column. The failure output shows the
        // whole text, since a wrong column is otherwise hard to trace.
        QVERIFY2(problem.startsWith(layout.headerText(refusedColumn) + s(": ")),
                 qPrintable(problem));
    }
}

void tst_UserListFile::savingAnEmptyTableWritesNothing()
{
    // Resetting clears the server's users from the table, so there is no row left to write.
    m_bench->editor->resetTableView();
    const QString path = m_folder.filePath(s("empty"));
    m_bench->prompter.answerPath(path);
    m_bench->editor->Bewaren();
    // The whole list is compared, so a message about a saved file would fail the test as well.
    QCOMPARE(m_bench->prompter.messages(), QStringList{s("Nothing to export")});
    QVERIFY(!QFile::exists(path + s(".csv")));
}

void tst_UserListFile::malformedFilesLoadNoneOfTheirBadLines_data()
{
    QTest::addColumn<QByteArray>("body"); // after a good header
    QTest::addColumn<QList<int>>("errorLines");
    const QByteArray good = listfiletest::userLine(7, s("k")).toLatin1();
    QTest::newRow("nothing") << QByteArray() << QList<int>();
    QTest::newRow("unbalanced quote") << QByteArray("\"2,piet,") + good << QList<int>{1};
    // The number replaces the id 7 and the line keeps its 40 fields. It is too large for a 32-bit
    // int, so the refusal comes from the id and not from the length.
    QTest::newRow("huge id") << QByteArray("99999999999") + good.mid(1) << QList<int>{1};
    // The first line has two fields and is refused, the empty second line is passed over, and the
    // third loads.
    QTest::newRow("binary") << QByteArray("\x01\xff,\x80\r\n\r\n") + good << QList<int>{1};
    // Stray carriage returns are white space around the id.
    QTest::newRow("carriage returns only") << QByteArray("\r\r\r") + good << QList<int>();
}

void tst_UserListFile::malformedFilesLoadNoneOfTheirBadLines()
{
    QFETCH(QByteArray, body);
    QFETCH(QList<int>, errorLines);
    konfex::UserTableModel &model = m_bench->model();
    // A header that fits the current layout is written first, so each error comes from the body
    // and body lines count from 1.
    QByteArray bytes =
        UserListFile::encode({QStringList{s("USER REFERENCE")} + model.layout().headerTexts()});
    bytes += body;
    const UserListFile::LoadResult result = UserListFile::load(
        model, UserListFile::decode(bytes), 255, m_bench->editor->store().users());
    QCOMPARE(result.errorLines, errorLines);
    QCOMPARE(model.rowCount(), 255);
    // An empty name is allowed because some bodies load nobody. What must not appear is a name
    // from a bad line, such as piet.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString name = model.cell(row, UserTableLayout::NameColumn);
        QVERIFY(name.isEmpty() || name == s("k"));
    }
}

// The class is declared in this source file, so the moc output has to be included below it for the
// meta object to be linked.
QTEST_MAIN(tst_UserListFile)
#include "tst_userlistfile.moc"
