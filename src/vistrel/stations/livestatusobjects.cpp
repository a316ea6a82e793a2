// Copyright (c) Vistrel developers
#include "stations/livestatusobjects.h"

#include "data/dbmemory.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofobject.h"

#include <QRectF>

// Keeps one hidden tofObject per key and registers it with the evaluator under a single context.
// Both follow methods look the key up first and otherwise go through make, which fills the key map
// and the place map before anything is registered in the store. The place travels as the corner of
// the object's rectangle, and keyOf turns it back into the key. release undoes all of this, and
// the destructor runs it.
LiveStatusObjects::LiveStatusObjects(QObject *owner, DBMemory *store, const QString &context)
    : m_owner(owner)
    , m_store(store)
    , m_context(context)
{}

LiveStatusObjects::~LiveStatusObjects()
{
    release();
}

tofObject *LiveStatusObjects::make(const QString &key, int place)
{
    auto *object = new tofObject(m_owner);
    // The store reports the object's rectangle: its corner names the place.
    object->xl = float(place);
    object->yl = float(place);
    m_objects.insert(key, object);
    m_keyByPlace.insert(place, key);
    return object;
}

tofObject *LiveStatusObjects::followValue(const QString &key, int place, const QString &tag,
                                          Value kind, int characters)
{
    // A second call for a key ignores the new place, tag and kind and takes no further reference
    // on the tag.
    if (tofObject *existing = object(key))
        return existing;
    tofObject *object = make(key, place);
    const QString expression = QLatin1Char('@') + tag;
    object->setTagName(key);
    object->setAltTagName(expression);
    object->alfanumeric = kind == Value::Text ? 1 : 0;
    object->characters = characters;
    if (!m_store)
        return object;
    PictureObjectEvaluator::of(*m_store).evaluateObject(object);
    PictureObjectEvaluator::of(*m_store).registerObjectExpression(m_context, expression, object);
    m_store->addTag(tag);
    // One entry per addTag: two keys on the same tag make two entries, so release gives back two
    // references.
    m_references.append(tag);
    return object;
}

tofObject *LiveStatusObjects::followChanges(const QString &key, int place, const QStringList &tags)
{
    if (tofObject *existing = object(key))
        return existing;
    tofObject *object = make(key, place);
    if (m_store)
        PictureObjectEvaluator::of(*m_store).registerObjectTags(m_context, object, tags);
    return object;
}

QString LiveStatusObjects::keyOf(const QRectF &area) const
{
    // An area at (4, 4) names place 4, while one at (4, 5) names none.
    if (area.x() != area.y())
        return {};
    return m_keyByPlace.value(int(area.x()));
}

void LiveStatusObjects::release()
{
    if (m_store) {
        // The registrations were made with the object pointers, so they go before the objects are
        // deleted.
        m_store->removeItemFromUpdateList(m_context);
        for (QString tag : qAsConst(m_references)) {
            QString tagRef;
            m_store->releaseTag(tag, tagRef);
        }
    }
    qDeleteAll(m_objects);
    m_objects.clear();
    m_keyByPlace.clear();
    m_references.clear();
}
