// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class AddEventWidget;
}

/// The older event list's user event: date, time and type are fixed, the station and the
/// category are chosen from the lists given, the event text and a comment typed. The caller
/// reads the values back and sends the event.
class AddEventWidget : public QDialog
{
    Q_OBJECT
public:
    /// `stations` are shown as they stand; `subitem` is not used (the category starts empty).
    AddEventWidget(QWidget *parent, const QStringList &stations, const QDateTime &dateTime,
                   const QString &type, const QString &user, const QString &station,
                   const QString &item, const QString &subitem, const QString &value,
                   const QString &event, const QString &comment, const QStringList &categories);
    ~AddEventWidget() override;

    QDateTime getDateTime() const;
    QString getStation() const;
    QString getType() const;
    QString getEvent() const;
    QString getItem() const;
    QString getCategory() const;
    QString getValue() const;
    QString getComment() const;
    QString getUser() const;

private slots:
    void accept_check();

private:
    std::unique_ptr<Ui::AddEventWidget> m_ui;
};
