// Copyright (c) Vistrel developers
// The channel list: stored lists and default values in column 4, taking values over from them,
// storing the central values under a name, and printing.
#include "stations/channelwidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "net/tcpclient.h"
#include "reports/tdpreviewdialog.h"
#include "stations/channelvalue.h"
#include "stations/panelsupport.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_channelwidget.h"
#include "wire/compression.h"

#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QPrinter>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

namespace {
const QColor differs(255, 0, 0);
constexpr int criticalBox = 3;
constexpr int printColumns = 5;
constexpr int printedStored = 4;
} // namespace

// Choosing and showing a list.

void ChannelWidget::predefKanaalChanged(const QString &text)
{
    if (text.isEmpty()) {
        loadStoredChannelList(quint16(station()), QString(), 0, QByteArray());
        m_storedListLoaded = false;
        return;
    }
    panelsupport::call(m_registration.client(), "RequestStoredChannelList", Qt::QueuedConnection,
                       Q_ARG(qint16, m_registration.widgetRef()),
                       Q_ARG(quint16, quint16(station())), Q_ARG(QString, text));
}

void ChannelWidget::loadStoredChannelList(quint16 iLokRef, const QString &reqList,
                                          qint16 iCompressie, const QByteArray &channelList)
{
    if (int(iLokRef) != station())
        return;
    bool unpacked = false;
    const QByteArray bytes =
        wire::unpackPayload(iCompressie, channelList, wire::defaultUncompressLimit, &unpacked);
    if (!unpacked)
        return;
    setHeaderTexts(reqList);
    const QList<QTreeWidgetItem *> rows = channelRows();
    for (QTreeWidgetItemIterator it(m_ui->treeWidget); *it; ++it)
        (*it)->setText(StoredColumn, QString());

    // The parts point into the text: it must outlive them.
    const QString text = QString::fromLatin1(bytes);
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char(';'));
    if (parts.size() <= 1 &&
        parts.value(0).compare(QLatin1String("No data"), Qt::CaseInsensitive) == 0) {
        for (QTreeWidgetItem *row : rows)
            row->setText(StoredColumn, QStringLiteral("-"));
        return;
    }
    m_storedListLoaded = true;
    for (const QStringRef &part : parts) {
        const int separator = part.indexOf(QLatin1Char('|'));
        if (separator < 0)
            continue;
        QTreeWidgetItem *row = findChannel(part.left(separator).toString());
        if (!row)
            continue;
        row->setText(StoredColumn, channelvalue::format(
                                       part.mid(separator + 1).toString(), row->text(MinimumColumn),
                                       row->text(MaximumColumn), row->text(TypeColumn)));
    }
}

void ChannelWidget::requestDefaultChannels()
{
    if (QMyMessageBox::question(this, tr("Vistrel"),
                                tr("Are you sure you want to load the channel defaults ?")) !=
        QMessageBox::Yes)
        return;
    {
        const QSignalBlocker blocker(m_ui->kanaalLijsten);
        m_ui->kanaalLijsten->setCurrentIndex(0);
    }
    m_ui->treeWidget->setColumnHidden(StoredColumn, false);
    panelsupport::call(m_registration.client(), "RequestDefaultChannelList", Qt::QueuedConnection,
                       Q_ARG(qint16, m_registration.widgetRef()),
                       Q_ARG(quint16, quint16(station())), Q_ARG(QString, tr("Default values")));
}

// Taking values over.

void ChannelWidget::mousePressItemInTree(QTreeWidgetItem *item, int column)
{
    if (column != StoredColumn || !m_storedListLoaded)
        return;
    m_menuItem = item;
    // Not run modally: the menu closes by itself and is deleted then.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Use this setpoint"), this, &ChannelWidget::overnemenSetpoint);
    menu->addAction(tr("Use complete list"), this, &ChannelWidget::overnemenGeladenLijst);
    menu->addAction(tr("Cancel"), menu, &QMenu::close);
    menu->popup(QCursor::pos());
}

void ChannelWidget::takeOver(QTreeWidgetItem *row)
{
    if (row->text(CentralColumn) == row->text(StoredColumn)) {
        row->setBackground(CentralColumn, row->background(StationColumn));
        return;
    }
    row->setText(CentralColumn, row->text(StoredColumn));
    row->setBackground(CentralColumn, differs);
}

void ChannelWidget::overnemenSetpoint()
{
    // The row may have gone with a rebuilt tree while the menu was open.
    if (m_menuItem && channelRows().contains(m_menuItem))
        takeOver(m_menuItem);
    m_menuItem = nullptr;
}

void ChannelWidget::overnemenGeladenLijst()
{
    m_menuItem = nullptr;
    for (QTreeWidgetItem *row : channelRows())
        takeOver(row);
    // The next list answer compares the taken values with the station's.
    QMetaObject::invokeMethod(this, "refresh", Qt::QueuedConnection);
}

// Storing.

bool ChannelWidget::storedListText(QString *text)
{
    QStringList items;
    for (const QTreeWidgetItem *row : channelRows()) {
        const QString raw = channelvalue::rawValue(row->text(CentralColumn), row->text(TypeColumn));
        // The stored list text has no escape for its separators.
        if (raw.contains(QLatin1Char(';')) || raw.contains(QLatin1Char('|'))) {
            warn(tr("The channellist was not saved: the value of %1 may not hold the characters "
                    "\";\" and \"|\".")
                     .arg(row->text(NameColumn)));
            return false;
        }
        items.append(row->text(TagColumn) + QLatin1Char('|') + raw);
    }
    *text = items.join(QLatin1Char(';'));
    return true;
}

void ChannelWidget::opslaanSetpoints(bool b)
{
    Q_UNUSED(b)
    if (!mayWrite(int(Privilege::ChannelList)))
        return;
    QString name =
        tr("Channellist_") + Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    const QPointer<ChannelWidget> self(this);
    const bool given =
        Prompter::instance().text(nullptr, tr("Save setpoints"), tr("Filename"), &name);
    // The window may have been closed while the question was open.
    if (!self || !given || name.isEmpty())
        return;
    // The names come back in the list answer as records of ";"- and "|"-separated text.
    if (name.contains(QLatin1Char(';')) || name.contains(QLatin1Char('|'))) {
        warn(tr("The name may not hold the characters \";\" and \"|\"."));
        return;
    }
    QString text;
    if (m_mainWindow && !storedListText(&text))
        return;
    QComboBox *lists = m_ui->kanaalLijsten;
    if (lists->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        if (QMyMessageBox::question(
                this, tr("Vistrel"),
                QObject::tr("File already exists. Do you want to replace it?")) !=
                QMessageBox::Yes ||
            !self)
            return;
    } else {
        lists->addItem(QIcon(QStringLiteral(":/kanaallijstmodule")), name);
    }
    lists->setEnabled(true);
    m_ui->treeWidget->setColumnHidden(StoredColumn, false);
    if (!m_mainWindow)
        return;
    if (!panelsupport::call(m_registration.client(), "requestToStoreChannelList",
                            Qt::QueuedConnection, Q_ARG(qint16, m_registration.widgetRef()),
                            Q_ARG(quint16, quint16(station())), Q_ARG(QString, name),
                            Q_ARG(QString, text)))
        panelsupport::call(m_mainWindow.data(), "Messagebox", Qt::QueuedConnection,
                           Q_ARG(QString, QStringLiteral("Fout bij opslaan ") + name),
                           Q_ARG(int, criticalBox));
}

// Printing.

void ChannelWidget::print()
{
    QStandardItemModel table(0, printColumns);
    const QString current = m_ui->kanaalLijsten->currentText();
    table.setHorizontalHeaderLabels(
        {tr("Setpoint/group"), tr("Unit"), tr("Station"), tr("Central system"), current});
    QTreeWidget *tree = m_ui->treeWidget;
    const auto addRow = [&table](const QTreeWidgetItem *row, int lastColumn) {
        QList<QStandardItem *> cells;
        for (int column = NameColumn; column <= lastColumn; ++column)
            cells.append(new QStandardItem(row ? row->text(column) : QString()));
        table.appendRow(cells);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = tree->topLevelItem(i);
        if (i > 0)
            addRow(nullptr, NameColumn);
        addRow(top, top->childCount() > 0 ? NameColumn : StoredColumn);
        for (int child = 0; child < top->childCount(); ++child)
            addRow(top->child(child), StoredColumn);
    }

    QTableView view;
    view.setModel(&table);
    // The page painter prints every column of the model: a hidden one would still take room.
    if (m_ui->kanaalLijsten->currentIndex() < 0)
        table.removeColumn(printedStored);
    view.resizeColumnsToContents();
    view.horizontalHeader()->setStretchLastSection(true);

    QString title;
    if (!m_stationNumber.isEmpty() && m_dataStore) {
        const QString station = m_dataStore->station(m_stationNumber).name();
        if (!station.isEmpty())
            title = tr("Channellist - ") + station;
    }
    QPrinter printer(QPrinter::HighResolution);
    TDPreviewDialog preview(&view, &printer, this);
    preview.setTitle(title);
    Prompter::instance().exec(preview);
}
