// Copyright (c) Vistrel developers
// The station wizard against the demo server: a new station appears in the tree, a changed one
// comes back with its address and photo in its information form.
#include "shell/mainareahandler.h"

#include "net/requestrelay.h"
#include "stations/stationinfoformtab.h"
#include "stations/stationwizard.h"

#include "konfexdemosession.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// Gives null when no child has both this type and this object name. The callers use the result at
// once, so the names must match those in the wizard.
template<typename Widget>
Widget *wizardWidget(const QWizard &wizard, const char *name)
{
    return wizard.findChild<Widget *>(QString::fromLatin1(name));
}

/// The tree item whose caption ends with the name; null when there is none.
QTreeWidgetItem *treeItemNamed(const Konfex &window, const QString &name)
{
    const auto *tree = window.findChild<QTreeWidget *>(s("treeStation"));
    // Matching on the end lets a caption carry text before the name. If several items match, the
    // first one found is used.
    const QList<QTreeWidgetItem *> found =
        tree->findItems(name, Qt::MatchEndsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

/// Shows the dialog as it would be shown and saves it, under scripts/konfex-screenshot.
bool saveScreenshot(QWidget &widget, const QString &file)
{
    // The grab has to wait until the window is exposed. A timeout or a failed save both give
    // false.
    widget.show();
    return QTest::qWaitForWindowExposed(&widget) && widget.grab().save(file);
}

} // namespace

class tst_WizardDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminAddsAndChangesStationsThroughTheWizard();
};

void tst_WizardDemo::adminAddsAndChangesStationsThroughTheWizard()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    ScriptedPrompter prompter;
    const QString screenshot = KonfexDemoSession::screenshotFile();

    // The answer is scripted before stationWizard() opens the dialog; this function then plays the
    // user inside it.
    prompter.answerDialog([](QDialog &dialog) {
        auto &wizard = static_cast<StationWizard &>(dialog);
        // Makes the start page current. Without a current page nextId() gives -1 and the loop
        // below would end at once.
        wizard.restart();
        auto *protocol = wizardWidget<QComboBox>(wizard, "cbProtocol");
        protocol->setCurrentIndex(protocol->findText(s("Modbus")));
        wizardWidget<QLineEdit>(wizard, "leName")->setText(s("Gemaal Westhaven"));
        wizardWidget<QLineEdit>(wizard, "leNodeNumber")->setText(s("5"));
        wizardWidget<QComboBox>(wizard, "cbGroup")->setEditText(s("Polders|West"));
        // Walks to the last page, where nextId() is -1. next() stays put on a page that does not
        // validate, so the fields must be filled before this.
        while (wizard.nextId() != -1)
            wizard.next();
        wizard.accept();
        return wizard.result();
    });
    window.stationWizard(8, true, s("0"));
    QTRY_VERIFY(treeItemNamed(window, s("Gemaal Westhaven")));
    // The group "Polders|West" was typed in, and its last part becomes the folder that holds the
    // station.
    QCOMPARE(treeItemNamed(window, s("Gemaal Westhaven"))->parent()->text(0), s("West"));
    // The first change must be finished before the wizard is opened again.
    QTRY_VERIFY(!window.requestRelay().configurationActionsPending());

    // Properties of a station pressed before: its information form comes back with the changes.
    window.mainAreaHandler()->mainScreenFactory(s("2"), 0, false);
    // Set inside the callback and checked after it, since QVERIFY cannot be used in a function
    // that returns a value.
    bool photoShown = false;
    prompter.answerDialog([&](QDialog &dialog) {
        auto &wizard = static_cast<StationWizard &>(dialog);
        wizard.restart();
        while (wizard.nextId() != -1)
            wizard.next();
        photoShown = !wizardWidget<QLabel>(wizard, "lblPhoto")->pixmap(Qt::ReturnByValue).isNull();
        wizardWidget<QLineEdit>(wizard, "leStreet")->setText(s("Oosterkade 5"));
        // Returning 0 is the same as rejecting the dialog, so a failed save leaves the wizard
        // unaccepted.
        if (!screenshot.isEmpty() && !saveScreenshot(wizard, screenshot))
            return 0;
        wizard.accept();
        return wizard.result();
    });
    window.stationWizard(8, false, s("2"));
    QTRY_VERIFY(photoShown);
    auto *stack = window.findChild<QStackedWidget *>(s("stackedWidget"));
    // The form returns some time after the wizard closes; until then the cast gives null and the
    // check is tried again.
    QTRY_VERIFY(qobject_cast<StationInfoFormTab *>(stack->currentWidget()));
    auto *form = qobject_cast<StationInfoFormTab *>(stack->currentWidget());
    QCOMPARE(form->objectName(), s("2"));
    QTRY_COMPARE(form->findChild<QLineEdit *>(s("Address"))->text(), s("Oosterkade 5"));
    QVERIFY(!form->findChild<QLabel *>(s("Photo"))->pixmap(Qt::ReturnByValue).isNull());
    if (!screenshot.isEmpty()) {
        window.resize(1100, 700);
        window.findChild<QTreeWidget *>(s("treeStation"))->expandAll();
        // Takes off the four characters of the extension: "wizard.png" becomes "wizard-form.png",
        // which keeps the first picture from being overwritten.
        QVERIFY(saveScreenshot(window, screenshot.chopped(4) + s("-form.png")));
    }
}

QTEST_MAIN(tst_WizardDemo)
#include "tst_wizarddemo.moc"
