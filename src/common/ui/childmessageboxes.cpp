// Copyright (c) Vistrel developers
#include "ui/childmessageboxes.h"

#include <QMessageBox>

void closeChildMessageBoxes(QObject *window)
{
    const auto boxes = window->findChildren<QMessageBox *>();
    for (QMessageBox *box : boxes) {
        box->setParent(nullptr);
        QMetaObject::invokeMethod(box, &QWidget::close, Qt::QueuedConnection);
    }
}
