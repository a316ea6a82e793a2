// Copyright (c) Vistrel developers
#include "quality/inerttextbrowser.h"

#include <QImage>

InertTextBrowser::InertTextBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant InertTextBrowser::loadResource(int type, const QUrl &)
{
    // An empty answer would make the document read local files itself: answer with a blank.
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QString(QLatin1String(""));
}
