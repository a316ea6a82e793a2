// Copyright (c) Vistrel developers
#include "analysis/design/dummyview.h"

#include "analysis/design/analysetooldesignwidget.h"

#include <QResizeEvent>

dummyView::dummyView(QWidget *parent)
    : QGraphicsView(parent)
{
}

void dummyView::resizeEvent(QResizeEvent *event)
{
    // The designer is the view's parent once the view stands in its layout.
    if (auto *designer = qobject_cast<AnalyseToolDesignWidget *>(parentWidget())) {
        designer->viewResized(event);
        return;
    }
    QGraphicsView::resizeEvent(event);
}
