// Copyright (c) Vistrel developers
#include "settings/programparamstrategy.h"

#include "lists/listseparators.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace konfex {

// Holds a program's parameters twice, as received and as a working copy that setSectionParams()
// changes, and builds the fields that show them. Fields are found again by object name below the
// search root, so until setSearchRoot() is called the lookups find nothing, the readers return
// null strings and the setters do nothing.
ProgramParamStrategy::ProgramParamStrategy(const ProgramParamMap &params, QWidget *parent)
    : QTabWidget(parent)
    , m_received(params)
    , m_working(params)
{}

ProgramParamStrategy::~ProgramParamStrategy() = default;

void ProgramParamStrategy::setSectionParams(const QString &section,
                                            const QList<ProgramParam> &params)
{
    // An empty list therefore removes the section altogether, and toText() writes no record for
    // it.
    m_working.remove(section);
    for (ProgramParam param : params) {
        // The section is forced to match the map key, while the order number is kept, so pairs
        // that were read return to their old places in the text.
        param.section = section;
        m_working.insert(section, param);
    }
}

QLineEdit *ProgramParamStrategy::makeLineEdit(const QString &text, const QString &objectName,
                                              QWidget *parent, bool enabled)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setEnabled(enabled);
    edit->setObjectName(objectName);
    // Uses the label held now; one set later does not reach this edit.
    listseparators::refuse(edit, listseparators::both(), m_refusalLabel);
    return edit;
}

QComboBox *ProgramParamStrategy::makeComboBox(const QStringList &items, const QString &objectName,
                                              QWidget *parent, bool enabled)
{
    auto *box = new QComboBox(parent);
    box->addItems(items);
    box->setEnabled(enabled);
    box->setObjectName(objectName);
    return box;
}

QString ProgramParamStrategy::comboText(const QString &objectName) const
{
    const QComboBox *box = fieldNamed<QComboBox>(objectName);
    return box ? box->currentText() : QString();
}

QString ProgramParamStrategy::lineEditText(const QString &objectName) const
{
    const QLineEdit *edit = fieldNamed<QLineEdit>(objectName);
    return edit ? edit->text() : QString();
}

void ProgramParamStrategy::setLineEditText(const QString &objectName, const QString &text)
{
    // setText() also clears the edit's modified flag, so the dialog's accept() does not take the
    // new text for typed input. textChanged is still emitted.
    if (QLineEdit *edit = fieldNamed<QLineEdit>(objectName))
        edit->setText(text);
}

void ProgramParamStrategy::selectComboText(const QString &objectName, const QString &text)
{
    QComboBox *box = fieldNamed<QComboBox>(objectName);
    if (!box)
        return;
    // Gives -1 when no item is equal, and setting that index leaves the box with no current item.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index != box->currentIndex())
        box->setCurrentIndex(index);
}

void ProgramParamStrategy::buildForm(const QList<ProgramParam> &params, QWidget *page)
{
    auto *form = new QFormLayout(page);
    // The key as object name is what lets the dialog's editedParams() find the field for a
    // parameter.
    for (const ProgramParam &param : params)
        form->addRow(param.name, makeLineEdit(param.value, param.key(), page, true));
}

} // namespace konfex
