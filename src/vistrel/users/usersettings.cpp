// Copyright (c) Vistrel developers
#include "users/usersettings.h"
#include "ui_usersettings.h"

#include "crypto/cipherkeys.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "ui/childmessageboxes.h"
#include "ui/dialogkeys.h"
#include "ui/groupnamerule.h"
#include "ui/qmymessagebox.h"
#include "ui/userdialogresources.h"
#include "users/useradminpayloads.h"
#include "users/userrules.h"

#include <QEvent>
#include <QIcon>

namespace {

// Runs the user administration dialog: it requests the lists, keeps the answers in maps by number
// and shows the details of the selected user. The user list brings only ids and names; a full
// record is fetched when a user is selected, and a non-empty password is the sign that it is held.
// Requests are queued to the client with the dialog's reference, and the maps change when answers
// arrive, not when a request is sent. Account types and their privileges may arrive in either
// order, as both handlers join what is held.
constexpr int userIconWidth = 16;
constexpr int userImageSize = 64;
const char *const userIconPath = ":/usersandgroups/user";

// Answers come as bytes or as text, hence two overloads over the same cipher. The user list does
// not go through them: it is enciphered under the Settings role.
QString adminPlainText(const QByteArray &cyphertext)
{
    return CipherKeys::cipher(CipherRole::UserAdministration).decryptBytesToString(cyphertext);
}

QString adminPlainText(const QString &cyphertext)
{
    return CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(cyphertext);
}

} // namespace

UserSettings::UserSettings(QWidget *parent, TcpClient *tcpClient, DBMemory *dbMemory)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::UserSettings>())
    , m_mainWindow(parent)
    , m_dbMemory(dbMemory)
{
    initUserDialogResources();
    m_ui->setupUi(this);
    const QIcon userIcon{QLatin1String(userIconPath)};
    m_ui->laUserImage->setPixmap(userIcon.pixmap(userImageSize, userImageSize));
    // The name's length must not decide the window's width: it is elided to the room it gets.
    m_ui->laUserName->setSizePolicy(QSizePolicy::Ignored,
                                    m_ui->laUserName->sizePolicy().verticalPolicy());
    // Lets eventFilter() see the label's resizes, on which the name is shortened anew.
    m_ui->laUserName->installEventFilter(this);

    connect(m_ui->pbAddUser, &QPushButton::clicked, this, &UserSettings::AddUser_clicked);
    connect(m_ui->pbDeleteUser, &QPushButton::clicked, this, &UserSettings::DeleteUser_clicked);
    connect(m_ui->pbChangeUsername, &QPushButton::clicked, this,
            &UserSettings::ChangeUsername_clicked);
    connect(m_ui->pbChangeAccountType, &QPushButton::clicked, this,
            &UserSettings::ChangeAccountType_clicked);
    connect(m_ui->pbChangePassword, &QPushButton::clicked, this,
            &UserSettings::ChangePassword_clicked);
    connect(m_ui->pbAdvancedSettings, &QPushButton::clicked, this,
            &UserSettings::AdvancedSettings_clicked);
    connect(m_ui->pbClose, &QPushButton::clicked, this, &UserSettings::Close_clicked);
    // Every change goes out at once from its own dialog: Return has nothing to confirm here,
    // and must not add or delete a user.
    dialogkeys::setUpButtons(this, nullptr);
    m_ui->pbManageUserTypes->hide();
    m_ui->pbManageGroups->hide();

    // The buttons for the password and the advanced settings are not handled here: they depend on
    // which user is selected, so showDetailsEnabled() sets them.
    if (!mayWrite()) {
        m_ui->pbManageGroups->setEnabled(false);
        m_ui->pbAddUser->setEnabled(false);
        m_ui->pbDeleteUser->setEnabled(false);
        m_ui->pbChangeUsername->setEnabled(false);
        m_ui->pbChangeAccountType->setEnabled(false);
        m_ui->pbManageUserTypes->setEnabled(false);
    }
    if (tcpClient) {
        // Has to precede the requests, which take the client and the reference from the
        // registration.
        m_registration.reset(tcpClient, this);
        requestLists();
    }
    connect(m_ui->lwUsers, &QListWidget::currentItemChanged, this,
            &UserSettings::currentUserChanged);
}

UserSettings::~UserSettings()
{
    closeChildMessageBoxes(this);
}

void UserSettings::requestLists()
{
    // These three lists are loaded only with the write right; the ones below are requested for
    // readers too.
    if (mayWrite()) {
        request([](TcpClient *client, qint16 ref) { client->RequestActionList(ref); });
        request([](TcpClient *client, qint16 ref) { client->RequestAllGroupTypes(ref); });
        request([](TcpClient *client, qint16 ref) { client->RequestAllStations(ref); });
    }
    request([](TcpClient *client, qint16 ref) { client->RequestGroupList_Depricated(ref); });
    request([](TcpClient *client, qint16 ref) { client->RequestAccountPrivileges(ref); });
    request([](TcpClient *client, qint16 ref) { client->RequestUserAccountTypes(ref); });
    // Asked last because its answer selects a user, and showUser() takes the name of the account
    // type from the list requested just before.
    request([](TcpClient *client, qint16 ref) { client->RequestAllUsers(ref); });
}

void UserSettings::request(std::function<void(TcpClient *, qint16)> call)
{
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    const qint16 widgetRef = m_registration.widgetRef();
    // Runs later in the client's thread, with copies of the reference and of `call`. What a caller
    // captures in `call` must be held by value too, as the dialog may be closed by then.
    QMetaObject::invokeMethod(
        client, [client, widgetRef, call] { call(client, widgetRef); }, Qt::QueuedConnection);
}

// Changes the registration only and requests no lists. After a null client, request() finds nobody
// to call and returns.
void UserSettings::setTcpClient(TcpClient *client)
{
    // Giving the reference back is what keeps answers from reaching a detached dialog.
    m_registration.reset(client, client ? this : nullptr);
}

bool UserSettings::currentMapCoords(double *latitude, double *longitude, int *zoomLevel)
{
    // Without a source the result is false and the three outputs are left untouched.
    return m_mapCoords && m_mapCoords(latitude, longitude, zoomLevel);
}

bool UserSettings::mayWrite() const
{
    return m_dbMemory && m_dbMemory->hasPrivilege(Privilege::UserAdministration, Access::Write);
}

bool UserSettings::mayRead() const
{
    return m_dbMemory && m_dbMemory->hasPrivilege(Privilege::UserAdministration, Access::Read);
}

quint16 UserSettings::ownId() const
{
    // 0 stands for "no own user known", so callers must not take a match on 0 as the user's own
    // account.
    return m_dbMemory ? quint16(m_dbMemory->user().id()) : 0;
}

bool UserSettings::mayChangeOwnFields(quint16 id) const
{
    // With the write right any account may be changed, with the read right only one's own. The
    // test against 0 keeps an own id of 0 from matching a list entry whose number could not be
    // read and became 0.
    return mayWrite() || (mayRead() && id != 0 && id == ownId());
}

void UserSettings::Close_clicked()
{
    close();
}

void UserSettings::ResponseActionList(QByteArray actionList)
{
    useradminpayloads::readPrivilegeDefinitions(adminPlainText(actionList), m_actions);
}

void UserSettings::ResponseAllStations(QByteArray allStations)
{
    useradminpayloads::readNumberedNames(adminPlainText(allStations), m_stations);
}

void UserSettings::ResponseAllGroupTypes(QString groupTypes)
{
    // Read as it arrives, without deciphering, unlike the other lists.
    useradminpayloads::readNumberedNames(groupTypes, m_groupTypes);
}

void UserSettings::ResponseUserAccountTypes(QString accountTypes)
{
    useradminpayloads::readAccountTypes(adminPlainText(accountTypes), m_accountTypes);
    // The types just read carry no levels, so those held are laid over them again. If the
    // privileges have not come yet, nothing happens here and their own handler does it later.
    useradminpayloads::applyAccountPrivileges(m_accountPrivileges, m_accountTypes);
}

void UserSettings::responseAccountPrivileges(QString privileges)
{
    if (privileges.isEmpty())
        return;
    useradminpayloads::readAccountPrivileges(adminPlainText(privileges), m_accountPrivileges);
    // The privileges are requested before the types, so on the first load there may be no type to
    // set yet. They stay in m_accountPrivileges until ResponseUserAccountTypes() applies them.
    useradminpayloads::applyAccountPrivileges(m_accountPrivileges, m_accountTypes);
}

void UserSettings::ResponseGroupList(QByteArray grouplist)
{
    useradminpayloads::readGroups(adminPlainText(grouplist), m_groups);
    if (mayWrite())
        m_ui->pbManageGroups->setEnabled(true);
}

void UserSettings::ResponseAllUsers(QByteArray userList)
{
    if (!m_dbMemory)
        return;
    const auto entries = useradminpayloads::readUsers(
        CipherKeys::cipher(CipherRole::Settings).decryptBytesToString(userList));
    // A second list replaces the first rather than adding every user again.
    const QSignalBlocker quiet(m_ui->lwUsers);
    // With the list's signals blocked, neither clearing nor filling it runs currentUserChanged(),
    // which could send a request for a user nobody selected.
    m_ui->lwUsers->clear();
    const quint16 own = ownId();
    int ownRow = -1;
    for (const auto &entry : entries) {
        // The store already holds the record of the logged-on user, so that is kept instead of a
        // summary and can be shown without a request if it has its password.
        if (entry.first == own && own != 0) {
            m_users.insert(entry.first, m_dbMemory->user());
            ownRow = m_ui->lwUsers->count();
        } else {
            // A summary has no password and so counts as not loaded. It also replaces a full
            // record fetched earlier, so a new list makes the details be fetched afresh.
            UserRecord summary;
            summary.setId(entry.first);
            summary.setName(entry.second);
            m_users.insert(entry.first, summary);
        }
        appendUserEntry(entry.first, entry.second);
    }
    if (ownRow >= 0) {
        // The signals are still blocked here, so the handler has to be called by hand. When the
        // own account is not in the list, no user is selected.
        m_ui->lwUsers->setCurrentRow(ownRow);
        currentUserChanged(m_ui->lwUsers->currentItem(), nullptr);
    }
}

void UserSettings::appendUserEntry(quint16 id, const QString &name)
{
    // QIcon may return a pixmap smaller than asked for but does not enlarge it; the scaling brings
    // it to the width of 16 in any case.
    const QIcon icon(QIcon(QLatin1String(userIconPath))
                         .pixmap(userIconWidth, userIconWidth)
                         .scaledToWidth(userIconWidth));
    auto *entry = new QListWidgetItem(icon, name, m_ui->lwUsers);
    entry->setData(Qt::UserRole, int(id));
}

// Compares ids, not names, so users with equal names are told apart. Null when the id is not
// listed.
QListWidgetItem *UserSettings::entryOf(quint16 id) const
{
    for (int row = 0; row < m_ui->lwUsers->count(); ++row) {
        QListWidgetItem *entry = m_ui->lwUsers->item(row);
        if (entry->data(Qt::UserRole).toInt() == id)
            return entry;
    }
    return nullptr;
}

void UserSettings::currentUserChanged(QListWidgetItem *current, QListWidgetItem *)
{
    // The list reports a null entry when nothing is current any more.
    if (!current)
        return;
    const quint16 id = quint16(current->data(Qt::UserRole).toInt());
    const auto held = m_users.constFind(id);
    if (held == m_users.cend())
        return;
    // Only a full record has a password, so this decides between showing at once and asking the
    // server.
    if (!held->password().isEmpty()) {
        showUser(*held);
        return;
    }
    // The labels keep the previous user's text but are disabled until ResponseOneUser() brings the
    // record. If no usable answer comes, they stay that way.
    showDetailsEnabled(false, id);
    request([id](TcpClient *client, qint16 ref) { client->RequestOneUser(ref, id); });
}

void UserSettings::showDetailsEnabled(bool enabled, quint16 id)
{
    m_ui->laUserName->setEnabled(enabled);
    m_ui->laPassword->setEnabled(enabled);
    m_ui->laAccountType->setEnabled(enabled);
    // Password and advanced settings are also open to readers on their own account; name and
    // account type need the write right. A reader with id 7 gets these two buttons on entry 7 and
    // none of the four on entry 8.
    m_ui->pbAdvancedSettings->setEnabled(enabled && mayChangeOwnFields(id));
    m_ui->pbChangePassword->setEnabled(enabled && mayChangeOwnFields(id));
    m_ui->pbChangeUsername->setEnabled(enabled && mayWrite());
    m_ui->pbChangeAccountType->setEnabled(enabled && mayWrite());
}

void UserSettings::showUser(const UserRecord &record)
{
    showName(record.name());
    // The same stand-in whatever the length: the label must not tell it.
    m_ui->laPassword->setText(record.password().isEmpty() ? QString() : PasswordRule::mask());
    // A type that is not held leaves the label empty; the lookup does not add it to the map.
    const auto type = m_accountTypes.constFind(record.accountType());
    m_ui->laAccountType->setText(type == m_accountTypes.cend() ? QString() : type->name());
    showDetailsEnabled(true, quint16(record.id()));
}

void UserSettings::showName(const QString &name)
{
    // The label may hold a shortened text, so the full name is kept apart; each resize starts from
    // it and can show more again when the room grows.
    m_shownName = name;
    elideName();
}

void UserSettings::elideName()
{
    // A name made elsewhere may be far longer than one typed here: it takes the room the window
    // has and never widens it, which would push the buttons past the screen's edge. The whole
    // name stays in the tool tip.
    QLabel *label = m_ui->laUserName;
    const QFontMetrics metrics = label->fontMetrics();
    // Until the window is laid out, the room a typed name would need.
    const int room =
        label->isVisible()
            ? label->contentsRect().width()
            : metrics.horizontalAdvance(QString(UserNameRule::maximumLength, QLatin1Char('W')));
    const QString shown = metrics.elidedText(m_shownName, Qt::ElideRight, room);
    label->setText(shown);
    // elidedText() returns the name unchanged when it fits, so equality means nothing was cut and
    // no tool tip is needed.
    label->setToolTip(shown == m_shownName ? QString() : m_shownName);
}

bool UserSettings::eventFilter(QObject *watched, QEvent *event)
{
    // The width policy set in the constructor ignores the text's length, so setting a new text
    // here does not ask for another width. The event is still passed on, as the label needs it
    // itself.
    if (watched == m_ui->laUserName && event->type() == QEvent::Resize && !m_shownName.isEmpty())
        elideName();
    return QDialog::eventFilter(watched, event);
}

void UserSettings::ResponseOneUser(QString user)
{
    UserRecord record;
    // A record without a password would count as not loaded and be requested again at the next
    // selection, so it is not stored. Nor is one without an id or a name.
    if (!record.fromString(user) || record.id() == 0 || record.password().isEmpty() ||
        record.name().isEmpty())
        return;
    const quint16 id = quint16(record.id());
    m_users.insert(id, record);
    const QListWidgetItem *current = m_ui->lwUsers->currentItem();
    // Another user may have been selected since the request. If 5 was chosen and then 8, the
    // answer for 5 is stored but not shown; choosing 5 again then needs no request.
    if (current && current->data(Qt::UserRole).toInt() == id)
        showUser(record);
}

void UserSettings::RequestAddGroup(QString groupString)
{
    if (!mayWrite())
        return;
    // Adding and changing use the same request and differ only in the action number. The answer
    // brings that number back, from which ResponseUpdateGroup() picks its texts.
    request([groupString](TcpClient *client, qint16 ref) {
        client->RequestUpdateGroup(ref, quint16(UserAction::Add), groupString);
    });
}

void UserSettings::RequestUpdateGroup(QString groupString)
{
    if (!mayWrite())
        return;
    // m_groups keeps the old definition until the server has accepted the new one.
    request([groupString](TcpClient *client, qint16 ref) {
        client->RequestUpdateGroup(ref, quint16(UserAction::Change), groupString);
    });
}

void UserSettings::RequestRemoveGroup(QString groupRef)
{
    if (!mayWrite())
        return;
    // Only the reference is sent; the group stays in m_groups until ResponseRemoveGroup() reports
    // success.
    request(
        [groupRef](TcpClient *client, qint16 ref) { client->RequestRemoveGroup(ref, groupRef); });
}

void UserSettings::ResponseUpdateGroup(quint16 iAction, QString group, qint16 iStatus)
{
    GroupDefinition definition;
    // Read before the status is looked at, because the explanation of a refusal needs the
    // definition too.
    const bool read = definition.fromString(group);
    // A status of 1 or more means success; 0 and negative values are refusals, and their number is
    // shown in the message.
    if (iStatus < 1) {
        showRefusal(iAction, iStatus, tr("Changing Group Settings"),
                    tr("Error in changing group settings "), tr("Adding Group"),
                    tr("Error in adding group "),
                    groupnamerule::refusalReason(definition, m_groups.values()));
        return;
    }
    // One insert serves both actions: a new reference adds a group, a known one replaces its
    // definition. A text that could not be read leaves the map as it is.
    if (read)
        m_groups.insert(quint16(definition.reference().toInt()), definition);
    emit groupUpdated(definition.reference());
}

void UserSettings::showRefusal(quint16 action, qint16 status, const QString &changeTitle,
                               const QString &changeText, const QString &addTitle,
                               const QString &addText, const QString &reason)
{
    // Any action other than Change gets the texts for adding.
    const bool change = action == quint16(UserAction::Change);
    // The texts passed in end with a blank because the number is joined on directly: status -2
    // after a change reads "Error in changing group settings -2", with the reason, if there is
    // one, on a second line.
    QString text = (change ? changeText : addText) + QString::number(status);
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    QMyMessageBox::critical(this, change ? changeTitle : addTitle, text);
}

void UserSettings::ResponseRemoveGroup(QString groupRef, qint16 iStatus)
{
    if (iStatus < 1) {
        QMyMessageBox::critical(this, tr("Deleting Group"),
                                tr("Error removing Group ") + QString::number(iStatus));
        return;
    }
    // Removed before the signal goes out, so a directly connected receiver no longer finds the
    // group among those held.
    m_groups.remove(quint16(groupRef.toInt()));
    emit groupRemoved(groupRef);
}

void UserSettings::ResponseOneGroup(QString group)
{
    // Never asked for by this dialog; read and dropped as the link delivers it.
    GroupDefinition definition;
    definition.fromString(group);
}
