// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QString>

/// What a user name may hold. The user record's text form separates its fields with ";" and
/// the user list separates records with "|", neither escaped, so both are refused here though
/// the older character range let ";" through.
class UserNameRule
{
public:
    /// Characters; as many as the event list's user filter takes.
    static constexpr int maximumLength = 20;
    /// The field's rule for the one checker: ASCII letters and digits, the blank, & @ ( ) and
    /// "#" to "_" but for ";". The empty text passes: emptiness is checked apart, with its own
    /// message.
    static fieldcheck::Rule rule(const QString &field);
    static bool admits(QChar c);
    static bool admits(const QString &text);
};

/// What a password may hold: ASCII letters, digits and _ @ # & ( ) ! $ % * ^ . - (no blanks).
class PasswordRule
{
public:
    static constexpr int maximumLength = 10;
    /// The field's rule for the one checker; the empty text passes: emptiness is checked
    /// apart, where it matters.
    static fieldcheck::Rule rule(const QString &field);
    static bool admits(QChar c);
    static bool admits(const QString &text);
    /// What stands for a stored password wherever one is shown: the same whatever its length.
    static QString mask();
};
