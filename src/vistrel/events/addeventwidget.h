// Copyright (c) Vistrel developers
#pragma once
#include "events/usereventdialog.h"

#include <QStringList>

#include <memory>

namespace Ui {
class AddEventWidget;
}

/// The older event list's user event: date, time and type are fixed, the station and the
/// category are chosen from the lists given, the event text and a comment typed. The caller
/// reads the values back and sends the event.
class AddEventWidget : public UserEventDialog
{
    Q_OBJECT
public:
    /// `stations` are shown as they stand; `subitem` is not used (the category starts empty).
    AddEventWidget(QWidget *parent, const QStringList &stations, const QDateTime &dateTime,
                   const QString &type, const QString &user, const QString &station,
                   const QString &item, const QString &subitem, const QString &value,
                   const QString &event, const QString &comment, const QStringList &categories);
    ~AddEventWidget() override;

    QString getType() const;

private:
    std::unique_ptr<Ui::AddEventWidget> m_ui;
};
