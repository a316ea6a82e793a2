// Copyright (c) Vistrel developers
#include "users/useroverview.h"
#include "lists/dialogstyle.h"
#include "ui_useroverview.h"

#include "users/usericons.h"
#include "users/usergroupstyle.h"
#include "users/usergrouplists.h"

#include "crypto/cipherkeys.h"
#include "net/requestrelay.h"
#include "ui/childmessageboxes.h"

#include <QHeaderView>
#include <QTableWidgetItem>

namespace konfex {

namespace {
// Collects the server's groups, account types and users over a relay and shows them in a table.
// The constructor registers the dialog and sends the first requests; the user list then triggers a
// request per user and an end marker, and the marker's return queues the build with one row per
// user. A second build lists users under each group with their action levels. Both take their
// users from shownUsers and share the first three columns and the header finish, and each sets up
// columns only while the table has none.
constexpr int overviewFixedColumns = 3; // user, account type, follows it
constexpr int overviewReadBit = 1;
constexpr int overviewWriteBit = 2;
const QColor overviewGroupRowColor(170, 255, 127);
const char *const overviewUserIconPath = ":/user";
const char *const overviewGroupIconPath = ":/group";
const char *const overviewNoValue = "-";
} // namespace

UserOverview::UserOverview(RequestRelay *relay, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::UserOverview>())
    , m_relay(relay)
{
    // Comes before any icon is loaded, as the ":/user" and ":/group" paths resolve only once the
    // resources are registered.
    initUserIcons();
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QLatin1String(overviewUserIconPath)));
    usergroupstyle::apply(*this);
    // The style's minimum would raise the row height above the one asked for.
    m_ui->tableWidget->verticalHeader()->setMinimumSectionSize(dialogstyle::tableRowHeight);
    m_ui->tableWidget->verticalHeader()->setDefaultSectionSize(dialogstyle::tableRowHeight);
    connect(m_ui->pbClose, &QPushButton::clicked, this, &QDialog::accept);
    if (!relay)
        return;
    // Registration comes first because each request carries this number. The user list is asked
    // for last, and its answer starts the requests that lead to the build.
    m_widgetRef = relay->registerReceiver(this);
    relay->requestGroupList(m_widgetRef);
    relay->requestAllGroupTypes(m_widgetRef);
    relay->requestUserAccountTypes(m_widgetRef);
    relay->requestAllUsers(m_widgetRef);
}

UserOverview::~UserOverview()
{
    closeChildDialogs(this);
    // The pointer is a QPointer: it is null when no relay was given and also when the relay was
    // destroyed before the dialog.
    if (m_relay)
        m_relay->unregisterReceiver(m_widgetRef);
}

void UserOverview::ResponseGroupList(QByteArray grouplist)
{
    const QVector<GroupDefinition> read = usergrouplists::readGroups(
        CipherKeys::cipher(CipherRole::UserAdministration).decryptBytesToString(grouplist));
    // Keyed by number, so groups are walked in ascending reference, 9 before 10, and a group sent
    // again replaces its earlier entry.
    for (const GroupDefinition &group : read)
        m_groups.insert(group.reference().toInt(), group);
}

void UserOverview::ResponseAllGroupTypes(QString groupTypes)
{
    usergrouplists::readGroupTypes(groupTypes, m_groupTypes);
}

void UserOverview::ResponseUserAccountTypes(QString accountTypes)
{
    m_data.readAccountTypes(accountTypes);
}

void UserOverview::ResponseActionList(QByteArray actionList)
{
    m_data.readActionList(actionList);
}

void UserOverview::responseAccountPrivileges(QString privileges)
{
    m_data.readAccountPrivileges(privileges);
}

void UserOverview::ResponseAllUsers(QByteArray userList)
{
    // The list is stored even without a relay; only the follow-up requests need one. With no ids
    // just the marker is sent, so an empty table still gets its headers.
    const QVector<quint16> ids = m_data.readUserList(userList);
    if (!m_relay)
        return;
    // The end marker comes back after the full records asked for before it.
    for (const quint16 id : ids)
        m_relay->requestOneUser(m_widgetRef, id);
    m_relay->requestEndMarker(m_widgetRef);
}

void UserOverview::ResponseOneUser(QString user)
{
    m_data.readOneUser(user);
}

// Takes the returning marker. The queued call lets this slot return first and builds the table
// from the event loop; if the dialog is destroyed before that, Qt drops the call.
void UserOverview::requestEndTrendMarker()
{
    QMetaObject::invokeMethod(this, &UserOverview::buildUserOverviewTolmar, Qt::QueuedConnection);
}

QList<UserRecord> UserOverview::shownUsers() const
{
    QList<UserRecord> shown;
    for (const UserRecord &user : m_data.users()) {
        // Placeholders of the name list have no reference; only full records are shown.
        if (!user.reference().isEmpty())
            shown.append(user);
    }
    return shown;
}

// Rebuilds all rows on every call but keeps the columns of the first one. With two groups there
// are 3 + 2 + 3 = 8 columns.
void UserOverview::buildUserOverviewTolmar()
{
    QTableWidget *table = m_ui->tableWidget;
    table->setUpdatesEnabled(false);
    // Headers and m_groupColumns are filled in the same pass, so the entry at index i belongs to
    // column 3 + i. A group that arrives after the first build gets no column.
    if (table->columnCount() == 0) {
        QStringList headers{tr("User / Group"), tr("UserType"), tr("Follow usertype")};
        m_groupColumns.clear();
        for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
            headers.append(it->name());
            m_groupColumns.append(it.key());
        }
        headers << tr("Latitude") << tr("Longitude") << tr("Zoom level");
        table->setColumnCount(headers.size());
        table->setHorizontalHeaderLabels(headers);
    }
    // Going through 0 deletes the old items, so no cell of an earlier build is left behind.
    table->setRowCount(0);
    const QList<UserRecord> users = shownUsers();
    table->setRowCount(users.size());
    for (int row = 0; row < users.size(); ++row)
        addUserRowTolmar(row, users.at(row));
    finishHeaders();
    table->setUpdatesEnabled(true);
}

void UserOverview::addUserRowTolmar(int row, const UserRecord &user)
{
    addUserStart(row, user);
    int column = overviewFixedColumns;
    for (const int reference : qAsConst(m_groupColumns)) {
        // A user without an area restriction counts as a member of every group. With groups 4 and
        // 9, a user of group 9 alone reads "No", "Yes".
        const bool member = user.hasNoArea() || user.hasGroup(QString::number(reference));
        setCell(row, column++, member ? tr("Yes") : tr("No"));
    }
    // Exactly 0 stands for no position and shows "-"; other values get six decimals, so 52.5
    // becomes "52.500000".
    const auto degrees = [](double value) {
        return value == 0.0 ? QString::fromLatin1(overviewNoValue) : QString::asprintf("%f", value);
    };
    setCell(row, column++, degrees(user.latitude()));
    setCell(row, column++, degrees(user.longitude()));
    setCell(row, column,
            user.zoomLevel() <= 0 ? QString::fromLatin1(overviewNoValue)
                                  : QString::number(user.zoomLevel()));
}

// A user appears once under each of their groups. With groups 4 and 9, user A in 9 and user B
// without an area restriction, the rows are 4, B, 9, A, B, all groups, B: seven in total. A user
// with neither a listed group nor access to all appears nowhere.
void UserOverview::buildUserOverview()
{
    QTableWidget *table = m_ui->tableWidget;
    table->setUpdatesEnabled(false);
    if (table->columnCount() == 0) {
        QStringList headers{tr("User / Group"), tr("Usertype"), tr("Follow usertype")};
        m_actionColumns.clear();
        for (auto it = m_data.actions().cbegin(); it != m_data.actions().cend(); ++it) {
            headers.append(it->name());
            m_actionColumns.append(it.key());
        }
        table->setColumnCount(headers.size());
        table->setHorizontalHeaderLabels(headers);
    }
    table->setRowCount(0);
    const QList<UserRecord> users = shownUsers();
    // The row count before the insert is the new row's index, so rows are added at the end and the
    // section order is the order of the calls.
    const auto appendRow = [table] {
        const int row = table->rowCount();
        table->insertRow(row);
        return row;
    };
    for (const GroupDefinition &group : qAsConst(m_groups)) {
        addGroupRow(appendRow(), group.name());
        // Goes through int so that the text has the same plain decimal form as in the other
        // build's membership test.
        const QString reference = QString::number(group.reference().toInt());
        for (const UserRecord &user : users) {
            if (user.hasGroup(reference) || user.hasNoArea())
                addUserRow(appendRow(), user);
        }
    }
    addGroupRow(appendRow(), tr("Access to all groups/areas"));
    for (const UserRecord &user : users) {
        if (user.hasNoArea())
            addUserRow(appendRow(), user);
    }
    finishHeaders();
    table->setUpdatesEnabled(true);
}

void UserOverview::addGroupRow(int row, const QString &text)
{
    QTableWidget *table = m_ui->tableWidget;
    // Every column gets its own item, as the colour belongs to the item and a cell without one
    // would stay uncoloured.
    for (int column = 0; column < table->columnCount(); ++column) {
        auto *item = column == 0
                         ? new QTableWidgetItem(QIcon(QLatin1String(overviewGroupIconPath)), text)
                         : new QTableWidgetItem(QString::fromLatin1(overviewNoValue));
        item->setBackground(overviewGroupRowColor);
        table->setItem(row, column, item);
    }
}

void UserOverview::addUserRow(int row, const UserRecord &user)
{
    addUserStart(row, user);
    int column = overviewFixedColumns;
    for (const quint16 action : qAsConst(m_actionColumns)) {
        QString levels;
        // Shows the levels in the user's own record; the account type's levels are not consulted,
        // even for a user who follows it. Level 0 reads "-", 1 "R", 2 "W" and 3 "RW"; a level with
        // neither bit leaves the cell empty.
        if (user.hasPrivilege(action, 0)) {
            levels = QString::fromLatin1(overviewNoValue);
        } else {
            const int level = user.privileges().value(action);
            if (level & overviewReadBit)
                levels += tr("R");
            if (level & overviewWriteBit)
                levels += tr("W");
        }
        setCell(row, column++, levels);
    }
}

// Fills exactly the overviewFixedColumns columns; the callers go on from that index, so the two
// must change together.
void UserOverview::addUserStart(int row, const UserRecord &user)
{
    m_ui->tableWidget->setItem(
        row, 0, new QTableWidgetItem(QIcon(QLatin1String(overviewUserIconPath)), user.name()));
    setCell(row, 1, accountTypeName(user.accountType()));
    setCell(row, 2, user.followAccountType() ? tr("Yes") : tr("No"));
}

void UserOverview::setCell(int row, int column, const QString &text)
{
    // The table takes ownership of the item and deletes the one it replaces, so each cell needs a
    // new one.
    m_ui->tableWidget->setItem(row, column, new QTableWidgetItem(text));
}

// Names are looked up while building: a type that is not in the store by then reads "Unknown"
// until the next build.
QString UserOverview::accountTypeName(quint16 number) const
{
    const auto type = m_data.accountTypes().constFind(number);
    return type != m_data.accountTypes().cend() ? type->name() : tr("Unknown");
}

// Called after the rows are filled, since the widths are measured from the cells. The columns can
// then be dragged, while the last one takes up the remaining width.
void UserOverview::finishHeaders()
{
    QHeaderView *header = m_ui->tableWidget->horizontalHeader();
    m_ui->tableWidget->resizeColumnsToContents();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
}

} // namespace konfex
