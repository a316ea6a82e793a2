// Copyright (c) Vistrel developers
#include "roster/adddutygroup.h"

#include "ui_adddutygroup.h"

// Asks for a new group's name: builds the form first, then hands its field and two buttons to the
// base dialog.
adddutygroup::adddutygroup(QWidget *parent)
    : DutyGroupNameDialog(tr("Add Group"), tr("Invalid character in groupname"), parent)
    , m_ui(std::make_unique<Ui::adddutygroup>())
{
    m_ui->setupUi(this);
    setUpNameField(m_ui->legroup, m_ui->okDG, m_ui->canDG);
}

adddutygroup::~adddutygroup() = default;
