// Copyright (c) Vistrel developers
#include "roster/changedutygroup.h"

#include "roster/fieldwidth.h"
#include "ui_changedutygroup.h"

changedutygroup::changedutygroup(QWidget *parent)
    : DutyGroupNameDialog(tr("Change Groupname"), tr("Invalid character in Groupname"), parent)
    , m_ui(std::make_unique<Ui::changedutygroup>())
{
    m_ui->setupUi(this);
    setUpNameField(m_ui->nwgroup, m_ui->okbutton, m_ui->cancelbutton);
}

changedutygroup::~changedutygroup() = default;

void changedutygroup::setName(const QString &name)
{
    // Both fields show the whole name: the old one cannot be scrolled, it is disabled.
    for (QLineEdit *field : {m_ui->nwgroup_2, m_ui->nwgroup}) {
        field->setText(name);
        field->setMinimumWidth(fieldwidth::showing(*field, name));
    }
}
