// Copyright (c) Vistrel developers
#pragma once

class QString;

/// Told when what the store keeps under a tag name or a server reference changes, so that
/// what was derived from it can follow. Called after the change.
class TagObserver
{
public:
    /// The name gained or lost its entry, or its list of registered targets appeared or went.
    virtual void nameChanged(const QString &name) = 0;
    /// The names the reference stands for changed, or the reference went.
    virtual void refChanged(const QString &ref) = 0;
    /// Anything may have changed: a whole table was emptied.
    virtual void allChanged() = 0;

protected:
    ~TagObserver() = default;
};
