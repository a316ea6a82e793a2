// Copyright (c) Vistrel developers
#pragma once
#include "data/registrationmaps.h"

#include <QVector>

/// Something shown from tag values that is registered under tags in the store's update lists.
/// The store only keeps the pointers and hands them to its `TagTargetListener`, which knows
/// what they are and brings them up to date.
class TagTarget : public RegisteredTarget
{
protected:
    TagTarget() = default;
    ~TagTarget() = default;
};

/// Told by the store when a tag that targets are registered under changes. There is at most one
/// for each store; it must not outlive the store without `storeDestroyed` having been called.
class TagTargetListener
{
public:
    using Targets = RegistrationMaps<TagTarget>::Targets;

    /// A pushed change or a value set by name reached the tag's targets, in the order they
    /// were registered. The list may change while the listener works on it.
    virtual void tagChanged(const Targets &targets) = 0;
    /// A subscription answer changed the tag; whatever is to be repainted once for the whole
    /// answer waits for `answerDone`.
    virtual void tagAnswered(const QVector<TagTarget *> &targets) = 0;
    virtual void answerDone() = 0;
    /// The targets are registered under no tag any more.
    virtual void targetsReleased(const QVector<TagTarget *> &targets) = 0;
    /// Starts fetching what `tagChanged` will read of the targets; changes nothing.
    virtual void prefetchTargets(const Targets &targets) const { Q_UNUSED(targets) }
    /// The store is going: its targets have been released, and it must not be called any more.
    virtual void storeDestroyed() = 0;

protected:
    ~TagTargetListener() = default;
};
