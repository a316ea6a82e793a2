// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>
#include <QMap>

class PrivilegeDefinition;
class QPushButton;
class QTableWidget;

/// A dialog with a privilege table: a row per privilege with its name and a read and a write
/// check box, and four buttons that check, clear or toggle whole columns. The account type
/// dialog and the full user settings both edit privileges this way. Levels are bit 1 for read
/// and bit 2 for write, by privilege number.
class PrivilegeTableDialog : public QDialog
{
    Q_OBJECT
protected:
    explicit PrivilegeTableDialog(QWidget *parent);

    /// Gives the table (not owned) its columns and its rows' height (pixels).
    void setPrivilegeTable(QTableWidget *table, int rowHeight);
    void connectColumnButtons(QPushButton *selectAll, QPushButton *deselectAll,
                              QPushButton *toggleRead, QPushButton *toggleWrite);
    /// Appends a row per privilege, checked by its level in `levels` (none when missing).
    void fillPrivileges(const QMap<quint16, PrivilegeDefinition> &privileges,
                        const QMap<int, int> &levels);
    /// Checks every row by its level in `levels` (none when missing).
    void showPrivilegeLevels(const QMap<int, int> &levels);
    /// The level every row shows.
    QMap<int, int> privilegeLevels() const;

private slots:
    void DeselectAllRW_clicked();
    void SelectAllRW_clicked();
    void ToggleAllRead_clicked();
    void ToggleAllWrite_clicked();

private:
    QTableWidget *m_privilegeTable = nullptr;
};
