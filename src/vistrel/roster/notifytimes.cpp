// Copyright (c) Vistrel developers
#include "roster/notifytimes.h"

#include "core/timeunits.h"
#include "ui/dialogkeys.h"
#include "ui_notifytimes.h"

namespace {
using timeunits::minutesPerHour;
constexpr int lastHour = timeunits::hoursPerDay - 1;
} // namespace

// The resource is initialised before setupUi so that the form can already use it. A dialog that is
// not editable still shows the times, but its OK button is disabled and not connected.
NotifyTimes::NotifyTimes(const NotifyTimesRecord &record, bool editable, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::NotifyTimes>())
    , m_record(record)
{
    Q_INIT_RESOURCE(roster);
    m_ui->setupUi(this);
    loadTimes();
    if (editable)
        connect(m_ui->pbOk, &QPushButton::clicked, this, &QDialog::accept);
    else
        m_ui->pbOk->setEnabled(false);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    dialogkeys::setUp(this, m_ui->pbOk);
}

NotifyTimes::~NotifyTimes() = default;

void NotifyTimes::loadTimes()
{
    setWindowTitle(tr("Notify times"));
    // Fields count from 1 here because field 0 has no editor.
    for (int field = 1; field < NotifyTimesRecord::fieldCount; ++field)
        editorOf(field)->setTime(minutesToTime(m_record.value(field)));
}

NotifyTimesRecord NotifyTimes::notifyTimes() const
{
    NotifyTimesRecord result = m_record;
    // A time as it opened keeps the record's value, which the editor may not show (24:00 at
    // the end of a day, or a value outside a day).
    for (int field = 1; field < NotifyTimesRecord::fieldCount; ++field) {
        const QTime shown = editorOf(field)->time();
        // A stored 1440 is shown as 00:00 and stays 1440 if left alone; a change to 08:30 stores
        // 510.
        if (shown != minutesToTime(m_record.value(field)))
            result.setValue(field, timeToMinutes(shown));
    }
    return result;
}

// 1439 gives 23:59, while 1440 gives hour 24 and falls back to 00:00. The test on the rest is
// needed for small negatives: -30 divides to hour 0 with rest -30.
QTime NotifyTimes::minutesToTime(int minutes)
{
    const int hours = minutes / minutesPerHour;
    const int rest = minutes % minutesPerHour;
    if (hours < 0 || hours > lastHour || rest < 0)
        return QTime(0, 0);
    return QTime(hours, rest);
}

int NotifyTimes::timeToMinutes(const QTime &time)
{
    return time.isValid() ? time.hour() * minutesPerHour + time.minute() : 0;
}

QTimeEdit *NotifyTimes::editorOf(int field) const
{
    QTimeEdit *const editors[NotifyTimesRecord::timeCount] = {
        m_ui->teMonStart, m_ui->teMonEnd,   m_ui->teTueStart, m_ui->teTueEnd,   m_ui->teWedStart,
        m_ui->teWedEnd,   m_ui->teThuStart, m_ui->teThuEnd,   m_ui->teFriStart, m_ui->teFriEnd,
        m_ui->teSatStart, m_ui->teSatEnd,   m_ui->teSunStart, m_ui->teSunEnd};
    // Start and end alternate from Monday on, so field 4 is index 3, Tuesday's end. The field must
    // lie between 1 and 14.
    return editors[field - 1];
}
