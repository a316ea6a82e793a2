// Copyright (c) Vistrel developers
// The user editor against the demo server: opened from the main window, its users enrolled.
#include "konfexdemosession.h"

#include "shell/mainareahandler.h"
#include "data/unsentedits.h"
#include "users/usereditor.h"
#include "users/userenrolment.h"
#include "users/usertablemodel.h"
#include "users/usertypes.h"

#include "crypto/cipherkeys.h"
#include "scriptedprompter.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

class tst_UserEditorDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminEnrolsTheDemoUsers();
    void savedAccountTypesAndGroupsReachTheOpenEditor();
    void unsentEditsStayOverASavedAccountType();

private:
    static konfex::UserEditor *openEditor(Konfex &window);
    /// Adds an account type of that name, read on every action, in the account types dialog and
    /// closes it once the server has stored it.
    static bool addAccountType(Konfex &window, ScriptedPrompter &prompter, const QString &name);
    /// Adds a group of that name in the groups dialog and closes it once the server has it.
    static bool addGroup(Konfex &window, ScriptedPrompter &prompter, const QString &name);
};

namespace usereditordemotest {

bool listHolds(const QDialog &dialog, const char *list, const QString &text)
{
    const auto *widget = dialog.findChild<QListWidget *>(QLatin1String(list));
    return widget && !widget->findItems(text, Qt::MatchExactly).isEmpty();
}

bool offersType(const konfex::UserTableModel &model, const QString &name)
{
    for (const auto &choice : model.layout().choices(konfex::UserTableLayout::TypeColumn)) {
        if (choice.first == name)
            return true;
    }
    return false;
}

QStringList headers(const konfex::UserTableModel &model)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts.append(model.headerData(column, Qt::Horizontal).toString());
    return texts;
}

} // namespace usereditordemotest

using namespace usereditordemotest;

bool tst_UserEditorDemo::addAccountType(Konfex &window, ScriptedPrompter &prompter,
                                        const QString &name)
{
    bool added = false;
    prompter.answerDialog([&](QDialog &dialog) {
        // The settings offer the actions once the server has listed them.
        const auto &types = static_cast<konfex::UserTypes &>(dialog);
        if (!QTest::qWaitFor([&] { return !types.accountTypes().value(2).privileges().isEmpty(); }))
            return int(QDialog::Rejected);
        prompter.answerDialog([name](QDialog &settings) {
            settings.findChild<QLineEdit *>(QStringLiteral("leName"))->setText(name);
            QMetaObject::invokeMethod(&settings, "ToggleAllRead_clicked");
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pbAdd")), Qt::LeftButton);
        added = QTest::qWaitFor([&] { return listHolds(dialog, "listWidget", name); });
        return int(QDialog::Accepted);
    });
    window.manageUserTypes();
    return added;
}

bool tst_UserEditorDemo::addGroup(Konfex &window, ScriptedPrompter &prompter, const QString &name)
{
    bool added = false;
    prompter.answerDialog([&](QDialog &dialog) {
        prompter.answerDialog([name](QDialog &addGroup) {
            addGroup.findChild<QLineEdit *>(QStringLiteral("leGroupName"))->setText(name);
            QTest::mouseClick(addGroup.findChild<QPushButton *>(QStringLiteral("pbOk")),
                              Qt::LeftButton);
            return addGroup.result();
        });
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pbAddGroup")),
                          Qt::LeftButton);
        added = QTest::qWaitFor([&] { return listHolds(dialog, "lwGroups", name); });
        return int(QDialog::Accepted);
    });
    window.manageGroups();
    return added;
}

konfex::UserEditor *tst_UserEditorDemo::openEditor(Konfex &window)
{
    window.showUserEditor();
    auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    konfex::UserEditor *editor = nullptr;
    if (!QTest::qWaitFor([&] {
            return (editor = qobject_cast<konfex::UserEditor *>(stack->currentWidget())) &&
                   !editor->awaitsServer();
        }))
        return nullptr;
    return editor;
}

void tst_UserEditorDemo::adminEnrolsTheDemoUsers()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    // The initial password of new users is a setting, kept enciphered.
    IniFile ini(session.window->iniFile());
    ini.setValue(
        konfex::UserEnrolment::initialPasswordKey(),
        CipherKeys::cipher(CipherRole::Settings).encryptToString(QStringLiteral("Welkom-24")));
    QVERIFY(ini.save());
    konfex::UserEditor *editor = openEditor(*session.window);
    QVERIFY(editor);
    konfex::UserTableModel *model = editor->model();
    QCOMPARE(model->cell(model->rowOfId(2), 1), QStringLiteral("operator"));
    QCOMPARE(model->cell(model->rowOfId(1), 4), QStringLiteral("Administrator"));
    QVERIFY(model->columnCount() > 40);
    QVERIFY(editor->findChild<QPushButton *>(QStringLiteral("enrollButton"))->isEnabled());

    const QString screenshot = KonfexDemoSession::screenshotFile();
    if (!screenshot.isEmpty()) {
        session.window->resize(1280, 760);
        session.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(session.window.get()));
        editor->table()->selectRow(model->rowOfId(2));
        QVERIFY(session.window->grab().save(screenshot));
        return;
    }

    // A new user and a changed one go to the server and come back in its answers.
    model->setData(model->index(model->rowOfId(9), 1), QStringLiteral("nieuw"));
    model->setData(model->index(model->rowOfId(3), 19), QStringLiteral("Monteur"));
    ScriptedPrompter prompter;
    prompter.answerDialog(QMessageBox::Yes);
    editor->Doorvoeren();
    QTRY_VERIFY(!editor->awaitsServer());
    QTRY_VERIFY(!model->hasEdits());
    QCOMPARE(editor->store().users().value(3).firstName(), QStringLiteral("Monteur"));
    QCOMPARE(model->cell(model->rowOfId(3), 19), QStringLiteral("Monteur"));
    // The demo server gives a new user the next free id; the initial password comes along.
    bool found = false;
    for (const konfex::UserRecord &user : editor->store().users()) {
        if (user.name() == QStringLiteral("nieuw")) {
            found = true;
            QCOMPARE(user.password(), QStringLiteral("Welkom-24"));
            QCOMPARE(user.reference().contains(QLatin1String("Welkom")), false);
            QCOMPARE(model->cell(model->rowOfId(user.id()), 1), QStringLiteral("nieuw"));
        }
    }
    QVERIFY(found);
    QVERIFY(!unsentedits::has(editor));
}

void tst_UserEditorDemo::savedAccountTypesAndGroupsReachTheOpenEditor()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    konfex::UserEditor *editor = openEditor(*session.window);
    QVERIFY(editor);
    const konfex::UserTableModel *model = editor->model();
    QVERIFY(!offersType(*model, QStringLiteral("Planner")));
    ScriptedPrompter prompter;

    // The dialog asks for the types and their levels as it opens, the editor once more after
    // the save, and shows the new type with the levels it was given.
    const int typeAsks = session.server.requests(184).size();
    const int levelAsks = session.server.requests(277).size();
    QVERIFY(addAccountType(*session.window, prompter, QStringLiteral("Planner")));
    QTRY_VERIFY(offersType(*model, QStringLiteral("Planner")));
    QCOMPARE(model->layout().accountTypeLevels(QStringLiteral("Planner")).value(21), 1);
    QCOMPARE(session.server.requests(184).size(), typeAsks + 2);
    QCOMPARE(session.server.requests(277).size(), levelAsks + 2);
    QTRY_VERIFY(!editor->awaitsServer());

    // A new group gets its column.
    const int groupAsks = session.server.requests(166).size();
    QVERIFY(addGroup(*session.window, prompter, QStringLiteral("Oost")));
    QTRY_VERIFY(headers(*model).contains(QStringLiteral("Oost")));
    QCOMPARE(session.server.requests(166).size(), groupAsks + 2);
    QCOMPARE(model->cell(model->rowOfId(2), 1), QStringLiteral("operator"));
    QVERIFY(!model->hasEdits());
}

void tst_UserEditorDemo::unsentEditsStayOverASavedAccountType()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    konfex::UserEditor *editor = openEditor(*session.window);
    QVERIFY(editor);
    konfex::UserTableModel *model = editor->model();
    const int row = model->rowOfId(3);
    model->setData(model->index(row, konfex::UserTableLayout::FirstNameColumn),
                   QStringLiteral("Monteur"));
    ScriptedPrompter prompter;
    QVERIFY(addAccountType(*session.window, prompter, QStringLiteral("Planner")));

    // The editor takes the server's types, but its table stays as the edit was made on it.
    QTRY_VERIFY(editor->store().accountTypes().size() > model->layout().accountTypes().size());
    QTRY_VERIFY(!editor->awaitsServer());
    QCOMPARE(model->cell(row, konfex::UserTableLayout::FirstNameColumn), QStringLiteral("Monteur"));
    QVERIFY(model->isEdited(row));
    QVERIFY(!offersType(*model, QStringLiteral("Planner")));

    // The enrolment sends the edit; the table it rebuilds shows the new type.
    prompter.answerDialog(QMessageBox::Yes);
    editor->Doorvoeren();
    QTRY_VERIFY(!editor->awaitsServer());
    QTRY_VERIFY(!model->hasEdits());
    QTRY_VERIFY(offersType(*model, QStringLiteral("Planner")));
    QCOMPARE(editor->store().users().value(3).firstName(), QStringLiteral("Monteur"));
    QCOMPARE(model->cell(model->rowOfId(3), konfex::UserTableLayout::FirstNameColumn),
             QStringLiteral("Monteur"));
}

QTEST_MAIN(tst_UserEditorDemo)
#include "tst_usereditordemo.moc"
