// Copyright (c) Vistrel developers
#pragma once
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
class EventWidget;
}
class DBMemory;
class EventListModel;
class NumberFilterProxyModel;
class QAbstractButton;
class QAction;
class QMenu;
class SortFilterProxyModel;

/// The older event list: every event of a period, loaded at once (108) and then filtered,
/// sorted and paged here; a period inside the loaded one asks the server nothing. Operators
/// with the event right comment on events (211) and add user events (272).
class EventWidget : public QWidget
{
    Q_OBJECT
public:
    /// Runs the context menu modally at the position (screen coordinates).
    using MenuRunner = std::function<void(QMenu &menu, const QPoint &globalPosition)>;

    /// `stationName` presets the station filter. `parent` is the main window: it lends its
    /// compression setting. Link and store are not owned; the link may be null.
    EventWidget(TcpClient *tcpClient, DBMemory *dataStore, const QString &stationName,
                QWidget *parent, int iconSize);
    ~EventWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    EventListModel *model() const { return m_model; }
    SortFilterProxyModel *filterModel() const { return m_filterModel; }
    NumberFilterProxyModel *pageModel() const { return m_pageModel; }
    QDateTime loadedBegin() const { return m_loadedBegin; }
    QDateTime loadedEnd() const { return m_loadedEnd; }
    const QStringList &categories() const { return m_categories; }
    void setMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }

public slots:
    void itemDoubleClicked(const QModelIndex &modelIndex);
    void buildEventList(qint16 iCompressie, const QByteArray &events);
    void buildModelEventList(qint16 iCompressie, const QByteArray &events);
    void setIconSize(const QSize &iconSize);
    void showEventContextMenu(const QPoint &pos);
    void addToFilter();
    void removeFromFilter();
    void resetFilter();
    void refreshEventView();
    void responseUpdateEventComment(const QString &recNr, qint16 iError);
    void eventProperties();
    void exportEvents();
    void nextPage();
    void prevPage();
    void firstPage();
    void lastPage();
    void pageChanged(int iPageNr);
    void setStationFilter(const QString &stationName);
    void addEvent();
    void responseAddUserEvent(const QString &recNr, const QString &date, qint16 iCompressie,
                              const QByteArray &baEvent);
    void responseLogboekCategories(qint16 iCompressie, const QByteArray &baLines);

private slots:
    void toggleDayButton(bool value);
    void toggleWeekButton(bool value);
    void toggleMonthButton(bool value);
    void toggleYearButton(bool value);
    void toggle10Button(bool value);
    void toggle20Button(bool value);
    void toggle30Button(bool value);
    void printButtonClicked();

private:
    void initPeriodButtons();
    void fillTypeCombo();
    void createActions();
    void createContextMenu();
    void requestEventList(const QDate &begin, const QDate &end);
    /// Bounds the filter to the date edits, newest first; asks for the period unless loaded.
    void applyPeriod();
    void chooseOnly(QAbstractButton *chosen);
    void selectPeriod(QAbstractButton *button, int days);
    void selectLastEvents(QAbstractButton *button, int count);
    void showFirstPage();
    void updatePageSelector();
    void showFilterInFields(int column, const QString &value);
    bool mayWrite() const;
    int pageSizeThatFits() const;
    qint16 compressionLevel() const;
    /// The item-model row under a table index (of the pager); -1 when there is none.
    int sourceRow(const QModelIndex &pageIndex) const;

    std::unique_ptr<Ui::EventWidget> m_ui;
    QPointer<DBMemory> m_memory;
    QPointer<QWidget> m_mainWindow;
    WidgetRegistration m_registration;
    QStringList m_categories;
    QPersistentModelIndex m_contextIndex; ///< the item model's cell under the last menu click
    QAction *m_addAction = nullptr;
    QAction *m_removeAction = nullptr;
    QAction *m_resetAction = nullptr;
    QAction *m_propertiesAction = nullptr;
    QMenu *m_contextMenu = nullptr;
    MenuRunner m_menuRunner;
    EventListModel *m_model = nullptr;
    SortFilterProxyModel *m_filterModel = nullptr;
    NumberFilterProxyModel *m_pageModel = nullptr;
    QDateTime m_loadedBegin;
    QDateTime m_loadedEnd;
};
