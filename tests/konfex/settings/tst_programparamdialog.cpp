// Copyright (c) Vistrel developers
#include "settings/alarmhandlerparam.h"
#include "settings/communicatorparam.h"
#include "settings/pelgrinparam.h"
#include "settings/programparamcontext.h"
#include "settings/programparamdialog.h"

#include "fieldwalk.h"
#include "testtext.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using konfex::GeneralParam;
using konfex::ProgramParamDialog;

namespace paramdialogtest {

QLineEdit *field(const ProgramParamDialog &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QLatin1String(name));
}

QComboBox *choice(const ProgramParamDialog &dialog, const char *name)
{
    return dialog.findChild<QComboBox *>(QLatin1String(name));
}

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

/// Types the text into the field and leaves it, as the user does.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

/// Shows the tab of that section, as a click on it does.
void showTab(ProgramParamDialog &dialog, const QString &section)
{
    auto *tabs = dialog.findChild<QTabWidget *>();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == section)
            tabs->setCurrentIndex(i);
    }
}

} // namespace paramdialogtest

using namespace paramdialogtest;

class tst_ProgramParamDialog : public QObject
{
    Q_OBJECT
private slots:
    void picksTheStrategyByProgramName_data();
    void picksTheStrategyByProgramName();
    void returnsTheGenericFieldsAsEdited();
    void showsThePortPage();
    void keepsTheSectionSpellingAndFindsKeyNamesInAnyCase();
    void showsAndStoresTheSerialSettingsPerPort();
    void readsPortNumbersOfAnyLength_data();
    void readsPortNumbersOfAnyLength();
    void showsReadOnlyWithoutOk();
    void refusesTypedValuesThatCannotTravel();
};

void tst_ProgramParamDialog::picksTheStrategyByProgramName_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("strategy");
    QTest::addColumn<QString>("result");
    QTest::newRow("Pelgrin") << s("PELGRIN") << s("pelgrin") << s("M|x|y;S|a|1|b|2");
    QTest::newRow("Pelgrin in lower case") << s("pelgrin") << s("pelgrin") << s("M|x|y;S|a|1|b|2");
    QTest::newRow("Pelgrin mixed") << s("PeLgRiN") << s("pelgrin") << s("M|x|y;S|a|1|b|2");
    QTest::newRow("communicator") << s("Communicator") << s("communicator") << s("M|x|y;S|a|1|b|2");
    QTest::newRow("alarm handler")
        << s("ALARMHANDLER") << s("alarmhandler") << s("M|x|y;S|a|1|b|2");
    // No strategy: the list goes back with its values unchanged.
    QTest::newRow("unknown program") << s("MODEM") << QString() << s("M|x|y;S|a|1|b|2");
}

void tst_ProgramParamDialog::picksTheStrategyByProgramName()
{
    QFETCH(QString, program);
    QFETCH(QString, strategy);
    QFETCH(QString, result);
    ProgramParamDialog dialog(s("S|a|1|b|2;M|x|y"), program);
    QCOMPARE(dialog.windowTitle(), program + s(" settings"));
    konfex::ProgramParamContext *context = dialog.context();
    QCOMPARE(context != nullptr, !strategy.isEmpty());
    if (strategy == QLatin1String("pelgrin"))
        QVERIFY(qobject_cast<konfex::PelgrinParam *>(context->strategy()));
    if (strategy == QLatin1String("communicator"))
        QVERIFY(qobject_cast<konfex::CommunicatorParam *>(context->strategy()));
    if (strategy == QLatin1String("alarmhandler")) {
        QVERIFY(dynamic_cast<konfex::AlarmHandlerParam *>(context->strategy()));
        QVERIFY(!dialog.findChild<QTabWidget *>()); // only the buttons
    }
    QVERIFY(!dialog.hasChanges());
    QCOMPARE(dialog.paramList(), result);
}

void tst_ProgramParamDialog::returnsTheGenericFieldsAsEdited()
{
    ProgramParamDialog dialog(s("MAIL|HOST|smtp|FROM|me;MAIL|HOST|other"), s("PELGRIN"));
    // Two parameters with one key get a row each; both take the text of the first row.
    const QList<QLineEdit *> hosts = dialog.findChildren<QLineEdit *>(s("MAIL-HOST"));
    QCOMPARE(hosts.size(), 2);
    QCOMPARE(hosts.first()->text(), s("other")); // newest first
    field(dialog, "MAIL-FROM")->setText(QString());
    hosts.first()->setText(s("mail.example"));
    QVERIFY(dialog.hasChanges());
    QCOMPARE(dialog.paramList(), s("MAIL|HOST|mail.example|FROM||HOST|mail.example"));
}

void tst_ProgramParamDialog::showsThePortPage()
{
    const QString list = s("POORT|COM1|x|COM2|y|DEVICE1|MODEM/V23|SPEED|5");
    {
        ProgramParamDialog dialog(list, s("PELGRIN"));
        QCOMPARE(itemsOf(choice(dialog, "POORT-COM")), (QStringList{s("COM2"), s("COM1")}));
    }
    ProgramParamDialog dialog(list, s("COMMUNICATOR"));
    QCOMPARE(itemsOf(choice(dialog, "POORT-COM")), (QStringList{s("Poort2"), s("Poort1")}));
    QCOMPARE(field(dialog, "POORT-COM-LINE")->text(), s("y"));
    QCOMPARE(itemsOf(choice(dialog, "POORT-DEVICE")), QStringList{s("DEVICE1")});
    QCOMPARE(choice(dialog, "POORT-MODEM")->currentText(), s("MODEM/V23"));
    QCOMPARE(field(dialog, "POORT-SPEED")->text(), s("5"));
    QVERIFY(!dialog.hasChanges()); // showing the device's modem type stores nothing

    choice(dialog, "POORT-COM")->setCurrentIndex(1);
    QCOMPARE(field(dialog, "POORT-COM-LINE")->text(), s("x"));
    typeInto(field(dialog, "POORT-COM-LINE"), s("z"));
    choice(dialog, "POORT-MODEM")->setCurrentText(s("NOT_USED"));
    QCOMPARE(dialog.paramList(), s("POORT|COM1|z|COM2|y|DEVICE1|NOT_USED|SPEED|5"));
}

void tst_ProgramParamDialog::keepsTheSectionSpellingAndFindsKeyNamesInAnyCase()
{
    ProgramParamDialog dialog(s("poort|com1|x|DEVICE1|MODEM;Z|a|1"), s("PELGRIN"));
    showTab(dialog, s("poort"));
    QCOMPARE(choice(dialog, "POORT-COM")->currentText(), s("com1"));
    QCOMPARE(field(dialog, "POORT-COM-LINE")->text(), s("x"));
    typeInto(field(dialog, "POORT-COM-LINE"), s("modem line"));
    // The edit reaches the entry com1 and stays in the section as the list spells it.
    QCOMPARE(dialog.paramList(), s("Z|a|1;poort|com1|modem line|DEVICE1|MODEM"));
}

void tst_ProgramParamDialog::showsAndStoresTheSerialSettingsPerPort()
{
    // XYZ1 names no serial setting; it must not blank port 1's dial-out.
    ProgramParamDialog dialog(
        s("PROTOCOL|BAUDRATE1|9600|PARITY1|N|DIALOUT1|1|XYZ1|q|BAUDRATE3|19200|COMPORT3|4"),
        s("COMMUNICATOR"));
    showTab(dialog, s("PROTOCOL"));
    QComboBox *ports = choice(dialog, "PROTOCOL-COMPORT");
    QCOMPARE(itemsOf(ports), (QStringList{QString(), s("Poort 1"), s("Poort 3")}));
    ports->setCurrentIndex(2);
    QCOMPARE(field(dialog, "PROTOCOL-BAUDRATE")->text(), s("19200"));
    QCOMPARE(field(dialog, "PROTOCOL-PATITY")->text(), QString());
    QCOMPARE(field(dialog, "PROTOCOL-COM")->text(), s("4")); // COMPORT3 fills the com pair
    ports->setCurrentIndex(1);
    QCOMPARE(field(dialog, "PROTOCOL-DIALOUT")->text(), s("1"));
    typeInto(field(dialog, "PROTOCOL-DIALOUT"), s("0"));
    typeInto(field(dialog, "PROTOCOL-PATITY"), s("E"));
    const QString result = dialog.paramList();
    QVERIFY2(result.contains(s("|DIALOUT1|0")), qPrintable(result));
    QVERIFY2(result.contains(s("|PARITY1|E")), qPrintable(result));
    QVERIFY2(result.contains(s("|XYZ1|q")), qPrintable(result));
    // With the empty port chosen the fields are empty and edits change nothing.
    ports->setCurrentIndex(0);
    QCOMPARE(field(dialog, "PROTOCOL-BAUDRATE")->text(), QString());
    typeInto(field(dialog, "PROTOCOL-BAUDRATE"), s("300"));
    QVERIFY(!dialog.paramList().contains(s("|300")));
}

void tst_ProgramParamDialog::readsPortNumbersOfAnyLength_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::newRow("one digit") << s("COM1") << 1;
    QTest::newRow("two digits") << s("COM12") << 12;
    QTest::newRow("three digits") << s("BAUDRATE100") << 100;
    QTest::newRow("none") << s("COM") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void tst_ProgramParamDialog::readsPortNumbersOfAnyLength()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QCOMPARE(GeneralParam::portNumber(name), number);
}

void tst_ProgramParamDialog::showsReadOnlyWithoutOk()
{
    ProgramParamDialog dialog(s("MAIL|HOST|smtp"), s("PELGRIN"));
    dialog.setReadOnly(true);
    QVERIFY(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isHidden());
    QVERIFY(field(dialog, "MAIL-HOST")->isReadOnly());
    // The separators of the list cannot be typed into a field.
    dialog.setReadOnly(false);
    QLineEdit *host = field(dialog, "MAIL-HOST");
    host->clear();
    QTest::keyClicks(host, s("a;b|c"));
    QCOMPARE(host->text(), s("abc"));
}

/// The Pelgrin program's list in the generic dialog: every field of every page walked through
/// the bad inputs of its rule is refused on OK, naming the field, with the dialog left open;
/// values nobody typed pass as the server sent them; a value typed for a port no longer shown
/// is refused too; a good value goes out.
void tst_ProgramParamDialog::refusesTypedValuesThatCannotTravel()
{
    const QString list = s("MAIL|HOST|smtp|FROM|a very long sender the server keeps as it is;"
                           "POORT|COM1|x|COM2|y|DEVICE1|MODEM|SPEED|5;"
                           "PROTOCOL|BAUDRATE1|9600|PARITY1|N|BAUDRATE3|19200");
    ProgramParamDialog dialog(list, s("PELGRIN"));
    const QVector<fieldtable::Field> fields = dialog.typedFields();
    QCOMPARE(fields.size(), 11); // MAIL 2, POORT 2, PROTOCOL 7
    auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    auto *refusal = dialog.findChild<QLabel *>(s("lblRefusal"));
    int walked = 0;
    const QString fault = fieldwalk::walk(
        fields,
        [&] {
            dialog.setResult(QDialog::Rejected);
            refusal->hide();
            ok->click();
        },
        [&] { return refusal->isHidden() ? QString() : refusal->text(); },
        [&] { return dialog.result() != QDialog::Accepted; }, &walked);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(walked >= fields.size());
    QVERIFY(!dialog.hasChanges());

    // Typed for port 1, then port 3 shown: the value waits in the list, refused all the same.
    showTab(dialog, s("PROTOCOL"));
    QComboBox *ports = choice(dialog, "PROTOCOL-COMPORT");
    ports->setCurrentIndex(1);
    typeInto(field(dialog, "PROTOCOL-BAUDRATE"), QString(300, QLatin1Char('9')));
    ports->setCurrentIndex(2);
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(refusal->text(), s("BAUDRATE1: it may hold at most 255 characters"));
    ports->setCurrentIndex(1);
    typeInto(field(dialog, "PROTOCOL-BAUDRATE"), s("4800"));
    field(dialog, "MAIL-HOST")->setText(s("mail.example"));
    field(dialog, "MAIL-HOST")->setModified(true);
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString sent = dialog.paramList();
    QVERIFY2(sent.contains(s("|BAUDRATE1|4800")), qPrintable(sent));
    QVERIFY2(sent.contains(s("MAIL|HOST|mail.example|FROM|a very long sender")), qPrintable(sent));
}

QTEST_MAIN(tst_ProgramParamDialog)
#include "tst_programparamdialog.moc"
