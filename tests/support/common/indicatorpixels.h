// Copyright (c) Vistrel developers
// Whether a radio button or check box draws its indicator: drawing is what is tested here, so
// the test looks at the pixels where the style puts the indicator.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStringList>
#include <QStyleOptionButton>

namespace indicatorpixels {

/// Whether the button shows its indicator (the radio circle, the check box's box) as it stands
/// now: the indicator's place holds pixels clearly darker than the light background around
/// it. An unchecked button whose indicator is not drawn shows only background there. The
/// window is looked at as a whole, as the user sees it: a transparent button alone is drawn
/// on nothing.
inline bool drawsIndicator(QAbstractButton &button)
{
    constexpr int darkGray = 170; // the window background is near 240, an indicator's rim 110
    button.ensurePolished();
    QStyleOptionButton option;
    option.initFrom(&button);
    const bool radio = qobject_cast<QRadioButton *>(&button) != nullptr;
    const QRect place = button.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, &button);
    QWidget *window = button.window();
    const QImage image = window->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels(button.mapTo(window, place.topLeft()) * ratio, place.size() * ratio);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < darkGray)
                return true;
        }
    }
    return false;
}

/// The choices among `buttons`, all meant to stand unchecked, that fail: a checked one, or an
/// unchecked one that does not draw its indicator. Empty when every one shows its circle or
/// box; else the failing ones, each named by its object name, else by its text.
inline QString undrawn(const QList<QAbstractButton *> &buttons)
{
    QStringList failing;
    for (QAbstractButton *button : buttons) {
        const QString name = button->objectName().isEmpty() ? button->text() : button->objectName();
        if (button->isChecked())
            failing << name + QStringLiteral(" (checked)");
        else if (!drawsIndicator(*button))
            failing << name;
    }
    return failing.join(QStringLiteral(", "));
}

} // namespace indicatorpixels
