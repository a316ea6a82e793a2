// Copyright (c) Vistrel developers
#include "quality/correctvaluewidget.h"

#include "data/expressionengine.h"
#include "quality/qualitytables.h"
#include "ui/dialogkeys.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"
#include "ui_correctvaluewidget.h"

#include <QLocale>

#include <limits>

// Turns one correction into widget states and back. The constructor sets the boxes and radio
// buttons from the mode number; from then on those widgets are the record of the mode, and the
// click slots keep them consistent. Apply runs applyClicked(), which checks just the fields that
// typedFields() picks for the current choice and closes the dialog once they pass. The caller then
// fetches the result with choice() and comment(), which read the same widgets again.
CorrectValueWidget::CorrectValueWidget(const QString &value, int mode, const QString &comment,
                                       QWidget *parent, ExpressionEngine *engine)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CorrectValueWidget>())
    , m_engine(engine)
{
    m_ui->setupUi(this);
    connect(m_ui->pbApply, &QPushButton::clicked, this, &CorrectValueWidget::applyClicked);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Exactly one of the two boxes is checked, and the click slots keep it so: typedFields(),
    // applyClicked() and choice() rely on it by asking gbValue alone.
    const bool formula = mode == Formula;
    m_ui->gbFormula->setChecked(formula);
    m_ui->gbValue->setChecked(!formula);
    // The field the correction is typed in opens with the focus, its text selected to be typed
    // over.
    QWidget *first = nullptr;
    switch (mode) {
    case Formula:
        m_ui->leFormula->setText(value);
        first = m_ui->leFormula;
        break;
    case Max:
        m_ui->rbMax->setChecked(true);
        break;
    case Min:
        m_ui->rbMin->setChecked(true);
        break;
    case None:
        m_ui->rbNone->setChecked(true);
        m_ui->leValue->clear();
        first = m_ui->leComment;
        break;
    // Manual lands here together with a number outside the enum: mode 7 opens as a typed value
    // with its text kept.
    default:
        m_ui->rbManual->setChecked(true);
        m_ui->leValue->setText(value);
        first = m_ui->leValue;
        break;
    }
    m_ui->leComment->setText(comment);
    // Qt sends clicked for the user's clicks, not for setChecked(), so neither the settings above
    // nor the slots' own changes call these slots again.
    connect(m_ui->gbValue, &QGroupBox::clicked, this, &CorrectValueWidget::valueClicked);
    connect(m_ui->gbFormula, &QGroupBox::clicked, this, &CorrectValueWidget::formulaClicked);
    connect(m_ui->rbNone, &QRadioButton::clicked, this, &CorrectValueWidget::noneClicked);
    connect(m_ui->rbMin, &QRadioButton::clicked, this, &CorrectValueWidget::minClicked);
    connect(m_ui->rbMax, &QRadioButton::clicked, this, &CorrectValueWidget::maxClicked);
    connect(m_ui->rbManual, &QRadioButton::clicked, this, &CorrectValueWidget::manualClicked);
    // Still null for Min and Max, which have no text to type.
    dialogkeys::setUp(this, m_ui->pbApply, first);
}

// Defined here, where the form class and ExpressionEngine are complete: the header only declares
// them, and unique_ptr needs the whole type to delete them.
CorrectValueWidget::~CorrectValueWidget() = default;

// A passed engine is borrowed and must outlive its use here; without one, the first formula check
// creates an engine that later checks reuse.
ExpressionEngine &CorrectValueWidget::engine()
{
    if (m_engine)
        return *m_engine;
    if (!m_ownEngine)
        m_ownEngine = std::make_unique<ExpressionEngine>();
    return *m_ownEngine;
}

void CorrectValueWidget::valueClicked()
{
    m_ui->gbFormula->setChecked(!m_ui->gbValue->isChecked());
}

void CorrectValueWidget::formulaClicked()
{
    m_ui->gbValue->setChecked(!m_ui->gbFormula->isChecked());
}

void CorrectValueWidget::minClicked(bool b)
{
    // The field is disabled but not emptied, so a typed value is still there when the user returns
    // to Manual.
    if (b)
        m_ui->leValue->setEnabled(false);
}

void CorrectValueWidget::maxClicked(bool b)
{
    if (b)
        m_ui->leValue->setEnabled(false);
}

void CorrectValueWidget::manualClicked(bool b)
{
    if (b)
        m_ui->leValue->setEnabled(true);
}

void CorrectValueWidget::noneClicked(bool b)
{
    if (!b)
        return;
    m_ui->rbNone->setChecked(true);
    m_ui->leValue->setEnabled(false);
}

bool CorrectValueWidget::readNumber(const QString &text, double *value)
{
    // As the check read it: "1,5" passed as 1.5 and is kept so, never as 15.
    const std::optional<double> number = fieldcheck::numberValue(fieldRules().at(ValueField), text);
    if (!number)
        return false;
    // A null `value` asks only whether the text is a number.
    if (value)
        *value = *number;
    return true;
}

QVector<fieldcheck::Rule> CorrectValueWidget::fieldRules()
{
    using fieldcheck::Rule;
    // Any number a sample can hold: the window writes a corrected value in single precision,
    // as the server keeps it, and a larger one would come out as 0.
    constexpr double widest = std::numeric_limits<float>::max();
    const Rule value = Rule::decimal(tr("Value"), -widest, widest, false);
    // The order must follow TypedField, as the rules are picked by that index.
    return {value, Rule::text(tr("Formula"), fieldtable::longestText, true),
            Rule::text(tr("Comment"), fieldtable::longestText)};
}

QVector<fieldtable::Field> CorrectValueWidget::typedFields() const
{
    const QVector<fieldcheck::Rule> rules = fieldRules();
    // The corrections payload has no escape for its separators and travels as Latin-1.
    QVector<fieldtable::Field> typed{{rules.at(CommentField), m_ui->leComment}};
    // Min, Max and None add nothing here, so unreadable text left in a field that is not in use
    // cannot block Apply.
    if (!m_ui->gbValue->isChecked())
        typed.prepend({rules.at(FormulaField), m_ui->leFormula});
    else if (m_ui->rbManual->isChecked())
        typed.prepend({rules.at(ValueField), m_ui->leValue});
    return typed;
}

void CorrectValueWidget::applyClicked()
{
    const bool formula = !m_ui->gbValue->isChecked();
    if (const QString refusal = fieldtable::refusal(typedFields()); !refusal.isEmpty()) {
        QMyMessageBox::critical(this, tr("Correct value"), refusal);
        return;
    }
    if (formula) {
        const QString text = m_ui->leFormula->text().trimmed();
        // A formula of spaces alone is trimmed to nothing and refused before the engine is asked.
        // Each refusal returns without accept(), leaving the dialog open with its texts.
        if (text.isEmpty() || !engine().checkSyntax(text)) {
            QMyMessageBox::critical(this, tr("Correct value"), tr("Error in formula"));
            return;
        }
    }
    accept();
}

void CorrectValueWidget::choice(int &mode, QString &text) const
{
    // Set first, so that None needs no branch and Min and Max leave the text empty.
    mode = None;
    text.clear();
    if (!m_ui->gbValue->isChecked()) {
        mode = Formula;
        text = m_ui->leFormula->text();
    } else if (m_ui->rbMin->isChecked()) {
        mode = Min;
    } else if (m_ui->rbMax->isChecked()) {
        mode = Max;
    } else if (m_ui->rbManual->isChecked()) {
        mode = Manual;
        double number = 0;
        // "12,5" goes out as "12.5" whatever the user's locale. Fifteen significant digits keep
        // 0.1 as "0.1", where seventeen would show the rounding of the double. Text that is no
        // number is handed on as typed.
        text = readNumber(m_ui->leValue->text(), &number) ? QLocale::c().toString(number, 'g', 15)
                                                          : m_ui->leValue->text();
    }
}

QString CorrectValueWidget::comment() const
{
    return m_ui->leComment->text();
}
