// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QColor>
#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace Ui {
class DutyGroupProperties;
}
class GroupHierarchy;
class QListWidgetItem;
class QTableWidget;
class QTableWidgetItem;
class QVariant;
class UserRecord;
struct DutyGroupRecord;

/// Creates or edits one duty group of the duty roster: name, colour, urgencies, stand-by, alarm
/// codes, regions, notify times and the members in call order with their attempts, interval
/// and notification channels. It sends nothing: after OK the caller takes the edited group
/// with `writeDutyGroup`. Read-only, it can only be cancelled.
class DutyGroupProperties : public QDialog
{
    Q_OBJECT
public:
    /// The rows of fieldRules().
    enum TypedField { NameField, CodeField };
    /// The rules of the typed name and of each alarm code.
    static QVector<fieldcheck::Rule> fieldRules();
    /// `group` (may be null, not owned) is loaded, and receives what the notify times dialog
    /// returns; pass a copy so that Cancel drops it. `dutyGroups` serve the name check, `users`
    /// the member lists, `priorityTexts` ("A" to "D") the urgency labels, and the `hierarchy`'s
    /// groups the regions. All must outlive the dialog.
    DutyGroupProperties(DutyGroupRecord *group, const QMap<QString, DutyGroupRecord> &dutyGroups,
                        const QMap<quint16, UserRecord> &users,
                        const QMap<QString, QString> &priorityTexts,
                        const GroupHierarchy &hierarchy, bool editable, QWidget *parent = nullptr);
    ~DutyGroupProperties() override;

    /// Fills a fresh record from the form.
    void writeDutyGroup(DutyGroupRecord &result) const;

private slots:
    void upClicked();
    void downClicked();
    void addOneClicked();
    void removeOneClicked();
    void addAllClicked();
    void removeAllClicked();
    void usersDoubleClicked(QListWidgetItem *qwi);
    void selectedUsersDoubleClicked(QTableWidgetItem *qwi);
    void colorClicked();
    void addCodesClicked();
    void addRegionClicked();
    void codeItemClicked(QTableWidgetItem *qwi);
    void regionItemClicked(QTableWidgetItem *qwi);
    void acceptSettings();
    void notifyTimesClicked();

private:
    enum MemberColumn {
        UserColumn,
        AttemptsColumn,
        IntervalColumn,
        FirstChannelColumn,
        MemberColumnCount = FirstChannelColumn + 5
    };

    /// What the form shows, part by part: a part the user left as it opened writes back the
    /// record's own value, which the form may show only in part (a member of a user not in the
    /// list, a region no longer in the hierarchy, urgency bits without a box, a colour text).
    struct FormState
    {
        QString name;
        QStringList codes;
        QColor color;
        int urgencies = 0;
        QStringList memberRows;
        QVector<int> regions;
    };

    FormState formState() const;
    QStringList codeTexts() const;
    int urgencyBits() const;
    QStringList memberRowTexts() const;
    QVector<int> regionNumbers() const;
    void writeMembers(DutyGroupRecord &result) const;

    void setUpTables();
    void connectControls();
    void disableEditing();
    void loadDutyGroup();
    void fillUsers();
    void loadMembers();
    void loadRegions();
    void addMemberRow(const QString &name, int user, int interval, int attempts, int channels);
    void addTableRow(QTableWidget *table, const QString &text, const QVariant &data);
    void swapMemberRows(int row, int otherRow);
    void showColor(const QColor &color);
    /// Shows `message` in a critical box titled "Vistrel".
    void refuse(const QString &message);
    /// The first name or alarm code problem, or an empty text.
    QString inputProblem() const;
    /// Why an alarm code cannot be kept, empty when it can.
    static QString codeProblem(const QString &code);

    static void sizeTable(QTableWidget *table);
    static bool holdsText(const QTableWidget *table, const QString &text);

    std::unique_ptr<Ui::DutyGroupProperties> m_ui;
    DutyGroupRecord *m_group = nullptr;
    const QMap<QString, DutyGroupRecord> &m_dutyGroups;
    const QMap<quint16, UserRecord> &m_users;
    const GroupHierarchy &m_hierarchy;
    bool m_editable = false;
    QColor m_color;
    FormState m_loaded;
};
