// Copyright (c) Vistrel developers
#include "roster/testalarm.h"
#include "ui/dialogkeys.h"

#include "ui/qmymessagebox.h"
#include "ui_testalarm.h"

// Collects a free text, an alarm code and a priority, and accepts the dialog once the typed fields
// pass their rules. The send button runs SendTestAlarm, which takes fields and rules from
// typedFields; a refusal is shown and the dialog stays open with its input.
TestAlarm::TestAlarm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::testalarm>())
{
    m_ui->setupUi(this);
    connect(m_ui->zendalarm, &QPushButton::clicked, this, &TestAlarm::SendTestAlarm);
    connect(m_ui->cancel, &QPushButton::clicked, this, &QDialog::reject);
    dialogkeys::setUp(this, m_ui->zendalarm);
}

// Defined here because unique_ptr needs the complete Ui::testalarm to delete it.
TestAlarm::~TestAlarm() = default;

QString TestAlarm::text() const
{
    return m_ui->freetext->text();
}

QString TestAlarm::priority() const
{
    return m_ui->prioriteit->currentText();
}

QString TestAlarm::alarmCode() const
{
    return QString::number(m_ui->alarmcode->value());
}

QVector<fieldtable::Field> TestAlarm::typedFields() const
{
    using fieldcheck::Rule;
    const QSpinBox *code = m_ui->alarmcode;
    // The text must stay first: SendTestAlarm takes the first rule when the text is only blanks.
    return {{Rule::text(tr("Free testtext"), fieldtable::longestText, true), m_ui->freetext},
            {Rule::whole(tr("Alarmcode"), code->minimum(), code->maximum()), m_ui->alarmcode}};
}

void TestAlarm::SendTestAlarm()
{
    const QVector<fieldtable::Field> fields = typedFields();
    QString refusal = fieldtable::refusal(fields);
    // A text of blanks alone would be dropped without a word.
    if (refusal.isEmpty() && text().trimmed().isEmpty())
        refusal = fieldcheck::check(fields.constFirst().rule, QString());
    if (!refusal.isEmpty()) {
        QMyMessageBox::critical(this, windowTitle(), refusal);
        return;
    }
    accept();
}
