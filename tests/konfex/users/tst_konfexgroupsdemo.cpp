// Copyright (c) Vistrel developers
// The group, account-type and user overview dialogs against the demo server, opened from the
// main window's menu.
#include "konfexdemosession.h"

#include "scriptedprompter.h"
#include "testtext.h"

#include "users/groupsettings.h"
#include "users/useroverview.h"
#include "users/usertypes.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

// Logs an administrator on to a demo session, opens one dialog per menu call and works it as a
// user would. A test queues a handler on the ScriptedPrompter before it calls the window's menu
// method, because the dialog is handed to that handler while the call is still running. The
// handler waits for the server's data, acts on widgets found by object name and leaves its
// findings in captured locals. Those are verified after the menu call, since QVERIFY's bare return
// does not fit a lambda that returns a dialog result.
class tst_KonfexGroupsDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminManagesTheGroups();
    void adminManagesTheAccountTypes();
    void adminSeesTheUserOverview();
};

namespace konfexgroupsdemotest {

// Keeps the order of the rows, so comparing the result with a literal list checks order as well as
// content.
QStringList demoListTexts(const QDialog &dialog, const char *list)
{
    QStringList texts;
    const auto *widget = dialog.findChild<QListWidget *>(QLatin1String(list));
    for (int i = 0; i < widget->count(); ++i)
        texts.append(widget->item(i)->text());
    return texts;
}

// Without an exact match the selection stays as it was, and a later click acts on the item
// selected before.
void demoSelect(const QDialog &dialog, const char *list, const QString &text)
{
    auto *widget = dialog.findChild<QListWidget *>(QLatin1String(list));
    const QList<QListWidgetItem *> found = widget->findItems(text, Qt::MatchExactly);
    if (!found.isEmpty())
        widget->setCurrentItem(found.first());
}

// The click is delivered within this call, so the answer to a dialog it opens has to be queued
// first.
void demoClick(const QDialog &dialog, const char *button)
{
    QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

/// Under scripts' screenshots: shows the dialog and saves it; true when nothing was asked.
bool demoScreenshot(QDialog &dialog)
{
    const QString file = KonfexDemoSession::screenshotFile();
    if (file.isEmpty())
        return true;
    dialog.show();
    // The picture is taken only once the window is exposed. A timeout or a failed save gives
    // false, which the callers fold into the flag they verify.
    return QTest::qWaitForWindowExposed(&dialog) && dialog.grab().save(file);
}

// The handler runs later and keeps edit as a bare pointer, so pass a string literal.
ScriptedPrompter::DialogAnswer demoSetName(const char *edit, const QString &name)
{
    return [edit, name](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QLatin1String(edit))->setText(name);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pbOk")), Qt::LeftButton);
        return dialog.result();
    };
}

} // namespace konfexgroupsdemotest

using namespace konfexgroupsdemotest;

void tst_KonfexGroupsDemo::adminManagesTheGroups()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    ScriptedPrompter prompter;
    bool checked = false;
    prompter.answerDialog([&](QDialog &dialog) {
        auto &groups = static_cast<konfex::GroupSettings &>(dialog);
        const QStringList demoGroups{s("Polders"), s("Noord"), s("Zuid"), s("Riolering")};
        // The list fills when the server answers. Giving up returns 0 and leaves checked false,
        // which fails the test after the menu call.
        if (!QTest::qWaitFor([&] { return demoListTexts(groups, "lwGroups") == demoGroups; }))
            return 0;
        // A new group is stored with the server's reference.
        prompter.answerDialog(demoSetName("leGroupName", s("Oost")));
        demoClick(groups, "pbAddGroup");
        if (!QTest::qWaitFor([&] { return demoListTexts(groups, "lwGroups").size() == 5; }))
            return 0;
        // A name another group has is refused by the server; the refusal is reported.
        demoSelect(groups, "lwGroups", s("Oost"));
        prompter.answerDialog(demoSetName("leGroupName", s("Zuid")));
        prompter.answerDialog(QMessageBox::No);
        demoClick(groups, "pbPropertiesGroup");
        // The refusal comes with the server's answer, so it is awaited. A count of exactly 1 also
        // shows that adding Oost raised no message.
        if (!QTest::qWaitFor([&] { return prompter.messages().size() == 1; }))
            return 0;
        // The refused rename must leave group 5 named Oost. The screenshot stands last and is
        // taken only when both checks hold.
        checked =
            prompter.messages().first().startsWith(s("Error in changing group settings -2")) &&
            groups.groups().value(5).name() == s("Oost") && demoScreenshot(groups);
        return int(QDialog::Accepted);
    });
    session.window->manageGroups();
    QVERIFY(checked);
}

void tst_KonfexGroupsDemo::adminManagesTheAccountTypes()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    ScriptedPrompter prompter;
    bool added = false;
    prompter.answerDialog([&](QDialog &dialog) {
        auto &types = static_cast<konfex::UserTypes &>(dialog);
        // value(2) gives a type without levels until the server's data for type 2 is in.
        if (!QTest::qWaitFor([&] { return !types.accountTypes().value(2).privileges().isEmpty(); }))
            return 0;
        prompter.answerDialog([](QDialog &settings) {
            settings.findChild<QLineEdit *>(QStringLiteral("leName"))->setText(s("Planner"));
            QMetaObject::invokeMethod(&settings, "ToggleAllRead_clicked");
            return int(QDialog::Accepted);
        });
        demoClick(types, "pbAdd");
        added = QTest::qWaitFor(
            [&] { return demoListTexts(types, "listWidget").contains(s("Planner")); });
        return int(QDialog::Accepted);
    });
    session.window->manageUserTypes();
    QVERIFY(added);

    // Opened again, the new type comes with the levels it was given.
    bool kept = false;
    prompter.answerDialog([&](QDialog &dialog) {
        auto &types = static_cast<konfex::UserTypes &>(dialog);
        // The type is looked up by name because the server chose its number. Level 1 for action 21
        // is what ToggleAllRead_clicked set before.
        kept = QTest::qWaitFor([&] {
            const auto all = types.accountTypes();
            for (const UserAccountType &type : all) {
                if (type.name() == s("Planner"))
                    return !type.privileges().isEmpty() && type.privileges().value(21) == 1;
            }
            return false;
        });
        demoSelect(types, "listWidget", s("User"));
        kept = kept && demoScreenshot(types);
        return int(QDialog::Accepted);
    });
    session.window->manageUserTypes();
    QVERIFY(kept);
}

void tst_KonfexGroupsDemo::adminSeesTheUserOverview()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    ScriptedPrompter prompter;
    QStringList names;
    // Starting at true hides nothing: a handler that leaves early has collected no names, and the
    // comparison of names fails.
    bool noPassword = true;
    prompter.answerDialog([&](QDialog &dialog) {
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        // Four rows are enough to go on; the comparison after the call settles the exact number
        // and order.
        if (!QTest::qWaitFor([&] { return table->rowCount() >= 4; }))
            return 0;
        // The demo users' passwords are their names: only the name column may hold them.
        for (int row = 0; row < table->rowCount(); ++row) {
            names.append(table->item(row, 0)->text());
            for (int column = 1; column < table->columnCount(); ++column)
                noPassword = noPassword && table->item(row, column)->text() != names.last();
        }
        dialog.resize(900, 300);
        noPassword = noPassword && demoScreenshot(dialog);
        return int(QDialog::Accepted);
    });
    session.window->userOverview();
    QCOMPARE(names, (QStringList{s("admin"), s("operator"), s("mechanic"), s("guest")}));
    QVERIFY(noPassword);
}

QTEST_MAIN(tst_KonfexGroupsDemo)
#include "tst_konfexgroupsdemo.moc"
