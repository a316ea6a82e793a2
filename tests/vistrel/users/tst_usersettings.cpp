// Copyright (c) Vistrel developers
#include "users/usersettings.h"

#include "accesslevels.h"
#include "alarmbench.h"
#include "net/tcpclient.h"
#include "testtext.h"
#include "users/useraccountdialogs.h"
#include "users/userrules.h"
#include "usersbench.h"
#include "widgetfit.h"
#include "wire/framewriter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using wire::FrameWriter;

namespace {

// Besides filling the records, these two are searched for in the log by
// logHoldsNoPasswordsOrLists.
const char *const ownPassword = "secret12";
const char *const otherPassword = "pw7";
// Rows 0, 1 and 2 of the list are ids 5, 7 and 9. Id 5 is the user who is logged on.
const char *const settingsUsers = "5|me;7|other user;9|third";
const char *const settingsActions = "1|Alarms|Alarm list;21|Users|User administration";
const char *const settingsTypes = "2|User|Operators;4|Administrator|Everything";
// Type 4 grants privilege 21 at level 3, read and write, and privilege 1 at level 1, read. Type 2
// has no entry.
const char *const settingsTypeLevels = "4|21,3|1,1";

// Builds a record as the server would hold it. Privileges are left empty, and toString turns the
// result into the text that the frames carry.
UserRecord serverRecord(int id, const QString &name, const QString &password, quint16 type)
{
    UserRecord record;
    record.setId(id);
    record.setName(name);
    record.setPassword(password);
    record.setAccountType(type);
    record.setUserLevel(2);
    return record;
}

// Encodes the texts of the answers 165, 167 and 169. The others need something else: 171 takes the
// settings cipher, 185 and 278 go through adminCipher, and 187 is sent as plain text.
QByteArray adminBytes(const char *plain)
{
    return CipherKeys::cipher(CipherRole::UserAdministration).encryptToBytes(s(plain));
}

/// What a request 172 carried: its action and the deciphered record.
struct SentUser
{
    quint16 action = 0;
    UserRecord record;
};

// The lines are kept in a function static because a Qt message handler is a plain function pointer
// and cannot capture a test's variables.
QStringList &settingsLogLines()
{
    static QStringList lines;
    return lines;
}

void collectSettingsLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    settingsLogLines().append(message);
}

} // namespace

// Runs the UserSettings dialog against a fake server. open registers the answers, logs on and
// waits until the dialog has loaded. A test then acts through buttons, slots or frames pushed with
// deliver, with the prompter playing the operator in every dialog that opens. Results are read
// from the labels and the list on one side and from the requests the server received on the other.
class tst_UserSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void requestsByRight_data();
    void requestsByRight();
    void showsTheOwnEntryAtOnceAndAsksForOthers();
    void passwordLabelShowsOneMask_data();
    void passwordLabelShowsOneMask();
    void accountTypesKeepTheirLevelsInEitherOrder_data();
    void accountTypesKeepTheirLevelsInEitherOrder();
    void aSecondUserListReplacesTheFirst();
    void groupRequestsAndAnswers();
    void eachButtonSendsTheRecord();
    void renamingShowsAStoredLongNameWhole();
    void deleteAsksAndRefusesWithoutSelection();
    void accountTypeNotChosenSendsNothing();
    void userAnswersUpdateListAndLabels_data();
    void userAnswersUpdateListAndLabels();
    void readOnlyChangesOnlyHisOwnPasswordAndSettings();
    void managementSlotsRunTheirDialogs();
    void groupSettingsSendAndFollowTheServer();
    void detachingStopsRequestsAndAnswers();
    void logHoldsNoPasswordsOrLists();
    void aVeryLongNameKeepsTheWindowOnTheScreen();

private:
    // The level is the right on privilege 21. The flag swaps the order in which the account types
    // and their levels arrive.
    void open(int level, bool answerLevelsLast = false);
    // Pushes a frame from the server without a request before it, which lets a test choose the
    // exact answer and moment.
    void deliver(const QByteArray &frame) { QVERIFY(m_bench->deliver({frame})); }
    // The number under which the client knows the dialog. It goes into the expected requests and
    // the pushed answers alike, and is 0 once the dialog is detached.
    qint16 reference() const { return m_bench->client->lowestReference(m_dialog); }
    QListWidget *users() const { return m_dialog->findChild<QListWidget *>(s("lwUsers")); }
    QString label(const char *name) const
    {
        return m_dialog->findChild<QLabel *>(QLatin1String(name))->text();
    }
    QPushButton *button(const char *name) const
    {
        return m_dialog->findChild<QPushButton *>(QLatin1String(name));
    }
    void call(const char *slot) { QVERIFY(QMetaObject::invokeMethod(m_dialog, slot)); }
    /// Selects the row and waits until the full record of its user is shown.
    void select(int row);
    // Returns the records this dialog has sent since the test began, oldest first, so tests
    // compare counts or look at the last one.
    QList<SentUser> sentUsers();

    std::unique_ptr<AlarmBench> m_bench;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    // Looked up when a request 176 comes in, not when the answer is registered. A test may thus
    // change a record up to the moment its user is selected.
    QMap<int, UserRecord> m_serverUsers;
    UserSettings *m_dialog = nullptr;
};

void tst_UserSettings::init()
{
    m_bench = std::make_unique<AlarmBench>();
    m_prompter = std::make_unique<ScriptedPrompter>();
    QVERIFY(m_bench->connectLink());
    // User 5 is missing on purpose: the dialog takes the own record from the store and does not
    // ask the server for it.
    m_serverUsers = {{7, serverRecord(7, s("other user"), s(otherPassword), 2)},
                     {9, serverRecord(9, s("third"), s("pw9"), 4)}};
}

void tst_UserSettings::cleanup()
{
    // The dialog has to go before the bench, which holds the client and the store it points to.
    delete m_dialog;
    m_dialog = nullptr;
    m_prompter.reset();
    m_bench.reset();
}

void tst_UserSettings::open(int level, bool answerLevelsLast)
{
    fake::FakeServer &server = m_bench->server;
    auto referenceOf = [](const fake::ReceivedRequest &request) {
        return request.reader().readInt16();
    };
    // Wraps a function that makes a frame from a reference into a full responder. The function is
    // copied into the inner lambda because the server calls it after open has returned.
    auto answer = [&server, referenceOf](quint16 number, std::function<QByteArray(qint16)> frame) {
        server.respondTo(number, [referenceOf, frame](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{frame(referenceOf(request))};
        });
    };
    answer(164,
           [](qint16 ref) { return FrameWriter::frame(165, ref, adminBytes(settingsActions)); });
    answer(166, [](qint16 ref) {
        return FrameWriter::frame(167, ref, adminBytes("12|East|3|;14|West|1|2|3"));
    });
    answer(168,
           [](qint16 ref) { return FrameWriter::frame(169, ref, adminBytes("1|Noord;2|Zuid")); });
    answer(186, [](qint16 ref) { return FrameWriter::frame(187, ref, s("1|Polder;2|Riool")); });
    answer(170, [](qint16 ref) {
        return FrameWriter::frame(
            171, ref, CipherKeys::cipher(CipherRole::Settings).encryptToBytes(s(settingsUsers)));
    });
    // In this variant request 277 gets no answer of its own, and the answer to 184 brings both
    // frames.
    if (answerLevelsLast) {
        // 185 first, then 278: the reverse of the order the requests leave in.
        server.respondTo(277, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
        server.respondTo(184, [referenceOf](const fake::ReceivedRequest &request) {
            const qint16 ref = referenceOf(request);
            return QList<QByteArray>{
                FrameWriter::frame(185, ref, adminCipher(s(settingsTypes))),
                FrameWriter::frame(278, ref, adminCipher(s(settingsTypeLevels)))};
        });
    } else {
        answer(277, [](qint16 ref) {
            return FrameWriter::frame(278, ref, adminCipher(s(settingsTypeLevels)));
        });
        answer(184, [](qint16 ref) {
            return FrameWriter::frame(185, ref, adminCipher(s(settingsTypes)));
        });
    }
    // The request holds the reference and then the user id, and both have to be read in that
    // order. An id the map does not know would give a default record.
    server.respondTo(176, [this, referenceOf](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 ref = reader.readInt16();
        const quint16 id = reader.readUInt16();
        return QList<QByteArray>{FrameWriter::frame(177, ref, m_serverUsers.value(id).toString())};
    });

    if (level != 0)
        m_bench->logOn({{21, level}});
    else
        m_bench->logOn({});
    // A reference into the store, so the assignments change the logged on user himself. They have
    // to come before the dialog is built, as it shows this record at once.
    UserRecord &own = m_bench->store.user();
    own.setName(s("me"));
    own.setPassword(s(ownPassword));
    own.setAccountType(4);
    m_dialog = new UserSettings(nullptr, m_bench->client, &m_bench->store);
    // The user list is the last thing the dialog asks for, so three rows mark the end of loading.
    // The sync and the posted events then clear what is still under way, and tests start from a
    // settled dialog.
    QTRY_COMPARE(users()->count(), 3);
    QVERIFY(m_bench->sync());
    QCoreApplication::sendPostedEvents();
}

void tst_UserSettings::select(int row)
{
    users()->setCurrentRow(row);
    // Either widget will do: for a reader looking at another user the advanced settings button
    // stays off even when the record is there, and then the name label tells.
    QTRY_VERIFY(button("pbAdvancedSettings")->isEnabled() ||
                m_dialog->findChild<QLabel *>(s("laUserName"))->isEnabled());
}

QList<SentUser> tst_UserSettings::sentUsers()
{
    // QVERIFY returns without a value, which does not compile in a function that returns a list.
    // The lambda gives it a void function to leave. If it fails, the failure is recorded and the
    // requests seen so far are still collected.
    [this] { QVERIFY(m_bench->sync()); }();
    QList<SentUser> sent;
    for (const fake::ReceivedRequest &request : m_bench->server.requests(172)) {
        wire::FrameReader reader = request.reader();
        // Requests under another reference are not from this dialog. The fields after the
        // reference are the action, 1 for an addition and 2 for a change, and the record as text.
        if (reader.readInt16() != reference())
            continue;
        SentUser user;
        user.action = reader.readUInt16();
        user.record.fromString(reader.readString());
        sent.append(user);
    }
    return sent;
}

void tst_UserSettings::requestsByRight_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<quint16>>("numbers");
    const QList<quint16> common{166, 277, 184, 170};
    // The brackets around the levels are needed because the shift operator binds tighter than the
    // bitwise or.
    QTest::newRow("write") << (accesslevel::read | accesslevel::write)
                           << (QList<quint16>{164, 186, 168} + common);
    QTest::newRow("read only") << accesslevel::read << common;
}

void tst_UserSettings::requestsByRight()
{
    QFETCH(int, level);
    QFETCH(QList<quint16>, numbers);
    open(level);
    QList<quint16> sent;
    // Number 112 is passed over, as it belongs to neither expected list. The remaining requests
    // carry just the reference, and their order has to match exactly.
    for (const fake::ReceivedRequest &request : m_bench->server.requests()) {
        if (request.number == 112)
            continue;
        QCOMPARE(request.frame, FrameWriter::frame(request.number, reference()));
        sent.append(request.number);
    }
    QCOMPARE(sent, numbers);
    const bool write = level & accesslevel::write;
    QCOMPARE(button("pbAddUser")->isEnabled(), write);
    QCOMPARE(button("pbDeleteUser")->isEnabled(), write);
    QCOMPARE(button("pbChangeUsername")->isEnabled(), write);
    QCOMPARE(button("pbChangeAccountType")->isEnabled(), write);
    // These two stay on even for a reader, because the entry shown after loading is his own.
    QVERIFY(button("pbChangePassword")->isEnabled());
    QVERIFY(button("pbAdvancedSettings")->isEnabled());
    // isHidden tells whether a widget was hidden explicitly. isVisible would be false here for all
    // buttons, since the dialog itself is not shown.
    QVERIFY(button("pbManageGroups")->isHidden());
    QVERIFY(button("pbManageUserTypes")->isHidden());
}

void tst_UserSettings::showsTheOwnEntryAtOnceAndAsksForOthers()
{
    open(accesslevel::read | accesslevel::write);
    QCOMPARE(users()->currentRow(), 0);
    QCOMPARE(users()->item(1)->text(), s("other user"));
    QCOMPARE(users()->item(1)->data(Qt::UserRole).toInt(), 7);
    QCOMPARE(label("laUserName"), s("me"));
    QCOMPARE(label("laAccountType"), s("Administrator"));
    // The own record came from the store, so no details were requested.
    QVERIFY(m_bench->server.requests(176).isEmpty());

    m_prompter->clear();
    // Replaces the responder that open installed, so the state between question and answer can be
    // looked at.
    m_bench->server.respondTo(176, [](const fake::ReceivedRequest &) {
        return QList<QByteArray>(); // held back: the details wait for it
    });
    users()->setCurrentRow(1);
    QVERIFY(!button("pbChangePassword")->isEnabled());
    QVERIFY(!m_dialog->findChild<QLabel *>(s("laUserName"))->isEnabled());
    QVERIFY(m_bench->sync());
    const auto asked = m_bench->server.requests(176);
    QCOMPARE(asked.size(), 1);
    // Beyond the reference, a request for details carries the id of the user, 7 for row 1, and not
    // the row.
    QCOMPARE(asked.first().frame, FrameWriter::frame(176, reference(), quint16(7)));

    deliver(FrameWriter::frame(177, reference(), m_serverUsers[7].toString()));
    QCOMPARE(label("laUserName"), s("other user"));
    QCOMPARE(label("laAccountType"), s("User"));
    QVERIFY(button("pbChangePassword")->isEnabled());
    // A record without a password is no full record and is not taken.
    UserRecord bare = m_serverUsers[9];
    bare.setPassword(QString());
    deliver(FrameWriter::frame(177, reference(), bare.toString()));
    // Had the record for user 9 been stored, selecting his row would switch the buttons on at
    // once. They stay off, since the new request is held back too.
    users()->setCurrentRow(2);
    QVERIFY(!button("pbChangePassword")->isEnabled());
}

void tst_UserSettings::passwordLabelShowsOneMask_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("2 characters") << s("ab");
    QTest::newRow("10 characters") << s("abcdefghij");
}

// Both lengths give the same mask, so the label does not tell how long a password is.
void tst_UserSettings::passwordLabelShowsOneMask()
{
    QFETCH(QString, password);
    // Has to happen before the row is selected, as the server reads the map when the details are
    // asked for.
    m_serverUsers[7].setPassword(password);
    open(accesslevel::read | accesslevel::write);
    select(1);
    QTRY_COMPARE(label("laUserName"), s("other user"));
    QCOMPARE(label("laPassword"), PasswordRule::mask());
}

void tst_UserSettings::accountTypesKeepTheirLevelsInEitherOrder_data()
{
    QTest::addColumn<bool>("levelsLast");
    QTest::newRow("278 before 185") << false;
    QTest::newRow("278 after 185") << true;
}

// Types and levels arrive in separate frames. Whichever comes first, the levels have to end up
// with their type, and the advanced settings dialog is where that becomes visible.
void tst_UserSettings::accountTypesKeepTheirLevelsInEitherOrder()
{
    QFETCH(bool, levelsLast);
    open(accesslevel::read | accesslevel::write, levelsLast);
    // Following the account type ticks what type 4 grants: privilege 1 read, 21 both.
    QStringList ticks;
    m_prompter->answerDialog([&ticks](QDialog &dialog) {
        // Unticking first makes sure that the click turns the box on, whatever it started as. The
        // click is needed because setChecked does not emit clicked.
        dialog.findChild<QCheckBox *>(s("cbFollowAccountType"))->setChecked(false);
        dialog.findChild<QCheckBox *>(s("cbFollowAccountType"))->click();
        const auto *table = dialog.findChild<QTableWidget *>(s("twUserPrivileges"));
        for (int row = 0; row < table->rowCount(); ++row) {
            // Writes a row as the privilege id, a colon and one digit each for the read and write
            // ticks, so 21:11 is privilege 21 with both.
            ticks.append(QStringLiteral("%1:%2%3")
                             .arg(table->item(row, 0)->data(Qt::UserRole).toInt())
                             .arg(table->item(row, 1)->checkState() == Qt::Checked)
                             .arg(table->item(row, 2)->checkState() == Qt::Checked));
        }
        // Rejecting keeps the dialog from sending a record. If it never opened, ticks would stay
        // empty and the comparison below would fail.
        return int(QDialog::Rejected);
    });
    button("pbAdvancedSettings")->click();
    QCOMPARE(ticks, (QStringList{s("1:10"), s("21:11")}));
}

void tst_UserSettings::aSecondUserListReplacesTheFirst()
{
    open(accesslevel::read | accesslevel::write);
    // Drops user 9 and brings in user 11, so the count stays at three and the name in the last row
    // is what proves the exchange.
    deliver(FrameWriter::frame(
        171, reference(),
        CipherKeys::cipher(CipherRole::Settings).encryptToBytes(s("5|me;7|other user;11|new"))));
    QCOMPARE(users()->count(), 3);
    QCOMPARE(users()->item(2)->text(), s("new"));
    QCOMPARE(users()->currentRow(), 0);
}

void tst_UserSettings::groupRequestsAndAnswers()
{
    open(accesslevel::read | accesslevel::write);
    QSignalSpy updated(m_dialog, &UserSettings::groupUpdated);
    QSignalSpy removed(m_dialog, &UserSettings::groupRemoved);
    // The slots pass the text on unchanged: an addition goes out as 178 with action 1, an update
    // as 178 with action 2, and a removal as 180 with the id as text.
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "RequestAddGroup", Q_ARG(QString, s("|New|1|"))));
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "RequestUpdateGroup",
                                      Q_ARG(QString, s("12|East|2|1"))));
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "RequestRemoveGroup", Q_ARG(QString, s("14"))));
    QVERIFY(m_bench->sync());
    const auto changes = m_bench->server.requests(178);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0).frame, FrameWriter::frame(178, reference(), quint16(1), s("|New|1|")));
    QCOMPARE(changes.at(1).frame,
             FrameWriter::frame(178, reference(), quint16(2), s("12|East|2|1")));
    QCOMPARE(m_bench->server.requests(180).first().frame,
             FrameWriter::frame(180, reference(), s("14")));

    // For an addition the last field is the id the server gave the group, here 20, and the signal
    // passes on that id. Zero or a negative number in this place is a refusal.
    deliver(FrameWriter::frame(418, reference(), quint16(1), s("20|New|1"), qint16(20)));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.first().first().toString(), s("20"));
    deliver(FrameWriter::frame(181, reference(), s("99"), qint16(1)));
    QCOMPARE(removed.count(), 1); // also for a group not held
    QCOMPARE(removed.first().first().toString(), s("99"));

    m_prompter->clear();
    deliver(FrameWriter::frame(418, reference(), quint16(2), s("12|East|2"), qint16(0)));
    deliver(FrameWriter::frame(418, reference(), quint16(1), s("|x|1"), qint16(-3)));
    deliver(FrameWriter::frame(181, reference(), s("12"), qint16(0)));
    // A name another group has is the refusal the dialog can name.
    deliver(FrameWriter::frame(418, reference(), quint16(1), s("| new|1"), qint16(-2)));
    // The refused name was " new" and the group added above is "New", so names are compared
    // without regard to case and outer blanks. The message shows the name as it is held.
    QCOMPARE(m_prompter->messages(),
             (QStringList{s("Error in changing group settings 0"), s("Error in adding group -3"),
                          s("Error removing Group 0"),
                          s("Error in adding group -2\nA group named \"New\" already exists.")}));
    // The counts are still those of the accepted answers, so a refusal emits no signal.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(removed.count(), 1);
}

void tst_UserSettings::eachButtonSendsTheRecord()
{
    open(accesslevel::read | accesslevel::write);
    // One row per button: how the operator fills in the dialog, the action expected in request 172
    // and what its record must hold.
    struct Case
    {
        const char *button;
        std::function<int(QDialog &)> answer;
        quint16 action;
        std::function<void(const UserRecord &)> check;
    };
    const QList<Case> cases{
        {"pbAddUser",
         [](QDialog &dialog) {
             auto &add = static_cast<AddUser &>(dialog);
             // The blanks around the name are deliberate: the record has to carry it exactly as
             // typed.
             add.leUserName->setText(s(" new user "));
             add.leUserPassword->setText(s("Start_1"));
             return int(QDialog::Accepted);
         },
         1,
         [](const UserRecord &record) {
             QCOMPARE(record.name(), s(" new user "));
             QCOMPARE(record.password(), s("Start_1"));
             // A new user goes out with id 0. The values below are what the dialog fills in when
             // the operator gives just a name and a password.
             QCOMPARE(record.id(), 0);
             QCOMPARE(record.userLevel(), 1);
             QCOMPARE(record.area(), 0);
             QCOMPARE(record.pagingRetries(), 1);
             QVERIFY(record.privileges().isEmpty());
         }},
        {"pbChangeUsername",
         [](QDialog &dialog) {
             auto &rename = static_cast<ChangeUsername &>(dialog);
             // Also checks what the dialog starts with. A wrong start value rejects it, nothing is
             // sent, and the checks on the last record or the final count then fail.
             if (rename.leNewUserName->text() != s("me"))
                 return int(QDialog::Rejected);
             rename.leNewUserName->setText(s(" me too"));
             return int(QDialog::Accepted);
         },
         2,
         [](const UserRecord &record) {
             QCOMPARE(record.name(), s(" me too"));
             // A change sends the whole record, so a rename has to carry the password and id along
             // unchanged.
             QCOMPARE(record.password(), s(ownPassword));
             QCOMPARE(record.id(), 5);
         }},
        {"pbChangeAccountType",
         [](QDialog &dialog) {
             auto &type = static_cast<ChangeUserAccountType &>(dialog);
             if (type.accountTypeName != s("Administrator"))
                 return int(QDialog::Rejected);
             // The dialog exchanges the type by name, and the record then holds the number that
             // goes with it, 2 for User.
             type.accountTypeName = s("User");
             return int(QDialog::Accepted);
         },
         2, [](const UserRecord &record) { QCOMPARE(record.accountType(), quint16(2)); }},
        {"pbChangePassword",
         [](QDialog &dialog) {
             auto &password = static_cast<ChangeUserPassword &>(dialog);
             // The current password is shown as the mask and not in clear.
             if (password.leCurrentPassword->text() != PasswordRule::mask())
                 return int(QDialog::Rejected);
             password.leNewPassword->setText(s("N3w_pass"));
             return int(QDialog::Accepted);
         },
         2, [](const UserRecord &record) { QCOMPARE(record.password(), s("N3w_pass")); }},
        {"pbAdvancedSettings", [](QDialog &) { return int(QDialog::Accepted); }, 2,
         [](const UserRecord &record) {
             // The name is still the old one although a rename was sent before. No answer to 172
             // has arrived, and a change is taken over when the server confirms it.
             QCOMPARE(record.name(), s("me"));
             // Untouched, the record goes as it came: an absent privilege stays absent.
             QCOMPARE(record.privileges().value(1, -1), -1);
             QCOMPARE(record.privileges().value(21), 3);
         }},
    };
    for (const Case &each : cases) {
        // The answer has to be set before the click, because the click runs the dialog to its end.
        m_prompter->answerDialog(each.answer);
        button(each.button)->click();
        const QList<SentUser> sent = sentUsers();
        QVERIFY2(!sent.isEmpty(), each.button);
        QCOMPARE(sent.last().action, each.action);
        each.check(sent.last().record);
    }
    // Exactly one request per button. This also catches a button that sent its record twice.
    QCOMPARE(sentUsers().size(), cases.size());
    // Refused by the dialog: nothing leaves.
    m_prompter->answerDialog(int(QDialog::Rejected));
    button("pbChangePassword")->click();
    QCOMPARE(sentUsers().size(), cases.size());
}

/// A name stored by the configuration program may be longer than a name typed here: the
/// rename dialog shows it whole, OK on it sends nothing, and only a typed name is held to the
/// limit. The dialog runs its own OK, as the operator would press it.
void tst_UserSettings::renamingShowsAStoredLongNameWhole()
{
    open(accesslevel::read | accesslevel::write);
    // 33 characters, where the limit for a typed name is 20.
    const QString longName = s("Waterschap Hollandse Delta beheer");
    QVERIFY(longName.size() > UserNameRule::maximumLength);
    select(1);
    // The change is pushed for user 7 while he is the selected one, which is why his list entry
    // takes the long name.
    deliver(FrameWriter::frame(173, reference(), quint16(2),
                               serverRecord(7, longName, s(otherPassword), 2).toString(),
                               qint16(1)));
    QCOMPARE(users()->currentItem()->text(), longName);
    QString shown;
    // Makes the answer for one round: note the name shown, type a new one if there is any, and
    // press OK. The typed text is copied into the inner lambda, which runs after pressOk has
    // returned.
    const auto pressOk = [&shown](const QString &typed) {
        return [&shown, typed](QDialog &dialog) {
            auto &rename = static_cast<ChangeUsername &>(dialog);
            shown = rename.leNewUserName->text();
            // Null and empty differ here: null leaves the field as it is, while any other text,
            // even one of blanks, replaces it.
            if (!typed.isNull())
                rename.leNewUserName->setText(typed);
            // A refused name leaves the dialog open with its result still at Rejected, so
            // returning the result reports what the dialog itself decided.
            rename.pbOk->click();
            return rename.result();
        };
    };
    struct Case
    {
        QString typed; // null: left as shown
        QString message;
        QString sent; // null: nothing sent
    };
    const QList<Case> cases{
        {QString(), QString(), QString()},
        {QString(), QString(), QString()}, // again: the first OK did not cut it either
        {s("  "), s("Enter a new username"), QString()},
        {longName.left(25), s("Name: it may hold at most 20 characters"), QString()},
        {s("Waterschap"), QString(), s("Waterschap")},
    };
    for (const Case &each : cases) {
        m_prompter->clear();
        const int before = sentUsers().size();
        m_prompter->answerDialog(pressOk(each.typed));
        button("pbChangeUsername")->click();
        // The full name has to come back in every round, also after the refused entries, so none
        // of those changed the stored record.
        QCOMPARE(shown, longName);
        QCOMPARE(m_prompter->messages(),
                 each.message.isEmpty() ? QStringList() : QStringList{each.message});
        const QList<SentUser> sent = sentUsers();
        // The count grows by one when a name is expected to be sent and stays equal otherwise. The
        // 25 characters of the fourth case are refused, the 10 of the last one pass.
        QCOMPARE(sent.size(), before + (each.sent.isNull() ? 0 : 1));
        if (!each.sent.isNull()) {
            QCOMPARE(sent.last().record.name(), each.sent);
            QCOMPARE(sent.last().record.id(), 7);
        }
    }
}

void tst_UserSettings::deleteAsksAndRefusesWithoutSelection()
{
    open(accesslevel::read | accesslevel::write);
    select(1);
    m_prompter->clear();
    // The question is answered No first and Yes second. The single request 174 found below
    // therefore belongs to the second click.
    m_prompter->answerDialog(int(QMessageBox::No));
    button("pbDeleteUser")->click();
    m_prompter->answerDialog(int(QMessageBox::Yes));
    button("pbDeleteUser")->click();
    QVERIFY(m_bench->sync());
    const auto removals = m_bench->server.requests(174);
    QCOMPARE(removals.size(), 1);
    QCOMPARE(removals.first().frame, FrameWriter::frame(174, reference(), quint16(7)));
    QCOMPARE(m_prompter->questions().first().title, s("You are about to delete user other user"));
    QCOMPARE(m_prompter->questions().first().text, s("Are you sure ?"));

    users()->setCurrentItem(nullptr);
    m_prompter->clear();
    button("pbDeleteUser")->click();
    QCOMPARE(m_prompter->messages(), QStringList{s("Select a user first")});
}

void tst_UserSettings::accountTypeNotChosenSendsNothing()
{
    open(accesslevel::read | accesslevel::write);
    m_prompter->answerDialog([](QDialog &dialog) {
        // Accepting the dialog without a type must not produce a record, since there is no number
        // to put in it.
        static_cast<ChangeUserAccountType &>(dialog).accountTypeName.clear();
        return int(QDialog::Accepted);
    });
    button("pbChangeAccountType")->click();
    QVERIFY(sentUsers().isEmpty());
}

// Each row is one pushed answer with the list, the name label and the messages it has to leave
// behind. User 5 is selected throughout.
void tst_UserSettings::userAnswersUpdateListAndLabels_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QStringList>("messages");
    const QStringList all{s("me"), s("other user"), s("third")};
    // In a 173 frame the reference is followed by the action, the record and a status. A 175 frame
    // has the id of the user and a status.
    UserRecord renamed = serverRecord(5, s("me again"), s(ownPassword), 4);
    UserRecord otherRenamed = serverRecord(7, s("renamed"), s(otherPassword), 2);
    UserRecord added = serverRecord(12, s("added"), s("pw12"), 2);
    QTest::newRow("change of the shown user")
        << FrameWriter::frame(173, qint16(0), quint16(2), renamed.toString(), qint16(1))
        << QStringList{s("me again"), s("other user"), s("third")} << s("me again")
        << QStringList();
    // User 7 is not the one shown, so his entry keeps the old name here. In
    // renamingShowsAStoredLongNameWhole the same frame arrives with him selected and the entry
    // does change.
    QTest::newRow("change of another user keeps its entry")
        << FrameWriter::frame(173, qint16(0), quint16(2), otherRenamed.toString(), qint16(1)) << all
        << s("me") << QStringList();
    // The new user is appended to the list and becomes the one shown.
    QTest::newRow("addition") << FrameWriter::frame(173, qint16(0), quint16(1), added.toString(),
                                                    qint16(1))
                              << all + QStringList{s("added")} << s("added") << QStringList();
    QTest::newRow("change refused")
        << FrameWriter::frame(173, qint16(0), quint16(2), renamed.toString(), qint16(0)) << all
        << s("me") << QStringList{s("Error in changing user settings 0")};
    // A status of 1 is not enough: the record has to be readable as well, and the message then
    // quotes the status 1.
    QTest::newRow("addition unreadable")
        << FrameWriter::frame(173, qint16(0), quint16(1), s("junk"), qint16(1)) << all << s("me")
        << QStringList{s("Error in adding user 1")};
    QTest::newRow("removal") << FrameWriter::frame(175, qint16(0), quint16(9), qint16(1))
                             << QStringList{s("me"), s("other user")} << s("me")
                             << QStringList{s("User successfully removed")};
    QTest::newRow("removal of an unknown id")
        << FrameWriter::frame(175, qint16(0), quint16(44), qint16(1)) << all << s("me")
        << QStringList{s("Error removing User 1")};
    // For a removal 1 alone means success. Any other status, like the 2 here, leaves the list as
    // it was.
    QTest::newRow("removal with status 2")
        << FrameWriter::frame(175, qint16(0), quint16(9), qint16(2)) << all << s("me")
        << QStringList{s("Error removing User 2")};
}

void tst_UserSettings::userAnswersUpdateListAndLabels()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, entries);
    QFETCH(QString, shownName);
    QFETCH(QStringList, messages);
    open(accesslevel::read | accesslevel::write);
    m_prompter->clear();
    // The frames are written for reference 0; put the dialog's in its place (bytes 10 and 11).
    const qint16 ref = reference();
    // The high byte goes first, so reference 258 would give the bytes 1 and 2.
    answer[10] = char(quint16(ref) >> 8);
    answer[11] = char(quint16(ref) & 0xff);
    deliver(answer);
    QStringList listed;
    for (int row = 0; row < users()->count(); ++row)
        listed.append(users()->item(row)->text());
    QCOMPARE(listed, entries);
    QCOMPARE(label("laUserName"), shownName);
    QCOMPARE(m_prompter->messages(), messages);
    // A change to the logged on user has to reach the store too, where the rest of the program
    // finds his name.
    if (shownName == s("me again"))
        QCOMPARE(m_bench->store.user().name(), s("me again"));
}

void tst_UserSettings::readOnlyChangesOnlyHisOwnPasswordAndSettings()
{
    open(accesslevel::read);
    select(1);
    QTRY_COMPARE(label("laUserName"), s("other user"));
    QVERIFY(!button("pbChangePassword")->isEnabled());
    QVERIFY(!button("pbAdvancedSettings")->isEnabled());
    m_prompter->clear();
    // Calling the slots by name goes past the disabled buttons, so this shows that each slot
    // checks the right itself, and before it opens a dialog.
    for (const char *slot :
         {"ChangePassword_clicked", "AdvancedSettings_clicked", "ChangeUsername_clicked",
          "ChangeAccountType_clicked", "AddUser_clicked", "DeleteUser_clicked"})
        call(slot);
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "RequestAddGroup", Q_ARG(QString, s("|x|1|"))));
    QVERIFY(m_prompter->questions().isEmpty());
    QVERIFY(sentUsers().isEmpty());
    QVERIFY(m_bench->server.requests(174).isEmpty());
    QVERIFY(m_bench->server.requests(178).isEmpty());

    users()->setCurrentRow(0);
    QVERIFY(button("pbChangePassword")->isEnabled());
    m_prompter->answerDialog([](QDialog &dialog) {
        static_cast<ChangeUserPassword &>(dialog).leNewPassword->setText(s("Mine_2"));
        return int(QDialog::Accepted);
    });
    call("ChangePassword_clicked");
    // The result is kept in a variable and checked afterwards, because QVERIFY cannot be used in a
    // lambda that returns an int.
    bool restricted = false;
    m_prompter->answerDialog([&restricted](QDialog &dialog) {
        restricted = !dialog.findChild<QTableWidget *>(s("twUserPrivileges"))->isEnabled();
        return int(QDialog::Accepted);
    });
    call("AdvancedSettings_clicked");
    const QList<SentUser> sent = sentUsers();
    // Two records in all, for the password and the advanced settings, which also confirms that
    // none of the six slots above sent one.
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).record.password(), s("Mine_2"));
    QVERIFY(restricted);
    // Accepting the dialog with its table disabled sends the rights back as they were, so a reader
    // cannot raise his own.
    QCOMPARE(sent.at(1).record.privileges(), (QMap<int, int>{{21, accesslevel::read}}));
}

void tst_UserSettings::managementSlotsRunTheirDialogs()
{
    open(accesslevel::read | accesslevel::write);
    QStringList groupsShown;
    m_prompter->answerDialog([&groupsShown](QDialog &dialog) {
        const auto *list = dialog.findChild<QListWidget *>(s("lwGroups"));
        // Without the list the loop is skipped and the comparison at the end fails, where a null
        // pointer would have ended the whole run.
        for (int row = 0; list && row < list->count(); ++row)
            groupsShown.append(list->item(row)->text());
        return int(QDialog::Accepted);
    });
    // Called by name because the buttons for these two dialogs are hidden. The order of the calls
    // is the order of the questions checked below.
    call("ManageGroups_clicked");
    m_prompter->answerDialog(int(QDialog::Accepted));
    call("ManageUserTypes_clicked");
    QCOMPARE(m_prompter->questions().size(), 2);
    QCOMPARE(m_prompter->questions().at(0).kind, s("GroupSettings"));
    QCOMPARE(m_prompter->questions().at(1).kind, s("UserTypes"));
    QCOMPARE(groupsShown, (QStringList{s("East"), s("West")}));
}

void tst_UserSettings::groupSettingsSendAndFollowTheServer()
{
    open(accesslevel::read | accesslevel::write);
    QStringList shown;
    bool sent = false;
    // Runs while the group dialog is open. It sets a second answer for the add dialog that its own
    // click is about to open, so the two nest.
    m_prompter->answerDialog([this, &shown, &sent](QDialog &dialog) {
        m_prompter->answerDialog([](QDialog &add) {
            add.findChild<QLineEdit *>(s("leGroupName"))->setText(s("Pumps"));
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(dialog.findChild<QPushButton *>(s("pbAddGroup")), Qt::LeftButton);
        // Evaluated inside the open dialog and verified after it has closed. The group text has an
        // empty id, since the server has yet to give one.
        sent = m_bench->sync() && m_bench->server.requests(178).size() == 1 &&
               m_bench->server.requests(178).first().frame ==
                   FrameWriter::frame(178, reference(), quint16(1), s("|Pumps|0"));
        // The stored group reaches the open list through the user administration.
        m_bench->deliver({FrameWriter::frame(418, reference(), quint16(1), s("20|Pumps|0"),
                                             qint16(20))});
        // Read after the 418 answer was delivered, so Pumps can be in the list while the dialog is
        // still open.
        const auto *list = dialog.findChild<QListWidget *>(s("lwGroups"));
        for (int row = 0; row < list->count(); ++row)
            shown.append(list->item(row)->text());
        return int(QDialog::Accepted);
    });
    call("ManageGroups_clicked");
    QVERIFY(sent);
    QCOMPARE(shown, (QStringList{s("East"), s("West"), s("Pumps")}));
}

void tst_UserSettings::detachingStopsRequestsAndAnswers()
{
    open(accesslevel::read | accesslevel::write);
    // Has to be kept before detaching, as the reference drops to 0 with the client gone.
    const qint16 old = reference();
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "setTcpClient", Q_ARG(TcpClient *, nullptr)));
    QCOMPARE(reference(), qint16(0));
    m_prompter->answerDialog(int(QMessageBox::Yes));
    button("pbDeleteUser")->click();
    QVERIFY(m_bench->server.requests(174).isEmpty());
    // A successful removal of user 7 that comes in late, under the old reference. It reaches
    // nobody, and the list keeps its three rows.
    deliver(FrameWriter::frame(175, old, quint16(7), qint16(1)));
    QCOMPARE(users()->count(), 3);
}

void tst_UserSettings::logHoldsNoPasswordsOrLists()
{
    // Switches on the debug output of all categories, so that the most talkative log is the one
    // examined.
    QLoggingCategory::setFilterRules(s("*.debug=true"));
    settingsLogLines().clear();
    // Installed before open so that logging on and loading are captured too. The previous handler
    // goes back before the checks, whose own output should not land in the lines.
    const QtMessageHandler previous = qInstallMessageHandler(collectSettingsLog);
    open(accesslevel::read | accesslevel::write);
    select(1);
    QTRY_COMPARE(label("laUserName"), s("other user"));
    m_prompter->answerDialog([](QDialog &dialog) {
        static_cast<ChangeUserPassword &>(dialog).leNewPassword->setText(s("N3w_pass"));
        return int(QDialog::Accepted);
    });
    button("pbChangePassword")->click();
    QVERIFY(m_bench->sync());
    deliver(
        FrameWriter::frame(173, reference(), quint16(2), m_serverUsers[7].toString(), qint16(1)));
    QMetaObject::invokeMethod(m_dialog, "setTcpClient", Q_ARG(TcpClient *, nullptr));
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    const QString log = settingsLogLines().join(QLatin1Char('\n'));
    // An empty log would pass the search below without proving anything.
    QVERIFY(!settingsLogLines().isEmpty());
    // The passwords are joined by one text out of each loaded list: a user, an action, an account
    // type and a group.
    for (const QString &secret : {s(ownPassword), s(otherPassword), s("N3w_pass"), s("other user"),
                                  s("Alarm list"), s("Operators"), s("East")})
        QVERIFY2(!log.contains(secret), qPrintable(secret));
}

void tst_UserSettings::aVeryLongNameKeepsTheWindowOnTheScreen()
{
    open(accesslevel::read | accesslevel::write);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    // Shown, the window keeps its width: a wider one would grow past the screen's right edge.
    const int width = m_dialog->width();
    // A name of 120 characters, as another program may have stored it.
    const QString longName(120, QLatin1Char('W'));
    // User 5 is the one shown, so the long name goes straight into the name label and the list.
    deliver(FrameWriter::frame(173, reference(), quint16(2),
                               serverRecord(5, longName, s(ownPassword), 4).toString(),
                               qint16(1)));
    // Qt posts layout changes as events, so the width is compared after they have been carried
    // out.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_dialog->width(), width);
    widgetfit::keepPicture(*m_dialog, QStringLiteral("usersettings-longname"));
    QVERIFY2(widgetfit::fitsWorkArea(m_dialog->size()), qPrintable(QString::number(m_dialog->width())));
    auto *name = m_dialog->findChild<QLabel *>(s("laUserName"));
    // The label cuts the name and closes with an ellipsis, and the tool tip keeps all 120
    // characters.
    QVERIFY(name->text().endsWith(QChar(0x2026)));
    QCOMPARE(name->toolTip(), longName);
    QCOMPARE(widgetfit::cutTexts(*m_dialog), QStringList());
}

QTEST_MAIN(tst_UserSettings)
#include "tst_usersettings.moc"
