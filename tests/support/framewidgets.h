// Copyright (c) Vistrel developers
#pragma once
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

/// The labels and the progress bar of the main window's tool bar and status bar, found by
/// their object names.
namespace framewidgets {

inline QLabel *label(const QWidget &window, const char *name)
{
    return window.findChild<QLabel *>(QLatin1String(name));
}
inline QLabel *progressLabel(const QWidget &window)
{
    return label(window, "progressLabel");
}
inline QLabel *userLabel(const QWidget &window)
{
    return label(window, "userLabel");
}
inline QLabel *authorisationLabel(const QWidget &window)
{
    return label(window, "authorisationLabel");
}
inline QProgressBar *progressBar(const QWidget &window)
{
    return window.findChild<QProgressBar *>(QStringLiteral("progressBar"));
}

} // namespace framewidgets
