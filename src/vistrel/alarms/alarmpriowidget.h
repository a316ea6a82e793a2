// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationlinewindow.h"

#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class AlarmPrioWidget;
}
class AlarmPrioModel;
class QMenu;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

/// The alarm priorities of one station: every alarm the station can raise with its priority
/// in a box the operator changes, sent to the station through the server (196) while a status
/// box follows the transfer the server reports in its periodic answers (195). The window
/// compares with the station's stored priority lists (column 4, red where they differ), stores
/// the table as a list, calls the station up and releases it (setpoints through the main
/// window, which checks the right again), and prints the table.
class AlarmPrioWidget : public StationLineWindow
{
    Q_OBJECT
public:
    /// Runs the context menu modally at the position (screen coordinates).
    using MenuRunner = std::function<void(QMenu &menu, const QPoint &globalPosition)>;
    /// The status tick (milliseconds) and the ticks between two requests of the priorities.
    static constexpr int tickMs = 1000;
    static constexpr int ticksPerRequest = 10;

    /// `stationNumber` as decimal text; `mainWindow` is the parent, receives setpoints and
    /// messages by slot name and lends its compression setting. Link and store are not owned;
    /// the link may be null. The window deletes itself when it is closed.
    AlarmPrioWidget(TcpClient *tcpClient, DBMemory *dataStore, const QString &stationNumber,
                    int iconSize, QWidget *mainWindow);
    ~AlarmPrioWidget() override;

    AlarmPrioModel *model() const { return m_model; }
    QTableView *tableView() const;
    QMenu *contextMenu() const { return m_contextMenu; }
    /// Replaces the modal run of the context menu (tests run it without blocking).
    void setMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }

public slots:
    // Answers of the server link.
    void responseAlarmPrioDescription(qint16 iCompressie, const QByteArray &baDesc);
    void responseAlarmPriorities(qint16 iCompressie, const QByteArray &alarmPriorities);
    void responseSendAlarmPriorities(const QString &status);
    void responseAlPrioBuList(qint16 iCompressie, const QByteArray &baDesc);
    void responseAlPrioList(qint16 iCompressie, const QByteArray &baDesc);

    /// A width of 0 or less means 32 by 32 pixels.
    void setIconSize(const QSize &iconSize);
    void showAlarmContextMenu(const QPoint &point);
    void setPriorityClicked(const QString &prio);
    void printButtonClicked();
    void sendAlarmPriorities(bool b);
    /// The one-second tick: connection state, buttons and every tenth tick the priorities.
    void updateStatusInfo();
    void BelKnop(bool b);
    void VerbreekKnop(bool);
    void opslaanSetpoints(bool b);
    void predefAlPrioChanged(const QString &text);

private:
    /// Shows the send status; true when it completes a send that was pending.
    bool applySendStatus(int status);
    /// The line's state in the status box and the buttons that follow it.
    void showLineState();
    void buildTable();
    void buildPriorityMenu();
    void requestPriorities(const QString &argument);
    void sendClosingRequest(bool release) override;
    int tagNumber(const QString &tag) const;
    qint16 compressionLevel() const;

    std::unique_ptr<Ui::AlarmPrioWidget> m_ui;
    AlarmPrioModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    QTimer *m_statusTimer = nullptr;
    QMenu *m_contextMenu = nullptr;
    MenuRunner m_menuRunner;
    int m_tickCount = 0;
    bool m_sendFollowsConnection = true;
    bool m_stationCanBeCalled = true;
};
