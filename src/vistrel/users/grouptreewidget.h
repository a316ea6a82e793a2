// Copyright (c) Vistrel developers
#pragma once
#include <QTreeWidget>

/// The tree of the user roles: takes drops only on role entries (user data "R..."), so users
/// land under a role and never beside a group or another user.
class GroupTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit GroupTreeWidget(QWidget *parent = nullptr);

protected:
    void dropEvent(QDropEvent *event) override;
};
