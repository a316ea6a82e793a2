// Copyright (c) Vistrel developers
#pragma once
#include "editors/editorhost.h"

#include <QStringList>

/// A main window for the editors: rights, action state and relay as the test sets them, and the
/// event-list entries it was given.
class EditorHostDouble : public konfex::EditorHost
{
public:
    bool mayWrite = true;
    bool kindZero = true;
    int openActions = 0;
    int failedStations = 0;
    konfex::RequestRelay *requestRelay = nullptr;
    QStringList messages;

    bool hasPrivilege(int, int) const override { return mayWrite; }
    bool userKindIsZero() const override { return kindZero; }
    int openActionCount() const override { return openActions; }
    int failedConfigurationCount() const override { return failedStations; }
    bool configurationActionsPending() const override
    {
        return openActions + failedStations > 0;
    }
    konfex::RequestRelay *relay() const override { return requestRelay; }
    void message(const QString &text, int kind) override
    {
        messages << QStringLiteral("%1 %2").arg(kind).arg(text);
    }
};
