// Copyright (c) Vistrel developers
#include "settings/communicatorsettings.h"

#include "lists/dialogstyle.h"
#include "lists/listseparators.h"
#include "settings/portchoices.h"
#include "settings/programparamlist.h"
#include "settings/settingscontrols.h"
#include "ui_communicatorsettings.h"

#include "core/fieldcheck.h"
#include "ui/qmymessagebox.h"

namespace konfex {

namespace {
// Runs a settings dialog for the communicator: it asks for two keyed lists, the modem types and
// the program's own settings, fills the pages and builds the text of what was changed. Static
// tables tie widgets to keys, so loading, change tracking and storing walk the same rows. Received
// values stay in receivedValues while edits collect in editedValues. One set of port controls
// serves 32 ports: leaving a port stores its page before the next port's values are loaded over
// it. At the end gather() stores the port shown and the other pages, and changeText() compares the
// result with what was received.
constexpr int commPortCount = 32;
// Both ends of the range are valid. The pair feeds the hints, the typed-field rule, the red
// marking and the bound applied when storing, so these stay in step when a limit changes.
constexpr int commChopMccMinimum = 100;
constexpr int commChopMccMaximum = 2000;
constexpr char commInvalidStyle[] = "QLineEdit{background-color: red;}";
constexpr char commApplication[] = "COMMUNICATOR";
constexpr char commModemApplication[] = "MODEM";
// Can stand in POORT-DEVICE and in POORT-COM. On loading, communicationPortChanged() turns it into
// the first item of the box concerned.
constexpr char commNotUsedValue[] = "NOT_USED";
const QString commSep = QStringLiteral("<sep>");

// These texts are shown and also stored as POORT-DEVICE. updateEvent() tells them apart by the
// prefix "MODEM" and the exact words "TCPIP" and "SERIEEL", so a renamed or translated entry would
// lose its controls.
const char *const commHardware[] = {"MODEM",    "MODEM/V23", "MODEM/U2", "MODEM/U3",
                                    "MODEM/U4", "MODEM/U5",  "MODEM/U6", "MODEM/U7",
                                    "MODEM/U8", "MODEM/U9",  "TCPIP",    "SERIEEL"};

/// A protocol box: its code, the hardware it can be used with (TCP/IP or not).
struct CommProtocol
{
    // A pointer to member, because the table exists before any form does; each use resolves it
    // against the dialog's own form, as in (*m_ui).*protocol.box.
    QCheckBox *Ui::CommunicatorSettings::*box;
    const char *code;
    // True keeps the box enabled on a TCPIP line too; modem and serial lines enable the box
    // whatever this says.
    bool overTcpip;
};

// Row order matters twice: storePortPage() numbers the checked protocols in this order, and
// communicationPortChanged() accepts extra spellings for the last row, so the EENH row has to stay
// last.
const CommProtocol commProtocols[] = {
    {&Ui::CommunicatorSettings::cbLumacom, "LUMA", false},
    {&Ui::CommunicatorSettings::cbSwedMeter, "SMCOMLI", false},
    {&Ui::CommunicatorSettings::cbComli, "COMLI", false},
    {&Ui::CommunicatorSettings::cbComliV2000, "OP45V2K", false},
    {&Ui::CommunicatorSettings::cbComliOP45, "OP45", false},
    {&Ui::CommunicatorSettings::cbLogimac, "LOGIMAC", false},
    {&Ui::CommunicatorSettings::cbFSK, "FSK", false},
    {&Ui::CommunicatorSettings::cbModbus, "MODBUS", false},
    {&Ui::CommunicatorSettings::cbMJK, "MJKCOMLI", false},
    {&Ui::CommunicatorSettings::cbSaia, "SAIA", false},
    {&Ui::CommunicatorSettings::cbAEG, "AEG", false},
    {&Ui::CommunicatorSettings::cbTBox, "TBOX", true},
    {&Ui::CommunicatorSettings::cbLandu, "LANDU", false},
    {&Ui::CommunicatorSettings::cbTMX, "TMX", false},
    {&Ui::CommunicatorSettings::cbAtec, "ATEC", false},
    {&Ui::CommunicatorSettings::cbLST, "LST", false},
    {&Ui::CommunicatorSettings::cbMitsWSHD, "MITS_WSHD", false},
    {&Ui::CommunicatorSettings::cbMitsProg, "MITS_PRO", false},
    {&Ui::CommunicatorSettings::cbMitsAlpha, "MITS_ALPHA", false},
    {&Ui::CommunicatorSettings::cbIECD05, "IEC_D05", true},
    {&Ui::CommunicatorSettings::cbOmron, "OMRON", false},
    {&Ui::CommunicatorSettings::cbObsermet, "OMC", false},
    {&Ui::CommunicatorSettings::cbEenH, "EENH", false},
};

/// A line edit bound to one key.
struct CommText
{
    QLineEdit *Ui::CommunicatorSettings::*edit;
    const char *key;
};

// loadPages(), pageControls() and storeNetworkPage() walk this table, so a row added here is
// loaded, tracked and stored without further code.
const CommText commNetworkTexts[] = {
    {&Ui::CommunicatorSettings::leDrive, "NETWERK-DRIVE"},
    {&Ui::CommunicatorSettings::leRoot, "NETWERK-ROOTDIR"},
    {&Ui::CommunicatorSettings::leDriveRDD, "NETWERK-DRIVE_RDD"},
    {&Ui::CommunicatorSettings::leRootRDD, "NETWERK-ROOTDIR_RDD"},
    {&Ui::CommunicatorSettings::leLogDrive, "NETWERK-LOGDRIVE"},
    {&Ui::CommunicatorSettings::leLogRoot, "NETWERK-LOGROOT"},
    {&Ui::CommunicatorSettings::leTrendDays, "NETWERK-TRENDDAYS"},
    {&Ui::CommunicatorSettings::leHost, "NETWERK-HOST"},
    {&Ui::CommunicatorSettings::leOwn, "NETWERK-EIGEN"},
    {&Ui::CommunicatorSettings::leTestDial, "NETWERK-TESTDIAL"},
    {&Ui::CommunicatorSettings::leReportDir, "NETWERK-REPORTDIR"},
    {&Ui::CommunicatorSettings::leExclude, "NETWERK-EXCLUDE"},
    {&Ui::CommunicatorSettings::leTMXCP, "NETWERK-TMXCP"},
};

// Grouped by the page that stores them, not by key prefix: leMaxFailed has a VELTRANE key but is
// stored by storeGeneralPortPage().
const CommText commGeneralTexts[] = {
    {&Ui::CommunicatorSettings::leWait, "NETWERK-WAIT"},
    {&Ui::CommunicatorSettings::leMaxFailed, "VELTRANE-MAXCONNECT"},
};

// Modem initialisation strings: "<sep>" on the wire, "|" in the field.
const CommText commInitTexts[] = {
    {&Ui::CommunicatorSettings::leV34InitString, "MODEM-INIT"},
    {&Ui::CommunicatorSettings::leV23InitString, "MODEM-V23"},
};

// leTrendDaysBack shares NETWERK-TRENDDAYS with leTrendDays in the network table. Both are loaded
// from that key; if both were changed, the network page's value remains, because gather() stores
// that page later.
const CommText commVeltraneTexts[] = {
    {&Ui::CommunicatorSettings::leWVKStation, "VELTRANE-LOCATION"},
    {&Ui::CommunicatorSettings::leStationTimeout, "VELTRANE-LOC_TIMEOUT"},
    {&Ui::CommunicatorSettings::lePictureTimeout, "VELTRANE-PIC_TIMEOUT"},
    {&Ui::CommunicatorSettings::leBlockTrend, "VELTRANE-TRENDGAP"},
    {&Ui::CommunicatorSettings::leTrendDaysBack, "NETWERK-TRENDDAYS"},
};

/// A check box bound to one key, checked above 0.
struct CommFlag
{
    QCheckBox *Ui::CommunicatorSettings::*box;
    const char *key;
};

const CommFlag commVeltraneFlags[] = {
    {&Ui::CommunicatorSettings::cbMultiPicture, "VELTRANE-MULTIPICTURE"},
    {&Ui::CommunicatorSettings::cbCleanStart, "VELTRANE-CLEANSTART"},
    {&Ui::CommunicatorSettings::cbFailsafe, "VELTRANE-FAILSAFE"},
    {&Ui::CommunicatorSettings::cbAlarmPrio, "VELTRANE-ALARMPRIO"},
    {&Ui::CommunicatorSettings::cbA8050, "VELTRANE-A8050AUTO"},
    {&Ui::CommunicatorSettings::cbTime, "VELTRANE-TIME"},
    {&Ui::CommunicatorSettings::cbDirectDial, "VELTRANE-DIRECTDIAL"},
    {&Ui::CommunicatorSettings::cbConnectStatus, "VELTRANE-CONNECTSTATUS"},
    {&Ui::CommunicatorSettings::cbCleanAlarms, "NETWERK-CLEANMTCALARMS"},
    {&Ui::CommunicatorSettings::cbEqualTBox, "VELTRANE-EQUALTBOX"},
};

// Per-port check boxes; the key carries the port number.
const CommFlag commPortFlags[] = {
    {&Ui::CommunicatorSettings::cbDialout, "PROTOCOL-DIALOUT"},
    {&Ui::CommunicatorSettings::cbUseDSR, "PROTOCOL-USEDSR"},
    {&Ui::CommunicatorSettings::cbShowHex, "PROTOCOL-SHOWHEX"},
    {&Ui::CommunicatorSettings::cbPreZero, "PROTOCOL-PREZERO"},
};

QString commKey(const char *key)
{
    return QLatin1String(key);
}

// The number is appended without padding: "POORT-DEVICE" and 3 give "POORT-DEVICE3". Protocol slot
// keys differ, as they pad port and slot to two digits.
QString commPortKey(const char *key, int port)
{
    return QLatin1String(key) + QString::number(port);
}

QString commFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

void commSelectExact(QComboBox *box, const QString &value)
{
    // A value that is not among the items, or differs in case, leaves the selection as it was
    // instead of clearing it.
    const int index = box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
}

/// "COM3 (modem)" as the number the server keeps (COM1 is 0); other texts as they are.
QString commPortNumber(const QString &value)
{
    const int blank = value.indexOf(QLatin1Char(' '));
    if (!value.startsWith(QLatin1String("COM")) || blank <= 0)
        return value;
    // The blank ends the number: in "COM3 (modem)" it is at position 4, so mid(3, 1) gives "3" and
    // the result is "2". Text that does not convert gives 0, which stays 0 rather than becoming
    // -1.
    const int number = value.mid(3, blank - 3).toInt();
    return QString::number(number > 0 ? number - 1 : number);
}
} // namespace

// Order counts here: the form is built first, the fixed choices are filled before the signals are
// connected, so filling runs none of the slots, and the lists are requested last, when the form
// can take them.
CommunicatorSettings::CommunicatorSettings(RequestRelay *relay, bool mayWrite, QWidget *parent)
    : ServerProgramSettings(relay, mayWrite, commKey(commApplication), parent)
    , m_ui(std::make_unique<Ui::CommunicatorSettings>())
{
    // Before the form is built, so that no field is polished with the inherited gradient.
    setStyleSheet(dialogstyle::palette());
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/communicator")));
    // The row number selects the page of the same index in stackedWidget, so these names must keep
    // the order of the pages.
    m_ui->listWidget->addItems({tr("Network"), tr("General Port Settings"),
                                tr("Individual Port Settings"), tr("Veltrane")});
    m_ui->lblMessage->hide();
    // Saved before the red style is set below; chopMccChanged() puts it back once the number is in
    // range.
    chopMccStyle = m_ui->leChopMCC->styleSheet();
    const QString range = QStringLiteral("%1 - %2").arg(commChopMccMinimum).arg(commChopMccMaximum);
    m_ui->leChopMCC->setToolTip(range);
    m_ui->lblChopMCC->setText(m_ui->lblChopMCC->text() + QLatin1Char('\n') + range);
    // The field starts empty, which is no valid number, and textChanged is not emitted for text
    // that stays the same, so the first marking has to be set by hand.
    m_ui->leChopMCC->setStyleSheet(QLatin1String(commInvalidStyle));
    // The per-port parity is bound to no key the communicator keeps: it is not offered.
    m_ui->cbPortParity->hide();
    m_ui->lblPortParity->hide();
    fillChoices();
    // The init strings show "<sep>" as "|"; every other value must stay free of both separators.
    const QList<QLineEdit *> edits = m_ui->stackedWidget->findChildren<QLineEdit *>();
    // Works on the line edits found on the pages, so a new field is covered without being listed;
    // a new init string field has to be named in the exception below.
    for (QLineEdit *edit : edits) {
        const bool initString = edit == m_ui->leV34InitString || edit == m_ui->leV23InitString ||
                                edit == m_ui->lePortInitstring;
        listseparators::refuse(edit, initString ? QStringLiteral(";") : listseparators::both(),
                               m_ui->lblMessage);
    }

    QList<QLineEdit *> texts = edits;
    // leChopMCC gets a rule of its own below, with its own bounds, so it is kept out of the
    // general list.
    texts.removeOne(m_ui->leChopMCC);
    addTypedLines(texts,
                  {m_ui->leTrendDays, m_ui->leWait, m_ui->leMaxFailed, m_ui->leStationTimeout,
                   m_ui->lePictureTimeout, m_ui->leBlockTrend, m_ui->leTrendDaysBack},
                  {m_ui->leV34InitString, m_ui->leV23InitString, m_ui->lePortInitstring});
    // Typed out of range it was stored as the nearest bound without a word.
    m_typedFields.append({fieldcheck::Rule::whole(fieldtable::captionOf(m_ui->leChopMCC),
                                                  commChopMccMinimum, commChopMccMaximum),
                          m_ui->leChopMCC});
    connect(m_ui->leChopMCC, &QLineEdit::textChanged, this, &CommunicatorSettings::chopMccChanged);
    connect(m_ui->listWidget, &QListWidget::currentRowChanged, m_ui->stackedWidget,
            &QStackedWidget::setCurrentIndex);
    // Selected after the connection above, so that the stack follows to its first page.
    m_ui->listWidget->setCurrentRow(0);
    setUpButtons(m_ui->pbOk, m_ui->pbCancel, m_ui->lblMessage, m_ui->stackedWidget,
                 {m_ui->cbCommunicationPort});
    connect(m_ui->cbCommunicationPort, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CommunicatorSettings::communicationPortChanged);
    connect(m_ui->cbModemType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CommunicatorSettings::modemTypeChanged);
    connect(m_ui->cbOverrule, &QCheckBox::stateChanged, this, &CommunicatorSettings::updateEvent);
    connect(m_ui->cbPort, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CommunicatorSettings::updateEvent);
    connect(m_ui->cbHardware, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CommunicatorSettings::updateEvent);
    // Nothing has signalled yet, as the boxes were filled before the connections were made; this
    // call sets the first enabled states.
    updateEvent(0);

    // The modem types first: the first port page selects its modem type.
    askForLists({commKey(commModemApplication), commKey(commApplication)});
}

CommunicatorSettings::~CommunicatorSettings() = default;

// Fills only the boxes whose choices are fixed. Those for the physical ports, the communication
// ports and some page settings wait for loadPages().
void CommunicatorSettings::fillChoices()
{
    const QStringList rates = portchoices::baudRates();
    m_ui->cbMaxBaudRate->addItems(rates);
    m_ui->cbPortBaudrate->addItems(rates);
    const QStringList databits{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                               QStringLiteral("8")};
    m_ui->cbDatabits->addItems(databits);
    m_ui->cbPortDatabits->addItems(databits);
    const QStringList stopbits{QStringLiteral("1"), QStringLiteral("2")};
    m_ui->cbStopbits->addItems(stopbits);
    m_ui->cbPortStopbits->addItems(stopbits);
    // loadPages() selects the parity by index, 0 for none, 1 for even and 2 for odd, so this order
    // must not change.
    const QStringList parities{tr("None"), tr("Even"), tr("Odd")};
    m_ui->cbParity->addItems(parities);
    m_ui->cbPortParity->addItems(parities);
    // Has to stay the first item: storePortPage() takes index 0 as an unused line, and
    // communicationPortChanged() falls back to it for a device it cannot find.
    m_ui->cbHardware->addItem(tr("Not Used"));
    for (const char *hardware : commHardware)
        m_ui->cbHardware->addItem(QLatin1String(hardware));
}

QList<QCheckBox *> CommunicatorSettings::protocolBoxes() const
{
    QList<QCheckBox *> boxes;
    for (const CommProtocol &protocol : commProtocols)
        boxes.append((*m_ui).*protocol.box);
    return boxes;
}

// Lists the controls that communicationPortChanged() reloads and storePortPage() reads back. A
// control added to those two belongs here as well, or its newly loaded value would not be noted as
// loaded.
QList<QWidget *> CommunicatorSettings::portControls() const
{
    QList<QWidget *> controls{m_ui->cbPort,          m_ui->cbHardware,     m_ui->cbPortBaudrate,
                              m_ui->cbPortDatabits,  m_ui->cbPortStopbits, m_ui->cbModemType,
                              m_ui->lePortInitstring};
    for (const CommFlag &flag : commPortFlags)
        controls.append((*m_ui).*flag.box);
    for (QCheckBox *box : protocolBoxes())
        controls.append(box);
    return controls;
}

// ---- Answers ---------------------------------------------------------------------------------

void CommunicatorSettings::responseProgramParamList(qint16 iCompressie, QByteArray programList,
                                                    QString application)
{
    // Both lists arrive through this one slot and are told apart by the application name; an
    // answer for another application is ignored.
    if (application == QLatin1String(commApplication))
        responseCommunicatorIni(iCompressie, programList, application);
    else if (application == QLatin1String(commModemApplication))
        responseModemIni(iCompressie, programList, application);
}

void CommunicatorSettings::responseCommunicatorIni(qint16 iCompressie, QByteArray programList,
                                                   QString)
{
    // When the list cannot be read the pages are left untouched and listShown() is not reached.
    if (!readList(iCompressie, programList))
        return;
    loadPages();
    listShown(pageControls());
}

// Fills the pages from receivedValues and ends by loading the first port. It appends to several
// boxes without clearing them, so it counts on running once for each dialog.
void CommunicatorSettings::loadPages()
{
    // A key that was not received gives an empty text, which toInt() turns into 0; the comparisons
    // below rest on that.
    const auto value = [this](const char *key) { return receivedValues.value(commKey(key)); };
    for (const CommText &text : commNetworkTexts)
        ((*m_ui).*text.edit)->setText(value(text.key));
    m_ui->cbComStart->addItems({QStringLiteral("M"), QStringLiteral("S")});
    commSelectExact(m_ui->cbComStart, value("NETWERK-COM_START"));

    // The key holds the opposite of the box: 0 or a missing value checks it, 1 clears it.
    // storeGeneralPortPage() inverts it again.
    m_ui->cbHardRing->setChecked(value("POORT-SOFTRING").toInt() <= 0);
    commSelectExact(m_ui->cbMaxBaudRate, value("POORT-BAUDRATE"));
    commSelectExact(m_ui->cbDatabits, value("POORT-DATABITS"));
    const QString parity = value("POORT-PARITY");
    // Only the first letter counts, so "O" and "Odd" both select index 2; a text starting with
    // neither "O" nor "E" selects None.
    m_ui->cbParity->setCurrentIndex(parity.startsWith(QLatin1Char('O'))   ? 2
                                    : parity.startsWith(QLatin1Char('E')) ? 1
                                                                          : 0);
    commSelectExact(m_ui->cbStopbits, value("POORT-STOPBITS"));
    for (const CommText &text : commGeneralTexts)
        ((*m_ui).*text.edit)->setText(value(text.key));
    // "A<sep>B" is shown as "A|B"; storeGeneralPortPage() reverses this. The replacement works on
    // a copy, so receivedValues keeps the text as it came.
    for (const CommText &text : commInitTexts)
        ((*m_ui).*text.edit)
            ->setText(QString(value(text.key)).replace(commSep, QLatin1String("|")));

    for (const CommText &text : commVeltraneTexts)
        ((*m_ui).*text.edit)->setText(value(text.key));
    m_ui->leChopMCC->setText(value("VELTRANE-CHOPMCC"));
    m_ui->cbTrendInterval->addItems({QStringLiteral("1"), QStringLiteral("5")});
    commSelectExact(m_ui->cbTrendInterval, value("VELTRANE-TREND_INTERVAL"));
    m_ui->cbHistAlarm->addItems({tr("Alarms"), tr("Update all"), tr("Actual values")});
    const int history = value("VELTRANE-HISTALARM").toInt();
    constexpr int actualValues = 2;
    // 0 selects "Alarms" and 2 "Actual values"; any other number, such as 1 or 5, shows as "Update
    // all". It is written back as 1 only if the user changes the box.
    m_ui->cbHistAlarm->setCurrentIndex(history == 0 ? 0 : history == actualValues ? 2 : 1);
    for (const CommFlag &flag : commVeltraneFlags)
        ((*m_ui).*flag.box)->setChecked(value(flag.key).toInt() > 0);
    // The settings are always kept in the database.
    m_ui->cbChannel->setChecked(true);
    m_ui->cbChannel->setEnabled(false);

    m_ui->cbOverrule->setChecked(value("PROTOCOL-OVERRULE").toInt() > 0);
    m_ui->cbPort->clear();
    // The first item stands for no port: communicationPortChanged() selects it by index 0 and
    // updateEvent() recognises it by this exact text.
    m_ui->cbPort->addItem(tr("Not used"));
    portchoices::addPhysicalPorts(m_ui->cbPort, physicalPorts);
    {
        // The first item added to an empty box becomes the current one, which would run
        // communicationPortChanged() while the ports are still being filled in.
        const QSignalBlocker blocker(m_ui->cbCommunicationPort);
        for (int port = 1; port <= commPortCount; ++port)
            m_ui->cbCommunicationPort->addItem(tr("Port ") + QString::number(port));
    }
    m_ui->cbCommunicationPort->setCurrentIndex(0);
    // Called by hand: index 0 is already current after the filling above, so setCurrentIndex(0)
    // emits no signal.
    communicationPortChanged(0);
    currentPort = 0;
}

// Controls of the settings that do not depend on the port. The port controls are absent because
// communicationPortChanged() notes them at each load, and cbChannel because its value is stored
// regardless of changes.
QList<QWidget *> CommunicatorSettings::pageControls() const
{
    QList<QWidget *> controls{m_ui->cbComStart, m_ui->cbHardRing,      m_ui->cbMaxBaudRate,
                              m_ui->cbDatabits, m_ui->cbParity,        m_ui->cbStopbits,
                              m_ui->leChopMCC,  m_ui->cbTrendInterval, m_ui->cbHistAlarm,
                              m_ui->cbOverrule};
    for (const CommText &text : commNetworkTexts)
        controls.append((*m_ui).*text.edit);
    for (const CommText &text : commGeneralTexts)
        controls.append((*m_ui).*text.edit);
    for (const CommText &text : commInitTexts)
        controls.append((*m_ui).*text.edit);
    for (const CommText &text : commVeltraneTexts)
        controls.append((*m_ui).*text.edit);
    for (const CommFlag &flag : commVeltraneFlags)
        controls.append((*m_ui).*flag.box);
    return controls;
}

// Builds the list of modem types and their init lines. The answer may come before or after the
// communicator's own list; in the second case the port already on screen still has to select its
// type, which the last part does.
void CommunicatorSettings::responseModemIni(qint16 iCompressie, QByteArray programList, QString)
{
    const QString text = ProgramParamList::fromPayload(iCompressie, programList);
    modemTypes.clear();
    {
        const QSignalBlocker blocker(m_ui->cbModemType);
        m_ui->cbModemType->clear();
    }
    modemTypes.append(tr("Custom"));
    const QStringList records = text.split(QLatin1Char(';'));
    constexpr int typeStart = 5;
    for (const QString &record : records) {
        const QStringList fields = record.split(QLatin1Char('|'));
        // A text that ends in ";" yields an empty last record, which is skipped here. first() can
        // be called because split() returns at least one element.
        if (fields.first().isEmpty())
            continue;
        // Drops five leading characters and then everything from ".ini]" on: "[abcdX1.ini]"
        // becomes "X1.ini]" and then "X1". Without that ending the rest is kept whole.
        QString type = fields.first().mid(typeStart);
        const int end = type.indexOf(QLatin1String(".ini]"));
        if (end >= 0)
            type.truncate(end);
        if (!modemTypes.contains(type))
            modemTypes.append(type);
        // After the type come pairs of name and value: "|Init|ATZ" for type "X1" is kept as
        // "X1-Init" with "ATZ". A name without a value gets an empty text, since value() tolerates
        // an index past the end.
        for (int at = 1; at < fields.size(); at += 2) {
            if (!fields.at(at).isEmpty())
                modemLines.insert(type + QLatin1Char('-') + fields.at(at), fields.value(at + 1));
        }
    }
    {
        const QSignalBlocker blocker(m_ui->cbModemType);
        m_ui->cbModemType->addItems(modemTypes);
    }
    // Presets that come after the list: the port shown selects its modem type now, which is
    // no change of the user's.
    const int port = portOfItem(m_ui->cbCommunicationPort->currentIndex());
    if (!listArrived() || port <= 0)
        return;
    const QString typeKey = commPortKey("PROTOCOL-MODEMTYPE", port);
    // Blocked so that modemTypeChanged() does not replace the port's loaded init string with the
    // preset; updateEvent() is therefore called by hand below.
    const QSignalBlocker blocker(m_ui->cbModemType);
    portchoices::selectEndingWith(m_ui->cbModemType, editedValues.contains(typeKey)
                                                         ? editedValues.value(typeKey)
                                                         : tr("Custom"));
    updateEvent(0);
    // Only this box is noted as loaded. Noting the other port controls too would hide what the
    // user may already have changed in them.
    m_controls.noteLoaded({m_ui->cbModemType});
}

// ---- The form --------------------------------------------------------------------------------

void CommunicatorSettings::chopMccChanged(QString input)
{
    bool number = false;
    const int size = input.toInt(&number);
    // An empty or non-numeric text fails on the conversion flag. 100 and 2000 pass, 99 and 2001 do
    // not.
    const bool valid = number && size >= commChopMccMinimum && size <= commChopMccMaximum;
    m_ui->leChopMCC->setStyleSheet(valid ? chopMccStyle : QLatin1String(commInvalidStyle));
}

// Derives the enabled states from the current choices in three steps: the overrule box opens the
// port choice, a physical port opens the hardware choice, and the hardware opens its own settings.
// The argument is unused; it lets signals that carry an int connect directly.
void CommunicatorSettings::updateEvent(int)
{
    const bool overrule = m_ui->cbOverrule->isChecked();
    // Compares with the first item of cbPort, "Not used"; the hardware box spells its own first
    // item "Not Used", so the two texts are not interchangeable.
    const bool port = overrule && m_ui->cbPort->currentText() != tr("Not used");
    const QString hardware = m_ui->cbHardware->currentText();
    const bool modem = hardware.startsWith(QLatin1String("MODEM"));
    const bool serial = hardware == QLatin1String("SERIEEL");
    const bool tcpip = hardware == QLatin1String("TCPIP");
    const bool custom = m_ui->cbModemType->currentText() == tr("Custom");
    m_ui->cbCommunicationPort->setEnabled(overrule);
    m_ui->cbPort->setEnabled(overrule);
    m_ui->cbHardware->setEnabled(port);
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_ui->cbPortBaudrate, m_ui->cbPortDatabits, m_ui->cbPortParity, m_ui->cbPortStopbits,
             m_ui->cbDialout, m_ui->cbUseDSR, m_ui->cbShowHex})
        control->setEnabled(port && (modem || serial));
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_ui->cbModemType, m_ui->lePortInitstring, m_ui->cbPreZero})
        control->setEnabled(port && modem);
    // On a TCPIP line only the rows marked overTcpip stay enabled, which are TBOX and IEC_D05.
    // Disabling a box does not uncheck it.
    for (const CommProtocol &protocol : commProtocols)
        ((*m_ui).*protocol.box)
            ->setEnabled(port && (modem || serial || (protocol.overTcpip && tcpip)));
    // A preset modem's init string comes from the modem list.
    if (mayWrite())
        m_ui->lePortInitstring->setReadOnly(port && modem && !custom);
}

// Reads the number from the item's text: "Port 12" gives 12. An index outside the box has an empty
// text and gives 0, which callers take as no port. The prefix must be the same translated text
// that loadPages() used.
int CommunicatorSettings::portOfItem(int index) const
{
    const QString text = m_ui->cbCommunicationPort->itemText(index);
    const QString prefix = tr("Port ");
    if (text.isEmpty() || !text.startsWith(prefix))
        return 0;
    return text.mid(prefix.size()).toInt();
}

// Swaps the page from one port to the next. The old port is stored first, while the controls still
// show its values; from then on they are overwritten.
void CommunicatorSettings::communicationPortChanged(int newindex)
{
    if (newindex < 0)
        return;
    // The box already shows the new port here, so the old one is known only from currentPort. On
    // the first load both may be the same or no port was shown, and nothing port-bound is stored.
    if (newindex != currentPort)
        storePortPage(currentPort);
    currentPort = newindex;
    const QString text = m_ui->cbCommunicationPort->currentText();
    if (text.isEmpty())
        return;
    const int port = portOfItem(newindex);
    if (port <= 0) {
        updateEvent(0);
        return;
    }
    // Reads editedValues rather than receivedValues, so a port visited before comes back with the
    // changes stored for it.
    const auto value = [this, port](const char *key) {
        return editedValues.value(commPortKey(key, port));
    };
    const QString device = value("POORT-DEVICE");
    const bool unused = device == QLatin1String(commNotUsedValue);
    // An unknown or empty device that matches no item ends up as "Not Used", like NOT_USED itself.
    if (unused || !portchoices::selectEndingWith(m_ui->cbHardware, device))
        m_ui->cbHardware->setCurrentIndex(0);
    if (unused) {
        m_ui->cbPort->setCurrentIndex(0);
    } else {
        // The stored number counts from 0 and the port names from 1: "2" looks for COM3. This
        // undoes commPortNumber().
        const QString physical = value("POORT-COM");
        if (physical == QLatin1String(commNotUsedValue)) {
            m_ui->cbPort->setCurrentIndex(0);
        } else if (const int index =
                       portchoices::physicalPortIndex(m_ui->cbPort, physical.toInt() + 1);
                   index >= 0) {
            m_ui->cbPort->setCurrentIndex(index);
        }
    }
    portchoices::selectEndingWith(m_ui->cbPortBaudrate, value("PROTOCOL-BAUDRATE"));
    // A port without a modem type key counts as "Custom", which leaves its init string open for
    // typing.
    const QString modemType = editedValues.contains(commPortKey("PROTOCOL-MODEMTYPE", port))
                                  ? value("PROTOCOL-MODEMTYPE")
                                  : tr("Custom");
    portchoices::selectEndingWith(m_ui->cbModemType, modemType);
    portchoices::selectEndingWith(m_ui->cbPortDatabits, value("PROTOCOL-DATABITS"));
    portchoices::selectEndingWith(m_ui->cbPortStopbits, value("PROTOCOL-STOPBITS"));
    if (mayWrite())
        m_ui->lePortInitstring->setReadOnly(modemType != tr("Custom"));
    // Has to follow the modem type: selecting that can run modemTypeChanged(), which writes the
    // preset's string into this field. Setting the stored string afterwards makes it the one
    // shown.
    m_ui->lePortInitstring->setText(
        QString(value("PROTOCOL-INIT")).replace(commSep, QLatin1String("|")));
    for (const CommFlag &flag : commPortFlags)
        ((*m_ui).*flag.box)->setChecked(value(flag.key).toInt() > 0);

    // Marks are gathered over all slots first and applied once, so boxes left from the previous
    // port are cleared as well.
    QList<bool> marks;
    for (int i = 0; i < int(std::size(commProtocols)); ++i)
        marks.append(false);
    // PROTOCOL-COM with the port number holds how many slots to read. Port 3, slot 2 is found
    // under "PROTOCOL-C03P02"; a missing slot gives an empty code, which matches no row.
    const int slotCount = value("PROTOCOL-COM").toInt();
    for (int slot = 1; slot <= slotCount; ++slot) {
        const QString code = editedValues.value(QStringLiteral("PROTOCOL-C%1P%2")
                                                    .arg(port, 2, 10, QLatin1Char('0'))
                                                    .arg(slot, 2, 10, QLatin1Char('0')));
        for (int i = 0; i < int(std::size(commProtocols)); ++i) {
            // The last row also accepts "EENH" in any case and the spelling "E&H". Once the
            // protocols are changed, storePortPage() writes the table's own spelling.
            const bool lastRow = i == int(std::size(commProtocols)) - 1;
            if (code == QLatin1String(commProtocols[i].code) ||
                (lastRow && (code.compare(QLatin1String("EENH"), Qt::CaseInsensitive) == 0 ||
                             code == QLatin1String("E&H"))))
                marks[i] = true;
        }
    }
    for (int i = 0; i < int(std::size(commProtocols)); ++i)
        ((*m_ui).*commProtocols[i].box)->setChecked(marks.at(i));
    updateEvent(0);
    // Comes last, after every control has its new value, so that the loading itself does not count
    // as a change.
    m_controls.noteLoaded(portControls());
}

void CommunicatorSettings::modemTypeChanged(int newindex)
{
    if (newindex < 0)
        return;
    const QString type = m_ui->cbModemType->currentText();
    // Switching to "Custom" keeps the text in the field, so a preset's string can serve as a
    // starting point for typing.
    if (type != tr("Custom")) {
        QStringList lines;
        if (!type.isEmpty()) {
            for (auto it = modemLines.cbegin(); it != modemLines.cend(); ++it) {
                // Keys were built in responseModemIni() as type, "-" and name, so the part before
                // the first "-" picks out the lines of this type.
                if (it.key().section(QLatin1Char('-'), 0, 0) == type)
                    lines.append(it.value());
            }
        }
        // Joined with "|", the form the field uses for "<sep>"; storePortPage() converts it. A
        // type without lines empties the field.
        m_ui->lePortInitstring->setText(lines.join(QLatin1Char('|')));
    }
    updateEvent(0);
}

// ---- Storing ---------------------------------------------------------------------------------

void CommunicatorSettings::storeChanged(QWidget *control, const QString &key, const QString &value)
{
    // Unchanged controls leave editedValues alone. A received value that a box cannot show, such
    // as a baud rate not on its list, is thus not overwritten by whatever the box displays
    // instead.
    if (m_controls.isChanged(control))
        editedValues.insert(key, value);
}

// Copies the port controls into editedValues under the keys of the port at this index. It must run
// while the controls still hold that port's values, since nothing in them tells which port they
// belong to.
void CommunicatorSettings::storePortPage(int index)
{
    if (index < 0)
        return;
    // Not bound to a port, so it is stored before the checks that return when the index has no
    // port number.
    storeChanged(m_ui->cbOverrule, commKey("PROTOCOL-OVERRULE"),
                 commFlag(m_ui->cbOverrule->isChecked()));
    // Taken by index and not from the current text, because on a port change the box has already
    // moved on to the new port.
    const QString text = m_ui->cbCommunicationPort->itemText(index);
    const int port = portOfItem(index);
    if (text.isEmpty() || port <= 0)
        return;
    const bool unused = m_ui->cbHardware->currentIndex() == 0;
    storeChanged(m_ui->cbHardware, commPortKey("POORT-DEVICE", port),
                 unused ? commKey(commNotUsedValue) : m_ui->cbHardware->currentText());
    const QString comKey = commPortKey("POORT-COM", port);
    // With the hardware set to "Not Used" the physical port no longer matters, and a change of
    // either box stores "0". Without such a change the other branch runs, and storeChanged() then
    // leaves the key as it is.
    if (unused && (m_controls.isChanged(m_ui->cbHardware) || m_controls.isChanged(m_ui->cbPort))) {
        editedValues.insert(comKey, QStringLiteral("0"));
    } else {
        const QString physical = m_ui->cbPort->currentText();
        storeChanged(m_ui->cbPort, comKey,
                     physical.startsWith(QLatin1String("COM")) ? commPortNumber(physical)
                                                               : commKey(commNotUsedValue));
    }
    storeChanged(m_ui->cbPortBaudrate, commPortKey("PROTOCOL-BAUDRATE", port),
                 m_ui->cbPortBaudrate->currentText());
    storeChanged(m_ui->cbModemType, commPortKey("PROTOCOL-MODEMTYPE", port),
                 m_ui->cbModemType->currentText());
    storeChanged(m_ui->cbPortDatabits, commPortKey("PROTOCOL-DATABITS", port),
                 m_ui->cbPortDatabits->currentText());
    storeChanged(m_ui->cbPortStopbits, commPortKey("PROTOCOL-STOPBITS", port),
                 m_ui->cbPortStopbits->currentText());
    storeChanged(m_ui->lePortInitstring, commPortKey("PROTOCOL-INIT", port),
                 QString(m_ui->lePortInitstring->text()).replace(QLatin1String("|"), commSep));
    for (const CommFlag &flag : commPortFlags)
        storeChanged((*m_ui).*flag.box, commPortKey(flag.key, port),
                     commFlag(((*m_ui).*flag.box)->isChecked()));

    const QList<QCheckBox *> boxes = protocolBoxes();
    // The slots are rewritten only when a protocol box was changed; otherwise they would be
    // renumbered in table order although the user touched none of them.
    const bool protocolsChanged = std::any_of(
        boxes.cbegin(), boxes.cend(), [this](QCheckBox *box) { return m_controls.isChanged(box); });
    if (!protocolsChanged)
        return;
    const auto slotKey = [port](int slot) {
        return QStringLiteral("PROTOCOL-C%1P%2")
            .arg(port, 2, 10, QLatin1Char('0'))
            .arg(slot, 2, 10, QLatin1Char('0'));
    };
    const QString countKey = commPortKey("PROTOCOL-COM", port);
    const int slotCount = editedValues.value(countKey).toInt();
    // Old slots are emptied, not removed, so a shorter selection leaves no old code behind while
    // the keys remain in editedValues.
    for (int slot = 1; slot <= slotCount; ++slot) {
        if (editedValues.contains(slotKey(slot)))
            editedValues.insert(slotKey(slot), QString());
    }
    int checked = 0;
    // Slots are numbered from 1 without gaps. If port 3 had FSK, MODBUS and COMLI and FSK is
    // unchecked, C03P01 becomes COMLI, C03P02 MODBUS, C03P03 stays empty and the count is 2.
    for (const CommProtocol &protocol : commProtocols) {
        if (((*m_ui).*protocol.box)->isChecked())
            editedValues.insert(slotKey(++checked), QLatin1String(protocol.code));
    }
    editedValues.insert(countKey, QString::number(checked));
}

void CommunicatorSettings::storeVeltranePage()
{
    for (const CommText &text : commVeltraneTexts)
        storeChanged((*m_ui).*text.edit, commKey(text.key),
                     fieldtable::sentText(m_typedFields, (*m_ui).*text.edit));
    // Brings the number into range before storing: "50" and a text that is no number both give
    // 100, "5000" gives 2000. This counts only if the field was changed.
    const int size =
        qBound(commChopMccMinimum, m_ui->leChopMCC->text().toInt(), commChopMccMaximum);
    storeChanged(m_ui->leChopMCC, commKey("VELTRANE-CHOPMCC"), QString::number(size));
    storeChanged(m_ui->cbTrendInterval, commKey("VELTRANE-TREND_INTERVAL"),
                 m_ui->cbTrendInterval->currentText());
    const QString history = m_ui->cbHistAlarm->currentText();
    storeChanged(m_ui->cbHistAlarm, commKey("VELTRANE-HISTALARM"),
                 history == tr("Actual values") ? QStringLiteral("2")
                 : history == tr("Alarms")      ? QStringLiteral("0")
                                                : QStringLiteral("1"));
    for (const CommFlag &flag : commVeltraneFlags)
        storeChanged((*m_ui).*flag.box, commKey(flag.key),
                     commFlag(((*m_ui).*flag.box)->isChecked()));
    // Written without asking m_controls: the box is fixed as checked, so there is no change by the
    // user to wait for.
    editedValues.insert(commKey("VELTRANE-CHANNEL"), QStringLiteral("1"));
}

void CommunicatorSettings::storeNetworkPage()
{
    for (const CommText &text : commNetworkTexts)
        storeChanged((*m_ui).*text.edit, commKey(text.key),
                     fieldtable::sentText(m_typedFields, (*m_ui).*text.edit));
    storeChanged(m_ui->cbComStart, commKey("NETWERK-COM_START"), m_ui->cbComStart->currentText());
}

void CommunicatorSettings::storeGeneralPortPage()
{
    // Stores the inverse of the box: checked gives "0", unchecked "1".
    storeChanged(m_ui->cbHardRing, commKey("POORT-SOFTRING"),
                 commFlag(!m_ui->cbHardRing->isChecked()));
    storeChanged(m_ui->cbMaxBaudRate, commKey("POORT-BAUDRATE"),
                 m_ui->cbMaxBaudRate->currentText());
    storeChanged(m_ui->cbDatabits, commKey("POORT-DATABITS"), m_ui->cbDatabits->currentText());
    const QString parity = m_ui->cbParity->currentText();
    // Only the first letter is stored, which is what loadPages() looks at. The comparison uses the
    // translated texts, so they must match those in fillChoices().
    storeChanged(m_ui->cbParity, commKey("POORT-PARITY"),
                 parity == tr("Odd")    ? QStringLiteral("O")
                 : parity == tr("Even") ? QStringLiteral("E")
                                        : QStringLiteral("N"));
    storeChanged(m_ui->cbStopbits, commKey("POORT-STOPBITS"), m_ui->cbStopbits->currentText());
    for (const CommText &text : commGeneralTexts)
        storeChanged((*m_ui).*text.edit, commKey(text.key),
                     fieldtable::sentText(m_typedFields, (*m_ui).*text.edit));
    for (const CommText &text : commInitTexts)
        storeChanged((*m_ui).*text.edit, commKey(text.key),
                     QString(((*m_ui).*text.edit)->text()).replace(QLatin1String("|"), commSep));
}

// Collects the last edits. Other ports were stored when the user left them, so only the one on
// screen is still open; the three remaining pages are stored here as a whole.
void CommunicatorSettings::gather()
{
    if (m_ui->cbCommunicationPort->currentIndex() >= 0)
        storePortPage(m_ui->cbCommunicationPort->currentIndex());
    storeVeltranePage();
    storeNetworkPage();
    storeGeneralPortPage();
}

QString CommunicatorSettings::changeText() const
{
    // Printer ports go out as their number; "Not used" as 0.
    QMap<QString, QString> shown = editedValues;
    // Works on a copy, so editedValues keeps its own form for a page that is loaded again. A
    // negative number such as "-1" goes out as "0".
    for (auto it = shown.begin(); it != shown.end(); ++it) {
        if (it.key().startsWith(QLatin1String("POORT-COM"))) {
            *it = commPortNumber(*it);
            if (it->toInt() < 0)
                *it = QStringLiteral("0");
        }
    }
    return ProgramParamList::changedText(shown, receivedValues, receivedSections());
}

QString CommunicatorSettings::typedProblem() const
{
    // Only what was typed: the port pages load each port's values anew as the port changes.
    return fieldtable::message(m_typedFields, [](const fieldtable::Field &field) {
        // Typing sets Qt's modified flag and setText() resets it, so a value that was loaded out
        // of range raises no message. A widget that is no line edit casts to null and is passed
        // over.
        const auto *edit = qobject_cast<const QLineEdit *>(field.widget);
        return edit && edit->isModified();
    });
}

} // namespace konfex
