// Copyright (c) Vistrel developers
#include "roster/testalarm.h"

#include "ui_testalarm.h"

TestAlarm::TestAlarm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::testalarm>())
{
    m_ui->setupUi(this);
    connect(m_ui->zendalarm, &QPushButton::clicked, this, &TestAlarm::SendTestAlarm);
    connect(m_ui->cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TestAlarm::~TestAlarm() = default;

QString TestAlarm::text() const
{
    return m_ui->freetext->text();
}

QString TestAlarm::priority() const
{
    return m_ui->prioriteit->currentText();
}

QString TestAlarm::alarmCode() const
{
    return QString::number(m_ui->alarmcode->value());
}

void TestAlarm::SendTestAlarm()
{
    accept();
}
