// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QStringList>

/// The server link as a window's hold on live tags sees it (the data store stands below the
/// link): asking the server to send tags, and to stop. The link implements it; a subscription
/// finds it with qobject_cast.
class TagRequests
{
public:
    virtual ~TagRequests() = default;

    /// Request 104: the server sends these tags' values and every change.
    virtual void RequestTagRefs(const QStringList &tags) = 0;
    /// Message 113: the server stops sending these tags.
    virtual void unsubcribeTagRefs(const QStringList &tagRefs) = 0;
};

Q_DECLARE_INTERFACE(TagRequests, "vistrel.TagRequests")
