// Copyright (c) Vistrel developers
#include "alarms/alarmsuspend.h"

#include "alarms/alarmsuspendtext.h"
#include "alarms/alarmsuspendwidget.h"
#include "ui/dialogkeys.h"
#include "ui/qmymessagebox.h"
#include "ui_alarmsuspend.h"

// Edits the hour until which one alarm is suspended and steps through the list without closing.
// showHour fills the form and records what it then shows; changed() compares the form with that
// record, and only a difference is sent, through the list window. That window also supplies the
// neighbouring alarms. It is held by a guarded pointer and tested before use, since it can go away
// while the dialog is open.
AlarmSuspend::AlarmSuspend(const QString &alarmRef, const QString &stationName,
                           const QString &description, const QString &suspendUntil,
                           const QString &lokRef, AlarmSuspendWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AlarmSuspend>())
    , m_alarmRef(alarmRef)
    , m_hour(suspendUntil)
    , m_list(parent)
    , m_lokRef(lokRef)
{
    m_ui->setupUi(this);
    suspendtext::prepareEditor(m_ui->dateTimeEdit);
    m_ui->lbStationName->setText(stationName);
    m_ui->leAlarmName->setText(description);
    m_ui->dateTimeEdit->setDateTime(suspendtext::editorNow());
    showHour(suspendUntil);
    connect(m_ui->okButton, &QPushButton::clicked, this, &AlarmSuspend::okClicked);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &AlarmSuspend::cancelClicked);
    connect(m_ui->prevButton, &QPushButton::clicked, this, &AlarmSuspend::prevClicked);
    connect(m_ui->nextButton, &QPushButton::clicked, this, &AlarmSuspend::nextClicked);
    connect(m_ui->cbSuspend, &QCheckBox::clicked, this, &AlarmSuspend::suspendClicked);
    dialogkeys::setUp(this, m_ui->okButton);
}

AlarmSuspend::~AlarmSuspend() = default;

void AlarmSuspend::showHour(const QString &hour)
{
    const bool suspended = !hour.isEmpty();
    // Setting the box from code emits no clicked signal, so suspendClicked does not run and the
    // editor is enabled by hand on the next line.
    m_ui->cbSuspend->setChecked(suspended);
    m_ui->dateTimeEdit->setEnabled(suspended);
    // An hour that does not read leaves the editor where it was (the present hour at first).
    const QDateTime value = suspendtext::editorValue(hour);
    if (value.isValid())
        m_ui->dateTimeEdit->setDateTime(value);
    m_shownSuspended = suspended;
    // Read back from the editor once it is set, because changed() compares with that same editor.
    m_shownMoment = m_ui->dateTimeEdit->dateTime();
}

// An empty text stands for no suspension, so sending it lifts one.
QString AlarmSuspend::newHour() const
{
    return m_ui->cbSuspend->isChecked() ? suspendtext::hourOf(m_ui->dateTimeEdit->dateTime())
                                        : QString();
}

bool AlarmSuspend::changed() const
{
    const bool suspended = m_ui->cbSuspend->isChecked();
    if (suspended != m_shownSuspended)
        return true;
    // The moment counts only while the box is ticked; with the box unticked before and after,
    // nothing has changed, whatever the editor holds.
    return suspended && m_ui->dateTimeEdit->dateTime() != m_shownMoment;
}

void AlarmSuspend::okClicked()
{
    const QString hour = newHour();
    if (changed() && m_list)
        m_list->sendAlarmSuspend(m_alarmRef, hour, m_lokRef);
    m_hour = hour;
    accept();
}

void AlarmSuspend::cancelClicked()
{
    reject();
}

void AlarmSuspend::suspendClicked(bool b)
{
    m_ui->dateTimeEdit->setEnabled(b);
}

void AlarmSuspend::prevClicked()
{
    step(false);
}

void AlarmSuspend::nextClicked()
{
    step(true);
}

// Answering No drops the edits only when a neighbour is shown in their place; at the end of the
// list the form stays as it is.
void AlarmSuspend::step(bool forward)
{
    if (changed()) {
        // The question runs an event loop in which the dialog may be deleted, so no member is
        // touched before this is tested.
        const QPointer<AlarmSuspend> alive(this);
        const bool save = QMyMessageBox::question(this, tr("Vistrel"),
                                                  tr("Do you want to save your changes?")) ==
                          QMessageBox::Yes;
        if (!alive || !m_list)
            return;
        if (save)
            m_list->sendAlarmSuspend(m_alarmRef, newHour(), m_lokRef);
    }
    if (!m_list)
        return;
    const std::optional<SuspendedAlarm> next =
        forward ? m_list->nextAlarm(m_alarmRef) : m_list->prevAlarm(m_alarmRef);
    if (next)
        showAlarm(*next);
}

void AlarmSuspend::showAlarm(const SuspendedAlarm &alarm)
{
    // okClicked and step work from this reference, so it must change together with the texts.
    // showHour then records the new starting point, and changed() is false again.
    m_alarmRef = alarm.reference;
    m_hour = alarm.hour;
    m_lokRef = alarm.stationKey;
    m_ui->lbStationName->setText(alarm.stationName);
    m_ui->leAlarmName->setText(alarm.description);
    showHour(alarm.hour);
}
