// Copyright (c) Vistrel developers
#include "events/usereventdialog.h"

#include "events/eventfields.h"
#include "events/eventresources.h"
#include "ui/dialogkeys.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

// Shows the given values in the form's widgets, reads them back and stops an OK whose texts cannot
// travel. The constructor leaves the widget pointers null: a subclass sets up its form and then
// calls takeForm, which stores the pointers, fills the widgets and connects the buttons, so no
// getter may run before that. A click on OK reaches accept() only when acceptsTypedFields returns
// true, while Cancel rejects without a check. The getters read the widgets at the moment of the
// call and keep no copy.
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

QVector<fieldtable::Field> UserEventDialog::typedFields() const
{
    return {{eventfields::eventText(), m_event},
            {eventfields::category(), m_category},
            {eventfields::comment(), m_comment}};
}

bool UserEventDialog::acceptsTypedFields()
{
    if (m_event->text().isEmpty()) {
        m_event->setFocus();
        QMyMessageBox::critical(this, tr("Enter an event text"),
                                tr("Event text should not be empty"));
        return false;
    }
    // The event goes out as fields of a "|"-separated text and comes back in the event list,
    // whose records end at ";": such a text would come back split or altered.
    for (const fieldtable::Field &field : typedFields()) {
        // An empty answer means the field passes. The first refusal ends the loop, so one click
        // shows one box: with event text and comment both refused, the event text is named.
        const QString problem = fieldtable::refusal(field);
        if (problem.isEmpty())
            continue;
        field.widget->setFocus();
        QMyMessageBox::critical(
            this, field.widget == m_event ? tr("Enter an event text") : windowTitle(), problem);
        return false;
    }
    return true;
}

void UserEventDialog::showGiven(const QDateTime &dateTime, const QString &user,
                                const QString &item, const QString &value, const QString &event,
                                const QString &comment)
{
    // An invalid time leaves both editors as the form set them up.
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
    // setPlainText puts the cursor at the start; moving it lets the operator type on after the
    // given comment.
    m_comment->moveCursor(QTextCursor::End);
}

void UserEventDialog::connectButtons(QAbstractButton *ok, QAbstractButton *cancel)
{
    connect(ok, &QAbstractButton::clicked, this, [this] {
        if (acceptsTypedFields())
            accept();
    });
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    dialogkeys::setUp(this, qobject_cast<QPushButton *>(ok), m_event);
}
