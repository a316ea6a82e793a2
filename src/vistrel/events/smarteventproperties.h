// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>

#include <memory>

namespace Ui {
class SmartEventProperties;
}

/// Shows one event of the event list with all its fields and lets the operator write its
/// comment; the caller reads the comment back and sends it. Ok refuses, by name, a comment the
/// event list cannot carry. Without the right to edit, Ok stays disabled and only Cancel leaves.
class SmartEventProperties : public QDialog
{
    Q_OBJECT
public:
    SmartEventProperties(QWidget *parent, bool editable, const QString &date, const QString &time,
                         const QString &type, const QString &user, const QString &station,
                         const QString &item, const QString &subitem, const QString &value,
                         const QString &event, const QString &comment, const QString &group);
    ~SmartEventProperties() override;

    QString getComment() const;
    /// Whether the comment differs from the one it opened with: an untouched one is not sent
    /// back, since the editor shows it only as plain lines (a line end "\r\n" becomes "\n").
    bool commentChanged() const;

protected:
    /// For events that carry no group: the group row leaves the form.
    void removeGroupRow();

private:
    /// Accepts the dialog when the comment can travel; otherwise a box names the field.
    void acceptComment();

    std::unique_ptr<Ui::SmartEventProperties> m_ui;
    QString m_openedComment;
};
