// Copyright (c) Vistrel developers
#pragma once
#include "net/widgetregistration.h"

#include <QDateTime>
#include <QIcon>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class CommunicatieWidget;
}
class DBMemory;
class QTableWidget;
class QTableWidgetItem;
class QTimer;
class TcpClient;

/// The communication overview of all outstations (157/158): per station when the server last
/// received data and trend data and its last report, with icons for its connection, for the
/// collection of its history and for whether its data are up to date. The operator ticks
/// stations to have their history collected, exports the table as CSV and opens a station's
/// picture with a double click. The first answer makes the rows; later ones refresh them.
class CommunicatieWidget : public QWidget
{
    Q_OBJECT
public:
    enum Column {
        CollectColumn,
        StationIdColumn,
        GroupColumn,
        StationColumn,
        LastDataColumn,
        LastTrendColumn,
        ReportColumn,
        PercentageColumn,
        EmptyColumn,
        ColumnCount
    };
    /// The state of a station's row as its icons show it.
    enum StateBit : quint16 {
        NotUpToDate = 1,
        Connected = 2,
        ActiveConnection = 4,
        CollectingHistory = 8
    };
    /// How often the status is asked for again (milliseconds).
    static constexpr int refreshIntervalMs = 5000;
    /// The age after which data are no longer up to date when the server names none (seconds).
    static constexpr int defaultMaximumAge = 86400;

    /// `parent` is the main window: it receives the progress, picture and setpoint calls. Link
    /// and store are not owned; either may be null.
    CommunicatieWidget(TcpClient *client, DBMemory *memory, QWidget *parent, int iconSize);
    ~CommunicatieWidget() override;

    /// The age of a field "hh:mm" in seconds (more than 24 hours allowed); `fallback` for an
    /// empty field or one without ":" after its first character.
    static int maximumAge(const QString &field, int fallback = defaultMaximumAge);
    /// A last-data stamp ("yyyyMMddHHmmss") at or before the threshold, or one that is no valid
    /// stamp, is out of date; an empty stamp is not.
    static bool isOutOfDate(const QString &stamp, const QDateTime &threshold);
    /// The table as the export writes it: Latin-1 CSV, RFC 4180 quoting, CR LF line ends.
    QByteArray csvText() const;
    QTableWidget *table() const;
    QTimer *refreshTimer() const { return m_timer; }

public slots:
    void setIconSize(const QSize &iconSize);
    void responseCommunicationStatus(qint16 iCompressie, const QByteArray &qbCommStatus);
    void updateStatusInfo();
    void doConnect();
    void exportCommunicationStatus();
    void itemDoubleClicked(QTableWidgetItem *item);
    void selecteren();
    void deselecteren();

private:
    /// Asks the server for the communication status of every station (157).
    void requestStatus();
    struct Icons
    {
        QIcon storing;
        QIcon neutral;
        QIcon active;
        QIcon noConnection;
        QIcon connection;
    };

    void setUpColumns();
    void fillTable(const QStringList &records, const QDateTime &now);
    void refreshTable(const QStringList &records, const QDateTime &now);
    void refreshRow(int row, const QString &key, const QStringList &fields, const QDateTime &now);
    /// A date cell: the stamp as a date-time, or its text when it is empty or no valid stamp.
    static void setDate(QTableWidgetItem *item, const QString &stamp);
    /// The live value of a station's communication tag ("COM.nnn.<field>") as a number.
    int liveValue(int station, const char *field) const;
    /// The state bits of a line state (COM.nnn.STAT) and of a history state (COM.nnn.HIST).
    static quint16 connectionBits(int lineState);
    static quint16 historyBits(int historyState);
    QIcon connectionIcon(quint16 bits) const;
    QIcon historyIcon(quint16 bits) const;
    void setCollectCell(QTableWidgetItem *item, bool outOfDate);
    void setAllTicks(Qt::CheckState state);

    std::unique_ptr<Ui::CommunicatieWidget> m_ui;
    QPointer<QWidget> m_mainWindow;
    QPointer<DBMemory> m_memory;
    WidgetRegistration m_registration;
    QTimer *m_timer = nullptr;
    QMap<QString, quint16> m_stateBits; ///< station key -> its row's state bits
    QMap<QString, int> m_maximumAge;    ///< station key -> seconds, as set at the first fill
    Icons m_icons;
};
