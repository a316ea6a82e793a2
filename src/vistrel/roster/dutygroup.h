// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class dutygroup;
}

/// The members and the mode of one duty group: the offered members not in the group on the
/// left, the group's members on the right, moved over by double click.
class dutygroup : public QDialog
{
    Q_OBJECT
public:
    explicit dutygroup(QWidget *parent = nullptr);
    ~dutygroup() override;

    void setGroup(int code, const QString &name, int mode);
    void setMembers(const QStringList &available, const QStringList &members);
    /// Without the right to change the roster the dialog shows and cannot be confirmed.
    void setReadOnly(bool readOnly);

    int code() const;
    QString name() const;
    /// 0, 1 or 2; -1 when no mode is checked.
    int mode() const;
    QStringList members() const;

public slots:
    void AddLeden();
    void RemoveLeden();

private:
    std::unique_ptr<Ui::dutygroup> m_ui;
};
