// Copyright (c) Vistrel developers
#pragma once
#include "records/groupdefinition.h"

#include <QDialog>
#include <QMap>

#include <memory>

class GroupRequests;
class QListWidgetItem;
namespace Ui {
class GroupSettings;
}

/// The station groups of the user administration, in both programs: lists them and lets an
/// administrator add, change and remove them. Each change goes to the program's requests as
/// soon as it is confirmed; the list follows only what the program says the server stored or
/// removed (`storeGroup`, `forgetGroup`).
class GroupSettings : public QDialog
{
    Q_OBJECT
public:
    /// What tells the two programs' dialogs apart.
    struct Look
    {
        QString windowIcon; ///< none when empty
        QString itemIcon;
        QString addIcon; ///< of the new group's dialog; none when empty
        QString propertiesIcon;
        /// One "Close" button in place of "OK" and "Cancel".
        bool closeButton = false;
        /// The delete question names the group in its text, with no title or icon, and "No" as
        /// its default; otherwise it is titled with the question and names no group.
        bool namedConfirmation = false;
    };

    /// `requests` must outlive the dialog. `stations` (number -> name) and `groupTypes`
    /// (number -> name) are not owned, may be null for none and may change while the dialog is
    /// open; each must outlive it. Without the right to change groups the buttons are disabled.
    GroupSettings(GroupRequests &requests, const QMap<int, QString> *stations,
                  const QMap<int, QString> *groupTypes, const Look &look, QWidget *parent);
    ~GroupSettings() override;

    /// Groups by the value of their reference, as the server last confirmed them.
    const QMap<int, GroupDefinition> &groups() const { return m_groups; }
    /// Groups of a list the server sent, appended in its order (a group listed before is
    /// replaced in the map and listed again).
    void appendGroups(const QVector<GroupDefinition> &groups);
    /// The server stored the group: its item takes the name, or a new item is appended.
    void storeGroup(const GroupDefinition &group);
    /// The server removed the group.
    void forgetGroup(const QString &groupRef);
    /// Asks for a new group's name, starting from `name`, and sends the addition.
    void addGroup(const QString &name);
    /// Runs the properties of `shown` (the stored group, or the values of a refused change)
    /// and sends the change.
    void editGroup(const GroupDefinition &shown);

private slots:
    void AddGroup_clicked();
    void PropertiesGroup_clicked();
    void DeleteGroup_clicked();
    void Ok_clicked();
    void Cancel_clicked();
    void groupUpdated(QString groupRef);
    void groupRemoved(QString groupRef);

private:
    bool mayChange();
    /// The stored group of the selected item; false (after saying why, where the user should
    /// know) when there is none.
    bool selectedGroup(const QString &title, GroupDefinition &group);
    bool confirmRemoval(const QString &name);
    void appendItem(const GroupDefinition &group);
    QListWidgetItem *itemOf(int reference) const;

    std::unique_ptr<Ui::GroupSettings> m_ui;
    GroupRequests &m_requests;
    const Look m_look;
    QMap<int, GroupDefinition> m_groups;
    const QMap<int, QString> *m_stations;
    const QMap<int, QString> *m_groupTypes;
};
