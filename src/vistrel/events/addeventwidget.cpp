// Copyright (c) Vistrel developers
#include "events/addeventwidget.h"

#include "events/addsmarteventwidget.h"
#include "events/eventresources.h"
#include "ui_addeventwidget.h"

AddEventWidget::AddEventWidget(QWidget *parent, const QStringList &stations,
                               const QDateTime &dateTime, const QString &type, const QString &user,
                               const QString &station, const QString &item, const QString &,
                               const QString &value, const QString &event, const QString &comment,
                               const QStringList &categories)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AddEventWidget>())
{
    initEventResources();
    m_ui->setupUi(this);
    if (dateTime.isValid()) {
        m_ui->dateEdit->setDate(dateTime.date());
        m_ui->timeEdit->setTime(dateTime.time());
    }
    m_ui->lbType->setText(type);
    m_ui->lbUser->setText(user);
    m_ui->lbItem->setText(item);
    m_ui->lbValue->setText(value);
    // No category until the operator chooses one, as in the newer list's dialog.
    m_ui->cbSubitem->addItem(QString());
    m_ui->cbSubitem->addItems(categories);
    m_ui->cbStation->addItem(station);
    for (const QString &entry : stations) {
        if (!entry.isEmpty())
            m_ui->cbStation->addItem(entry);
    }
    m_ui->cbStation->setCurrentIndex(0);
    m_ui->leEvent->setText(event);
    m_ui->leEvent->setFocus();
    m_ui->teComment->setPlainText(comment);
    m_ui->teComment->moveCursor(QTextCursor::End);
    connect(m_ui->pbOk, &QPushButton::clicked, this, &AddEventWidget::accept_check);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

AddEventWidget::~AddEventWidget() = default;

QDateTime AddEventWidget::getDateTime() const
{
    return QDateTime(m_ui->dateEdit->date(), m_ui->timeEdit->time());
}

QString AddEventWidget::getStation() const
{
    return m_ui->cbStation->currentText();
}

QString AddEventWidget::getType() const
{
    return m_ui->lbType->text();
}

QString AddEventWidget::getEvent() const
{
    return m_ui->leEvent->text();
}

QString AddEventWidget::getItem() const
{
    return m_ui->lbItem->text();
}

QString AddEventWidget::getCategory() const
{
    return m_ui->cbSubitem->currentText();
}

QString AddEventWidget::getValue() const
{
    return m_ui->lbValue->text();
}

QString AddEventWidget::getComment() const
{
    return m_ui->teComment->toPlainText();
}

QString AddEventWidget::getUser() const
{
    return m_ui->lbUser->text();
}

void AddEventWidget::accept_check()
{
    if (AddSmartEventWidget::acceptsEventText(this, m_ui->leEvent))
        accept();
}
