// Copyright (c) Vistrel developers
#include "roster/adddutygroup.h"

#include "roster/groupnamecheck.h"
#include "ui/qmymessagebox.h"
#include "ui_adddutygroup.h"

adddutygroup::adddutygroup(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::adddutygroup>())
{
    m_ui->setupUi(this);
    connect(m_ui->okDG, &QPushButton::clicked, this, &adddutygroup::Ok_clicked);
    connect(m_ui->canDG, &QPushButton::clicked, this, &QDialog::reject);
}

adddutygroup::~adddutygroup() = default;

QString adddutygroup::name() const
{
    return m_ui->legroup->text();
}

void adddutygroup::Ok_clicked()
{
    QString problem;
    switch (groupNameProblem(name(), m_usedNames)) {
    case GroupNameProblem::None:
        accept();
        return;
    case GroupNameProblem::Separator:
        problem = tr("Invalid character in groupname");
        break;
    case GroupNameProblem::Empty:
        problem = tr("A group needs a name");
        break;
    case GroupNameProblem::InUse:
        problem = tr("Another group has this name");
        break;
    }
    QMyMessageBox::critical(this, tr("Add Group"), problem, QMessageBox::Ok, QMessageBox::Ok);
}
