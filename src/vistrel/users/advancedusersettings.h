// Copyright (c) Vistrel developers
#pragma once
#include "data/userrecord.h"
#include "ui/fieldtable.h"
#include "ui/privilegetabledialog.h"

#include <QColor>
#include <QHash>
#include <QVariant>
#include <QVector>
#include <QMap>

#include <initializer_list>
#include <memory>

class GroupDefinition;
class PrivilegeDefinition;
class QButtonGroup;
class QCheckBox;
class QSpinBox;
class UserAccountType;
namespace Ui {
class AdvancedUserSettings;
}

/// Edits one user account in full: contact and paging, privileges, map start and display
/// options, log-off time, group membership and type, duty roster colour and preferences. It
/// changes nothing until the caller asks `writeToUser` after an accepted run. The four maps
/// belong to the user administration and are only read.
class AdvancedUserSettings : public PrivilegeTableDialog
{
    Q_OBJECT
public:
    /// `restricted` leaves privileges, groups, the duty roster colour and the fields an
    /// operator may not set for himself as they are; `serverKind` shows the GSM and pager
    /// numbers in place of the paging fields.
    AdvancedUserSettings(bool restricted, bool wmsShown, const UserRecord &user,
                         const QMap<quint16, UserAccountType> *accountTypes,
                         const QMap<quint16, PrivilegeDefinition> *actions,
                         const QMap<quint16, GroupDefinition> *groups,
                         const QMap<int, QString> *groupTypes, bool serverKind, QWidget *parent);
    ~AdvancedUserSettings() override;

    /// Writes the fields the operator changed into `user` and returns true. Every other field
    /// stays as the record had it, also where the form could not show it as it was (a spin
    /// box's range, six decimals of a coordinate, a code no choice stands for, a text in
    /// another case, a group the list lacks).
    bool writeToUser(UserRecord &user);
    /// The typed fields OK checks before anything is sent, each with its rule.
    QVector<fieldtable::Field> typedFields() const;

    /// The "vistrel_xx.qm" files of the working directory, sorted by name.
    static QStringList languageFiles();
    /// The English name of the language of such a file; `code` receives its two letters.
    static QString languageName(const QString &path, QString &code);

private slots:
    void Ok_clicked();
    void Cancel_clicked();
    void SelectAll_clicked();
    void DeselectAll_clicked();
    void DutyRosterColor_clicked();
    void FollowAccountType_clicked(bool b);
    void useCurrentCoords_clicked();

private:
    void fillLanguages();
    int languageIndex(const QString &code) const;
    void fillFields();
    void fillGroups();
    void fillPreferences();
    void restrict();
    void connectChanges();
    void addGroup(const QString &name, const QString &reference, bool checked);
    void addGroupType(const QString &name);
    QStringList checkedGroups() const;
    /// The name of the group type of that number; empty when there is none.
    QString groupTypeNameOf(int number) const;
    void takeCheckedGroupType();
    void paintColorButton();
    QString wmsLayersText() const;
    QList<QCheckBox *> alarmColumnBoxes() const;
    QList<QCheckBox *> eventColumnBoxes() const;
    /// The box's value, or `original` while it still shows what it showed when the dialog
    /// opened.
    int typedValue(const QSpinBox *box, int original) const;
    /// The coordinate typed in the field, or `original` while the field shows it unchanged.
    double typedCoordinate(const QString &text, double original) const;
    /// What a field of the form shows: a text, a number, a choice or a tick; null for other
    /// widgets.
    static QVariant shownValue(const QWidget *field);
    /// Whether the field shows something else than when the dialog opened.
    bool changed(const QWidget *field) const;
    bool anyChanged(std::initializer_list<const QWidget *> fields) const;
    /// The hidden-column text with the boxes the operator changed taken into `stored`: codes
    /// of no box, and those of boxes left alone, stay as they were.
    QString hiddenColumns(const QString &stored, const QList<QCheckBox *> &boxes,
                          const int *codes) const;

    std::unique_ptr<Ui::AdvancedUserSettings> m_ui;
    /// What each field showed when the dialog opened.
    QHash<const QWidget *, QVariant> m_shown;
    /// The privilege levels and the group ticks the dialog opened with.
    QMap<int, int> m_shownLevels;
    QVector<Qt::CheckState> m_shownGroups;
    QString m_groupTypeName;
    int m_userAccountType = 0;
    QColor m_userColor;
    const UserRecord m_user;
    const bool m_restricted;
    const QMap<quint16, UserAccountType> *m_accountTypes;
    const QMap<quint16, PrivilegeDefinition> *m_actions;
    const QMap<quint16, GroupDefinition> *m_groups;
    const QMap<int, QString> *m_groupTypes;
    QButtonGroup *m_typeButtons;
};
