// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QString>

/// Writing a whole file with care: the file is replaced at once (never half written), a target
/// that is a symbolic link is refused (writing would follow it out of the folder the user or
/// the program chose), and a file that holds secrets is owner-only before any byte is in it.
namespace filesave {

enum class Access {
    Shared,   ///< the permissions of an older file of that name, else the default ones
    OwnerOnly ///< readable and writable by the owner only, from its creation on
};

/// Why a file may not be written at `path`: it is a symbolic link; empty when it is none. For
/// writers that open the file themselves (the PDF printer).
QString linkRefusal(const QString &path);

/// Writes `data` to `path`. False with a message for the operator (naming the file and the
/// reason) when the target is a link or the file cannot be written.
bool write(const QString &path, const QByteArray &data, Access access, QString *errorMessage);

} // namespace filesave
