// Copyright (c) Vistrel developers
#include "lists/tagproperties.h"
#include "ui_tagproperties.h"

#include "lists/readabletabs.h"
#include "lists/tageditor.h"

#include "ui/qmymessagebox.h"

namespace {
using Field = TagRecord::Field;
using Form = Ui::TagProperties;

// The rows the dialog may commit before it looks for a free one.
constexpr int committedRowBound = 1024;
const QString noCombine = QStringLiteral("N");

struct TextField
{
    QLineEdit *Form::*edit;
    Field field;
};
struct FlagField
{
    QCheckBox *Form::*box;
    Field field;
};

const TextField identificationFields[] = {
    {&Form::leItem, Field::Item},           {&Form::leSubItem, Field::SubItem},
    {&Form::leDescription, Field::Description}, {&Form::leRTUAddress, Field::RtuAddress},
    {&Form::leTrendAddress, Field::DatadrumAddress}, {&Form::leRTULabel, Field::RtuLabel}};

const TextField scalingFields[] = {
    {&Form::leRTUMin, Field::RtuMin},         {&Form::leRTUMax, Field::RtuMax},
    {&Form::leHMIMin, Field::HmiMin},         {&Form::leHMIMax, Field::HmiMax},
    {&Form::leSCADAMin, Field::WvkMin},       {&Form::leSCADAMax, Field::WvkMax},
    {&Form::leDecimals, Field::Decimals},     {&Form::leSCADAAddress, Field::WvkAddress},
    {&Form::leActualValue, Field::RawRtuValue}, {&Form::leHMIValue, Field::HmiValue},
    {&Form::leHGRValue, Field::HgrValue},     {&Form::leUnits, Field::Unit},
    {&Form::leReportColumn, Field::ReportNr}, {&Form::leOffset, Field::HoursDaySegment}};

const FlagField reportFlags[] = {{&Form::cbDay, Field::DayReport},
                                 {&Form::cbWeek, Field::WeekReport},
                                 {&Form::cbMonth, Field::MonthReport},
                                 {&Form::cbYear, Field::YearReport},
                                 {&Form::cbPrintInReport, Field::VisibleInReport}};

const FlagField alarmFlags[] = {{&Form::cbLocalAlarm, Field::LocalAlarm},
                                {&Form::cbCentralAlarm, Field::CentralAlarm},
                                {&Form::cbInverseAlarm, Field::AlarmPolarity},
                                {&Form::cbLocalEvent, Field::LocalEvent},
                                {&Form::cbCentralEvent, Field::CentralEvent}};
const FlagField printerFlags[] = {{&Form::cbPrinter1, Field::AlarmPrintRtuA},
                                  {&Form::cbPrinter2, Field::AlarmPrintRtuB},
                                  {&Form::cbPrinter3, Field::AlarmPrintRtuC}};

const TextField alarmTexts[] = {{&Form::leCode, Field::AlarmCode}};
const TextField alarmTypeText[] = {{&Form::leAlarmType, Field::AlarmType}};

const TextField extraFields[] = {
    {&Form::leAcceptMin, Field::BorderMin},    {&Form::leAcceptMax, Field::BorderMax},
    {&Form::leAcceptDelta, Field::FluctMax},   {&Form::leRefStation, Field::RefRtu},
    {&Form::leRefItem, Field::RefItem},        {&Form::leRefSubItem, Field::RefSubItem},
    {&Form::leRefDelta, Field::RefFluct},      {&Form::leSendVerification, Field::ReferenceAddress},
    {&Form::leDataType, Field::DataType2},     {&Form::leDataDescription, Field::DataDescription},
    {&Form::leExtra1, Field::Extra1},          {&Form::leW5, Field::TgW5},
    {&Form::leW6, Field::TgW6},                {&Form::leW7, Field::TgW7},
    {&Form::leDecisionHKV, Field::DecisionHkv}, {&Form::leDigital0, Field::Digital0},
    {&Form::leDigital1, Field::Digital1},      {&Form::leGegType, Field::DataType}};

bool isSet(const QString &flag)
{
    return flag.toInt() > 0;
}
} // namespace

TagProperties::TagProperties(const TagRecord &tag, int row, int rowCount, TagEditor *editor)
    : QDialog(editor)
    , m_ui(std::make_unique<Ui::TagProperties>())
    , m_editor(editor)
    , m_currentRow(row)
    , m_rowCount(rowCount)
{
    m_ui->setupUi(this);
    makeTabsReadable(m_ui->tabWidget);
    m_working.assign(tag);
    showPosition();
    m_ui->cbDataType->addItems({tr("String"), tr("Value")});
    m_ui->cbAccess->addItems({tr("Read/Write"), tr("Read Only")});
    const std::pair<const char *, const char *> combines[] = {
        {"", "N"},          {QT_TR_NOOP("Minimize"), "I"}, {QT_TR_NOOP("Maximize"), "A"},
        {QT_TR_NOOP("Average"), "G"}, {QT_TR_NOOP("Totalize"), "T"}, {QT_TR_NOOP("Time"), "Q"},
        {QT_TR_NOOP("StartCount"), "S"}};
    for (const auto &[text, code] : combines)
        m_ui->cbCombineTrend->addItem(*text ? tr(text) : QString(), QLatin1String(code));
    loadTag(tag);
    connect(m_ui->moveDownButton, &QPushButton::clicked, this, &TagProperties::moveSelectionDown);
    connect(m_ui->moveUpButton, &QPushButton::clicked, this, &TagProperties::moveSelectionUp);
    connect(m_ui->newButton, &QPushButton::clicked, this, &TagProperties::addNewTagItem);
    connect(m_ui->duplicateButton, &QPushButton::clicked, this, &TagProperties::duplicateTagItem);
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TagProperties::~TagProperties() = default;

void TagProperties::showPosition()
{
    m_ui->lbXOfY->setText(QStringLiteral("%1 / %2").arg(m_currentRow).arg(m_rowCount));
}

void TagProperties::loadTag(const TagRecord &tag)
{
    const auto showTexts = [&](const auto &fields) {
        for (const TextField &text : fields)
            (m_ui.get()->*text.edit)->setText(tag.field(text.field));
    };
    const auto showFlags = [&](const auto &fields) {
        for (const FlagField &flag : fields)
            (m_ui.get()->*flag.box)->setChecked(isSet(tag.field(flag.field)));
    };
    showTexts(identificationFields);
    showTexts(scalingFields);
    showTexts(alarmTexts);
    showTexts(alarmTypeText);
    showTexts(extraFields);
    m_ui->teExtra2->setPlainText(tag.extra2());
    showFlags(reportFlags);
    showFlags(alarmFlags);
    showFlags(printerFlags);

    const QString dataType = tag.hmiMin().startsWith(QLatin1Char('\'')) ? tr("String") : tr("Value");
    if (const int index = m_ui->cbDataType->findText(dataType); index >= 0)
        m_ui->cbDataType->setCurrentIndex(index);
    const QString access = tag.setpoint().toInt() < 1 ? tr("Read Only") : tr("Read/Write");
    if (const int index = m_ui->cbAccess->findText(access); index >= 0)
        m_ui->cbAccess->setCurrentIndex(index);

    QRadioButton *const priorities[] = {m_ui->rbNoPrio, m_ui->rbPrio1, m_ui->rbPrio2,
                                        m_ui->rbPrio3, m_ui->rbPrio4};
    const int priority = tag.alarmPriority().toInt();
    priorities[priority >= 1 && priority <= 4 ? priority : 0]->setChecked(true);

    const QString combine = tag.sumDivide().trimmed();
    const QString code = combine.size() == 2 ? combine.mid(1) : noCombine;
    int item = m_ui->cbCombineTrend->findData(code, Qt::UserRole, Qt::MatchExactly);
    if (item < 0)
        item = m_ui->cbCombineTrend->findData(noCombine);
    m_ui->cbCombineTrend->setCurrentIndex(item);
    if (isSet(combine.left(1)))
        m_ui->rbAdding->setChecked(true);
    else
        m_ui->rbAveraging->setChecked(true);
}

bool TagProperties::storeTag(TagRecord &target)
{
    if (m_working.recordNr() != target.recordNr()) {
        target.setRecordNr(QString::number(m_currentRow));
        m_working.assign(target);
    }
    const auto storeTexts = [&](const auto &fields) {
        for (const TextField &text : fields)
            target.setField(text.field, (m_ui.get()->*text.edit)->text());
    };
    // A cleared box keeps an empty field empty.
    const auto keptFlag = [&](bool checked, Field field) {
        if (checked)
            return QStringLiteral("1");
        return m_working.field(field).isEmpty() ? QString() : QStringLiteral("0");
    };
    const auto storeFlags = [&](const auto &fields) {
        for (const FlagField &flag : fields)
            target.setField(flag.field, keptFlag((m_ui.get()->*flag.box)->isChecked(), flag.field));
    };

    storeTexts(identificationFields);
    const bool identified = !m_working.item().isEmpty() || !m_working.subItem().isEmpty()
                            || !m_working.description().isEmpty()
                            || !m_working.rtuAddress().isEmpty();
    if (identified && m_working.recordNr().toInt() == 0)
        target.setRecordNr(QString::number(m_currentRow));
    target.setSetpoint(keptFlag(m_ui->cbAccess->currentText() == tr("Read/Write"),
                                Field::Setpoint));
    storeTexts(scalingFields);
    storeFlags(reportFlags);

    QString code = m_ui->cbCombineTrend->currentData().toString();
    if (code == noCombine)
        code.clear();
    QString adding = keptFlag(m_ui->rbAdding->isChecked(), Field::SumDivide);
    if (!code.isEmpty() && adding.isEmpty())
        adding = QStringLiteral("0");
    target.setSumDivide(adding + code);

    storeFlags(alarmFlags);
    storeTexts(alarmTexts);
    storeFlags(printerFlags);
    storeTexts(alarmTypeText);
    const QRadioButton *const priorities[] = {m_ui->rbPrio1, m_ui->rbPrio2, m_ui->rbPrio3,
                                              m_ui->rbPrio4};
    QString priority = m_working.alarmPriority().isEmpty() ? QString() : QStringLiteral("0");
    for (int i = 0; i < 4; ++i) {
        if (priorities[i]->isChecked())
            priority = QString::number(i + 1);
    }
    target.setAlarmPriority(priority);
    storeTexts(extraFields);
    target.setExtra2(m_ui->teExtra2->toPlainText());
    return true;
}

void TagProperties::commit()
{
    storeTag(m_working);
    m_editor->setTag(m_currentRow - 1, m_working);
}

bool TagProperties::moveTo(int row)
{
    if (!m_editor->getTag(row, m_working))
        return false;
    loadTag(m_working);
    m_currentRow = row + 1;
    showPosition();
    m_editor->selectRow(row);
    return true;
}

void TagProperties::moveSelectionDown()
{
    if (m_currentRow < 1 || m_currentRow >= m_rowCount || !m_editor)
        return;
    commit();
    moveTo(m_currentRow);
}

void TagProperties::moveSelectionUp()
{
    if (m_currentRow < 2 || m_currentRow > m_rowCount || !m_editor)
        return;
    commit();
    moveTo(m_currentRow - 2);
}

void TagProperties::addNewTagItem()
{
    const auto fail = [this] {
        QMyMessageBox::critical(this, tr("Konfex"), tr("Error adding new tag"));
    };
    if (!m_editor)
        return fail();
    if (m_currentRow >= 1 && m_currentRow <= committedRowBound)
        commit();
    int row = -1;
    if (!m_editor->findFreeRow(row, -1) || !moveTo(row))
        return fail();
}

void TagProperties::duplicateTagItem()
{
    const auto fail = [this] {
        QMyMessageBox::critical(this, tr("Konfex"), tr("Error duplicating new tag"));
    };
    if (!m_editor)
        return fail();
    if (m_currentRow >= 1 && m_currentRow <= committedRowBound)
        commit();
    int row = -1;
    if (!m_editor->findFreeRow(row, -1))
        return fail();
    m_currentRow = row + 1;
    m_working.setRecordNr(QString::number(m_currentRow));
    showPosition();
    m_editor->setTag(row, m_working);
    m_editor->selectRow(row);
}
