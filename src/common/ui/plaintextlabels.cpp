// Copyright (c) Vistrel developers
#include "ui/plaintextlabels.h"

#include <QLabel>

// Switches the labels that exist at the call, at any depth, to plain text; later ones need another
// call.
void showLabelsAsPlainText(QWidget *root)
{
    if (!root)
        return;
    if (auto *label = qobject_cast<QLabel *>(root))
        label->setTextFormat(Qt::PlainText);
    const QList<QLabel *> labels = root->findChildren<QLabel *>();
    for (QLabel *label : labels)
        label->setTextFormat(Qt::PlainText);
}
