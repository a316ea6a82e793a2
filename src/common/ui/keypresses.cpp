// Copyright (c) Vistrel developers
#include "ui/keypresses.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSet>
#include <QWidget>

namespace keypresses {

namespace {

const QLatin1String watcherName("keypresses");

/// Sees every key press of the application (a press may go to an editor inside the window,
/// which takes it) and keeps those typed inside its window.
class Watcher : public QObject
{
public:
    explicit Watcher(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(watcherName);
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
            return false;
        // A key passes from the widget typed in up to its window: seen on each step.
        const auto *widget = static_cast<const QWidget *>(watched);
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool inside = widget == m_window || m_window->isAncestorOf(widget);
        if (type == QEvent::KeyPress) {
            if (inside)
                m_pressed.insert(key);
            else if (widget->window() != m_window->window())
                m_pressed.remove(key); // typed in another window, a dialog: its release too
        } else if (!inside) {
            m_pressed.remove(key); // let go elsewhere, or passed on by the window
        }
        return false;
    }

    bool take(const QKeyEvent *release)
    {
        if (release->isAutoRepeat())
            return m_pressed.contains(release->key());
        return m_pressed.remove(release->key());
    }

private:
    // The window owns this watcher: it is alive as long as the watcher is.
    QWidget *const m_window;
    QSet<int> m_pressed;
};

Watcher *watcherOf(QWidget *window)
{
    // Found by name: the watcher has no meta-object of its own to cast with.
    return window ? static_cast<Watcher *>(
                        window->findChild<QObject *>(watcherName, Qt::FindDirectChildrenOnly))
                  : nullptr;
}

} // namespace

void watch(QWidget *window)
{
    if (window && QCoreApplication::instance() && !watcherOf(window))
        new Watcher(window);
}

bool sawPress(QWidget *window, const QKeyEvent *release)
{
    Watcher *watcher = watcherOf(window);
    return watcher && release && watcher->take(release);
}

} // namespace keypresses
