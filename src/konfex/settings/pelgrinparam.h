// Copyright (c) Vistrel developers
#pragma once
#include "settings/generalparam.h"

namespace konfex {

/// The Pelgrin program's pages in the program parameter dialog: its port list shows the key names
/// of the COM entries, and its line and modem fields keep to the top of their cells.
class PelgrinParam : public GeneralParam
{
    Q_OBJECT
public:
    explicit PelgrinParam(const ProgramParamMap &params, QWidget *parent = nullptr);
    ~PelgrinParam() override;

protected:
    QString portItem(const QString &comName) const override;
    QString comEntryName(const QString &item) const override;
};

} // namespace konfex
