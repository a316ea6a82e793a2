// Copyright (c) Vistrel developers
#include "settings/generalparam.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace konfex {

namespace {
// Builds one tab per parameter section and writes edits on the port and serial pages straight back
// into the working parameters. buildTabWidget loads each section's entries into m_currentEntries,
// and buildSectionPage picks the port page, the serial page or the plain form. Afterwards
// followTab keeps m_currentEntries, m_currentSection and the search root in step with the visible
// tab. The slots rely on that: they read fields by object name, change m_currentEntries and hand
// the whole list to setSectionParams. Serial settings are also kept per port in m_portSettings,
// which refills the fields when another port is picked.
const QString generalPoortSection = QStringLiteral("POORT");
const QString generalProtocolSection = QStringLiteral("PROTOCOL");
// The number must stay at the end, because showPortSettings gets the port back from the item with
// portNumber.
const QString generalPortItem = QStringLiteral("Poort %1");
// The object names of the port and serial pages' own fields.
const QString generalPoortCom = QStringLiteral("POORT-COM");
const QString generalPoortDevice = QStringLiteral("POORT-DEVICE");
const QString generalPoortComLine = QStringLiteral("POORT-COM-LINE");
const QString generalPoortModem = QStringLiteral("POORT-MODEM");
const QString generalProtocolComport = QStringLiteral("PROTOCOL-COMPORT");

// The words a PROTOCOL key name begins with, in the order of PortSettings::Field.
const char *const generalProtocolWords[] = {"BAUDRATE", "PARITY", "DATABITS", "STOPBITS",
                                            "INIT",     "COM",    "DIALOUT"};
} // namespace

GeneralParam::GeneralParam(const ProgramParamMap &params, Qt::Alignment poortFieldAlignment,
                           const QString &protocolPortLabel, QWidget *parent)
    : ProgramParamStrategy(params, parent)
    , m_poortFieldAlignment(poortFieldAlignment)
    , m_protocolPortLabel(protocolPortLabel)
{}

GeneralParam::~GeneralParam() = default;

QWidget *GeneralParam::createTabWidget()
{
    QTabWidget *tabs = buildTabWidget();
    // Connected only after the tabs are built, because adding the first tab already changes the
    // current index; buildTabWidget makes its own followTab call at the end.
    connect(tabs, &QTabWidget::currentChanged, this, &GeneralParam::followTab);
    return tabs;
}

QWidget *GeneralParam::makePage(const QList<ProgramParam> &params, const QString &section)
{
    return buildSectionPage(
        params, section,
        [this](QWidget *page) {
            QComboBox *ports = buildPoortFields(page, m_poortFieldAlignment);
            // The list is already filled here, so its first selection raises no call;
            // buildSectionPage shows that port's line itself.
            connect(ports, &QComboBox::currentTextChanged, this, &GeneralParam::showPoortComLine);
        },
        [this](QWidget *page) {
            QComboBox *ports = buildProtocolFields(page, m_protocolPortLabel);
            connect(ports, qOverload<int>(&QComboBox::currentIndexChanged), this,
                    &GeneralParam::showPortSettings);
        });
}

// Walks back from the end over the trailing digits and converts them: "COM12" gives 12, "COM"
// gives 0. A number too large for an int also gives 0, which callers treat as no port.
int GeneralParam::portNumber(const QString &text)
{
    int start = text.size();
    // isDigit also accepts digits of other scripts, so the comparison with 128 keeps to ASCII.
    while (start > 0 && text.at(start - 1).isDigit() && text.at(start - 1).unicode() < 128)
        --start;
    if (start == text.size())
        return 0;
    bool ok = false;
    const int number = text.mid(start).toInt(&ok);
    return ok ? number : 0;
}

QString GeneralParam::portValue(const QString &name) const
{
    if (name.isEmpty())
        return {};
    // With duplicate names the first entry wins, and setPortValue changes that same entry, so a
    // value written is the one read back.
    for (const ProgramParam &entry : m_currentEntries) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return {};
}

void GeneralParam::setPortValue(const QString &name, const QString &value)
{
    // PortSettings holds an empty name for a serial setting that came from no key, so there is no
    // entry to change. A name that is not found adds none either.
    if (name.isEmpty())
        return;
    for (ProgramParam &entry : m_currentEntries) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            entry.value = value;
            return;
        }
    }
}

// Replaces the list before appending, so a second call gives the same 13 items, ending with
// MODEM/U0 to MODEM/U9.
void GeneralParam::fillModemTypes()
{
    m_modemTypes = QStringList{QStringLiteral("NOT_USED"), QStringLiteral("MODEM"),
                               QStringLiteral("MODEM/V23")};
    constexpr int lastModemUnit = 9;
    for (int unit = 0; unit <= lastModemUnit; ++unit)
        m_modemTypes.append(QStringLiteral("MODEM/U%1").arg(unit));
}

// Groups the entries by the number that ends their key: BAUDRATE2 and PARITY2 both land in the
// settings of port 2. Keys without a number above 0 are skipped, which leaves port 0 free to mean
// that no port is picked.
void GeneralParam::buildPortSettings()
{
    m_portChoices = QStringList{QString()};
    for (const ProgramParam &entry : qAsConst(m_currentEntries)) {
        const int port = portNumber(entry.name);
        if (port <= 0)
            continue;
        int field = 0;
        // The index of the matching word is also the Field value, so the word table and the enum
        // must keep the same order. FieldCount means that no word matched.
        while (
            field < PortSettings::FieldCount &&
            !entry.name.startsWith(QLatin1String(generalProtocolWords[field]), Qt::CaseInsensitive))
            ++field;
        // A key of another meaning must not blank a setting of its port.
        if (field == PortSettings::FieldCount)
            continue;
        // value() returns a copy, with empty pairs for a port met for the first time, so the
        // changed settings must be inserted again.
        PortSettings settings = m_portSettings.value(port);
        settings.pairs[size_t(field)] = qMakePair(entry.name, entry.value);
        m_portSettings.insert(port, settings);
        const QString item = generalPortItem.arg(port);
        // The position is the port number, capped at the end of the list. Ports arriving as 3, 1,
        // 2 go in at positions 1, 1 and 2 and end up as 1, 2, 3. The position is at least 1, so
        // the blank item stays first.
        if (!m_portChoices.contains(item))
            m_portChoices.insert(qMin(port, m_portChoices.size()), item);
    }
}

QTabWidget *GeneralParam::buildTabWidget()
{
    m_tabWidget = new QTabWidget(this);
    const QStringList sections = m_working.uniqueKeys();
    for (const QString &section : sections) {
        // The page builders read the current entries and section, so both are set before makePage.
        m_currentEntries = m_working.values(section);
        m_currentSection = section;
        QWidget *page = makePage(m_currentEntries, section);
        m_tabSections.append(section);
        m_tabPages.append(page);
        m_tabWidget->addTab(page, section);
    }
    // The loop leaves the last section current while another tab may be showing, so the state is
    // set to the visible tab. Without sections the index is -1 and followTab does nothing.
    followTab(m_tabWidget->currentIndex());
    return m_tabWidget;
}

QWidget *GeneralParam::buildSectionPage(const QList<ProgramParam> &params, const QString &section,
                                        const std::function<void(QWidget *)> &poortPage,
                                        const std::function<void(QWidget *)> &protocolPage)
{
    auto *page = new QWidget(m_tabWidget);
    // Each page looks up its own fields: a list may spell a section twice (poort and POORT).
    setSearchRoot(page);
    if (section.compare(generalPoortSection, Qt::CaseInsensitive) == 0) {
        // buildPoortFields fills the modem list from m_modemTypes, so the types must be there
        // before the page is built.
        if (m_modemTypes.isEmpty())
            fillModemTypes();
        poortPage(page);
        // The lists got their first items before their signals were connected, so the line and
        // modem type that belong to the first port and device are shown here.
        const QString port = comboText(generalPoortCom);
        if (!port.isEmpty())
            showPoortComLine(port);
        const QString device = comboText(generalPoortDevice);
        if (!device.isEmpty())
            setPoortModemComboBox(device);
    } else if (section.compare(generalProtocolSection, Qt::CaseInsensitive) == 0) {
        // Must come before the page, whose port list is filled from m_portChoices.
        buildPortSettings();
        protocolPage(page);
    } else {
        buildForm(params, page);
    }
    return page;
}

QComboBox *GeneralParam::buildPoortFields(QWidget *page, Qt::Alignment fieldAlignment)
{
    QStringList ports;
    QStringList devices;
    auto *form = new QFormLayout;
    // COM and DEVICE entries only supply list items, and their values appear in the shared line
    // and modem fields. Any other entry gets a row of its own.
    for (const ProgramParam &entry : qAsConst(m_currentEntries)) {
        if (entry.name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
            const QString item = portItem(entry.name);
            if (!item.isEmpty())
                ports.append(item);
        } else if (entry.name.startsWith(QLatin1String("DEVICE"), Qt::CaseInsensitive)) {
            devices.append(entry.name);
        } else {
            form->addRow(entry.name, makeLineEdit(entry.value, entry.key(), page, true));
        }
    }
    QComboBox *portBox = makeComboBox(ports, generalPoortCom, page, true);
    QComboBox *deviceBox = makeComboBox(devices, generalPoortDevice, page, true);
    QLineEdit *line = makeLineEdit(QString(), generalPoortComLine, page, true);
    QComboBox *modemBox = makeComboBox(m_modemTypes, generalPoortModem, page, true);
    auto *grid = new QGridLayout;
    grid->addWidget(portBox, 0, 1);
    grid->addWidget(line, 0, 2, fieldAlignment);
    grid->addWidget(deviceBox, 1, 1);
    grid->addWidget(modemBox, 1, 2, fieldAlignment);
    connect(deviceBox, &QComboBox::currentTextChanged, this, &GeneralParam::setPoortModemComboBox);
    connect(line, &QLineEdit::editingFinished, this, &GeneralParam::setPoortComValue);
    connect(modemBox, &QComboBox::currentTextChanged, this, &GeneralParam::setPoortDeviceComboBox);
    auto *layout = new QVBoxLayout(page);
    // An unused form has no parent that would delete it, so it is deleted here.
    if (form->rowCount() > 0)
        layout->addLayout(form);
    else
        delete form;
    layout->addLayout(grid);
    layout->setAlignment(Qt::AlignTop);
    layout->addStretch();
    return portBox;
}

QString GeneralParam::protocolFieldName(PortSettings::Field field)
{
    // The parity field's name is spelled so; the program has always looked it up by it.
    static const char *const names[] = {"PROTOCOL-BAUDRATE", "PROTOCOL-PATITY", "PROTOCOL-DATABITS",
                                        "PROTOCOL-STOPBITS", "PROTOCOL-INIT",   "PROTOCOL-COM",
                                        "PROTOCOL-DIALOUT"};
    // The names follow the order of PortSettings::Field. The same name is given to the field when
    // it is built and used to find it later.
    return QLatin1String(names[field]);
}

QComboBox *GeneralParam::buildProtocolFields(QWidget *page, const QString &portLabel)
{
    auto *form = new QFormLayout;
    QComboBox *portBox = makeComboBox(m_portChoices, generalProtocolComport, page, true);
    form->addRow(portLabel, portBox);
    static const char *const labels[] = {"Baudrate", "Parity", "Databits", "Stopbits",
                                         "Init",     "Com",    "Dialout"};
    using Store = void (GeneralParam::*)();
    // One slot per field, in the order of PortSettings::Field like the labels; a new field needs
    // an entry in both tables, in protocolFieldName and in generalProtocolWords.
    static const Store stores[] = {
        &GeneralParam::setProtocolBaudrateValue, &GeneralParam::setProtocolParityValue,
        &GeneralParam::setProtocolDatabitsValue, &GeneralParam::setProtocolStopbitsValue,
        &GeneralParam::setProtocolInitValue,     &GeneralParam::setProtocolComValue,
        &GeneralParam::setProtocolDialoutValue};
    for (int field = 0; field < PortSettings::FieldCount; ++field) {
        QLineEdit *edit =
            makeLineEdit(QString(), protocolFieldName(PortSettings::Field(field)), page, true);
        form->addRow(QLatin1String(labels[field]), edit);
        // editingFinished comes from Return or loss of focus, not from text set by the program, so
        // showing another port's settings stores nothing.
        connect(edit, &QLineEdit::editingFinished, this, stores[field]);
    }
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(new QGridLayout);
    layout->addStretch();
    return portBox;
}

void GeneralParam::showPoortComLine(const QString &item)
{
    setLineEditText(generalPoortComLine, portValue(comEntryName(item)));
}

void GeneralParam::showPortSettings(int index)
{
    // value() gives an empty string for an index outside the list, such as -1 when nothing is
    // selected, and that is handled like the blank item.
    const QString item = m_portChoices.value(index);
    m_currentPort = item.isEmpty() ? 0 : portNumber(item);
    // Port 0 gets no settings from buildPortSettings, so picking the blank item empties the
    // fields.
    const PortSettings settings = m_portSettings.value(m_currentPort);
    for (int field = 0; field < PortSettings::FieldCount; ++field)
        setLineEditText(protocolFieldName(PortSettings::Field(field)),
                        settings.pairs[size_t(field)].second);
}

void GeneralParam::followTab(int index)
{
    if (index < 0 || index >= m_tabSections.size())
        return;
    m_currentSection = m_tabSections.at(index);
    // Reads the entries afresh and drops the copy of the tab being left, which is why the slots
    // pass each edit to setSectionParams at once.
    m_currentEntries = m_working.values(m_currentSection);
    setSearchRoot(m_tabPages.at(index));
}

// Takes the key name of a DEVICE entry, whose value is the modem type to select.
void GeneralParam::setPoortModemComboBox(QString text)
{
    // Showing a device's modem type is no pick by the user: it stores nothing.
    const QSignalBlocker blocker(fieldNamed<QComboBox>(generalPoortModem));
    selectComboText(generalPoortModem, portValue(text));
}

void GeneralParam::setPoortComValue()
{
    const QString item = comboText(generalPoortCom);
    const int port = portNumber(item);
    // The blank item and items without a usable number name no COM entry.
    if (item.isEmpty() || port < 1)
        return;
    // The entry name is rebuilt from the number alone, so an item ending in 3 writes to COM3
    // whatever words stand before the number.
    setPortValue(QStringLiteral("COM%1").arg(port), lineEditText(generalPoortComLine));
    setSectionParams(m_currentSection, m_currentEntries);
}

// Takes the modem type just picked, not a device: it becomes the value of the entry of the device
// selected beside it.
void GeneralParam::setPoortDeviceComboBox(QString text)
{
    const QString device = comboText(generalPoortDevice);
    if (device.isEmpty())
        return;
    setPortValue(device, text);
    setSectionParams(m_currentSection, m_currentEntries);
}

// Shared by the seven serial slots. An edit goes to two places: m_portSettings, so that it is
// shown when the port is picked again, and the section's entries, from which the working
// parameters are updated.
void GeneralParam::storeProtocolField(PortSettings::Field field)
{
    // With the blank item selected there is no port to store under.
    if (comboText(generalProtocolComport).isEmpty())
        return;
    const QString text = lineEditText(protocolFieldName(field));
    PortSettings settings = m_portSettings.value(m_currentPort);
    settings.pairs[size_t(field)].second = text;
    m_portSettings.insert(m_currentPort, settings);
    // The key name is the one found by buildPortSettings, such as BAUDRATE2, so the value returns
    // to the entry it came from.
    setPortValue(settings.pairs[size_t(field)].first, text);
    setSectionParams(m_currentSection, m_currentEntries);
}

void GeneralParam::setProtocolBaudrateValue()
{
    storeProtocolField(PortSettings::Baudrate);
}

void GeneralParam::setProtocolParityValue()
{
    storeProtocolField(PortSettings::Parity);
}

void GeneralParam::setProtocolDatabitsValue()
{
    storeProtocolField(PortSettings::Databits);
}

void GeneralParam::setProtocolStopbitsValue()
{
    storeProtocolField(PortSettings::Stopbits);
}

void GeneralParam::setProtocolInitValue()
{
    storeProtocolField(PortSettings::Init);
}

void GeneralParam::setProtocolComValue()
{
    storeProtocolField(PortSettings::Com);
}

void GeneralParam::setProtocolDialoutValue()
{
    storeProtocolField(PortSettings::Dialout);
}

} // namespace konfex
