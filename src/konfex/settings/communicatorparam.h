// Copyright (c) Vistrel developers
#pragma once
#include "settings/generalparam.h"

namespace konfex {

/// The communicator's pages in the program parameter dialog: its port list names each line
/// "Poort" and the line's number.
class CommunicatorParam : public GeneralParam
{
    Q_OBJECT
public:
    explicit CommunicatorParam(const ProgramParamMap &params, QWidget *parent = nullptr);
    ~CommunicatorParam() override;

protected:
    QString portItem(const QString &comName) const override;
    QString comEntryName(const QString &item) const override;
};

} // namespace konfex
