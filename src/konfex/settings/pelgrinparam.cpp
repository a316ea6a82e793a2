// Copyright (c) Vistrel developers
#include "settings/pelgrinparam.h"

namespace konfex {

// Uses a COM entry's key name unchanged as its port list item, so portItem and comEntryName both
// return their argument and undo each other.
PelgrinParam::PelgrinParam(const ProgramParamMap &params, QWidget *parent)
    : GeneralParam(params, Qt::AlignTop, QStringLiteral("Comport"), parent)
{}

PelgrinParam::~PelgrinParam() = default;

QString PelgrinParam::portItem(const QString &comName) const
{
    return comName;
}

QString PelgrinParam::comEntryName(const QString &item) const
{
    return item;
}

} // namespace konfex
