// Copyright (c) Vistrel developers
#include "shell/gadgetpanel.h"

#include "host/stationpanel.h"
#include "shell/logging.h"
#include "shell/mainwindow.h"

#include <QDockWidget>

// Keeps the gadgets in two arrays indexed by `Gadget`: their creators, and guarded pointers to the
// widgets built. Creators have to be set before `create` runs, because a code without one is
// skipped. `create` leaves the docks hidden until `setVisible`, and `clear` empties the slots so
// that the next `create` can fill them again. A widget deleted elsewhere turns its pointer null,
// and the loops pass it over.
GadgetPanel::GadgetPanel(MainWindow &window)
    : m_window(window)
{}

void GadgetPanel::setCreator(Gadget which, Creator creator)
{
    m_creators[size_t(which)] = std::move(creator);
}

void GadgetPanel::addDock(QWidget *gadget, const QString &title)
{
    auto *dock = new QDockWidget(title, &m_window);
    dock->setAllowedAreas(Qt::RightDockWidgetArea);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(gadget);
    m_window.addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
}

void GadgetPanel::create(const QString &codes)
{
    struct GadgetCode
    {
        Gadget gadget;
        const char *title;
    };
    // The user's list numbers the gadgets from 1, in this order.
    static const GadgetCode byCode[] = {
        {Gadget::Photo, QT_TR_NOOP("Station photo")},
        {Gadget::Map, QT_TR_NOOP("Station position")},
        {Gadget::Link, QT_TR_NOOP("Station link")},
        {Gadget::Duty, QT_TR_NOOP("Active duty")},
        {Gadget::Communication, QT_TR_NOOP("Station communication")},
    };
    constexpr int codeCount = int(sizeof byCode / sizeof byCode[0]);
    const QStringList items = codes.split(QLatin1Char('|'));
    // For "2|1|2|x" the map is docked first and then the photo; the second 2 finds its slot
    // filled, and x converts to 0 and is skipped.
    for (const QString &item : items) {
        const int code = item.toInt(nullptr, 10);
        if (code < 1 || code > codeCount)
            continue;
        // The codes do not follow the enum's order: code 2 is row 1, the map, whose slot in the
        // arrays is 4.
        const GadgetCode &entry = byCode[code - 1];
        QPointer<QWidget> &held = m_gadgets[size_t(entry.gadget)];
        // A code given twice would leave a dock behind that nothing shows or removes.
        if (held)
            continue;
        const Creator &creator = m_creators[size_t(entry.gadget)];
        if (!creator) {
            qCDebug(lcShell) << "gadget" << code << "is not available yet";
            continue;
        }
        if (QWidget *gadget = creator(m_window)) {
            addDock(gadget, tr(entry.title));
            held = gadget;
        }
    }
}

void GadgetPanel::showStation(int station)
{
    const QString key = QString::number(station);
    for (const QPointer<QWidget> &gadget : m_gadgets) {
        if (auto *panel = qobject_cast<StationPanel *>(gadget.data()))
            panel->updateStationInfo(key);
    }
}

void GadgetPanel::setVisible(bool visible)
{
    for (const QPointer<QWidget> &gadget : m_gadgets) {
        // `QDockWidget::setWidget` made the dock the gadget's parent, which is how the dock is
        // found again.
        if (auto *dock = gadget ? qobject_cast<QDockWidget *>(gadget->parentWidget()) : nullptr)
            dock->setVisible(visible);
    }
    auto *link = qobject_cast<StationPanel *>(gadget(Gadget::Link));
    if (visible || !link)
        return;
    link->clearStationInfo();
    link->resetStationNumber();
}

void GadgetPanel::clear()
{
    for (QPointer<QWidget> &gadget : m_gadgets) {
        if (!gadget)
            continue;
        QWidget *holder = qobject_cast<QDockWidget *>(gadget->parentWidget());
        // Deleting the dock deletes the gadget as its child; a gadget without a dock is deleted
        // itself.
        delete (holder ? holder : gadget.data());
        gadget.clear();
    }
}
