// Copyright (c) Vistrel developers
#include "editors/configstationproperties.h"
#include "ui_configstationproperties.h"

#include "editors/configstationeditor.h"
#include "editors/editorresources.h"
#include "editors/stationcolumns.h"
#include "editors/templatename.h"
#include "lists/dialogstyle.h"
#include "protocols/choicelist.h"
#include "protocols/iprotocol.h"
#include "protocols/itransport.h"
#include "records/keyvaluetext.h"
#include "records/latin1.h"
#include "ui/dialogkeys.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"

#include <QScopeGuard>

#include <iterator>

namespace konfex {

namespace {

using records::fromLatin1;
using records::toLatin1;

// Upper end of the codes fillChoiceLists offers. A stored code outside 1 to 99 has no entry of its
// own, so the box shows entry 0 for it.
constexpr int maxAlarmCode = 99;
// Item data of the blank first transport entry. Choosing that entry makes getConfigStation store
// this text as the communication device, not an empty one.
const char notUsed[] = "NOT_USED";

// Ties one option key to its label and edit through member pointers, so the same loop can hide,
// fill and read back each field. The key serves both the protocol's option map and the station's
// own options.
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

// The library and the station name the same setting differently, so both names are kept:
// transportChanged matches on key but reads the station by option. PPPADDRESS from the library,
// for instance, is read and stored as "PPP address".
struct TransportField
{
    const char *key;    ///< the library's key
    const char *option; ///< the station's option
    QLabel *Ui::ConfigStationProperties::*label;
    QLineEdit *Ui::ConfigStationProperties::*edit;
};

// transportChanged and getConfigStation both loop over this table, so a row added here is hidden,
// filled and written back without further code.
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

// A setting picked from a list. Its box shows the choice's text and carries the code as item data;
// the station stores the code under the same key.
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

// The column is an index into StationColumns::rules(), which ties the form's field to the rule the
// station list uses for the same value.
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

/// The two connection times the form shows, of the station's list of them.
const NumberField timeFields[] = {
    {&Ui::ConfigStationProperties::leConnectionTime1, StationColumns::CollectTime1},
    {&Ui::ConfigStationProperties::leConnectionTime2, StationColumns::CollectTime2},
};

// Codes go into the boxes as QString item data because the later findData calls search with a
// QString.
QString latin1Code(const std::string &code)
{
    return fromLatin1(code);
}

} // namespace

// The order matters. The choice lists are filled before the index signals are connected, since the
// first item added to an empty box already changes its index and would run the handlers without a
// station. setConfigStation comes after the lists, because it looks up the station's codes in
// them.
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
    // Cancel goes straight to reject, so a number that cannot be read does not keep the dialog
    // open the way it does through accept.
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

// Defined here because destroying the form object needs its complete type, which this file gets
// from the generated ui header.
ConfigStationProperties::~ConfigStationProperties() = default;

QString ConfigStationProperties::positionText() const
{
    return m_ui->lbXOfY->text();
}

// The position counts from 1, while table rows count from 0: row 2 of 5 stations shows as "3 / 5".
// The total comes from m_count, so a caller that adds a station must raise the count first.
void ConfigStationProperties::setPosition(int position)
{
    m_position = position;
    m_ui->lbXOfY->setText(QStringLiteral("%1 / %2").arg(position).arg(m_count));
}

void ConfigStationProperties::fillChoiceLists()
{
    // Code 0 means no alarm code of the station's own; getConfigStation turns it into an empty
    // option or leaves the option out. The following entries get the index equal to their code.
    m_ui->cbAlarmCode->addItem(tr("Use template setting (Default)"), 0);
    for (int code = 1; code <= maxAlarmCode; ++code)
        m_ui->cbAlarmCode->addItem(QStringLiteral("%1 %2").arg(tr("alarmcode")).arg(code), code);
    m_ui->cbGroup->addItems(m_groupNames);
    // Must stay the first entry: setConfigStation falls back to index 0 when the station's device
    // is not in the list.
    m_ui->cbTransportType->addItem(QString(), QString::fromLatin1(notUsed));
    for (const std::string &code : m_transport.availableTransports()) {
        const QString name = fromLatin1(m_transport.transportName(code));
        // When two transport codes share a name, only the first gets an entry. A station with the
        // other code is then shown as entry 0 and, once the server holds it, keeps its code until
        // the user changes the box.
        if (name.isEmpty() || m_ui->cbTransportType->findText(name, Qt::MatchExactly) >= 0)
            continue;
        m_ui->cbTransportType->addItem(name, latin1Code(code));
    }
    for (const std::string &code : m_protocol.availableProtocols()) {
        // One protocol can contribute several entries, each with its own code. The code stored
        // with the item is the entry's, not that of the protocol being listed.
        for (const PROTOCOLNAMES &entry : m_protocol.protocolNames(code)) {
            const QString name = fromLatin1(entry.name);
            if (entry.code.empty() || name.isEmpty() ||
                m_ui->cbProtocol->findText(name, Qt::MatchExactly) >= 0)
                continue;
            m_ui->cbProtocol->addItem(name, latin1Code(entry.code));
        }
    }
}

// Appends without clearing, so callers empty the box first; otherwise the choices of the previous
// protocol or transport would stay in it.
void ConfigStationProperties::addCodedItems(QComboBox *box, const std::string &value)
{
    for (const protocols::Choice &choice : protocols::parseChoices(fromLatin1(value)))
        box->addItem(choice.text, choice.code);
}

// An unknown code gives index -1 and an empty box. getConfigStation skips boxes at -1, so the
// station's stored value survives although the list cannot show it.
void ConfigStationProperties::selectCode(QComboBox *box, const QString &code)
{
    box->setCurrentIndex(box->findData(code));
}

// Loads a station into the form and makes it the baseline for later edits. m_station is set first
// because protocolChanged and transportChanged read the station's options from it, and the
// snapshot in m_shown is taken last.
void ConfigStationProperties::setConfigStation(const StationConfiguration &station)
{
    m_station = station;
    const StationConfiguration &s = m_station;
    Ui::ConfigStationProperties &ui = *m_ui;
    {
        // The signal comes only when the index really changes, so two stations with the same
        // protocol would leave the first one's options on the form. Blocking it and calling
        // protocolChanged directly runs the handler exactly once either way.
        const QSignalBlocker block(ui.cbProtocol);
        const int index = ui.cbProtocol->findData(fromLatin1(s.protocol()));
        ui.cbProtocol->setCurrentIndex(index >= 0 ? index : (ui.cbProtocol->count() ? 0 : -1));
    }
    protocolChanged(ui.cbProtocol->currentIndex());
    ui.leName->setText(s.name());
    int group = ui.cbGroup->findText(s.groupName(), Qt::MatchExactly);
    if (group < 0 && !s.groupName().isEmpty()) {
        // A group the list lacks is shown as the station holds it, and kept so.
        ui.cbGroup->setCurrentIndex(-1);
        ui.cbGroup->setEditText(s.groupName());
    } else {
        // Reached with an index of -1 only when the station has no group: the translated "Main" is
        // tried, then the first entry, and an empty list leaves nothing selected.
        if (group < 0)
            group = ui.cbGroup->findText(tr("Main"), Qt::MatchExactly);
        ui.cbGroup->setCurrentIndex(group >= 0 ? group : (ui.cbGroup->count() ? 0 : -1));
    }
    ui.lePlantNumber->setText(fromLatin1(s.stationId()));
    ui.leScadaId->setText(fromLatin1(s.scadaId()));
    ui.lePlantCode->setText(fromLatin1(s.option("Code")));
    int alarmIndex = 0;
    const QString alarmCode = fromLatin1(s.option("Alarmcode"));
    for (int i = 0; i < ui.cbAlarmCode->count(); ++i) {
        // Codes are compared as text, so "12" selects the entry with code 12, while "012", "150"
        // or an empty option match nothing and leave the default entry.
        if (QString::number(ui.cbAlarmCode->itemData(i).toInt()) == alarmCode) {
            alarmIndex = i;
            break;
        }
    }
    ui.cbAlarmCode->setCurrentIndex(alarmIndex);
    {
        const QSignalBlocker block(ui.cbTransportType);
        const int index = ui.cbTransportType->findData(fromLatin1(s.communicationDevice()));
        // The handler is called directly after this for the same reason as with the protocol: it
        // must run even when the index stays the same.
        ui.cbTransportType->setCurrentIndex(index >= 0 ? index : 0);
    }
    transportChanged(ui.cbTransportType->currentIndex());
    ui.leXMLExport->setText(fromLatin1(s.xmlExport()));
    // Each communication field edits the field of its own name.
    ui.leCommunicationWarningW1->setText(fromLatin1(s.communicationWarning()));
    ui.leCommunicationWarningW1xN->setText(fromLatin1(s.communicationAlarm()));
    ui.leMaxConnectionTime->setText(fromLatin1(s.maxCommunicationTime()));
    // The list may hold fewer than two times, so each index is checked before use. Times beyond
    // the second have no field here and are carried over by getConfigStation.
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
    // Has to follow the last field filled above. A field set after the snapshot would count as
    // changed by the user and be written to the station.
    m_shown.take(*this);
}

// Decides for getConfigStation whether a field may overwrite the station. With id 42 an untouched
// city is left alone; with the temporary id -3 every field counts, touched or not.
bool ConfigStationProperties::writes(const QWidget *field) const
{
    // A station the server holds keeps every field the user left alone; a new one takes what
    // the form proposes (the catalogue's defaults, the first template).
    return m_station.id() <= 0 || m_shown.changed(field);
}

// Returns the first field, in the order of numberFields, whose text breaks its column's rule, or
// nullptr. The refusal text is set only together with a returned field, so callers start with an
// empty string.
QLineEdit *ConfigStationProperties::refusedField(QString *refusal) const
{
    const QVector<fieldcheck::Rule> &rules = StationColumns::rules();
    for (int index = 0; index < int(std::size(numberFields)); ++index) {
        const NumberField &field = numberFields[index];
        QLineEdit *edit = (*m_ui).*field.edit;
        // Unchanged text is skipped, for new stations too, so an odd value that came with the
        // station does not stop the user from saving something else.
        if (!m_shown.changed(edit))
            continue;
        // Named as the dialog labels it.
        fieldcheck::Rule rule = rules.at(field.column);
        // The rule is a copy, so giving it the dialog's caption leaves the shared table of column
        // rules as it was.
        rule.field = fieldtable::captionOf(edit);
        if (QString problem = fieldtable::refusal({rule, edit}); !problem.isEmpty()) {
            *refusal = problem;
            return edit;
        }
    }
    return nullptr;
}

// The same check as refuseTyped, but it only reports: no message box, no change of tab or focus.
// An empty result means nothing is refused.
QString ConfigStationProperties::typedProblem() const
{
    QString refusal;
    refusedField(&refusal);
    return refusal;
}

// True means the user was told and the caller must stop. Accepting, moving, adding and duplicating
// all ask this first, because getConfigStation converts the text without refusing anything.
bool ConfigStationProperties::refuseTyped()
{
    QString problem;
    QLineEdit *field = refusedField(&problem);
    if (!field)
        return false;
    // The field is shown, on its tab, and ready to be typed over once the box is closed.
    QTabWidget *tabs = m_ui->tabWidget;
    // The field sits somewhere inside a tab page, not directly in the tab widget, hence the
    // ancestor test to find its page.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (tabs->widget(tab)->isAncestorOf(field))
            tabs->setCurrentIndex(tab);
    }
    QMyMessageBox::critical(this, tr("Konfex"), problem);
    dialogkeys::focusField(field);
    return true;
}

// Only guards the closing. The values are not copied here; they leave the form when
// getConfigStation is called.
void ConfigStationProperties::accept()
{
    if (!refuseTyped())
        QDialog::accept();
}

// Rebuilds the protocol's part of the form from the box's current entry; the index argument is
// ignored. Fields are refilled from m_station, so text typed for a protocol is gone after
// switching away and back, unless it had already been taken into the station.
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
    // What the rules put into the fields is the program's, not the user's: a default shown in
    // an empty option is stored only once the user changes it.
    const auto shown = qScopeGuard([this, &ui] {
        // Running this in a scope guard covers every return below, including the early ones, and
        // only after the fields have their final text.
        for (const OptionField &field : protocolFields)
            m_shown.retake(ui.*field.edit);
        m_shown.retake(ui.cbType);
        // The chosen template is remembered as a row number; getConfigStation compares it with the
        // current row to see whether the user picked another one.
        m_shownTemplateRow = ui.lwTemplates->currentRow();
    });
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
            // The station's own value goes first and the catalogue's default only fills a gap. For
            // a new station that default is stored as well, since writes() accepts every field of
            // it.
            edit->setText(fromLatin1(m_station.option(key)));
            if (edit->text().isEmpty())
                edit->setText(fromLatin1(value));
        }
        if (key == "TYPE") {
            ui.lbType->show();
            ui.cbType->show();
            // For TYPE the option's value is a list of choices, not a default text, so it fills
            // the box and only the station's option selects an entry.
            addCodedItems(ui.cbType, value);
            selectCode(ui.cbType, fromLatin1(m_station.option("TYPE")));
        }
    }
    ui.lwTemplates->clear();
    // Templates are listed by protocol code. A protocol without a list of its own gets the one
    // under CSV, and if that is absent too the list stays empty.
    const QStringList templates = m_templates.contains(code)
                                      ? m_templates.value(code)
                                      : m_templates.value(QStringLiteral("CSV"));
    ui.lwTemplates->addItems(templates);
    const QString wanted = fromLatin1(m_station.templateName());
    if (wanted.isEmpty()) {
        if (ui.lwTemplates->count() > 0)
            ui.lwTemplates->setCurrentRow(0);
        return;
    }
    // Cleared first so that a template name matching no entry leaves nothing selected.
    // getConfigStation then finds no current item and keeps the stored name.
    ui.lwTemplates->setCurrentRow(-1);
    for (int row = 0; row < ui.lwTemplates->count(); ++row) {
        if (templatename::selects(wanted, ui.lwTemplates->item(row)->text())) {
            ui.lwTemplates->setCurrentRow(row);
            break;
        }
    }
}

// Works like protocolChanged for the transport: everything is hidden and cleared, then the fields
// named by the transport's options are shown and filled from m_station.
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
    const auto shown = qScopeGuard([this, &ui] {
        // Makes the texts and choices just filled in the new baseline, so a default shown for an
        // existing station is not mistaken for an edit.
        m_shown.retake(ui.leConnectionAddress);
        for (const TransportField &field : transportTextFields)
            m_shown.retake(ui.*field.edit);
        for (const TransportChoice &choice : transportChoices)
            m_shown.retake(ui.*choice.box);
    });
    if (ui.cbTransportType->currentIndex() < 0)
        return;
    const QString code = ui.cbTransportType->currentData().toString();
    for (const auto &[key, value] : m_transport.options(toLatin1(code))) {
        if (key == "CONNECTIONADDRESS") {
            ui.lbConnectionAddress->show();
            ui.leConnectionAddress->show();
            // The address is a field of the station itself, not one of its named options, which is
            // why it is handled outside the tables.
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
            // Unlike the text fields, a choice gets no default: when the station has no matching
            // code the box stays empty until the user picks an entry.
            selectCode(box, fromLatin1(m_station.option(key)));
        }
    }
}

// Starts from a copy of m_station, so whatever the form does not show, such as tags and telegrams,
// is passed on. The caller may pass m_station itself, as moveSelection does; the stored template
// name and times are therefore read before their setters run.
bool ConfigStationProperties::getConfigStation(StationConfiguration &out) const
{
    const Ui::ConfigStationProperties &ui = *m_ui;
    out = m_station;
    const auto text = [&ui](QLineEdit *Ui::ConfigStationProperties::*edit) {
        return toLatin1((ui.*edit)->text());
    };
    // A typed number goes as the station list holds and sends it: without the blanks around
    // it, so that " 7 " over "7" stays no edit there.
    const auto number = [&ui](QLineEdit *Ui::ConfigStationProperties::*edit, int column) {
        return fieldcheck::sentText(StationColumns::rules().at(column), (ui.*edit)->text());
    };
    // A protocol or transport the list lacks is shown as the first entry: the station keeps
    // its own until the user picks one.
    if (ui.cbProtocol->currentIndex() >= 0 && writes(ui.cbProtocol))
        out.setProtocol(toLatin1(ui.cbProtocol->currentData().toString()));
    // Looked up after setProtocol so that the newly chosen protocol decides which options are
    // written. Without a protocol the option fields are skipped.
    IProtocol *protocol = out.protocol().empty() ? nullptr : m_protocol.protocol(out.protocol());
    if (writes(ui.leName))
        out.setName(fromLatin1(text(&Ui::ConfigStationProperties::leName)));
    // The group box can be typed into, which changes its line edit without changing the index, so
    // both are asked. An emptied group becomes the translated "Main".
    if (writes(ui.cbGroup) || writes(ui.cbGroup->lineEdit())) {
        const QString group = ui.cbGroup->currentText();
        out.setGroupName(group.isEmpty() ? tr("Main") : group);
    }
    if (writes(ui.lePlantNumber))
        out.setStationId(text(&Ui::ConfigStationProperties::lePlantNumber));
    if (writes(ui.leScadaId))
        out.setScadaId(
            toLatin1(number(&Ui::ConfigStationProperties::leScadaId, StationColumns::ScadaId)));
    if (writes(ui.lePlantCode))
        out.setStationParam("Code", text(&Ui::ConfigStationProperties::lePlantCode));
    if (protocol) {
        const protocols::OptionMap written = protocol->stationOptions();
        for (const OptionField &field : protocolFields) {
            // Only options the protocol lists as its station options are written. Values the
            // station holds for another protocol are not removed here.
            if (written.count(field.key) && writes(ui.*field.edit))
                out.setStationParam(field.key, text(field.edit));
        }
        if (written.count("TYPE") && ui.cbType->currentIndex() >= 0 && writes(ui.cbType))
            out.setStationParam("TYPE", toLatin1(ui.cbType->currentData().toString()));
    }
    // While the entry the station's own name selects stays chosen, the name stays as stored
    // ("GEMAAL.CSV" for the entry GEMAAL): the enrolment then keeps the station's tags.
    const QString storedTemplate = fromLatin1(m_station.templateName());
    // Besides the name test, an existing station needs a row other than the one first shown. If
    // its name matched no entry, the shown row was -1, so picking row 2 stores that entry's text.
    if (const QListWidgetItem *item = ui.lwTemplates->currentItem();
        item && !templatename::selects(storedTemplate, item->text()) &&
        (m_station.id() <= 0 || ui.lwTemplates->currentRow() != m_shownTemplateRow))
        out.setTemplateName(toLatin1(item->text()));
    if (writes(ui.cbAlarmCode)) {
        const int alarm = ui.cbAlarmCode->currentData().toInt();
        // Choosing the default over a stored "12" writes an empty option. When the station had no
        // code, nothing is written, so no empty option appears on it.
        if (alarm > 0 || !out.option("Alarmcode").empty())
            out.setStationParam("Alarmcode", alarm > 0 ? std::to_string(alarm) : std::string());
    }
    if (ui.cbTransportType->currentIndex() >= 0 && writes(ui.cbTransportType))
        out.setCommunicationDevice(toLatin1(ui.cbTransportType->currentData().toString()));
    // Uses the device just set above, so the fields follow the new transport; a code without a
    // transport skips them all.
    if (ITransport *transport = m_transport.transport(out.communicationDevice())) {
        const protocols::OptionMap written = transport->transportOptions();
        if (written.count("CONNECTIONADDRESS") && writes(ui.leConnectionAddress))
            out.setConnectionAddress(text(&Ui::ConfigStationProperties::leConnectionAddress));
        for (const TransportChoice &choice : transportChoices) {
            const QComboBox *box = ui.*choice.box;
            // A box at -1 has no item data and would store an empty code over the station's value.
            if (written.count(choice.key) && box->currentIndex() >= 0 && writes(box))
                out.setStationParam(choice.key, toLatin1(box->currentData().toString()));
        }
        for (const TransportField &field : transportTextFields) {
            // Whether the transport has the setting is asked by the library's key, but the value
            // is stored under the station's option name.
            if (written.count(field.key) && writes(ui.*field.edit))
                out.setStationParam(field.option, text(field.edit));
        }
    }
    if (writes(ui.leXMLExport))
        out.setXmlExport(text(&Ui::ConfigStationProperties::leXMLExport));
    if (writes(ui.leCommunicationWarningW1))
        out.setCommunicationWarning(text(&Ui::ConfigStationProperties::leCommunicationWarningW1));
    if (writes(ui.leCommunicationWarningW1xN))
        out.setCommunicationAlarm(text(&Ui::ConfigStationProperties::leCommunicationWarningW1xN));
    if (writes(ui.leMaxConnectionTime))
        out.setMaxCommunicationTime(toLatin1(number(
            &Ui::ConfigStationProperties::leMaxConnectionTime, StationColumns::MaxConnectionTime)));
    if (writes(ui.leConnectionTime1) || writes(ui.leConnectionTime2)) {
        // The two fields replace the first two times; a third one stays.
        std::vector<int> times;
        for (const NumberField &field : timeFields) {
            // An empty field adds no entry instead of a 0. With 360, 720 and 1080 stored and the
            // first field emptied, the list becomes 720 and 1080, so the remaining times move up.
            if (const QString time = number(field.edit, field.column); !time.isEmpty())
                times.push_back(records::timeTextToMinutes(toLatin1(time)));
        }
        const std::vector<int> &before = m_station.dataCollectTimes();
        for (std::size_t i = 2; i < before.size(); ++i)
            times.push_back(before[i]);
        out.setDataCollectTimes(times);
    }
    // toInt gives 0 for text it cannot read, so refuseTyped has to run before this method.
    if (writes(ui.leInterval))
        out.setInterval(ui.leInterval->text().trimmed().toInt());
    if (writes(ui.leOffset))
        out.setOffset(ui.leOffset->text().trimmed().toInt());
    if (writes(ui.leBagObjectId))
        out.setBagId(text(&Ui::ConfigStationProperties::leBagObjectId));
    if (writes(ui.leStreetName))
        out.setAddress(ui.leStreetName->text());
    if (writes(ui.leZipCode))
        out.setPostalCode(ui.leZipCode->text());
    if (writes(ui.leCity))
        out.setCity(ui.leCity->text());
    if (writes(ui.leLatitude))
        out.setLatitude(
            toLatin1(number(&Ui::ConfigStationProperties::leLatitude, StationColumns::Latitude)));
    if (writes(ui.leLongitude))
        out.setLongitude(
            toLatin1(number(&Ui::ConfigStationProperties::leLongitude, StationColumns::Longitude)));
    if (writes(ui.leOverviewTof))
        out.setOverviewTofName(ui.leOverviewTof->text());
    if (writes(ui.lePhoto))
        out.setPicture(ui.lePhoto->text());
    return true;
}

// Stores the form in the current station's row, then loads the neighbouring row; step is -1 or 1.
// At either end of the list it returns before storing, and the edits simply stay in the form.
void ConfigStationProperties::moveSelection(int step)
{
    if (!m_editor || refuseTyped())
        return;
    int row = 0;
    m_editor->findStationRow(m_station, row);
    const int target = row + step;
    if (target < 0 || target >= m_count)
        return;
    // Must come before setConfigStation below, which replaces both m_station and the form's
    // contents.
    getConfigStation(m_station);
    // A row beyond the table's last one cannot be filled, so the station goes in through
    // upsertStation.
    if (row >= m_editor->rowCount())
        m_editor->upsertStation(m_station);
    else
        m_editor->fillRow(row, m_station);
    StationConfiguration next;
    // When the target row cannot be read the form stays on the current station, whose values are
    // already in the table.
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

// Puts the current station in the table, then opens the form on an empty one. The new station gets
// its row only when a later step stores it, yet m_count already includes it.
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
    // An id below zero marks the station as new, so the defaults the form proposes are stored with
    // it even if the user touches nothing.
    fresh.setId(id);
    setConfigStation(fresh);
    ++m_count;
    setPosition(m_count);
}

// Copies what the form shows now, unsaved edits included, into a new station that gets its row at
// once. The edits go to the copy; the row of the original is not written here.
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
    // Set before upsertStation, because a copy still carrying the original's id would be taken for
    // the original.
    copy.setId(id);
    // A copy is a new station: it has no tags or telegrams of its own yet.
    copy.tags().clear();
    copy.setTelegrams({});
    // The fields already show the copy's values, so setConfigStation is not needed. The older
    // snapshot does no harm to saving either, as the negative id makes writes() accept every
    // field.
    m_station = copy;
    m_editor->upsertStation(m_station);
    ++m_count;
    setPosition(m_count);
}

} // namespace konfex
