// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>
#include <QMap>

#include <memory>

namespace Ui {
class AnalyseAlarm;
}
class QStandardItemModel;

/// The player's table of the alarm states known at its current time: active alarms (state 3)
/// first, then raised ones (2), then the others, each newest first.
class AnalyseAlarm : public QDialog
{
    Q_OBJECT
public:
    explicit AnalyseAlarm(QWidget *parent = nullptr);
    ~AnalyseAlarm() override;

    QStandardItemModel *model() const { return m_model; }

public slots:
    /// `AlarmsStatusses`: alarm key to "state|yyyyMMddHHmmss|station|description".
    void updateAlarms(QString qdtStamp, QMap<QString, QString> AlarmsStatusses);

private:
    std::unique_ptr<Ui::AnalyseAlarm> m_ui;
    QStandardItemModel *m_model;
};
