// Copyright (c) Vistrel developers
#pragma once
#include <QAbstractSpinBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

/// Whether windows fit the operators' screen and show their texts whole, measured as the user
/// would see them once the window is shown.
namespace widgetfit {

/// A 1280 x 800 screen less a task bar (pixels).
constexpr QSize workArea(1280, 760);

inline bool fitsWorkArea(const QSize &size)
{
    return size.width() <= workArea.width() && size.height() <= workArea.height();
}

/// The room a line edit has for its text: its contents less the margins the edit itself keeps
/// (two pixels at either side).
inline int textRoom(const QLineEdit &edit)
{
    constexpr int editMargins = 2 * 2;
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                        : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins text = edit.textMargins();
    return contents.width() - editMargins - text.left() - text.right();
}

/// The object names (or texts) of the labels and edits below `root` that cut their text off.
inline QStringList cutTexts(const QWidget &root)
{
    QStringList cut;
    const auto name = [](const QWidget *widget, const QString &text) {
        return widget->objectName().isEmpty() ? text : widget->objectName();
    };
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        // An elided label ends its text with "..." where the room runs out: nothing is cut.
        if (!label->isVisibleTo(&root) || label->wordWrap() || label->text().isEmpty() ||
            label->inherits("ElidedLabel"))
            continue;
        if (label->width() < label->sizeHint().width())
            cut << name(label, label->text());
    }
    for (const QLineEdit *edit : root.findChildren<QLineEdit *>()) {
        if (!edit->isVisibleTo(&root) || edit->text().isEmpty())
            continue;
        if (textRoom(*edit) < edit->fontMetrics().horizontalAdvance(edit->text())) {
            const QWidget *owner = qobject_cast<QAbstractSpinBox *>(edit->parentWidget());
            cut << name(owner ? owner : edit, edit->text());
        }
    }
    return cut;
}

/// Saves a picture of the window as `name`.png in the folder VISTREL_SCREENSHOT_DIR names, for
/// looking at it (under Xvfb, QT_QPA_PLATFORM=xcb); without that variable nothing is saved.
inline void keepPicture(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace widgetfit
