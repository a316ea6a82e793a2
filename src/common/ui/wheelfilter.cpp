// Copyright (c) Vistrel developers
#include "ui/wheelfilter.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace {

const QLatin1String filterName("wheelfilter");

/// A box whose value the wheel steps.
bool isValueBox(const QObject *object)
{
    return qobject_cast<const QComboBox *>(object) ||
           qobject_cast<const QAbstractSpinBox *>(object);
}

/// Whether the user picked `box`: it, or the edit inside it, has the keyboard focus.
bool isPicked(const QWidget *box)
{
    const QWidget *focused = QApplication::focusWidget();
    return box->hasFocus() || (focused && box->isAncestorOf(focused));
}

/// The viewport of the nearest table, list or scroll area that `box` stands in; null in a form
/// that does not scroll.
QWidget *scrollingViewport(QWidget *box)
{
    for (QWidget *widget = box->parentWidget(); widget && !widget->isWindow();
         widget = widget->parentWidget()) {
        const auto *area = qobject_cast<QAbstractScrollArea *>(widget->parentWidget());
        if (area && area->viewport() == widget)
            return widget;
    }
    return nullptr;
}

} // namespace

WheelFilter::WheelFilter(QObject *parent)
    : QObject(parent)
{
    setObjectName(filterName);
}

void WheelFilter::install()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || application->findChild<WheelFilter *>(filterName))
        return;
    application->installEventFilter(new WheelFilter(application));
}

bool WheelFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Wheel && type != QEvent::Polish) || !isValueBox(watched))
        return false;
    auto *box = static_cast<QWidget *>(watched);
    // A box with wheel focus takes the focus from the wheel itself, before any filter sees
    // the wheel: it would then count as picked.
    if (box->focusPolicy() == Qt::WheelFocus)
        box->setFocusPolicy(Qt::StrongFocus);
    if (type != QEvent::Wheel || isPicked(box))
        return false;
    if (QWidget *viewport = scrollingViewport(box)) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        QWheelEvent scroll(QPointF(box->mapTo(viewport, wheel->position().toPoint())),
                           wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                           wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                           wheel->source());
        QCoreApplication::sendEvent(viewport, &scroll);
    }
    event->accept(); // taken: it goes no further up than the scrolling it did
    return true;
}
