// Copyright (c) Vistrel developers
#pragma once
#include "roster/dutygroupnamedialog.h"

#include <memory>

namespace Ui {
class changedutygroup;
}

/// Asks the new name of a duty group, under its current one.
class changedutygroup : public DutyGroupNameDialog
{
    Q_OBJECT
public:
    explicit changedutygroup(QWidget *parent = nullptr);
    ~changedutygroup() override;

    /// Shows the current name, and offers it as the new one.
    void setName(const QString &name);

private:
    std::unique_ptr<Ui::changedutygroup> m_ui;
};
