// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class AlarmSuspend;
}
class AlarmSuspendWidget;
struct SuspendedAlarm;

/// One alarm of the suspension list with the hour until which it is suspended: the operator
/// suspends it until another hour or lifts the suspension, and steps to the alarm above or below
/// in the list. Changes go out through the list window, which shows them when the server
/// confirms.
class AlarmSuspend : public QDialog
{
    Q_OBJECT
public:
    /// `suspendUntil` as "yyyyMMddHH", empty when the alarm is not suspended.
    AlarmSuspend(const QString &alarmRef, const QString &stationName, const QString &description,
                 const QString &suspendUntil, const QString &lokRef, AlarmSuspendWidget *parent);
    ~AlarmSuspend() override;

    QString alarmReference() const { return m_alarmRef; }

public slots:
    void okClicked();
    void cancelClicked();
    void prevClicked();
    void nextClicked();
    void suspendClicked(bool b);

private:
    /// The hour the form shows ("yyyyMMddHH", empty when not suspended).
    QString newHour() const;
    bool changed() const;
    void showAlarm(const SuspendedAlarm &alarm);
    void showHour(const QString &hour);
    void step(bool forward);

    std::unique_ptr<Ui::AlarmSuspend> m_ui;
    QString m_alarmRef;
    QString m_hour;
    /// What the dialog showed for the alarm's hour: a stored hour it cannot show as it is (one
    /// with minutes, too short, with a blank) is no change until the user changes it.
    bool m_shownSuspended = false;
    QDateTime m_shownMoment;
    QPointer<AlarmSuspendWidget> m_list;
    QString m_lokRef;
};
