// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QSize>

/// A module window whose tool bar takes the icon size of the Options, as the Options dialog
/// sees it. The windows that size their tool icons implement it; the dialog finds them with
/// qobject_cast.
class IconSizeHandle
{
public:
    virtual ~IconSizeHandle() = default;

    /// Pixels; (0, 0) for the style's own size.
    virtual void setIconSize(const QSize &size) = 0;
};

Q_DECLARE_INTERFACE(IconSizeHandle, "vistrel.IconSizeHandle")
