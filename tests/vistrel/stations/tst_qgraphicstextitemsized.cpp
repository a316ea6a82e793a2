// Copyright (c) Vistrel developers
#include "stations/qgraphicstextitemsized.h"

#include <QTest>

// Checks that the item reports the rectangle it was given, not the size of its text.
class tst_QGraphicsTextItemSized : public QObject
{
    Q_OBJECT
private slots:
    void itsBoundingBoxIsTheRectangleGivenWhateverItsText();
};

void tst_QGraphicsTextItemSized::itsBoundingBoxIsTheRectangleGivenWhateverItsText()
{
    QGraphicsTextItemSized item;
    QCOMPARE(item.boundingRect(), QRectF());

    item.setPlainText(QStringLiteral("A text far wider than the box it is given"));
    // The arguments are two corners, not a corner and a size: 25 - 5 gives width 20, 15 - 5 gives
    // height 10.
    item.setRect(5, 5, 25, 15);

    QCOMPARE(item.pos(), QPointF(5, 5));
    QCOMPARE(item.boundingRect(), QRectF(0, 0, 20, 10));
}

QTEST_MAIN(tst_QGraphicsTextItemSized)
#include "tst_qgraphicstextitemsized.moc"
