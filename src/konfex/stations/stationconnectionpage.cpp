// Copyright (c) Vistrel developers
#include "stations/stationconnectionpage.h"

#include "data/stationrecord.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {
// Lets the user enter how a station is reached, through text edits and choice boxes registered as
// wizard fields. The constructor makes the widgets but leaves the boxes empty; initializePage()
// fills them from the StationWizardLists lists and selects default rows. With a record it then
// replaces those defaults by the station's values, adding a row where a list lacks the value. The
// lists must be loaded before any row is selected, as an empty box has no row to select.
constexpr int narrowChoiceWidth = 150;
// These rows count from 0 and are tied to the order of the lists, so a change to a list must be
// matched here: row 7 is the eighth entry.
constexpr int defaultDataBitsRow = 7;   // "8"
constexpr int defaultBaudRateRow = 8;   // "19200"
constexpr int defaultTransportRow = 1;  // "Modem"
} // namespace

StationConnectionPage::StationConnectionPage(const QStringList &groups,
                                             const StationRecord *record, QWidget *parent)
    : QWizardPage(parent)
    , StationWizardLists(groups)
    , m_record(record)
    , m_form(new QFormLayout(this))
{
    setTitle(tr("Connection"));
    m_phoneNumber = addLine(tr("Phone number"), "lePhoneNumber",
                            QStringLiteral("station_wizard.phoneNumber"), false);
    m_communicationType = addChoice(tr("Communication type"), "cbCommunicationType",
                                    QStringLiteral("station_wizard.communicationType"));
    // Lifts the narrow limit that addChoice() puts on its boxes.
    m_communicationType->setMaximumWidth(QWIDGETSIZE_MAX);
    m_databits = addChoice(tr("Databits"), "cbDatabits", QStringLiteral("station_wizard.databits"));
    m_parity = addChoice(tr("Parity"), "cbParity", QStringLiteral("station_wizard.parity"));
    m_stopbits = addChoice(tr("Stopbits"), "cbStopbits", QStringLiteral("station_wizard.stopbits"));
    m_baudrate =
        addChoice(tr("Max. baudrate"), "cbBaudrate", QStringLiteral("station_wizard.baudrate"));
    m_connectionTime = addLine(tr("Max. Connection time"), "leConnectionTime",
                               QStringLiteral("station_wizard.connectionTime"), true);
    m_connectionTime->setToolTip(tr("minutes"));
    // Preset for a new station; a record's value replaces it, even an empty one.
    m_connectionTime->setText(QStringLiteral("10"));
    m_initString = addLine(tr("Initialization string"), "leInitString",
                           QStringLiteral("station_wizard.initString"), false);
    m_xmlExport =
        addLine(tr("XML Export"), "leXmlExport", QStringLiteral("station_wizard.xmlExport"), true);
    m_communicationWarning =
        addLine(tr("Communication Warning W1"), "leCommunicationWarning",
                QStringLiteral("station_wizard.communicationWarning"), true);
    m_communicationAlarm = addLine(tr("Communication Alarm W1xN"), "leCommunicationAlarm",
                                   QStringLiteral("station_wizard.communicationAlarm"), true);
}

QLineEdit *StationConnectionPage::addLine(const QString &label, const char *objectName,
                                          const QString &field, bool narrow)
{
    auto *line = new QLineEdit(this);
    line->setObjectName(QLatin1String(objectName));
    if (narrow)
        line->setMaximumWidth(narrowChoiceWidth);
    m_form->addRow(label, line);
    // For a line edit the wizard field carries the text.
    registerField(field, line);
    return line;
}

QComboBox *StationConnectionPage::addChoice(const QString &label, const char *objectName,
                                            const QString &field)
{
    auto *box = new QComboBox(this);
    box->setObjectName(QLatin1String(objectName));
    box->setMaximumWidth(narrowChoiceWidth);
    m_form->addRow(label, box);
    // For a combo box the wizard field carries the current row number, not the text, so whoever
    // reads it has to look the value up by row.
    registerField(field, box);
    return box;
}

void StationConnectionPage::initializePage()
{
    // The wizard can initialize the page more than once; without clearing, the rows would be added
    // again.
    for (QComboBox *box : {m_communicationType, m_databits, m_parity, m_stopbits, m_baudrate})
        box->clear();
    // The key is kept as the item's data, while the user sees the display name.
    for (auto it = transports().cbegin(); it != transports().cend(); ++it)
        m_communicationType->addItem(it->displayName, it.key());
    m_databits->addItems(dataBitsList());
    m_parity->addItems(parityList());
    m_stopbits->addItems(stopBitsList());
    m_baudrate->addItems(baudRateList());
    // Set for every station, so a new one is complete here; a record overrides them below.
    m_databits->setCurrentIndex(defaultDataBitsRow);
    m_stopbits->setCurrentIndex(0);
    m_baudrate->setCurrentIndex(defaultBaudRateRow);
    m_parity->setCurrentIndex(0);
    m_communicationType->setCurrentIndex(defaultTransportRow);
    if (!m_record)
        return;
    m_phoneNumber->setText(m_record->phoneNumber());
    // A value the list lacks is shown as a row of its own; an empty one leaves the box without
    // a current row.
    const auto show = [](QComboBox *box, const QString &value) {
        int row = box->findText(value, Qt::MatchExactly);
        if (row < 0 && !value.isEmpty()) {
            box->addItem(value);
            // The added row is the last: in a box of 10 rows it becomes row 10.
            row = box->count() - 1;
        }
        box->setCurrentIndex(row);
    };
    show(m_databits, m_record->databits());
    show(m_stopbits, m_record->stopbits());
    show(m_parity, m_record->parity());
    show(m_baudrate, m_record->baudrate());
    // The record stores the transport's code while the box shows display names, so the match is
    // made on the list and not with the lambda above.
    bool transportListed = false;
    for (auto it = transports().cbegin(); it != transports().cend(); ++it) {
        if (it->code == m_record->connectionType()) {
            // Uses the key as a row number, which holds only while the keys run from 0 without
            // gaps in list order.
            m_communicationType->setCurrentIndex(it.key());
            transportListed = true;
        }
    }
    // An unknown code is shown as it stands, in a row without a key as its data. An empty one
    // keeps the default transport, unlike the other boxes, where an empty value clears the choice.
    if (!transportListed && !m_record->connectionType().isEmpty()) {
        m_communicationType->addItem(m_record->connectionType());
        m_communicationType->setCurrentIndex(m_communicationType->count() - 1);
    }
    // The remaining texts are copied as stored, so an empty value empties its edit.
    m_connectionTime->setText(m_record->maxConnectionTime());
    m_initString->setText(m_record->initString());
    m_xmlExport->setText(m_record->xmlExport());
    m_communicationWarning->setText(m_record->communicationWarning());
    m_communicationAlarm->setText(m_record->communicationAlarm());
}
