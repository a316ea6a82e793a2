// Copyright (c) Vistrel developers
#pragma once
#include <QObject>

class QSocketNotifier;

/// Turns the requests to end that the system sends a desktop program (SIGTERM at log-out or
/// shutdown, SIGINT from a terminal, SIGHUP) into a signal in the event loop, so that the
/// program closes its windows and ends normally instead of dying on the spot. One instance per
/// program.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    /// True once a request has arrived.
    bool wasRequested() const { return m_requested; }

signals:
    void terminationRequested();

private:
    void readRequest();

    QSocketNotifier *m_notifier = nullptr;
    bool m_requested = false;
};
