// Copyright (c) Vistrel developers
#pragma once
#include "data/sortfilterproxymodel.h"
// The registration hands out its link: the type must be complete wherever it is used.
#include "net/tcpclient.h"
#include "net/widgetregistration.h"

#include <QDateTime>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class LogboekWidget;
}
class DBMemory;
class LogbookModel;
class NumberFilterProxyModel;
class QAbstractButton;
class QAction;
class QMenu;

/// The logbook: every entry of a period, loaded at once (249/250) and then filtered, sorted and
/// paged here; a period inside the loaded one asks the server nothing. An operator with the
/// logbook right writes, changes and deletes entries (251/252, 253/254) through `LogEntry`.
class LogboekWidget : public QWidget
{
    Q_OBJECT
public:
    /// Runs the context menu modally at the position (screen coordinates).
    using MenuRunner = std::function<void(QMenu &menu, const QPoint &globalPosition)>;

    /// `stationName` presets the station filter (as the station combo shows it, or a bare
    /// name). `parent` is the main window: it receives the progress calls and lends its
    /// compression setting. Link and store are not owned; the link may be null.
    LogboekWidget(TcpClient *tcpClient, DBMemory *memory, const QString &stationName,
                  QWidget *parent, int iconSize);
    ~LogboekWidget() override;

    LogbookModel *model() const { return m_model; }
    SortFilterProxyModel *filterModel() const { return m_filterModel; }
    NumberFilterProxyModel *pageModel() const { return m_pageModel; }
    QDateTime loadedBegin() const { return m_loadedBegin; }
    QDateTime loadedEnd() const { return m_loadedEnd; }
    const QStringList &categories() const { return m_categories; }
    QMenu *contextMenu() const { return m_contextMenu; }
    void setMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }

public slots:
    void setIconSize(const QSize &iconSize);
    void editLogEntry(const QModelIndex &idx);
    void responseLogboekCategories(qint16 iCompressie, const QByteArray &baLines);
    void responseLogboek(qint16 iStatus, qint16 iCompressie, const QByteArray &baLines);
    void responseSendLogboekEntry(const QString &refNr, qint16 iStatus, quint16 iAction,
                                  qint16 iCompressie, const QByteArray &logEntry);
    void showLogContextMenu(const QPoint &point);
    void setStationFilter(const QString &stationName);
    void logProperties();
    void deleteEntry();
    void newEntry();
    void responseDeleteLogboekEntry(const QString &strRef, const QString &date, qint16 iStatus);
    void addToFilter();
    void removeFromFilter();
    void resetFilter();
    void nextPage();
    void prevPage();
    void firstPage();
    void lastPage();
    void pageChanged(int iPageNr);
    void toggleDayButton(bool checked);
    void toggleWeekButton(bool checked);
    void toggleMonthButton(bool checked);
    void toggleYearButton(bool checked);
    void toggleCalendarButton(SortFilterProxyModel::CalValue val);
    void printButtonClicked();
    void refreshLog();
    void exportLog();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initPeriod();
    void createActions();
    void createContextMenu();
    void requestCategories();
    void requestLogboek(const QDate &begin, const QDate &end);
    /// Sets the proxy's bounds to the date edits and asks for the period unless it is loaded.
    void applyPeriod();
    void showFirstPage();
    void updatePageSelector();
    void showFilterInFields(int column, const QString &value);
    void chooseOnly(QAbstractButton *button);
    bool mayWrite() const;
    int pageSizeThatFits() const;
    void progress(int percent);
    /// Sends an entry (251, then 274) under the reference, for the month, as new or changed.
    void sendEntry(const QString &reference, const QString &month, quint16 action,
                   const QString &entryText);
    /// The item-model row under a table index (of the pager); -1 when there is none.
    int sourceRow(const QModelIndex &pageIndex) const;

    std::unique_ptr<Ui::LogboekWidget> m_ui;
    QPointer<DBMemory> m_memory;
    QPointer<QWidget> m_mainWindow;
    WidgetRegistration m_registration;
    qint16 m_compression = -1;
    QString m_stationName;
    QStringList m_categories;
    QPersistentModelIndex m_contextIndex; ///< the item model's cell under the last menu click
    QAction *m_addAction = nullptr;
    QAction *m_removeAction = nullptr;
    QAction *m_resetAction = nullptr;
    QAction *m_newAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_propertiesAction = nullptr;
    QMenu *m_contextMenu = nullptr;
    MenuRunner m_menuRunner;
    int m_iconSize = 0;
    LogbookModel *m_model = nullptr;
    SortFilterProxyModel *m_filterModel = nullptr;
    NumberFilterProxyModel *m_pageModel = nullptr;
    QDateTime m_loadedBegin;
    QDateTime m_loadedEnd;
};
