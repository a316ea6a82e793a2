// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"

#include <QObject>

/// Stands in for the main window as the client's parent: records progress and message calls.
class MainWindowDouble : public QObject
{
    Q_OBJECT
public:
    explicit MainWindowDouble(CallLog *log, QObject *parent = nullptr);

public slots:
    void initProgressBar(const QString &text, int percent);
    void updateProgressBar(int percent);
    void Messagebox(const QString &melding, int iSoort);

private:
    CallLog *m_log;
};
