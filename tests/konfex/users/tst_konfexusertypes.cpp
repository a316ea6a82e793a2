// Copyright (c) Vistrel developers
#include "users/usertypes.h"

#include "scriptedprompter.h"
#include "testtext.h"
#include "usergroupslink.h"

#include "wire/framewriter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextEdit>

using konfex::UserTypes;
using usergroupstest::adminPlain;
using usergroupstest::adminText;
using wire::FrameWriter;

// Drives the account types dialog in two ways: some tests feed server answers straight into its
// slots, others use OpenTypes, where a scripted server answers the dialog's requests. Settings
// forms and questions take their answers from a ScriptedPrompter in the order they were queued, so
// a test queues them before the click that raises them. What the dialog sent is read back from the
// server's record of requests. Sending and answering need the event loop, so tests call ready()
// first and wait with QTRY_COMPARE; a harmless last request serves as proof that nothing else was
// sent.
class tst_KonfexUserTypes : public QObject
{
    Q_OBJECT
private slots:
    void offersTheSlotsCalledByName_data();
    void offersTheSlotsCalledByName();
    void withoutTheRightNothingIsAskedOrSent();
    void readsTypesAndLevelsInEitherOrder_data();
    void readsTypesAndLevelsInEitherOrder();
    void sendsAdditionsChangesAndRemovals();
    void followsTheStoredType_data();
    void followsTheStoredType();
    void refusedChangeIsReportedAndTakenUpAgain();
    void aChangeWhileTheFormIsOpenKeepsTheServersNewerLevels();
    void relaysUserUpdatesToItsParent();
};

namespace konfexusertypestest {

// Records are split by ";" and fields by "|", giving the actions 1 and 21. The level texts refer
// to these numbers, and ready() counts on there being two.
const QString actionList = s("1|Stations|See the stations;21|Users|Manage the users");
// The last type comes without its description, and is read all the same.
const QString typeList = s("3|Mechanic|;2|User|Can read;5|Visitor");

/// The parent window that user-update answers go on to.
class UserUpdateSink : public QWidget
{
    Q_OBJECT
public:
    QList<QVariantList> received;
public slots:
    void ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus)
    {
        // The expected list in the test is built by the same conversions to QVariant, so the two
        // compare value by value.
        received.append({iAction, user, iStatus});
    }
};

// Rows come back in display order, which is by name, whereas accountTypes() is ordered by number:
// Mechanic (3) stands before User (2).
QStringList typeItems(const UserTypes &dialog, bool toolTips = false)
{
    const auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(toolTips ? list->item(i)->toolTip() : list->item(i)->text());
    return texts;
}

// A failed QVERIFY here marks the test as failed but returns only from this helper, so the lines
// after the call still run.
void selectType(const UserTypes &dialog, const QString &name)
{
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
}

void clickType(const UserTypes &dialog, const char *button)
{
    QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

/// The deciphered account type and the action of each 279 sent.
QStringList sentTypes(const usergroupstest::Link &link)
{
    QStringList sent;
    const QList<fake::ReceivedRequest> requests = link.server.requests(279);
    for (const fake::ReceivedRequest &request : requests) {
        wire::FrameReader reader = request.reader();
        // The reference comes first in the frame and has to be read past to reach the action.
        reader.readInt16();
        // 1 is an addition, 2 a change and 3 a removal. A changed Mechanic thus reads "2:
        // 3|Mechanic|Field service|1,1|21,0", where the second number is the type's own.
        const qint16 action = reader.readInt16();
        sent.append(QString::number(action) + s(": ") + adminPlain(reader.readString()));
    }
    return sent;
}

/// A scripted account type's settings: a new name and description when not null, a click on
/// a button when named, confirmed through its own OK; records the name it showed.
ScriptedPrompter::DialogAnswer editTypeSettings(const QString &name, const QString &description,
                                                const char *button = nullptr,
                                                QString *shownName = nullptr)
{
    // Strings are copied into the handler, but button and shownName stay pointers, so what they
    // point to must live until the form has been answered.
    return [=](QDialog &dialog) {
        auto *nameEdit = dialog.findChild<QLineEdit *>(QStringLiteral("leName"));
        // Read before the new name is typed, so it holds what the form itself offered on opening.
        if (shownName)
            *shownName = nameEdit->text();
        // The test is for null, not for empty: QString() leaves the field alone, while an empty
        // string that is not null would clear it.
        if (!name.isNull())
            nameEdit->setText(name);
        if (!description.isNull()) {
            // The description may be either kind of text edit; both take plain text.
            if (auto *plain = dialog.findChild<QPlainTextEdit *>(QStringLiteral("teDescription")))
                plain->setPlainText(description);
            else
                dialog.findChild<QTextEdit *>(QStringLiteral("teDescription"))
                    ->setPlainText(description);
        }
        if (button)
            QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(button)),
                              Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pbOk")), Qt::LeftButton);
        // The form's own OK decides the result, so input it refuses is not passed off as accepted.
        return dialog.result();
    };
}

/// A dialog at the scripted server with the actions, types and levels of the server.
struct OpenTypes
{
    OpenTypes()
    {
        // Level 3 lets the user change account types; level 1, used in
        // withoutTheRightNothingIsAskedOrSent, does not.
        usergroupstest::logOnWithUserAdministration(store, 3);
        // The answers are set up before the dialog is created, as its requests for actions, types
        // and levels follow from that. Each answer repeats the reference of its request. The
        // actions travel as bytes and the other two as text, matching the parameter types of the
        // dialog's slots.
        link.server.respondTo(164, [](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{FrameWriter::frame(165, request.reader().readInt16(),
                                                        usergroupstest::adminBytes(actionList))};
        });
        link.server.respondTo(184, [](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{
                FrameWriter::frame(185, request.reader().readInt16(), adminText(typeList))};
        });
        // Type 2 gets level 1 for action 1 and level 3 for action 21; type 3 gets levels 1 and 0.
        // Type 5 has no record, so its levels do not cover the listed actions.
        link.server.respondTo(277, [](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{FrameWriter::frame(278, request.reader().readInt16(),
                                                        adminText(s("2|1,1|21,3;3|1,1|21,0")))};
        });
        relay = usergroupstest::relayOver(link, store);
        dialog = std::make_unique<UserTypes>(nullptr, relay.get(), &store);
    }
    bool ready() const
    {
        // Levels and actions arrive in separate answers, so both are awaited. Each count is 2:
        // type 2 has the levels 1,1 and 21,3, and actionList holds two actions.
        return QTest::qWaitFor([this] {
            return dialog->accountTypes().value(2).privileges().size() == 2 &&
                   dialog->actions().size() == 2;
        });
    }
    /// Answers 279 with the type as stored under `number` for an addition, as sent otherwise;
    /// an empty answer when `refuse`.
    void answerUpdates(bool refuse, int number = 0)
    {
        link.server.respondTo(279, [refuse, number](const fake::ReceivedRequest &request) {
            wire::FrameReader reader = request.reader();
            const qint16 ref = reader.readInt16();
            // The action is skipped: an addition is recognised below by its type number 0.
            reader.readInt16();
            QString stored = adminPlain(reader.readString());
            // With number 7, "0|Operator|A B C" becomes "7|Operator|A B C": mid(1) drops the 0 and
            // keeps the separator. A type such as 10 does not match, because the test includes the
            // "|".
            if (stored.startsWith(s("0|")))
                stored = QString::number(number) + stored.mid(1);
            return QList<QByteArray>{
                FrameWriter::frame(280, ref, refuse ? QString() : adminText(stored))};
        });
    }

    // Members are destroyed from the last one up, so the dialog goes before the relay and the
    // store it was given pointers to. Keep this order.
    usergroupstest::Link link;
    konfex::DBMemory store;
    std::unique_ptr<konfex::RequestRelay> relay;
    std::unique_ptr<UserTypes> dialog;
};

} // namespace konfexusertypestest

using namespace konfexusertypestest;

void tst_KonfexUserTypes::offersTheSlotsCalledByName_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::newRow("ResponseActionList") << QByteArray("ResponseActionList(QByteArray)");
    QTest::newRow("ResponseUserAccountTypes") << QByteArray("ResponseUserAccountTypes(QString)");
    QTest::newRow("responseAccountPrivileges") << QByteArray("responseAccountPrivileges(QString)");
    QTest::newRow("responseUpdateAccountType") << QByteArray("responseUpdateAccountType(QString)");
    QTest::newRow("ResponseUpdateUser") << QByteArray("ResponseUpdateUser(quint16,QString,qint16)");
    QTest::newRow("AddType_clicked") << QByteArray("AddType_clicked()");
    QTest::newRow("Properties_clicked") << QByteArray("Properties_clicked()");
    QTest::newRow("DeleteType_clicked") << QByteArray("DeleteType_clicked()");
}

// Callers that name a slot by string are not checked by the compiler, so a renamed slot or a
// changed parameter type would show only at run time. indexOfSlot gives -1 unless name and
// parameter types match exactly.
void tst_KonfexUserTypes::offersTheSlotsCalledByName()
{
    QFETCH(QByteArray, signature);
    QVERIFY(UserTypes::staticMetaObject.indexOfSlot(signature.constData()) >= 0);
}

void tst_KonfexUserTypes::withoutTheRightNothingIsAskedOrSent()
{
    usergroupstest::Link link;
    konfex::DBMemory store;
    usergroupstest::logOnWithUserAdministration(store, 1);
    const auto relay = usergroupstest::relayOver(link, store);
    UserTypes dialog(nullptr, relay.get(), &store);
    // Fed in by hand, since nothing is requested without the right; it gives the test an item to
    // select.
    dialog.ResponseUserAccountTypes(adminText(typeList));
    // The test never shows the dialog, so isVisible() would be false for every button, pbClose
    // included. isHidden() tells which ones were hidden on purpose.
    for (const char *button : {"pbAdd", "pbProperties", "pbDelete"})
        QVERIFY(dialog.findChild<QPushButton *>(QLatin1String(button))->isHidden());
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("pbClose"))->isHidden());
    ScriptedPrompter prompter;
    selectType(dialog, s("User"));
    // The slots are called directly because hidden buttons are not the only barrier: each slot has
    // to refuse by itself, giving three messages.
    for (const char *slot : {"AddType_clicked", "Properties_clicked", "DeleteType_clicked"})
        QVERIFY(QMetaObject::invokeMethod(&dialog, slot));
    const QString refusal = s("You have no right to change the account types.");
    QCOMPARE(prompter.messages(), (QStringList{refusal, refusal, refusal}));
    // Request 215 goes out last on the same connection. Once the server has it, anything sent
    // earlier would be there too, so a total of 1 means the dialog sent nothing.
    link.client->RequestEndTrendMarker(1);
    QTRY_COMPARE(link.server.requests(215).size(), 1);
    QCOMPARE(link.server.requests().size(), 1);
}

void tst_KonfexUserTypes::readsTypesAndLevelsInEitherOrder_data()
{
    QTest::addColumn<bool>("levelsFirst");
    QTest::newRow("types, then levels") << false;
    QTest::newRow("levels, then types") << true;
}

void tst_KonfexUserTypes::readsTypesAndLevelsInEitherOrder()
{
    QFETCH(bool, levelsFirst);
    konfex::DBMemory store;
    UserTypes dialog(nullptr, nullptr, &store);
    // Type 9 is not in typeList, and its levels must not create a type: the keys stay 2, 3 and 5.
    // Type 3 has no record here and ends without levels.
    const QString levels = adminText(s("2|1,1|21,3;9|1,3"));
    if (levelsFirst)
        dialog.responseAccountPrivileges(levels);
    dialog.ResponseUserAccountTypes(adminText(typeList));
    if (!levelsFirst)
        dialog.responseAccountPrivileges(levels);
    dialog.responseAccountPrivileges(QString()); // changes nothing

    QCOMPARE(typeItems(dialog), (QStringList{s("Mechanic"), s("User"), s("Visitor")}));
    QCOMPARE(typeItems(dialog, true), (QStringList{s(""), s("Can read"), s("")}));
    QCOMPARE(dialog.accountTypes().keys(), (QList<quint16>{2, 3, 5}));
    QCOMPARE(dialog.accountTypes().value(2).privileges(), (QMap<int, int>{{1, 1}, {21, 3}}));
    QVERIFY(dialog.accountTypes().value(3).privileges().isEmpty());
}

void tst_KonfexUserTypes::sendsAdditionsChangesAndRemovals()
{
    OpenTypes open;
    QVERIFY(open.ready());
    const qint16 ref = open.link.referenceOf(164);
    QList<quint16> asked;
    for (const fake::ReceivedRequest &request : open.link.server.requests())
        asked.append(request.number);
    // Checks the order as well as the set: actions, types, levels, and no further request.
    QCOMPARE(asked, (QList<quint16>{164, 184, 277}));
    QCOMPARE(open.link.server.requests(277).first().frame, FrameWriter::frame(277, ref));
    ScriptedPrompter prompter;

    // An addition shows only when answer 280 brings it with its number.
    open.answerUpdates(false, 7);
    // Separators in what was typed are refused, naming the field; the settings come back as
    // they were typed.
    prompter.answerDialog(editTypeSettings(s("Oper;ator"), s("A|B;C"), "pbToggleAllRead"));
    prompter.answerDialog(QMessageBox::Ok);
    QString shownAgain;
    // No button is pressed this time. The levels 1,1 and 21,1 sent later come from the toggle in
    // the refused form, which shows that levels survive along with the text.
    prompter.answerDialog(editTypeSettings(s("Operator"), s("A B C"), nullptr, &shownAgain));
    clickType(*open.dialog, "pbAdd");
    // One separator is named for each field: "A|B;C" holds two, and the message gives the "|".
    QCOMPARE(prompter.messages().first(), s("Nothing was sent.\nName: it may not hold \";\"\n"
                                            "Description: it may not hold \"|\""));
    QCOMPARE(shownAgain, s("Oper;ator"));
    QTRY_COMPARE(typeItems(*open.dialog),
                 (QStringList{s("Mechanic"), s("Operator"), s("User"), s("Visitor")}));
    // The number 0 marks a type the server has yet to number; the answer turns it into 7. A single
    // entry also shows that the refused input was not sent.
    QCOMPARE(sentTypes(open.link), QStringList{s("1: 0|Operator|A B C|1,1|21,1")});
    QCOMPARE(open.link.referenceOf(279), ref);
    QCOMPARE(open.dialog->accountTypes().value(7).privileges(), (QMap<int, int>{{1, 1}, {21, 1}}));

    // Unchanged properties of a type whose levels cover the listed actions send nothing.
    selectType(*open.dialog, s("Mechanic"));
    // A null name leaves Mechanic as it is, so only the description differs. The type is still
    // sent whole, with its levels 1,1 and 21,0.
    prompter.answerDialog(editTypeSettings(QString(), s("Field service")));
    clickType(*open.dialog, "pbProperties");
    QTRY_COMPARE(sentTypes(open.link).size(), 2);
    selectType(*open.dialog, s("User"));
    prompter.answerDialog(editTypeSettings(QString(), QString()));
    clickType(*open.dialog, "pbProperties");
    open.link.client->RequestEndTrendMarker(1); // a sentinel: what was sent came before it
    QTRY_COMPARE(open.link.server.requests(215).size(), 1);
    QCOMPARE(sentTypes(open.link).size(), 2);
    QCOMPARE(sentTypes(open.link).last(), s("2: 3|Mechanic|Field service|1,1|21,0"));

    // A removal takes the item away at once and sends the stored type whole; it has no answer,
    // so the other windows hear of it once it went out.
    QSignalSpy told(open.dialog.get(), &UserTypes::accountTypesSaved);
    // Both clicks act on User, still selected from the unchanged edit above. Answering No must
    // leave the item and send no signal.
    prompter.answerDialog(QMessageBox::No);
    clickType(*open.dialog, "pbDelete");
    QCOMPARE(told.count(), 0);
    prompter.answerDialog(QMessageBox::Yes);
    clickType(*open.dialog, "pbDelete");
    QCOMPARE(told.count(), 1);
    // Compared without waiting: the item has to be gone when the click returns, not when the
    // server has the request.
    QCOMPARE(typeItems(*open.dialog), (QStringList{s("Mechanic"), s("Operator"), s("Visitor")}));
    QTRY_COMPARE(sentTypes(open.link).size(), 3);
    QCOMPARE(sentTypes(open.link).last(), s("3: 2|User|Can read|1,1|21,3"));
    QCOMPARE(prompter.questions().last().text,
             s("Are you sure you want to remove this account type?"));
}

void tst_KonfexUserTypes::followsTheStoredType_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("toolTips");
    // Whether the other windows hear that the account types changed on the server.
    QTest::addColumn<bool>("saved");
    // Guest goes in front of Mechanic because the list is ordered by name, not by number.
    QTest::newRow("new number adds")
        << s("8|Guest|Looks on|1,1")
        << QStringList{s("Guest"), s("Mechanic"), s("User"), s("Visitor")}
        << QStringList{s("Looks on"), s(""), s("Can read"), s("")} << true;
    // The stored text carries no levels here; the name and the tool tip are replaced all the same.
    QTest::newRow("known number renames")
        << s("3|Monteur|Buitendienst") << QStringList{s("Monteur"), s("User"), s("Visitor")}
        << QStringList{s("Buitendienst"), s("Can read"), s("")} << true;
    // 0 is the number of a type not yet stored, so it must neither add an item nor be announced.
    QTest::newRow("number 0 ignored")
        << s("0|Nobody|x") << QStringList{s("Mechanic"), s("User"), s("Visitor")}
        << QStringList{s(""), s("Can read"), s("")} << false;
}

void tst_KonfexUserTypes::followsTheStoredType()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, items);
    QFETCH(QStringList, toolTips);
    QFETCH(bool, saved);
    konfex::DBMemory store;
    UserTypes dialog(nullptr, nullptr, &store);
    dialog.ResponseUserAccountTypes(adminText(typeList));
    // The spy starts after the types were read, so it counts only what the stored type causes.
    QSignalSpy told(&dialog, &UserTypes::accountTypesSaved);
    dialog.responseUpdateAccountType(adminText(stored));
    QCOMPARE(typeItems(dialog), items);
    QCOMPARE(typeItems(dialog, true), toolTips);
    QCOMPARE(told.count(), saved ? 1 : 0);
}

void tst_KonfexUserTypes::refusedChangeIsReportedAndTakenUpAgain()
{
    OpenTypes open;
    QVERIFY(open.ready());
    open.answerUpdates(true);
    ScriptedPrompter prompter;
    selectType(*open.dialog, s("User"));
    // Four answers are used in turn: the renaming form, Yes to trying again, the reopened form
    // left untouched, and No to a third try.
    prompter.answerDialog(editTypeSettings(s("Operator"), QString()));
    prompter.answerDialog(QMessageBox::Yes);
    QString shown;
    prompter.answerDialog(editTypeSettings(QString(), QString(), nullptr, &shown));
    prompter.answerDialog(QMessageBox::No);
    QSignalSpy told(open.dialog.get(), &UserTypes::accountTypesSaved);
    clickType(*open.dialog, "pbProperties");
    // One message for each refusal. Waiting for the second makes sure both rounds are over before
    // the checks below.
    QTRY_COMPARE(prompter.messages().size(), 2);
    QCOMPARE(told.count(), 0);
    QVERIFY(prompter.messages().first().startsWith(
        s("The server did not store the account type Operator.")));
    QCOMPARE(shown, s("Operator"));
    // The second form was not edited, yet the type is sent again: the rename still differs from
    // the stored type, which keeps the name User.
    QCOMPARE(sentTypes(open.link), (QStringList{s("2: 2|Operator|Can read|1,1|21,3"),
                                                s("2: 2|Operator|Can read|1,1|21,3")}));
    QCOMPARE(typeItems(*open.dialog), (QStringList{s("Mechanic"), s("User"), s("Visitor")}));
}

void tst_KonfexUserTypes::aChangeWhileTheFormIsOpenKeepsTheServersNewerLevels()
{
    OpenTypes open;
    QVERIFY(open.ready());
    open.answerUpdates(false);
    ScriptedPrompter prompter;
    selectType(*open.dialog, s("Mechanic"));
    // While the form is open, another window gives the type write access to the users.
    prompter.answerDialog([&open](QDialog &dialog) {
        // Stands in for a stored type arriving from the server: action 21 goes from level 0 to 3
        // after the form was opened with the old levels.
        open.dialog->responseUpdateAccountType(adminText(s("3|Mechanic||1,1|21,3")));
        // Builds the usual answer and runs it at once on the open form, so the edit comes after
        // the update.
        return editTypeSettings(QString(), s("Field service"))(dialog);
    });
    clickType(*open.dialog, "pbProperties");
    QTRY_COMPARE(sentTypes(open.link).size(), 1);
    // The description comes from the form and 21,3 from the update. Sending the levels the form
    // opened with would give 21,0 and undo the other window's change.
    QCOMPARE(sentTypes(open.link).last(), s("2: 3|Mechanic|Field service|1,1|21,3"));
}

void tst_KonfexUserTypes::relaysUserUpdatesToItsParent()
{
    UserUpdateSink parent;
    konfex::DBMemory store;
    auto *dialog = new UserTypes(&parent, nullptr, &store);
    QObject::connect(dialog, &UserTypes::userUpdated, &parent, &UserUpdateSink::ResponseUpdateUser);
    // Called by name, as the slot's callers do. The text must come through as it was given, and
    // the status keeps its sign.
    QVERIFY(QMetaObject::invokeMethod(dialog, "ResponseUpdateUser", Q_ARG(quint16, 2),
                                      Q_ARG(QString, s("cipher")), Q_ARG(qint16, -1)));
    QTRY_COMPARE(parent.received.size(), 1);
    QCOMPARE(parent.received.first(), (QVariantList{quint16(2), s("cipher"), qint16(-1)}));
}

// The widgets need the QApplication that QTEST_MAIN creates. The .moc include after it supplies
// the meta-object code for the Q_OBJECT classes defined in this source file, UserUpdateSink among
// them.
QTEST_MAIN(tst_KonfexUserTypes)
#include "tst_konfexusertypes.moc"
