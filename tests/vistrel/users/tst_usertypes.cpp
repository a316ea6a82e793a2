// Copyright (c) Vistrel developers
#include "users/usertypes.h"

#include "accesslevels.h"
#include "alarmbench.h"
#include "keytyping.h"
#include "net/tcpclient.h"
#include "privilegesamples.h"
#include "testtext.h"
#include "usersbench.h"
#include "wire/framewriter.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using wire::FrameWriter;

namespace {

// Same number as the second definition in privilegeList(). open() grants it at log-on, and in the
// type texts "21,3" gives this privilege level 3.
constexpr int userAdministration = 21;

using privilegesamples::accountType;

// The map is ordered by number, so 1 comes before 21. The tests count on that when they take row 0
// of the privilege table for Alarms and row 1 for Users.
QMap<quint16, PrivilegeDefinition> privilegeList()
{
    return privilegesamples::definitions({"1|Alarms|See alarms", "21|Users|User administration"});
}

} // namespace

// Drives the account type dialog against a fake server. The tests open it with open(), queue
// answers for the questions it will ask, invoke its slots by name, and then compare the requests
// 279 that arrived, the list widget and m_types, which the dialog is given by address. init() and
// cleanup() run around each test function, so types, link and queued answers do not carry over
// from one test to the next.
class tst_UserTypes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsTheTypes();
    void addSendsTheTextForm();
    void propertiesSendsOnlyAChange();
    void deleteAsksFirstAndDropsTheType();
    void answersUpdateListAndMap();
    void passesUserAnswersToItsParent();
    void withoutWriteNothingIsSent();
    void returnPressesCancelAndOpensNothing();

private:
    void open(bool write = true);
    QList<fake::ReceivedRequest> sent()
    {
        // Without the sync a request still under way would be missed, and the tests that expect an
        // empty list would prove nothing.
        m_bench->sync();
        return m_bench->requests(279);
    }
    // The number that ties dialog and server together: the expected requests begin with it, and
    // the answers the tests deliver carry it.
    qint16 reference() const { return m_bench->client->lowestReference(m_dialog); }
    QListWidget *list() const { return m_dialog->findChild<QListWidget *>(s("listWidget")); }
    // The slot is looked up by name at run time, so a renamed slot shows up as a failed check and
    // not as a compile error. A failure returns from call() only; the test function itself runs
    // on.
    void call(const char *slot) { QVERIFY(QMetaObject::invokeMethod(m_dialog, slot)); }

    std::unique_ptr<AlarmBench> m_bench;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<UserAdminHost> m_host;
    // The dialog works on this very map, so the tests read its additions and deletions here.
    // init() fills it again for each test.
    QMap<quint16, UserAccountType> m_types;
    QMap<quint16, PrivilegeDefinition> m_privileges = privilegeList();
    UserTypes *m_dialog = nullptr;
};

void tst_UserTypes::init()
{
    m_bench = std::make_unique<AlarmBench>();
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_host = std::make_unique<UserAdminHost>();
    // When this check fails, Qt Test skips the test function and goes on to the next one.
    QVERIFY(m_bench->connectLink());
    // Each text reads number|name|description, then one privilege,level pair per field: type 4 has
    // level 1 on privilege 1 and level 3 on privilege 21. The map key has to equal the number in
    // the text.
    m_types = {{4, accountType("4|Operator|Night shift|1,1|21,3")},
               {2, accountType("2|Guest|Looks only|1,1|21,0")}};
}

void tst_UserTypes::cleanup()
{
    // The dialog goes before the host and the bench, because it was given pointers to the host,
    // the client and the store. When a test never got as far as open(), this deletes a null
    // pointer, which does nothing.
    delete m_dialog;
    // Cleared so that the next cleanup() does not delete the same dialog again if its test stops
    // before open().
    m_dialog = nullptr;
    m_host.reset();
    m_prompter.reset();
    m_bench.reset();
}

void tst_UserTypes::open(bool write)
{
    // The log-on comes before the dialog is built, so the rights are already in place when its
    // constructor runs.
    m_bench->logOn(
        {{userAdministration, write ? accesslevel::read | accesslevel::write : accesslevel::read}});
    m_dialog =
        new UserTypes(m_host.get(), m_bench->client, &m_bench->store, &m_types, &m_privileges);
}

/// Return presses Cancel, the list's default (OK and Cancel only close it), and never opens the
/// Add dialog.
void tst_UserTypes::returnPressesCancelAndOpensNothing()
{
    open();
    QVERIFY(keytyping::open(*m_dialog));
    QVERIFY(keytyping::press(Qt::Key_Return));
    QVERIFY(!m_dialog->isVisible());
    // The dialog being closed is not enough: the result tells Cancel from a button that accepts.
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QCOMPARE(m_prompter->questions().size(), 0);
}

void tst_UserTypes::listsTheTypes()
{
    open();
    QCOMPARE(list()->count(), 2);
    QCOMPARE(list()->item(0)->text(), s("Guest")); // sorted
    QCOMPARE(list()->item(1)->toolTip(), s("Night shift"));
    // The item carries the type's number, so a row leads back to its type whatever the sorting
    // does.
    QCOMPARE(list()->item(1)->data(Qt::UserRole).toInt(), 4);
}

void tst_UserTypes::addSendsTheTextForm()
{
    open();
    // Queued before the slot is called, since the slot asks for its dialog at once. The function
    // fills in the dialog's fields, and its return value counts as the dialog's result.
    m_prompter->answerDialog([](QDialog &dialog) {
        // The bar and the semicolon separate fields and records in the payloads, so the request
        // below must show both replaced by underscores.
        dialog.findChild<QLineEdit *>(s("leName"))->setText(s("Pump|crew"));
        dialog.findChild<QPlainTextEdit *>(s("teDescription"))->setPlainText(s("Day;shift"));
        dialog.findChild<QTableWidget *>(s("tableWidget"))->item(0, 1)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    });
    call("AddType_clicked");
    const QList<fake::ReceivedRequest> requests = sent();
    QCOMPARE(requests.size(), 1);
    // Action 1 goes out with type number 0, where a change and a deletion send the type's own
    // number. The tick in row 0, column 1 became "1,1"; the untouched row became "21,0".
    QCOMPARE(accountTypeRequest(requests.first()),
             QString::number(reference()) + s("|1|0|Pump_crew|Day_shift|1,1|21,0"));
    QCOMPARE(list()->count(), 2); // until the server answers
}

void tst_UserTypes::propertiesSendsOnlyAChange()
{
    open();
    list()->setCurrentRow(1); // Operator
    // Accepting without an edit must send nothing.
    m_prompter->answerDialog(int(QDialog::Accepted));
    call("Properties_clicked");
    QVERIFY(sent().isEmpty());

    m_prompter->answerDialog([](QDialog &dialog) {
        // Row 1 is privilege 21, which Operator holds at level 3. Clearing column 2 takes 2 off,
        // so the request ends in "21,1".
        dialog.findChild<QTableWidget *>(s("tableWidget"))
            ->item(1, 2)
            ->setCheckState(Qt::Unchecked);
        return int(QDialog::Accepted);
    });
    call("Properties_clicked");
    const QList<fake::ReceivedRequest> requests = sent();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(accountTypeRequest(requests.first()),
             QString::number(reference()) + s("|2|4|Operator|Night shift|1,1|21,1"));
}

void tst_UserTypes::deleteAsksFirstAndDropsTheType()
{
    open();
    list()->setCurrentRow(1);
    m_prompter->answerDialog(int(QMessageBox::No));
    call("DeleteType_clicked");
    QVERIFY(sent().isEmpty());
    QCOMPARE(m_prompter->messages(),
             QStringList{s("Are you sure you want to remove this account type?")});

    m_prompter->answerDialog(int(QMessageBox::Yes));
    call("DeleteType_clicked");
    const QList<fake::ReceivedRequest> requests = sent();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(accountTypeRequest(requests.first()),
             QString::number(reference()) + s("|3|4|Operator|Night shift|1,1|21,3"));
    // No answer has been delivered, yet the type is already gone from list and map; an added type
    // waits for the server.
    QCOMPARE(list()->count(), 1);
    QVERIFY(!m_types.contains(4));
}

void tst_UserTypes::answersUpdateListAndMap()
{
    open();
    const qint16 ref = reference();
    // Types 7 and 9 are new and 4 is replaced, while the empty payload adds nothing, so two types
    // become four. The 278 text holds one type per semicolon: Guest goes from 1,1 and 21,0 to 1,1,
    // 5,1 and 21,2.
    QVERIFY(m_bench->deliver(
        {FrameWriter::frame(280, ref, adminCipher(s("7|Mechanic|Field work|13,3"))),
         FrameWriter::frame(280, ref, adminCipher(s("4|Operators|Day and night|1,3"))),
         FrameWriter::frame(280, ref, adminCipher(s("9|Two parts"))),
         FrameWriter::frame(280, ref, QString()),
         FrameWriter::frame(278, ref, adminCipher(s("2|21,2|5,1;12|1,3")))}));
    // A type without its trailing description is a type all the same.
    QTRY_COMPARE(m_types.size(), 4);
    QCOMPARE(list()->count(), 4);
    QCOMPARE(m_types.value(9).name(), s("Two parts"));
    // Privilege 13 is not in privilegeList(), and the type keeps its level all the same.
    QCOMPARE(m_types.value(7).privileges(), (QMap<int, int>{{13, 3}}));
    QCOMPARE(m_types.value(4).name(), s("Operators"));
    QVERIFY(!list()->findItems(s("Operators"), Qt::MatchExactly).isEmpty());
    QCOMPARE(list()->findItems(s("Operators"), Qt::MatchExactly).first()->toolTip(),
             s("Day and night"));
    // 278 adds and overwrites levels and keeps the others.
    QCOMPARE(m_types.value(2).privileges(), (QMap<int, int>{{1, 1}, {5, 1}, {21, 2}}));
    // A 278 for a type the map does not hold creates none.
    QVERIFY(!m_types.contains(12));
}

void tst_UserTypes::passesUserAnswersToItsParent()
{
    open();
    QVERIFY(m_bench->deliver(
        {FrameWriter::frame(173, reference(), quint16(2), s("ciphered"), qint16(1))}));
    // The three fields arrive in their order and the text unchanged: the dialog hands it on
    // without deciphering it.
    QTRY_COMPARE(m_host->calls, QStringList{s("ResponseUpdateUser:2,ciphered,1")});
}

void tst_UserTypes::withoutWriteNothingIsSent()
{
    open(false);
    // The dialog is not shown here, so isVisible() would be false for every button; isHidden()
    // tells the ones hidden on purpose.
    for (const char *button : {"pbAdd", "pbProperties", "pbDelete"})
        QVERIFY(m_dialog->findChild<QPushButton *>(s(button))->isHidden());
    list()->setCurrentRow(1);
    // With accepting answers at hand, a slot that did ask would go through and send. The slots are
    // called directly, past the hidden buttons, so they must check the right themselves.
    m_prompter->answerDialog(int(QDialog::Accepted));
    m_prompter->answerDialog(int(QMessageBox::Yes));
    call("AddType_clicked");
    call("Properties_clicked");
    call("DeleteType_clicked");
    QVERIFY(sent().isEmpty());
    QVERIFY(m_prompter->questions().isEmpty());
    QCOMPARE(m_types.size(), 2);
}

QTEST_MAIN(tst_UserTypes)
#include "tst_usertypes.moc"
