// Copyright (c) Vistrel developers
#pragma once
#include "ui/privilegetabledialog.h"

#include <QMap>

#include <memory>

class PrivilegeDefinition;
class UserAccountType;
class QTableWidgetItem;
namespace Ui {
class UserTypeSettings;
}

/// Edits one account type: its name, its description and the read and write level of every
/// privilege the server lists. Both programs build it; they pass their own name (the title of
/// its message boxes) and window icon.
class UserTypeSettings : public PrivilegeTableDialog
{
    Q_OBJECT
public:
    /// The longest description the server stores (characters).
    static constexpr int maximumDescriptionLength = 220;

    UserTypeSettings(const UserAccountType &type,
                     const QMap<quint16, PrivilegeDefinition> &privileges, QWidget *parent,
                     const QString &programName = QStringLiteral("Vistrel"),
                     const QString &iconPath = QStringLiteral(":/gebruikersadministratie"));
    ~UserTypeSettings() override;

    /// After an accepted run: writes the edited type into `type` (a fresh record) and returns
    /// true. The name stays as typed; the description is cut to its first 220 characters.
    bool accountType(UserAccountType &type) const;

private slots:
    void okClicked();

private:
    std::unique_ptr<Ui::UserTypeSettings> m_ui;
    int m_number = 0;
    QString m_programName;
};
