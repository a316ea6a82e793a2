// Copyright (c) Vistrel developers
#include "ui/addgroup.h"
#include "ui_addgroup.h"

#include "ui/childmessageboxes.h"
#include "ui/dialogkeys.h"
#include "ui/groupnamerule.h"
#include "ui/qmymessagebox.h"

// Asks for a group name and closes as accepted only when the name passes two checks: it is not
// blank, and the shared name rule returns no refusal text. A failed check shows a message and
// leaves the dialog open with the typed text.
AddGroup::AddGroup(QWidget *parent, const QString &iconPath)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AddGroup>())
{
    m_ui->setupUi(this);
    if (!iconPath.isEmpty())
        setWindowIcon(QIcon(iconPath));
    connect(m_ui->pbOk, &QPushButton::clicked, this, &AddGroup::Ok_clicked);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &AddGroup::Cancel_clicked);
    dialogkeys::setUp(this, m_ui->pbOk);
}

AddGroup::~AddGroup()
{
    closeChildMessageBoxes(this);
}

QString AddGroup::groupName() const
{
    return m_ui->leGroupName->text();
}

void AddGroup::Ok_clicked()
{
    const QString name = m_ui->leGroupName->text();
    // The name goes without the blanks around it: blanks alone are no name.
    if (name.trimmed().isEmpty()) {
        QMyMessageBox::critical(this, tr("Add Group"), tr("Enter a groupname"));
        return;
    }
    // The rule gets the name untrimmed, the same text groupName returns, so a caller that wants no
    // outer blanks must trim it.
    const QString refusal = fieldcheck::check(groupnamerule::newGroupName(), name);
    if (!refusal.isEmpty()) {
        QMyMessageBox::critical(this, tr("Add Group"), refusal);
        return;
    }
    accept();
}

void AddGroup::Cancel_clicked()
{
    reject();
}
