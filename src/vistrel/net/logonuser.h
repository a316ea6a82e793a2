// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// The logged-on user's record as the log-on answer needs it. The record lives in the data
/// store, whose classes this area does not know; the store's owner hands the client an adapter.
class LogOnUser
{
public:
    virtual ~LogOnUser() = default;

    /// Makes the record exactly the one of the enciphered text form. False, leaving the record
    /// as it was, when the text does not decipher or holds too few fields.
    virtual bool read(const QString &record) = 0;
    /// The log-on level of the record; 0 means nobody is logged on.
    virtual int level() const = 0;
    /// Forgets the user, as when nobody is logged on.
    virtual void clear() = 0;
};
