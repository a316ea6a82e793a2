// Copyright (c) Vistrel developers
#pragma once
#include <QPushButton>

class QStandardItem;

/// The wastebin of the user roles: takes any drag and reports the dropped entry with the
/// widget it came from. The item lives only while `itemDropped` is delivered (directly).
class RemoveUserButton : public QPushButton
{
    Q_OBJECT
public:
    explicit RemoveUserButton(QWidget *parent = nullptr);

signals:
    void itemDropped(QWidget *source, QStandardItem *item);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
