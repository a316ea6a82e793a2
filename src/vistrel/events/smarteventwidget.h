// Copyright (c) Vistrel developers
#pragma once
#include "events/eventrow.h"
#include "lists/smartlistwidget.h"

#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

namespace Ui {
class SmartEventWidget;
}
class DBMemory;
class EventListModel;
class QAbstractButton;
class QAction;
class QMenu;
class QModelIndex;
class QTableView;

/// The event list, also the logbook view: a filter row over a table of the events the server
/// keeps, a column of tool buttons and a pager. The server filters, sorts and pages; every
/// change of period, page, page size, sort or filter action asks it again (282) and the answer
/// (283) refills the table. From the table the operator comments on an event (211), adds a
/// user event (272) with a category from the list the server keeps (349, 351), and prints or
/// exports all matching events, each asked for anew.
class SmartEventWidget : public SmartListWidget
{
    Q_OBJECT
public:

    /// `station`: empty, or a station as the station combo shows it (reference number in three
    /// digits, a blank, the name); the list then shows the last seven days. `type`: empty, or
    /// the type to filter on ("Logbook" for the logbook view). `parent` is the main window: it
    /// receives the progress calls and lends its compression setting. Link and store are not
    /// owned; either may be null.
    SmartEventWidget(TcpClient *tcpClient, DBMemory *memory, const QString &station,
                     QWidget *parent, int iconSize, const QString &type);
    ~SmartEventWidget() override;

    /// The link and the reference under which the add-event dialog saves the categories.
    TcpClient *tcpClient() const { return m_registration.client(); }
    qint16 widgetRef() const { return m_registration.widgetRef(); }
    EventListModel *model() const { return m_model; }
    const QStringList &categories() const { return m_categories; }
    QMenu *contextMenu() const { return m_contextMenu; }
    /// The event text of request 272: station, type, event, item, category, value and the
    /// comment; with a group, also the station's key, its number and the group.
    static QString userEventText(const QString &station, const QString &type, const QString &event,
                                 const QString &item, const QString &category, const QString &value,
                                 const QString &comment, const QString &key, const QString &number,
                                 const QString &group);

public slots:
    void initEventView();
    void setIconSize(const QSize &iconSize) override;
    void refreshEventView(qint16 iFunction);
    void refreshEventView();
    void buildSmartEventList(qint16 iFunction, qint16 iCompressie, const QByteArray &events);
    void itemDoubleClicked(const QModelIndex &modelIndex);
    void eventProperties();
    void responseUpdateEventComment(const QString &recNr, qint16 iError);
    void addEvent();
    void responseAddUserEvent(const QString &recNr, const QString &date, qint16 iCompressie,
                              const QByteArray &baEvent);
    void responseSmartEventCategories(qint16 iCompressie, const QByteArray &baLines);
    void responseSaveSmartEventCategory(qint16 iStatus);
    /// No action leads here: the menu offers no alarm analysis.
    void alarmAnalysis();
    void showEventContextMenu(const QPoint &pos);
    void addToFilter();
    void excludeFromFilter();
    void removeFromFilter();
    void resetFilter() override;
    void setStationFilter(const QString &stationName);
    void setTypeFilter(const QString &type);

protected:
    void changeEvent(QEvent *event) override;
    void addFilters(FilterList &filter) const override;
    const char *sortKey(int column) const override;
    void alignColumnsUnderFilters() override;
    /// The event list asks once more after the first page of a new period.
    void periodChosen() override;

private:
    /// The cell under the last context-menu request, as it was then.
    struct ContextCell
    {
        int column = -1;
        EventRow event;
    };

    // Construction.
    void initPeriodControls();
    void fillTypeCombo();
    void setUpTable();
    void createActions();
    void hideColumnFilter(int column);
    bool serverKind() const;

    // Filters.
    void showFilterInFields(int column, const QString &text, bool exclude);
    /// Whether the user may comment and add events for the window's station now.
    bool mayWrite() const;

    // Answers.
    void printRows(QVector<EventRow> rows);
    void exportRows(QVector<EventRow> rows);
    void openProperties(const EventRow &event);
    /// The station texts of the add dialog, with the name-to-key map they need.
    QStringList userEventStations(QMap<QString, QString> *keysByName) const;
    void tellLater(const QString &title, const QString &text);

    std::unique_ptr<Ui::SmartEventWidget> m_ui;
    QStringList m_categories;
    QMenu *m_contextMenu = nullptr;
    QAction *m_addAction = nullptr;
    QAction *m_excludeAction = nullptr;
    QAction *m_removeAction = nullptr;
    QAction *m_resetAction = nullptr;
    QAction *m_propertiesAction = nullptr;
    std::optional<ContextCell> m_contextCell;
    EventListModel *m_model = nullptr;
    int m_periodDays = 1;
};
