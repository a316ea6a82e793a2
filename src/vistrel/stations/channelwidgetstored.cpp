// Copyright (c) Vistrel developers
// The channel list: stored lists and default values in column 4, taking values over from them,
// storing the central values under a name, and printing.
#include "stations/channelwidget.h"

#include "core/clock.h"
#include "core/fieldcheck.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "host/displayhost.h"
#include "net/tcpclient.h"
#include "reports/tdpreviewdialog.h"
#include "stations/channellistmodel.h"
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
constexpr int criticalBox = 3;
constexpr int printedStored = 4;
using Column = ChannelListModel::Column;
} // namespace

// Choosing and showing a list.

void ChannelWidget::predefKanaalChanged(const QString &text)
{
    if (text.isEmpty()) {
        loadStoredChannelList(quint16(station()), QString(), 0, QByteArray());
        m_storedListLoaded = false;
        return;
    }
    request([text](TcpClient &link, qint16 reference, quint16 number) {
        link.RequestStoredChannelList(reference, number, text);
    });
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
    m_model->setStoredListName(reqList);
    m_storedListLoaded = m_model->setStoredValues(QString::fromLatin1(bytes));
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
    m_ui->treeView->setColumnHidden(Column::StoredColumn, false);
    const QString name = tr("Default values");
    request([name](TcpClient &link, qint16 reference, quint16 number) {
        link.RequestDefaultChannelList(reference, number, name);
    });
}

// Taking values over.

void ChannelWidget::mousePressItemInTree(const QModelIndex &index)
{
    if (index.column() != Column::StoredColumn || !m_storedListLoaded)
        return;
    m_menuItem = index;
    // Not run modally: the menu closes by itself and is deleted then.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Use this setpoint"), this, &ChannelWidget::overnemenSetpoint);
    menu->addAction(tr("Use complete list"), this, &ChannelWidget::overnemenGeladenLijst);
    menu->addAction(tr("Cancel"), menu, &QMenu::close);
    menu->popup(QCursor::pos());
}

void ChannelWidget::overnemenSetpoint()
{
    // What is typed goes in first, and the stored value then over it: the editor holds it no
    // longer to put it back when its row is left.
    takeTypedValues();
    // The row is gone when the list was built anew while the menu was open.
    if (m_menuItem.isValid())
        m_model->takeOver(m_menuItem);
    m_menuItem = QPersistentModelIndex();
}

void ChannelWidget::overnemenGeladenLijst()
{
    takeTypedValues();
    m_menuItem = QPersistentModelIndex();
    m_model->takeOverAll();
    // The next list answer compares the taken values with the station's.
    QMetaObject::invokeMethod(this, &ChannelWidget::refresh, Qt::QueuedConnection);
}

// Storing.

void ChannelWidget::opslaanSetpoints(bool b)
{
    Q_UNUSED(b)
    if (!mayWrite(int(Privilege::ChannelList)))
        return;
    // The stored list holds what is typed in an editor too.
    takeTypedValues();
    QString name =
        tr("Channellist_") + Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    const QPointer<ChannelWidget> self(this);
    const bool given =
        Prompter::instance().text(nullptr, tr("Save setpoints"), tr("Filename"), &name);
    // The window may have been closed while the question was open.
    if (!self || !given || name.isEmpty())
        return;
    // The names come back in the list answer as records of ";"- and "|"-separated text.
    if (const QString problem =
            fieldcheck::check(fieldcheck::Rule::text(tr("Filename"), -1, true), name);
        !problem.isEmpty()) {
        warn(problem + QLatin1Char('\n') + tr("The list was not stored."));
        return;
    }
    QString text;
    QString refusal;
    if (m_mainWindow && !m_model->storedListText(&text, &refusal)) {
        warn(refusal);
        return;
    }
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
    m_ui->treeView->setColumnHidden(Column::StoredColumn, false);
    if (!m_mainWindow)
        return;
    const bool asked = request([name, text](TcpClient &link, qint16 reference, quint16 number) {
        link.requestToStoreChannelList(reference, number, name, text);
    });
    if (!asked)
        DisplayHost::post(m_mainWindow.data(),
                          [text = QStringLiteral("Fout bij opslaan ") + name](DisplayHost &host) {
                              host.showMessage(text, criticalBox);
                          });
}

// Printing.

void ChannelWidget::print()
{
    QStandardItemModel table(0, Column::ColumnCount);
    const QString current = m_ui->kanaalLijsten->currentText();
    table.setHorizontalHeaderLabels(
        {tr("Setpoint/group"), tr("Unit"), tr("Station"), tr("Central system"), current});
    const auto addRow = [&table](const QModelIndex &row, int lastColumn) {
        QList<QStandardItem *> cells;
        for (int column = Column::NameColumn; column <= lastColumn; ++column)
            cells.append(new QStandardItem(row.siblingAtColumn(column).data().toString()));
        table.appendRow(cells);
    };
    for (int i = 0; i < m_model->rowCount(); ++i) {
        const QModelIndex top = m_model->index(i, Column::NameColumn);
        const int children = m_model->rowCount(top);
        if (i > 0)
            addRow(QModelIndex(), Column::NameColumn);
        addRow(top, children > 0 ? Column::NameColumn : Column::StoredColumn);
        for (int child = 0; child < children; ++child)
            addRow(m_model->index(child, Column::NameColumn, top), Column::StoredColumn);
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
