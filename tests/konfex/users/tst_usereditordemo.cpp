// Copyright (c) Vistrel developers
// The user editor against the demo server: opened from the main window, its users enrolled.
#include "konfexdemosession.h"

#include "shell/mainareahandler.h"
#include "data/unsentedits.h"
#include "users/usereditor.h"
#include "users/userenrolment.h"
#include "users/usertablemodel.h"

#include "crypto/cipherkeys.h"
#include "scriptedprompter.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

class tst_UserEditorDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminEnrolsTheDemoUsers();

private:
    static konfex::UserEditor *openEditor(Konfex &window);
};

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

QTEST_MAIN(tst_UserEditorDemo)
#include "tst_usereditordemo.moc"
