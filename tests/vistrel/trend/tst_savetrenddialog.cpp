// Copyright (c) Vistrel developers
#include "data/dbmemory.h"
#include "scriptedprompter.h"
#include "trend/savetrenddialog.h"
#include "testtext.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

void addStation(DBMemory &store, const char *number, const char *name, int referenceNumber,
                const char *groups)
{
    StationEntry entry;
    entry.setNumber(s(number));
    entry.setName(s(name));
    entry.setReferenceNumber(referenceNumber);
    entry.setGroups(s(groups));
    store.setStation(s(number), entry);
}

template<typename T>
T *dialogPart(const QDialog &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(s(name));
    Q_ASSERT(widget);
    return widget;
}

QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result.append(list->item(i)->text());
    return result;
}

} // namespace

class tst_SaveTrendDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsStationsAndGroups();
    void opensWithoutAName();
    void opensOnASharedStationGraph();
    void opensOnAGroupGraph();
    void opensOnAGraphModuleGraph();
    void checksTheName_data();
    void checksTheName();
    void closesItsMessageBoxesWhenDestroyed();

private:
    std::unique_ptr<DBMemory> m_store;
    std::unique_ptr<ScriptedPrompter> m_prompter;
};

void tst_SaveTrendDialog::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_SaveTrendDialog::init()
{
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_store = std::make_unique<DBMemory>();
    addStation(*m_store, "12", "Gemaal Noord", 12, "Polders|Noord");
    addStation(*m_store, "3", "Zuid", 7, "Polders|Zuid");
    addStation(*m_store, "4", "Oost", 4, "Polders|Noord");
    addStation(*m_store, "5", "", 105, "");
}

void tst_SaveTrendDialog::cleanup()
{
    m_store.reset();
    m_prompter.reset();
}

void tst_SaveTrendDialog::listsStationsAndGroups()
{
    SaveTrendDialog dialog(m_store.get(), QString());
    const auto *stations = dialogPart<QListWidget>(dialog, "stations");
    QCOMPARE(texts(stations),
             (QStringList{s("004 Oost"), s("007 Zuid"), s("012 Gemaal Noord"), s("105 ")}));
    QCOMPARE(stations->item(2)->data(Qt::UserRole).toInt(), 12);
    QCOMPARE(texts(dialogPart<QListWidget>(dialog, "groups")),
             (QStringList{s("Polders|Noord"), s("Polders|Zuid")}));
    QCOMPARE(dialog.objectName(), s("SaveTrend"));
    QCOMPARE(dialog.windowTitle(), s("Save Trend"));
    QVERIFY(dialog.isModal());
}

void tst_SaveTrendDialog::opensWithoutAName()
{
    SaveTrendDialog dialog(m_store.get(), QString());
    QCoreApplication::processEvents();
    QCOMPARE(dialogPart<QLineEdit>(dialog, "nameEdit")->text(), s("Trend"));
    for (const QRadioButton *button : dialog.findChildren<QRadioButton *>())
        QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
    QVERIFY(dialogPart<QListWidget>(dialog, "stations")->isEnabled());
    QVERIFY(dialogPart<QListWidget>(dialog, "groups")->isEnabled());
    const SaveTrendDialog::Choice choice = dialog.choice();
    QVERIFY(!choice.hasStation);
    QVERIFY(!choice.hasGroup);
}

void tst_SaveTrendDialog::opensOnASharedStationGraph()
{
    SaveTrendDialog dialog(m_store.get(), s("*012_Level north|*012_Other"));
    QTRY_VERIFY(dialogPart<QRadioButton>(dialog, "saveStation")->isChecked());
    const SaveTrendDialog::Choice choice = dialog.choice();
    QVERIFY(choice.allUsers);
    QVERIFY(!choice.onlyMe);
    QVERIFY(choice.underStation);
    QVERIFY(!choice.underGroup);
    QCOMPARE(choice.name, s("Level north"));
    QCOMPARE(choice.stationText, s("012 Gemaal Noord"));
    QCOMPARE(choice.station, 12);
    QVERIFY(dialogPart<QListWidget>(dialog, "stations")->isEnabled());
    QVERIFY(!dialogPart<QListWidget>(dialog, "groups")->isEnabled());
}

void tst_SaveTrendDialog::opensOnAGroupGraph()
{
    SaveTrendDialog dialog(m_store.get(), s("Polders{}Noord_Pumps"));
    QTRY_VERIFY(dialogPart<QRadioButton>(dialog, "saveGroup")->isChecked());
    const SaveTrendDialog::Choice choice = dialog.choice();
    QVERIFY(choice.onlyMe);
    QVERIFY(choice.underGroup);
    QCOMPARE(choice.groupText, s("Polders|Noord"));
    QCOMPARE(choice.name, s("Pumps"));
    QVERIFY(!dialogPart<QListWidget>(dialog, "stations")->isEnabled());

    // Back to a personal graph: the scope choices come back.
    SaveTrendDialog graphModule(m_store.get(), s("GRAPHMODULE 012"));
    dialogPart<QRadioButton>(graphModule, "onlyMe")->click();
    QVERIFY(dialogPart<QRadioButton>(graphModule, "saveStation")->isEnabled());
    QVERIFY(dialogPart<QLineEdit>(graphModule, "nameEdit")->isEnabled());
}

void tst_SaveTrendDialog::opensOnAGraphModuleGraph()
{
    SaveTrendDialog dialog(m_store.get(), s("GRAPHMODULE 012"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QCoreApplication::processEvents();
    QVERIFY(dialogPart<QRadioButton>(dialog, "graphModule")->isChecked());
    QVERIFY(!dialogPart<QRadioButton>(dialog, "onlyMe")->isChecked());
    QVERIFY(dialogPart<QRadioButton>(dialog, "saveStation")->isChecked());
    QVERIFY(!dialogPart<QRadioButton>(dialog, "saveStation")->isEnabled());
    QVERIFY(!dialogPart<QRadioButton>(dialog, "saveGroup")->isEnabled());
    auto *name = dialogPart<QLineEdit>(dialog, "nameEdit");
    QCOMPARE(name->text(), s("GRAPHMODULE"));
    QVERIFY(!name->isEnabled());
    QVERIFY(!dialog.choice().hasStation);

    dialogPart<QPushButton>(dialog, "saveButton")->click();
    QCOMPARE(m_prompter->messages(), QStringList{s("Select a station first")});
    QCOMPARE(m_prompter->questions().first().title, s("Vistrel"));
    QCOMPARE(accepted.count(), 0);

    auto *stations = dialogPart<QListWidget>(dialog, "stations");
    stations->setCurrentItem(stations->item(1));
    dialogPart<QPushButton>(dialog, "saveButton")->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(name->text(), s("CFG3"));
    QVERIFY(dialog.choice().graphModule);

    dialog.setGraphModuleVisible(false);
    QVERIFY(dialogPart<QRadioButton>(dialog, "graphModule")->isHidden());
}

void tst_SaveTrendDialog::checksTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("blanks") << s("   ") << s("Enter a name first");
    QTest::newRow("empty") << QString() << s("Enter a name first");
    QTest::newRow("letters, digits, dash, underscore") << s("Pumps 2-a_b") << QString();
    QTest::newRow("blanks around") << s(" Level ") << QString();
    QTest::newRow("list separator") << s("a|b") << s("Invalid character(s) used in name");
    QTest::newRow("point") << s("Pumps.1") << s("Invalid character(s) used in name");
    QTest::newRow("accented letter") << s("Pömp") << s("Invalid character(s) used in name");
    QTest::newRow("record separator") << s("a;b") << s("Invalid character(s) used in name");
    // The pattern's blanks let a line break through, and it has no length.
    QTest::newRow("line break") << s("a\nb") << s("Name: it may not hold a line break");
    QTest::newRow("300 characters") << QString(300, QLatin1Char('x'))
                                    << s("Name: it may hold at most 100 characters");
}

void tst_SaveTrendDialog::checksTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    SaveTrendDialog dialog(m_store.get(), s("012_Old"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialogPart<QLineEdit>(dialog, "nameEdit")->setText(name);
    dialogPart<QPushButton>(dialog, "saveButton")->click();
    if (refusal.isEmpty()) {
        QCOMPARE(accepted.count(), 1);
        QVERIFY(m_prompter->messages().isEmpty());
        QCOMPARE(dialog.choice().name, name);
    } else {
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(m_prompter->messages(), QStringList{refusal});
        QCOMPARE(dialogPart<QLineEdit>(dialog, "nameEdit")->text(), name);
    }
}

void tst_SaveTrendDialog::closesItsMessageBoxesWhenDestroyed()
{
    auto *dialog = new SaveTrendDialog(m_store.get(), QString());
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Critical, s("Vistrel"), s("open"), QMessageBox::Ok, dialog);
    box->show();
    delete dialog;
    QVERIFY(box); // not deleted with the dialog
    QTRY_VERIFY(!box->isVisible());
    delete box;
}

QTEST_MAIN(tst_SaveTrendDialog)
#include "tst_savetrenddialog.moc"
