// Copyright (c) Vistrel developers
#pragma once
#include "data/userrecord.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QStringList>

class IniFile;

namespace konfex {

/// One run of the user editor's enrolment: compares each table row, read into a record, with
/// the server's copy of that user and sorts the rows into additions, changes and removals,
/// with a summary of them and of the problems found. Existing users keep what the table has no
/// column for (password, reference text, ZRD password, configurations and the carried fields)
/// from the server's copy; new users get the initial password, which enters no other field.
class UserEnrolment
{
    Q_DECLARE_TR_FUNCTIONS(UserEditor)
public:
    /// The initial password when the settings name none.
    static QString builtInInitialPassword() { return QStringLiteral("6153"); }
    /// The settings key of the initial password: enciphered text, or plain text typed in by
    /// hand.
    static QString initialPasswordKey() { return QStringLiteral("Users/InitialPassword"); }
    /// The initial password the settings name, else the built-in one.
    static QString initialPassword(const IniFile &settings);
    /// Summary lines listed; later ones only count.
    static constexpr int listedLineLimit = 20;

    UserEnrolment(const QMap<quint16, UserRecord> &server, QString initialPassword);

    /// Whether a row read into a record would enrol nothing for that server user.
    static bool isUnchanged(UserRecord row, const UserRecord &server);

    /// A table row, numbered from 1. `read` is false for a row that could not be read;
    /// `actionTexts` are its privilege cells.
    void addRow(int position, bool read, UserRecord record, const QStringList &actionTexts);
    /// Ends the run: puts the duplicate names at the top of the summary.
    void finish();

    const QList<UserRecord> &additions() const { return m_additions; }
    const QList<UserRecord> &changes() const { return m_changes; }
    const QList<UserRecord> &removals() const { return m_removals; }
    /// The server's names of the users to remove, in table order.
    QStringList removedNames() const;
    bool hasDuplicates() const { return m_duplicates; }
    bool isEmpty() const
    {
        return m_additions.isEmpty() && m_changes.isEmpty() && m_removals.isEmpty();
    }
    /// The positions of the rows refused with an error: they are not sent.
    const QList<int> &refusedRows() const { return m_refusedRows; }
    QString summary() const { return m_summary; }
    /// "2 to add, 1 to change, 0 to remove."
    QString countsText() const;

private:
    void addLine(const QString &line);

    QMap<quint16, UserRecord> m_server;
    QString m_initialPassword;
    QList<UserRecord> m_additions;
    QList<UserRecord> m_changes;
    QList<UserRecord> m_removals;
    QList<int> m_refusedRows;
    QStringList m_names;
    QString m_summary;
    int m_lines = 0;
    bool m_duplicates = false;
};

} // namespace konfex
