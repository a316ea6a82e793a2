// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class changedutygroup;
}

/// Asks the new name of a duty group. Names holding "|" or ";", empty names and names of other groups are
/// refused with a message and the dialog stays open.
class changedutygroup : public QDialog
{
    Q_OBJECT
public:
    explicit changedutygroup(QWidget *parent = nullptr);
    ~changedutygroup() override;

    /// The names of the other groups.
    void setUsedNames(const QStringList &names) { m_usedNames = names; }
    void setName(const QString &name);
    QString name() const;

private slots:
    void Ok_clicked();

private:
    std::unique_ptr<Ui::changedutygroup> m_ui;
    QStringList m_usedNames;
};
