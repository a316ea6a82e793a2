// Copyright (c) Vistrel developers
#include "roster/dutygroup.h"

#include "roster/rostertables.h"
#include "ui/dialogkeys.h"
#include "ui_dutygroup.h"

// Moves names between two lists by double click and turns the checked mode button into a number
// and back. The caller fills the form with setGroup() and setMembers() and reads it back through
// code(), name(), mode() and members(). The widgets hold the whole state, and nothing is stored
// here.
dutygroup::dutygroup(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::dutygroup>())
{
    m_ui->setupUi(this);
    connect(m_ui->Alleleden, &QListWidget::itemDoubleClicked, this, &dutygroup::AddLeden);
    connect(m_ui->Groepsleden, &QListWidget::itemDoubleClicked, this, &dutygroup::RemoveLeden);
    connect(m_ui->okbutton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->rebutton, &QPushButton::clicked, this, &QDialog::reject);
    dialogkeys::setUp(this, m_ui->okbutton);
}

dutygroup::~dutygroup() = default;

void dutygroup::setGroup(int code, const QString &name, int mode)
{
    m_ui->groupcode->setText(QString::number(code));
    m_ui->groupname->setText(name);
    m_ui->Uitgeschakeld->setChecked(mode == DutyGroupSlot::AlwaysActive);
    m_ui->Dienstrooster->setChecked(mode == DutyGroupSlot::ByPerson);
    m_ui->Doorgeschakeld->setChecked(mode == DutyGroupSlot::ByGroup);
}

// Both lists are emptied first, so a second call replaces the names instead of adding to them.
void dutygroup::setMembers(const QStringList &available, const QStringList &members)
{
    m_ui->Alleleden->clear();
    m_ui->Alleleden->addItems(available);
    m_ui->Groepsleden->clear();
    m_ui->Groepsleden->addItems(members);
}

void dutygroup::setReadOnly(bool readOnly)
{
    m_ui->okbutton->setVisible(!readOnly);
    m_ui->Alleleden->setEnabled(!readOnly);
    m_ui->Groepsleden->setEnabled(!readOnly);
    m_ui->groupBox_2->setEnabled(!readOnly);
}

int dutygroup::code() const
{
    // toInt() gives 0 for a text that is not a number.
    return m_ui->groupcode->text().toInt();
}

QString dutygroup::name() const
{
    return m_ui->groupname->text();
}

int dutygroup::mode() const
{
    if (m_ui->Uitgeschakeld->isChecked())
        return DutyGroupSlot::AlwaysActive;
    if (m_ui->Doorgeschakeld->isChecked())
        return DutyGroupSlot::ByGroup;
    if (m_ui->Dienstrooster->isChecked())
        return DutyGroupSlot::ByPerson;
    return -1;
}

QStringList dutygroup::members() const
{
    QStringList names;
    for (int i = 0; i < m_ui->Groepsleden->count(); ++i)
        names << m_ui->Groepsleden->item(i)->text();
    return names;
}

// takeItem() hands over the item and addItem() takes it, so the same item moves to the end of the
// other list. Without a current row the index is -1 and nothing moves.
void dutygroup::AddLeden()
{
    const int row = m_ui->Alleleden->currentRow();
    if (row >= 0)
        m_ui->Groepsleden->addItem(m_ui->Alleleden->takeItem(row));
}

void dutygroup::RemoveLeden()
{
    const int row = m_ui->Groepsleden->currentRow();
    if (row >= 0)
        m_ui->Alleleden->addItem(m_ui->Groepsleden->takeItem(row));
}
