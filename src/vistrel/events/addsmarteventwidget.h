// Copyright (c) Vistrel developers
#pragma once
#include "events/usereventdialog.h"

#include <QMap>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace Ui {
class AddSmartEventWidget;
}
class SmartEventWidget;

/// The operator writes a user event (a logbook entry) for a station: date and time are fixed,
/// the station, type and category are chosen, the event text and a comment typed. The caller
/// reads the values back and sends the event. The category list can be edited from here; the
/// new list is sent (351) through the event list window that opened the dialog.
class AddSmartEventWidget : public UserEventDialog
{
    Q_OBJECT
public:
    /// `parent` is the event list window. `stations`: "group|station text" or "station text"
    /// entries; `subitem` is not used (the category starts empty).
    AddSmartEventWidget(QWidget *parent, const QStringList &stations, const QDateTime &dateTime,
                        const QString &type, const QString &user, const QString &station,
                        const QString &item, const QString &subitem, const QString &value,
                        const QString &event, const QString &comment,
                        const QStringList &categories);
    ~AddSmartEventWidget() override;

    QString getType() const;
    QString getGroup() const;
    void fillCategories(const QStringList &categories);
    /// The list as request 351 carries it: "ClearAll" for none, else the names joined by "|".
    static QString categoryListText(const QStringList &categories);

private slots:
    void currentStationChanged(const QString &newStation);
    void EditCategories();

private:
    std::unique_ptr<Ui::AddSmartEventWidget> m_ui;
    QPointer<SmartEventWidget> m_eventWindow;
    QMap<QString, QString> m_stationGroups;
    QStringList m_categories;
};
