// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>
#include <QMap>

#include <memory>

class DBMemory;
class GroupDefinition;
class QListWidgetItem;
namespace Ui {
class GroupSettings;
}

/// The station groups of the user administration: lists them and hands additions, changes and
/// removals to its parent (the user administration dialog) by slot name. The parent sends them,
/// keeps the maps current and says by `groupUpdated` and `groupRemoved` what the server
/// confirmed, which the list follows. The maps belong to the parent.
class GroupSettings : public QDialog
{
    Q_OBJECT
public:
    /// Without the write level of the user-administration privilege in `dbMemory` the buttons
    /// are disabled and nothing is handed on.
    GroupSettings(const QMap<quint16, GroupDefinition> *groups, const QMap<int, QString> *stations,
                  const QMap<int, QString> *groupTypes, DBMemory *dbMemory, QWidget *parent);
    ~GroupSettings() override;

private slots:
    void AddGroup_clicked();
    void PropertiesGroup_clicked();
    void DeleteGroup_clicked();
    void Ok_clicked();
    void Cancel_clicked();
    void groupUpdated(QString groupRef);
    void groupRemoved(QString groupRef);

private:
    bool mayChange() const;
    void appendRow(const GroupDefinition &group);
    QListWidgetItem *rowOf(int number) const;
    void request(const char *slot, const QString &text);

    std::unique_ptr<Ui::GroupSettings> m_ui;
    const QMap<quint16, GroupDefinition> *m_groups;
    const QMap<int, QString> *m_stations;
    const QMap<int, QString> *m_groupTypes;
    DBMemory *m_dbMemory;
};
