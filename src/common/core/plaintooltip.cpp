// Copyright (c) Vistrel developers
#include "core/plaintooltip.h"

// Escapes first, then wraps in a paragraph; empty text stays empty, so no tooltip shows.
QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}
