// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"
#include "data/dbmemory.h"
#include "displayhoststub.h"
#include "displaylinkbench.h"
#include "fakeserver.h"
#include "scriptedprompter.h"

#include <QWidget>

#include <functional>

/// A list of texts (the build does not turn character strings into texts by itself).
QStringList strings(std::initializer_list<const char *> texts);

/// The window's child of that type and object name.
template<typename Widget>
Widget *child(const QWidget *window, const char *name)
{
    return window->findChild<Widget *>(QLatin1String(name));
}

/// A prompter whose file question waits runs `whileAsking` first (the event loop may run there), as
/// the operator takes time to choose a file.
class WaitingPrompter : public ScriptedPrompter
{
public:
    std::function<void()> whileAsking;

    QString saveFileName(QWidget *parent, const QString &caption, const QString &directory,
                         const QString &filter) override
    {
        if (whileAsking)
            whileAsking();
        return ScriptedPrompter::saveFileName(parent, caption, directory, filter);
    }
};

/// Stands in for the main window around the alarm windows: offers the compression level and
/// records every call they make of it, as their host or by the answer table's slot names, under
/// the name of the main window's slot ("sendSetpoint:12|1;13|1,7,0", "OpenAlarmList:").
class AlarmHost : public QWidget, public DisplayHostStub
{
    Q_OBJECT
    Q_INTERFACES(DisplayHost)
    Q_PROPERTY(qint16 Compressie MEMBER compression)
public:
    explicit AlarmHost(CallLog *log)
        : m_log(log)
    {}

    qint16 compression = 0;

    void startProgress(const QString &text, int percent) override;
    void updateProgress(int percent) override;
    void openPicture(const QString &picture) override;
    void openAlarmList() override;
    void sendSetpoints(const QStringList &items, int privilege, int station) override;
    void sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                      const QString &min, const QString &max, int privilege, int station) override;
    void showMessage(const QString &text, int kind) override;

public slots:
    void initProgressBar(const QString &text, int percent);
    void updateProgressBar(int percent);
    void Messagebox(const QString &melding, int iSoort);

private:
    void record(const QString &slot, const QStringList &arguments);

    CallLog *m_log;
};

/// The surroundings of an alarm window under test: the host, a data store with a few stations
/// and a server link to a scripted server.
class AlarmBench : public HostedLinkBench<AlarmHost>
{
public:
    /// Sends the frames to the link and waits until it has read them: a tag push behind them
    /// has reached the store. Queued deliveries among them have been posted by then.
    bool deliver(const QList<QByteArray> &frames);
    /// The requests of the number since the bench began, as the server got them.
    QList<fake::ReceivedRequest> requests(quint16 number) const { return server.requests(number); }
    /// Logs a user on anew with the privileges (id -> level bits): none kept from before.
    void logOn(const QMap<int, int> &privileges);

private:
    int m_deliveries = 0;
};
