// Copyright (c) Vistrel developers
#pragma once
#include <QList>
#include <QString>

namespace konfex {

/// The files the user asked the server for and whose answers have not come yet. A file the
/// server sends is written only against such a request: under the name the user asked for
/// where the request names one, else under the base name the server gives, never as a hidden
/// file, and never larger than its kind of file needs.
class ServerFileRequests
{
public:
    enum class Kind {
        LogFile,       ///< a server program's log file of a day; the server names it
        DatabaseFile,  ///< a file by the name the user typed
        StationExport, ///< one station's export, under the name the user chose
        Backup         ///< a configuration backup: several files, until the server reports the end
    };

    /// Notes a request of the user; `name` is the file name asked for, empty where the server
    /// names the file.
    void expect(Kind kind, const QString &name = QString());
    bool isPending(Kind kind) const;
    /// Takes the request that an answer of that kind fulfils and gives the base name to write
    /// under. Empty when none is pending (nothing is taken) or when no usable name is left
    /// (the request is taken all the same: the server has answered it). A backup stays
    /// pending until `finish`.
    QString take(Kind kind, const QString &receivedName);
    /// The server reports that the backup ended.
    void finish(Kind kind);
    /// The largest file of the kind that is written, unpacked (bytes).
    static qint64 sizeLimit(Kind kind);
    /// The base name of a name, or empty for "", ".", ".." and hidden files (a leading ".").
    static QString usableName(const QString &name);

private:
    struct Request
    {
        Kind kind;
        QString name;
    };
    QList<Request> m_pending;
};

} // namespace konfex
