// Copyright (c) Vistrel developers
#pragma once
#include "ui/fieldtable.h"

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
    /// The typed fields the test alarm sends, each with its rule: the text and the code.
    QVector<fieldtable::Field> typedFields() const;

public slots:
    /// Accepts once the text and the code can be sent; otherwise says why and stays open.
    void SendTestAlarm();

private:
    std::unique_ptr<Ui::testalarm> m_ui;
};
