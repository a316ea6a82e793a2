// Copyright (c) Vistrel developers
#pragma once
#include <QAbstractTableModel>
#include <QList>

class Calendar;

/// The duty group list of the calendar window: a check box that shows or hides each group's
/// appointments, and the group's name. The list belongs to the window.
class CalendarTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ShownColumn, NameColumn, ColumnCount };

    explicit CalendarTableModel(QObject *parent = nullptr);

    void setCalendars(QList<Calendar *> *calendars);
    /// The calendar of a row, or none.
    Calendar *calendarAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    /// Flips the group's check box whatever the value: the view only ever toggles it.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QList<Calendar *> *m_calendars = nullptr;
};
