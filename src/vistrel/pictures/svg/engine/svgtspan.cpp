// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgtspan.h"

namespace vsvg {

QSvgTspan::QSvgTspan(QSvgNode *parent, bool isTspan)
    : QSvgNode(parent)
    , m_isTspan(isTspan)
{
}

} // namespace vsvg
