// Copyright (c) Vistrel developers
#include "stations/stationgeneralpage.h"

#include "data/stationrecord.h"
#include "data/labelconstants.h"
#include "stations/groupsingleton.h"
#include "ui/storedfield.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Maximum width in pixels for the three number boxes, the password, the node number and IEC104 T3;
// the name box is not limited.
constexpr int narrowWidth = 50;
constexpr int longestGroupPath = 30;
} // namespace

// Builds the rows and registers them as wizard fields, but leaves the combo boxes empty until
// initializePage fills them. The record is kept as a pointer and read again each time the page is
// initialised, so it must outlive the page.
StationGeneralPage::StationGeneralPage(const QStringList &groups, int number,
                                       const StationRecord *record, QWidget *parent)
    : QWizardPage(parent)
    , StationWizardLists(groups)
    , m_record(record)
    , m_form(new QFormLayout(this))
{
    setTitle(tr("General"));
    using namespace konfexlabels;
    m_protocol = new QComboBox(this);
    m_protocol->setObjectName(QStringLiteral("cbProtocol"));
    m_form->addRow(fieldProtocol, m_protocol);
    // QWizard reads a combo box through its current index, so this field gives a row number;
    // protocolKey gives the key behind that row.
    registerField(QStringLiteral("station_wizard.protocol"), m_protocol);
    // The trailing asterisk makes the field mandatory: the page counts as incomplete while the box
    // still holds the text it started with, here an empty one.
    m_name = addLine(fieldName, "leName", QStringLiteral("station_wizard.name*"), false);
    m_plantNumber =
        addLine(fieldPlantNumber, "lePlantNumber", QStringLiteral("station_wizard.plantNumber"),
                true);
    m_scadaId = addLine(fieldScadaId, "leScadaId", QStringLiteral("station_wizard.scadaId"), true);
    m_rtuCode = addLine(fieldPlantCode, "leRtuCode", QStringLiteral("station_wizard.rtuCode"), true);

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbType"));
    registerField(QStringLiteral("station_wizard.type"), m_type);
    m_typeRow = addOptionalRow(tr("Type"), m_type);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("lePassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaximumWidth(narrowWidth);
    registerField(QStringLiteral("station_wizard.password"), m_password);
    m_passwordRow = addOptionalRow(tr("Password"), m_password);
    m_nodeNumber = new QLineEdit(this);
    m_nodeNumber->setObjectName(QStringLiteral("leNodeNumber"));
    m_nodeNumber->setMaximumWidth(narrowWidth);
    registerField(QStringLiteral("station_wizard.nodeNumber"), m_nodeNumber);
    m_nodeNumberRow = addOptionalRow(tr("Node number"), m_nodeNumber);
    m_iec104T3 = new QLineEdit(this);
    m_iec104T3->setObjectName(QStringLiteral("leIec104T3"));
    m_iec104T3->setMaximumWidth(narrowWidth);
    registerField(QStringLiteral("station_wizard.iec104T3"), m_iec104T3);
    m_iec104T3Row = addOptionalRow(tr("IEC104 T3"), m_iec104T3);

    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("cbGroup"));
    // This must come before lineEdit() is used below, because a combo box that is not editable has
    // no line edit and returns null.
    m_group->setEditable(true);
    // A typed path stays in the edit box and is not added to the list of groups when Enter is
    // pressed.
    m_group->setInsertPolicy(QComboBox::NoInsert);
    m_group->lineEdit()->setMaxLength(longestGroupPath);
    m_form->addRow(fieldGroup, m_group);
    // The text, not the row: a typed path is what the station gets.
    registerField(QStringLiteral("station_wizard.group"), m_group, "currentText",
                  SIGNAL(currentTextChanged(QString)));
    m_alarmCode = new QComboBox(this);
    m_alarmCode->setObjectName(QStringLiteral("cbAlarmCode"));
    m_form->addRow(fieldAlarmCode, m_alarmCode);
    registerField(QStringLiteral("station_wizard.alarmcode"), m_alarmCode);

    // The same number is proposed in all three boxes; showRecord replaces it when the page has a
    // record.
    const QString numberText = QString::number(number);
    for (QLineEdit *box : {m_plantNumber, m_scadaId, m_rtuCode})
        box->setText(numberText);
    groupSingleton()->resetCurrentIndex();
    // Connected before any protocol is added, because the first item added in initializePage must
    // already trigger protocolChanged and so fill the type list. qOverload selects the signal that
    // carries the row.
    connect(m_protocol, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &StationGeneralPage::protocolChanged);
}

// Adds a text row that is always visible. The field name is handed to registerField unchanged, so
// an asterisk at its end keeps its meaning.
QLineEdit *StationGeneralPage::addLine(const QString &label, const char *objectName,
                                       const QString &field, bool narrow)
{
    auto *line = new QLineEdit(this);
    line->setObjectName(QLatin1String(objectName));
    if (narrow)
        line->setMaximumWidth(narrowWidth);
    m_form->addRow(label, line);
    registerField(field, line);
    return line;
}

// Creates the caption itself instead of leaving it to the form, so that caption and input can be
// shown and hidden as a pair. Both start hidden until protocolChanged shows them; registering the
// field is left to the caller.
StationGeneralPage::OptionalRow StationGeneralPage::addOptionalRow(const QString &label,
                                                                   QWidget *input)
{
    auto *caption = new QLabel(label, this);
    m_form->addRow(caption, input);
    caption->hide();
    input->hide();
    return {caption, input};
}

// QWizard calls this before it shows the page, and again after a restart. The boxes are therefore
// emptied first, or their rows would be doubled, and showRecord comes last because it selects
// among rows that must already be there.
void StationGeneralPage::initializePage()
{
    for (QComboBox *box : {m_protocol, m_type, m_group, m_alarmCode})
        box->clear();
    // Filling selects the first row, which shows that protocol's rows.
    for (auto it = protocols().cbegin(); it != protocols().cend(); ++it)
        m_protocol->addItem(it->displayName, it.key());
    m_group->addItems(groups());
    m_alarmCode->addItems(alarmCodeList());
    if (m_record)
        showRecord();
}

// Needs a record, which initializePage checks. The protocol is set first because changing it runs
// protocolChanged, which empties and refills the type list; a type selected earlier would be lost.
void StationGeneralPage::showRecord()
{
    // The rows carry the protocol's key while the record stores its code, so each key is looked up
    // to compare codes. The first match wins, and -1 means no row has the code.
    const int protocolRow = [this] {
        for (int row = 0; row < m_protocol->count(); ++row) {
            if (protocols().value(m_protocol->itemData(row).toString()).code
                == m_record->protocol())
                return row;
        }
        return -1;
    }();
    // A record with an empty protocol that matches no row takes neither branch, and the first row
    // stays selected.
    if (protocolRow >= 0) {
        // Selecting row 0 again sends no signal, which does no harm: filling the list has already
        // run protocolChanged for it.
        m_protocol->setCurrentIndex(protocolRow);
    } else if (!m_record->protocol().isEmpty()) {
        // A protocol the list lacks is shown as its code and kept unless another is chosen.
        m_protocol->addItem(m_record->protocol(), QString());
        m_protocol->setCurrentIndex(m_protocol->count() - 1);
    }
    m_plantNumber->setText(m_record->plantNumber());
    storedfield::fill(m_name, m_record->name()); // whole: stored names may be longer
    m_scadaId->setText(m_record->scadaId());
    m_rtuCode->setText(m_record->rtuCode());
    m_iec104T3->setText(m_record->iec104T3());
    storedfield::fill(m_group, m_record->group());
    // Alarm rows are found by their whole text, so code 3 looks for "alarmcode 3". A code without
    // a row gets one of its own and is not swapped for another.
    const QString alarmText = QStringLiteral("alarmcode %1").arg(m_record->alarmCode());
    int alarmRow = m_alarmCode->findText(alarmText, Qt::MatchExactly);
    if (alarmRow < 0 && !m_record->alarmCode().isEmpty()) {
        m_alarmCode->addItem(alarmText);
        alarmRow = m_alarmCode->count() - 1;
    }
    // An empty code without a row leaves alarmRow at -1, which becomes the first row here.
    m_alarmCode->setCurrentIndex(qMax(0, alarmRow));
    int typeRow = m_type->findData(m_record->type());
    // A protocol without types keeps its list empty. Where there are types but not the stored one,
    // its bare number is added as a row so that it stays selected.
    if (m_type->count() > 0 && typeRow < 0) {
        m_type->addItem(QString::number(m_record->type()), m_record->type());
        typeRow = m_type->count() - 1;
    }
    if (typeRow >= 0)
        m_type->setCurrentIndex(typeRow);
    m_nodeNumber->setText(QString::number(m_record->nodeNumber()));
    m_password->setText(m_record->stationPassword());
}

// Also empty for a stored protocol that the list lacks, because showRecord adds that row with
// empty data.
QString StationGeneralPage::protocolKey() const
{
    return m_protocol->currentData().toString();
}

// Runs for the first row filled, for each later change of row, and with -1 when a filled list is
// cleared, which reads as an empty key. Rows it hides keep their text; only the types are rebuilt.
void StationGeneralPage::protocolChanged(int row)
{
    const QString key = m_protocol->itemData(row).toString();
    m_type->clear();
    const ProtocolFields fields = protocolFields().value(key);
    const auto show = [](const OptionalRow &optional, bool visible) {
        optional.label->setVisible(visible);
        optional.input->setVisible(visible);
    };
    show(m_typeRow, fields.showType);
    show(m_passwordRow, fields.showPassword);
    show(m_nodeNumberRow, fields.showNodeNumber);
    show(m_iec104T3Row, fields.showIec104T3);
    const QMap<int, QString> types = stationTypes().value(key);
    // Each row carries its type number as data, which showRecord searches for. The map is sorted,
    // so the lowest number comes first and is selected at the start.
    for (auto it = types.cbegin(); it != types.cend(); ++it)
        m_type->addItem(it.value(), it.key());
}
