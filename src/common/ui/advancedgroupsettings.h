// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>
#include <QVector>

#include <memory>

namespace Ui {
class AdvancedGroupSettings;
}

/// Edits one station group: its name, its member stations and its group type. Both programs
/// build it; the configuration program passes its own window icon. The caller fills it (name,
/// stations, the current type's name, then the types) and reads it back after an accepted run.
class AdvancedGroupSettings : public QDialog
{
    Q_OBJECT
public:
    explicit AdvancedGroupSettings(
        QWidget *parent, const QString &iconPath = QStringLiteral(":/usersandgroups/group"));
    ~AdvancedGroupSettings() override;

    /// Shows the name in the header and in the name field.
    void setGroupName(const QString &name);
    /// The name field as typed.
    QString groupName() const;
    /// The name of the group's type: set before the types are added, read after OK.
    const QString &groupTypeName() const { return m_groupTypeName; }
    void setGroupTypeName(const QString &name) { m_groupTypeName = name; }

    void addStation(const QString &name, const QString &numberText, bool checked);
    /// A radio button for the type, checked when it carries the current type's name.
    void addGroupType(const QString &name, const QString &numberText);
    /// The numbers of the checked stations in row order.
    QVector<int> checkedStations() const;

private slots:
    void Ok_clicked();
    void Cancel_clicked();
    void SelectAll_clicked();
    void DeselectAll_clicked();

private:
    void checkAll(Qt::CheckState state);

    std::unique_ptr<Ui::AdvancedGroupSettings> m_ui;
    QString m_groupTypeName;
};
