// Copyright (c) Vistrel developers
#include "roster/dutygroupnamedialog.h"

#include "roster/groupnamecheck.h"
#include "ui/dialogkeys.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"

#include <QLineEdit>
#include <QPushButton>

// Lets the dialog close with OK only when the typed name passes two tests: groupNameProblem() with
// the names in use, then the field rule. The subclass builds its form and then calls
// setUpNameField(), which connects the buttons; until then name() is empty. A refused name brings
// one message and leaves the text in place.
DutyGroupNameDialog::DutyGroupNameDialog(const QString &messageTitle,
                                         const QString &separatorMessage, QWidget *parent)
    : QDialog(parent)
    , m_messageTitle(messageTitle)
    , m_separatorMessage(separatorMessage)
{}

DutyGroupNameDialog::~DutyGroupNameDialog() = default;

void DutyGroupNameDialog::setUpNameField(QLineEdit *nameField, QPushButton *ok, QPushButton *cancel)
{
    m_nameField = nameField;
    // OK leads to the check and not straight to accept(), which Ok_clicked() calls itself once the
    // name has passed.
    connect(ok, &QPushButton::clicked, this, &DutyGroupNameDialog::Ok_clicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The rename shows the current name here: what is typed replaces it.
    dialogkeys::setUp(this, ok, nameField);
}

fieldcheck::Rule DutyGroupNameDialog::nameRule()
{
    return fieldcheck::Rule::text(tr("Name"), fieldtable::longestText, true);
}

QString DutyGroupNameDialog::name() const
{
    return m_nameField ? m_nameField->text() : QString();
}

void DutyGroupNameDialog::Ok_clicked()
{
    QString problem;
    switch (groupNameProblem(name(), m_usedNames)) {
    case GroupNameProblem::None:
        // The name travels in the roster's records as Latin-1, on one line.
        problem = fieldcheck::check(nameRule(), name());
        if (problem.isEmpty()) {
            accept();
            return;
        }
        break;
    case GroupNameProblem::Separator:
        problem = m_separatorMessage;
        break;
    case GroupNameProblem::Empty:
        problem = tr("A group needs a name");
        break;
    case GroupNameProblem::InUse:
        problem = tr("Another group has this name");
        break;
    }
    // Reached only with a problem: a name that passed has returned above.
    QMyMessageBox::critical(this, m_messageTitle, problem, QMessageBox::Ok, QMessageBox::Ok);
}
