// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace Ui {
class AddSmartEventWidget;
}
class QLineEdit;
class SmartEventWidget;

/// The operator writes a user event (a logbook entry) for a station: date and time are fixed,
/// the station, type and category are chosen, the event text and a comment typed. The caller
/// reads the values back and sends the event. The category list can be edited from here; the
/// new list is sent (351) through the event list window that opened the dialog.
class AddSmartEventWidget : public QDialog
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

    QDateTime getDateTime() const;
    QString getStation() const;
    QString getType() const;
    QString getEvent() const;
    QString getItem() const;
    QString getCategory() const;
    QString getValue() const;
    QString getComment() const;
    QString getGroup() const;
    QString getUser() const;
    void fillCategories(const QStringList &categories);
    /// The list as request 351 carries it: "ClearAll" for none, else the names joined by "|".
    static QString categoryListText(const QStringList &categories);
    /// Whether the event text may be sent: not empty and without "|". Otherwise the edit takes
    /// the focus and a box over the dialog says why.
    static bool acceptsEventText(QWidget *dialog, QLineEdit *eventEdit);

private slots:
    void accept_check();
    void currentStationChanged(const QString &newStation);
    void EditCategories();

private:
    std::unique_ptr<Ui::AddSmartEventWidget> m_ui;
    QPointer<SmartEventWidget> m_eventWindow;
    QMap<QString, QString> m_stationGroups;
    QStringList m_categories;
};
