// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"
#include "data/userrecord.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include "records/useraccounttype.h"

namespace konfex {

/// The columns of the user editor's table and the translation between a user record and one
/// row of cell texts, both ways: 32 fixed columns, one check column per user group (ascending
/// group key), one privilege column per action (ascending privilege id). Check cells hold
/// `checkedText` or nothing (or, until mended, a pasted text that is no answer); every other
/// cell holds the text the user sees. The account types
/// give the USER TYPE names and the levels that a following row takes.
class UserTableLayout
{
    Q_DECLARE_TR_FUNCTIONS(UserEditor)
public:
    enum Column {
        SortColumn = 0,
        NameColumn,
        LevelColumn,
        KindColumn,
        TypeColumn,
        FollowColumn,
        ShowMapColumn,
        ShowTreeviewColumn,
        ShowStatusInfoColumn,
        ShowAlarmBarColumn,
        ShowStationGraphColumn,
        LatitudeColumn,
        LongitudeColumn,
        ZoomLevelColumn,
        MinStationColumn,
        MaxStationColumn,
        AutoLoadColumn,
        SkinColumn,
        LanguageColumn,
        FirstNameColumn,
        LastNameColumn,
        TelephoneColumn,
        EmailColumn,
        PagingTypeColumn,
        RetriesColumn,
        IntervalColumn,
        AlarmCodeColumn,
        LogOffTimeoutColumn,
        LogOffInactivityColumn,
        ZrdUserColumn,
        WmsLayersColumn,
        DutyRosterColorColumn,
        FixedColumnCount
    };
    enum class Kind { Text, Check, Choice };

    struct Group
    {
        int key = 0;
        QString name;
    };
    struct Action
    {
        quint16 id = 0;
        QString name;
    };

    /// The sort key of a row without a user name: after every upper-case name.
    static QString emptySortKey() { return QStringLiteral("zzzzzzzzzzzzzzzzzzzz"); }
    /// What a check cell holds when checked.
    static QString checkedText() { return QStringLiteral("1"); }
    /// The check cell of a typed, pasted or loaded text as `readCheckAnswer` reads it, else
    /// the text itself, which enrolment refuses: a group membership is never dropped for a
    /// text that is no answer.
    static QString checkCellOf(const QString &text);
    /// Whether a check text is an answer, and which: "Yes" or "No" in the program's words, in
    /// English or in Dutch ("Ja", "Nee"), any case, blanks around; nothing is "No".
    static bool readCheckAnswer(const QString &text, bool *checked = nullptr);

    UserTableLayout() { prepareTexts(); }
    UserTableLayout(QVector<Group> groups, QVector<Action> actions,
                    QMap<quint16, UserAccountType> accountTypes);

    const QVector<Group> &groups() const { return m_groups; }
    const QVector<Action> &actions() const { return m_actions; }
    const QMap<quint16, UserAccountType> &accountTypes() const { return m_accountTypes; }

    int columnCount() const { return FixedColumnCount + m_groups.size() + m_actions.size(); }
    int firstGroupColumn() const { return FixedColumnCount; }
    int firstActionColumn() const { return FixedColumnCount + m_groups.size(); }
    bool isActionColumn(int column) const
    {
        return column >= firstActionColumn() && column < columnCount();
    }
    bool isGroupColumn(int column) const
    {
        return column >= firstGroupColumn() && column < firstActionColumn();
    }
    Kind kind(int column) const;
    QString headerText(int column) const;
    /// The headers of columns 1 to the last, as a user list file carries them after its first.
    QStringList headerTexts() const;

    /// The cells of an empty row.
    QVector<QString> emptyCells() const;
    /// What an emptied cell of the column shows: "Unknown", "None", "N" or nothing.
    QString defaultText(int column) const;
    /// The cells of a user's row, the sort key first.
    QVector<QString> cellsOf(const UserRecord &record) const;
    /// A row's `cells` in the layout `from`, placed in this one over `base` (the row's cells
    /// here): the fixed columns as they are, a group or action column under its group key or
    /// privilege id, the account type under its number when a type of that number is listed
    /// here. What `from` lacks keeps the text of `base`.
    QVector<QString> cellsFrom(const UserTableLayout &from, const QVector<QString> &cells,
                               QVector<QString> base) const;
    /// Both have the same groups and actions, with the same names, and the same account types
    /// with the same levels.
    bool showsTheSame(const UserTableLayout &other) const;
    /// Reads the cells into the record; the id and the fields without a column stay as the
    /// record has them. Groups and privileges are added to those it holds; an empty privilege
    /// cell leaves that privilege as it was.
    void readCells(const QVector<QString> &cells, UserRecord &record) const;
    /// Reads only the cells that differ from `before` (the cells of the record as it was
    /// shown): every other field, also one the table cannot show as it is, stays as the record
    /// has it. A group cell unchecked since removes the group.
    void readChangedCells(const QVector<QString> &cells, const QVector<QString> &before,
                          UserRecord &record) const;
    /// The sort key of a user name.
    static QString sortKeyOf(const QString &name);
    /// The rule of a column's typed text, named by its header: the table of the user table's
    /// fields. A check cell's rule is read on the texts "No" and "Yes" a paste may bring.
    fieldcheck::Rule rule(int column) const;
    /// Why a typed cell text cannot travel in the user record, empty when it can: a separator,
    /// line break or non-Latin-1 character in a text, a number that does not read or lies out of
    /// range, a type the lists do not name (any case), a check cell that is neither checked nor
    /// unchecked.
    QString typedProblem(int column, const QString &text) const;

    /// The texts a choice cell of the column offers with their values, sorted by text.
    QVector<QPair<QString, int>> choices(int column) const;
    /// The highest number of the account types of that name (any case); 0 when none.
    quint16 accountTypeNumber(const QString &name) const;
    /// The name of the account type, "Unknown" when there is none of that number.
    QString accountTypeName(quint16 number) const;
    /// The levels of every account type of that name (any case), later numbers winning.
    QMap<int, int> accountTypeLevels(const QString &name) const;

    static QMap<int, QString> pagingTypeTexts();
    static QMap<int, QString> levelTexts();
    /// "R" for bit 1 followed by "W" for bit 2, "N" for neither.
    static QString levelText(int level);
    /// 1 for an "R" in the text plus 2 for a "W"; "N" gives 0.
    static int levelOf(const QString &text);
    /// Whether `levelOf` reads the text as the rights it names: "N", the letters "R" and "W"
    /// in any order ("WR" is "RW"), or nothing, which leaves the level as it was.
    static bool readsAsLevel(const QString &text);
    /// The highest paging type number whose text equals this one (any case); 0 when none.
    static int pagingTypeNumber(const QString &text);

private:
    void prepareTexts();
    void readCells(const QVector<QString> &cells, const QVector<QString> *before,
                   UserRecord &record) const;

    QVector<Group> m_groups;
    /// Group key as the records hold it -> its position among the groups.
    QHash<QString, int> m_groupPositions;
    /// Texts every row repeats, made once.
    QString m_levelTexts[4];
    QMap<int, QString> m_pagingTexts;
    QVector<Action> m_actions;
    QMap<quint16, UserAccountType> m_accountTypes;
};

} // namespace konfex
