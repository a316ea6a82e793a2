// Copyright (c) Vistrel developers
#pragma once
#include "data/sortfilterproxymodel.h"
#include "events/clientlistwidget.h"

#include <memory>
#include <optional>

namespace Ui {
class LogboekWidget;
}
class LogbookModel;
class LogEntry;

/// The logbook: every entry of a period, loaded at once (249/250) and then filtered, sorted and
/// paged here; a period inside the loaded one asks the server nothing. An operator with the
/// logbook right writes, changes and deletes entries (251/252, 253/254) through `LogEntry`.
class LogboekWidget : public ClientListWidget
{
    Q_OBJECT
public:
    /// `stationName` presets the station filter (as the station combo shows it, or a bare
    /// name). `parent` is the main window: it receives the progress calls and lends its
    /// compression setting. Link and store are not owned; the link may be null.
    LogboekWidget(TcpClient *tcpClient, DBMemory *memory, const QString &stationName,
                  QWidget *parent, int iconSize);
    ~LogboekWidget() override;

    LogbookModel *model() const { return m_model; }

public slots:
    void setIconSize(const QSize &iconSize);
    void editLogEntry(const QModelIndex &idx);
    void responseLogboekCategories(qint16 iCompressie, const QByteArray &baLines);
    void responseLogboek(qint16 iStatus, qint16 iCompressie, const QByteArray &baLines);
    void responseSendLogboekEntry(const QString &refNr, qint16 iStatus, quint16 iAction,
                                  qint16 iCompressie, const QByteArray &logEntry);
    void showLogContextMenu(const QPoint &point);
    void logProperties();
    void deleteEntry();
    void newEntry();
    void responseDeleteLogboekEntry(const QString &strRef, const QString &date, qint16 iStatus);
    void resetFilter() override;
    void toggleCalendarButton(SortFilterProxyModel::CalValue val);
    void printButtonClicked();
    void refreshLog();
    void exportLog();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void requestPeriod(const QDate &begin, const QDate &end) override;
    void showFilterInFields(int column, const QString &value) override;

private:
    void createActions();
    void requestCategories();
    bool mayWrite() const;
    /// Sends an entry (251, then 274) under the reference, for the month, as new or changed.
    void sendEntry(const QString &reference, const QString &month, quint16 action,
                   const QString &entryText);
    /// Runs the entry dialog (taking it) and gives its text once accepted; nothing when it was
    /// cancelled or the window or the dialog went meanwhile.
    std::optional<QString> acceptedEntryText(LogEntry *dialog);

    std::unique_ptr<Ui::LogboekWidget> m_ui;
    qint16 m_compression = -1;
    QString m_stationName;
    QAction *m_newAction = nullptr;
    QAction *m_deleteAction = nullptr;
    int m_iconSize = 0;
    LogbookModel *m_model = nullptr;
};
