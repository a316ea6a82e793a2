// Copyright (c) Vistrel developers
#include "panelbench.h"

#include "displaylinkbench.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"

qint16 PanelBench::referenceOf(const fake::ReceivedRequest &request)
{
    return request.reader().readInt16();
}

QString iconName(const QIcon &icon, const QStringList &names)
{
    constexpr int side = 16;
    const QImage image = icon.pixmap(side, side).toImage();
    if (image.isNull())
        return QStringLiteral("none");
    for (const QString &name : names) {
        const QString resource = QLatin1String(":/") + name;
        // Windows show the vector icon itself or a pixmap of it scaled once to the row height.
        const QIcon drawn(resource);
        const QIcon scaled(QPixmap(resource).scaledToHeight(side, Qt::SmoothTransformation));
        if (drawn.pixmap(side, side).toImage() == image ||
            scaled.pixmap(side, side).toImage() == image)
            return name;
    }
    return QStringLiteral("other");
}
