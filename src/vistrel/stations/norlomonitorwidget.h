// Copyright (c) Vistrel developers
#pragma once
#include "net/widgetregistration.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class NorloMonitorWidget;
}
class DBMemory;
class QListWidgetItem;
class QTimer;
class TcpClient;

/// The status lines of the outside monitoring service as the server reports them (234/235):
/// one row per line with its number, text and state icon, asked for at once and every 10
/// seconds. The first answer with lines fills the list; later ones update the rows in place.
class NorloMonitorWidget : public QWidget
{
    Q_OBJECT
public:
    /// How often the list is asked for again (milliseconds).
    static constexpr int refreshIntervalMs = 10000;

    /// `mainWindow` is the parent; it receives the progress calls and gives the compression
    /// level. The store is kept for the window's peers and not used. Link and store are not
    /// owned; the link may be null.
    NorloMonitorWidget(TcpClient *client, DBMemory *memory, int iconSize, QWidget *mainWindow);
    ~NorloMonitorWidget() override;

    /// The resource name of the icon of a status code.
    static QString statusIcon(int status);
    /// The text before a line's own text: the number right-aligned in five places, or dashes
    /// for a number below 1, then three blanks.
    static QString linePrefix(int number);
    QTimer *refreshTimer() const { return m_timer; }

public slots:
    void setIconSize(const QSize &iconSize);
    void updateNorloInfo();
    void responseNorloMonitor(qint16 iType, qint16 iCompressie, const QByteArray &baLines);

private:
    struct Line
    {
        int number = 0;
        int status = 0;
        QString text;
    };
    static Line parseLine(const QString &line);
    void requestLines();
    void appendRow(const Line &line);
    void updateRow(const Line &line);

    std::unique_ptr<Ui::NorloMonitorWidget> m_ui;
    QPointer<QWidget> m_mainWindow;
    QPointer<DBMemory> m_memory;
    WidgetRegistration m_registration;
    qint16 m_type = 0;
    qint16 m_compression = -1;
    int m_iconSize = 0;
    QTimer *m_timer = nullptr;
    QMap<int, int> m_statusMap;                ///< line number -> status last shown
    QHash<int, QListWidgetItem *> m_rowOfLine; ///< line number -> its row
};
