// Copyright (c) Vistrel developers
#pragma once
#include "ui/fieldtable.h"

#include <QDateTime>
#include <QDialog>

#include <memory>

namespace Ui {
class Recurrence;
}
class AppointmentData;
class QCheckBox;
class QComboBox;
class QLineEdit;

/// Turns a planned roster appointment into a series: the times of day, the pattern (daily,
/// weekly, monthly, yearly) and the range (no end, a count, an end date). It shows the
/// appointment's series, or proposals from the planned period; OK checks the input, and the
/// caller then writes the series into the appointment with `applyTo`. "Remove Recurrence" makes
/// the appointment single again.
class Recurrence : public QDialog
{
    Q_OBJECT
public:
    /// The typed numbers of the chosen pattern, each with its rule.
    QVector<fieldtable::Field> patternFields() const;
    /// The typed number of the chosen range: the occurrences.
    QVector<fieldtable::Field> rangeFields() const;
    /// `start` and `end` are the planned period; `appointment` (not owned) is the working copy
    /// whose series is shown and whose all-day flag follows the "All day event" box.
    Recurrence(const QDateTime &start, const QDateTime &end, bool allDay,
               AppointmentData *appointment, QWidget *parent = nullptr);
    ~Recurrence() override;

    /// Writes the start, the range, the pattern and the end into `appointment`; call it after
    /// the dialog was accepted. After "Remove Recurrence" it writes a single appointment.
    void applyTo(AppointmentData &appointment) const;

    /// The moments as the time combos have set them.
    const QDateTime &startMoment() const { return m_start; }
    const QDateTime &endMoment() const { return m_end; }

public slots:
    void startTimeChanged(int iIndex);
    void endTimeChanged(int iIndex);
    void durationChanged(int iIndex);
    void dailyClicked(bool b);
    void weeklyClicked(bool b);
    void monthlyClicked(bool b);
    void yearlyClicked(bool b);
    void okClicked();
    void wholeDayClicked(bool b);

private slots:
    void removeRecurrenceClicked();

private:
    enum Page { DailyPage, WeeklyPage, MonthlyPage, YearlyPage };

    void fillCombos();
    void connectControls();
    void propose();
    void showAppointment();
    /// Checks the pattern's button and shows its page.
    void choosePattern(Page page);
    /// The first input problem in the order the checks run, or an empty text.
    QString inputProblem() const;
    QCheckBox *weekdayBox(int index) const;
    int checkedWeekdays() const;

    static int number(const QLineEdit *edit);
    /// Selects the item of a time of day, when the combo has one.
    static void selectTime(QComboBox *combo, const QTime &time);
    /// Selects the item whose data is `value`, when there is one.
    static void selectValue(QComboBox *combo, int value);
    static int valueOf(const QComboBox *combo);

    std::unique_ptr<Ui::Recurrence> m_ui;
    QDateTime m_start;
    QDateTime m_end;
    bool m_allDay = false;
    AppointmentData *m_appointment = nullptr;
    bool m_wasSeries = false;
    bool m_removed = false;
};
