// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

class DBMemory;
class QObject;
class QRectF;
class tofObject;

/// The hidden live objects by which a window follows the state of its rows (stations, ports)
/// in the data store. The store evaluates an object whenever one of its tags changes and tells
/// the owner through the owner's `addToUpdateList(QRectF)` slot with the object's rectangle:
/// x and y both hold the place number the object was given, so that the owner finds the row
/// again with `keyOf`. Releasing takes every registration out of the store and gives back the
/// tag references the objects hold.
class LiveStatusObjects
{
public:
    /// `context` is the name under which the objects are registered in the store; the owner
    /// receives the change notices. The store is not owned and may go first.
    LiveStatusObjects(QObject *owner, DBMemory *store, const QString &context);
    ~LiveStatusObjects();
    LiveStatusObjects(const LiveStatusObjects &) = delete;
    LiveStatusObjects &operator=(const LiveStatusObjects &) = delete;

    /// How an object shows the value of the tag it follows.
    enum class Value { Number, Text };

    /// An object whose value text follows `tag` (at most `characters` long), holding a
    /// reference on the tag; the existing one when the key has an object.
    tofObject *followValue(const QString &key, int place, const QString &tag, Value kind,
                           int characters);
    /// An object told of every change of the tags; its notices carry no value. The existing
    /// one when the key has an object.
    tofObject *followChanges(const QString &key, int place, const QStringList &tags);

    bool contains(const QString &key) const { return m_objects.contains(key); }
    /// Null when the key has no object.
    tofObject *object(const QString &key) const { return m_objects.value(key); }
    /// The key whose object a change notice names; empty for any other area (a repaint of the
    /// owner's whole area, a place no object holds).
    QString keyOf(const QRectF &area) const;
    int size() const { return m_objects.size(); }

    /// Takes the objects out of the store, gives their tag references back and deletes them.
    void release();

private:
    tofObject *make(const QString &key, int place);

    QObject *m_owner;
    QPointer<DBMemory> m_store;
    QString m_context;
    QMap<QString, tofObject *> m_objects;
    QHash<int, QString> m_keyByPlace;
    /// The tags the objects took a reference on, each once per reference.
    QStringList m_references;
};
