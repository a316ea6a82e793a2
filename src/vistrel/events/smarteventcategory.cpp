// Copyright (c) Vistrel developers
#include "events/smarteventcategory.h"

#include "events/eventresources.h"
#include "ui/dialogkeys.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"
#include "ui/storedfield.h"
#include "ui_smarteventcategory.h"

// Lets the user edit a working copy of the category names that lives in the list widget. The names
// given here fill it once and m_categories is not written back; after an accepted run the caller
// reads the result with getCategories. Picking an item copies its name to the field, and adding or
// changing takes the field's text through typedName and then through holds before it reaches the
// list. Apply checks for a name left in the field and asks before an empty list is accepted.
SmartEventCategory::SmartEventCategory(const QStringList &categories, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::SmartEventCategory>())
    , m_categories(categories)
{
    initEventResources();
    m_ui->setupUi(this);
    connect(m_ui->pbApply, &QPushButton::clicked, this, &SmartEventCategory::applyButton);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->pbAdd, &QPushButton::clicked, this, &SmartEventCategory::addButton);
    connect(m_ui->pbRemove, &QPushButton::clicked, this, &SmartEventCategory::removeButton);
    connect(m_ui->pbChange, &QPushButton::clicked, this, &SmartEventCategory::changeButton);
    connect(m_ui->lwCategory, &QListWidget::currentItemChanged, this,
            &SmartEventCategory::currentItemChanged);
    fillList();
    dialogkeys::setUp(this, m_ui->pbApply, m_ui->leCategory);
}

SmartEventCategory::~SmartEventCategory() = default;

void SmartEventCategory::fillList()
{
    m_ui->lwCategory->clear();
    for (const QString &name : qAsConst(m_categories))
        new QListWidgetItem(QIcon(QStringLiteral(":/eventitem")), name, m_ui->lwCategory);
}

void SmartEventCategory::notice(const QString &text)
{
    QMyMessageBox::critical(this, tr("Vistrel"), text);
}

// Compares without regard to case, so "pump" counts as held once "Pump" is listed. addButton and
// changeButton rely on this to keep such doubles out; the names given to the constructor are
// listed without this check.
bool SmartEventCategory::holds(const QString &name) const
{
    for (int row = 0; row < m_ui->lwCategory->count(); ++row) {
        if (m_ui->lwCategory->item(row)->text().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

fieldcheck::Rule SmartEventCategory::nameRule()
{
    // The list travels split at "|", and a user event carries its category back in the event
    // list, whose records end at ";".
    return fieldcheck::Rule::text(tr("Category"), fieldtable::longestText, true);
}

// Writes to name only on success, so a caller must not use it after false. The empty field is
// tested first, so that the user reads the caller's own notice. Blanks around the text are cut
// last: " Pump " is handed on as "Pump".
bool SmartEventCategory::typedName(const QString &emptyNotice, QString *name)
{
    const QString text = m_ui->leCategory->text();
    if (text.isEmpty()) {
        notice(emptyNotice);
        return false;
    }
    // A category picked from the list stands as the server holds it; a typed one is held to
    // what the field takes in typing.
    if (const QString problem =
            fieldtable::refusal(fieldtable::Field{nameRule(), m_ui->leCategory});
        !problem.isEmpty()) {
        notice(problem);
        return false;
    }
    *name = text.trimmed();
    return true;
}

void SmartEventCategory::currentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    // There is no current item once the list is empty; the field then keeps its text.
    if (current)
        storedfield::fill(m_ui->leCategory, current->text());
}

void SmartEventCategory::addButton()
{
    QString name;
    // The order counts: typedName fills the name that holds then looks up. A name already listed
    // is passed over without a notice, unlike in changeButton.
    if (!typedName(tr("Enter a category to add"), &name) || holds(name))
        return;
    // Given the list as parent, the item appends itself and belongs to the list from then on.
    new QListWidgetItem(QIcon(QStringLiteral(":/eventitem")), name, m_ui->lwCategory);
}

void SmartEventCategory::changeButton()
{
    QListWidgetItem *current = m_ui->lwCategory->currentItem();
    if (!current) {
        notice(tr("Select a category to update"));
        return;
    }
    QString name;
    if (!typedName(tr("Category can't be empty"), &name))
        return;
    if (holds(name)) {
        notice(tr("Category already exists"));
        return;
    }
    // Renamed in place, so the category keeps its position in what getCategories returns.
    current->setText(name);
}

void SmartEventCategory::removeButton()
{
    QListWidgetItem *current = m_ui->lwCategory->currentItem();
    if (!current) {
        notice(tr("Select a category to remove"));
        return;
    }
    // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is needed.
    delete current;
}

void SmartEventCategory::applyButton()
{
    // A name typed and not yet added or changed would be gone with the dialog, and Return,
    // which applies, comes easily after typing.
    const QString name = m_ui->leCategory->text().trimmed();
    if (const QString untaken =
            dialogkeys::untakenName(m_ui->leCategory, name, holds(name), tr("Category"));
        !untaken.isEmpty()) {
        notice(untaken);
        return;
    }
    // An empty list is allowed, but only after a question; No returns to the dialog with nothing
    // changed.
    if (m_ui->lwCategory->count() == 0 &&
        QMyMessageBox::question(
            this, tr("Vistrel"),
            tr("There will be no event categories available after this.\n Are you sure?"),
            QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
        return;
    accept();
}

QStringList SmartEventCategory::getCategories() const
{
    QStringList names;
    for (int row = 0; row < m_ui->lwCategory->count(); ++row) {
        const QString name = m_ui->lwCategory->item(row)->text();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}
