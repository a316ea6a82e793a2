// Copyright (c) Vistrel developers
#include "editors/configstationproperties.h"
#include "ui_configstationproperties.h"

#include "editors/configstationeditor.h"
#include "editors/editorresources.h"
#include "editors/stationcolumns.h"
#include "lists/dialogstyle.h"
#include "protocols/choicelist.h"
#include "protocols/iprotocol.h"
#include "protocols/itransport.h"
#include "records/keyvaluetext.h"
#include "records/latin1.h"
#include "ui/dialogkeys.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"

#include <iterator>

namespace konfex {

namespace {

using records::fromLatin1;
using records::toLatin1;

constexpr int maxAlarmCode = 99;
const char notUsed[] = "NOT_USED";

struct OptionField
{
    const char *key;
    QLabel *Ui::ConfigStationProperties::*label;
    QLineEdit *Ui::ConfigStationProperties::*edit;
};

/// The protocol's line-edit options; the form's field and the option share the key.
const OptionField protocolFields[] = {
    {"NODENUMBER", &Ui::ConfigStationProperties::lbNodeNumber,
     &Ui::ConfigStationProperties::leNodeNumber},
    {"PASSWORD", &Ui::ConfigStationProperties::lbPassword,
     &Ui::ConfigStationProperties::lePassword},
    {"IEC104T3", &Ui::ConfigStationProperties::lbIEC104T3,
     &Ui::ConfigStationProperties::leIEC104T3},
};

struct TransportField
{
    const char *key;    ///< the library's key
    const char *option; ///< the station's option
    QLabel *Ui::ConfigStationProperties::*label;
    QLineEdit *Ui::ConfigStationProperties::*edit;
};

const TransportField transportTextFields[] = {
    {"INITSTRING", "INITSTRING", &Ui::ConfigStationProperties::lbInitialisationString,
     &Ui::ConfigStationProperties::leInitialisationString},
    {"PPPADDRESS", "PPP address", &Ui::ConfigStationProperties::lbPPPAddress,
     &Ui::ConfigStationProperties::lePPPAddress},
    {"PPPUSER", "PPP user", &Ui::ConfigStationProperties::lbPPPUser,
     &Ui::ConfigStationProperties::lePPPUser},
    {"PPPPASSWORD", "PPP password", &Ui::ConfigStationProperties::lbPPPPassword,
     &Ui::ConfigStationProperties::lePPPPassword},
};

struct TransportChoice
{
    const char *key;
    QLabel *Ui::ConfigStationProperties::*label;
    QComboBox *Ui::ConfigStationProperties::*box;
};

const TransportChoice transportChoices[] = {
    {"BAUDRATE", &Ui::ConfigStationProperties::lbBaudRate,
     &Ui::ConfigStationProperties::cbBaudRate},
    {"PARITY", &Ui::ConfigStationProperties::lbParity, &Ui::ConfigStationProperties::cbParity},
    {"DATABITS", &Ui::ConfigStationProperties::lbDataBits,
     &Ui::ConfigStationProperties::cbDataBits},
    {"STOPBITS", &Ui::ConfigStationProperties::lbStopBits,
     &Ui::ConfigStationProperties::cbStopBits},
};

struct NumberField
{
    QLineEdit *Ui::ConfigStationProperties::*edit;
    int column;
};

/// The fields whose text the station keeps as a number or a time: a text that does not read as
/// one would be stored as 0, or as a time nobody typed.
const NumberField numberFields[] = {
    {&Ui::ConfigStationProperties::leConnectionTime1, StationColumns::CollectTime1},
    {&Ui::ConfigStationProperties::leConnectionTime2, StationColumns::CollectTime2},
    {&Ui::ConfigStationProperties::leInterval, StationColumns::Interval},
    {&Ui::ConfigStationProperties::leOffset, StationColumns::Offset},
};

QString latin1Code(const std::string &code)
{
    return fromLatin1(code);
}

} // namespace

ConfigStationProperties::ConfigStationProperties(const StationConfiguration &station,
                                                 int position, int count,
                                                 const QStringList &groupNames,
                                                 const QMap<QString, QStringList> &templates,
                                                 ConfigStationEditor *editor)
    : QDialog(editor)
    , m_ui(std::make_unique<Ui::ConfigStationProperties>())
    , m_editor(editor)
    , m_position(position)
    , m_count(count)
    , m_groupNames(groupNames)
    , m_templates(templates)
{
    initEditorResources();
    m_ui->setupUi(this);
    // The main window's gradient background, inherited by every child, paints combo boxes
    // black; the dialog draws with the palette instead.
    setStyleSheet(dialogstyle::palette());
    fillChoiceLists();
    setPosition(position);
    connect(m_ui->cbProtocol, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ConfigStationProperties::protocolChanged);
    connect(m_ui->cbTransportType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ConfigStationProperties::transportChanged);
    setConfigStation(station);
    m_ui->tabWidget->setCurrentIndex(0);
    connect(m_ui->okButton, &QPushButton::clicked, this, &ConfigStationProperties::accept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->moveUpButton, &QPushButton::clicked, this,
            &ConfigStationProperties::moveSelectionUp);
    connect(m_ui->moveDownButton, &QPushButton::clicked, this,
            &ConfigStationProperties::moveSelectionDown);
    connect(m_ui->newButton, &QPushButton::clicked, this,
            &ConfigStationProperties::addNewConfigStation);
    connect(m_ui->duplicateButton, &QPushButton::clicked, this,
            &ConfigStationProperties::duplicateConfigStation);
    dialogkeys::setUp(this, m_ui->okButton);
}

ConfigStationProperties::~ConfigStationProperties() = default;

QString ConfigStationProperties::positionText() const
{
    return m_ui->lbXOfY->text();
}

void ConfigStationProperties::setPosition(int position)
{
    m_position = position;
    m_ui->lbXOfY->setText(QStringLiteral("%1 / %2").arg(position).arg(m_count));
}

void ConfigStationProperties::fillChoiceLists()
{
    m_ui->cbAlarmCode->addItem(tr("Use template setting (Default)"), 0);
    for (int code = 1; code <= maxAlarmCode; ++code)
        m_ui->cbAlarmCode->addItem(QStringLiteral("%1 %2").arg(tr("alarmcode")).arg(code), code);
    m_ui->cbGroup->addItems(m_groupNames);
    m_ui->cbTransportType->addItem(QString(), QString::fromLatin1(notUsed));
    for (const std::string &code : m_transport.availableTransports()) {
        const QString name = fromLatin1(m_transport.transportName(code));
        if (name.isEmpty() || m_ui->cbTransportType->findText(name, Qt::MatchExactly) >= 0)
            continue;
        m_ui->cbTransportType->addItem(name, latin1Code(code));
    }
    for (const std::string &code : m_protocol.availableProtocols()) {
        for (const PROTOCOLNAMES &entry : m_protocol.protocolNames(code)) {
            const QString name = fromLatin1(entry.name);
            if (entry.code.empty() || name.isEmpty() ||
                m_ui->cbProtocol->findText(name, Qt::MatchExactly) >= 0)
                continue;
            m_ui->cbProtocol->addItem(name, latin1Code(entry.code));
        }
    }
}

void ConfigStationProperties::addCodedItems(QComboBox *box, const std::string &value)
{
    for (const protocols::Choice &choice : protocols::parseChoices(fromLatin1(value)))
        box->addItem(choice.text, choice.code);
}

void ConfigStationProperties::selectCode(QComboBox *box, const QString &code)
{
    box->setCurrentIndex(box->findData(code));
}

void ConfigStationProperties::setConfigStation(const StationConfiguration &station)
{
    m_station = station;
    const StationConfiguration &s = m_station;
    Ui::ConfigStationProperties &ui = *m_ui;
    {
        const QSignalBlocker block(ui.cbProtocol);
        const int index = ui.cbProtocol->findData(fromLatin1(s.protocol()));
        ui.cbProtocol->setCurrentIndex(index >= 0 ? index : (ui.cbProtocol->count() ? 0 : -1));
    }
    protocolChanged(ui.cbProtocol->currentIndex());
    ui.leName->setText(s.name());
    int group = ui.cbGroup->findText(s.groupName(), Qt::MatchExactly);
    if (group < 0)
        group = ui.cbGroup->findText(tr("Main"), Qt::MatchExactly);
    ui.cbGroup->setCurrentIndex(group >= 0 ? group : (ui.cbGroup->count() ? 0 : -1));
    ui.lePlantNumber->setText(fromLatin1(s.stationId()));
    ui.leScadaId->setText(fromLatin1(s.scadaId()));
    ui.lePlantCode->setText(fromLatin1(s.option("Code")));
    int alarmIndex = 0;
    const QString alarmCode = fromLatin1(s.option("Alarmcode"));
    for (int i = 0; i < ui.cbAlarmCode->count(); ++i) {
        if (QString::number(ui.cbAlarmCode->itemData(i).toInt()) == alarmCode) {
            alarmIndex = i;
            break;
        }
    }
    ui.cbAlarmCode->setCurrentIndex(alarmIndex);
    {
        const QSignalBlocker block(ui.cbTransportType);
        const int index = ui.cbTransportType->findData(fromLatin1(s.communicationDevice()));
        ui.cbTransportType->setCurrentIndex(index >= 0 ? index : 0);
    }
    transportChanged(ui.cbTransportType->currentIndex());
    ui.leXMLExport->setText(fromLatin1(s.xmlExport()));
    // Each communication field edits the field of its own name.
    ui.leCommunicationWarningW1->setText(fromLatin1(s.communicationWarning()));
    ui.leCommunicationWarningW1xN->setText(fromLatin1(s.communicationAlarm()));
    ui.leMaxConnectionTime->setText(fromLatin1(s.maxCommunicationTime()));
    const std::vector<int> &times = s.dataCollectTimes();
    ui.leConnectionTime1->setText(times.size() > 0 ? StationColumns::timeText(times[0]) : QString());
    ui.leConnectionTime2->setText(times.size() > 1 ? StationColumns::timeText(times[1]) : QString());
    ui.leInterval->setText(QString::number(s.interval()));
    ui.leOffset->setText(QString::number(s.offset()));
    ui.leBagObjectId->setText(fromLatin1(s.bagId()));
    ui.leStreetName->setText(s.address());
    ui.leZipCode->setText(s.postalCode());
    ui.leCity->setText(s.city());
    ui.leLatitude->setText(fromLatin1(s.latitude()));
    ui.leLongitude->setText(fromLatin1(s.longitude()));
    ui.leOverviewTof->setText(s.overviewTofName());
    ui.lePhoto->setText(s.picture());
    m_shownNumbers.clear();
    for (const NumberField &field : numberFields)
        m_shownNumbers.append((ui.*field.edit)->text());
}

QLineEdit *ConfigStationProperties::refusedField(QString *refusal) const
{
    const QVector<fieldcheck::Rule> &rules = StationColumns::rules();
    for (int index = 0; index < int(std::size(numberFields)); ++index) {
        const NumberField &field = numberFields[index];
        QLineEdit *edit = (*m_ui).*field.edit;
        if (edit->text() == m_shownNumbers.value(index))
            continue;
        // Named as the dialog labels it.
        fieldcheck::Rule rule = rules.at(field.column);
        rule.field = fieldtable::captionOf(edit);
        if (QString problem = fieldtable::refusal({rule, edit}); !problem.isEmpty()) {
            *refusal = problem;
            return edit;
        }
    }
    return nullptr;
}

QString ConfigStationProperties::typedProblem() const
{
    QString refusal;
    refusedField(&refusal);
    return refusal;
}

bool ConfigStationProperties::refuseTyped()
{
    QString problem;
    QLineEdit *field = refusedField(&problem);
    if (!field)
        return false;
    // The field is shown, on its tab, and ready to be typed over once the box is closed.
    QTabWidget *tabs = m_ui->tabWidget;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (tabs->widget(tab)->isAncestorOf(field))
            tabs->setCurrentIndex(tab);
    }
    QMyMessageBox::critical(this, tr("Konfex"), problem);
    dialogkeys::focusField(field);
    return true;
}

void ConfigStationProperties::accept()
{
    if (!refuseTyped())
        QDialog::accept();
}

void ConfigStationProperties::protocolChanged(int)
{
    Ui::ConfigStationProperties &ui = *m_ui;
    for (const OptionField &field : protocolFields) {
        (ui.*field.label)->hide();
        (ui.*field.edit)->hide();
        (ui.*field.edit)->clear();
    }
    ui.lbType->hide();
    ui.cbType->hide();
    ui.cbType->clear();
    if (ui.cbProtocol->currentIndex() < 0)
        return;
    const QString code = ui.cbProtocol->currentData().toString();
    for (const auto &[key, value] : m_protocol.options(toLatin1(code))) {
        for (const OptionField &field : protocolFields) {
            if (key != field.key)
                continue;
            (ui.*field.label)->show();
            QLineEdit *edit = ui.*field.edit;
            edit->show();
            edit->setText(fromLatin1(m_station.option(key)));
            if (edit->text().isEmpty())
                edit->setText(fromLatin1(value));
        }
        if (key == "TYPE") {
            ui.lbType->show();
            ui.cbType->show();
            addCodedItems(ui.cbType, value);
            selectCode(ui.cbType, fromLatin1(m_station.option("TYPE")));
        }
    }
    ui.lwTemplates->clear();
    const QStringList templates = m_templates.contains(code)
                                      ? m_templates.value(code)
                                      : m_templates.value(QStringLiteral("CSV"));
    ui.lwTemplates->addItems(templates);
    QString wanted = fromLatin1(m_station.templateName());
    if (wanted.isEmpty()) {
        if (ui.lwTemplates->count() > 0)
            ui.lwTemplates->setCurrentRow(0);
        return;
    }
    if (const int dot = wanted.lastIndexOf(QLatin1Char('.')); dot > 0)
        wanted.truncate(dot);
    ui.lwTemplates->setCurrentRow(-1);
    for (int row = 0; row < ui.lwTemplates->count(); ++row) {
        if (ui.lwTemplates->item(row)->text().compare(wanted, Qt::CaseInsensitive) == 0) {
            ui.lwTemplates->setCurrentRow(row);
            break;
        }
    }
}

void ConfigStationProperties::transportChanged(int)
{
    Ui::ConfigStationProperties &ui = *m_ui;
    ui.lbConnectionAddress->hide();
    ui.leConnectionAddress->hide();
    ui.leConnectionAddress->clear();
    for (const TransportField &field : transportTextFields) {
        (ui.*field.label)->hide();
        (ui.*field.edit)->hide();
        (ui.*field.edit)->clear();
    }
    for (const TransportChoice &choice : transportChoices) {
        (ui.*choice.label)->hide();
        (ui.*choice.box)->hide();
        (ui.*choice.box)->clear();
    }
    if (ui.cbTransportType->currentIndex() < 0)
        return;
    const QString code = ui.cbTransportType->currentData().toString();
    for (const auto &[key, value] : m_transport.options(toLatin1(code))) {
        if (key == "CONNECTIONADDRESS") {
            ui.lbConnectionAddress->show();
            ui.leConnectionAddress->show();
            ui.leConnectionAddress->setText(fromLatin1(m_station.connectionAddress()));
            if (ui.leConnectionAddress->text().isEmpty())
                ui.leConnectionAddress->setText(fromLatin1(value));
        }
        for (const TransportField &field : transportTextFields) {
            if (key != field.key)
                continue;
            (ui.*field.label)->show();
            QLineEdit *edit = ui.*field.edit;
            edit->show();
            edit->setText(fromLatin1(m_station.option(field.option)));
            if (edit->text().isEmpty())
                edit->setText(fromLatin1(value));
        }
        for (const TransportChoice &choice : transportChoices) {
            if (key != choice.key)
                continue;
            (ui.*choice.label)->show();
            QComboBox *box = ui.*choice.box;
            box->show();
            addCodedItems(box, value);
            selectCode(box, fromLatin1(m_station.option(key)));
        }
    }
}

bool ConfigStationProperties::getConfigStation(StationConfiguration &out) const
{
    const Ui::ConfigStationProperties &ui = *m_ui;
    out = m_station;
    IProtocol *protocol = nullptr;
    if (ui.cbProtocol->currentIndex() >= 0) {
        const std::string code = toLatin1(ui.cbProtocol->currentData().toString());
        out.setProtocol(code);
        protocol = m_protocol.protocol(code);
    }
    out.setName(fromLatin1(toLatin1(ui.leName->text())));
    const QString group = ui.cbGroup->currentText();
    out.setGroupName(group.isEmpty() ? tr("Main") : group);
    out.setStationId(toLatin1(ui.lePlantNumber->text()));
    out.setScadaId(toLatin1(ui.leScadaId->text()));
    out.setStationParam("Code", toLatin1(ui.lePlantCode->text()));
    if (protocol) {
        const protocols::OptionMap written = protocol->stationOptions();
        for (const OptionField &field : protocolFields) {
            if (written.count(field.key))
                out.setStationParam(field.key, toLatin1((ui.*field.edit)->text()));
        }
        if (written.count("TYPE") && ui.cbType->currentIndex() >= 0)
            out.setStationParam("TYPE", toLatin1(ui.cbType->currentData().toString()));
    }
    if (const QListWidgetItem *item = ui.lwTemplates->currentItem())
        out.setTemplateName(toLatin1(item->text()));
    const int alarm = ui.cbAlarmCode->currentData().toInt();
    if (alarm > 0 || !out.option("Alarmcode").empty())
        out.setStationParam("Alarmcode", alarm > 0 ? std::to_string(alarm) : std::string());
    if (ui.cbTransportType->currentIndex() >= 0) {
        const std::string code = toLatin1(ui.cbTransportType->currentData().toString());
        out.setCommunicationDevice(code);
        if (ITransport *transport = m_transport.transport(code)) {
            const protocols::OptionMap written = transport->transportOptions();
            if (written.count("CONNECTIONADDRESS"))
                out.setConnectionAddress(toLatin1(ui.leConnectionAddress->text()));
            for (const TransportChoice &choice : transportChoices) {
                const QComboBox *box = ui.*choice.box;
                if (written.count(choice.key) && box->currentIndex() >= 0)
                    out.setStationParam(choice.key, toLatin1(box->currentData().toString()));
            }
            for (const TransportField &field : transportTextFields) {
                if (written.count(field.key))
                    out.setStationParam(field.option, toLatin1((ui.*field.edit)->text()));
            }
        }
    }
    out.setXmlExport(toLatin1(ui.leXMLExport->text()));
    out.setCommunicationWarning(toLatin1(ui.leCommunicationWarningW1->text()));
    out.setCommunicationAlarm(toLatin1(ui.leCommunicationWarningW1xN->text()));
    out.setMaxCommunicationTime(toLatin1(ui.leMaxConnectionTime->text()));
    // The two fields replace the first two times; a third one stays.
    std::vector<int> times;
    for (const QLineEdit *edit : {ui.leConnectionTime1, ui.leConnectionTime2}) {
        if (!edit->text().isEmpty())
            times.push_back(records::timeTextToMinutes(toLatin1(edit->text())));
    }
    const std::vector<int> &before = m_station.dataCollectTimes();
    for (std::size_t i = 2; i < before.size(); ++i)
        times.push_back(before[i]);
    out.setDataCollectTimes(times);
    out.setInterval(ui.leInterval->text().trimmed().toInt());
    out.setOffset(ui.leOffset->text().trimmed().toInt());
    out.setBagId(toLatin1(ui.leBagObjectId->text()));
    out.setAddress(ui.leStreetName->text());
    out.setPostalCode(ui.leZipCode->text());
    out.setCity(ui.leCity->text());
    out.setLatitude(toLatin1(ui.leLatitude->text()));
    out.setLongitude(toLatin1(ui.leLongitude->text()));
    out.setOverviewTofName(ui.leOverviewTof->text());
    out.setPicture(ui.lePhoto->text());
    return true;
}

void ConfigStationProperties::moveSelection(int step)
{
    if (!m_editor || refuseTyped())
        return;
    int row = 0;
    m_editor->findStationRow(m_station, row);
    const int target = row + step;
    if (target < 0 || target >= m_count)
        return;
    getConfigStation(m_station);
    if (row >= m_editor->rowCount())
        m_editor->upsertStation(m_station);
    else
        m_editor->fillRow(row, m_station);
    StationConfiguration next;
    if (!m_editor->readRow(target, next))
        return;
    setConfigStation(next);
    setPosition(target + 1);
    m_editor->selectRow(target);
}

void ConfigStationProperties::moveSelectionDown()
{
    moveSelection(1);
}

void ConfigStationProperties::moveSelectionUp()
{
    moveSelection(-1);
}

void ConfigStationProperties::addNewConfigStation()
{
    if (!m_editor) {
        QMyMessageBox::critical(this, tr("Konfex"), tr("Error adding new station"));
        return;
    }
    if (refuseTyped())
        return;
    getConfigStation(m_station);
    m_editor->upsertStation(m_station);
    StationConfiguration fresh;
    int id = -1;
    m_editor->nextTemporaryStationId(id, 0);
    fresh.setId(id);
    setConfigStation(fresh);
    ++m_count;
    setPosition(m_count);
}

void ConfigStationProperties::duplicateConfigStation()
{
    if (!m_editor) {
        QMyMessageBox::critical(this, tr("Konfex"), tr("Error duplicating new station"));
        return;
    }
    if (refuseTyped())
        return;
    StationConfiguration copy;
    getConfigStation(copy);
    int id = -1;
    m_editor->nextTemporaryStationId(id, 0);
    copy.setId(id);
    // A copy is a new station: it has no tags or telegrams of its own yet.
    copy.tags().clear();
    copy.setTelegrams({});
    m_station = copy;
    m_editor->upsertStation(m_station);
    ++m_count;
    setPosition(m_count);
}

} // namespace konfex
