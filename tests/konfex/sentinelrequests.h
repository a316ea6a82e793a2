// Copyright (c) Vistrel developers
#pragma once
#include "fakeserver.h"

#include <QTest>

/// The requests the server received after its first `before`, once the request numbered
/// `sentinel`, sent after them, has arrived last; empty when it does not come.
inline QList<fake::ReceivedRequest> requestsBeforeSentinel(const fake::FakeServer &server,
                                                           int before, quint16 sentinel)
{
    if (!QTest::qWaitFor([&] {
            return server.requests().size() > before && server.requests().last().number == sentinel;
        }))
        return {};
    QList<fake::ReceivedRequest> received = server.requests().mid(before);
    received.removeLast();
    return received;
}
