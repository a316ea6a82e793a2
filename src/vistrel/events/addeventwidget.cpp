// Copyright (c) Vistrel developers
#include "events/addeventwidget.h"

#include "ui_addeventwidget.h"

// Fills the older event dialog from the values of the caller, who reads them back through the
// getters. The form must be set up before takeForm, because its widgets don't exist until then.
AddEventWidget::AddEventWidget(QWidget *parent, const QStringList &stations,
                               const QDateTime &dateTime, const QString &type, const QString &user,
                               const QString &station, const QString &item, const QString &,
                               const QString &value, const QString &event, const QString &comment,
                               const QStringList &categories)
    : UserEventDialog(parent)
    , m_ui(std::make_unique<Ui::AddEventWidget>())
{
    m_ui->setupUi(this);
    takeForm(*m_ui, dateTime, user, item, value, event, comment);
    m_ui->lbType->setText(type);
    // No category until the operator chooses one, as in the newer list's dialog.
    m_ui->cbSubitem->addItem(QString());
    m_ui->cbSubitem->addItems(categories);
    // The event's own station goes in first, so index 0 below selects it whatever the list holds.
    m_ui->cbStation->addItem(station);
    for (const QString &entry : stations) {
        if (!entry.isEmpty())
            m_ui->cbStation->addItem(entry);
    }
    m_ui->cbStation->setCurrentIndex(0);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it.
AddEventWidget::~AddEventWidget() = default;

QString AddEventWidget::getType() const
{
    return m_ui->lbType->text();
}
