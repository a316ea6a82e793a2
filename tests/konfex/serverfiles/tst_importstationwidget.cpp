// Copyright (c) Vistrel developers
// The one-station import dialog: its positions, the parts each position allows, and the checks
// of Import in their order.
#include "stations/importstationwidget.h"

#include "data/dbmemory.h"

#include "scriptedprompter.h"
#include "testtext.h"
#include "xmlstationstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace importstationtest {

// The record is keyed by the decimal text of its number, which is also its position in the dialog.
// Each station gets plant number 77, so a label that shows 77 shows that the SCADA id was empty.
void addStation(konfex::DBMemory &store, int number, const char *name, const char *scadaId)
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setName(s(name));
    record.setScadaId(s(scadaId));
    record.setPlantNumber(s("77"));
    store.setStation(QString::number(number), record);
}

// Reaches the dialog's controls by object name. findChild gives a null pointer when no child of
// that type and name exists, so renaming a control in the dialog breaks these tests at run time,
// not at compile time. The dialog owns the controls: a form must not outlive it.
struct ImportForm
{
    explicit ImportForm(konfex::ImportStationWidget &dialog)
        : file(dialog.findChild<QLineEdit *>(s("leImport")))
        , into(dialog.findChild<QComboBox *>(s("cbImportInto")))
        , configuration(dialog.findChild<QCheckBox *>(s("cbConfiguration")))
        , actual(dialog.findChild<QCheckBox *>(s("cbActualData")))
        , historical(dialog.findChild<QCheckBox *>(s("cbHistoricalData")))
        , templ(dialog.findChild<QCheckBox *>(s("cbTemplate")))
        , import(dialog.findChild<QPushButton *>(s("pbImport")))
    {}
    // Selects by the position stored as item data, because the entries are sorted by text and an
    // index need not equal its position. For a position that is not offered findData gives -1,
    // which clears the selection.
    void choose(int position) { into->setCurrentIndex(into->findData(position)); }

    QLineEdit *file;
    QComboBox *into;
    QCheckBox *configuration;
    QCheckBox *actual;
    QCheckBox *historical;
    QCheckBox *templ;
    QPushButton *import;
};

} // namespace importstationtest

using namespace importstationtest;

class tst_ImportStationWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void opensOnTheEmptyEntryWithEveryPartChecked();
    void freeAndOccupiedPositionsAllowTheirParts();
    void offersPositionsUpToTheUsersHighest_data();
    void offersPositionsUpToTheUsersHighest();
    void importChecksInOrder();
    void browsingFillsTheFieldUnlessCancelled();
    void xmlModeShowsItsStationsAndAsksBeforeOverwriting();

private:
    // Each dialog gets a pointer to this store, so a test changes the store before it builds the
    // dialog.
    konfex::DBMemory m_store;
};

// Qt Test runs this before each test function and each data row, so changes to the store or the
// user's range do not reach the next one.
void tst_ImportStationWidget::init()
{
    m_store.clear();
    m_store.user().clear();
    addStation(m_store, 3, "Gemaal Noord", "45");
    addStation(m_store, 5, "Gemaal Zuid", "");
}

void tst_ImportStationWidget::opensOnTheEmptyEntryWithEveryPartChecked()
{
    konfex::ImportStationWidget dialog(&m_store);
    ImportForm form(dialog);
    QCOMPARE(dialog.windowTitle(), s("Import from backup"));
    QCOMPARE(form.into->currentText(), QString());
    QCOMPARE(form.into->currentData().toInt(), 0);
    for (QCheckBox *box : {form.configuration, form.actual, form.historical, form.templ})
        QVERIFY(box->isChecked());
    // Configuration is ticked but locked, while the other three parts can be switched off.
    QVERIFY(!form.configuration->isEnabled());
    QVERIFY(form.actual->isEnabled() && form.historical->isEnabled() && form.templ->isEnabled());
    QVERIFY(!form.file->isEnabled());
    // All four parts together: 15 = 1 + 2 + 4 + 8. The tests below pin 8 for the template alone
    // and 12 for historical data with the template, which leaves 3 for configuration and actual
    // data.
    QCOMPARE(dialog.importWhat(), quint16(15));
    // The number before the name is the SCADA id when there is one (45 for station 3), otherwise
    // the plant number (77 for station 5).
    QCOMPARE(form.into->itemText(form.into->findData(3)), s("[003] - 45 Gemaal Noord"));
    QCOMPARE(form.into->itemText(form.into->findData(5)), s("[005] - 77 Gemaal Zuid"));
    QCOMPARE(form.into->itemText(form.into->findData(4)), s("[004] - Empty"));
}

void tst_ImportStationWidget::freeAndOccupiedPositionsAllowTheirParts()
{
    konfex::ImportStationWidget dialog(&m_store);
    ImportForm form(dialog);
    // Unticked first, so that the tick found after choosing free position 4 must come from the
    // choice itself: a free position forces configuration and actual data on.
    form.actual->setChecked(false);
    form.choose(4);
    QVERIFY(form.configuration->isChecked());
    QVERIFY(form.actual->isChecked());
    QVERIFY(!form.actual->isEnabled());
    // An occupied position turns this round: configuration is off and locked, actual data is the
    // user's choice again.
    form.choose(3);
    QVERIFY(form.actual->isEnabled());
    QVERIFY(!form.configuration->isChecked());
    QVERIFY(!form.configuration->isEnabled());
    form.actual->setChecked(false);
    form.historical->setChecked(true);
    form.templ->setChecked(true);
    QCOMPARE(dialog.importWhat(), quint16(12));
    QString file;
    int position = -1;
    QVERIFY(dialog.selection(&file, &position));
    QCOMPARE(position, 3);
}

void tst_ImportStationWidget::offersPositionsUpToTheUsersHighest_data()
{
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("positions");
    QTest::newRow("below 999") << 20 << 999;
    QTest::newRow("1200") << 1200 << 1200;
    // The request's field is 16 bits wide: no position it cannot carry.
    QTest::newRow("above 32767") << 40000 << 32767;
}

void tst_ImportStationWidget::offersPositionsUpToTheUsersHighest()
{
    QFETCH(int, highest);
    QFETCH(int, positions);
    // The range is unsigned, so 40000 fits here although it is beyond a signed 16-bit number,
    // whose highest value is 32767.
    m_store.user().setStationRange(0, quint16(highest));
    konfex::ImportStationWidget dialog(&m_store);
    ImportForm form(dialog);
    // One entry more than there are positions: the empty entry, whose data is 0.
    QCOMPARE(form.into->count(), positions + 1);
    QVERIFY(form.into->findData(positions) > 0);
    QCOMPARE(form.into->findData(positions + 1), -1);
    // Text order, not number order: after "[100" the character 0 sorts before the closing bracket.
    if (positions > 999)
        QVERIFY(form.into->findData(1000) < form.into->findData(100)); // "[1000]" < "[100]"
}

// Each click gets one check further than the click before: file name, position, parts, then the
// question. Every click leaves one message, so the list of messages shows the order of the checks.
void tst_ImportStationWidget::importChecksInOrder()
{
    ScriptedPrompter prompter;
    konfex::ImportStationWidget dialog(&m_store);
    ImportForm form(dialog);
    form.import->click();
    form.file->setText(s(" /data/st3.zip "));
    form.import->click();
    form.choose(3);
    for (QCheckBox *box : {form.actual, form.historical, form.templ})
        box->setChecked(false);
    form.import->click();
    form.templ->setChecked(true);
    prompter.answerDialog(QMessageBox::No);
    form.import->click();
    // Rejected is also the result of a dialog that was never closed; here it shows that No did not
    // accept the import.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    prompter.answerDialog(QMessageBox::Yes);
    form.import->click();
    QCOMPARE(prompter.messages(),
             (QStringList{s("Empty filename"), s("Select a position to import this backup into"),
                          s("Nothing to import"),
                          s("Configuration and/or data for Gemaal Noord will be overwritten.\n"
                            "Are you sure you want to do this?"),
                          s("Configuration and/or data for Gemaal Noord will be overwritten.\n"
                            "Are you sure you want to do this?")}));
    QCOMPARE(prompter.questions().first().title, s("Konfex"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QString file;
    int position = 0;
    QVERIFY(dialog.selection(&file, &position));
    // The spaces typed around the path are gone.
    QCOMPARE(file, s("/data/st3.zip"));
    QCOMPARE(dialog.importWhat(), quint16(8));
}

void tst_ImportStationWidget::browsingFillsTheFieldUnlessCancelled()
{
    ScriptedPrompter prompter;
    konfex::ImportStationWidget dialog(&m_store);
    ImportForm form(dialog);
    prompter.answerPath(s("/data/st3.zip"));
    // An empty path is what a cancelled file dialog gives; the second click must leave the first
    // path in the field.
    prompter.answerPath(QString());
    auto *browse = dialog.findChild<QPushButton *>(s("pbBrowse"));
    browse->click();
    browse->click();
    QCOMPARE(form.file->text(), s("/data/st3.zip"));
    QCOMPARE(prompter.questions().first().title, s("Backupfile to import"));
}

// The stations are configurations there: an occupied position must not pass for a free one,
// which would overwrite a station without asking.
void tst_ImportStationWidget::xmlModeShowsItsStationsAndAsksBeforeOverwriting()
{
    // Must precede the dialog. Afterwards position 5, which init() had filled, reads as empty, and
    // position 4 holds Stuw West.
    xmlstationstore::fill(m_store);
    ScriptedPrompter prompter;
    konfex::ImportStationWidget dialog(&m_store);
    ImportForm form(dialog);
    QCOMPARE(form.into->itemText(form.into->findData(1)), s("[001] - 101 Gemaal Noord"));
    QCOMPARE(form.into->itemText(form.into->findData(2)), s("[002] - 45 Gemaal Zuid"));
    QCOMPARE(form.into->itemText(form.into->findData(5)), s("[005] - Empty"));
    form.file->setText(s("/data/backup004.zip"));
    form.choose(4);
    QVERIFY(form.actual->isEnabled());
    QVERIFY(!form.configuration->isChecked());
    prompter.answerDialog(QMessageBox::No);
    form.import->click();
    QCOMPARE(prompter.messages(),
             QStringList{s("Configuration and/or data for Stuw West will be overwritten.\n"
                           "Are you sure you want to do this?")});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A free position takes its backup without a question.
    form.choose(5);
    form.import->click();
    // Still the one message of position 4, so position 5 was accepted without asking.
    QCOMPARE(prompter.messages().size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// Supplies main() with an application object, which widgets need before they can be built.
QTEST_MAIN(tst_ImportStationWidget)
#include "tst_importstationwidget.moc"
