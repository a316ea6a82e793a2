// Copyright (c) Vistrel developers
#pragma once
#include "ui/fieldtable.h"

#include <QDateTime>
#include <QDialog>
#include <QString>

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;

/// What the dialogs of a user event share (the older event list's and the smart event list's):
/// the fixed date, time, user, item and value, the station and category chosen, the event text
/// and the comment typed, read back by the caller, and the check of what travels on OK. Their
/// forms name these parts alike.
class UserEventDialog : public QDialog
{
    Q_OBJECT
public:
    QDateTime getDateTime() const;
    QString getStation() const;
    QString getEvent() const;
    QString getItem() const;
    QString getCategory() const;
    QString getValue() const;
    QString getComment() const;
    QString getUser() const;

    /// The typed and chosen fields OK checks, each with its rule: the event text, the category
    /// and the comment.
    QVector<fieldtable::Field> typedFields() const;

protected:
    explicit UserEventDialog(QWidget *parent);

    /// Takes the parts of the form the subclass has set up, shows what the caller gave
    /// (`dateTime` only when valid) and wires OK, which checks the event text, and Cancel.
    template<class Form>
    void takeForm(Form &form, const QDateTime &dateTime, const QString &user, const QString &item,
                  const QString &value, const QString &event, const QString &comment)
    {
        m_date = form.dateEdit;
        m_time = form.timeEdit;
        m_station = form.cbStation;
        m_item = form.lbItem;
        m_category = form.cbSubitem;
        m_value = form.lbValue;
        m_event = form.leEvent;
        m_comment = form.teComment;
        m_user = form.lbUser;
        showGiven(dateTime, user, item, value, event, comment);
        connectButtons(form.pbOk, form.pbCancel);
    }

private:
    void showGiven(const QDateTime &dateTime, const QString &user, const QString &item,
                   const QString &value, const QString &event, const QString &comment);
    void connectButtons(QAbstractButton *ok, QAbstractButton *cancel);
    /// Whether every field may be sent: an event text is there and each field can travel.
    /// Otherwise the field takes the focus and a box over the dialog names it.
    bool acceptsTypedFields();

    QDateEdit *m_date = nullptr;
    QTimeEdit *m_time = nullptr;
    QComboBox *m_station = nullptr;
    QLabel *m_item = nullptr;
    QComboBox *m_category = nullptr;
    QLabel *m_value = nullptr;
    QLineEdit *m_event = nullptr;
    QPlainTextEdit *m_comment = nullptr;
    QLabel *m_user = nullptr;
};
