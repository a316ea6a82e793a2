// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

/// A picture window as the main window sees it: the picture it shows and the sub-pictures shown
/// inside it. The picture windows implement it; the main window finds it with qobject_cast.
class PictureHandle
{
public:
    virtual ~PictureHandle() = default;

    /// The picture name as given, "#" and station included.
    virtual QString pictureName() const = 0;
    /// The names of the sub-pictures shown inside the window.
    virtual QStringList subPictures() const = 0;
    virtual bool hasSubPicture(const QString &name) const = 0;
    /// Forgets a sub-picture shown inside the window that is closing.
    virtual void removeSubPicture(const QString &name) = 0;
    /// Prints the picture.
    virtual void print() = 0;
};

Q_DECLARE_INTERFACE(PictureHandle, "vistrel.PictureHandle")
