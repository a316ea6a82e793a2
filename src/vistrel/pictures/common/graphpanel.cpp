// Copyright (c) Vistrel developers
#include "pictures/common/graphpanel.h"

#include "pictures/common/stationgraph.h"
#include "ui/qmymessagebox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// Puts a column of four checkable buttons beside a station graph and keeps both in step. A click
// and a call from the window go through the same setter, which shows the state on the button and
// applies it to the graph. The buttons belong to the window, not to the panel, and the layouts
// have no parent until the window takes the row. The position below is the slot right under the
// toggle button, where the stretch comes and goes.
constexpr int stretchPosition = 1;

/// The icons of each button, checked and unchecked, in the order of GraphPanel::Button.
struct StateIcons
{
    const char *on;
    const char *off;
};
// Indexed by the Button value, so a new button needs its pair at the same place here.
constexpr StateIcons stateIcons[] = {
    {":/nav_down", ":/nav_up"}, {":/ylocked", ":/yunlocked"}, {":/xlocked", ":/xunlocked"},
    {":/play", ":/pause"}};
} // namespace

// Outside any namespace, as the resource macro asks.
static void initPictureCommonResources()
{
    Q_INIT_RESOURCE(picturecommon);
}

GraphPanel::GraphPanel(QWidget *window, StationGraph *graph)
    : QObject(window)
    , m_window(window)
    , m_station(graph)
    , m_graph(graph->graphWidget())
{
    // Has to run before the first addButton(), which already loads icons from these resources.
    initPictureCommonResources();
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addWidget(m_graph);

    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    // The signal clicked() comes from the user only, not from setChecked(), so showState() inside
    // the slot does not start it again.
    connect(addButton(ToggleButton, true, tr("Show / Hide graph")), &QPushButton::clicked, this,
            &GraphPanel::setGraphVisible);
    // Lands at index 1, the stretchPosition, which is why m_stretchShown starts as true.
    m_column->addStretch();
    connect(addButton(LockYButton, true, tr("Lock graph movement in Y direction")),
            &QPushButton::clicked, this, &GraphPanel::setLockPanY);
    // The graph starts locked in Y, as the button shows.
    m_station->setLockPanY(true);
    connect(addButton(LockXButton, false, tr("Lock graph movement in X direction")),
            &QPushButton::clicked, this, &GraphPanel::setLockPanX);
    connect(addButton(RefreshButton, true, tr("Auto refresh")), &QPushButton::clicked, this,
            &GraphPanel::setAutoRefresh);
    m_row->addLayout(m_column);
}

GraphPanel::~GraphPanel() = default;

QPushButton *GraphPanel::addButton(Button which, bool checked, const QString &toolTip)
{
    auto *button = new QPushButton(m_window);
    // Stored first, because showState() finds the button through this array.
    m_buttons[which] = button;
    button->setCheckable(true);
    showState(which, checked);
    button->setToolTip(toolTip);
    m_column->addWidget(button);
    return button;
}

void GraphPanel::showState(Button which, bool on)
{
    QPushButton *button = m_buttons[which];
    button->setChecked(on);
    button->setIcon(QIcon(QLatin1String(on ? stateIcons[which].on : stateIcons[which].off)));
}

void GraphPanel::setGraphVisible(bool visible)
{
    m_graph->setVisible(visible);
    for (int i = 0; i < m_column->count(); ++i) {
        // Null for the stretch, which is a layout item without a widget.
        QWidget *button = m_column->itemAt(i)->widget();
        if (button && button != m_buttons[ToggleButton])
            button->setVisible(visible);
    }
    // One stretch at most: showing twice does not add a second.
    if (visible && !m_stretchShown) {
        m_column->insertStretch(stretchPosition);
        m_stretchShown = true;
    } else if (!visible && m_stretchShown && m_column->count() > stretchPosition) {
        // The layout gives up ownership of an item it hands out, so it is deleted here.
        delete m_column->takeAt(stretchPosition);
        m_stretchShown = false;
    }
    showState(ToggleButton, visible);
}

void GraphPanel::setLockPanY(bool lock)
{
    showState(LockYButton, lock);
    m_station->setLockPanY(lock);
}

void GraphPanel::setLockPanX(bool lock)
{
    showState(LockXButton, lock);
    m_station->setLockPanX(lock);
}

void GraphPanel::setAutoRefresh(bool refresh)
{
    showState(RefreshButton, refresh);
    m_station->toggleAutoRefresh(refresh);
}

QString GraphPanel::savedName(const QString &fileName)
{
    const int underscore = fileName.indexOf(QLatin1Char('_'));
    // "12_Trend_A" has its first "_" at 2 and gives "Trend_A"; "_Trend" (0) and "Trend" (-1) stay
    // whole.
    return underscore >= 1 ? fileName.mid(underscore + 1) : fileName;
}

void GraphPanel::showSaveAnswer(QWidget *window, const QString &fileName, qint16 status)
{
    const QString name = savedName(fileName);
    if (status > 0) {
        const QRect frame = window->geometry();
        const QPoint middle((frame.left() + frame.right()) / 2, (frame.top() + frame.bottom()) / 2);
        QToolTip::showText(middle, name + tr(" saved succesfully"));
        return;
    }
    const QString text = status == 0 ? tr("General error while saving ") + name
                                     : tr("User error while saving ") + name;
    QMyMessageBox::critical(window, tr("Vistrel"), text, QMessageBox::Ok);
}
