// Copyright (c) Vistrel developers
#include "users/useroverview.h"

#include "testtext.h"
#include "usergroupslink.h"

#include "wire/framewriter.h"

#include <QHeaderView>
#include <QTableWidget>

using konfex::UserOverview;
using konfex::UserRecord;
using usergroupstest::adminBytes;
using usergroupstest::adminText;
using wire::FrameWriter;

// The dialog is driven in two ways. With a relay to a fake server it sends its own requests and
// fills itself from the answers; with a null relay nothing is sent and the tests call the response
// slots by hand, in the order they choose. The columns and cells are then read from the table
// widget as text.
class tst_UserOverview : public QObject
{
    Q_OBJECT
private slots:
    void offersTheSlotsCalledByName_data();
    void offersTheSlotsCalledByName();
    void showsEveryUserAgainstTheGroups();
    void keepsTheColumnsOfTheFirstBuild();
    void groupedBuildShowsTheUsersLevels_data();
    void groupedBuildShowsTheUsersLevels();
};

namespace useroverviewtest {

// Records are separated by semicolons and fields by bars. North, South and East have the
// references 12, 15 and 20, which is what a user's group list refers to.
const QString overviewGroups = s("12|North|1|3|;15|South|1|;20|East|2|");
const QString overviewTypes = s("1|Administrator|All;2|User|Reads");

UserRecord overviewUser(int id, const QString &name, int area, const QStringList &groups)
{
    UserRecord user;
    user.setId(id);
    user.setName(name);
    user.setReference(QString::number(id));
    // A password is needed for the user to be listed at all, and its fixed beginning lets a test
    // search the table for leaked passwords.
    user.setPassword(s("Secret-") + name);
    // Area 0 means no area of the user's own, which the overview shows as access to every group.
    // With another area only the listed groups count.
    user.setArea(area);
    user.addGroups(groups);
    return user;
}

QTableWidget *overviewTable(const UserOverview &dialog)
{
    // The table is found by its object name, so the widget must keep that name for the helpers to
    // work.
    return dialog.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
}

QStringList overviewHeaders(const UserOverview &dialog)
{
    QStringList headers;
    const QTableWidget *table = overviewTable(dialog);
    for (int column = 0; column < table->columnCount(); ++column)
        headers.append(table->horizontalHeaderItem(column)->text());
    return headers;
}

QStringList overviewRow(const UserOverview &dialog, int row)
{
    QStringList cells;
    const QTableWidget *table = overviewTable(dialog);
    // A cell without an item gets a text of its own, so it cannot pass for a cell that shows an
    // empty text.
    for (int column = 0; column < table->columnCount(); ++column)
        cells.append(table->item(row, column) ? table->item(row, column)->text() : s("<none>"));
    return cells;
}

} // namespace useroverviewtest

using namespace useroverviewtest;

void tst_UserOverview::offersTheSlotsCalledByName_data()
{
    // Signatures must be in Qt's normalized form, without spaces or argument names, because
    // indexOfSlot compares them as text.
    QTest::addColumn<QByteArray>("signature");
    QTest::newRow("ResponseGroupList") << QByteArray("ResponseGroupList(QByteArray)");
    QTest::newRow("ResponseAllGroupTypes") << QByteArray("ResponseAllGroupTypes(QString)");
    QTest::newRow("ResponseUserAccountTypes") << QByteArray("ResponseUserAccountTypes(QString)");
    QTest::newRow("ResponseAllUsers") << QByteArray("ResponseAllUsers(QByteArray)");
    QTest::newRow("ResponseOneUser") << QByteArray("ResponseOneUser(QString)");
    QTest::newRow("requestEndTrendMarker") << QByteArray("requestEndTrendMarker()");
    QTest::newRow("ResponseActionList") << QByteArray("ResponseActionList(QByteArray)");
    QTest::newRow("responseAccountPrivileges") << QByteArray("responseAccountPrivileges(QString)");
    QTest::newRow("buildUserOverviewTolmar") << QByteArray("buildUserOverviewTolmar()");
    QTest::newRow("buildUserOverview") << QByteArray("buildUserOverview()");
}

void tst_UserOverview::offersTheSlotsCalledByName()
{
    QFETCH(QByteArray, signature);
    // A slot looked up by name is not checked by the compiler. After a rename or a changed
    // argument the build would still pass, and the lookup would give -1.
    QVERIFY(UserOverview::staticMetaObject.indexOfSlot(signature.constData()) >= 0);
}

void tst_UserOverview::showsEveryUserAgainstTheGroups()
{
    // The two listed users differ in each column. Ann has no area, a known type, a latitude and a
    // zoom level; bob has an area, two groups, a longitude and type 6, which the list of types
    // does not contain.
    UserRecord ann = overviewUser(1, s("ann"), 0, {});
    ann.setAccountType(1);
    ann.setFollowAccountType(true);
    ann.setLatitude(52.1);
    ann.setZoomLevel(9);
    UserRecord bob = overviewUser(2, s("bob"), 3, {s("12"), s("20")});
    bob.setAccountType(6);
    bob.setLongitude(-4.25);
    UserRecord carl = overviewUser(3, s("carl"), 0, {});
    carl.setPassword(QString()); // a record without a password is not listed
    // The responder for request 176 keeps a reference to this map. It is declared before the link,
    // so it outlives the server that uses it.
    const QMap<quint16, UserRecord> records{{1, ann}, {2, bob}, {3, carl}};

    usergroupstest::Link link;
    // A request starts with its reference number, and each answer here sends that number back in
    // front of its data.
    link.server.respondTo(166, [](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{
            FrameWriter::frame(167, request.reader().readInt16(), adminBytes(overviewGroups))};
    });
    link.server.respondTo(186, [](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{
            FrameWriter::frame(187, request.reader().readInt16(), s("1|Polder;2|Sewerage"))};
    });
    link.server.respondTo(184, [](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{
            FrameWriter::frame(185, request.reader().readInt16(), adminText(overviewTypes))};
    });
    // The user list is encrypted with the settings key, unlike the groups and types, which use the
    // helpers for administration data. Swapping the two would leave the dialog with text it cannot
    // read.
    link.server.respondTo(170, [](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(
            171, request.reader().readInt16(),
            CipherKeys::cipher(CipherRole::Settings).encryptToBytes(s("1|ann;2|bob;3|carl")))};
    });
    // The reference must be read before the user id, since the reader moves through the frame. The
    // record itself is sent as plain text.
    link.server.respondTo(176, [&records](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 ref = reader.readInt16();
        return QList<QByteArray>{
            FrameWriter::frame(177, ref, records.value(reader.readUInt16()).toString())};
    });
    // The end marker is answered with its own number and no data; this answer tells the dialog
    // that the users are complete.
    link.server.respondTo(215, [](const fake::ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(215, request.reader().readInt16())};
    });
    konfex::DBMemory store;
    const auto relay = usergroupstest::relayOver(link, store);
    // Constructing the dialog starts the requests, so the responders have to be registered before
    // this point.
    UserOverview dialog(relay.get());
    // Three users are sent but two rows are expected, as carl has no password. The macro keeps the
    // event loop running while the answers come in.
    QTRY_COMPARE(overviewTable(dialog)->rowCount(), 2);

    const qint16 ref = link.referenceOf(166);
    QList<QByteArray> asked;
    for (const fake::ReceivedRequest &request : link.server.requests())
        asked.append(request.frame);
    // All requests share one reference. The lists come first, then one request per user in the
    // list, carl included, and the marker last, so that its answer arrives behind the users'
    // records. The casts matter because the argument's type decides how many bytes are written.
    QCOMPARE(asked, (QList<QByteArray>{FrameWriter::frame(166, ref), FrameWriter::frame(186, ref),
                                       FrameWriter::frame(184, ref), FrameWriter::frame(170, ref),
                                       FrameWriter::frame(176, ref, quint16(1)),
                                       FrameWriter::frame(176, ref, quint16(2)),
                                       FrameWriter::frame(176, ref, quint16(3)),
                                       FrameWriter::frame(215, ref)}));
    QCOMPARE(overviewHeaders(dialog),
             (QStringList{s("User / Group"), s("UserType"), s("Follow usertype"), s("North"),
                          s("South"), s("East"), s("Latitude"), s("Longitude"), s("Zoom level")}));
    // Ann belongs to no group, yet reads Yes three times because her area is 0. Coordinates are
    // shown with six decimals, and a value that was not set as a dash.
    QCOMPARE(overviewRow(dialog, 0),
             (QStringList{s("ann"), s("Administrator"), s("Yes"), s("Yes"), s("Yes"), s("Yes"),
                          s("52.100000"), s("-"), s("9")}));
    // Bob's groups 12 and 20 give Yes under North and East and No under South. Type 6 has no name
    // in the list and becomes Unknown.
    QCOMPARE(overviewRow(dialog, 1),
             (QStringList{s("bob"), s("Unknown"), s("No"), s("Yes"), s("No"), s("Yes"), s("-"),
                          s("-4.250000"), s("-")}));
    QCOMPARE(overviewTable(dialog)->verticalHeader()->defaultSectionSize(), 22);
    const QTableWidget *table = overviewTable(dialog);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column)
            QVERIFY(!table->item(row, column)->text().contains(s("Secret")));
    }
}

void tst_UserOverview::keepsTheColumnsOfTheFirstBuild()
{
    UserOverview dialog(nullptr);
    // The same user arrives twice, the second time with a zoom level. The later record replaces
    // the earlier one, so one row is expected and it shows 12.
    dialog.ResponseOneUser(overviewUser(4, s("dirk"), 0, {}).toString());
    UserRecord later = overviewUser(4, s("dirk"), 0, {});
    later.setZoomLevel(12);
    dialog.ResponseOneUser(later.toString());
    // Called directly, this does what the server's end marker does: it has the table built from
    // the records received so far.
    dialog.requestEndTrendMarker();
    QTRY_COMPARE(overviewTable(dialog)->rowCount(), 1);
    QCOMPARE(overviewHeaders(dialog),
             (QStringList{s("User / Group"), s("UserType"), s("Follow usertype"), s("Latitude"),
                          s("Longitude"), s("Zoom level")}));
    QCOMPARE(overviewRow(dialog, 0).last(), s("12"));

    // Groups that arrive later do not add columns; the rows are built again.
    dialog.ResponseGroupList(adminBytes(overviewGroups));
    dialog.ResponseOneUser(overviewUser(5, s("eva"), 0, {}).toString());
    dialog.requestEndTrendMarker();
    QTRY_COMPARE(overviewTable(dialog)->rowCount(), 2);
    // Three leading columns and three for the position, still without North, South and East.
    QCOMPARE(overviewTable(dialog)->columnCount(), 6);
    QCOMPARE(overviewRow(dialog, 1).first(), s("eva"));
}

void tst_UserOverview::groupedBuildShowsTheUsersLevels_data()
{
    QTest::addColumn<int>("level"); // -1: the user has no level for the action
    QTest::addColumn<QString>("shown");
    QTest::newRow("read and write") << 3 << s("RW");
    QTest::newRow("read") << 1 << s("R");
    QTest::newRow("write") << 2 << s("W");
    QTest::newRow("none") << 0 << s("-");
    QTest::newRow("absent") << -1 << s("-");
    // Level 4 has neither the read bit 1 nor the write bit 2. It is not zero either, so the cell
    // is empty instead of showing a dash.
    QTest::newRow("other bits") << 4 << s("");
}

void tst_UserOverview::groupedBuildShowsTheUsersLevels()
{
    QFETCH(int, level);
    QFETCH(QString, shown);
    UserOverview dialog(nullptr);
    dialog.ResponseGroupList(adminBytes(s("12|North|1|;15|South|1|")));
    dialog.ResponseActionList(adminBytes(s("21|Users|Manage users")));
    UserRecord member = overviewUser(1, s("ann"), 3, {s("15")});
    // For -1 the right is not set at all, which tests an absent entry apart from a stored level 0.
    if (level >= 0)
        member.setPrivilege(21, level);
    dialog.ResponseOneUser(member.toString());
    dialog.ResponseOneUser(overviewUser(2, s("bob"), 0, {}).toString());
    // This build runs at once, so the table can be checked without waiting. Each group gets a
    // heading row with its users below it.
    dialog.buildUserOverview();

    QCOMPARE(overviewHeaders(dialog),
             (QStringList{s("User / Group"), s("Usertype"), s("Follow usertype"), s("Users")}));
    // A heading row carries the group's name and dashes in the other columns.
    const QStringList groupRow{s("North"), s("-"), s("-"), s("-")};
    QStringList firstCells;
    for (int row = 0; row < overviewTable(dialog)->rowCount(); ++row)
        firstCells.append(overviewRow(dialog, row).first());
    // A user without an area is listed under every group and under the last row.
    QCOMPARE(firstCells, (QStringList{s("North"), s("bob"), s("South"), s("ann"), s("bob"),
                                      s("Access to all groups/areas"), s("bob")}));
    QCOMPARE(overviewRow(dialog, 0), groupRow);
    // Row 3 is ann under South, her only group. Her type is Unknown because no list of types was
    // delivered, and the last cell is her level for action 21.
    QCOMPARE(overviewRow(dialog, 3), (QStringList{s("ann"), s("Unknown"), s("No"), shown}));
    // Row 5 is the heading above the users without an area; its colour is checked in the column of
    // the action.
    QCOMPARE(overviewTable(dialog)->item(5, 3)->background().color(), QColor(170, 255, 127));
}

// The class is declared in this source file, so its moc output is included right below.
QTEST_MAIN(tst_UserOverview)
#include "tst_useroverview.moc"
