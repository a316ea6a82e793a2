// Copyright (c) Vistrel developers
// The display's dialogs that take typing and Return: Return where the operator types applies
// the dialog, as it does in the shared dialogs.
#include "events/smarteventcategory.h"
#include "quality/correctvaluewidget.h"
#include "users/advancedusersettings.h"

#include "adminlists.h"
#include "dialogreturn.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QTest>

#include <memory>

namespace {
namespace displaydialogsreturn {

/// A user's settings, opened by the administration on a stored user; what it gave is what it
/// writes back of the contact details.
class UserSettingsScene : public dialogreturn::Scene
{
public:
    UserSettingsScene()
        : m_dialog(false, true, storedUser(), &m_lists.accountTypes, &m_lists.actions,
                   &m_lists.groups, &m_lists.groupTypes, false, nullptr)
    {}
    QDialog &dialog() override { return m_dialog; }
    QString typed() override
    {
        const UserRecord back = written(m_dialog, storedUser());
        return QStringList{back.firstName(), back.lastName(), back.telephoneNumber()}.join(
            QLatin1Char('|'));
    }

private:
    AdminLists m_lists;
    AdvancedUserSettings m_dialog;
};

} // namespace displaydialogsreturn
} // namespace

class tst_DisplayDialogsReturn : public QObject
{
    Q_OBJECT
private slots:
    void dialogsTakeTypingAndReturn_data();
    void dialogsTakeTypingAndReturn();
};

void tst_DisplayDialogsReturn::dialogsTakeTypingAndReturn_data()
{
    QTest::addColumn<dialogreturn::Case>("dialogCase");
    QTest::addColumn<QString>("keys"); // typed where the dialog opens
    QTest::addColumn<QString>("expected");

    QTest::newRow("Correct value: typed over the preset")
        << dialogreturn::of<CorrectValueWidget>(
               [] {
                   return std::make_unique<CorrectValueWidget>(s("7.5"), CorrectValueWidget::Manual,
                                                               QString());
               },
               [](CorrectValueWidget &dialog) {
                   int chosen = -1;
                   QString text;
                   dialog.choice(chosen, text);
                   return text;
               },
               s("leValue"))
        << s("8,25") << s("8.25");
    dialogreturn::Case categories = dialogreturn::of<SmartEventCategory>(
        [] { return std::make_unique<SmartEventCategory>(QStringList{s("Inspectie")}, nullptr); },
        [](SmartEventCategory &dialog) { return dialog.getCategories().join(QLatin1Char('|')); },
        s("leCategory"));
    categories.returnIn = s("leCategory");
    QTest::newRow("Event categories: one added, Return from its field")
        << categories << s("Meting\t ") // Tab to Add, Space presses it
        << s("Inspectie|Meting");
    QTest::newRow("User settings: contact details typed field after field")
        << dialogreturn::Case{[] {
               return std::make_unique<displaydialogsreturn::UserSettingsScene>();
           }}
        << s("Piet\tJansen\t0612345678") << s("Piet|Jansen|0612345678");
}

void tst_DisplayDialogsReturn::dialogsTakeTypingAndReturn()
{
    QFETCH(dialogreturn::Case, dialogCase);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    ScriptedPrompter prompter;
    const QStringList faults = dialogreturn::typeAndReturn(dialogCase, prompter, keys, expected);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_DisplayDialogsReturn)
#include "tst_displaydialogsreturn.moc"
