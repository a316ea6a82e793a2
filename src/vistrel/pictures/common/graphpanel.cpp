// Copyright (c) Vistrel developers
#include "pictures/common/graphpanel.h"

#include "pictures/common/stationgraph.h"
#include "ui/qmymessagebox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
constexpr int stretchPosition = 1;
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
    initPictureCommonResources();
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addWidget(m_graph);

    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_toggle = addButton(":/nav_down", true, tr("Show / Hide graph"));
    connect(m_toggle, &QPushButton::clicked, this, &GraphPanel::setGraphVisible);
    m_column->addStretch();
    m_lockY = addButton(":/ylocked", true, tr("Lock graph movement in Y direction"));
    connect(m_lockY, &QPushButton::clicked, this, &GraphPanel::setLockPanY);
    // The graph starts locked in Y, as the button shows.
    m_station->setLockPanY(true);
    m_lockX = addButton(":/xunlocked", false, tr("Lock graph movement in X direction"));
    connect(m_lockX, &QPushButton::clicked, this, &GraphPanel::setLockPanX);
    m_refresh = addButton(":/play", true, tr("Auto refresh"));
    connect(m_refresh, &QPushButton::clicked, this, &GraphPanel::setAutoRefresh);
    m_row->addLayout(m_column);
}

GraphPanel::~GraphPanel() = default;

QPushButton *GraphPanel::addButton(const char *icon, bool checked, const QString &toolTip)
{
    auto *button = new QPushButton(m_window);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setCheckable(true);
    button->setChecked(checked);
    button->setToolTip(toolTip);
    m_column->addWidget(button);
    return button;
}

void GraphPanel::setGraphVisible(bool visible)
{
    m_graph->setVisible(visible);
    for (int i = 0; i < m_column->count(); ++i) {
        QWidget *button = m_column->itemAt(i)->widget();
        if (button && button != m_toggle)
            button->setVisible(visible);
    }
    // One stretch at most: showing twice does not add a second.
    if (visible && !m_stretchShown) {
        m_column->insertStretch(stretchPosition);
        m_stretchShown = true;
    } else if (!visible && m_stretchShown && m_column->count() > stretchPosition) {
        delete m_column->takeAt(stretchPosition);
        m_stretchShown = false;
    }
    m_toggle->setChecked(visible);
    m_toggle->setIcon(QIcon(visible ? QStringLiteral(":/nav_down") : QStringLiteral(":/nav_up")));
}

void GraphPanel::setLockPanY(bool lock)
{
    m_lockY->setChecked(lock);
    m_lockY->setIcon(QIcon(lock ? QStringLiteral(":/ylocked") : QStringLiteral(":/yunlocked")));
    m_station->setLockPanY(lock);
}

void GraphPanel::setLockPanX(bool lock)
{
    m_lockX->setChecked(lock);
    m_lockX->setIcon(QIcon(lock ? QStringLiteral(":/xlocked") : QStringLiteral(":/xunlocked")));
    m_station->setLockPanX(lock);
}

void GraphPanel::setAutoRefresh(bool refresh)
{
    m_refresh->setChecked(refresh);
    m_refresh->setIcon(QIcon(refresh ? QStringLiteral(":/play") : QStringLiteral(":/pause")));
    m_station->toggleAutoRefresh(refresh);
}

QString GraphPanel::savedName(const QString &fileName)
{
    const int underscore = fileName.indexOf(QLatin1Char('_'));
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
