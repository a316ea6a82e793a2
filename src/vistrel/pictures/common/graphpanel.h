// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;
class StationGraph;

/// The station graph below a picture (`makeStationGraph`: a plot area, or with the smart trend
/// a smart trend chart), with a column of buttons beside it to hide it, lock its panning in Y
/// and X and switch its automatic refresh. The graph is a child of the picture window and calls
/// the window's slots by name ("updateProgressBar", the save answer). TOF and SVG picture
/// windows build it alike.
class GraphPanel : public QObject
{
    Q_OBJECT
public:
    /// The graph is a child of the window.
    GraphPanel(QWidget *window, StationGraph *graph);
    ~GraphPanel() override;

    /// The row of graph and buttons, for the window's vertical layout (which takes it over).
    QHBoxLayout *row() const { return m_row; }
    /// The graph's widget.
    QWidget *graph() const { return m_graph; }
    QPushButton *toggleButton() const { return m_buttons[ToggleButton]; }
    QVBoxLayout *buttonColumn() const { return m_column; }

    /// Shows or hides the graph; hidden, only the toggle button stays, pointing up. Showing
    /// twice leaves one stretch under the toggle button.
    void setGraphVisible(bool visible);
    void setLockPanY(bool lock);
    void setLockPanX(bool lock);
    void setAutoRefresh(bool refresh);

    /// The text a save answer shows: the part after the first "_" when it stands at position 1
    /// or later, else all of the name.
    static QString savedName(const QString &fileName);
    /// The save answer: above 0 a tool tip at the middle of the window's geometry, else a
    /// critical box with the general (0) or the user (below 0) error.
    static void showSaveAnswer(QWidget *window, const QString &fileName, qint16 status);

private:
    /// The buttons beside the graph, in their order from the top.
    enum Button { ToggleButton, LockYButton, LockXButton, RefreshButton, ButtonCount };
    QPushButton *addButton(Button which, bool checked, const QString &toolTip);
    /// Checks the button and shows the icon of that state.
    void showState(Button which, bool on);

    QPointer<QWidget> m_window;
    QHBoxLayout *m_row = nullptr;
    QVBoxLayout *m_column = nullptr;
    StationGraph *m_station = nullptr;
    QWidget *m_graph = nullptr;
    std::array<QPushButton *, ButtonCount> m_buttons{};
    bool m_stretchShown = true;
};
