// Copyright (c) Vistrel developers
#include "roster/input.h"
#include "ui_input.h"

#include "ui/dialogkeys.h"

#include <QPushButton>

// Lets the user pick from four lists and reports what was picked. setChoices fills a list and
// remembers the index it preselected, so it must run before choice and changed say anything useful
// about that list; changed compares the current index with the remembered one.
Input::Input(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::Input>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    dialogkeys::setUpButtons(this, m_ui->buttonBox->button(QDialogButtonBox::Ok));
}

Input::~Input() = default;

QComboBox *Input::combo(List list) const
{
    switch (list) {
    case Code:
        return m_ui->inputlist;
    case Condition:
        return m_ui->inputlist_2;
    case TrueAction:
        return m_ui->inputlist_3;
    case FalseAction:
        break;
    }
    // Reached for FalseAction, and it also gives the compiler a return on every path.
    return m_ui->inputlist_4;
}

void Input::setChoices(List list, const QStringList &choices, const QString &current)
{
    QComboBox *box = combo(list);
    box->clear();
    box->addItems(choices);
    box->setCurrentIndex(box->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Read back from the box, so a value that is not offered is remembered as -1.
    m_preselected.at(size_t(list)) = box->currentIndex();
}

QString Input::choice(List list) const
{
    const QComboBox *box = combo(list);
    return box->currentIndex() < 0 ? QString() : box->currentText();
}

bool Input::changed(List list) const
{
    return combo(list)->currentIndex() != m_preselected.at(size_t(list));
}
