// Copyright (c) Vistrel developers
#include "roster/alarmgroup.h"

#include "roster/rostertables.h"
#include "ui/dialogkeys.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"
#include "ui_alarmgroup.h"

namespace {

// Edits one alarm code's record, a list of texts addressed by field number. `setRecord` fills the
// widgets and notes what they then show; `record` compares the widgets with that note and
// overwrites just the fields that differ, so `setRecord` has to come first. The two field lists
// below pair numbers with time and date widgets and serve both directions. OK passes through
// `accept`, which checks the name before the dialog closes.
constexpr int alarmNameField = 2;
constexpr int forcedOnField = 33;
constexpr int forcedOffField = 34;
// Used for reading and for writing, so a value such as "07:30" returns in the form it came in.
const QString calendarTimeFormat = QStringLiteral("hh:mm");
const QString calendarDateFormat = QStringLiteral("yyyyMMdd");

} // namespace

alarmgroup::alarmgroup(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::alarmgroup>())
{
    m_ui->setupUi(this);
    connect(m_ui->al_ok, &QPushButton::clicked, this, &alarmgroup::accept);
    connect(m_ui->al_ca, &QPushButton::clicked, this, &QDialog::reject);
    dialogkeys::setUp(this, m_ui->al_ok);
}

alarmgroup::~alarmgroup() = default;

namespace {

/// The time edits by field: 3 to 18, then 31 and 32.
QVector<QPair<int, QTimeEdit *>> timeFields(const Ui::alarmgroup &ui)
{
    return {{3, ui.MAB},  {4, ui.MAE},  {5, ui.DIB},  {6, ui.DIE},  {7, ui.WOB},  {8, ui.WOE},
            {9, ui.DOB},  {10, ui.DOE}, {11, ui.VRB}, {12, ui.VRE}, {13, ui.ZAB}, {14, ui.ZAE},
            {15, ui.ZOB}, {16, ui.ZOE}, {17, ui.WK_S}, {18, ui.WK_E}, {31, ui.DM_S},
            {32, ui.DM_E}};
}

// The date edits by field: 19 to 30, the gap that the time edits leave.
QVector<QPair<int, QDateEdit *>> dateFields(const Ui::alarmgroup &ui)
{
    return {{19, ui.PR_S}, {20, ui.PR_E}, {21, ui.FD_1}, {22, ui.FD_2}, {23, ui.FD_3},
            {24, ui.FD_4}, {25, ui.FD_5}, {26, ui.FD_6}, {27, ui.FD_7}, {28, ui.FD_8},
            {29, ui.FD_9}, {30, ui.FD_10}};
}

} // namespace

// `value` gives an empty text for a field beyond the end, so a short record can be shown too.
void alarmgroup::setRecord(int code, const QStringList &fields, bool canSave)
{
    m_ui->al_ok->setVisible(canSave);
    m_ui->al_group->setText(QString::number(code) + QStringLiteral(" : "));
    m_ui->lineEdit->setText(fields.value(alarmNameField));
    for (const auto &field : timeFields(*m_ui)) {
        const QTime time = QTime::fromString(fields.value(field.first), calendarTimeFormat);
        // An empty text or one like "25:00" leaves the edit at the time it has.
        if (time.isValid())
            field.second->setTime(time);
    }
    for (const auto &field : dateFields(*m_ui)) {
        const QDate date = QDate::fromString(fields.value(field.first), calendarDateFormat);
        if (date.isValid())
            field.second->setDate(date);
    }
    const bool on = fields.value(forcedOnField) == QLatin1String("1");
    const bool off = fields.value(forcedOffField) == QLatin1String("1");
    if (on)
        m_ui->Geforceerd_aan->setChecked(true);
    if (off)
        m_ui->Geforceerd_uit->setChecked(true);
    if (!on && !off)
        m_ui->Geforceerd_nvt->setChecked(true);
    // Must come last: it notes what the widgets made of the record, including edits that kept
    // their own value because the text could not be read.
    m_opened = shownFields();
}

QMap<int, QString> alarmgroup::shownFields() const
{
    QMap<int, QString> shown;
    shown.insert(alarmNameField, m_ui->lineEdit->text());
    for (const auto &field : timeFields(*m_ui))
        shown.insert(field.first, field.second->time().toString(calendarTimeFormat));
    for (const auto &field : dateFields(*m_ui))
        shown.insert(field.first, field.second->date().toString(calendarDateFormat));
    shown.insert(forcedOnField,
                 m_ui->Geforceerd_aan->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    shown.insert(forcedOffField,
                 m_ui->Geforceerd_uit->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return shown;
}

// Works on its own copy of the list. Padding comes first because the loop assigns by index, up to
// field 34.
QStringList alarmgroup::record(QStringList fields) const
{
    while (fields.size() < roster::alarmCodeFields)
        fields << QString();
    // A field as it opened keeps the record's text, which the form may not show as it stands.
    const QMap<int, QString> shown = shownFields();
    for (auto field = shown.cbegin(); field != shown.cend(); ++field) {
        // A stored flag "2" shows as "0" at opening and still does if left alone, so "2" stays;
        // once the user checks that choice, "1" differs and is written. A value changed and then
        // changed back counts as untouched.
        if (field.value() != m_opened.value(field.key()))
            fields[field.key()] = field.value();
    }
    return fields;
}

void alarmgroup::accept()
{
    // The alarm code list has no escape for its separators.
    QString refusal = fieldtable::refusal(typedFields());
    if (refusal.isEmpty()) {
        // The base class's `accept` closes the dialog; calling this class's own would recurse.
        QDialog::accept();
        return;
    }
    const QString name = m_ui->lineEdit->text();
    // A separator in the name gets a message of its own in place of the general one. After it the
    // dialog stays open with the entries kept.
    if (name.contains(QLatin1Char('|')) || name.contains(QLatin1Char(';')))
        refusal = tr("Invalid character in the alarm code name");
    QMyMessageBox::critical(this, tr("Alarmgroup settings"), refusal);
}

QVector<fieldtable::Field> alarmgroup::typedFields() const
{
    return {{fieldcheck::Rule::text(tr("Alarm code name"), fieldtable::longestText),
             m_ui->lineEdit}};
}
