// Copyright (c) Vistrel developers
#include "editors/configtagproperties.h"
#include "ui_configtagproperties.h"

#include "editors/configtageditor.h"
#include "editors/editorresources.h"
#include "editors/tagcolumns.h"
#include "lists/dialogstyle.h"
#include "lists/readabletabs.h"
#include "core/fieldcheck.h"
#include "records/latin1.h"
#include "ui/dialogkeys.h"
#include "ui/qmymessagebox.h"

#include <iterator>

#include <algorithm>

namespace konfex {

namespace {

using records::fromLatin1;
using records::toLatin1;
using Form = Ui::ConfigTagProperties;

// Shows one tag in a form, gives back only what the user changed there, and steps through the
// table of the editor it was given. setConfigTag keeps a copy in m_tag, fills the widgets and then
// records them in m_shown; getConfigTag and typedProblem compare the widgets with that record to
// find the edits. Accepting, moving, adding and duplicating all pass refuseTyped first. Static
// tables tie widgets to their columns and accessors, so that disabling, loading, checking and
// saving run over the same lists.
constexpr int highestPriority = 4;
// A sum/divide field that carries a combine code is one flag character followed by one code
// letter, as in "1A"; a field of another length is read as a flag alone.
constexpr int combineLength = 2;
// The code behind the empty combine entry. It exists only inside the combo box: getConfigTag
// writes the flag alone when it is selected, never an N.
const char blankCombineCode[] = "N";

/// The plain 8-bit fields of the form.
struct TagTextField
{
    // Decides through TagColumns::isCarried whether the field can be edited, and picks its rule in
    // typedProblem; it must name the same field as the accessors below.
    int column;
    // A pointer to a member, not to a widget, so that one static table serves every dialog; it is
    // applied to the dialog's own form at each use.
    QLineEdit *Form::*edit;
    const std::string &(ConfigTag::*get)() const;
    void (ConfigTag::*set)(const std::string &);
};

// A row here is enough for a text field to be loaded, checked, saved and disabled when the
// document does not carry it. Fields that are not plain std::string accessors need lines of their
// own in setConfigTag and getConfigTag.
const TagTextField tagTextFields[] = {
    {TagColumns::Item, &Form::leItem, &ConfigTag::item, &ConfigTag::setItem},
    {TagColumns::SubItem, &Form::leSubItem, &ConfigTag::subItem, &ConfigTag::setSubItem},
    {TagColumns::RtuAddress, &Form::leRTUAddress, &ConfigTag::rtuAddress,
     &ConfigTag::setRtuAddress},
    {TagColumns::DatadrumAddress, &Form::leTrendAddress, &ConfigTag::datadrumAddress,
     &ConfigTag::setDatadrumAddress},
    {TagColumns::RtuLabel, &Form::leRTULabel, &ConfigTag::rtuLabel, &ConfigTag::setRtuLabel},
    {TagColumns::WvkMin, &Form::leSCADAMin, &ConfigTag::wvkMin, &ConfigTag::setWvkMin},
    {TagColumns::WvkMax, &Form::leSCADAMax, &ConfigTag::wvkMax, &ConfigTag::setWvkMax},
    {TagColumns::WvkAddress, &Form::leSCADAAddress, &ConfigTag::wvkAddress,
     &ConfigTag::setWvkAddress},
    {TagColumns::Unit, &Form::leUnits, &ConfigTag::unit, &ConfigTag::setUnit},
    {TagColumns::ReportNr, &Form::leReportColumn, &ConfigTag::reportNr, &ConfigTag::setReportNr},
    {TagColumns::HoursDaySegment, &Form::leOffset, &ConfigTag::hoursDaySegment,
     &ConfigTag::setHoursDaySegment},
    {TagColumns::AlarmCode, &Form::leCode, &ConfigTag::alarmCode, &ConfigTag::setAlarmCode},
    {TagColumns::AlarmType, &Form::leAlarmType, &ConfigTag::alarmType, &ConfigTag::setAlarmType},
    {TagColumns::BorderMin, &Form::leAcceptMin, &ConfigTag::borderMin, &ConfigTag::setBorderMin},
    {TagColumns::BorderMax, &Form::leAcceptMax, &ConfigTag::borderMax, &ConfigTag::setBorderMax},
    {TagColumns::FluctMax, &Form::leAcceptDelta, &ConfigTag::fluctMax, &ConfigTag::setFluctMax},
    {TagColumns::RefRtu, &Form::leRefStation, &ConfigTag::refRtu, &ConfigTag::setRefRtu},
    {TagColumns::RefItem, &Form::leRefItem, &ConfigTag::refItem, &ConfigTag::setRefItem},
    {TagColumns::RefSubItem, &Form::leRefSubItem, &ConfigTag::refSubItem,
     &ConfigTag::setRefSubItem},
    {TagColumns::RefFluct, &Form::leRefDelta, &ConfigTag::refFluct, &ConfigTag::setRefFluct},
    {TagColumns::ReferenceAddress, &Form::leSendVerification, &ConfigTag::referenceAddress,
     &ConfigTag::setReferenceAddress},
    {TagColumns::DataType2, &Form::leDataType, &ConfigTag::dataType2, &ConfigTag::setDataType2},
    {TagColumns::DataDescription, &Form::leDataDescription, &ConfigTag::dataDescription,
     &ConfigTag::setDataDescription},
    {TagColumns::TgW5, &Form::leW5, &ConfigTag::tgW5, &ConfigTag::setTgW5},
    {TagColumns::TgW6, &Form::leW6, &ConfigTag::tgW6, &ConfigTag::setTgW6},
    {TagColumns::TgW7, &Form::leW7, &ConfigTag::tgW7, &ConfigTag::setTgW7},
    {TagColumns::DecisionHkv, &Form::leDecisionHKV, &ConfigTag::decisionHkv,
     &ConfigTag::setDecisionHkv},
    {TagColumns::Digital0, &Form::leDigital0, &ConfigTag::digital0, &ConfigTag::setDigital0},
    {TagColumns::Digital1, &Form::leDigital1, &ConfigTag::digital1, &ConfigTag::setDigital1},
    {TagColumns::DataType, &Form::leGegType, &ConfigTag::dataType, &ConfigTag::setDataType},
};

/// The yes/no fields, each a check box.
struct TagFlagField
{
    // Only used to ask whether the field is carried; check boxes are not looked at by
    // typedProblem, since they take no typing.
    int column;
    QCheckBox *Form::*box;
    const std::string &(ConfigTag::*get)() const;
    void (ConfigTag::*set)(const std::string &);
};

// Loaded through tagFlagSet and saved through tagFlagValue, so a stored "2" shows as checked and
// becomes "1" only after the user has changed the box.
const TagFlagField tagFlagFields[] = {
    {TagColumns::DayReport, &Form::cbDay, &ConfigTag::dayReport, &ConfigTag::setDayReport},
    {TagColumns::VisibleInReport, &Form::cbPrintInReport, &ConfigTag::visibleInReport,
     &ConfigTag::setVisibleInReport},
    {TagColumns::WeekReport, &Form::cbWeek, &ConfigTag::weekReport, &ConfigTag::setWeekReport},
    {TagColumns::MonthReport, &Form::cbMonth, &ConfigTag::monthReport, &ConfigTag::setMonthReport},
    {TagColumns::YearReport, &Form::cbYear, &ConfigTag::yearReport, &ConfigTag::setYearReport},
    {TagColumns::LocalAlarm, &Form::cbLocalAlarm, &ConfigTag::localAlarm,
     &ConfigTag::setLocalAlarm},
    {TagColumns::AlarmPolarity, &Form::cbInverseAlarm, &ConfigTag::alarmPolarity,
     &ConfigTag::setAlarmPolarity},
    {TagColumns::AlarmPrintRtuA, &Form::cbPrinter1, &ConfigTag::alarmPrintRtuA,
     &ConfigTag::setAlarmPrintRtuA},
    {TagColumns::AlarmPrintRtuB, &Form::cbPrinter2, &ConfigTag::alarmPrintRtuB,
     &ConfigTag::setAlarmPrintRtuB},
    {TagColumns::AlarmPrintRtuC, &Form::cbPrinter3, &ConfigTag::alarmPrintRtuC,
     &ConfigTag::setAlarmPrintRtuC},
    {TagColumns::LocalEvent, &Form::cbLocalEvent, &ConfigTag::localEvent,
     &ConfigTag::setLocalEvent},
    {TagColumns::CentralEvent, &Form::cbCentralEvent, &ConfigTag::centralEvent,
     &ConfigTag::setCentralEvent},
};

struct TagCombineItem
{
    const char *text;
    // Kept as the entry's item data, so the selection is found and saved by code and does not
    // depend on the text shown.
    const char *code;
};

// The blank entry must stay first: setConfigTag falls back on index 0 for a code that is not in
// this list.
const TagCombineItem tagCombineItems[] = {
    {"", "N"},
    {QT_TRANSLATE_NOOP("ConfigTagProperties", "Minimize"), "I"},
    {QT_TRANSLATE_NOOP("ConfigTagProperties", "Maximize"), "A"},
    {QT_TRANSLATE_NOOP("ConfigTagProperties", "Average"), "G"},
    {QT_TRANSLATE_NOOP("ConfigTagProperties", "Totalize"), "T"},
    {QT_TRANSLATE_NOOP("ConfigTagProperties", "Time"), "Q"},
    {QT_TRANSLATE_NOOP("ConfigTagProperties", "StartCount"), "S"},
};

/// The field read as a whole integer; 0 when it is none.
int tagFieldNumber(const std::string &field)
{
    bool ok = false;
    // The whole trimmed text must be an integer: " 2 " gives 2, while "2.5", "1A" and an empty
    // field give 0.
    const int value = fromLatin1(field).trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool tagFlagSet(const std::string &field)
{
    // Any positive number counts as set; "0", negative numbers, text and an empty field do not.
    return tagFieldNumber(field) > 0;
}

/// Checked gives "1"; unchecked "0", unless the field was empty, which it then stays.
std::string tagFlagValue(bool checked, const std::string &before)
{
    if (checked)
        return "1";
    // Keeps "never filled in" apart from "no": unchecking a field that held "1" gives "0", while
    // one that was empty does not turn into a "0".
    return before.empty() ? std::string() : std::string("0");
}

/// The typed fields held as texts, with the column whose rule they follow.
struct TagTypedField
{
    int column;
    QLineEdit *Form::*edit;
};

// Read by typedProblem only. These fields are loaded and saved one by one, because their setters
// take other types or a second argument, so a new row here also needs its lines in setConfigTag
// and getConfigTag.
const TagTypedField tagTypedFields[] = {
    {TagColumns::Description, &Form::leDescription},
    {TagColumns::RawRtuValue, &Form::leActualValue},
    {TagColumns::HmiValue, &Form::leHMIValue},
    {TagColumns::HgrValue, &Form::leHGRValue},
    {TagColumns::Extra1, &Form::leExtra1},
    {TagColumns::RtuMin, &Form::leRTUMin},
    {TagColumns::RtuMax, &Form::leRTUMax},
    {TagColumns::HmiMin, &Form::leHMIMin},
    {TagColumns::HmiMax, &Form::leHMIMax},
    {TagColumns::Decimals, &Form::leDecimals},
};

} // namespace

// Builds the form in a fixed order: the combo boxes get their entries before setConfigTag selects
// among them, and the buttons are connected once a tag is shown. The editor is the Qt parent, so
// it deletes the dialog if that still exists when the editor goes.
ConfigTagProperties::ConfigTagProperties(const ConfigTag &tag, int position, int count,
                                         ConfigTagEditor *editor)
    : QDialog(editor)
    , m_ui(std::make_unique<Ui::ConfigTagProperties>())
    , m_editor(editor)
    , m_position(position)
    , m_count(count)
{
    // Must come before setupUi, which creates the widgets that may use the registered icons.
    initEditorResources();
    m_ui->setupUi(this);
    // The main window's gradient background, inherited by every child, paints combo boxes and
    // the check and radio indicators black; the dialog draws with the palette instead.
    setStyleSheet(dialogstyle::palette() + dialogstyle::flatIndicators());
    makeTabsReadable(m_ui->tabWidget);
    m_ui->lbXOfY->setText(positionText());
    m_ui->cbDataType->addItems({tr("String"), tr("Value")});
    m_ui->cbAccess->addItems({tr("Read/Write"), tr("Read Only")});
    // The code travels as item data beside the text, for findData in setConfigTag and currentData
    // in getConfigTag.
    for (const TagCombineItem &item : tagCombineItems)
        m_ui->cbCombineTrend->addItem(*item.text ? tr(item.text) : QString(),
                                      QString::fromLatin1(item.code));
    showOnlyWhatIsNotCarried();
    // Also takes the first snapshot, so nothing after this line may change a field's value, or it
    // would count as an edit by the user.
    setConfigTag(tag);
    // Typing goes into the first field, over what it shows, not to a button.
    dialogkeys::setUp(this, m_ui->okButton, m_ui->leItem);
    connect(m_ui->okButton, &QPushButton::clicked, this, &ConfigTagProperties::accept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->moveUpButton, &QPushButton::clicked, this, &ConfigTagProperties::moveSelectionUp);
    connect(m_ui->moveDownButton, &QPushButton::clicked, this,
            &ConfigTagProperties::moveSelectionDown);
    connect(m_ui->newButton, &QPushButton::clicked, this, &ConfigTagProperties::addNewConfigTag);
    connect(m_ui->duplicateButton, &QPushButton::clicked, this,
            &ConfigTagProperties::duplicateConfigTag);
}

// Defined here because the header only forward-declares the form class, and unique_ptr needs the
// complete type to delete it.
ConfigTagProperties::~ConfigTagProperties() = default;

void ConfigTagProperties::showOnlyWhatIsNotCarried()
{
    // As in the editor's table: the station document has no place for these fields, so an
    // edit would be listed as a change the server never gets.
    const QString reason = TagColumns::notCarriedReason();
    // Disabled rather than read-only, so that they look different from the fields that travel.
    const auto showOnly = [&reason](QWidget *widget) {
        // Disabling also takes the widget out of getConfigTag and typedProblem, which both skip
        // widgets that are not enabled.
        widget->setEnabled(false);
        widget->setToolTip(reason);
    };
    for (const TagTextField &field : tagTextFields) {
        if (!TagColumns::isCarried(field.column))
            showOnly(m_ui.get()->*field.edit);
    }
    for (const TagFlagField &field : tagFlagFields) {
        if (!TagColumns::isCarried(field.column))
            showOnly(m_ui.get()->*field.box);
    }
    // The HGR value has no row in tagTextFields or tagFlagFields, so the loops above do not reach
    // it.
    if (!TagColumns::isCarried(TagColumns::HgrValue))
        showOnly(m_ui->leHGRValue);
    // One column is spread over three widgets here, the combine code and the two radio buttons, so
    // they are disabled together.
    if (!TagColumns::isCarried(TagColumns::SumDivide)) {
        for (QWidget *widget :
             {static_cast<QWidget *>(m_ui->cbCombineTrend), static_cast<QWidget *>(m_ui->rbAdding),
              static_cast<QWidget *>(m_ui->rbAveraging)})
            showOnly(widget);
    }
}

QString ConfigTagProperties::positionText() const
{
    return QStringLiteral("%1 / %2").arg(m_position).arg(m_count);
}

// Keeps the member and the label in step. The position is 1-based, so the table's row 4 is shown
// as 5.
void ConfigTagProperties::setPosition(int position)
{
    m_position = position;
    m_ui->lbXOfY->setText(positionText());
}

void ConfigTagProperties::setConfigTag(const ConfigTag &tag)
{
    // Kept whole, because it supplies the values of the fields the form lacks and of those the
    // user leaves alone.
    m_tag = tag;
    for (const TagTextField &field : tagTextFields)
        (m_ui.get()->*field.edit)->setText(fromLatin1((tag.*field.get)()));
    for (const TagFlagField &field : tagFlagFields)
        (m_ui.get()->*field.box)->setChecked(tagFlagSet((tag.*field.get)()));
    // The document's one alarm flag, whichever field set it.
    m_ui->cbCentralAlarm->setChecked(tag.isAlarmTag());
    m_ui->leActualValue->setText(fromLatin1(tag.rawRtuValue()));
    m_ui->leHMIValue->setText(fromLatin1(tag.hmiValue()));
    m_ui->leHGRValue->setText(fromLatin1(tag.hgrValue()));
    m_ui->leDescription->setText(tag.description());
    m_ui->leExtra1->setText(tag.extra1());
    m_ui->teExtra2->setPlainText(tag.extra2());

    // The ranges read as the table's cells show them.
    m_ui->leRTUMin->setText(TagColumns::rangeText(tag.rtuMin(), tag.decimals()));
    m_ui->leRTUMax->setText(TagColumns::rangeText(tag.rtuMax(), tag.decimals()));
    m_ui->leHMIMin->setText(TagColumns::rangeText(tag.hmiMin(), tag.decimals()));
    m_ui->leHMIMax->setText(TagColumns::rangeText(tag.hmiMax(), tag.decimals()));
    m_ui->leDecimals->setText(QString::number(tag.decimals()));

    // A number of 1 or more selects Read/Write; "0", an empty field or text that is no number
    // selects Read Only.
    m_ui->cbAccess->setCurrentIndex(tagFieldNumber(tag.setpoint()) < 1 ? 1 : 0);
    QRadioButton *const priorities[] = {m_ui->rbNoPrio, m_ui->rbPrio1, m_ui->rbPrio2, m_ui->rbPrio3,
                                        m_ui->rbPrio4};
    const int priority = tagFieldNumber(tag.alarmPriority());
    // The array index is the priority level. "3" checks the fourth button; "8", "-1" and an empty
    // field fall back on index 0, no priority, which also keeps the index inside the array.
    priorities[priority >= 1 && priority <= highestPriority ? priority : 0]->setChecked(true);

    const QString combine = fromLatin1(tag.sumDivide()).trimmed();
    // For "1A" the code is "A" and the flag "1", which selects Maximize and adding. For "1" the
    // code becomes the blank one and the whole text is the flag; an empty field gives the blank
    // entry and averaging.
    const bool withCode = combine.size() == combineLength;
    const QString code = withCode ? combine.mid(1) : QString::fromLatin1(blankCombineCode);
    const int item = m_ui->cbCombineTrend->findData(code);
    // findData returns -1 for a code that is not listed, which would leave the box without a
    // selection; such a code shows as the blank entry.
    m_ui->cbCombineTrend->setCurrentIndex(std::max(item, 0));
    const QString flag = withCode ? combine.left(1) : combine;
    (tagFieldNumber(toLatin1(flag)) > 0 ? m_ui->rbAdding : m_ui->rbAveraging)->setChecked(true);

    m_ui->cbDataType->setCurrentIndex(1); // "Value", whatever the tag holds
    // Has to be the last step: a widget filled after the snapshot would look changed by the user
    // and be written back.
    m_shown.take(*this);
}

bool ConfigTagProperties::getConfigTag(ConfigTag &out) const
{
    // A copy, not a reference: callers in this class pass m_tag itself as out, and the flag,
    // priority and sum/divide steps below still need the values from before the edits.
    const ConfigTag before = m_tag;
    out = before;
    // Only what the user changed: a field the form cannot show exactly (a priority of 8, a
    // flag of 2) keeps its value when left alone, and so do the fields the form only shows.
    const auto changed = [this](const QWidget *widget) {
        // A disabled widget never counts as changed, so a field the document does not carry keeps
        // its stored value.
        return widget->isEnabled() && m_shown.changed(widget);
    };
    for (const TagTextField &field : tagTextFields) {
        if (changed(m_ui.get()->*field.edit))
            (out.*field.set)(toLatin1((m_ui.get()->*field.edit)->text()));
    }
    for (const TagFlagField &field : tagFlagFields) {
        const QCheckBox *box = m_ui.get()->*field.box;
        // The old value decides what unchecking writes: "0" where there was a value, and nothing
        // where the field was empty.
        if (changed(box))
            (out.*field.set)(tagFlagValue(box->isChecked(), (before.*field.get)()));
    }
    if (changed(m_ui->cbCentralAlarm))
        TagColumns::setAlarm(m_ui->cbCentralAlarm->isChecked(), out);
    if (changed(m_ui->leActualValue))
        out.setRawRtuValue(toLatin1(m_ui->leActualValue->text()), false);
    if (changed(m_ui->leHMIValue))
        out.setHmiValue(toLatin1(m_ui->leHMIValue->text()), false);
    if (changed(m_ui->leHGRValue))
        out.setHgrValue(toLatin1(m_ui->leHGRValue->text()), false);
    if (changed(m_ui->leDescription))
        out.setDescription(m_ui->leDescription->text());
    if (changed(m_ui->leExtra1))
        out.setExtra1(m_ui->leExtra1->text());
    if (changed(m_ui->teExtra2))
        out.setExtra2(m_ui->teExtra2->toPlainText());

    // The setters take doubles, so the text is converted by rangeValue. A range left alone is not
    // read back from its text and keeps its exact number.
    const std::pair<QLineEdit *, void (ConfigTag::*)(double)> ranges[] = {
        {m_ui->leRTUMin, &ConfigTag::setRtuMin},
        {m_ui->leRTUMax, &ConfigTag::setRtuMax},
        {m_ui->leHMIMin, &ConfigTag::setHmiMin},
        {m_ui->leHMIMax, &ConfigTag::setHmiMax}};
    for (const auto &[edit, set] : ranges) {
        if (changed(edit))
            (out.*set)(TagColumns::rangeValue(edit->text()));
    }
    if (changed(m_ui->leDecimals)) {
        bool ok = false;
        const int decimals = m_ui->leDecimals->text().trimmed().toInt(&ok);
        // Text that is no whole number, an emptied field included, is stored as 0 decimals.
        out.setDecimals(ok ? decimals : 0);
    }
    // Index 0 is Read/Write and gives "1". Read Only gives "0", or leaves an empty setpoint empty.
    if (changed(m_ui->cbAccess))
        out.setSetpoint(tagFlagValue(m_ui->cbAccess->currentIndex() == 0, before.setpoint()));
    const QRadioButton *const priorities[] = {m_ui->rbNoPrio, m_ui->rbPrio1, m_ui->rbPrio2,
                                              m_ui->rbPrio3, m_ui->rbPrio4};
    // Choosing another level changes two buttons, the one released and the one checked; either is
    // enough to rewrite the field.
    if (std::any_of(std::begin(priorities), std::end(priorities), changed)) {
        // The value for no priority, which the loop replaces when a level from 1 up is checked. A
        // stored "3" set to no priority becomes "0", and an empty field stays empty.
        std::string priority = before.alarmPriority().empty() ? std::string() : std::string("0");
        for (int level = 1; level <= highestPriority; ++level) {
            if (priorities[level]->isChecked())
                priority = std::to_string(level);
        }
        out.setAlarmPriority(priority, false);
    }

    // The flag and the code share one field, so a change to either rewrites both; with neither
    // changed, the stored text stays as it was, even when its code is not in the list.
    if (!changed(m_ui->cbCombineTrend) && !changed(m_ui->rbAdding))
        return true;
    std::string flag = tagFlagValue(m_ui->rbAdding->isChecked(), before.sumDivide());
    const std::string code = toLatin1(m_ui->cbCombineTrend->currentData().toString());
    // A code needs a flag in front, or the field would not have the two characters setConfigTag
    // expects: Average chosen on an empty field with averaging checked gives "0G". With the blank
    // entry, "1A" becomes "1".
    if (!code.empty() && code != blankCombineCode)
        out.setSumDivide((flag.empty() ? std::string("0") : flag) + code);
    else
        out.setSumDivide(flag);
    return true;
}

// Returns the first refusal only, looking at the plain text fields, then at the typed ones, and
// last at Extra2.
QString ConfigTagProperties::typedProblem() const
{
    const QVector<fieldcheck::Rule> &rules = TagColumns::rules();
    const auto check = [this, &rules](int column, const QWidget *widget, const QString &text) {
        // Only edits are checked, so a stored value that breaks its rule does not keep the user
        // from changing other fields or moving on.
        if (!widget->isEnabled() || !m_shown.changed(widget))
            return QString();
        // The rules are indexed by column number, so rules() must have an entry for every column
        // named in the two tables and for Extra2.
        return fieldcheck::check(rules.at(column), text);
    };
    for (const TagTextField &field : tagTextFields) {
        const QLineEdit *edit = m_ui.get()->*field.edit;
        if (const QString refusal = check(field.column, edit, edit->text()); !refusal.isEmpty())
            return refusal;
    }
    for (const TagTypedField &field : tagTypedFields) {
        const QLineEdit *edit = m_ui.get()->*field.edit;
        if (const QString refusal = check(field.column, edit, edit->text()); !refusal.isEmpty())
            return refusal;
    }
    // Apart from the loops because this field is a multi-line edit, not a QLineEdit.
    return check(TagColumns::Extra2, m_ui->teExtra2, m_ui->teExtra2->toPlainText());
}

// The guard in front of every step that accepts the form or writes it to the table. When it
// returns true the message has been shown, and the caller must return with the form untouched.
bool ConfigTagProperties::refuseTyped()
{
    const QString problem = typedProblem();
    if (problem.isEmpty())
        return false;
    QMyMessageBox::critical(this, tr("Tag properties"), problem);
    return true;
}

// Closes only when the typed fields pass. It writes nothing to the table itself; the values are
// available through getConfigTag.
void ConfigTagProperties::accept()
{
    if (!refuseTyped())
        QDialog::accept();
}

void ConfigTagProperties::moveSelectionDown()
{
    moveSelection(1);
}

void ConfigTagProperties::moveSelectionUp()
{
    moveSelection(-1);
}

// Writes the shown tag into its row and then shows the row one step further. Rows count from 0 and
// positions from 1: with 6 tags, moving down from row 4 gives row 5, shown as "6 / 6", and another
// step down would be row 6 and stops.
void ConfigTagProperties::moveSelection(int step)
{
    if (!m_editor || refuseTyped())
        return;
    int row = 0;
    m_editor->findTagRow(m_tag, row);
    // Checked before anything is written, so a step beyond either end leaves the tag and the table
    // as they are.
    const int target = row + step;
    if (target < 0 || target >= m_count)
        return;
    // The edits go into m_tag and from there into the table before setConfigTag replaces both
    // m_tag and the form.
    getConfigTag(m_tag);
    m_editor->fillRow(row, m_tag);
    // The next row is read onto its stored tag, so fields the form does not show are its own,
    // never those of the tag shown before.
    ConfigTag next;
    // When the target row gives no tag, the dialog stays on the current one and its position does
    // not change.
    if (!m_editor->tagOfRow(target, next))
        return;
    setConfigTag(next);
    setPosition(target + 1);
    m_editor->selectRow(target);
}

// Puts the shown tag into the table and then shows an empty one. The new tag exists only in the
// form at first, although the count already includes it.
void ConfigTagProperties::addNewConfigTag()
{
    if (!m_editor) {
        QMyMessageBox::critical(this, tr("Konfex"), tr("Error adding new tag"));
        return;
    }
    if (refuseTyped())
        return;
    getConfigTag(m_tag);
    // Comes before the new id is asked for, so that a temporary id the shown tag carries is
    // already in the table and not handed out twice.
    m_editor->upsertTag(m_tag);
    ConfigTag fresh;
    // The station name is the one field a new tag takes over from the tag shown before; apart from
    // its id, the rest starts at the defaults of ConfigTag.
    fresh.setRtuName(m_tag.rtuName());
    int id = -1;
    m_editor->nextTemporaryTagId(id, 0);
    fresh.setRecordNr(id);
    setConfigTag(fresh);
    ++m_count;
    setPosition(m_count);
}

// Makes a copy of the shown tag, with the form's edits applied, under a temporary id and puts it
// into the table.
void ConfigTagProperties::duplicateConfigTag()
{
    if (!m_editor) {
        QMyMessageBox::critical(this, tr("Konfex"), tr("Error duplicating new tag"));
        return;
    }
    if (refuseTyped())
        return;
    getConfigTag(m_tag);
    int id = -1;
    m_editor->nextTemporaryTagId(id, 0);
    m_tag.setRecordNr(id);
    m_editor->upsertTag(m_tag);
    ++m_count;
    setPosition(m_count);
}

} // namespace konfex
