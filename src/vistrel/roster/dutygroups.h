// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>
#include <QStringList>

#include <memory>

class QListWidgetItem;
namespace Ui {
class dutygroups;
}

/// The list of duty groups, where groups are added, renamed and deleted. Rows pair a name with
/// a group code; a group added here has the code "10000" until the window places it.
class dutygroups : public QDialog
{
    Q_OBJECT
public:
    static constexpr int newGroupCode = 10000;

    explicit dutygroups(QWidget *parent = nullptr);
    ~dutygroups() override;

    void addGroup(const QString &name, int code);
    /// Makes the row current (0 when there is one), as opening the dialog does.
    void selectFirst();
    /// The rows as shown: names and codes, in order.
    QStringList names() const;
    QStringList codes() const;

public slots:
    void NieuwGroepen();
    void VerwijderGroepen();
    void WijzigGroepen();
    void WijzigGroepen(QListWidgetItem *item);
    void WijzigKnoppen(QListWidgetItem *item);

private:
    QStringList namesBut(int row) const;
    std::unique_ptr<Ui::dutygroups> m_ui;
};
