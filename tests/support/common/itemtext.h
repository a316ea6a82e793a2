// Copyright (c) Vistrel developers
// Whether an item view draws an item's text so that it can be read: only colours are read,
// never the shapes of the glyphs.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QTest>

namespace itemtext {

/// Whether the item's rectangle holds drawn text: glyphs, smoothed at their edges, leave pixels
/// of several shades that differ clearly in brightness from the item's ground (its most frequent
/// colour), where a frame or a focus line leaves one or two.
inline bool isReadable(QAbstractItemView &view, const QModelIndex &index)
{
    constexpr int clearDifference = 80;
    constexpr int textShades = 4;
    const QImage image = view.viewport()->grab(view.visualRect(index)).toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    int shades = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (qAbs(qGray(it.key()) - qGray(ground)) >= clearDifference)
            ++shades;
    }
    return shades >= textShades;
}

/// Opens the combo box's list, moves the mouse onto the entry and tells whether its text can be
/// read under the mouse; the list is closed again. False when the entry could not be reached.
inline bool isReadableUnderTheMouse(QComboBox &box, int entry)
{
    box.showPopup();
    QAbstractItemView *list = box.view();
    if (!QTest::qWaitForWindowExposed(list->window()))
        return false;
    const QModelIndex index = list->model()->index(entry, box.modelColumn());
    // From elsewhere first: a mouse already resting on that spot moves no more.
    const QRect rect = list->visualRect(index);
    QTest::mouseMove(list->viewport(), rect.topLeft() + QPoint(1, 1));
    QTest::mouseMove(list->viewport(), rect.center());
    const bool readable = list->currentIndex() == index && isReadable(*list, index);
    box.hidePopup();
    return readable;
}

} // namespace itemtext
