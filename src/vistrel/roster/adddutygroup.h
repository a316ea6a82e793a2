// Copyright (c) Vistrel developers
#pragma once
#include "roster/dutygroupnamedialog.h"

#include <memory>

namespace Ui {
class adddutygroup;
}

/// Asks the name of a new duty group.
class adddutygroup : public DutyGroupNameDialog
{
    Q_OBJECT
public:
    explicit adddutygroup(QWidget *parent = nullptr);
    ~adddutygroup() override;

private:
    std::unique_ptr<Ui::adddutygroup> m_ui;
};
