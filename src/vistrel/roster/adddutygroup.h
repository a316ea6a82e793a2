// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class adddutygroup;
}

/// Asks the name of a new duty group. Names holding "|" or ";", empty names and names of other groups are
/// refused with a message and the dialog stays open.
class adddutygroup : public QDialog
{
    Q_OBJECT
public:
    explicit adddutygroup(QWidget *parent = nullptr);
    ~adddutygroup() override;

    /// The names of the other groups.
    void setUsedNames(const QStringList &names) { m_usedNames = names; }
    QString name() const;

private slots:
    void Ok_clicked();

private:
    std::unique_ptr<Ui::adddutygroup> m_ui;
    QStringList m_usedNames;
};
