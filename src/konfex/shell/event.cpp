// Copyright (c) Vistrel developers
#include "shell/event.h"

#include "core/clock.h"

#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QTableWidget>

namespace konfex {

namespace {
enum Column { DateColumn, TimeColumn, TextColumn, ColumnCount };
// The date cell carries the full stamp under this role, beside the text it shows; addEntry and
// dropOldest compare that stamp and not the text.
constexpr int stampRole = Qt::UserRole + 1;
constexpr Qt::Alignment cellAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// The pointer turns null when the panel is deleted, so the next call of instance() makes a new
// one.
QPointer<Event> s_instance;

QString iconOfKind(int kind)
{
    switch (kind) {
    case Event::Info:
        return QStringLiteral(":/event_info");
    case Event::Warning:
        return QStringLiteral(":/event_warning");
    case Event::Error:
        return QStringLiteral(":/event_error");
    }
    return QStringLiteral(":/event_unknown");
}

// The caller hands the cell to the table with setItem, which then owns it.
QTableWidgetItem *eventCell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(cellAlignment);
    return item;
}
} // namespace

Event *Event::instance(QTableWidget *table, QWidget *parent)
{
    if (!s_instance)
        s_instance = new Event(table, parent);
    return s_instance;
}

Event::Event(QTableWidget *table, QWidget *parent)
    : QWidget(parent)
    , m_table(table)
{
    setupTable();
    retranslateHeaders();
}

Event::~Event() = default;

void Event::setupTable()
{
    if (!m_table)
        return;
    m_table->setColumnCount(ColumnCount);
    // Rows are placed by their stamp as they come; the indicator only shows that order.
    m_table->setSortingEnabled(false);
    m_table->horizontalHeader()->setSortIndicator(DateColumn, Qt::DescendingOrder);
    m_table->resizeRowsToContents();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void Event::retranslateHeaders()
{
    if (!m_table)
        return;
    // The table deletes the header item it held before, so this can run again at each change of
    // language.
    m_table->setHorizontalHeaderItem(DateColumn, new QTableWidgetItem(tr("Date")));
    m_table->setHorizontalHeaderItem(TimeColumn, new QTableWidgetItem(tr("Time")));
    m_table->setHorizontalHeaderItem(TextColumn, new QTableWidgetItem(tr("Text")));
}

void Event::addEntry(int kind, const QString &message)
{
    if (!m_table)
        return;
    // The full stamp orders the rows: the time text alone put yesterday's 23:59 above today's
    // 00:00.
    const QDateTime stamp = Clock::instance().now();
    // The walk passes each row whose stamp is the same or later. With rows at 10:05, 10:03 and
    // 10:03, a new 10:03 goes to row 3 and a new 10:04 to row 1. It relies on each row having a
    // date cell with a stamp.
    int row = 0;
    while (row < m_table->rowCount()
           && m_table->item(row, DateColumn)->data(stampRole).toDateTime() >= stamp)
        ++row;
    m_table->insertRow(row);
    QTableWidgetItem *date = eventCell(stamp.date().toString(QStringLiteral("dd-MM-yyyy")));
    date->setIcon(QIcon(iconOfKind(kind)));
    date->setData(stampRole, stamp);
    m_table->setItem(row, DateColumn, date);
    m_table->setItem(row, TimeColumn,
                     eventCell(stamp.time().toString(QStringLiteral("HH:mm:ss"))));
    m_table->setItem(row, TextColumn, eventCell(message));
    // Trimming follows the insertion, so the 1001st row makes one row go; that can be the new one
    // when the clock was set back and its stamp is the earliest.
    while (m_table->rowCount() > maximumEntries)
        dropOldest();
}

// Needs at least one row, which addEntry ensures by calling it above the maximum.
void Event::dropOldest()
{
    const auto stampOf = [this](int row) {
        return m_table->item(row, DateColumn)->data(stampRole).toDateTime();
    };
    // Equal stamps stand with the older above, so the bottom row need not be the oldest. With
    // 10:01, 10:00 and 10:00 from the top, the walk goes from row 2 up to row 1 and removes that
    // one.
    int row = m_table->rowCount() - 1;
    const QDateTime earliest = stampOf(row);
    while (row > 0 && stampOf(row - 1) == earliest)
        --row;
    m_table->removeRow(row);
}

void Event::changeEvent(QEvent *event)
{
    // Only the headers follow the language; entries already in the table keep the text they were
    // added with.
    if (event->type() == QEvent::LanguageChange)
        retranslateHeaders();
    QWidget::changeEvent(event);
}

} // namespace konfex
