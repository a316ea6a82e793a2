// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>

#include <memory>

namespace Ui {
class testalarm;
}

/// Asks for a test alarm: free text, alarm code 0 to 99 and priority letter.
class TestAlarm : public QDialog
{
    Q_OBJECT
public:
    explicit TestAlarm(QWidget *parent = nullptr);
    ~TestAlarm() override;

    QString text() const;
    QString priority() const;
    QString alarmCode() const;

public slots:
    void SendTestAlarm();

private:
    std::unique_ptr<Ui::testalarm> m_ui;
};
