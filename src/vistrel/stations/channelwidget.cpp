// Copyright (c) Vistrel developers
// The channel list: construction, the list answer, comparing, editing, sending, the line
// buttons, the status tick and closing.
#include "stations/channelwidget.h"

#include "data/dbmemory.h"
#include "data/privileges.h"
#include "net/tcpclient.h"
#include "stations/channellisttext.h"
#include "stations/channelvalue.h"
#include "stations/logging.h"
#include "stations/panelsupport.h"
#include "ui/qmymessagebox.h"
#include "ui_channelwidget.h"
#include "wire/compression.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidgetItemIterator>

namespace {
constexpr int defaultIconSize = 32;
constexpr int tickMs = 1000;
/// Ticks between two refreshes of the list (ten seconds).
constexpr int ticksPerRefresh = 10;
constexpr int fieldFactor = 10000;
constexpr int connectionRequestField = 12;
constexpr int passiveState = 99;
constexpr int lastConnectedState = 3;
constexpr int lastBusyState = 98;
constexpr int lastChannelError = -1000;
constexpr int shortestRangeTip = 4;
constexpr int warningBox = 2;
constexpr double nameShare = 0.4;
constexpr double columnShare = 0.15;
constexpr int headerMargin = 4;
const QColor differs(255, 0, 0);
const char closeAnswerYes[] = "1;";
const char closeAnswerNo[] = "0;";

QString option(bool on)
{
    return QLatin1String(on ? closeAnswerYes : closeAnswerNo);
}

/// The decimal number a text holds; 0 when it holds none.
int number(const QString &text)
{
    return text.toInt(nullptr, 10);
}

bool isChannelRow(const QTreeWidgetItem *row)
{
    return row && !row->text(ChannelWidget::TagColumn).isEmpty();
}
} // namespace

ChannelWidget::ChannelWidget(TcpClient *tcpClient, DBMemory *dataStore,
                             const QString &stationNumber, int iconSize, QWidget *mainWindow)
    : QWidget(mainWindow)
    , m_ui(std::make_unique<Ui::ChannelWidget>())
    , m_mainWindow(mainWindow)
    , m_stationNumber(stationNumber)
    , m_dataStore(dataStore)
{
    if (tcpClient)
        m_registration.reset(tcpClient, this);
    panelsupport::initResources();
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    if (iconSize > 0)
        setIconSize(QSize(iconSize, iconSize));
    QWidget *const hidden[] = {
        m_ui->Verbinding, m_ui->KanaalOPN,     m_ui->KanaalTRI,  m_ui->lbKanaallijstVerzonden,
        m_ui->KanaalErr,  m_ui->KanaalErrText, m_ui->refreshKnop};
    for (QWidget *widget : hidden)
        widget->hide();

    QTreeWidget *tree = m_ui->treeWidget;
    // Only column 3 is edited, through the editor a double click opens.
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (mayWrite(int(Privilege::ChannelList))) {
        connect(tree, &QTreeWidget::currentItemChanged, this, &ChannelWidget::currentItemChanged);
        connect(tree, &QTreeWidget::itemDoubleClicked, this, &ChannelWidget::treeItemDoubleClicked);
        connect(tree, &QTreeWidget::itemPressed, this, &ChannelWidget::mousePressItemInTree);
        connect(m_ui->sendButton, &QPushButton::clicked, this, &ChannelWidget::sendSetpoints);
        connect(m_ui->opslaanKnop, &QPushButton::clicked, this, &ChannelWidget::opslaanSetpoints);
        m_ui->opslaanKnop->setEnabled(true);
        constexpr int defaultsLevel = 9;
        const bool defaults = m_dataStore && m_dataStore->userLevel() >= defaultsLevel &&
                              !m_dataStore->tarnelDllServer();
        m_ui->pbDefaultChannels->setVisible(defaults);
        m_ui->pbDefaultChannels->setEnabled(defaults);
        if (defaults)
            connect(m_ui->pbDefaultChannels, &QPushButton::clicked, this,
                    &ChannelWidget::requestDefaultChannels);
    } else {
        m_ui->sendButton->setEnabled(false);
        m_ui->opslaanKnop->setEnabled(false);
        m_ui->pbDefaultChannels->hide();
        m_ui->pbDefaultChannels->setEnabled(false);
    }
    connect(m_ui->printButton, &QPushButton::clicked, this, &ChannelWidget::print);

    const bool mayConnect = mayWrite(int(Privilege::StationConnection));
    m_ui->belKnop->setEnabled(mayConnect);
    m_ui->verbreekKnop->setEnabled(mayConnect);
    if (mayConnect) {
        connect(m_ui->belKnop, &QPushButton::clicked, this, &ChannelWidget::BelKnop);
        connect(m_ui->verbreekKnop, &QPushButton::clicked, this, &ChannelWidget::VerbreekKnop);
    }
    m_connectable = m_dataStore && m_dataStore->station(m_stationNumber).extraInfoNumber() > 0;
    if (!m_connectable) {
        m_ui->belKnop->hide();
        m_ui->verbreekKnop->hide();
    }

    m_statusTimer = new QTimer(this);
    connect(m_statusTimer, &QTimer::timeout, this, &ChannelWidget::updateStatusInfo);
    m_statusTimer->start(tickMs);

    tree->setColumnCount(ColumnCount);
    setHeaderTexts(QString());
    for (int column = MinimumColumn; column < ColumnCount; ++column)
        tree->setColumnHidden(column, true);
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);

    panelsupport::call(m_registration.client(), "RequestChannelList", Qt::QueuedConnection,
                       Q_ARG(qint16, m_registration.widgetRef()),
                       Q_ARG(quint16, quint16(station())), Q_ARG(QString, QStringLiteral("*")));
}

ChannelWidget::~ChannelWidget()
{
    // Destroyed without being closed (a log-off deletes the windows): the server still has to
    // hear that the list is let go, once.
    if (!m_closingRequestSent)
        sendClosingRequest(m_connectedHere);
}

int ChannelWidget::station() const
{
    return number(m_stationNumber);
}

bool ChannelWidget::mayWrite(int privilege) const
{
    return m_dataStore &&
           m_dataStore->hasStationPrivilege(privilege, int(Access::Write), station());
}

int ChannelWidget::lineState(const char *field) const
{
    const QString tag = QStringLiteral("COM.%1.%2")
                            .arg(station(), 3, 10, QLatin1Char('0'))
                            .arg(QLatin1String(field));
    return number(m_dataStore->getTagValue(tag));
}

void ChannelWidget::setIconSize(const QSize &iconSize)
{
    const QSize size = iconSize.width() > 0 ? iconSize : QSize(defaultIconSize, defaultIconSize);
    for (QPushButton *button :
         {m_ui->belKnop, m_ui->verbreekKnop, m_ui->opslaanKnop, m_ui->sendButton, m_ui->refreshKnop,
          m_ui->printButton, m_ui->pbDefaultChannels})
        button->setIconSize(size);
}

void ChannelWidget::setHeaderTexts(const QString &storedList)
{
    m_ui->treeWidget->setHeaderLabels({tr("Setpoint/group"), tr("Unit"), tr("Channellist station"),
                                       tr("Channellist central system"), storedList});
}

// The list answer.

void ChannelWidget::buildChannelList(qint16 iCompressie, const QByteArray &channelData)
{
    bool unpacked = false;
    const QByteArray bytes =
        wire::unpackPayload(iCompressie, channelData, wire::defaultUncompressLimit, &unpacked);
    if (!unpacked) {
        qCWarning(lcStationPanels)
            << "channel list of" << channelData.size() << "bytes could not be unpacked";
        return;
    }
    const ChannelListText list(QString::fromLatin1(bytes));
    const bool firstBuild = m_ui->treeWidget->topLevelItemCount() == 0;
    applyHeader(list, firstBuild);
    if (firstBuild) {
        // An answer without channels leaves the tree empty, so the next one builds again:
        // the stored lists are then listed anew instead of once more.
        m_ui->kanaalLijsten->clear();
        m_ui->kanaalLijsten->addItem(QString());
        const QIcon icon(QStringLiteral(":/kanaallijstmodule"));
        for (const QString &name : list.storedLists())
            m_ui->kanaalLijsten->addItem(icon, name);
    }
    for (const ChannelRecord &record : list.records()) {
        if (firstBuild)
            addChannel(record);
        else
            updateChannel(record);
    }
    if (firstBuild)
        finishFirstBuild();
}

void ChannelWidget::applyHeader(const ChannelListText &list, bool firstBuild)
{
    applySendState(list.sendState());
    applyHolder(list.holder(), firstBuild);
    if (!list.connectionState().isEmpty())
        m_connectionState = number(list.connectionState());
    showConnectionState();
}

void ChannelWidget::applySendState(const QString &field)
{
    if (field.isEmpty())
        return;
    const int state = number(field);
    if (m_sendState > 0 && state == 0) {
        m_ui->lbKanaallijstVerzonden->show();
        m_sendState = 0;
    } else {
        m_sendState = qMax(state, 0);
    }
    m_ui->KanaalTRI->setVisible(m_sendState > 0);
    if (m_sendState > 0)
        m_ui->lbKanaallijstVerzonden->hide();
    if (state >= 0) {
        m_ui->KanaalErr->hide();
        m_ui->KanaalErrText->hide();
        return;
    }
    if (m_ui->KanaalErr->isHidden()) {
        if (state < lastChannelError) {
            m_ui->KanaalErrText->setText(tr("Channelnumber: ") +
                                         QString::number(lastChannelError - state));
            m_ui->KanaalErrText->show();
        } else {
            m_ui->KanaalErrText->hide();
        }
        m_ui->KanaalErr->show();
    }
    m_ui->lbKanaallijstVerzonden->hide();
}

void ChannelWidget::applyHolder(const QString &holder, bool firstBuild)
{
    if (holder.isEmpty())
        return;
    QLabel *label = m_ui->KanaalOPN;
    const QString someoneElse = tr("Channellist opened by someone else");
    if (firstBuild) {
        m_listHeldHere = holder == QLatin1String("1");
        if (holder == QLatin1String("2"))
            label->setText(someoneElse);
        else if (!m_listHeldHere)
            label->setText(tr("Channellist opened by ") + holder);
        label->show();
        return;
    }
    if (holder.size() > 1) {
        label->setText(tr("Channellist opened by ") + holder);
        label->show();
    } else if (holder == QLatin1String("0") || !holder.at(0).isDigit()) {
        label->hide();
    } else if (holder == QLatin1String("2")) {
        label->setText(someoneElse);
        label->show();
    }
}

void ChannelWidget::showConnectionState()
{
    QString text = tr("Disconnected");
    if (m_connectionState >= 1 && m_connectionState <= lastConnectedState)
        text = tr("Connected");
    else if (m_connectionState == passiveState)
        text = tr("Connected (passive)");
    m_ui->Verbinding->setText(text);
    m_ui->Verbinding->show();
}

QTreeWidgetItem *ChannelWidget::groupRow(const QString &group)
{
    QTreeWidget *tree = m_ui->treeWidget;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = tree->topLevelItem(i);
        if (row->text(NameColumn) == group)
            return row;
    }
    auto *row = new QTreeWidgetItem(tree);
    row->setText(NameColumn, group);
    return row;
}

void ChannelWidget::addChannel(const ChannelRecord &record)
{
    QString minimum = record.minimum;
    QString maximum = record.maximum;
    if (minimum.isEmpty() && maximum.isEmpty()) {
        minimum = QStringLiteral("-999999");
        maximum = QStringLiteral("999999");
    }
    auto *row = record.group.isEmpty() ? new QTreeWidgetItem(m_ui->treeWidget)
                                       : new QTreeWidgetItem(groupRow(record.group));
    row->setText(NameColumn, record.name);
    row->setIcon(NameColumn, QIcon(QStringLiteral(":/kanaalitem")));
    row->setToolTip(NameColumn, record.description.isEmpty() ? record.name : record.description);
    row->setText(UnitColumn, record.unit);
    const QString shown = channelvalue::format(record.value, minimum, maximum, record.type);
    row->setText(StationColumn, shown);
    row->setText(CentralColumn, shown);
    row->setText(MinimumColumn, minimum);
    row->setText(MaximumColumn, maximum);
    row->setText(TypeColumn, record.type);
    row->setText(TagColumn, record.tagRef);
    const bool text = record.type.startsWith(QLatin1Char('C'), Qt::CaseInsensitive);
    const QString range =
        text ? QStringLiteral("0 - 16") : minimum + QLatin1String(" - ") + maximum;
    if (range.size() >= shortestRangeTip)
        row->setToolTip(CentralColumn, range);
}

void ChannelWidget::updateChannel(const ChannelRecord &record)
{
    QTreeWidgetItem *row = findChannel(record.tagRef);
    if (!row)
        return;
    row->setText(StationColumn,
                 channelvalue::format(record.value, record.minimum, record.maximum, record.type));
    markRow(row, row->text(CentralColumn) == row->text(StationColumn));
}

void ChannelWidget::finishFirstBuild()
{
    QComboBox *lists = m_ui->kanaalLijsten;
    if (lists->count() <= 1) {
        lists->setEnabled(false);
        m_ui->treeWidget->setColumnHidden(StoredColumn, true);
    }
    lists->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (!mayWrite(int(Privilege::ChannelList)))
        return;
    // Once, however often the tree is built first.
    disconnect(lists, qOverload<int>(&QComboBox::currentIndexChanged), this, nullptr);
    connect(lists, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, lists](int index) { predefKanaalChanged(lists->itemText(index)); });
}

// Comparing and editing.

void ChannelWidget::markRow(QTreeWidgetItem *row, bool equal)
{
    if (equal) {
        row->setBackground(CentralColumn, row->background(StationColumn));
        restoreGroup(row);
        return;
    }
    row->setBackground(CentralColumn, differs);
    if (QTreeWidgetItem *group = row->parent())
        group->setBackground(NameColumn, differs);
}

void ChannelWidget::restoreGroup(QTreeWidgetItem *row)
{
    QTreeWidgetItem *group = row->parent();
    if (!group)
        return;
    for (int i = 0; i < group->childCount(); ++i) {
        const QTreeWidgetItem *child = group->child(i);
        if (child->text(StationColumn) != child->text(CentralColumn))
            return;
    }
    group->setBackground(NameColumn, row->background(StationColumn));
}

void ChannelWidget::checkRow(QTreeWidgetItem *row)
{
    const QString type = row->text(TypeColumn);
    const QString typed = row->text(CentralColumn);
    const QString maximum = row->text(MaximumColumn);
    // What does not read for the channel stays as typed, to be refused when sent.
    const bool reads = channelvalue::readsAs(typed, maximum, type);
    const QString central =
        reads ? channelvalue::format(typed, row->text(MinimumColumn), maximum, type) : typed;
    row->setText(CentralColumn, central);
    const bool equal = reads && channelvalue::sameValue(central, row->text(StationColumn), type);
    markRow(row, equal);
    if (!equal)
        m_ui->lbKanaallijstVerzonden->hide();
}

void ChannelWidget::setEditing(QTreeWidgetItem *row)
{
    m_editing = true;
    m_ui->treeWidget->openPersistentEditor(row, CentralColumn);
}

void ChannelWidget::closeEditor(QTreeWidgetItem *row)
{
    if (row)
        m_ui->treeWidget->closePersistentEditor(row, CentralColumn);
}

void ChannelWidget::treeItemDoubleClicked(QTreeWidgetItem *ti, int iRow)
{
    if (iRow == CentralColumn && isChannelRow(ti))
        setEditing(ti);
}

void ChannelWidget::currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    Q_UNUSED(current)
    m_editing = false;
    closeEditor(previous);
    if (isChannelRow(previous))
        checkRow(previous);
}

void ChannelWidget::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    QTreeWidget *tree = m_ui->treeWidget;
    QTreeWidgetItem *current = tree->currentItem();
    closeEditor(current);
    if (!current)
        return;
    QTreeWidgetItem *target = tree->itemBelow(current);
    if (target && target->childCount() > 0) {
        target->setExpanded(true);
        target = tree->itemBelow(target);
    }
    if (!target || target->childCount() > 0)
        return;
    tree->setCurrentItem(target, CentralColumn);
    setEditing(target);
}

void ChannelWidget::resizeEvent(QResizeEvent *event)
{
    QHeaderView *header = m_ui->treeWidget->header();
    if (header->count() > StoredColumn + 1) {
        const int width = m_ui->treeWidget->width() - headerMargin;
        header->resizeSection(NameColumn, int(width * nameShare));
        for (int column = UnitColumn; column <= StoredColumn; ++column)
            header->resizeSection(column, int(width * columnShare));
    }
    QWidget::resizeEvent(event);
}

// Sending.

bool ChannelWidget::collectItems(bool changedOnly, QStringList *items)
{
    for (const QTreeWidgetItem *row : channelRows()) {
        const QString central = row->text(CentralColumn);
        if (changedOnly && central == row->text(StationColumn))
            continue;
        const QString type = row->text(TypeColumn);
        const QString raw = channelvalue::rawValue(central, type);
        QString problem = channelvalue::rangeProblem(raw, row->text(MinimumColumn),
                                                     row->text(MaximumColumn), type);
        // The items of the setpoint message have no escape for their separator.
        if (problem.isEmpty() && raw.contains(QLatin1Char('|')))
            problem = tr("it may not hold the character \"|\"");
        if (!problem.isEmpty()) {
            items->clear();
            warn(tr("The channellist was not sent: the value of %1 is refused, %2.")
                     .arg(row->text(NameColumn), problem));
            return false;
        }
        items->append(row->text(TagColumn) + QLatin1Char('|') + raw);
    }
    return true;
}

void ChannelWidget::sendSetpoints(bool b)
{
    Q_UNUSED(b)
    m_ui->lbKanaallijstVerzonden->hide();
    if (!mayWrite(int(Privilege::ChannelList)))
        return;
    // A value still being typed counts as entered.
    if (QTreeWidgetItem *current = m_ui->treeWidget->currentItem(); isChannelRow(current))
        checkRow(current);
    const bool changedOnly = m_ui->rbUpdateChanges->isChecked();
    QStringList items;
    if (!collectItems(changedOnly, &items))
        return;
    if (items.isEmpty()) {
        warn(changedOnly ? tr("No changes to send") : tr("No setpoints to send"));
        return;
    }
    if (!m_mainWindow)
        return;
    panelsupport::call(m_mainWindow.data(), "sendSetpoint", Qt::QueuedConnection,
                       Q_ARG(QStringList, items), Q_ARG(int, int(Privilege::ChannelList)),
                       Q_ARG(int, station()));
    opslaanSetpoints(true);
}

void ChannelWidget::warn(const QString &text)
{
    QMyMessageBox::warning(this, tr("Vistrel"), text);
}

// The line and the status tick.

void ChannelWidget::sendLineRequest(const QString &value)
{
    // The station's connection-request field: the server connects or disconnects the line.
    const QString tag = QLatin1Char('L') +
                        QString::number(qint64(station()) * fieldFactor + connectionRequestField);
    panelsupport::call(m_mainWindow.data(), "sendSetpoint", Qt::DirectConnection,
                       Q_ARG(QString, tag), Q_ARG(QString, value), Q_ARG(QString, QString()),
                       Q_ARG(QString, QString()), Q_ARG(QString, QString()),
                       Q_ARG(int, int(Privilege::StationConnection)), Q_ARG(int, station()));
}

void ChannelWidget::BelKnop(bool b)
{
    Q_UNUSED(b)
    if (!m_dataStore || m_stationNumber.isEmpty() || !mayWrite(int(Privilege::StationConnection)))
        return;
    const int state = lineState("STAT");
    if (state > 0 && state != passiveState)
        return;
    sendLineRequest(QStringLiteral("1"));
    m_connectedHere = true;
}

void ChannelWidget::VerbreekKnop(bool)
{
    if (!m_dataStore || m_stationNumber.isEmpty() || !m_mainWindow ||
        !mayWrite(int(Privilege::StationConnection)))
        return;
    const int state = lineState("STAT");
    if (state < 1 || state > lastConnectedState)
        return;
    sendLineRequest(QStringLiteral("0"));
    m_connectedHere = false;
}

void ChannelWidget::updateStatusInfo()
{
    if (m_dataStore) {
        const int state = lineState("STAT");
        m_ui->Verbinding->setText([state] {
            switch (state) {
            case 1:
                return tr("Connecting");
            case 2:
                return tr("Updating");
            case 3:
                return tr("Connected");
            case 4:
            case 5:
                return tr("Disconnecting");
            case passiveState:
                return tr("Connected (passive)");
            default:
                return tr("Disconnected");
            }
        }());
        const bool mayConnect = mayWrite(int(Privilege::StationConnection));
        const bool maySend = mayWrite(int(Privilege::ChannelList));
        QPushButton *disconnect = m_ui->verbreekKnop;
        QPushButton *send = m_ui->sendButton;
        if (state <= 0) {
            if (mayConnect)
                disconnect->setEnabled(false);
            if (maySend && m_connectable)
                send->setEnabled(false);
        } else if (state <= lastBusyState) {
            if (mayConnect)
                disconnect->setEnabled(true);
            if (maySend)
                send->setEnabled(true);
        } else if (state == passiveState) {
            if (mayConnect)
                disconnect->setEnabled(false);
            if (maySend)
                send->setEnabled(true);
        }
        if (lineState("AVB") > 0)
            m_ui->belKnop->setEnabled(false);
        else if (mayConnect)
            m_ui->belKnop->setEnabled(true);
    }
    if (m_editing)
        return;
    if (++m_tickCount >= ticksPerRefresh) {
        m_tickCount = 0;
        QMetaObject::invokeMethod(this, "refresh", Qt::QueuedConnection);
    }
}

void ChannelWidget::refresh()
{
    if (station() > 0)
        panelsupport::call(m_registration.client(), "RequestChannelList", Qt::QueuedConnection,
                           Q_ARG(qint16, m_registration.widgetRef()),
                           Q_ARG(quint16, quint16(station())), Q_ARG(QString, QStringLiteral("$")));
}

// Closing.

void ChannelWidget::closeEvent(QCloseEvent *event)
{
    bool disconnect = m_connectedHere;
    if (m_connectedHere) {
        disconnect = QMyMessageBox::question(this, tr("Vistrel"),
                                             tr("Do you want to disconnect this connection ?")) ==
                     QMessageBox::Yes;
        m_connectedHere = disconnect;
    }
    sendClosingRequest(disconnect);
    event->accept();
}

void ChannelWidget::sendClosingRequest(bool connectedHere)
{
    m_closingRequestSent = true;
    panelsupport::call(m_registration.client(), "RequestChannelList", Qt::QueuedConnection,
                       Q_ARG(qint16, m_registration.widgetRef()),
                       Q_ARG(quint16, quint16(station())),
                       Q_ARG(QString, option(m_listHeldHere) + option(connectedHere)));
}

// Helpers.

QList<QTreeWidgetItem *> ChannelWidget::channelRows() const
{
    QList<QTreeWidgetItem *> rows;
    for (QTreeWidgetItemIterator it(m_ui->treeWidget); *it; ++it) {
        if (isChannelRow(*it))
            rows.append(*it);
    }
    return rows;
}

QTreeWidgetItem *ChannelWidget::findChannel(const QString &tagRef) const
{
    for (QTreeWidgetItemIterator it(m_ui->treeWidget); *it; ++it) {
        if ((*it)->text(TagColumn) == tagRef && !tagRef.isEmpty())
            return *it;
    }
    return nullptr;
}
