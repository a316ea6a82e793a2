// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>

#include <memory>

namespace Ui {
class AddGroup;
}

/// Asks for the name of a new station group. Both programs build it; the configuration
/// program passes its own window icon.
class AddGroup : public QDialog
{
    Q_OBJECT
public:
    explicit AddGroup(QWidget *parent, const QString &iconPath = QString());
    ~AddGroup() override;

    /// The name as typed, not trimmed.
    QString groupName() const;

private slots:
    void Ok_clicked();
    void Cancel_clicked();

private:
    std::unique_ptr<Ui::AddGroup> m_ui;
};
