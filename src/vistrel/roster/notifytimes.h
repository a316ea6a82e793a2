// Copyright (c) Vistrel developers
#pragma once
#include "roster/notifytimesrecord.h"

#include <QDialog>

#include <memory>

namespace Ui {
class NotifyTimes;
}
class QTime;
class QTimeEdit;

/// Sets, for each day of the week, when notification of a duty group starts and ends. It
/// edits a copy of the group's notify times; the caller takes `notifyTimes` after OK. Read-only,
/// it can only be cancelled.
class NotifyTimes : public QDialog
{
    Q_OBJECT
public:
    NotifyTimes(const NotifyTimesRecord &record, bool editable, QWidget *parent = nullptr);
    ~NotifyTimes() override;

    /// The record as the editors show it; the group number as it came.
    NotifyTimesRecord notifyTimes() const;

    /// Minutes after midnight as a time of day; 0:00 for anything outside a day.
    static QTime minutesToTime(int minutes);
    /// 0 for an invalid time; seconds are dropped.
    static int timeToMinutes(const QTime &time);

private:
    void loadTimes();
    /// The editor of field 1 to 14: Monday's start, Monday's end ... Sunday's end.
    QTimeEdit *editorOf(int field) const;

    std::unique_ptr<Ui::NotifyTimes> m_ui;
    NotifyTimesRecord m_record;
};
