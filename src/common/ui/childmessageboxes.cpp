// Copyright (c) Vistrel developers
#include "ui/childmessageboxes.h"

#include <QMessageBox>

namespace {

template<typename Dialog>
void closeChildren(QObject *window)
{
    const auto dialogs = window->findChildren<Dialog *>();
    for (Dialog *dialog : dialogs) {
        // The list is a copy, so taking dialogs out of the window does not disturb the loop.
        dialog->setParent(nullptr);
        // Queued, so the close runs from the event loop after the caller's destruction code has
        // returned.
        QMetaObject::invokeMethod(dialog, &QWidget::close, Qt::QueuedConnection);
    }
}

} // namespace

void closeChildMessageBoxes(QObject *window)
{
    closeChildren<QMessageBox>(window);
}

void closeChildDialogs(QObject *window)
{
    closeChildren<QDialog>(window);
}
