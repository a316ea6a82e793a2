// Copyright (c) Vistrel developers
#pragma once
#include "data/userrecord.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVector>

namespace konfex {

class UserTableModel;

/// The user list file: a header line beginning with "USER REFERENCE", then one line per user
/// with the user id and the table's columns 1 to the last. ISO 8859-1 with CR LF line ends
/// (bare LF is read too); fields are quoted as RFC 4180 does, so commas and quotes in texts
/// come back as they went. Passwords have no column and are never written.
class UserListFile
{
    Q_DECLARE_TR_FUNCTIONS(UserEditor)
public:
    /// What reading a file into the table found.
    struct LoadResult
    {
        /// Line numbers that were not read: 0 the header, 1 the first user line.
        QList<int> errorLines;
        /// Names of the users the server does not know: they get the initial password.
        QStringList newUsers;
    };

    /// Lines of fields as file bytes.
    static QByteArray encode(const QVector<QStringList> &lines);
    /// File bytes as lines of fields, read up to the first zero byte.
    static QVector<QStringList> decode(const QByteArray &bytes);

    /// The header and a line per row that holds more than an empty row; only the header when
    /// no row does.
    static QVector<QStringList> tableLines(const UserTableModel &model);
    /// Fills the table from the file's lines: the table is reset to `tableRows` empty rows
    /// first (more when the file has more lines), users the server has not sent are listed,
    /// and the rows of server users the file leaves out stay empty, marked as edits.
    static LoadResult load(UserTableModel &model, const QVector<QStringList> &lines, int tableRows,
                           const QMap<quint16, UserRecord> &users);

    /// The name the first action column has when there are no actions.
    static QString fallbackFirstAction() { return tr("Alarmlist"); }
};

} // namespace konfex
