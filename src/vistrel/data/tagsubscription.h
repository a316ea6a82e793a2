// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

class DBMemory;

/// A window's hold on live tags: takes a reference on each tag in the data store and asks the
/// server to send them (request 104); on release (at the latest when it is destroyed) takes
/// the window's registrations away, gives the references back and asks the server to stop
/// sending the tags whose last holder this was (message 113). Store and server link are
/// reached through guarded pointers, so either may be gone first.
class TagSubscription
{
public:
    /// Picture windows unsubscribe what they free; the other windows only let go.
    enum class OnRelease { Unsubscribe, KeepSubscribed };

    /// `context` is the registration context of the window's objects and of the window itself
    /// in the store; `client` the server link (its `TagRequests`); null asks the server nothing.
    TagSubscription(DBMemory *store, QObject *client, const QString &context,
                    OnRelease onRelease = OnRelease::Unsubscribe);
    ~TagSubscription();
    TagSubscription(const TagSubscription &) = delete;
    TagSubscription &operator=(const TagSubscription &) = delete;

    const QString &context() const { return m_context; }
    /// Every tag held, once per reference taken.
    const QStringList &tags() const { return m_tags; }

    /// Takes a reference on each tag and asks the server for them in one request.
    void subscribe(const QStringList &tags);
    /// Registers the window for the pushed values of the tags, then subscribes them.
    void subscribeWindow(QObject *window, const QStringList &tags);
    /// Lets every tag go; returns the last actual value of each tag the store still had, for
    /// the disk cache.
    QMap<QString, QString> release();

private:
    QPointer<DBMemory> m_store;
    QPointer<QObject> m_client;
    QString m_context;
    OnRelease m_onRelease;
    QStringList m_tags;
};
