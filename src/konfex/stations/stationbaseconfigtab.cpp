// Copyright (c) Vistrel developers
#include "stations/stationbaseconfigtab.h"

#include "lists/listicons.h"

#include "stations/stationtagtablemodel.h"

#include "data/labelconstants.h"

#include "ui/textsizedelegate.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

// Holds a station's tag and telegram lists and shows one of them in a read-only table.
// createTable() picks the list by kind and builds the model and view once. Replacing a list later
// leaves the table as it was until refreshTable() loads it, so the setters must run first. The
// table's name joins the kind's label to a suffix that tableSuffix() makes from the station's
// number and name.
static void initStationTabResources()
{
    konfex::initListIcons();
}

namespace {
constexpr int tableRowHeight = 20;
constexpr int numberDigits = 3;
// Rows measured when the columns are sized to their contents: about a screenful.
constexpr int sizingRows = 40;

QString latin1(const std::string &text)
{
    return QString::fromLatin1(text.data(), int(text.size()));
}
} // namespace

// Leaves the tab without lists or table; until createTable() runs, refreshTable() only stores the
// suffix.
StationBaseConfigTab::StationBaseConfigTab(QWidget *parent)
    : QWidget(parent)
{
}

StationBaseConfigTab::StationBaseConfigTab(const QString &suffix, const QList<TagRecord> &tags,
                                           const QList<TagRecord> &telegrams, QWidget *parent)
    : QWidget(parent)
    , m_suffix(suffix)
    , m_tagList(tags)
    , m_telegramList(telegrams)
{
}

StationBaseConfigTab::~StationBaseConfigTab() = default;

QString StationBaseConfigTab::tableSuffix(const QString &scadaId, const QString &plantNumber,
                                          const QString &name)
{
    // The plant number counts only when the SCADA id is empty: an id that is not a number gives 0
    // and does not fall back.
    const int number = (scadaId.isEmpty() ? plantNumber : scadaId).toInt();
    // Three digits is a minimum, not a limit, and nothing separates number and name: 42 and
    // "North" give "042North", 1234 gives "1234North".
    return QStringLiteral("%1").arg(number, numberDigits, 10, QLatin1Char('0')) + name;
}

QString StationBaseConfigTab::tableSuffix(const StationRecord &record)
{
    return tableSuffix(record.scadaId(), record.plantNumber(), record.name());
}

// The configuration's station id stands in for the plant number.
QString StationBaseConfigTab::tableSuffix(const StationConfiguration &configuration)
{
    return tableSuffix(latin1(configuration.scadaId()), latin1(configuration.stationId()),
                       configuration.name());
}

QString StationBaseConfigTab::label(int kind)
{
    switch (kind) {
    case TelegramTable:
        return konfexlabels::pageTelegrams;
    case TrendTable:
        return konfexlabels::pageTrends;
    case AlarmTable:
        return konfexlabels::pageAlarms;
    case ReportTable:
        return konfexlabels::pageReports;
    case SetpointTable:
        return konfexlabels::pageSetpoints;
    }
    return {};
}

const QList<TagRecord> &StationBaseConfigTab::listOf(int kind) const
{
    // Four kinds share the tag list, so the model's kind has to tell their tables apart.
    return kind == TelegramTable ? m_telegramList : m_tagList;
}

void StationBaseConfigTab::createTable(int kind)
{
    // The range must hold before the cast to the model's Kind, and the m_table test keeps a second
    // call from adding another table and layout.
    if (kind < TelegramTable || kind > SetpointTable || m_table)
        return;
    initStationTabResources();
    const QString name = label(kind) + QLatin1Char(' ') + m_suffix;
    m_model = new StationTagTableModel(StationTagTableModel::Kind(kind), this);
    // Filled before the view is sized, since the column widths are measured from the rows.
    m_model->fill(listOf(kind));
    m_table = new QTableView(this);
    m_table->setObjectName(name);
    m_table->setWindowTitle(name);
    m_table->setModel(m_model);
    // The view does not own its delegate, so the table is made its parent to have it deleted
    // along.
    m_table->setItemDelegate(new TextSizeDelegate(m_table));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView *header = m_table->horizontalHeader();
    // Must precede the sizing below; it bounds the measuring on long lists.
    header->setResizeContentsPrecision(sizingRows);
    // Sized once to the contents; then the user's.
    m_table->resizeColumnsToContents();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    m_table->verticalHeader()->setDefaultSectionSize(tableRowHeight);
    m_table->verticalHeader()->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
}

void StationBaseConfigTab::refreshTable(const QString &suffix)
{
    m_suffix = suffix;
    if (!m_table)
        return;
    // The model remembers the kind given to createTable(), and it exists whenever the table does.
    const QString name = label(int(m_model->kind())) + QLatin1Char(' ') + suffix;
    m_table->setObjectName(name);
    m_table->setWindowTitle(name);
    m_model->clearRows();
    m_model->fill(listOf(int(m_model->kind())));
}
