// Copyright (c) Vistrel developers
#pragma once
#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class MainWindow;
class QWidget;

/// The gadgets beside a station picture, each in a dock of its own on the right of the main
/// window: built at log-on from the user's list, following the station of the active picture,
/// and removed at log-off. The areas that hold the gadgets register their creators at start; a
/// gadget follows the station as its `StationPanel`.
class GadgetPanel
{
    Q_DECLARE_TR_FUNCTIONS(GadgetPanel)
public:
    /// The gadgets, in the order they are updated.
    enum class Gadget { Duty, Photo, Link, Communication, Map, Count };
    /// Builds a gadget with the window's link and store and the window as parent.
    using Creator = std::function<QWidget *(MainWindow &window)>;

    explicit GadgetPanel(MainWindow &window);

    /// A gadget without a creator is left out of the user's list.
    void setCreator(Gadget which, Creator creator);
    /// Null before log-on and for a gadget the user does not show.
    QWidget *gadget(Gadget which) const { return m_gadgets[size_t(which)]; }
    /// Takes a gadget built elsewhere; it must already sit in its dock (see `addDock`).
    void setGadget(Gadget which, QWidget *gadget) { m_gadgets[size_t(which)] = gadget; }
    /// Docks a gadget on the right, hidden, without dock features.
    void addDock(QWidget *gadget, const QString &title);

    /// Builds the gadgets of the user's list (codes from 1 joined by "|"), each once.
    void create(const QString &codes);
    /// Tells each gadget the station to show.
    void showStation(int station);
    /// Shows or hides the docks; hidden, the link gadget forgets its station.
    void setVisible(bool visible);
    /// Removes every gadget with its dock: each log-on makes new ones.
    void clear();

private:
    MainWindow &m_window;
    std::array<QPointer<QWidget>, size_t(Gadget::Count)> m_gadgets{};
    std::array<Creator, size_t(Gadget::Count)> m_creators{};
};
