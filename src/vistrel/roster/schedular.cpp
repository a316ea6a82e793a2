// Copyright (c) Vistrel developers
#include "roster/schedular.h"
#include "roster/planperiod.h"
#include "ui/dialogkeys.h"

#include "ui/qmymessagebox.h"
#include "ui_schedular.h"

namespace {
/// The longest offset (days) and the most repetitions a recurring pattern takes.
constexpr int longestOffset = 29;
constexpr int mostRepetitions = 9;
} // namespace

// The dialog is reusable: the constructor only wires it, and start() fills in the names, dates and
// mode for each use.
Schedular::Schedular(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::schedular>())
{
    m_ui->setupUi(this);
    // clicked comes from the user's action only, not from setChecked, so code that changes the
    // mode has to call Select itself.
    for (QRadioButton *mode : {m_ui->Daily, m_ui->Always, m_ui->periode, m_ui->recurrence,
                               m_ui->clear})
        connect(mode, &QRadioButton::clicked, this, &Schedular::Select);
    connect(m_ui->pushButton, &QPushButton::clicked, this, &Schedular::accept);
    connect(m_ui->pushButton_2, &QPushButton::clicked, this, &QDialog::reject);
    // An end of 00:00 is the midnight at the end of the day, and reads so.
    connect(m_ui->minutes_2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Schedular::showMidnightEnd);
    // The connection reports later changes only, so the initial text is set here.
    showMidnightEnd();
    dialogkeys::setUp(this, m_ui->pushButton);
}

Schedular::~Schedular() = default;

// Resets names, dates, repetition and mode. The times of day and the weekday boxes are left as
// they were last set.
void Schedular::start(const QString &group, const QString &member, const QDate &today)
{
    m_ui->label_10->setText(group);
    m_ui->label_11->setText(member);
    // 0 lies below the lowest value typedFields allows, so in the recurrence mode both numbers
    // must be typed before the dialog can be accepted.
    m_ui->interval->setText(QStringLiteral("0"));
    m_ui->times->setText(QStringLiteral("0"));
    m_ui->startrecurrence->setDate(today);
    m_ui->endby->setDate(today);
    m_ui->Daily->setChecked(true);
    // setChecked does not emit clicked, so the visible parts are brought in line with Daily here.
    Select();
}

// Changes the display only; the edit's value stays 0, and SchedulePattern::endSlot turns it into
// midnight. With ":30" chosen the special text is removed, so half past midnight reads as 00.
void Schedular::showMidnightEnd()
{
    // The hour edit shows this text at its lowest value, 00, which on the ":00" half means 24.
    m_ui->endtime->setSpecialValueText(m_ui->minutes_2->currentIndex() == 0 ? tr("24") : QString());
}

// Derives what is visible from the checked mode alone. Hidden fields keep their values, and
// pattern() still reads them.
void Schedular::Select()
{
    const bool daily = m_ui->Daily->isChecked() || m_ui->Always->isChecked();
    const bool always = m_ui->Always->isChecked();
    const bool recurrence = m_ui->recurrence->isChecked();
    for (QWidget *box : {static_cast<QWidget *>(m_ui->monday), static_cast<QWidget *>(m_ui->tuesday),
                         static_cast<QWidget *>(m_ui->wednesday),
                         static_cast<QWidget *>(m_ui->thursday), static_cast<QWidget *>(m_ui->friday),
                         static_cast<QWidget *>(m_ui->saterday), static_cast<QWidget *>(m_ui->sunday)})
        box->setVisible(always);
    // Two sets of captions serve the same fields: this one for Daily and Always, the next for the
    // other modes. periodProblem makes the same choice, so both must change together.
    for (QWidget *caption : {m_ui->label_6, m_ui->label_7, m_ui->label_5, m_ui->label_9})
        caption->setVisible(daily);
    for (QWidget *caption : {m_ui->label_8, m_ui->label_12, m_ui->label_13, m_ui->label_14})
        caption->setVisible(!daily);
    for (QWidget *part : {static_cast<QWidget *>(m_ui->label_4), static_cast<QWidget *>(m_ui->interval),
                          static_cast<QWidget *>(m_ui->label_3), static_cast<QWidget *>(m_ui->label_15),
                          static_cast<QWidget *>(m_ui->times), static_cast<QWidget *>(m_ui->label_16)})
        part->setVisible(recurrence);
}

SchedulePattern Schedular::pattern() const
{
    SchedulePattern pattern;
    using Mode = SchedulePattern::Mode;
    // Daily is what remains when no other mode is checked.
    pattern.mode = m_ui->Always->isChecked()       ? Mode::Always
                   : m_ui->periode->isChecked()    ? Mode::Period
                   : m_ui->recurrence->isChecked() ? Mode::Recurrence
                   : m_ui->clear->isChecked()      ? Mode::Clear
                                                   : Mode::Daily;
    pattern.firstDay = m_ui->startrecurrence->date();
    pattern.lastDay = m_ui->endby->date();
    // The hours as the edits hold them: the end's text reads "24" at midnight.
    pattern.startHour = m_ui->starttime->time().hour();
    pattern.startHalf = m_ui->minutes->currentIndex() == 1;
    pattern.endHour = m_ui->endtime->time().hour();
    pattern.endHalf = m_ui->minutes_2->currentIndex() == 1;
    // Index 0 is a null filler, so that the indexes match QDate::dayOfWeek, 1 for Monday to 7 for
    // Sunday. The loop below must therefore start at 1.
    const std::array<QCheckBox *, 8> days = {nullptr,          m_ui->monday,   m_ui->tuesday,
                                             m_ui->wednesday,  m_ui->thursday, m_ui->friday,
                                             m_ui->saterday,   m_ui->sunday};
    for (size_t day = 1; day < days.size(); ++day)
        pattern.weekdays[day] = days.at(day)->isChecked();
    return pattern;
}

QString Schedular::intervalText() const
{
    return m_ui->interval->text();
}

QString Schedular::timesText() const
{
    return m_ui->times->text();
}

QVector<fieldtable::Field> Schedular::typedFields() const
{
    // In the other modes the two numbers are hidden, so a bad value left in them must not keep the
    // dialog open.
    if (!m_ui->recurrence->isChecked())
        return {};
    using fieldcheck::Rule;
    return {{Rule::whole(tr("recurrency after (days)"), 1, longestOffset), m_ui->interval},
            {Rule::whole(tr("recurrence (times)"), 1, mostRepetitions), m_ui->times}};
}

void Schedular::accept()
{
    // Without this the pattern would be saved with no offset or count at all.
    if (const QString refusal = fieldtable::refusal(typedFields()); !refusal.isEmpty()) {
        QMyMessageBox::critical(this, windowTitle(), refusal);
        return;
    }
    // Such a plan would write nothing, and say nothing.
    if (const QString problem = periodProblem(); !problem.isEmpty()) {
        QMyMessageBox::critical(this, windowTitle(), problem);
        return;
    }
    // The base version is named because a plain accept() would call this method again. Both
    // refusals return before it, so the dialog stays open with the entries intact.
    QDialog::accept();
}

// Judges the same pattern() the caller will read, so the check and the plan agree on what midnight
// means.
QString Schedular::periodProblem() const
{
    const SchedulePattern chosen = pattern();
    if (!chosen.endsBeforeStart())
        return {};
    const bool daily = m_ui->Daily->isChecked() || m_ui->Always->isChecked();
    // The captions of the fields as shown, under their box's title ("Start :" stands in both).
    const auto caption = [](const QGroupBox *box, const QLabel *label) {
        // A label "Start :" in a box titled "Date" becomes "Date / Start".
        return box->title() + QStringLiteral(" / ") +
               label->text().remove(QLatin1Char(':')).trimmed();
    };
    // endsBeforeStart does not say which of its two cases applied. The days are tested first; if
    // they are in order, the times must be the cause.
    if (chosen.lastDay < chosen.firstDay)
        return planperiod::endBeforeStart(
            caption(m_ui->groupBox_3, daily ? m_ui->label_9 : m_ui->label_14),
            caption(m_ui->groupBox_3, daily ? m_ui->label_5 : m_ui->label_13));
    return planperiod::endBeforeStart(
        caption(m_ui->groupBox, daily ? m_ui->label_7 : m_ui->label_12),
        caption(m_ui->groupBox, daily ? m_ui->label_6 : m_ui->label_8));
}
