// Copyright (c) Vistrel developers
#pragma once
#include <QAbstractButton>
#include <QDialog>
#include <QLatin1String>

/// The widget of a dialog's form by its object name; the tests name only widgets that exist.
template<typename T>
T *child(const QDialog &dialog, const char *name)
{
    T *found = dialog.findChild<T *>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

inline void click(QDialog &dialog, const char *name)
{
    child<QAbstractButton>(dialog, name)->click();
}
