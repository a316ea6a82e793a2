// Copyright (c) Vistrel developers
#include "settings/alarmhandlersettings.h"

#include "lists/dialogstyle.h"
#include "lists/listseparators.h"
#include "settings/portchoices.h"
#include "settings/programparamlist.h"
#include "settings/settingscontrols.h"
#include "ui_alarmhandlersettings.h"

#include "net/tcpclient.h"
#include "ui/qmymessagebox.h"

namespace konfex {

namespace {
constexpr char alarmApplication[] = "ALARMHANDLER";

struct AlarmText
{
    QLineEdit *Ui::AlarmHandlerSettings::*edit;
    const char *key;
};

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
    if (text == notUsed)
        return QStringLiteral("0");
    const int blank = text.indexOf(QLatin1Char(' '));
    if (text.startsWith(QLatin1String("COM")) && blank > 0)
        return QString::number(text.mid(3, blank - 3).toInt());
    return text.toInt() < 0 ? QStringLiteral("0") : text;
}
} // namespace

AlarmHandlerSettings::AlarmHandlerSettings(TcpClient *tcpClient, qint16 iCompressie, bool mayWrite,
                                           QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AlarmHandlerSettings>())
    , m_tcpClient(tcpClient)
    , m_iCompressie(iCompressie)
    , m_mayWrite(mayWrite)
{
    // Before the form is built, so that no field is polished with the inherited gradient.
    setStyleSheet(dialogstyle::palette());
    m_ui->setupUi(this);
    if (tcpClient)
        m_widgetRef = tcpClient->registerWidget(this);
    setWindowIcon(QIcon(QStringLiteral(":/alarmhandler")));
    m_ui->listWidget->addItems({tr("General settings"), tr("Alarm settings")});
    connect(m_ui->listWidget, &QListWidget::currentRowChanged, m_ui->stackedWidget,
            &QStackedWidget::setCurrentIndex);
    m_ui->listWidget->setCurrentRow(0);
    m_ui->lblMessage->hide();
    // No key of the alarm handler is bound to the printer port field.
    m_ui->lePrinterPort->hide();
    m_ui->lblPrinterPort->hide();
    const QList<QLineEdit *> edits = m_ui->stackedWidget->findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits)
        listseparators::refuse(edit, listseparators::both(), m_ui->lblMessage);
    if (m_mayWrite) {
        connect(m_ui->okButton, &QPushButton::clicked, this, &AlarmHandlerSettings::okClicked);
    } else {
        m_ui->okButton->hide();
        SettingsControls::makeReadOnly(m_ui->stackedWidget, {});
    }
    // OK sends what differs from the list, so it waits for the list.
    m_ui->okButton->setEnabled(false);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &AlarmHandlerSettings::cancelClicked);
    connect(m_ui->cbReportAlarmRestore, &QCheckBox::clicked, this,
            &AlarmHandlerSettings::ReportAlarmRestoreClicked);
    if (tcpClient)
        QMetaObject::invokeMethod(
            tcpClient,
            [client = tcpClient, ref = m_widgetRef, level = iCompressie] {
                client->requestProgramParamList(ref, level, alarmKey(alarmApplication));
            },
            Qt::QueuedConnection);
}

AlarmHandlerSettings::~AlarmHandlerSettings()
{
    if (m_tcpClient)
        m_tcpClient->unregisterWidget(m_widgetRef);
}

QList<QWidget *> AlarmHandlerSettings::boundControls() const
{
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
    const QString text = ProgramParamList::fromPayload(iCompressie, programList);
    if (text.isEmpty() || m_listArrived)
        return;
    ProgramParamList::readKeyed(text, loadedValues, physicalPorts, &m_receivedSections);
    currentValues = loadedValues;
    m_listArrived = true;
    loadForm();
    m_controls.noteLoaded(boundControls());
    m_ui->okButton->setEnabled(true);
}

void AlarmHandlerSettings::loadForm()
{
    const auto value = [this](const char *key) { return loadedValues.value(alarmKey(key)); };
    for (const AlarmText &text : alarmTexts)
        ((*m_ui).*text.edit)->setText(value(text.key));

    m_ui->cbPort->addItem(tr("Not used"));
    portchoices::addPhysicalPorts(m_ui->cbPort, physicalPorts);
    const int port = portchoices::physicalPortIndex(m_ui->cbPort, value("PRINTER-COM").toInt());
    m_ui->cbPort->setCurrentIndex(
        port >= 0 ? port : m_ui->cbPort->findText(tr("Not used"), Qt::MatchExactly));

    m_ui->cbBaudrate->addItems(portchoices::baudRates());
    portchoices::selectEndingWith(m_ui->cbBaudrate, value("PRINTER-BAUDRATE"));
    for (const AlarmFlag &flag : alarmFlags)
        ((*m_ui).*flag.box)->setChecked(value(flag.key).toInt() >= 1);
    ReportAlarmRestoreClicked(m_ui->cbReportAlarmRestore->isChecked());
}

void AlarmHandlerSettings::collectForm()
{
    if (!m_listArrived)
        return;
    const auto store = [this](QWidget *control, const char *key, const QString &value) {
        if (m_controls.isChanged(control))
            currentValues.insert(alarmKey(key), value);
    };
    store(m_ui->cbPort, "PRINTER-COM", alarmPortValue(m_ui->cbPort->currentText(), tr("Not used")));
    store(m_ui->cbBaudrate, "PRINTER-BAUDRATE", m_ui->cbBaudrate->currentText());
    for (const AlarmText &text : alarmTexts)
        store((*m_ui).*text.edit, text.key, ((*m_ui).*text.edit)->text());
    for (const AlarmFlag &flag : alarmFlags)
        store((*m_ui).*flag.box, flag.key,
              ((*m_ui).*flag.box)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

QString AlarmHandlerSettings::changeText() const
{
    return ProgramParamList::changedText(currentValues, loadedValues, m_receivedSections);
}

QString AlarmHandlerSettings::pendingChanges()
{
    collectForm();
    return m_listArrived ? changeText() : QString();
}

void AlarmHandlerSettings::okClicked()
{
    if (!m_mayWrite || !m_listArrived)
        return;
    SettingsControls::sendOnOk(*this, m_ui->lblMessage, m_tcpClient, m_widgetRef, m_iCompressie,
                               pendingChanges(), alarmKey(alarmApplication));
}

void AlarmHandlerSettings::cancelClicked()
{
    SettingsControls::cancelDroppingChanges(*this, m_mayWrite && !pendingChanges().isEmpty());
}

void AlarmHandlerSettings::ReportAlarmRestoreClicked(bool b)
{
    m_ui->leRestoreAlarmMessage->setEnabled(b);
}

} // namespace konfex
