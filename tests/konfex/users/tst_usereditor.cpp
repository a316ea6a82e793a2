// Copyright (c) Vistrel developers
// The user editor at the server: its opening, its table, sorting, choice cells, following an
// account type and the clipboard.
#include "usereditorbench.h"

#include "users/userchoicedelegate.h"
#include "users/usertablelayout.h"

#include "data/unsentedits.h"
#include "itemtext.h"
#include "keytyping.h"
#include "testtext.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

using konfex::UserTableLayout;
using usertest::UserEditorBench;

namespace editortest {

// Keeps the entries in the box's own order, so a comparison with the result checks the order as
// well as the texts.
QStringList comboTexts(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts.append(box.itemText(i));
    return texts;
}

/// Selects the block of cells from (top, left) to (bottom, right) in the user ids' rows.
void selectBlock(const UserEditorBench &bench, int top, int left, int bottom, int right)
{
    // Rows are positions in the table as it is sorted now, so callers turn a user id into a row
    // with bench.rowOf first. Columns count the hidden column 0 too.
    QTableView *view = bench.editor->table();
    const QAbstractItemModel *model = view->model();
    // ClearAndSelect drops the earlier selection. Otherwise a second call would leave two blocks
    // selected, and copy, paste or del would work on both.
    view->selectionModel()->select(
        QItemSelection(model->index(top, left), model->index(bottom, right)),
        QItemSelectionModel::ClearAndSelect);
}

/// The headers of the group columns and the account types' names with their levels.
QStringList groupHeaders(const UserTableLayout &layout)
{
    // The names come in column order: the first one belongs to layout.firstGroupColumn().
    QStringList names;
    for (const UserTableLayout::Group &group : layout.groups())
        names.append(group.name);
    return names;
}

// Gives a type as one line of id, name, description and then its privilege,level pairs, such as
// "2|User|Some|1,1|3,1". One comparison thus covers both the types and the levels that came in an
// answer of their own.
QStringList typesWithLevels(const UserTableLayout &layout)
{
    QStringList types;
    for (const UserAccountType &type : layout.accountTypes())
        types.append(UserAccountType::toText(type));
    return types;
}

} // namespace editortest

// Qt Test runs the private slots as tests, and runs a test with a _data partner once for each row
// that partner adds. The tests that need an editor build their own UserEditorBench and open it on
// a small network of users 1, 2 and 7, so no test depends on what another left behind. Cells are
// mostly addressed by user id, because sorting moves the rows. Two tests do without a bench: one
// asks the meta-object for slots, the other feeds enciphered answers straight to a UserAdminStore.
class tst_UserEditor : public QObject
{
    Q_OBJECT
private slots:
    void opensWithTheServersListsAndBuildsAfterTheEndMarker();
    void offersTheAnswerSlotsByName();
    void readsTheServersAnswers();
    void sortsOnlyOnTheUserName();
    void recordsGoIntoRowsAndBack_data();
    void recordsGoIntoRowsAndBack();
    void aHighUserIdGrowsTheTable();
    void choiceCellsOfferTheirTexts();
    void anUntouchedChoiceKeepsTheCellsText_data();
    void anUntouchedChoiceKeepsTheCellsText();
    void choiceListsCanBeReadUnderTheMouse();
    void followingAnAccountTypeLocksThePrivileges();
    void copiesAndPastesBlocks();
    void editsMarkTheWindowUntilTheServersCopyReturns();
    void aReaderGetsNoEditing();
    void asksAgainForTheListASaveChanged_data();
    void asksAgainForTheListASaveChanged();
    void aSaveWhileOpeningIsAskedForAfterIt();
};

// Checks the opening from both ends: the requests the server received, in their order, and the
// table built from its answers.
void tst_UserEditor::opensWithTheServersListsAndBuildsAfterTheEndMarker()
{
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    // Runs its own consistency checks on the model now and again on each change the model signals,
    // for as long as it lives. It is attached after the opening, so it does not watch the first
    // build.
    QAbstractItemModelTester tester(&bench.model());
    // Request 176 stands here three times, once for each listed user, and 215 closes the series.
    // The table may be built only after that last one is answered.
    QCOMPARE(bench.numbers(), (QList<quint16>{166, 164, 184, 170, 277, 176, 176, 176, 215}));
    // The users are asked for in the list's order, each with the editor's reference.
    const QList<fake::ReceivedRequest> asked = bench.server.requests(176);
    QList<quint16> ids;
    for (const fake::ReceivedRequest &request : asked) {
        wire::FrameReader reader = request.reader();
        // The fields are read in the order they were sent. The reference has to be taken off
        // first, or the next read would return it in place of the user id.
        QVERIFY(reader.readInt16() > 0);
        ids.append(reader.readUInt16());
    }
    QCOMPARE(ids, (QList<quint16>{1, 2, 7}));

    const UserTableLayout &layout = bench.model().layout();
    // Columns 0 to 31 are fixed, the three groups take 32 to 34 and the five actions 35 to 39,
    // which makes 40. Another group in the test data would move the action columns up by one.
    QCOMPARE(layout.firstGroupColumn(), 32);
    QCOMPARE(layout.firstActionColumn(), 35);
    QCOMPARE(bench.model().columnCount(), 40);
    QCOMPARE(bench.model().headerData(33, Qt::Horizontal).toString(), s("Noord"));
    QCOMPARE(bench.model().headerData(35, Qt::Horizontal).toString(), s("Alarm list"));
    QCOMPARE(bench.model().headerData(39, Qt::Horizontal).toString(), s("Users"));
    // Column 0 holds the sort key made from the user name, as the paste test shows; it is there
    // for sorting and not for reading.
    QVERIFY(bench.editor->table()->isColumnHidden(0));

    // Three users, yet 255 rows: an id without a user has an empty row, as user 3 has below, where
    // a new user can be typed in.
    QCOMPARE(bench.model().rowCount(), 255);
    QCOMPARE(bench.cell(7, UserTableLayout::NameColumn), s("klaas"));
    QCOMPARE(bench.cell(7, 4), s("User"));
    // User 2's record has groups and levels of its own; the server's copy shows through.
    QCOMPARE(bench.cell(3, UserTableLayout::NameColumn), QString());
    QVERIFY(bench.model().isEmptyRow(bench.rowOf(3)));
    QVERIFY(bench.editor->findChild<QPushButton *>(s("enrollButton"))->isEnabled());
}

// Slots called by name are looked up at run time, so renaming one or changing a parameter type
// would still compile and then fail in use. This test turns such a change into a failure that
// names the slot.
void tst_UserEditor::offersTheAnswerSlotsByName()
{
    const QMetaObject &meta = konfex::UserEditor::staticMetaObject;
    // The parameter types belong to the signature. Normalizing removes spaces and turns a const
    // reference into the plain type, so a slot taking const QByteArray & is found under
    // QByteArray.
    for (const char *slot :
         {"requestEndTrendMarker()", "ResponseGroupList(QByteArray)",
          "ResponseActionList(QByteArray)", "ResponseUserAccountTypes(QString)",
          "responseAccountPrivileges(QString)", "ResponseAllUsers(QByteArray)",
          "ResponseOneUser(QString)", "ResponseUpdateUser(quint16,QString,qint16)",
          "ResponseRemoveUser(quint16,qint16)", "responseSaveUserInfo(QString,qint16)",
          "resetTableView()", "buildUserOverview()"})
        QVERIFY2(meta.indexOfSlot(QMetaObject::normalizedSignature(slot)) >= 0, slot);
}

// Works on the store alone, without a server or a window. The answers are enciphered here first,
// because the store deciphers what it reads.
void tst_UserEditor::readsTheServersAnswers()
{
    // Actions and groups are read from enciphered bytes, account types and their levels from
    // enciphered text, just as the editor's answer slots take a QByteArray or a QString. Hence two
    // helpers with the same key role.
    const auto adminBytes = [](const char *text) {
        return CipherKeys::cipher(CipherRole::UserAdministration).encryptToBytes(s(text));
    };
    const auto adminText = [](const char *text) {
        return CipherKeys::cipher(CipherRole::UserAdministration).encryptToString(s(text));
    };
    konfex::UserAdminStore store;
    // An action without its description is still an action; one without id or name is not.
    store.readActionList(adminBytes("1|Alarms;2|Events|See|all;|NoId|x;3||x"));
    // Semicolons part the records and bars the fields. Of the four records "|NoId|x" has no id and
    // "3||x" no name, so 1 and 2 remain. Whatever follows the second bar is the description,
    // further bars included: "See|all".
    QCOMPARE(store.actions().keys(), (QList<quint16>{1, 2}));
    QCOMPARE(store.actions().value(1).description(), QString());
    QCOMPARE(store.actions().value(2).description(), s("See|all"));

    // Stations start at the fourth field and empty fields among them are skipped, so "4||5|" gives
    // 4 and 5. The record "20|Noord" is too short: it keeps its place under id 20 but gets no
    // name. The one without an id is dropped.
    store.readGroupList(adminBytes("10|Polders|1|4||5|;20|Noord;|x|1"));
    QCOMPARE(store.groups().keys(), (QList<int>{10, 20}));
    QCOMPARE(store.groups().value(10).stations(), (QVector<int>{4, 5}));
    QCOMPARE(store.groups().value(20).name(), QString());

    // The levels apply whichever of the two answers comes first.
    const QString levels = adminText("2|1,3|7,1|junk;9|1,3");
    const QString types = adminText("2|User|Some;3|Guest|None");
    konfex::UserAdminStore typesFirst;
    typesFirst.readAccountTypes(types);
    typesFirst.readAccountPrivileges(levels);
    // The same two answers in the opposite order: the levels have to be kept until the types they
    // belong to are known.
    konfex::UserAdminStore levelsFirst;
    levelsFirst.readAccountPrivileges(levels);
    levelsFirst.readAccountTypes(types);
    const QMap<int, int> expected{{1, 3}, {7, 1}};
    QCOMPARE(typesFirst.accountTypes().value(2).privileges(), expected);
    QCOMPARE(levelsFirst.accountTypes().value(2).privileges(), expected);
    QVERIFY(levelsFirst.accountTypes().value(3).privileges().isEmpty());
    QVERIFY(!levelsFirst.accountTypes().contains(9));

    // A user record without a password keeps the list's record.
    QCOMPARE(
        store.readUserList(
            CipherKeys::cipher(CipherRole::Settings).encryptToBytes(s("7|klaas;1|admin;x;2|"))),
        (QVector<quint16>{7, 1, 2}));
    // The first name is set so that it can be told whether any of the refused record was taken
    // over. It stays empty in the store, so the record is refused whole.
    konfex::UserRecord noPassword = usertest::serverUser(7, s("klaas"));
    noPassword.setPassword(QString());
    noPassword.setFirstName(s("Klaas"));
    QVERIFY(!store.readOneUser(noPassword.toString()));
    QCOMPARE(store.users().value(7).firstName(), QString());
    QVERIFY(store.readOneUser(usertest::serverUser(1, s("admin")).toString()));
    QCOMPARE(store.users().value(1).password(), s("pw1"));
}

void tst_UserEditor::sortsOnlyOnTheUserName()
{
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    // Reads the row headers from the top; a header shows the user's name and is empty for a row
    // without a user.
    const auto names = [&bench](int rows) {
        QStringList list;
        for (int row = 0; row < rows; ++row)
            list.append(bench.model().headerData(row, Qt::Vertical).toString());
        return list;
    };
    QCOMPARE(names(4), (QStringList{s("admin"), s("klaas"), s("piet"), QString()}));
    // Asking to sort on the latitude must change nothing: the order stays that of the names.
    bench.editor->toggleSortCol(UserTableLayout::LatitudeColumn);
    QCOMPARE(names(3), (QStringList{s("admin"), s("klaas"), s("piet")}));
    // Emits the header's own signal, which does what a press on the name column does. The order
    // turns to 1, Qt::DescendingOrder, so the empty rows come first and admin ends in the last of
    // the 255 rows, row 254.
    bench.editor->table()->horizontalHeader()->sectionPressed(UserTableLayout::NameColumn);
    QCOMPARE(bench.editor->sortOrder(), 1);
    QCOMPARE(bench.model().headerData(254, Qt::Vertical).toString(), s("admin"));
    QCOMPARE(bench.model().headerData(0, Qt::Vertical).toString(), QString());
    // Rows keep their ids wherever they stand.
    QCOMPARE(bench.model().idOfRow(254), 1);
    // A rebuild sorts the way last chosen.
    bench.editor->buildUserOverview();
    // Counted up from the bottom in descending order: admin in 254, klaas in 253, piet, who is
    // user 2, in 252.
    QCOMPARE(bench.model().idOfRow(252), 2);
}

// A row holds the record put into the table, some of the cells it must show as pairs of column and
// text, and the record that reading the row must give. The last differs from the first where a
// cell cannot hold the value.
void tst_UserEditor::recordsGoIntoRowsAndBack_data()
{
    QTest::addColumn<konfex::UserRecord>("record");
    QTest::addColumn<usertest::ShownCells>("cells");
    QTest::addColumn<konfex::UserRecord>("readBack");

    konfex::UserRecord full = usertest::serverUser(4, s("jan"));
    full.setLatitude(51.923456);
    full.setLongitude(4.5);
    full.setZoomLevel(12);
    full.setShowMap(1);
    // A row that follows its account type takes over that type's levels. Switched off, the levels
    // set below are the ones to be shown and read back.
    full.setFollowAccountType(false);
    full.setPagingType(2);
    full.setWmsLayers(s("a,b"));
    // Group 20 is the second group, so its mark appears in column 33.
    full.addGroup(s("20"));
    full.setPrivilege(1, 3);
    full.setPrivilege(21, 1);
    // Reading a row gives a level for each of the five action columns. The three privileges not
    // set above therefore need an explicit 0, or the record read back would have more levels than
    // this one. Level 3 shows as "RW" in column 35 and level 1 as "R" in 39.
    for (int id : {2, 3, 7})
        full.setPrivilege(id, 0);
    QTest::newRow("full") << full << usertest::ShownCells{{11, s("51.923456")}, {13, s("12")},
                                                          {23, s("SMS")},       {33, s("1")},
                                                          {35, s("RW")},        {39, s("R")}}
                          << full;

    // Neither account type 9 nor paging type 7 is on offer. Their cells show "Unknown" and "None",
    // and these read back as 0, so the original numbers do not survive the round trip.
    konfex::UserRecord odd = usertest::serverUser(5, QString());
    odd.setAccountType(9);
    odd.setPagingType(7);
    konfex::UserRecord oddBack = odd;
    oddBack.setAccountType(0);
    oddBack.setPagingType(0);
    for (int id : {1, 2, 3, 7, 21})
        oddBack.setPrivilege(id, 0);
    QTest::newRow("unknown type, paging type and empty name")
        << odd
        << usertest::ShownCells{{1, s("zzzzzzzzzzzzzzzzzzzz")},
                                {4, s("Unknown")},
                                {11, QString()},
                                {13, QString()},
                                {23, s("None")}}
        << oddBack;
}

// Sends a record through the table: fillUserRow writes it into the row of its id, and readUserRow
// makes a fresh record of the cells.
void tst_UserEditor::recordsGoIntoRowsAndBack()
{
    QFETCH(konfex::UserRecord, record);
    QFETCH(usertest::ShownCells, cells);
    QFETCH(konfex::UserRecord, readBack);
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    bench.editor->fillUserRow(record);
    for (const auto &[column, text] : cells)
        QCOMPARE(bench.cell(record.id(), column), text);

    konfex::UserRecord read;
    // Password and reference are copied from the record itself, so the comparison below tests what
    // readUserRow takes from the cells.
    read.setPassword(record.password());
    read.setReference(record.reference());
    QVERIFY(bench.editor->readUserRow(bench.rowOf(record.id()), read));
    QCOMPARE(read.id(), record.id());
    QVERIFY(read == readBack);
    // QVERIFY above reports no more than that the records differ; QCOMPARE prints both values when
    // the latitude is off.
    QCOMPARE(read.latitude(), readBack.latitude());
}

void tst_UserEditor::aHighUserIdGrowsTheTable()
{
    UserEditorBench bench;
    usertest::ServerUsers data = usertest::smallNetwork();
    // Id 300 lies beyond the usual 255 rows, so the table has to grow to 300 to give that id a
    // row.
    data.users.append(usertest::serverUser(300, s("far")));
    QVERIFY(bench.open(data));
    QCOMPARE(bench.model().rowCount(), 300);
    konfex::UserRecord read;
    QVERIFY(bench.editor->readUserRow(bench.rowOf(300), read));
    QCOMPARE(read.id(), 300);
    QCOMPARE(read.name(), s("far"));

    // A privilege cell holding W then R reads as both; an empty one leaves the level as the
    // server holds it.
    bench.set(300, 35, s("WR"));
    bench.set(300, 36, QString());
    konfex::UserRecord levels;
    // Setting an empty text does not leave a choice cell empty, as it then shows its "none" text
    // "N". The row is therefore read out cell by cell, its cell 36 blanked, and written back
    // whole.
    bench.model().setRowCells(
        bench.rowOf(300),
        [&] {
            QVector<QString> row;
            for (int column = 0; column < bench.model().columnCount(); ++column)
                row.append(bench.cell(300, column));
            row[36] = QString();
            return row;
        }(),
        false);
    QVERIFY(bench.editor->readUserRow(bench.rowOf(300), levels));
    // "WR" counts as level 3, the same as "RW". Column 36 belongs to privilege 2; its cell is
    // empty, so the expected level comes from the store's copy of the user.
    QCOMPARE(levels.privileges().value(1), 3);
    QCOMPARE(levels.privileges().value(2),
             bench.editor->store().users().value(300).privileges().value(2));
}

void tst_UserEditor::choiceCellsOfferTheirTexts()
{
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    // The test calls the delegate itself and plays the view's part: create the editor, fill it
    // from the cell, write it back. Nothing has to be shown for that.
    konfex::UserChoiceDelegate delegate(&bench.model());
    QWidget parent;
    // Looks the row up by id at each call. The box is returned filled, as a user would find it on
    // opening the cell.
    const auto open = [&](int id, int column) {
        const QModelIndex index = bench.model().index(bench.rowOf(id), column);
        auto *box = qobject_cast<QComboBox *>(delegate.createEditor(&parent, {}, index));
        delegate.setEditorData(box, index);
        return box;
    };
    QComboBox *paging = open(2, UserTableLayout::PagingTypeColumn);
    QCOMPARE(editortest::comboTexts(*paging),
             (QStringList{s("None"), s("SMS"), s("Sema"), s("Travel")}));
    // Not editable, so a text outside the list cannot be typed in.
    QVERIFY(!paging->isEditable());

    // A name the list knows in another case opens on its entry.
    bench.set(2, UserTableLayout::TypeColumn, s("user"));
    QComboBox *type = open(2, UserTableLayout::TypeColumn);
    // The entry is found without regard to case, so "user" opens on "User". "Unknown" is offered
    // beside the two account types of the small network.
    QCOMPARE(type->currentText(), s("User"));
    QCOMPARE(editortest::comboTexts(*type),
             (QStringList{s("Administrator"), s("Unknown"), s("User")}));
    // Entry 0 is "Administrator". setModelData then has to carry the picked entry into the cell.
    type->setCurrentIndex(0);
    delegate.setModelData(type, &bench.model(), bench.model().index(bench.rowOf(2), 4));
    QCOMPARE(bench.cell(2, 4), s("Administrator"));

    // An emptied choice cell shows its "none" text.
    bench.set(2, 35, QString());
    QCOMPARE(bench.cell(2, 35), s("N"));
}

// Each row gives the text in the cell, what the opened box shows, how often Down is pressed and
// what the cell holds afterwards. With no key pressed the stored text must come back letter for
// letter, even where the box shows it in the list's own case.
void tst_UserEditor::anUntouchedChoiceKeepsTheCellsText_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // One Down from "SMS" lands on "Sema", the next entry of the paging types; 0 leaves the box as
    // it opened.
    QTest::addColumn<int>("downKeys");
    QTest::addColumn<QString>("written");
    constexpr int firstAction = 35;
    QTest::newRow("right in another order") << firstAction << s("WR") << s("WR") << 0 << s("WR");
    QTest::newRow("right in another case") << firstAction << s("rw") << s("RW") << 0 << s("rw");
    QTest::newRow("unknown user type")
        << int(UserTableLayout::TypeColumn) << s("operator") << s("operator") << 0 << s("operator");
    QTest::newRow("user type in another case")
        << int(UserTableLayout::TypeColumn) << s("user") << s("User") << 0 << s("user");
    QTest::newRow("paging type in another case")
        << int(UserTableLayout::PagingTypeColumn) << s("sms") << s("SMS") << 0 << s("sms");
    QTest::newRow("unknown paging type")
        << int(UserTableLayout::PagingTypeColumn) << s("pager") << s("pager") << 0 << s("pager");
    // Picked, an entry goes into the cell.
    QTest::newRow("paging type picked")
        << int(UserTableLayout::PagingTypeColumn) << s("sms") << s("SMS") << 1 << s("Sema");
}

// Goes through the real view with mouse and keys, because the cell could be rewritten at any point
// between opening the box and leaving it.
void tst_UserEditor::anUntouchedChoiceKeepsTheCellsText()
{
    QFETCH(int, column);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(int, downKeys);
    QFETCH(QString, written);
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    // As a user list file or a paste holds it.
    bench.set(2, column, stored);
    QTableView *view = bench.editor->table();
    QVERIFY(keytyping::open(*bench.editor));
    const QModelIndex cell = bench.model().index(bench.rowOf(2), column);
    // The column may lie outside the visible part of the table. Without scrolling, the cell's
    // rectangle would fall outside the viewport and the click would miss it.
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    // A single click must have opened the box; without an open editor indexWidget gives null and
    // the test stops at the next check.
    auto *box = qobject_cast<QComboBox *>(view->indexWidget(cell));
    QVERIFY(box);
    QCOMPARE(box->currentText(), shown);
    for (int key = 0; key < downKeys; ++key)
        QVERIFY(keytyping::press(Qt::Key_Down));
    // A click elsewhere leaves the list.
    const QModelIndex other = bench.model().index(bench.rowOf(7), UserTableLayout::NameColumn);
    view->scrollTo(other);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(other).center());
    // The view removes a closed editor through the event loop, so its going is waited for. The
    // cell is read after that, once the box has had its chance to write.
    QTRY_VERIFY(!view->indexWidget(cell));
    QCOMPARE(bench.cell(2, column), written);
}

// Opens the type list in the real window and checks its last entry with the mouse over it.
void tst_UserEditor::choiceListsCanBeReadUnderTheMouse()
{
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    bench.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(bench.editor.get()));
    QTableView *view = bench.editor->table();
    const QModelIndex type = view->model()->index(bench.rowOf(2), UserTableLayout::TypeColumn);
    view->setCurrentIndex(type);
    view->edit(type);
    // The view makes its cell editors children of the viewport, and this is the one combo box open
    // there.
    auto *box = view->viewport()->findChild<QComboBox *>();
    QVERIFY(box);
    QVERIFY(itemtext::isReadableUnderTheMouse(*box, box->count() - 1));
}

// Follows user 2, of type "User", through three states: following that type, following a pasted
// type and no longer following.
void tst_UserEditor::followingAnAccountTypeLocksThePrivileges()
{
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    konfex::UserTableModel &model = bench.model();
    const QModelIndex setpoints = model.index(bench.rowOf(2), 38); // privilege 7
    // Gives the cell a text the type does not supply, so that it can be seen to stay when the row
    // starts to follow.
    bench.set(2, 38, s("R"));

    // "User" names no level for privilege 7: locked, text kept.
    bench.set(2, UserTableLayout::FollowColumn, true);
    QCOMPARE(bench.cell(2, 35), s("R"));
    QCOMPARE(bench.cell(2, 38), s("R"));
    // Selectable and nothing else: the cell is neither enabled nor editable, yet it can still be
    // part of a block to copy.
    QCOMPARE(model.flags(setpoints), Qt::ItemIsSelectable);

    // A type pasted into a following row brings its levels.
    editortest::selectBlock(bench, bench.rowOf(2), 4, bench.rowOf(2), 4);
    QApplication::clipboard()->setText(s("Administrator\tYes"));
    bench.editor->paste();
    // "Administrator" has level 3 for all five privileges, so column 38, which kept its "R" under
    // "User", now becomes "RW" as well.
    QCOMPARE(bench.cell(2, 35), s("RW"));
    QCOMPARE(bench.cell(2, 38), s("RW"));
    QCOMPARE(bench.cell(2, 37), s("RW"));

    bench.set(2, UserTableLayout::FollowColumn, false);
    QVERIFY(model.flags(setpoints) & Qt::ItemIsEditable);
    // Ending the following opens the cells again but does not bring back the "R" from before: the
    // levels last taken over stay.
    QCOMPARE(bench.cell(2, 38), s("RW"));
}

void tst_UserEditor::copiesAndPastesBlocks()
{
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    // Puts a "Yes" in the middle column of the copied block, so that swapped rows or columns would
    // show in the text.
    bench.set(1, UserTableLayout::ShowMapColumn, true);
    const int top = bench.rowOf(1); // admin, then klaas, sorted
    editortest::selectBlock(bench, top, 5, top + 1, 7);
    bench.editor->copy();
    // Tabs part the columns and newlines the rows, with none after the last row. Check boxes are
    // copied as "Yes" and "No".
    QCOMPARE(QApplication::clipboard()->text(), s("No\tYes\tNo\nNo\tNo\tNo"));

    // One selected cell takes the block; what lies beyond the last column is dropped.
    editortest::selectBlock(bench, bench.rowOf(2), 38, bench.rowOf(2), 38);
    QApplication::clipboard()->setText(s("W\tRW\tR"));
    // Pasting starts at column 38: "W" goes there, "RW" into 39, and the "R" meant for a column 40
    // is dropped.
    bench.editor->paste();
    QCOMPARE(bench.cell(2, 38), s("W"));
    QCOMPARE(bench.cell(2, 39), s("RW"));

    // A block of another shape than the selection is refused with a message.
    editortest::selectBlock(bench, top, 5, top + 1, 6);
    // Two by two cells are selected against a single text on the clipboard. Clearing the prompter
    // first leaves this paste's message as the only one to compare.
    bench.prompter.clear();
    QApplication::clipboard()->setText(s("yes"));
    bench.editor->paste();
    QCOMPARE(bench.prompter.messages(),
             QStringList{s("The information cannot be pasted because the copy and paste areas "
                           "aren't the same size.")});

    // "yes" in any case checks; a pasted name keeps the row's id and gives it its sort key.
    editortest::selectBlock(bench, bench.rowOf(7), 6, bench.rowOf(7), 6);
    // The clipboard still holds the "yes" of the refused paste above.
    bench.editor->paste();
    QVERIFY(bench.model().isChecked(bench.rowOf(7), 6));
    editortest::selectBlock(bench, bench.rowOf(7), 1, bench.rowOf(7), 1);
    QApplication::clipboard()->setText(s("kees"));
    bench.editor->paste();
    QCOMPARE(bench.cell(7, 1), s("kees"));
    // The sort key is the name in capitals, so names sort without regard to case.
    QCOMPARE(bench.cell(7, 0), s("KEES"));
    QCOMPARE(bench.model().headerData(bench.rowOf(7), Qt::Vertical).toString(), s("kees"));

    // Deleting a name sends its row among the empty ones when sorted.
    bench.editor->del();
    QCOMPARE(bench.cell(7, 1), QString());
    QCOMPARE(bench.cell(7, 0), UserTableLayout::emptySortKey());
}

// Follows the mark for unsent edits from a clean opening through an edit to the reload that
// discards it.
void tst_UserEditor::editsMarkTheWindowUntilTheServersCopyReturns()
{
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    QVERIFY(!unsentedits::has(bench.editor.get()));
    // A cell editor left without typing gives the cell's own text back: no edit.
    for (const int column : {int(UserTableLayout::LatitudeColumn),
                             int(UserTableLayout::ShowMapColumn), int(UserTableLayout::TypeColumn)})
        bench.set(2, column, bench.cell(2, column));
    // Covers a typed cell, a check box and a choice cell, as these take their text back in
    // different ways.
    QVERIFY(!unsentedits::has(bench.editor.get()));
    bench.set(2, UserTableLayout::FirstNameColumn, s("Piet"));
    QVERIFY(unsentedits::has(bench.editor.get()));
    // Reloading asks first; cancelled, the edit stays.
    bench.prompter.answerDialog(QMessageBox::Cancel);
    // The answer must be waiting before the click, because the question is asked while the click
    // is handled.
    bench.editor->findChild<QPushButton *>(s("reloadButton"))->click();
    QCOMPARE(bench.cell(2, UserTableLayout::FirstNameColumn), s("Piet"));
    bench.prompter.answerDialog(QMessageBox::Discard);
    bench.editor->findChild<QPushButton *>(s("reloadButton"))->click();
    // The server's copy has no first name for user 2, so an empty cell shows that the discarded
    // "Piet" was replaced by a reload.
    QCOMPARE(bench.cell(2, UserTableLayout::FirstNameColumn), QString());
    QVERIFY(!unsentedits::has(bench.editor.get()));
}

void tst_UserEditor::aReaderGetsNoEditing()
{
    // Opens the bench with right 1, which is reading without changing.
    UserEditorBench bench(1);
    QVERIFY(bench.open(usertest::smallNetwork()));
    for (const char *name : {"loadButton", "saveButton", "enrollButton"})
        QVERIFY2(!bench.editor->findChild<QPushButton *>(QLatin1String(name))->isEnabled(), name);
    QVERIFY(bench.editor->table()->actions().isEmpty());
    QCOMPARE(bench.editor->table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QModelIndex showMap = bench.model().index(0, UserTableLayout::ShowMapColumn);
    // A check box can be switched by a click without an editor being opened, so turning off the
    // edit triggers is not enough; the flag has to be absent too.
    QVERIFY(!(bench.model().flags(showMap) & Qt::ItemIsUserCheckable));
    // Called by name all the same, nothing is sent.
    const int before = bench.server.requests().size();
    bench.editor->Doorvoeren();
    QCOMPARE(bench.prompter.messages(), QStringList{s("You have no right to change users.")});
    QCoreApplication::processEvents();
    QCOMPARE(bench.server.requests().size(), before);
}

// The first column names the saved list. The next three are what the server holds from then on,
// then the requests expected and the headers and types to be shown; "piet" is the text in user 2's
// type cell.
void tst_UserEditor::asksAgainForTheListASaveChanged_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("levels");
    QTest::addColumn<QList<quint16>>("asked");
    QTest::addColumn<QStringList>("shownGroups");
    QTest::addColumn<QStringList>("shownTypes");
    QTest::addColumn<QString>("piet");
    // The list that was not saved is served unchanged from here, so a difference in it would come
    // from the editor.
    const usertest::ServerUsers before = usertest::smallNetwork();
    const QStringList oldGroups{s("Polders"), s("Noord"), s("Zuid")};
    const QStringList oldTypes{s("1|Administrator|All|1,3|2,3|3,3|7,3|21,3"),
                               s("2|User|Some|1,1|3,1")};
    // What the server holds after the save: a group or type removed, one renamed, one added.
    QTest::newRow("groups") << int(konfex::UserAdminList::Groups)
                            << QStringList{s("10|Polders|1|1|2"), s("30|Zuiderpolder|2|3"),
                                           s("40|Oost|1")}
                            << before.types << before.levels << QList<quint16>{166, 215}
                            << QStringList{s("Polders"), s("Zuiderpolder"), s("Oost")} << oldTypes
                            << s("User");
    // Saving types asks for the types and for their levels, as these come in separate answers.
    // Type 1 is gone, 2 is renamed and 3 is new. User 2's record refers to type 2 by its id, so
    // his cell takes the new name.
    QTest::newRow("account types")
        << int(konfex::UserAdminList::AccountTypes) << before.groups
        << QStringList{s("2|Gebruiker|Some"), s("3|Monteur|Fixes")}
        << QStringList{s("2|1,3|3,1"), s("3|7,3")} << QList<quint16>{184, 277, 215} << oldGroups
        << QStringList{s("2|Gebruiker|Some|1,3|3,1"), s("3|Monteur|Fixes|7,3")} << s("Gebruiker");
}

void tst_UserEditor::asksAgainForTheListASaveChanged()
{
    QFETCH(int, list);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, types);
    QFETCH(QStringList, levels);
    QFETCH(QList<quint16>, asked);
    QFETCH(QStringList, shownGroups);
    QFETCH(QStringList, shownTypes);
    QFETCH(QString, piet);
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    // Changed after the opening, so the new lists can reach the table only if the editor asks
    // again.
    bench.served().groups = groups;
    bench.served().types = types;
    bench.served().levels = levels;
    // Marks where the opening's requests end; numbers(before) then gives the ones the save caused.
    const int before = bench.server.requests().size();
    bench.editor->userAdminListSaved(konfex::UserAdminList(list));
    QVERIFY(bench.settle());
    QCOMPARE(bench.numbers(before), asked);
    // The table shows the server's lists whole: what it no longer holds is gone.
    QTRY_COMPARE(editortest::groupHeaders(bench.model().layout()), shownGroups);
    QCOMPARE(editortest::typesWithLevels(bench.model().layout()), shownTypes);
    // The 32 fixed columns and 5 actions stay, and the groups between them follow the server:
    // three groups again make 40.
    QCOMPARE(bench.model().columnCount(), 32 + shownGroups.size() + 5);
    QCOMPARE(bench.cell(2, UserTableLayout::NameColumn), s("piet"));
    QCOMPARE(bench.cell(2, UserTableLayout::TypeColumn), piet);
    // Rebuilding the table writes all its cells anew, and that must not count as the user's edits.
    QVERIFY(!bench.model().hasEdits());
    QVERIFY(bench.editor->findChild<QPushButton *>(s("enrollButton"))->isEnabled());
}

void tst_UserEditor::aSaveWhileOpeningIsAskedForAfterIt()
{
    UserEditorBench bench;
    // The function given to open runs while the opening is under way. It changes the served groups
    // and reports the save at once, when the old groups may already have been read.
    QVERIFY(bench.open(usertest::smallNetwork(), [&bench] {
        bench.served().groups = QStringList{s("10|Polders|1|1|2"), s("40|Oost|1")};
        bench.editor->userAdminListSaved(konfex::UserAdminList::Groups);
    }));
    // Asked with the opening's answers still due, its answer could not be told from theirs.
    QCOMPARE(bench.numbers(),
             (QList<quint16>{166, 164, 184, 170, 277, 176, 176, 176, 215, 166, 215}));
    QTRY_COMPARE(editortest::groupHeaders(bench.model().layout()),
                 (QStringList{s("Polders"), s("Oost")}));
    // The users are not asked for again after the save, so the rebuilt table has to fill its rows
    // from the records already in the store.
    QCOMPARE(bench.cell(7, UserTableLayout::NameColumn), s("klaas"));
}

// Supplies main() with the application object that widgets and clipboard need. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_UserEditor)
#include "tst_usereditor.moc"
