// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// The server's version tag of the log-on answer, "version|update flag|server kind" (a tag
/// without "|" is the version alone), and the one rule both programs apply to it: the version
/// and the server kind compare without regard to case, and an update is offered only to a user
/// who may install one, in the answer to the program's own log-on.
class ServerVersionTag
{
public:
    explicit ServerVersionTag(const QString &tag);

    /// The version of the program that the server expects.
    const QString &version() const { return m_version; }
    /// The server kind, as the tag spells it.
    const QString &serverKind() const { return m_serverKind; }
    /// Whether the server is of the kind "TARNELDLL" (in any case).
    bool isTarnelDllServer() const;
    /// Whether the update flag is 1 (read as a decimal number: "01" and "+1" too).
    bool offersUpdate() const { return m_offersUpdate; }
    /// Whether the server expects another version than `ownVersion` (case ignored).
    bool conflictsWith(const QString &ownVersion) const;
    /// Whether to offer the update: the server offers it, the user holds the update right
    /// (privilege 42, write), and the tag came with the answer to this program's own log-on (a
    /// pushed log-on answer must not open the update dialog).
    bool offersUpdateTo(bool userMayUpdate, bool answersOwnLogOn) const;

private:
    QString m_version;
    QString m_serverKind;
    bool m_offersUpdate = false;
};
