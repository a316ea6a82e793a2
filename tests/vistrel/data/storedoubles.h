// Copyright (c) Vistrel developers
#pragma once
#include "data/dbmemory.h"
#include "pictures/tof/pictureobjectevaluator.h"

#include "calllog.h"

#include <QObject>
#include <QRectF>

/// Stands in for a window that owns picture objects or takes tag values itself: records each
/// queued `addToUpdateList` call as "<name> rect:x,y,w,h" or "<name> tag:N=V".
class UpdateRecorder : public QObject
{
    Q_OBJECT
public:
    UpdateRecorder(const QString &name, CallLog *log, QObject *parent = nullptr);

public slots:
    void addToUpdateList(const QRectF &area);
    void addToUpdateList(const QString &tagName, const QString &tagAct);

private:
    QString m_name;
    CallLog *m_log;
};

/// A picture evaluator that records "eval:<tagName>" for every object it evaluates.
class RecordingEvaluator : public PictureObjectEvaluator
{
    Q_OBJECT
public:
    RecordingEvaluator(DBMemory &store, CallLog *log);
    void evaluateObject(tofObject *object) override;

private:
    CallLog *m_log;
};

/// A data store whose picture evaluator is a `RecordingEvaluator`.
class RecordingStore : public DBMemory
{
    Q_OBJECT
public:
    explicit RecordingStore(CallLog *log, bool analyse = false);
};

/// The cache folder of the tests, emptied; call from initTestCase.
void useTestCacheLocation();

/// Entries "name=value" become tags the store holds with that actual value.
void holdTags(DBMemory &store, const QStringList &tags);
