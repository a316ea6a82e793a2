// Copyright (c) Vistrel developers
#include "users/autologoff.h"
#include "ui_autologoff.h"

#include <QTimer>

namespace {
// Counts down once per tick, showing the seconds left, and rejects the dialog when they run out.
// The constructor starts the timer itself, so the count runs whether or not the dialog is on
// screen yet.
constexpr int tickMs = 1000;
} // namespace

AutoLogOff::AutoLogOff(int seconds, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AutoLogOff>())
    , m_total(qMax(seconds, 0))
    , m_timer(new QTimer(this))
{
    m_ui->setupUi(this);
    connect(m_ui->pbExtend, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->pbLogOff, &QPushButton::clicked, this, &QDialog::reject);
    m_ui->progressBar->setValue(0);
    showRemaining();
    m_ui->progressBar->setTextVisible(false);
    connect(m_timer, &QTimer::timeout, this, &AutoLogOff::countDown);
    m_timer->start(tickMs);
}

AutoLogOff::~AutoLogOff()
{
    m_timer->stop();
}

void AutoLogOff::countDown()
{
    // Tested before counting, so zero stays visible for one tick: with 5 seconds, ticks one to
    // five bring the label to 0 and the sixth rejects.
    if (m_elapsed >= m_total) {
        m_timer->stop();
        reject();
        return;
    }
    ++m_elapsed;
    showRemaining();
    m_ui->progressBar->setValue(m_elapsed);
}

void AutoLogOff::showRemaining()
{
    m_ui->lbSeconds->setText(QString::number(m_total - m_elapsed) + QLatin1Char(' ') +
                             tr("seconds remaining"));
}
