// Copyright (c) Vistrel developers
#include "storedoubles.h"

#include <QDir>
#include <QStandardPaths>

// Turns what a store does to its windows and picture objects into lines of one log, so a test can
// compare both content and order. Recorder and evaluator write through a plain pointer to that
// log, so it has to outlive them.
UpdateRecorder::UpdateRecorder(const QString &name, CallLog *log, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_log(log)
{}

void UpdateRecorder::addToUpdateList(const QRectF &area)
{
    m_log->append(QStringLiteral("%1 rect:%2,%3,%4,%5")
                      .arg(m_name)
                      .arg(area.x())
                      .arg(area.y())
                      .arg(area.width())
                      .arg(area.height()));
}

void UpdateRecorder::addToUpdateList(const QString &tagName, const QString &tagAct)
{
    m_log->append(QStringLiteral("%1 tag:%2=%3").arg(m_name, tagName, tagAct));
}

RecordingEvaluator::RecordingEvaluator(DBMemory &store, CallLog *log)
    : PictureObjectEvaluator(store)
    , m_log(log)
{}

void RecordingEvaluator::evaluateObject(tofObject *object)
{
    // A null object leaves no line in the log but is still passed on, so the base class decides
    // what it means.
    if (object)
        m_log->append(QStringLiteral("eval:") + object->tagName);
    PictureObjectEvaluator::evaluateObject(object);
}

RecordingStore::RecordingStore(CallLog *log, bool analyse)
    : DBMemory(analyse)
{
    new RecordingEvaluator(*this, log);
}

void useTestCacheLocation()
{
    QStandardPaths::setTestModeEnabled(true);
    // Test mode has to be on before the location is asked for, otherwise the recursive removal
    // would empty the user's real cache folder.
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
}

void holdTags(DBMemory &store, const QStringList &tags)
{
    // Section 1 runs to the end of the text, so "A=1=2" gives tag A the value "1=2" and "A=" gives
    // it an empty one.
    for (const QString &tag : tags)
        store.processSubscription(tag.section(QLatin1Char('='), 0, 0), QString(),
                                  tag.section(QLatin1Char('='), 1));
}
