// Copyright (c) Vistrel developers
// The display's dialogs that take typing and Return: Return where the operator types applies
// the dialog, as it does in the shared dialogs.
#include "events/smarteventcategory.h"
#include "quality/correctvaluewidget.h"
#include "trend/gmtrendsettings.h"
#include "trend/trend.h"
#include "users/advancedusersettings.h"

#include "../trend/trendstation.h"
#include "adminlists.h"
#include "dialogreturn.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QColor>
#include <QStandardPaths>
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
    // Reads the dialog through a second stored user: written() gets the dialog and a fresh record,
    // and three contact fields of the result are joined with bars. One string then shows which
    // text landed in which field, so "Piet|Jansen|0612345678" fails if Tab went to the fields in
    // another order.
    QString typed() override
    {
        const UserRecord back = written(m_dialog, storedUser());
        return QStringList{back.firstName(), back.lastName(), back.telephoneNumber()}.join(
            QLatin1Char('|'));
    }

private:
    // Declared before m_dialog, which is built with pointers to these lists. Members are
    // constructed in order of declaration and destroyed in reverse, so the lists exist before the
    // dialog and outlast it.
    AdminLists m_lists;
    AdvancedUserSettings m_dialog;
};

/// The trend settings of station 12 with its flow curve shown: what it gave is the curve's
/// bounds as the graph gets them back.
class TrendSettingsScene : public dialogreturn::Scene
{
public:
    // The station is put into the store before the dialog is built on it. The curve is made with 0
    // and 500, neither of which the table expects back, so bounds that were not typed cannot pass
    // for typed ones.
    TrendSettingsScene()
    {
        constexpr int station = 12;
        constexpr int days = 3;
        constexpr float flowMaximum = 500.0F;
        trendstation::addStation(m_store);
        m_flow = std::make_unique<Trend>(s("F12"), s("12"), 1, s("Flow"), 0.0F, flowMaximum,
                                         QColor(Qt::blue), false, true, QString());
        m_flow->showRight = true;
        m_dialog = std::make_unique<GMTrendSettings>(&m_store, station,
                                                     QList<Trend *>{m_flow.get()}, days);
    }
    QDialog &dialog() override { return *m_dialog; }
    QString typed() override
    {
        // Looks for the curve numbered 1, the number the constructor gave to the flow curve. If no
        // curve has it, the text after the loop is returned, which matches no expected value and
        // names the reason in the failure.
        for (const auto &curve : m_dialog->createTrends()) {
            if (curve->nr != 1)
                continue;
            float minimum = 0;
            float maximum = 0;
            curve->getMinMax(minimum, maximum);
            // A plain %1 writes a double with a decimal point whatever the locale, so bounds typed
            // as "0,5" and "2,5" read "0.5 - 2.5" here.
            return QStringLiteral("%1 - %2").arg(double(minimum)).arg(double(maximum));
        }
        return s("no flow curve");
    }

private:
    // The dialog holds the address of the store and the bare pointer to the curve, so both are
    // declared before it and are destroyed after it.
    DBMemory m_store;
    std::unique_ptr<Trend> m_flow;
    std::unique_ptr<GMTrendSettings> m_dialog;
};

} // namespace displaydialogsreturn
} // namespace

class tst_DisplayDialogsReturn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogsTakeTypingAndReturn_data();
    void dialogsTakeTypingAndReturn();
};

// Runs once before the first row, thus before a dialog exists. Test mode moves the standard paths
// to separate test folders, which keeps a run away from the settings of whoever starts it.
void tst_DisplayDialogsReturn::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true); // the trend settings keep the user's choices
}

// The rows hold functions that make a dialog, not dialogs: this function runs before the test
// does, and a widget should not exist until its row is run.
void tst_DisplayDialogsReturn::dialogsTakeTypingAndReturn_data()
{
    QTest::addColumn<dialogreturn::Case>("dialogCase");
    QTest::addColumn<QString>("keys"); // typed where the dialog opens
    QTest::addColumn<QString>("expected");

    // The preset 7.5 has to be replaced and not extended, and the comma typed in "8,25" comes back
    // as a point.
    QTest::newRow("Correct value: typed over the preset")
        << dialogreturn::of<CorrectValueWidget>(
               [] {
                   return std::make_unique<CorrectValueWidget>(s("7.5"), CorrectValueWidget::Manual,
                                                               QString());
               },
               [](CorrectValueWidget &dialog) {
                   // choice() fills both arguments, but the text alone is compared; which choice
                   // was made is dropped.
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
    // Set before the case is streamed into the row, since the row stores a copy. The keys end on
    // the Add button, so Return needs a field named for it.
    categories.returnIn = s("leCategory");
    QTest::newRow("Event categories: one added, Return from its field")
        << categories << s("Meting\t ") // Tab to Add, Space presses it
        << s("Inspectie|Meting");
    QTest::newRow("User settings: contact details typed field after field")
        << dialogreturn::Case{[] {
               return std::make_unique<displaydialogsreturn::UserSettingsScene>();
           }}
        << s("Piet\tJansen\t0612345678") << s("Piet|Jansen|0612345678");
    // Tab leads from the minimum to the maximum, so both bounds are typed without the mouse and
    // come back as one text.
    QTest::newRow("Trend settings: both bounds of the first curve")
        << dialogreturn::Case{[] {
                                  return std::make_unique<
                                      displaydialogsreturn::TrendSettingsScene>();
                              },
                              s("leMin1")}
        << s("0,5\t2,5") << s("0.5 - 2.5");
}

void tst_DisplayDialogsReturn::dialogsTakeTypingAndReturn()
{
    QFETCH(dialogreturn::Case, dialogCase);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    ScriptedPrompter prompter;
    // The helper returns its faults as a list; joined into one message, they show together when a
    // row fails.
    const QStringList faults = dialogreturn::typeAndReturn(dialogCase, prompter, keys, expected);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_DisplayDialogsReturn)
#include "tst_displaydialogsreturn.moc"
