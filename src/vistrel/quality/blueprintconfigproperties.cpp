// Copyright (c) Vistrel developers
#include "quality/blueprintconfigproperties.h"

#include "core/clock.h"
#include "quality/blueprintconfigwidget.h"
#include "quality/qualitytables.h"
#include "ui/dialogkeys.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"
#include "ui_blueprintconfigproperties.h"

namespace {

// Shows one rule in a form and hands back the rule with only the touched fields changed. setRule
// fills the controls and at once reads them back into m_shown; getRule compares a new reading with
// m_shown and takes either the stored value of current or the typed one. Stepping, adding and
// duplicating first pass typedOk, then merge the form into current and write it to the editor's
// table. The rule's id ties the form to its table row, and rowCount, kept here, bounds the
// stepping.
constexpr int propertiesValueDecimals = 3;
constexpr int longestDuration = 365;

} // namespace

BluePrintConfigProperties::BluePrintConfigProperties(const BluePrintRule &rule, int rowCount,
                                                     BluePrintConfigWidget *editor)
    : QDialog(editor)
    , m_ui(std::make_unique<Ui::BluePrintConfigProperties>())
    , editor(editor)
    , rowCount(rowCount)
    , current(rule)
{
    m_ui->setupUi(this);
    // Runs before the signals are connected, so setRule itself has to fill the advice preview this
    // first time.
    setRule(current);
    connect(m_ui->moveUpButton, &QPushButton::clicked, this,
            &BluePrintConfigProperties::moveSelectionUp);
    connect(m_ui->moveDownButton, &QPushButton::clicked, this,
            &BluePrintConfigProperties::moveSelectionDown);
    connect(m_ui->newButton, &QPushButton::clicked, this, &BluePrintConfigProperties::addNewConfig);
    connect(m_ui->duplicateButton, &QPushButton::clicked, this,
            &BluePrintConfigProperties::duplicateConfig);
    connect(m_ui->pbPreview, &QPushButton::clicked, this,
            &BluePrintConfigProperties::previewClicked);
    connect(m_ui->pteAdvice, &QPlainTextEdit::textChanged, this,
            &BluePrintConfigProperties::adviceChanged);
    connect(m_ui->okButton, &QPushButton::clicked, this, &BluePrintConfigProperties::accept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    m_ui->gbPreview->hide();
    dialogkeys::setUp(this, m_ui->okButton);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
BluePrintConfigProperties::~BluePrintConfigProperties() = default;

void BluePrintConfigProperties::setRule(const BluePrintRule &rule)
{
    current = rule;
    m_ui->leDescription->setText(qualitytables::latin1(rule.description()));
    m_ui->pteSource->setPlainText(qualitytables::latin1(rule.source()));
    // Rounds for display only: 12.34567 is shown as 12.346, and getRule gives 12.34567 back as
    // long as the text still reads 12.346.
    m_ui->leValue->setText(QString::number(rule.value(), 'f', propertiesValueDecimals));
    m_ui->leUnit->setText(qualitytables::latin1(rule.unit()));
    if (rule.period() == BluePrintRule::PerWeek)
        m_ui->rbWeek->setChecked(true);
    else if (rule.period() == BluePrintRule::PerMonth)
        m_ui->rbMonth->setChecked(true);
    else
        m_ui->rbDay->setChecked(true);
    m_ui->calendarWidget->setSelectedDate(rule.registrationDate().isValid()
                                              ? rule.registrationDate().date()
                                              : Clock::instance().now().date());
    if (rule.operation() == BluePrintRule::atLeastOperation)
        m_ui->rbGreater->setChecked(true);
    else
        m_ui->rbLess->setChecked(true);
    // A duration outside 1 to 365 is shown as 1: a stored 400 appears as 1, m_shown also reads 1,
    // and an untouched field therefore returns 400.
    const int duration = rule.duration();
    m_ui->spDuration->setValue(duration <= 0 || duration > longestDuration ? 1 : duration);
    m_ui->pteAdvice->setPlainText(qualitytables::latin1(rule.advice()));
    m_ui->tbPreview->setText(qualitytables::latin1(rule.advice()));
    // Must stay last: m_shown has to hold what the filled controls read back, with their rounding
    // and substitutes, or getRule would take untouched fields for edited ones.
    readForm(m_shown);
}

// Leaves the id, the station and the second value alone, as no control shows them. Text that does
// not read as a number gives 0.0, so the callers that write to the table check typedOk first.
void BluePrintConfigProperties::readForm(BluePrintRule &rule) const
{
    rule.setDescription(qualitytables::bytes(m_ui->leDescription->text()));
    rule.setSource(qualitytables::bytes(m_ui->pteSource->toPlainText()));
    rule.setValue(fieldcheck::decimalValue(m_ui->leValue->text()).value_or(0.0));
    rule.setUnit(qualitytables::bytes(m_ui->leUnit->text()));
    rule.setPeriod(m_ui->rbMonth->isChecked()  ? BluePrintRule::PerMonth
                   : m_ui->rbWeek->isChecked() ? BluePrintRule::PerWeek
                                               : BluePrintRule::PerDay);
    const QDate day = m_ui->calendarWidget->selectedDate();
    // The calendar gives a day without a time, so the reading is midnight of that day; getRule
    // restores the stored time if the day was not changed.
    rule.setRegistrationDate(day.isValid() ? QDateTime(day, QTime(0, 0)) : Clock::instance().now());
    rule.setOperation(m_ui->rbGreater->isChecked() ? BluePrintRule::atLeastOperation : 1);
    rule.setDuration(m_ui->spDuration->value());
    rule.setAdvice(qualitytables::bytes(m_ui->pteAdvice->toPlainText()));
}

bool BluePrintConfigProperties::getRule(BluePrintRule &rule) const
{
    BluePrintRule form;
    readForm(form);
    // The form cannot show every stored rule exactly (more decimals, a duration out of its
    // range, another period or operation number, a time of registration): a field left as it
    // was shown keeps the rule's own value.
    const auto take = [this, &form](auto get, auto set, BluePrintRule &into) {
        (into.*set)((form.*get)() == (m_shown.*get)() ? (current.*get)() : (form.*get)());
    };
    // The id comes from current, never from the form. Passing current itself as the target works
    // too, because each take reads and writes a single field.
    rule.setId(current.id());
    take(&BluePrintRule::description, &BluePrintRule::setDescription, rule);
    take(&BluePrintRule::source, &BluePrintRule::setSource, rule);
    take(&BluePrintRule::value, &BluePrintRule::setValue, rule);
    take(&BluePrintRule::unit, &BluePrintRule::setUnit, rule);
    take(&BluePrintRule::period, &BluePrintRule::setPeriod, rule);
    take(&BluePrintRule::registrationDate, &BluePrintRule::setRegistrationDate, rule);
    take(&BluePrintRule::operation, &BluePrintRule::setOperation, rule);
    take(&BluePrintRule::duration, &BluePrintRule::setDuration, rule);
    take(&BluePrintRule::advice, &BluePrintRule::setAdvice, rule);
    return true;
}

QString BluePrintConfigProperties::typedProblem() const
{
    using Editor = BluePrintConfigWidget;
    // Uses the same rules as the table cells, so form and table refuse the same input. Period,
    // operation and registration date come from radio buttons and the calendar and are not in the
    // list.
    const QMap<int, fieldcheck::Rule> rules = Editor::columnRules();
    return fieldtable::refusal({{rules.value(Editor::DescriptionColumn), m_ui->leDescription},
                                {rules.value(Editor::SourceColumn), m_ui->pteSource},
                                {rules.value(Editor::ValueColumn), m_ui->leValue},
                                {rules.value(Editor::UnitColumn), m_ui->leUnit},
                                {rules.value(Editor::DurationColumn), m_ui->spDuration},
                                {rules.value(Editor::AdviceColumn), m_ui->pteAdvice}});
}

bool BluePrintConfigProperties::typedOk()
{
    const QString problem = typedProblem();
    if (problem.isEmpty())
        return true;
    QMyMessageBox::critical(this, tr("Blueprint Configuration"), problem);
    return false;
}

void BluePrintConfigProperties::accept()
{
    // A refused field keeps the dialog open with the typed text in place.
    if (typedOk())
        QDialog::accept();
}

// Moves by direction rows, -1 or 1, and writes the current rule to its row before loading the
// neighbour. At either end nothing is written: with 5 rows, row 4 plus 1 gives 5 and is refused,
// as is row 0 minus 1.
void BluePrintConfigProperties::step(int direction)
{
    if (!editor || !typedOk())
        return;
    // A rule made by addNewConfig has no row yet, so findRow returns the table's row count and
    // setRow below appends it there.
    const int row = editor->findRow(current.id());
    const int target = row + direction;
    if (target < 0 || target >= rowCount)
        return;
    getRule(current);
    editor->setRow(row, current);
    if (!editor->getRow(target, current))
        return;
    setRule(current);
    editor->selectRow(target);
}

void BluePrintConfigProperties::moveSelectionUp()
{
    step(-1);
}

void BluePrintConfigProperties::moveSelectionDown()
{
    step(1);
}

void BluePrintConfigProperties::addNewConfig()
{
    if (!editor) {
        QMyMessageBox::critical(this, tr("Blueprint Configuration"),
                                tr("Error adding new blueprint"));
        return;
    }
    if (!typedOk())
        return;
    getRule(current);
    // The rule goes into the table before nextNewId is asked. If it holds the unsaved id -1, that
    // row must be counted for the fresh rule to get -2 instead of -1 again.
    editor->putRule(current);
    BluePrintRule fresh;
    fresh.setId(editor->nextNewId());
    setRule(fresh);
    // A new rule has nothing stored to keep: it takes what the form offers (1 day, today).
    readForm(current);
    // Counts the fresh rule although its row is made later. With 3 rows in the table the count is
    // 4, so stepping back from position 3 to row 2 is allowed and appends the rule on the way.
    ++rowCount;
}

void BluePrintConfigProperties::duplicateConfig()
{
    if (!editor) {
        QMyMessageBox::critical(this, tr("Blueprint Configuration"),
                                tr("Error duplicating new blueprint"));
        return;
    }
    if (!typedOk())
        return;
    getRule(current);
    // The new id matches no row, so putRule appends a copy. From here on the form edits that copy,
    // since current carries its id.
    current.setId(editor->nextNewId());
    editor->putRule(current);
    ++rowCount;
}

void BluePrintConfigProperties::previewClicked(bool checked)
{
    m_ui->gbPreview->setVisible(checked);
}

void BluePrintConfigProperties::adviceChanged()
{
    m_ui->tbPreview->setText(m_ui->pteAdvice->toPlainText());
}
