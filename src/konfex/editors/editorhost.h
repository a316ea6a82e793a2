// Copyright (c) Vistrel developers
#pragma once
#include <QString>

namespace konfex {
class RequestRelay;

/// What the configuration editors ask of the main window: the user's rights, the state of the
/// server's configuration actions, the request relay and the event list. The program passes an
/// adapter of its main window; tests pass a double.
class EditorHost
{
public:
    virtual ~EditorHost() = default;
    virtual bool hasPrivilege(int privilege, int level) const = 0;
    virtual bool userKindIsZero() const = 0;
    virtual int openActionCount() const = 0;
    virtual int failedConfigurationCount() const = 0;
    /// Open actions, or stations whose last action failed.
    virtual bool configurationActionsPending() const = 0;
    /// The relay the editors send through; null without a main window.
    virtual RequestRelay *relay() const = 0;
    /// An entry of the main window's event list: kind 1 information, 3 error.
    virtual void message(const QString &text, int kind) = 0;
};

} // namespace konfex
