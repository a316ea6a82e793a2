// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>

#include <memory>

class QTimer;
namespace Ui {
class AutoLogOff;
}

/// The countdown before an automatic log-off: "Extend" accepts and keeps the operator logged
/// on; "Log off", the end of the count or closing the window rejects. It counts from
/// construction, one step a second.
class AutoLogOff : public QDialog
{
    Q_OBJECT
public:
    AutoLogOff(int seconds, QWidget *parent);
    ~AutoLogOff() override;

public slots:
    void countDown();

private:
    void showRemaining();

    std::unique_ptr<Ui::AutoLogOff> m_ui;
    int m_total = 0;   ///< seconds
    int m_elapsed = 0; ///< seconds
    QTimer *m_timer;
};
