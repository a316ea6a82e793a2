// Copyright (c) Vistrel developers
#include "events/usereventdialog.h"

#include "events/eventresources.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

UserEventDialog::UserEventDialog(QWidget *parent)
    : QDialog(parent)
{
    initEventResources();
}

QDateTime UserEventDialog::getDateTime() const
{
    return QDateTime(m_date->date(), m_time->time());
}

QString UserEventDialog::getStation() const
{
    return m_station->currentText();
}

QString UserEventDialog::getEvent() const
{
    return m_event->text();
}

QString UserEventDialog::getItem() const
{
    return m_item->text();
}

QString UserEventDialog::getCategory() const
{
    return m_category->currentText();
}

QString UserEventDialog::getValue() const
{
    return m_value->text();
}

QString UserEventDialog::getComment() const
{
    return m_comment->toPlainText();
}

QString UserEventDialog::getUser() const
{
    return m_user->text();
}

fieldcheck::Rule UserEventDialog::eventRule()
{
    return fieldcheck::Rule::text(tr("Event"), fieldtable::longestText, true,
                                  QStringLiteral("|"));
}

bool UserEventDialog::acceptsEventText(QWidget *dialog, QLineEdit *eventEdit)
{
    const QString event = eventEdit->text();
    // The event travels as one field of a "|"-separated text, which has no escape, in Latin-1.
    QString problem = event.isEmpty()                    ? tr("Event text should not be empty")
                      : event.contains(QLatin1Char('|')) ? tr("Event text cannot hold \"|\"")
                                                         : fieldcheck::check(eventRule(), event);
    if (problem.isEmpty())
        return true;
    eventEdit->setFocus();
    QMyMessageBox::critical(dialog, tr("Enter an event text"), problem);
    return false;
}

void UserEventDialog::showGiven(const QDateTime &dateTime, const QString &user,
                                const QString &item, const QString &value, const QString &event,
                                const QString &comment)
{
    if (dateTime.isValid()) {
        m_date->setDate(dateTime.date());
        m_time->setTime(dateTime.time());
    }
    m_user->setText(user);
    m_item->setText(item);
    m_value->setText(value);
    m_event->setText(event);
    m_event->setFocus();
    m_comment->setPlainText(comment);
    m_comment->moveCursor(QTextCursor::End);
}

void UserEventDialog::connectButtons(QAbstractButton *ok, QAbstractButton *cancel)
{
    connect(ok, &QAbstractButton::clicked, this, [this] {
        if (acceptsEventText(this, m_event))
            accept();
    });
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}
