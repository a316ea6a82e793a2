// Copyright (c) Vistrel developers
#include "roster/changedutygroup.h"

#include "roster/groupnamecheck.h"
#include "roster/fieldwidth.h"
#include "ui/qmymessagebox.h"
#include "ui_changedutygroup.h"

changedutygroup::changedutygroup(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::changedutygroup>())
{
    m_ui->setupUi(this);
    connect(m_ui->okbutton, &QPushButton::clicked, this, &changedutygroup::Ok_clicked);
    connect(m_ui->cancelbutton, &QPushButton::clicked, this, &QDialog::reject);
}

changedutygroup::~changedutygroup() = default;

QString changedutygroup::name() const
{
    return m_ui->nwgroup->text();
}

void changedutygroup::Ok_clicked()
{
    QString problem;
    switch (groupNameProblem(name(), m_usedNames)) {
    case GroupNameProblem::None:
        accept();
        return;
    case GroupNameProblem::Separator:
        problem = tr("Invalid character in Groupname");
        break;
    case GroupNameProblem::Empty:
        problem = tr("A group needs a name");
        break;
    case GroupNameProblem::InUse:
        problem = tr("Another group has this name");
        break;
    }
    QMyMessageBox::critical(this, tr("Change Groupname"), problem, QMessageBox::Ok, QMessageBox::Ok);
}

void changedutygroup::setName(const QString &name)
{
    // Both fields show the whole name: the old one cannot be scrolled, it is disabled.
    for (QLineEdit *field : {m_ui->nwgroup_2, m_ui->nwgroup}) {
        field->setText(name);
        field->setMinimumWidth(fieldwidth::showing(*field, name));
    }
}
