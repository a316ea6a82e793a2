// Copyright (c) Vistrel developers
#include "roster/dutygroups.h"

#include "roster/adddutygroup.h"
#include "roster/alarmprogramcells.h"
#include "roster/changedutygroup.h"
#include "ui/dialogkeys.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_dutygroups.h"


// Shows the duty groups in a dialog where they are added, renamed and deleted. Two lists run in
// parallel: Allegroepen holds the visible names and the hidden grnum holds the codes, and row i of
// one belongs to row i of the other. Adding and deleting must therefore touch both lists, while
// renaming changes the name alone and so keeps the code. addGroup fills the rows, and names() and
// codes() read them back in the same order. The selected row decides whether the change and delete
// buttons are shown.
dutygroups::dutygroups(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::dutygroups>())
{
    m_ui->setupUi(this);
    m_ui->wijzig->hide();
    connect(m_ui->Allegroepen, &QListWidget::itemClicked, this, &dutygroups::WijzigKnoppen);
    connect(m_ui->Allegroepen, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *current) { WijzigKnoppen(current); });
    connect(m_ui->Allegroepen, &QListWidget::itemDoubleClicked, this,
            qOverload<QListWidgetItem *>(&dutygroups::WijzigGroepen));
    connect(m_ui->nieuw, &QPushButton::clicked, this, &dutygroups::NieuwGroepen);
    connect(m_ui->verwijder, &QPushButton::clicked, this, &dutygroups::VerwijderGroepen);
    connect(m_ui->wijzig, &QPushButton::clicked, this, qOverload<>(&dutygroups::WijzigGroepen));
    connect(m_ui->okbutton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->rebutton, &QPushButton::clicked, this, &QDialog::reject);
    m_ui->grnum->hide();
    // Return from the list asks for a new group, as the form has it; OK is pressed by hand.
    dialogkeys::setUpButtons(this, m_ui->nieuw);
}

dutygroups::~dutygroups() = default;

void dutygroups::addGroup(const QString &name, int code)
{
    m_ui->Allegroepen->addItem(name);
    m_ui->grnum->addItem(QString::number(code));
}

void dutygroups::selectFirst()
{
    if (m_ui->Allegroepen->count() > 0)
        m_ui->Allegroepen->setCurrentRow(0);
}

QStringList dutygroups::names() const
{
    return namesBut(-1);
}

// Passing -1 leaves nothing out, since no row has that number; names() relies on this.
QStringList dutygroups::namesBut(int row) const
{
    QStringList result;
    for (int i = 0; i < m_ui->Allegroepen->count(); ++i) {
        if (i != row)
            result << m_ui->Allegroepen->item(i)->text();
    }
    return result;
}

QStringList dutygroups::codes() const
{
    QStringList result;
    for (int i = 0; i < m_ui->grnum->count(); ++i)
        result << m_ui->grnum->item(i)->text();
    return result;
}

void dutygroups::NieuwGroepen()
{
    adddutygroup dialog(this);
    dialog.setUsedNames(names());
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    addGroup(dialog.name(), newGroupCode);
}

void dutygroups::VerwijderGroepen()
{
    const int row = m_ui->Allegroepen->currentRow();
    if (row < 0) {
        QMyMessageBox::critical(this, tr("Select a Group"), tr("No Group selected"));
        return;
    }
    // takeItem hands the item over to the caller, so it is deleted here. Both lists lose the same
    // row, otherwise each later name would be paired with its neighbour's code.
    delete m_ui->Allegroepen->takeItem(row);
    delete m_ui->grnum->takeItem(row);
}

void dutygroups::WijzigGroepen()
{
    const int row = m_ui->Allegroepen->currentRow();
    if (row < 0)
        return;
    changedutygroup dialog(this);
    dialog.setName(m_ui->Allegroepen->item(row)->text());
    // The group's own name is left out, so the list of taken names holds only the other groups.
    dialog.setUsedNames(namesBut(row));
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    // The row is looked up again after the dialog, and a row that no longer exists gives null and
    // changes nothing.
    if (QListWidgetItem *item = m_ui->Allegroepen->item(row))
        item->setText(dialog.name());
}

// A double click works on the current item, not on the argument, and does nothing for the
// no-access group.
void dutygroups::WijzigGroepen(QListWidgetItem *)
{
    const QListWidgetItem *current = m_ui->Allegroepen->currentItem();
    if (current && current->text() == alarmprogram::noAccessText())
        return;
    WijzigGroepen();
}

void dutygroups::WijzigKnoppen(QListWidgetItem *)
{
    const QListWidgetItem *current = m_ui->Allegroepen->currentItem();
    if (!current)
        return;
    const bool noAccess = current->text().trimmed() == alarmprogram::noAccessText();
    m_ui->wijzig->setVisible(!noAccess);
    m_ui->verwijder->setVisible(!noAccess);
}
