// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>

#include <array>
#include <memory>

namespace Ui {
class Input;
}

/// The row editor of the alarm programming table: four choice lists (code, condition, TRUE
/// action, FALSE action).
class Input : public QDialog
{
    Q_OBJECT
public:
    enum List { Code, Condition, TrueAction, FalseAction };

    explicit Input(QWidget *parent = nullptr);
    ~Input() override;

    /// Fills a list and preselects the exact entry; without a match nothing is current.
    void setChoices(List list, const QStringList &choices, const QString &current);
    /// The current entry's text, empty when none.
    QString choice(List list) const;
    /// Whether the user picked another entry than the one preselected (or than none, when the
    /// row's value is not offered): a list left alone stands for the row's value as stored.
    bool changed(List list) const;

private:
    class QComboBox *combo(List list) const;
    std::unique_ptr<Ui::Input> m_ui;
    std::array<int, 4> m_preselected{-1, -1, -1, -1};
};
