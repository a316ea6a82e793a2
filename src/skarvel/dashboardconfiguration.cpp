// Copyright (c) Vistrel developers
#include "skarvel/skarvel.h"

#include "ui_dashboardconfiguration.h"

// Fills the configuration panel from its generated form; the destructor stands here because
// unique_ptr needs the form's complete type.
DashboardConfiguration::DashboardConfiguration(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::DashboardConfiguration>())
{
    m_ui->setupUi(this);
}

DashboardConfiguration::~DashboardConfiguration() = default;
