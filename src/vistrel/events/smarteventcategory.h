// Copyright (c) Vistrel developers
#pragma once
#include "ui/fieldtable.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class SmartEventCategory;
}
class QListWidgetItem;

/// Edits the list of event categories: add, rename and remove names (compared without regard
/// to case), then apply or cancel. The caller takes the list back and sends it.
class SmartEventCategory : public QDialog
{
    Q_OBJECT
public:
    /// The rule of a typed category.
    static fieldcheck::Rule nameRule();
    SmartEventCategory(const QStringList &categories, QWidget *parent);
    ~SmartEventCategory() override;

    /// The names in list order, empty ones left out.
    QStringList getCategories() const;

private slots:
    void currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void applyButton();
    void addButton();
    void removeButton();
    void changeButton();

private:
    void fillList();
    bool holds(const QString &name) const;
    /// The trimmed name of the field; false, with the notice, when it is empty or holds "|"
    /// (the list travels joined by "|").
    bool typedName(const QString &emptyNotice, QString *name);
    void notice(const QString &text);

    std::unique_ptr<Ui::SmartEventCategory> m_ui;
    QStringList m_categories;
};
