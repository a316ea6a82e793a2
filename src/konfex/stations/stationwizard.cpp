// Copyright (c) Vistrel developers
#include "stations/stationwizard.h"

#include "data/labelconstants.h"
#include "data/stationfieldrules.h"
#include "data/stationrecord.h"
#include "lists/dialogstyle.h"
#include "stations/groupsingleton.h"
#include "stations/stationaddresspage.h"
#include "stations/stationautocollectpage.h"
#include "stations/stationconnectionpage.h"
#include "stations/stationgeneralpage.h"
#include "stations/stationtemplatepage.h"
#include "ui/dialogkeys.h"
#include "ui/qmymessagebox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSet>

namespace {
QString wizardField(const QWizard &wizard, const char *name)
{
    return wizard.field(QLatin1String(name)).toString();
}

int wizardRow(const QWizard &wizard, const char *name)
{
    return wizard.field(QLatin1String(name)).toInt();
}

/// The fields each page shows, without the wizard's prefix.
const QMap<int, QStringList> &pageFields()
{
    static const QMap<int, QStringList> fields = [] {
        const auto list = [](std::initializer_list<const char *> names) {
            QStringList texts;
            for (const char *name : names)
                texts << QStringLiteral("station_wizard.") + QLatin1String(name);
            return texts;
        };
        QMap<int, QStringList> map;
        map.insert(StationWizard::GeneralPage,
                   list({"protocol", "name", "plantNumber", "scadaId", "rtuCode", "iec104T3",
                         "group", "alarmcode", "type", "password", "nodeNumber"}));
        map.insert(StationWizard::TemplatePage, list({"template"}));
        map.insert(StationWizard::ConnectionPage,
                   list({"phoneNumber", "communicationType", "databits", "parity", "stopbits",
                         "baudrate", "connectionTime", "initString", "xmlExport",
                         "communicationWarning", "communicationAlarm"}));
        map.insert(StationWizard::AutoCollectPage,
                   list({"connectionTime1", "connectionTime2", "interval", "offset"}));
        map.insert(StationWizard::AddressPage,
                   list({"overviewTof", "bagId", "straatNaam", "postcode", "plaats", "latitude",
                         "longitude", "fotoNaam"}));
        return map;
    }();
    return fields;
}

/// A typed control of the wizard: its object name, its wizard field and its rule.
struct WizardTypedField
{
    const char *objectName;
    const char *field;
    fieldcheck::Rule rule;
};

QVector<WizardTypedField> wizardTypedFields()
{
    using fieldcheck::Rule;
    namespace shared = stationfieldrules;
    constexpr qint64 highestNodeNumber = 255;
    // "LOGGER" or up to 86400 seconds; the record's check reads the value.
    constexpr int longestT3 = 6;
    // "hh:mm", as the record's check wants it.
    constexpr int longestWarning = 5;
    // The field's input mask, "9999AA".
    constexpr int longestZipCode = 6;
    const auto tr = [](const char *text) { return StationWizard::tr(text); };
    const int longestText = fieldtable::longestText;
    return {
        {"leName", "station_wizard.name", shared::name(konfexlabels::fieldName)},
        {"lePlantNumber", "station_wizard.plantNumber",
         shared::plantNumber(konfexlabels::fieldPlantNumber)},
        {"leScadaId", "station_wizard.scadaId", shared::scadaId(konfexlabels::fieldScadaId)},
        {"leRtuCode", "station_wizard.rtuCode", Rule::text(konfexlabels::fieldPlantCode, -1)},
        {"lePassword", "station_wizard.password", shared::password(tr("Password"))},
        {"leNodeNumber", "station_wizard.nodeNumber",
         Rule::whole(tr("Node number"), 0, highestNodeNumber, false)},
        {"leIec104T3", "station_wizard.iec104T3", Rule::text(tr("IEC104 T3"), longestT3)},
        {"cbGroup", "station_wizard.group", shared::group(konfexlabels::fieldGroup)},
        {"lePhoneNumber", "station_wizard.phoneNumber", Rule::text(tr("Phone number"), -1)},
        {"leConnectionTime", "station_wizard.connectionTime",
         shared::maxConnectionTime(tr("Max. Connection time"))},
        {"leInitString", "station_wizard.initString",
         shared::initString(tr("Initialization string"))},
        {"leXmlExport", "station_wizard.xmlExport", Rule::text(tr("XML Export"), longestText)},
        {"leCommunicationWarning", "station_wizard.communicationWarning",
         Rule::text(tr("Communication Warning W1"), longestWarning)},
        {"leCommunicationAlarm", "station_wizard.communicationAlarm",
         Rule::text(tr("Communication Alarm W1xN"), -1)},
        {"leConnectionTime1", "station_wizard.connectionTime1",
         shared::collectTime(tr("Connection time 1"))},
        {"leConnectionTime2", "station_wizard.connectionTime2",
         shared::collectTime(tr("Connection time 2"))},
        {"leInterval", "station_wizard.interval", shared::interval(tr("Interval"))},
        {"leOffset", "station_wizard.offset", shared::offset(tr("Offset"))},
        {"leOverviewTof", "station_wizard.overviewTof", Rule::text(tr("Overview TOF"), -1)},
        {"leBagId", "station_wizard.bagId", Rule::text(tr("Bag Object ID"), -1)},
        {"leStreet", "station_wizard.straatNaam", Rule::text(tr("Streetname"), longestText)},
        {"leZipCode", "station_wizard.postcode", Rule::text(tr("Zipcode"), longestZipCode)},
        {"leCity", "station_wizard.plaats", Rule::text(tr("City"), longestText)},
        {"leLatitude", "station_wizard.latitude", shared::latitude(tr("Latitude"))},
        {"leLongitude", "station_wizard.longitude", shared::longitude(tr("Longitude"))},
        {"lePhotoName", "station_wizard.fotoNaam", Rule::text(tr("Photo"), longestText)},
    };
}

QSet<QString> lines(const QString &text)
{
    const QStringList all = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return QSet<QString>(all.cbegin(), all.cend());
}
} // namespace

StationWizard::StationWizard(const QMap<QString, QStringList> *templates, StationRecord *record,
                             const QStringList &groups, int number, QWidget *parent)
    : QWizard(parent)
    , StationWizardLists(groups)
    , m_recordNumber(number)
    , m_record(record)
    , m_original(record ? *record : StationRecord())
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
    if (m_editMode) {
        m_address = new StationAddressPage(groups, shown, &m_photo);
        setPage(AddressPage, m_address);
    }
    setStartId(GeneralPage);
    setWindowTitle(tr("Station Wizard"));
    setWizardStyle(ModernStyle);
    // Choice boxes drawn on the gradient come out black: they keep a plain background.
    setStyleSheet(konfex::dialogstyle::gradient() + konfex::dialogstyle::comboBoxes());
    buildTypedFields();
    // QWizard gives a page's first control the focus, a list it may be, and leaves what it
    // shows unselected: a name typed at once would go into the protocol list's search, and a
    // time typed over a prefilled one would be added to it. Queued: the wizard places its own
    // focus after telling of the page, and the first page before the window is shown.
    connect(
        this, &QWizard::currentIdChanged, this,
        [this] { dialogkeys::focusField(dialogkeys::firstTypingField(currentPage())); },
        Qt::QueuedConnection);
}

void StationWizard::buildTypedFields()
{
    for (const WizardTypedField &typed : wizardTypedFields()) {
        // The address page exists only for an existing station.
        QWidget *control = findChild<QWidget *>(QLatin1String(typed.objectName));
        if (!control)
            continue;
        m_typedFields.append({typed.rule, control});
        m_fieldOf.insert(control, QLatin1String(typed.field));
    }
}

QString StationWizard::typedProblems(const QWidget *page) const
{
    // The rows a protocol hides are not stored from; what the server sent is its own.
    return fieldtable::message(m_typedFields, [this, page](const fieldtable::Field &field) {
        return (!page || page->isAncestorOf(field.widget)) && !field.widget->isHidden() &&
               changed(m_fieldOf.value(field.widget).toLatin1().constData());
    });
}

bool StationWizard::validateCurrentPage()
{
    // Refused where it was typed: at the last page the administrator would have to go back
    // and look for it.
    if (const QString typed = typedProblems(currentPage()); !typed.isEmpty()) {
        QMyMessageBox::critical(this, tr("Konfex"),
                                tr("This page holds values that cannot be stored:\n\n") + typed);
        return false;
    }
    return QWizard::validateCurrentPage();
}

StationWizard::~StationWizard() = default;

void StationWizard::initializePage(int id)
{
    QWizard::initializePage(id);
    for (const QString &name : pageFields().value(id))
        m_shown.insert(name, field(name));
}

bool StationWizard::changed(const char *name) const
{
    if (!m_editMode)
        return true;
    const QString key = QLatin1String(name);
    const auto shown = m_shown.constFind(key);
    return shown != m_shown.cend() && field(key) != *shown;
}

void StationWizard::take(const char *name, void (StationRecord::*setter)(const QString &))
{
    if (!changed(name))
        return;
    QString text = wizardField(*this, name);
    // A number or a time passes its check without the blanks around it, and is stored so.
    for (const fieldtable::Field &typed : qAsConst(m_typedFields)) {
        if (m_fieldOf.value(typed.widget) == QLatin1String(name))
            text = fieldcheck::sentText(typed.rule, text);
    }
    (m_record->*setter)(text);
}

QComboBox *StationWizard::box(const char *objectName) const
{
    return findChild<QComboBox *>(QLatin1String(objectName));
}

QString StationWizard::choiceText(const char *objectName) const
{
    const QComboBox *choice = box(objectName);
    return choice ? choice->currentText() : QString();
}

void StationWizard::accept()
{
    if (!m_record)
        return;
    if (const QString typed = typedProblems(); !typed.isEmpty()) {
        QMyMessageBox::critical(
            this, tr("Konfex"),
            tr("The following errors encountered.\nThis station can't be enrolled\n\n") + typed);
        return;
    }
    m_record->setRecordNumber(m_recordNumber);
    writeGeneral();
    writeTemplate();
    writeConnection();
    take("station_wizard.connectionTime1", &StationRecord::setConnectionTime1);
    take("station_wizard.connectionTime2", &StationRecord::setConnectionTime2);
    take("station_wizard.interval", &StationRecord::setInterval);
    take("station_wizard.offset", &StationRecord::setOffset);
    writeAddress();

    QString errors;
    if (!m_record->validate(errors)) {
        // What the station held before is not the administrator's doing: only what he typed
        // keeps the wizard open.
        QString before;
        if (m_editMode && !m_original.validate(before)) {
            const QSet<QString> old = lines(before);
            QString fresh;
            for (const QString &line : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (!old.contains(line))
                    fresh += line + QLatin1Char('\n');
            }
            errors = fresh;
        }
    }
    if (!errors.isEmpty()) {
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
    if (changed("station_wizard.protocol"))
        m_record->setProtocol(protocols().value(m_general->protocolKey()).code);
    take("station_wizard.name", &StationRecord::setName);
    take("station_wizard.plantNumber", &StationRecord::setPlantNumber);
    take("station_wizard.rtuCode", &StationRecord::setRtuCode);
    take("station_wizard.scadaId", &StationRecord::setScadaId);
    take("station_wizard.iec104T3", &StationRecord::setIec104T3);
    take("station_wizard.group", &StationRecord::setGroup);
    if (changed("station_wizard.protocol") || changed("station_wizard.type") ||
        changed("station_wizard.nodeNumber") || changed("station_wizard.password")) {
        // The RTU ID column carries one of the three, read back by protocol: the one the page
        // showed is stored and the others are cleared, since a stale one would take its place
        // in the line.
        m_record->setType(0);
        m_record->setNodeNumber(0);
        m_record->setStationPassword(QString());
        switch (rtuIdPart(m_record->protocol())) {
        case RtuIdPart::NodeNumber:
            m_record->setNodeNumber(wizardField(*this, "station_wizard.nodeNumber").toInt());
            break;
        case RtuIdPart::Type: {
            const QVariant type = box("cbType")->currentData();
            m_record->setType(type.isValid() ? type.toInt()
                                             : qMax(0, wizardRow(*this, "station_wizard.type")));
            break;
        }
        case RtuIdPart::Password:
            m_record->setStationPassword(wizardField(*this, "station_wizard.password"));
            break;
        }
    }
    if (changed("station_wizard.alarmcode")) {
        const int row = wizardRow(*this, "station_wizard.alarmcode");
        const QString prefix = QStringLiteral("alarmcode ");
        const QString text = box("cbAlarmCode")->currentText();
        m_record->setAlarmCode(row < 1 || !text.startsWith(prefix) ? QString()
                                                                  : text.mid(prefix.size()));
    }
}

void StationWizard::writeTemplate()
{
    if (!changed("station_wizard.template"))
        return;
    const QString chosen = m_template->chosenTemplate();
    const QString current = m_record->templateName();
    const int point = current.indexOf(QLatin1Char('.'));
    // The stored name keeps its extension while its template stays chosen.
    if (point < 1 || current.left(point).compare(chosen, Qt::CaseInsensitive) != 0)
        m_record->setTemplateName(chosen);
}

void StationWizard::writeConnection()
{
    take("station_wizard.phoneNumber", &StationRecord::setPhoneNumber);
    if (changed("station_wizard.communicationType"))
        m_record->setConnectionType(
            transports().value(wizardRow(*this, "station_wizard.communicationType")).code);
    // The boxes list the values as the record stores them, and a value outside the list as a
    // row of its own.
    if (changed("station_wizard.databits"))
        m_record->setDatabits(choiceText("cbDatabits"));
    if (changed("station_wizard.parity"))
        m_record->setParity(choiceText("cbParity"));
    if (changed("station_wizard.stopbits"))
        m_record->setStopbits(choiceText("cbStopbits"));
    if (changed("station_wizard.baudrate"))
        m_record->setBaudrate(choiceText("cbBaudrate"));
    take("station_wizard.connectionTime", &StationRecord::setMaxConnectionTime);
    take("station_wizard.initString", &StationRecord::setInitString);
    take("station_wizard.xmlExport", &StationRecord::setXmlExport);
    take("station_wizard.communicationWarning", &StationRecord::setCommunicationWarning);
    take("station_wizard.communicationAlarm", &StationRecord::setCommunicationAlarm);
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
    take("station_wizard.bagId", &StationRecord::setBagId);
    take("station_wizard.straatNaam", &StationRecord::setStreet);
    take("station_wizard.plaats", &StationRecord::setCity);
    take("station_wizard.postcode", &StationRecord::setZipCode);
    take("station_wizard.fotoNaam", &StationRecord::setPhotoName);
    if (m_address && m_address->photoChosen())
        m_record->setPhoto(m_photo);
    take("station_wizard.overviewTof", &StationRecord::setOverviewTofName);
    if (changed("station_wizard.latitude") || changed("station_wizard.longitude"))
        m_record->setCoordinates(wizardField(*this, "station_wizard.latitude"),
                                 wizardField(*this, "station_wizard.longitude"));
}
