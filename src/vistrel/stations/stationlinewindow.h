// Copyright (c) Vistrel developers
#pragma once
// The registration hands out its link: the type must be complete wherever it is used.
#include "net/tcpclient.h"
#include "net/widgetregistration.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class DBMemory;
class QLabel;

/// What the windows on one station's list that can call the station up share (the alarm
/// priorities and the channel list): the station, the store's rights and line state, the call
/// and release of the line through the main window's setpoints (which checks the right again),
/// the send status the server reports, and the question on closing whether a line called here
/// is released. The window deletes itself when it is closed.
class StationLineWindow : public QWidget
{
    Q_OBJECT
protected:
    /// `stationNumber` as decimal text; `mainWindow` is the parent and receives setpoints by
    /// slot name. Link and store are not owned; either may be null.
    StationLineWindow(TcpClient *tcpClient, DBMemory *dataStore, const QString &stationNumber,
                      QWidget *mainWindow);

    int station() const;
    bool mayWrite(int privilege) const;
    /// A field of the station's line state in the store.
    int lineState(const char *field) const;
    /// Shows the text of the line's state in the label; returns the state.
    int showLineStateText(QLabel *label) const;
    void warn(const QString &text);
    /// A store, a station and the right to call it up or release it.
    bool mayUseLine() const;
    /// Asks the server to call the station up ("1") or release it ("0").
    void sendLineRequest(const QString &value);
    /// Releases a connected line.
    void releaseLine();
    /// Shows a send status in the labels `busy`, `sent`, `error` and `errorText`: above 0 busy,
    /// 0 sent after a busy one, below 0 an error whose item number (below `lastError`) follows
    /// `itemText`. True when it completes a pending send.
    bool showSendStatus(QLabel *busy, QLabel *sent, QLabel *error, QLabel *errorText, int status,
                        const QString &itemText, int lastError);

    /// Asks whether a line called here is released, then tells the server the window is gone.
    void closeEvent(QCloseEvent *event) override;
    /// The server hears that the window is gone and whether the line is released.
    virtual void sendClosingRequest(bool release) = 0;
    /// A flag of the closing request: "1;" or "0;".
    static QString closingFlag(bool on);

    QPointer<QWidget> m_mainWindow;
    QPointer<DBMemory> m_dataStore;
    WidgetRegistration m_registration;
    QString m_stationNumber;
    /// The line was called up from this window.
    bool m_connectedHere = false;
    bool m_closingRequestSent = false;

private:
    int m_sendStatus = 0;
};
