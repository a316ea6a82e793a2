// Copyright (c) Vistrel developers
#include "stations/stationwizard.h"

#include "data/stationrecord.h"
#include "stations/groupsingleton.h"
#include "stations/stationaddresspage.h"
#include "stations/stationautocollectpage.h"
#include "stations/stationconnectionpage.h"
#include "stations/stationgeneralpage.h"
#include "stations/stationtemplatepage.h"
#include "ui/qmymessagebox.h"

namespace {
QString wizardField(const QWizard &wizard, const char *name)
{
    return wizard.field(QLatin1String(name)).toString();
}

int wizardRow(const QWizard &wizard, const char *name)
{
    return wizard.field(QLatin1String(name)).toInt();
}
} // namespace

StationWizard::StationWizard(const QMap<QString, QStringList> *templates, StationRecord *record,
                             const QStringList &groups, int number, QWidget *parent)
    : QWizard(parent)
    , StationWizardLists(groups)
    , m_recordNumber(number)
    , m_record(record)
    , m_templates(templates)
    , m_editMode(record && record->recordNumber() > 0)
{
    const StationRecord *shown = m_editMode ? record : nullptr;
    m_general = new StationGeneralPage(groups, number, shown);
    m_template = new StationTemplatePage(groups, templates, m_general, shown);
    setPage(GeneralPage, m_general);
    setPage(TemplatePage, m_template);
    setPage(ConnectionPage, new StationConnectionPage(groups, shown));
    setPage(AutoCollectPage, new StationAutoCollectPage(shown));
    if (m_editMode)
        setPage(AddressPage, new StationAddressPage(groups, shown, &m_photo));
    setStartId(GeneralPage);
    setWindowTitle(tr("Station Wizard"));
    setWizardStyle(ModernStyle);
    // Choice boxes drawn on the gradient come out black: they keep a plain background.
    setStyleSheet(QStringLiteral(
        "* { background-color: qlineargradient(spread:pad, x1:0.44, y1:1, x2:0.44, y2:0, "
        "stop:0.107955 rgba(215, 215, 215, 255), stop:1 rgba(255, 255, 255, 255)); }"
        "QComboBox, QComboBox QAbstractItemView { background-color: rgb(255, 255, 255); }"));
}

StationWizard::~StationWizard() = default;

void StationWizard::accept()
{
    if (!m_record)
        return;
    m_record->setRecordNumber(m_recordNumber);
    writeGeneral();
    writeTemplate();
    writeConnection();
    m_record->setConnectionTime1(wizardField(*this, "station_wizard.connectionTime1"));
    m_record->setConnectionTime2(wizardField(*this, "station_wizard.connectionTime2"));
    m_record->setInterval(wizardField(*this, "station_wizard.interval"));
    m_record->setOffset(wizardField(*this, "station_wizard.offset"));
    writeAddress();

    QString errors;
    if (!m_record->validate(errors)) {
        QMyMessageBox::critical(
            this, tr("Konfex"),
            tr("The following errors encountered.\nThis station can't be enrolled\n\n") + errors);
        return;
    }
    // The shared group list changes only now: a cancelled wizard leaves it as it was.
    if (!m_record->group().isEmpty())
        groupSingleton()->addGroup(m_record->group());
    groupSingleton()->resetCurrentIndex();
    QWizard::accept();
}

void StationWizard::writeGeneral()
{
    const QString code = protocols().value(m_general->protocolKey()).code;
    m_record->setProtocol(code);
    m_record->setName(wizardField(*this, "station_wizard.name"));
    m_record->setPlantNumber(wizardField(*this, "station_wizard.plantNumber"));
    m_record->setRtuCode(wizardField(*this, "station_wizard.rtuCode"));
    m_record->setScadaId(wizardField(*this, "station_wizard.scadaId"));
    m_record->setIec104T3(wizardField(*this, "station_wizard.iec104T3"));
    m_record->setGroup(wizardField(*this, "station_wizard.group"));
    // The RTU ID column carries one of the three, read back by protocol: the one the page showed
    // is stored and the others are cleared, since a stale one would take its place in the line.
    m_record->setType(0);
    m_record->setNodeNumber(0);
    m_record->setStationPassword(QString());
    switch (rtuIdPart(code)) {
    case RtuIdPart::NodeNumber:
        m_record->setNodeNumber(wizardField(*this, "station_wizard.nodeNumber").toInt());
        break;
    case RtuIdPart::Type:
        m_record->setType(qMax(0, wizardRow(*this, "station_wizard.type")));
        break;
    case RtuIdPart::Password:
        m_record->setStationPassword(wizardField(*this, "station_wizard.password"));
        break;
    }
    const int alarmCode = wizardRow(*this, "station_wizard.alarmcode");
    m_record->setAlarmCode(alarmCode < 1 ? QString() : QString::number(alarmCode));
}

void StationWizard::writeTemplate()
{
    const QString chosen = m_template->chosenTemplate();
    const QString current = m_record->templateName();
    const int point = current.indexOf(QLatin1Char('.'));
    // The stored name keeps its extension while its template stays chosen.
    if (point < 1 || current.left(point).compare(chosen, Qt::CaseInsensitive) != 0)
        m_record->setTemplateName(chosen);
}

void StationWizard::writeConnection()
{
    m_record->setPhoneNumber(wizardField(*this, "station_wizard.phoneNumber"));
    m_record->setConnectionType(
        transports().value(wizardRow(*this, "station_wizard.communicationType")).code);
    m_record->setDatabits(QString::number(wizardRow(*this, "station_wizard.databits") + 1));
    m_record->setParity(parityAt(wizardRow(*this, "station_wizard.parity")));
    m_record->setStopbits(QString::number(wizardRow(*this, "station_wizard.stopbits") + 1));
    m_record->setBaudrate(baudRateAt(wizardRow(*this, "station_wizard.baudrate")));
    m_record->setMaxConnectionTime(wizardField(*this, "station_wizard.connectionTime"));
    m_record->setInitString(wizardField(*this, "station_wizard.initString"));
    m_record->setXmlExport(wizardField(*this, "station_wizard.xmlExport"));
    m_record->setCommunicationWarning(wizardField(*this, "station_wizard.communicationWarning"));
    m_record->setCommunicationAlarm(wizardField(*this, "station_wizard.communicationAlarm"));
}

void StationWizard::writeAddress()
{
    // A new station has no address page: these fields are stored empty.
    if (!m_editMode) {
        for (auto setter : {&StationRecord::setBagId, &StationRecord::setStreet,
                            &StationRecord::setCity, &StationRecord::setZipCode,
                            &StationRecord::setPhotoName, &StationRecord::setOverviewTofName})
            (m_record->*setter)(QString());
        m_record->setPhoto({});
        m_record->setCoordinates({}, {});
        return;
    }
    m_record->setBagId(wizardField(*this, "station_wizard.bagId"));
    m_record->setStreet(wizardField(*this, "station_wizard.straatNaam"));
    m_record->setCity(wizardField(*this, "station_wizard.plaats"));
    m_record->setZipCode(wizardField(*this, "station_wizard.postcode"));
    m_record->setPhotoName(wizardField(*this, "station_wizard.fotoNaam"));
    m_record->setPhoto(m_photo);
    m_record->setOverviewTofName(wizardField(*this, "station_wizard.overviewTof"));
    m_record->setCoordinates(wizardField(*this, "station_wizard.latitude"),
                             wizardField(*this, "station_wizard.longitude"));
}
