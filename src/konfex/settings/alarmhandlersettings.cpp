// Copyright (c) Vistrel developers
#include "settings/alarmhandlersettings.h"

#include "lists/dialogstyle.h"
#include "lists/listseparators.h"
#include "settings/portchoices.h"
#include "ui_alarmhandlersettings.h"

#include "ui/qmymessagebox.h"

namespace konfex {

namespace {
// Two tables pair controls of the form with keys of the alarm handler's parameter list, and
// loading, change tracking and sending loop over them. The constructor builds the form, registers
// the field checks and asks for the list. The answer arrives in responseProgramParamList, which
// reads it, fills the form and hands the bound controls to the base class. gather later copies the
// changed controls into editedValues. The port and the baud rate stand outside the tables because
// their values come from choice lists.
constexpr char alarmApplication[] = "ALARMHANDLER";

struct AlarmText
{
    // A pointer to member, so the constant table needs no form object; each use joins it to the
    // live form as (*m_ui).*edit.
    QLineEdit *Ui::AlarmHandlerSettings::*edit;
    const char *key;
};

// One row here is enough to have a line edit checked, loaded, watched for changes and sent. The
// key must be spelled as in the received list, since a key that is not found loads as an empty
// text.
const AlarmText alarmTexts[] = {
    {&Ui::AlarmHandlerSettings::leDrive, "NETWERK-DRIVE"},
    {&Ui::AlarmHandlerSettings::leRootDir, "NETWERK-ROOTDIR"},
    {&Ui::AlarmHandlerSettings::leHost, "NETWERK-HOST"},
    {&Ui::AlarmHandlerSettings::leLogDrive, "LOGING-DRIVE"},
    {&Ui::AlarmHandlerSettings::leLogRootDir, "LOGING-PATH"},
    {&Ui::AlarmHandlerSettings::leMasterAlive, "NETWERK-MASTERALIVE"},
    {&Ui::AlarmHandlerSettings::leSlaveAlive, "NETWERK-SLAVEALIVE"},
    {&Ui::AlarmHandlerSettings::leAlMemLInDrive, "NETWERK-ALMEMLINDRIVE"},
    {&Ui::AlarmHandlerSettings::leAlMemLInRootDir, "NETWERK-ALMEMLINROOTDIR"},
    {&Ui::AlarmHandlerSettings::leSMSInDrive, "NETWERK-SMSINDRIVE"},
    {&Ui::AlarmHandlerSettings::leSMSInRootDir, "NETWERK-SMSINROOTDIR"},
    {&Ui::AlarmHandlerSettings::leInitString, "PRINTER-INITSTRING"},
    {&Ui::AlarmHandlerSettings::leModemType, "PRINTER-MODEMTYPE"},
    {&Ui::AlarmHandlerSettings::leTelNr, "TESTALARM-TELEFOONNR"},
    {&Ui::AlarmHandlerSettings::leText, "TESTALARM-TEXT"},
    {&Ui::AlarmHandlerSettings::leTextInfo, "TESTALARM-TEXTINFO"},
    {&Ui::AlarmHandlerSettings::leWatchdogTime, "MODALARM_T2-WATCHDOG_TIME"},
    {&Ui::AlarmHandlerSettings::leSMSCentral, "TELEFOONCENTRALE-SMS"},
    {&Ui::AlarmHandlerSettings::leRestoreAlarmMessage, "STORINGEN-HERSTELMELDING"},
};

struct AlarmFlag
{
    QCheckBox *Ui::AlarmHandlerSettings::*box;
    const char *key;
};

// A value of 1 or more ticks the box, while a changed box is stored as "1" or "0". A received "2"
// is therefore not rewritten as long as its box is unchanged.
const AlarmFlag alarmFlags[] = {
    {&Ui::AlarmHandlerSettings::cbEmail, "PRINTER-EMAIL"},
    {&Ui::AlarmHandlerSettings::cbSMS, "PRINTER-SMS"},
    {&Ui::AlarmHandlerSettings::cbSMSDirect, "PRINTER-SMSDIRECT"},
    {&Ui::AlarmHandlerSettings::cbMTCCom, "PRINTER-MTC_COM"},
    {&Ui::AlarmHandlerSettings::cbDebug, "PRINTER-DEBUG"},
    {&Ui::AlarmHandlerSettings::cbRedundant, "PRINTER-REDUNDANT"},
    {&Ui::AlarmHandlerSettings::cbMaster, "PRINTER-MASTER"},
    {&Ui::AlarmHandlerSettings::cbDialoutAlarms, "PRINTER-DOORMELDEN"},
    {&Ui::AlarmHandlerSettings::cbTestAlarm, "TESTALARM-AAN"},
    {&Ui::AlarmHandlerSettings::cbWatchdog, "MODALARM_T2-WATCHDOG_AKTIEF"},
    {&Ui::AlarmHandlerSettings::cbAck, "ALARMEN-BEVESTIGEN"},
    {&Ui::AlarmHandlerSettings::cbAckSend, "ALARMEN-BEVESTIG_ACK"},
    {&Ui::AlarmHandlerSettings::cbAckPort, "ALARMEN-BEVESTIG_POORT"},
    {&Ui::AlarmHandlerSettings::cbDiff, "STORINGEN-DIFFERENTIATIE"},
    {&Ui::AlarmHandlerSettings::cbStandard, "STORINGEN-STANDAARDTEKST"},
    {&Ui::AlarmHandlerSettings::cbDST, "STORINGEN-DATUMLOKATIEMELDING"},
    {&Ui::AlarmHandlerSettings::cbSTD, "STORINGEN-LOKATIEMELDINGDATUM"},
    {&Ui::AlarmHandlerSettings::cbSDT, "STORINGEN-LOKATIEDATUMMELDING"},
    {&Ui::AlarmHandlerSettings::cbSendAlarmNew, "STORINGEN-ALARMDOORMELDENNEW"},
    {&Ui::AlarmHandlerSettings::cbStartStopShift, "STORINGEN-STARTSTOPDIENST"},
    {&Ui::AlarmHandlerSettings::cbReportAlarmRestore, "STORINGEN-AFGEVALLENALARMENDOORMELDEN"},
};

QString alarmKey(const char *key)
{
    return QLatin1String(key);
}

/// The dial-out port as the alarm handler keeps it: "COM3 (modem)" as 3, "Not used" as 0.
QString alarmPortValue(const QString &text, const QString &notUsed)
{
    // notUsed must be the same translated text that loadForm puts in the box, or the choice is not
    // recognised here.
    if (text == notUsed)
        return QStringLiteral("0");
    // For "COM12 (modem)" blank is 5, so mid(3, 2) gives "12". A part that is not a number becomes
    // 0.
    const int blank = text.indexOf(QLatin1Char(' '));
    if (text.startsWith(QLatin1String("COM")) && blank > 0)
        return QString::number(text.mid(3, blank - 3).toInt());
    // A bare number such as "4" passes unchanged; a negative one becomes "0".
    return text.toInt() < 0 ? QStringLiteral("0") : text;
}
} // namespace

AlarmHandlerSettings::AlarmHandlerSettings(RequestRelay *relay, bool mayWrite, QWidget *parent)
    : ServerProgramSettings(relay, mayWrite, alarmKey(alarmApplication), parent)
    , m_ui(std::make_unique<Ui::AlarmHandlerSettings>())
{
    // Before the form is built, so that no field is polished with the inherited gradient.
    setStyleSheet(dialogstyle::palette());
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/alarmhandler")));
    m_ui->listWidget->addItems({tr("General settings"), tr("Alarm settings")});
    // Connected before the first row is selected below, so that this selection already reaches the
    // page stack. The row number serves as the page index, so the list items must keep the order
    // of the pages.
    connect(m_ui->listWidget, &QListWidget::currentRowChanged, m_ui->stackedWidget,
            &QStackedWidget::setCurrentIndex);
    m_ui->listWidget->setCurrentRow(0);
    m_ui->lblMessage->hide();
    // No key of the alarm handler is bound to the printer port field.
    m_ui->lePrinterPort->hide();
    m_ui->lblPrinterPort->hide();
    // The search needs the finished form, and it also finds line edits on the pages that
    // alarmTexts does not bind.
    const QList<QLineEdit *> edits = m_ui->stackedWidget->findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits)
        listseparators::refuse(edit, listseparators::both(), m_ui->lblMessage);
    QList<QLineEdit *> texts;
    for (const AlarmText &text : alarmTexts)
        texts.append((*m_ui).*text.edit);
    addTypedLines(texts, {m_ui->leMasterAlive, m_ui->leSlaveAlive, m_ui->leWatchdogTime});
    // The choice is checked against the same list of rates that loadForm puts in the box.
    m_typedFields.append({fieldcheck::Rule::choice(fieldtable::captionOf(m_ui->cbBaudrate),
                                                   portchoices::baudRates()),
                          m_ui->cbBaudrate});
    setUpButtons(m_ui->okButton, m_ui->cancelButton, m_ui->lblMessage, m_ui->stackedWidget, {});
    connect(m_ui->cbReportAlarmRestore, &QCheckBox::clicked, this,
            &AlarmHandlerSettings::ReportAlarmRestoreClicked);
    // Asked last, when the controls and checks that the answer relies on are in place.
    askForLists({alarmKey(alarmApplication)});
}

// Defined here, where the generated form class is complete, because unique_ptr needs that to
// delete it.
AlarmHandlerSettings::~AlarmHandlerSettings() = default;

QList<QWidget *> AlarmHandlerSettings::boundControls() const
{
    // These are the controls gather asks about; one added there belongs here too.
    QList<QWidget *> controls{m_ui->cbPort, m_ui->cbBaudrate};
    for (const AlarmText &text : alarmTexts)
        controls.append((*m_ui).*text.edit);
    for (const AlarmFlag &flag : alarmFlags)
        controls.append((*m_ui).*flag.box);
    return controls;
}

void AlarmHandlerSettings::responseProgramParamList(qint16 iCompressie, QByteArray programList,
                                                    QString)
{
    // A list that cannot be read leaves the form as it is.
    if (!readList(iCompressie, programList))
        return;
    // The form is filled first, so the controls already hold the received values when the base
    // class gets them.
    loadForm();
    listShown(boundControls());
}

void AlarmHandlerSettings::loadForm()
{
    // A missing key gives an empty text, which shows as a blank field or, read as 0, an unticked
    // box.
    const auto value = [this](const char *key) { return receivedValues.value(alarmKey(key)); };
    for (const AlarmText &text : alarmTexts)
        ((*m_ui).*text.edit)->setText(value(text.key));

    m_ui->cbPort->addItem(tr("Not used"));
    portchoices::addPhysicalPorts(m_ui->cbPort, physicalPorts);
    // A port that is absent from the box gives a negative index, and the choice falls back to "Not
    // used".
    const int port = portchoices::physicalPortIndex(m_ui->cbPort, value("PRINTER-COM").toInt());
    m_ui->cbPort->setCurrentIndex(
        port >= 0 ? port : m_ui->cbPort->findText(tr("Not used"), Qt::MatchExactly));

    m_ui->cbBaudrate->addItems(portchoices::baudRates());
    portchoices::selectEndingWith(m_ui->cbBaudrate, value("PRINTER-BAUDRATE"));
    for (const AlarmFlag &flag : alarmFlags)
        ((*m_ui).*flag.box)->setChecked(value(flag.key).toInt() >= 1);
    // setChecked does not emit clicked, so the dependent field has to be set by hand after
    // loading.
    ReportAlarmRestoreClicked(m_ui->cbReportAlarmRestore->isChecked());
}

void AlarmHandlerSettings::gather()
{
    // Unchanged controls are skipped. A received port that the box could only show as "Not used"
    // is thus not overwritten with 0.
    const auto store = [this](QWidget *control, const char *key, const QString &value) {
        if (m_controls.isChanged(control))
            editedValues.insert(alarmKey(key), value);
    };
    store(m_ui->cbPort, "PRINTER-COM", alarmPortValue(m_ui->cbPort->currentText(), tr("Not used")));
    store(m_ui->cbBaudrate, "PRINTER-BAUDRATE", m_ui->cbBaudrate->currentText());
    for (const AlarmText &text : alarmTexts)
        store((*m_ui).*text.edit, text.key, fieldtable::sentText(m_typedFields, (*m_ui).*text.edit));
    for (const AlarmFlag &flag : alarmFlags)
        store((*m_ui).*flag.box, flag.key,
              ((*m_ui).*flag.box)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void AlarmHandlerSettings::ReportAlarmRestoreClicked(bool b)
{
    // The field is only disabled; its text stays and is still gathered if it was changed.
    m_ui->leRestoreAlarmMessage->setEnabled(b);
}

} // namespace konfex
