// Copyright (c) Vistrel developers
#include "analysis/analysealarm.h"

#include "core/wallclockstamp.h"
#include "ui_analysealarm.h"

#include <QDateTime>
#include <QHeaderView>
#include <QStandardItemModel>

namespace {
// Columns of the table's model. SortColumn is hidden and holds only the key that orders the rows.
enum AlarmColumn { TimeColumn, StationColumn, DescriptionColumn, SortColumn, AlarmColumnCount };
// Gets the red icon and sorts to the top.
constexpr int activeState = 3;
// Gets the yellow icon and sorts below the active ones.
constexpr int raisedState = 2;
/// Entries of this state have no row of their own.
constexpr int skippedState = 6;
// State, time stamp, station and description, separated by bars; further fields are ignored.
constexpr int statusFieldCount = 4;
} // namespace

// The dialog owns the model as its parent; the view only refers to it.
AnalyseAlarm::AnalyseAlarm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AnalyseAlarm>())
    , m_model(new QStandardItemModel(this))
{
    m_ui->setupUi(this);
    m_ui->tableWidget->setModel(m_model);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it.
AnalyseAlarm::~AnalyseAlarm() = default;

// Rebuilds all rows from the map on each call.
void AnalyseAlarm::updateAlarms(QString qdtStamp, QMap<QString, QString> AlarmsStatusses)
{
    m_ui->lbDateTime->setText(qdtStamp);
    m_model->removeRows(0, m_model->rowCount());
    // Done once: the columns must exist before one can be hidden, and removing rows keeps them.
    if (m_model->columnCount() == 0) {
        m_model->setHorizontalHeaderLabels(
            {tr("Date/Time"), tr("Station"), tr("Description"), QString()});
        m_ui->tableWidget->setColumnHidden(SortColumn, true);
        m_ui->tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    QList<QList<QStandardItem *>> rows;
    for (auto it = AlarmsStatusses.cbegin(); it != AlarmsStatusses.cend(); ++it) {
        const QStringList fields = it.value().split(QLatin1Char('|'));
        if (fields.size() < statusFieldCount)
            continue;
        int state = fields.at(0).toInt();
        if (state == skippedState)
            continue;
        const char *icon = ":/alarmgrijs";
        if (state == activeState) {
            icon = ":/alarmrood";
        } else if (state == raisedState) {
            icon = ":/alarmgeel";
        } else {
            // All other states share 0, so they form one group ordered by time alone.
            state = 0;
        }
        auto *time = new QStandardItem(QIcon(QLatin1String(icon)), QString());
        time->setData(wallclock::read(fields.at(1), QStringLiteral("yyyyMMddHHmmss")),
                      Qt::DisplayRole);
        // Keeps the map key with the row.
        time->setData(it.key(), Qt::UserRole);
        // The sort key is the state digit followed by the stamp.
        rows.append({time, new QStandardItem(fields.at(2)), new QStandardItem(fields.at(3)),
                     new QStandardItem(QString::number(state) + fields.at(1))});
    }
    // Entries too short for a row, or of the skipped state, leave no empty rows behind.
    for (const QList<QStandardItem *> &row : qAsConst(rows))
        m_model->appendRow(row);
    m_model->sort(TimeColumn, Qt::DescendingOrder);
    // This second sort decides the order: state 3, then 2, then the rest, newest first within
    // each, as the stamps have a fixed width.
    m_model->sort(SortColumn, Qt::DescendingOrder);
}
