// Copyright (c) Vistrel developers
#include "ui/privilegetabledialog.h"

#include "records/privilegedefinition.h"
#include "ui/checkcolumn.h"

#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Turns privilege levels into pairs of check boxes and back. The table is the only store: the name
// item of a row carries the privilege number as user data, and the boxes carry the level, so
// reading back needs no other list. A derived dialog must hand over its table before it fills,
// shows or reads levels, because those methods use the pointer unchecked. The column buttons
// change the same boxes, and their effect shows up in the next reading.
enum PrivilegeColumn { NameColumn, ReadColumn, WriteColumn, EmptyColumn, PrivilegeColumnCount };
constexpr int readBit = 1;
constexpr int writeBit = 2;

Qt::CheckState checkState(bool checked)
{
    return checked ? Qt::Checked : Qt::Unchecked;
}

QTableWidgetItem *checkItem(bool checked)
{
    auto *item = new QTableWidgetItem;
    // Setting the flags outright leaves out editing, so no text can be typed beside the box.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(checkState(checked));
    return item;
}

} // namespace

PrivilegeTableDialog::PrivilegeTableDialog(QWidget *parent)
    : QDialog(parent)
{}

void PrivilegeTableDialog::setPrivilegeTable(QTableWidget *table, int rowHeight)
{
    m_privilegeTable = table;
    table->setColumnCount(PrivilegeColumnCount);
    table->setHorizontalHeaderLabels({tr("Privilege"), tr("Read"), tr("Write"), QString()});
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    // The last column is empty and takes the spare width, so the check box columns are not
    // stretched.
    table->horizontalHeader()->setStretchLastSection(true);
}

void PrivilegeTableDialog::connectColumnButtons(QPushButton *selectAll, QPushButton *deselectAll,
                                                QPushButton *toggleRead, QPushButton *toggleWrite)
{
    using D = PrivilegeTableDialog;
    connect(selectAll, &QPushButton::clicked, this, &D::SelectAllRW_clicked);
    connect(deselectAll, &QPushButton::clicked, this, &D::DeselectAllRW_clicked);
    connect(toggleRead, &QPushButton::clicked, this, &D::ToggleAllRead_clicked);
    connect(toggleWrite, &QPushButton::clicked, this, &D::ToggleAllWrite_clicked);
}

// Rows are added below those already present, in ascending order of privilege number; a second
// call with the same privileges would list them twice.
void PrivilegeTableDialog::fillPrivileges(const QMap<quint16, PrivilegeDefinition> &privileges,
                                          const QMap<int, int> &levels)
{
    QTableWidget *table = m_privilegeTable;
    const QIcon icon(QStringLiteral(":/usersandgroups/privilege"));
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it) {
        const int row = table->rowCount();
        table->insertRow(row);
        auto *name = new QTableWidgetItem(icon, it->name());
        name->setToolTip(it->description());
        // This number is what showPrivilegeLevels and privilegeLevels identify the row by, so the
        // order of the rows does not matter to them.
        name->setData(Qt::UserRole, int(it.key()));
        name->setFlags(Qt::ItemIsEnabled);
        table->setItem(row, NameColumn, name);
        // Level 3 checks both boxes, 2 only the write box, and a privilege missing from the map
        // counts as 0.
        const int level = levels.value(it.key(), 0);
        table->setItem(row, ReadColumn, checkItem(level & readBit));
        table->setItem(row, WriteColumn, checkItem(level & writeBit));
    }
}

// Changes the boxes of existing rows only: a level whose privilege has no row is ignored, and a
// row without a level is cleared.
void PrivilegeTableDialog::showPrivilegeLevels(const QMap<int, int> &levels)
{
    QTableWidget *table = m_privilegeTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *name = table->item(row, NameColumn);
        if (!name)
            continue;
        const int level = levels.value(name->data(Qt::UserRole).toInt(), 0);
        if (QTableWidgetItem *read = table->item(row, ReadColumn))
            read->setCheckState(checkState(level & readBit));
        if (QTableWidgetItem *write = table->item(row, WriteColumn))
            write->setCheckState(checkState(level & writeBit));
    }
}

// A row with both boxes clear is still returned, with level 0, so a withdrawn privilege can be
// told from one not listed. Only the two known bits survive the table: a level of 5 would come
// back as 1.
QMap<int, int> PrivilegeTableDialog::privilegeLevels() const
{
    QMap<int, int> levels;
    const QTableWidget *table = m_privilegeTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *name = table->item(row, NameColumn);
        const QTableWidgetItem *read = table->item(row, ReadColumn);
        const QTableWidgetItem *write = table->item(row, WriteColumn);
        // A row that lacks one of its items is left out rather than reported as having no rights.
        if (!name || !read || !write)
            continue;
        levels.insert(name->data(Qt::UserRole).toInt(),
                      (read->checkState() == Qt::Checked ? readBit : 0) |
                          (write->checkState() == Qt::Checked ? writeBit : 0));
    }
    return levels;
}

void PrivilegeTableDialog::DeselectAllRW_clicked()
{
    checkcolumn::set(m_privilegeTable, ReadColumn, Qt::Unchecked);
    checkcolumn::set(m_privilegeTable, WriteColumn, Qt::Unchecked);
}

void PrivilegeTableDialog::SelectAllRW_clicked()
{
    checkcolumn::set(m_privilegeTable, ReadColumn, Qt::Checked);
    checkcolumn::set(m_privilegeTable, WriteColumn, Qt::Checked);
}

void PrivilegeTableDialog::ToggleAllRead_clicked()
{
    checkcolumn::toggle(m_privilegeTable, ReadColumn);
}

void PrivilegeTableDialog::ToggleAllWrite_clicked()
{
    checkcolumn::toggle(m_privilegeTable, WriteColumn);
}
