// Copyright (c) Vistrel developers
#include "users/userroles.h"

#include "accesslevels.h"
#include "alarmbench.h"
#include "net/tcpclient.h"
#include "testtext.h"
#include "users/grouptreewidget.h"
#include "users/removeuserbutton.h"
#include "usersbench.h"
#include "wire/framewriter.h"

#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItem>
#include <QTest>

using wire::FrameWriter;

namespace {

/// Groups with a subgroup, a parent of higher number than its child, a parent loop (6 and 7)
/// and a group nobody holds a role in; users 10 to 13, of whom 13 holds no role anywhere.
const char *const rolesGroups = "1|Polders|1|0|1,2|10:4||;2|Noord|1|1|1|11:2||;3|Zuid|1|1|3|||;"
                                "4|Haven|1|9|4|11:4||;6|LoopA|1|7||||;7|LoopB|1|6||12:4||;"
                                "9|Riolering|1|0||||;junk";
// The last two entries are malformed, one without an id and one without a name. With the guest
// left out as well, the list shows three rows.
const char *const rolesUsers = "10|admin;11|operator;12|mechanic;13|guest;|nobody;14";
// Each entry is id, name, description and privilege levels. The ids 2 and 4 are the numbers that
// follow the colon in rolesGroups, so 10:4 makes user 10 an Administrator.
const char *const rolesTypes = "2|User|Operators|1,3;4|Administrator|Everything|21,3;";

/// Every entry of the tree as the path of its texts, depth first.
QStringList treePaths(const QTreeWidget *tree)
{
    QStringList paths;
    // The walk is a std::function because a lambda cannot name itself. It captures the variable by
    // reference, which holds since the calls all end before treePaths returns.
    std::function<void(const QTreeWidgetItem *, const QString &)> walk =
        [&](const QTreeWidgetItem *item, const QString &prefix) {
            const QString path =
                prefix.isEmpty() ? item->text(0) : prefix + QLatin1Char('/') + item->text(0);
            paths.append(path);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), path);
        };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), QString());
    return paths;
}

// Follows the path one name per level and returns null as soon as a level has no such name, so
// tests can also use it to prove that an entry is absent. Among siblings of equal text the first
// one wins.
QTreeWidgetItem *entryAt(const QTreeWidget *tree, const QString &path)
{
    const QStringList names = path.split(QLatin1Char('/'));
    QTreeWidgetItem *item = nullptr;
    for (const QString &name : names) {
        QTreeWidgetItem *next = nullptr;
        // A null item stands for the level above the top entries, so the first name is looked up
        // among the top level items and later names among the children of the last match.
        const int count = item ? item->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *candidate = item ? item->child(i) : tree->topLevelItem(i);
            if (candidate->text(0) == name)
                next = candidate;
        }
        if (!next)
            return nullptr;
        item = next;
    }
    return item;
}

/// A drag that enters the widget and is dropped at the point: the application hands a drop only
/// to the widget that took the drag's entry.
void dropOnto(QWidget *target, const QPoint &point, const QMimeData *data, Qt::DropAction action)
{
    // The point is in the coordinates of the target, so a caller that aims at an item view has to
    // pass its viewport. Both events are delivered synchronously and may therefore live on the
    // stack, and the caller's data has to last until the second one returns.
    QDragEnterEvent enter(point, action, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(point, action, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

} // namespace

// Runs the UserRoles dialog against a fake server. For each test init prepares the link and the
// canned answers, open logs on and builds the dialog, which loads itself from those answers, and
// cleanup takes it all down again. The tests then press, drop or invoke slots and read the result
// back from the tree, the user list and the messages the prompter caught.
class tst_UserRoles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadsInAChainOfThreeRequests();
    void showsARolePerAccountTypeInEveryGroup();
    void aSecondRefreshShowsTheSameTree();
    void takesDropsOnRolesOnly();
    void arrowButtons();
    void wastebinRemovesTreeEntriesOnly();
    void wastebinReportsTheDroppedEntry();
    void withoutWriteTheButtonsAreOff();

private:
    // Has to run before tree(), users() or call(), as these go through m_dialog, which is null
    // until then.
    void open(bool write = true);
    GroupTreeWidget *tree() const
    {
        return m_dialog->findChild<GroupTreeWidget *>(s("treeWidget"));
    }
    QListWidget *users() const { return m_dialog->findChild<QListWidget *>(s("lwUsers")); }
    void dropListUser(int row, const QString &path);
    // Reaches slots by name, whatever their access. A QVERIFY that fails in here records the
    // failure but leaves this helper only, so the calling test runs on.
    void call(const char *slot) { QVERIFY(QMetaObject::invokeMethod(m_dialog, slot)); }

    std::unique_ptr<AlarmBench> m_bench;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    // Has no parent widget, so the test owns it and cleanup deletes it.
    UserRoles *m_dialog = nullptr;
};

void tst_UserRoles::init()
{
    // The answers are registered before any dialog exists, because building one in open is enough
    // to set off its requests.
    m_bench = std::make_unique<AlarmBench>();
    m_prompter = std::make_unique<ScriptedPrompter>();
    QVERIFY(m_bench->connectLink());
    fake::FakeServer &server = m_bench->server;
    // The first field of a request is the reference of its sender. The answers below repeat it, so
    // that the client can bring them to the dialog that asked.
    auto referenceOf = [](const fake::ReceivedRequest &request) {
        return request.reader().readInt16();
    };
    // Each answer has its own encoding: the groups in 414 use the user administration cipher, the
    // users in 171 the settings cipher, and the account types in 185 go through adminCipher.
    server.respondTo(413, [referenceOf](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(
            414, referenceOf(request),
            CipherKeys::cipher(CipherRole::UserAdministration).encryptToBytes(s(rolesGroups)))};
    });
    server.respondTo(170, [referenceOf](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(
            171, referenceOf(request),
            CipherKeys::cipher(CipherRole::Settings).encryptToBytes(s(rolesUsers)))};
    });
    server.respondTo(184, [referenceOf](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{
            FrameWriter::frame(185, referenceOf(request), adminCipher(s(rolesTypes)))};
    });
}

void tst_UserRoles::cleanup()
{
    // The dialog goes first, since it was given pointers to the client and the store that live in
    // the bench. After a test that failed before open the pointer is null and the delete does
    // nothing.
    delete m_dialog;
    m_dialog = nullptr;
    m_prompter.reset();
    m_bench.reset();
}

void tst_UserRoles::open(bool write)
{
    // The rights have to be in place before the dialog is built. Privilege 21 is the one that
    // decides whether the role buttons work.
    m_bench->logOn({{21, write ? accesslevel::read | accesslevel::write : accesslevel::read}});
    m_dialog = new UserRoles(m_bench->client, &m_bench->store, nullptr);
    // The answers arrive through the event loop, so the tree is empty when the constructor
    // returns. The macro keeps the loop turning until the first group appears.
    QTRY_VERIFY(tree()->topLevelItemCount() > 0);
}

void tst_UserRoles::loadsInAChainOfThreeRequests()
{
    open();
    const qint16 reference = m_bench->client->lowestReference(m_dialog);
    QVERIFY(reference > 0);
    m_bench->sync();
    QStringList order;
    // Other traffic, such as that of the log on, is skipped. The three requests carry nothing
    // beyond number and reference, which comparing the whole frame proves.
    for (const fake::ReceivedRequest &request : m_bench->server.requests()) {
        if (request.number == 413 || request.number == 170 || request.number == 184) {
            QCOMPARE(request.frame, FrameWriter::frame(request.number, reference));
            order.append(QString::number(request.number));
        }
    }
    QCOMPARE(order, (QStringList{s("413"), s("170"), s("184")}));
    QVERIFY(m_bench->server.problems().isEmpty());
}

void tst_UserRoles::showsARolePerAccountTypeInEveryGroup()
{
    open();
    // Roles and subgroups are sorted together by name, as Administrator, Noord, User, Zuid under
    // Polders show. Haven hangs under Riolering although its parent comes later in the data. The
    // loop of 6 and 7 is cut so that each of the two appears once, with LoopB on top, and the junk
    // entry leaves no trace.
    QCOMPARE(treePaths(tree()), (QStringList{s("LoopB"),
                                             s("LoopB/Administrator"),
                                             s("LoopB/Administrator/mechanic"),
                                             s("LoopB/LoopA"),
                                             s("LoopB/LoopA/Administrator"),
                                             s("LoopB/LoopA/User"),
                                             s("LoopB/User"),
                                             s("Polders"),
                                             s("Polders/Administrator"),
                                             s("Polders/Administrator/admin"),
                                             s("Polders/Noord"),
                                             s("Polders/Noord/Administrator"),
                                             s("Polders/Noord/User"),
                                             s("Polders/Noord/User/operator"),
                                             s("Polders/User"),
                                             s("Polders/Zuid"),
                                             s("Polders/Zuid/Administrator"),
                                             s("Polders/Zuid/User"),
                                             s("Riolering"),
                                             s("Riolering/Administrator"),
                                             s("Riolering/Haven"),
                                             s("Riolering/Haven/Administrator"),
                                             s("Riolering/Haven/Administrator/operator"),
                                             s("Riolering/Haven/User"),
                                             s("Riolering/User")}));
    // The guest holds no role, so cannot be placed.
    QCOMPARE(users()->count(), 3);
    // The list is sorted by name: admin, mechanic, operator. Row numbers in the other tests rely
    // on this order.
    QCOMPARE(users()->item(0)->text(), s("admin"));
    // The user role holds a letter for the kind of entry followed by its id: U for a user, R for
    // an account type and G for a group. Operator has id 11, hence U11.
    QCOMPARE(users()->item(2)->data(Qt::UserRole).toString(), s("U11"));

    const QTreeWidgetItem *role = entryAt(tree(), s("Polders/Administrator"));
    QCOMPARE(role->data(0, Qt::UserRole).toString(), s("R4"));
    QCOMPARE(role->toolTip(0), s("Everything"));
    QVERIFY(role->flags().testFlag(Qt::ItemIsDropEnabled));
    const QTreeWidgetItem *group = entryAt(tree(), s("Polders"));
    QCOMPARE(group->data(0, Qt::UserRole).toString(), s("G1"));
    QVERIFY(!group->flags().testFlag(Qt::ItemIsDropEnabled));
    QVERIFY(!group->flags().testFlag(Qt::ItemIsDragEnabled));
    QVERIFY(
        entryAt(tree(), s("Polders/Administrator/admin"))->flags().testFlag(Qt::ItemIsDragEnabled));
}

void tst_UserRoles::aSecondRefreshShowsTheSameTree()
{
    open();
    const QStringList first = treePaths(tree());
    // A refresh that added to the old contents instead of replacing them would double the tree and
    // bring the list above three rows.
    call("onRefresh");
    QCOMPARE(treePaths(tree()), first);
    QCOMPARE(users()->count(), 3);
}

// Drops the user in the given list row on the tree entry at the path, the way a mouse drag would
// end.
void tst_UserRoles::dropListUser(int row, const QString &path)
{
    // visualItemRect gives an empty rectangle for an entry inside a collapsed parent, and the
    // layout is settled once the window is exposed. Without expanding, showing and scrolling the
    // point could miss the entry.
    tree()->expandAll();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QTreeWidgetItem *target = entryAt(tree(), path);
    QVERIFY(target);
    tree()->scrollToItem(target);
    const QPoint point = tree()->visualItemRect(target).center();
    // The model hands the mime data over to its caller, so it is owned here until the drop is
    // done.
    std::unique_ptr<QMimeData> data(users()->model()->mimeData({users()->model()->index(row, 0)}));
    dropOnto(tree()->viewport(), point, data.get(), Qt::CopyAction);
}

void tst_UserRoles::takesDropsOnRolesOnly()
{
    open();
    const int before = treePaths(tree()).size();
    dropListUser(0, s("Polders/Zuid/User")); // admin onto a role
    QVERIFY(entryAt(tree(), s("Polders/Zuid/User/admin")));
    QCOMPARE(entryAt(tree(), s("Polders/Zuid/User/admin"))->data(0, Qt::UserRole).toString(),
             s("U10"));
    QCOMPARE(users()->count(), 3);                     // a copy: the user stays in the list
    // Row 1 is mechanic, who is nowhere under Polders yet, so it is the target and not a duplicate
    // that makes these two drops fail. The tree of 25 entries ends at 26, from the first drop
    // alone.
    dropListUser(1, s("Polders/Zuid"));                // onto a group
    dropListUser(1, s("Polders/Administrator/admin")); // onto a user
    QCOMPARE(treePaths(tree()).size(), before + 1);
}

void tst_UserRoles::arrowButtons()
{
    open();
    // Nothing is selected yet, which gives the first message. With the group Polders current, the
    // add all below is silent, while adding mechanic asks for a role, removing one asks for a user
    // and removing all asks for a role.
    call("onAddOneClicked");
    tree()->setCurrentItem(entryAt(tree(), s("Polders")));
    call("onAddAllClicked"); // no role: nothing, no message
    users()->setCurrentRow(1);
    call("onAddOneClicked");
    call("onRemoveOneClicked");
    call("onRemoveAllClicked");
    QCOMPARE(m_prompter->messages(),
             (QStringList{s("Select a user first"), s("Select a role first"),
                          s("Select a user first"), s("Select a role first")}));
    QCOMPARE(m_prompter->questions().first().title, s("User roles"));

    tree()->setCurrentItem(entryAt(tree(), s("Polders/Zuid/User")));
    call("onAddOneClicked");
    QVERIFY(entryAt(tree(), s("Polders/Zuid/User/mechanic")));
    call("onAddAllClicked");
    // The child count of the role goes from 4 to 3 to 0 over the next steps, while the user list
    // keeps its three rows throughout.
    QCOMPARE(entryAt(tree(), s("Polders/Zuid/User"))->childCount(), 4);
    tree()->setCurrentItem(entryAt(tree(), s("Polders/Zuid/User/mechanic")));
    call("onRemoveOneClicked");
    QCOMPARE(entryAt(tree(), s("Polders/Zuid/User"))->childCount(), 3);
    tree()->setCurrentItem(entryAt(tree(), s("Polders/Zuid/User")));
    call("onRemoveAllClicked");
    QCOMPARE(entryAt(tree(), s("Polders/Zuid/User"))->childCount(), 0);
    QCOMPARE(users()->count(), 3);
}

void tst_UserRoles::wastebinRemovesTreeEntriesOnly()
{
    open();
    // Lives on the stack and is used for three calls in a row, so it stays the property of the
    // test. The slot runs directly in this thread and its effect can be checked right after each
    // call.
    QStandardItem dropped;
    dropped.setData(s("U11"), Qt::UserRole);
    // The tree entry that is current decides what may go. The first call names the list as source
    // and the second carries an id that differs from the current entry, so both leave the tree
    // alone.
    tree()->setCurrentItem(entryAt(tree(), s("Polders/Noord/User/operator")));
    QWidget *list = users();
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "itemDropped", Q_ARG(QWidget *, list),
                                      Q_ARG(QStandardItem *, &dropped)));
    QVERIFY(entryAt(tree(), s("Polders/Noord/User/operator")));
    dropped.setData(s("U10"), Qt::UserRole); // not the current entry
    QWidget *source = tree();
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "itemDropped", Q_ARG(QWidget *, source),
                                      Q_ARG(QStandardItem *, &dropped)));
    QVERIFY(entryAt(tree(), s("Polders/Noord/User/operator")));
    dropped.setData(s("U11"), Qt::UserRole);
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "itemDropped", Q_ARG(QWidget *, source),
                                      Q_ARG(QStandardItem *, &dropped)));
    QVERIFY(!entryAt(tree(), s("Polders/Noord/User/operator")));
    // The operator also has a role in Haven. That entry stays, so the wastebin takes away one
    // placement and not the user.
    QVERIFY(entryAt(tree(), s("Riolering/Haven/Administrator/operator")));
    QCOMPARE(users()->count(), 3);
}

void tst_UserRoles::wastebinReportsTheDroppedEntry()
{
    open();
    auto *bin = m_dialog->findChild<RemoveUserButton *>(s("pbRemoveUser"));
    QString reported;
    // The id is copied out while the signal runs, so the test keeps no pointer to the item.
    connect(bin, &RemoveUserButton::itemDropped, this, [&reported](QWidget *, QStandardItem *item) {
        reported = item->data(Qt::UserRole).toString();
    });
    // Read from the inside out: row 1 is Polders after LoopB, then row 1 is Noord and row 1 is
    // User, both after Administrator, and row 0 is the operator. The check below guards this
    // against a change in sorting.
    const QModelIndex operatorEntry = tree()->model()->index(
        0, 0,
        tree()->model()->index(1, 0, tree()->model()->index(1, 0, tree()->model()->index(1, 0))));
    QCOMPARE(operatorEntry.data().toString(), s("operator"));
    std::unique_ptr<QMimeData> data(tree()->model()->mimeData({operatorEntry}));
    dropOnto(bin, QPoint(5, 5), data.get(), Qt::MoveAction);
    QCOMPARE(reported, s("U11"));
}

void tst_UserRoles::withoutWriteTheButtonsAreOff()
{
    open(false);
    for (const char *button : {"pbApply", "pbAddOne", "pbRemoveOne", "pbAddAll", "pbRemoveAll"})
        QVERIFY(!m_dialog->findChild<QPushButton *>(s(button))->isEnabled());
    QVERIFY(m_dialog->findChild<QPushButton *>(s("pbRemoveUser"))->isEnabled());
    const int before = treePaths(tree()).size();
    users()->setCurrentRow(0);
    tree()->setCurrentItem(entryAt(tree(), s("Polders/Zuid/User")));
    // The slots are called directly, past the disabled buttons, to show that they refuse by
    // themselves. They do so without a message, as the last check demands.
    call("onAddOneClicked");
    call("onAddAllClicked");
    tree()->setCurrentItem(entryAt(tree(), s("Polders/Administrator/admin")));
    call("onRemoveOneClicked");
    QCOMPARE(treePaths(tree()).size(), before);
    QVERIFY(m_prompter->questions().isEmpty());
}

// Supplies main with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(tst_UserRoles)
#include "tst_userroles.moc"
