// Copyright (c) Vistrel developers
#pragma once
#include "roster/schedulepattern.h"
#include "ui/fieldtable.h"

#include <QDialog>

#include <memory>

namespace Ui {
class schedular;
}

/// Asks for a member's duty pattern: mode, times, weekdays, date range and repetition.
class Schedular : public QDialog
{
    Q_OBJECT
public:
    explicit Schedular(QWidget *parent = nullptr);
    ~Schedular() override;

    /// Group and member names, the range's days and the Daily mode, as a click starts it.
    void start(const QString &group, const QString &member, const QDate &today);
    /// The pattern as chosen, without member, slot, interval and count.
    SchedulePattern pattern() const;
    QString intervalText() const;
    QString timesText() const;
    /// The typed numbers the chosen mode sends, each with its rule: in the recurrence mode the
    /// days after which the pattern recurs and how often.
    QVector<fieldtable::Field> typedFields() const;

    /// Stays open, saying why, while a typed number cannot be used.
    void accept() override;

public slots:
    void Select();

private:
    void showMidnightEnd();
    /// Why the chosen times or days cannot be planned, empty when they can.
    QString periodProblem() const;

    std::unique_ptr<Ui::schedular> m_ui;
};
