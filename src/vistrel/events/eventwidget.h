// Copyright (c) Vistrel developers
#pragma once
#include "events/clientlistwidget.h"

#include <memory>

namespace Ui {
class EventWidget;
}
class EventListModel;

/// The older event list: every event of a period, loaded at once (108) and then filtered,
/// sorted and paged here; a period inside the loaded one asks the server nothing. Operators
/// with the event right comment on events (211) and add user events (272).
class EventWidget : public ClientListWidget
{
    Q_OBJECT
public:
    /// `stationName` presets the station filter. `parent` is the main window: it lends its
    /// compression setting. Link and store are not owned; the link may be null.
    EventWidget(TcpClient *tcpClient, DBMemory *dataStore, const QString &stationName,
                QWidget *parent, int iconSize);
    ~EventWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    EventListModel *model() const { return m_model; }

public slots:
    void itemDoubleClicked(const QModelIndex &modelIndex);
    void buildEventList(qint16 iCompressie, const QByteArray &events);
    void buildModelEventList(qint16 iCompressie, const QByteArray &events);
    void setIconSize(const QSize &iconSize);
    void showEventContextMenu(const QPoint &pos);
    void resetFilter() override;
    void refreshEventView();
    void responseUpdateEventComment(const QString &recNr, qint16 iError);
    void eventProperties();
    void exportEvents();
    void addEvent();
    void responseAddUserEvent(const QString &recNr, const QString &date, qint16 iCompressie,
                              const QByteArray &baEvent);
    void responseLogboekCategories(qint16 iCompressie, const QByteArray &baLines);

protected:
    void requestPeriod(const QDate &begin, const QDate &end) override;
    void showFilterInFields(int column, const QString &value) override;

private slots:
    void printButtonClicked();

private:
    /// Positions of the first shown columns; the filter fields follow the description's order.
    enum ShownColumn { StampShown, StationShown, TypeShown, DescriptionShown };

    void initPeriodButtons();
    void fillTypeCombo();
    void createActions();
    void selectLastEvents(QAbstractButton *button, int count);
    bool mayWrite() const;

    std::unique_ptr<Ui::EventWidget> m_ui;
    EventListModel *m_model = nullptr;
};
