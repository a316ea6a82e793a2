// Copyright (c) Vistrel developers
#include "lists/tagproperties.h"
#include "ui_tagproperties.h"

#include "lists/dialogstyle.h"
#include "lists/readabletabs.h"
#include "lists/tageditor.h"
#include "lists/tagtablemodel.h"

#include "core/fieldcheck.h"
#include "ui/dialogkeys.h"
#include "ui/qmymessagebox.h"

#include <algorithm>
#include <iterator>

namespace {
using Field = TagRecord::Field;
using Form = Ui::TagProperties;

// The rows the dialog may commit before it looks for a free one.
constexpr int committedRowBound = 1024;
// Item data of the blank combination entry. loadTag() falls back on it and storeTag() turns it
// into no letter at all, so "N" is not written into SUMDIVIDE from the combo box.
const QString noCombine = QStringLiteral("N");

// Ties a line edit to its record field through a pointer to member, so the tables below can be
// constants that are applied to the form in m_ui. A line edit missing from them is not shown,
// checked or stored.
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

// The order of the entries matters to the user: typedProblem() walks them from the first to the
// last and reports the first refused text.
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

// An array of one entry, so that the loops over the field tables take it like the longer ones.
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

// An empty or non-numeric text reads as 0 and so as not set; a number above 1, such as "2", counts
// as set.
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
    // The main window's gradient background, inherited by every child, paints the check and
    // radio indicators black whatever their state.
    setStyleSheet(konfex::dialogstyle::palette() + konfex::dialogstyle::flatIndicators());
    makeTabsReadable(m_ui->tabWidget);
    // The base from which storeTag() starts. assign() leaves out the alarm and setpoint flags, so
    // m_working does not receive those of tag.
    m_working.assign(tag);
    showPosition();
    m_ui->cbDataType->addItems({tr("String"), tr("Value")});
    m_ui->cbAccess->addItems({tr("Read/Write"), tr("Read Only")});
    // QT_TR_NOOP only marks the captions for translation; tr() translates them when the entry is
    // added. The letter goes in as item data, so what is stored does not depend on the language.
    const std::pair<const char *, const char *> combines[] = {
        {"", "N"},          {QT_TR_NOOP("Minimize"), "I"}, {QT_TR_NOOP("Maximize"), "A"},
        {QT_TR_NOOP("Average"), "G"}, {QT_TR_NOOP("Totalize"), "T"}, {QT_TR_NOOP("Time"), "Q"},
        {QT_TR_NOOP("StartCount"), "S"}};
    for (const auto &[text, code] : combines)
        m_ui->cbCombineTrend->addItem(*text ? tr(text) : QString(), QLatin1String(code));
    // Has to follow the filling of the combo boxes, because loadTag() picks their entries by text
    // or data and would find none in an empty box.
    loadTag(tag);
    connect(m_ui->moveDownButton, &QPushButton::clicked, this, &TagProperties::moveSelectionDown);
    connect(m_ui->moveUpButton, &QPushButton::clicked, this, &TagProperties::moveSelectionUp);
    connect(m_ui->newButton, &QPushButton::clicked, this, &TagProperties::addNewTagItem);
    connect(m_ui->duplicateButton, &QPushButton::clicked, this, &TagProperties::duplicateTagItem);
    // accept() checks the typed texts but writes nothing to the table. storeTag() and currentRow()
    // are public for the code that runs the dialog; the row may by then differ from the one it was
    // opened with.
    connect(m_ui->okButton, &QPushButton::clicked, this, &TagProperties::accept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    dialogkeys::setUp(this, m_ui->okButton);
}

// Defined here, where ui_tagproperties.h completes Ui::TagProperties; std::unique_ptr cannot
// delete a type that is only declared, as it is in the header.
TagProperties::~TagProperties() = default;

void TagProperties::showPosition()
{
    m_ui->lbXOfY->setText(QStringLiteral("%1 / %2").arg(m_currentRow).arg(m_rowCount));
}

// Fills the widgets from tag, then takes the snapshot that later comparisons use. m_working is not
// touched: the caller must have put the same record there, or storeTag() would add the changes to
// the texts of another record.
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

    // The first character of HMI MIN decides: "'abc" shows String, "0.00" or an empty field shows
    // Value.
    const QString dataType = tag.hmiMin().startsWith(QLatin1Char('\'')) ? tr("String") : tr("Value");
    if (const int index = m_ui->cbDataType->findText(dataType); index >= 0)
        m_ui->cbDataType->setCurrentIndex(index);
    // An empty or non-numeric SETPOINT reads as 0 and shows Read Only; "1" shows Read/Write.
    const QString access = tag.setpoint().toInt() < 1 ? tr("Read Only") : tr("Read/Write");
    if (const int index = m_ui->cbAccess->findText(access); index >= 0)
        m_ui->cbAccess->setCurrentIndex(index);

    QRadioButton *const priorities[] = {m_ui->rbNoPrio, m_ui->rbPrio1, m_ui->rbPrio2,
                                        m_ui->rbPrio3, m_ui->rbPrio4};
    // A priority outside 1 to 4, such as "7", or an empty one checks the button at index 0, for no
    // priority.
    const int priority = tag.alarmPriority().toInt();
    priorities[priority >= 1 && priority <= 4 ? priority : 0]->setChecked(true);

    // SUMDIVIDE holds two settings: a digit for adding and an optional letter for the combination.
    // "1A" shows adding with Maximize, "0T" averaging with Totalize, and a lone "1" adding with
    // the blank entry.
    const QString combine = tag.sumDivide().trimmed();
    const QString code = combine.size() == 2 ? combine.mid(1) : noCombine;
    // A letter that the list does not hold, as in "1X", gives -1 here, and the blank entry is
    // shown instead.
    int item = m_ui->cbCombineTrend->findData(code, Qt::UserRole, Qt::MatchExactly);
    if (item < 0)
        item = m_ui->cbCombineTrend->findData(noCombine);
    m_ui->cbCombineTrend->setCurrentIndex(item);
    if (isSet(combine.left(1)))
        m_ui->rbAdding->setChecked(true);
    else
        m_ui->rbAveraging->setChecked(true);
    // Must stay the last step: a widget set after the snapshot would look like a change by the
    // user.
    m_shown.take(*this);
}

// Changes are collected in a copy of m_working and handed to target at the end. commit() passes
// m_working itself as target, and the lambdas below still read the old texts from it while the
// copy is being filled.
bool TagProperties::storeTag(TagRecord &target)
{
    // The form shows m_working; what the user left alone keeps the row's own text.
    TagRecord stored = m_working;
    const auto changed = [this](const QWidget *widget) { return m_shown.changed(widget); };
    const auto storeTexts = [&](const auto &fields) {
        for (const TextField &text : fields) {
            const QLineEdit *edit = m_ui.get()->*text.edit;
            // A number is kept as its check reads it: without the blanks around it.
            if (changed(edit))
                stored.setField(text.field, fieldcheck::sentText(TagTableModel::rule(text.field),
                                                                 edit->text()));
        }
    };
    // A cleared box keeps an empty field empty.
    const auto keptFlag = [&](bool checked, Field field) {
        // Any checked box is written as "1". A cleared one turns "1" or "2" into "0", while an
        // empty field stays empty.
        if (checked)
            return QStringLiteral("1");
        return m_working.field(field).isEmpty() ? QString() : QStringLiteral("0");
    };
    const auto storeFlags = [&](const auto &fields) {
        for (const FlagField &flag : fields) {
            const QCheckBox *box = m_ui.get()->*flag.box;
            if (changed(box))
                stored.setField(flag.field, keptFlag(box->isChecked(), flag.field));
        }
    };

    storeTexts(identificationFields);
    storeTexts(scalingFields);
    storeTexts(alarmTexts);
    storeTexts(alarmTypeText);
    storeTexts(extraFields);
    storeFlags(reportFlags);
    storeFlags(alarmFlags);
    storeFlags(printerFlags);
    if (changed(m_ui->teExtra2))
        stored.setExtra2(m_ui->teExtra2->toPlainText());
    if (changed(m_ui->cbAccess))
        stored.setSetpoint(
            keptFlag(m_ui->cbAccess->currentText() == tr("Read/Write"), Field::Setpoint));
    // Both settings share one field, so a change of either one writes the digit and the letter
    // anew.
    if (changed(m_ui->cbCombineTrend) || changed(m_ui->rbAdding)) {
        QString code = m_ui->cbCombineTrend->currentData().toString();
        if (code == noCombine)
            code.clear();
        QString adding = keptFlag(m_ui->rbAdding->isChecked(), Field::SumDivide);
        // loadTag() reads a letter only from a text of two characters, so a letter needs a digit
        // before it: an empty field set to Maximize without adding becomes "0A", not "A".
        if (!code.isEmpty() && adding.isEmpty())
            adding = QStringLiteral("0");
        stored.setSumDivide(adding + code);
    }
    const QRadioButton *const priorities[] = {m_ui->rbNoPrio, m_ui->rbPrio1, m_ui->rbPrio2,
                                              m_ui->rbPrio3, m_ui->rbPrio4};
    if (std::any_of(std::begin(priorities), std::end(priorities), changed)) {
        // The text for no priority: an empty field stays empty, a "3" becomes "0". The loop starts
        // at 1 because index 0 is the button for no priority.
        QString priority = m_working.alarmPriority().isEmpty() ? QString() : QStringLiteral("0");
        for (int level = 1; level < int(std::size(priorities)); ++level) {
            if (priorities[level]->isChecked())
                priority = QString::number(level);
        }
        stored.setAlarmPriority(priority);
    }
    // Tested on the stored texts, so what was just typed counts. A tag without a record number
    // takes that of its row, "12" in row 12; a form with these four fields empty gets none, and
    // its row still counts as empty.
    const bool identified = !stored.item().isEmpty() || !stored.subItem().isEmpty() ||
                            !stored.description().isEmpty() || !stored.rtuAddress().isEmpty();
    if (identified && stored.recordNumber() == 0)
        stored.setRecordNr(QString::number(m_currentRow));
    // The alarm and setpoint flags of target stay as they are, since assign() skips them.
    target.assign(stored);
    return true;
}

QString TagProperties::typedProblem() const
{
    const auto problemOf = [this](const auto &fields) {
        for (const TextField &text : fields) {
            const QLineEdit *edit = m_ui.get()->*text.edit;
            // A text the user left alone is not checked, so a row that already holds a refused
            // text can still be viewed and left.
            if (!m_shown.changed(edit))
                continue;
            const fieldcheck::Rule &rule = TagTableModel::rule(text.field);
            // Checks the text in the form in which storeTag() writes it, so both must keep using
            // sentText() with the same rule.
            const QString refusal =
                fieldcheck::check(rule, fieldcheck::sentText(rule, edit->text()));
            if (!refusal.isEmpty())
                return refusal;
        }
        return QString();
    };
    // The five tables are all checked before the loop starts; the loop then returns the first
    // refusal in table order.
    for (const QString &refusal :
         {problemOf(identificationFields), problemOf(scalingFields), problemOf(alarmTexts),
          problemOf(alarmTypeText), problemOf(extraFields)}) {
        if (!refusal.isEmpty())
            return refusal;
    }
    // The second extra text sits in a multi-line box, not a QLineEdit, so the tables cannot hold
    // it and it is checked last.
    if (!m_shown.changed(m_ui->teExtra2))
        return {};
    return fieldcheck::check(TagTableModel::rule(Field::Extra2), m_ui->teExtra2->toPlainText());
}

// storeTag() itself refuses nothing, so the slots that write a row call this first.
bool TagProperties::refuseTyped()
{
    const QString problem = typedProblem();
    if (problem.isEmpty())
        return false;
    QMyMessageBox::critical(this, tr("Tag properties"), problem);
    return true;
}

void TagProperties::accept()
{
    if (!refuseTyped())
        QDialog::accept();
}

// Needs a living m_editor and texts that refuseTyped() has let pass. It must run before
// m_currentRow or m_working changes, since both still describe the row being left.
void TagProperties::commit()
{
    storeTag(m_working);
    m_editor->setTag(m_currentRow - 1, m_working);
}

// Replaces the form's contents, so the callers commit the old row first. When the editor cannot
// read the row, m_currentRow and the widgets stay as they were.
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
    // refuseTyped() comes last, so its message appears only when there is a row to step to.
    if (m_currentRow < 1 || m_currentRow >= m_rowCount || !m_editor || refuseTyped())
        return;
    commit();
    // m_currentRow counts from 1 and moveTo() from 0, so the current number is the index of the
    // next row: from row 5 it passes 5, which is row 6.
    moveTo(m_currentRow);
}

void TagProperties::moveSelectionUp()
{
    if (m_currentRow < 2 || m_currentRow > m_rowCount || !m_editor || refuseTyped())
        return;
    commit();
    // Two less, for the same shift in counting: from row 5 it passes 3, which is row 4.
    moveTo(m_currentRow - 2);
}

void TagProperties::addNewTagItem()
{
    const auto fail = [this] {
        QMyMessageBox::critical(this, tr("Konfex"), tr("Error adding new tag"));
    };
    if (!m_editor)
        return fail();
    // Returns without fail(), because refuseTyped() has already shown its own message.
    if (refuseTyped())
        return;
    // The shown row is written before the search, so the table is up to date when the editor looks
    // for a free row. It stays written even if none is found.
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
    if (refuseTyped())
        return;
    if (m_currentRow >= 1 && m_currentRow <= committedRowBound)
        commit();
    int row = -1;
    if (!m_editor->findFreeRow(row, -1))
        return fail();
    // From here on the dialog stands on the copy. The record number follows the new row, so a copy
    // into index 6 becomes row 7 with RECORDNR "7"; the other texts come from m_working.
    m_currentRow = row + 1;
    m_working.setRecordNr(QString::number(m_currentRow));
    showPosition();
    m_editor->setTag(row, m_working);
    m_editor->selectRow(row);
}
