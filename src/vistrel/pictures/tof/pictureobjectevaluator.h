// Copyright (c) Vistrel developers
#pragma once
#include "data/tagtarget.h"
#include "pictures/tof/tofobject.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVector>

class DBMemory;

/// Brings picture objects up to date from a store's live tag values. Objects register with it
/// under the tags their expressions read; when the store tells of a change of such a tag it
/// evaluates the objects and asks their owners, by slot name, to repaint them, through the
/// store's notifier, so that the calls of one push travel together. There is one for each
/// store, a child of the store.
///
/// An object destroyed while registered takes itself off; owners should still take theirs off
/// with the store's `removeItemFromUpdateList` (in their destructor at the latest).
class PictureObjectEvaluator : public QObject,
                               private TagTargetListener,
                               private PictureObjectWatcher
{
    Q_OBJECT
public:
    /// The store's evaluator, made on first use.
    static PictureObjectEvaluator &of(DBMemory &store);
    /// Becomes the store's evaluator: made before anything registers with the store.
    explicit PictureObjectEvaluator(DBMemory &store);
    ~PictureObjectEvaluator() override;

    /// Null once the store is gone.
    DBMemory *store() const { return m_store; }

    /// Registers the object (a group inside a group: the outer group) under every "@name"
    /// of the expression.
    void registerObjectExpression(const QString &context, const QString &expression,
                                  tofObject *object);
    void registerObjectTags(const QString &context, tofObject *object, const QStringList &tags);
    /// Picture objects registered under the tag, most recently registered first.
    QVector<tofObject *> objectsForTag(const QString &tag) const;

    /// Re-evaluates the object's expressions against the live values and writes the results
    /// into it; a group's members follow. Called for every registered object whose tag
    /// changed. Null is ignored.
    virtual void evaluateObject(tofObject *object);

private:
    void tagChanged(const Targets &targets) override;
    void tagAnswered(const QVector<TagTarget *> &targets) override;
    void answerDone() override;
    void targetsReleased(const QVector<TagTarget *> &targets) override;
    void prefetchTargets(const Targets &targets) const override;
    void storeDestroyed() override;
    void pictureObjectDestroyed(tofObject *object) override;

    /// The object registrations stand for: a group inside a group registers its outer group.
    static tofObject *registrationTarget(tofObject *object);
    static tofObject *objectOf(TagTarget *target) { return static_cast<tofObject *>(target); }

    DBMemory *m_store;
    // The owners a subscription answer repaints once, each in the order first met.
    QSet<QObject *> m_seenOwners;
    QVector<QPointer<QObject>> m_owners;
};
