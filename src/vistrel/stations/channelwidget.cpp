// Copyright (c) Vistrel developers
// The channel list: construction, the list answer, comparing, editing, sending, the line
// buttons, the status tick and closing.
#include "stations/channelwidget.h"

#include "core/unsentedits.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "data/stationline.h"
#include "host/displayhost.h"
#include "net/tcpclient.h"
#include "stations/channellistmodel.h"
#include "stations/channellisttext.h"
#include "stations/channelvalue.h"
#include "stations/logging.h"
#include "stations/panelsupport.h"
#include "ui/buttonicons.h"
#include "ui/celleditors.h"
#include "ui/indicatorstyle.h"
#include "ui/keypresses.h"
#include "ui/qmymessagebox.h"
#include "ui_channelwidget.h"
#include "wire/compression.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {
constexpr int tickMs = 1000;
/// Ticks between two refreshes of the list (ten seconds).
constexpr int ticksPerRefresh = 10;
// Send states below this one carry a channel number: -1007 means channel 7.
constexpr int lastChannelError = -1000;
constexpr double nameShare = 0.4;
constexpr double columnShare = 0.15;
constexpr int headerMargin = 4;
/// The decimal number a text holds; 0 when it holds none.
int wholeNumber(const QString &text)
{
    // A text outside the range of int gives 0 too, so callers for whom an empty field differs from
    // 0 must test for it first.
    return text.toInt(nullptr, 10);
}

using Column = ChannelListModel::Column;
} // namespace

// Sets up the form, the model and the connections the user's privileges allow, then starts the
// status tick and asks for the list. The tree stays empty until buildChannelList() gets the
// answer.
ChannelWidget::ChannelWidget(TcpClient *tcpClient, DBMemory *dataStore,
                             const QString &stationNumber, int iconSize, QWidget *mainWindow)
    : StationLineWindow(tcpClient, dataStore, stationNumber, mainWindow)
    , m_ui(std::make_unique<Ui::ChannelWidget>())
    , m_model(new ChannelListModel(this))
{
    panelsupport::initResources();
    m_ui->setupUi(this);
    // Has to follow setupUi(), which creates the buttons; a size of 0 or less leaves them as the
    // form has them.
    if (iconSize > 0)
        setIconSize(QSize(iconSize, iconSize));
    // Hidden until there is something to tell: applyHolder() and showConnectionState() show their
    // labels again when an answer comes.
    QWidget *const hidden[] = {
        m_ui->Verbinding, m_ui->KanaalOPN,     m_ui->KanaalTRI,  m_ui->lbKanaallijstVerzonden,
        m_ui->KanaalErr,  m_ui->KanaalErrText, m_ui->refreshKnop};
    for (QWidget *widget : hidden)
        widget->hide();
    // Transparent, as the form has them, with their circles drawn also while none is chosen.
    for (QRadioButton *choice : {m_ui->rbUpdateChanges, m_ui->rbUpdateAll})
        choice->setStyleSheet(indicatorstyle::transparentButton());

    QTreeView *tree = m_ui->treeView;
    tree->setModel(m_model);
    // Each value an editor writes is formatted and compared at once, the last row's as well.
    connect(m_model, &ChannelListModel::typedIn, this, &ChannelWidget::checkChannel);
    // The mark is worked out anew from the whole model at each change, so a change that leaves no
    // unsent value also clears it.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { markUnsent(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { markUnsent(); });
    // Only column 3 is edited, through the editor a double click opens.
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list answer that comes while a value is typed marks the cell anew: the typing stays.
    celleditors::keepTypedText(tree);
    keypresses::watch(this); // Return's release moves on only after a press typed here
    if (mayWrite(int(Privilege::ChannelList))) {
        // Reports a change of row, not of column: a value typed in a row that is never left is
        // picked up by takeTypedValues() instead.
        connect(tree->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &ChannelWidget::currentItemChanged);
        connect(tree, &QTreeView::doubleClicked, this, &ChannelWidget::treeItemDoubleClicked);
        connect(tree, &QTreeView::pressed, this, &ChannelWidget::mousePressItemInTree);
        connect(m_ui->sendButton, &QPushButton::clicked, this, &ChannelWidget::sendSetpoints);
        connect(m_ui->opslaanKnop, &QPushButton::clicked, this, &ChannelWidget::opslaanSetpoints);
        m_ui->opslaanKnop->setEnabled(true);
        constexpr int defaultsLevel = 9;
        // Without a data store there is no user level to compare, and the button stays away.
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
    // Read again by the status tick: a station that is not connectable keeps its send button as it
    // is while the line state is 0 or below.
    m_connectable = m_dataStore && m_dataStore->station(m_stationNumber).extraInfoNumber() > 0;
    if (!m_connectable) {
        m_ui->belKnop->hide();
        m_ui->verbreekKnop->hide();
    }

    m_statusTimer = new QTimer(this);
    connect(m_statusTimer, &QTimer::timeout, this, &ChannelWidget::updateStatusInfo);
    m_statusTimer->start(tickMs);

    tree->header()->setSectionResizeMode(QHeaderView::Interactive);

    requestList(QStringLiteral("*"));
}

ChannelWidget::~ChannelWidget()
{
    // Destroyed without being closed (a log-off deletes the windows): the server still has to
    // hear that the list is let go, once.
    if (!m_closingRequestSent)
        sendClosingRequest(m_connectedHere);
}

void ChannelWidget::setIconSize(const QSize &iconSize)
{
    buttonicons::setIconSize({m_ui->belKnop, m_ui->verbreekKnop, m_ui->opslaanKnop,
                              m_ui->sendButton, m_ui->refreshKnop, m_ui->printButton,
                              m_ui->pbDefaultChannels},
                             iconSize);
}

// Hands a call to the client through the client's own event queue. False means there is no client
// and nothing was queued; true says only that the call was queued, not that the server got it.
bool ChannelWidget::request(const Request &call)
{
    TcpClient *link = m_registration.client();
    if (!link)
        return false;
    // Read now and captured by value: the queued call then needs nothing of this window and can
    // still run after the destructor has asked for it.
    const qint16 reference = m_registration.widgetRef();
    const quint16 number = quint16(station());
    // With the client as context the call runs in the client's thread, and Qt drops it if the
    // client is destroyed first.
    QMetaObject::invokeMethod(
        link, [=] { call(*link, reference, number); }, Qt::QueuedConnection);
    return true;
}

void ChannelWidget::requestList(const QString &option)
{
    // The option is copied into the call, because the caller's text is gone by the time the queue
    // gets to it.
    request([option](TcpClient &link, qint16 reference, quint16 number) {
        link.RequestChannelList(reference, number, option);
    });
}

// The list answer.

void ChannelWidget::buildChannelList(qint16 iCompressie, const QByteArray &channelData)
{
    bool unpacked = false;
    // The limit bounds the size of the unpacked answer. When unpacking fails, the header, the tree
    // and the stored lists all stay as the last good answer left them.
    const QByteArray bytes =
        wire::unpackPayload(iCompressie, channelData, wire::defaultUncompressLimit, &unpacked);
    if (!unpacked) {
        qCWarning(lcStationPanels)
            << "channel list of" << channelData.size() << "bytes could not be unpacked";
        return;
    }
    const ChannelListText list(QString::fromLatin1(bytes));
    // Taken before build() fills the model, since the header, the stored lists and the tree all
    // depend on the same answer to this question.
    const bool firstBuild = m_model->isEmpty();
    applyHeader(list, firstBuild);
    if (firstBuild) {
        // An answer without channels leaves the tree empty, so the next one builds again:
        // the stored lists are then listed anew instead of once more.
        m_ui->kanaalLijsten->clear();
        // The blank entry stands for no stored list. finishFirstBuild() counts on it: a count of 1
        // means that the answer named none.
        m_ui->kanaalLijsten->addItem(QString());
        const QIcon icon(QStringLiteral(":/kanaallijstmodule"));
        for (const QString &name : list.storedLists())
            m_ui->kanaalLijsten->addItem(icon, name);
    }
    if (!firstBuild) {
        // Later answers go into the rows already there; the tree and the combo box are not built
        // again.
        m_model->updateStationValues(list.records());
        return;
    }
    m_model->build(list.records());
    finishFirstBuild();
}

void ChannelWidget::applyHeader(const ChannelListText &list, bool firstBuild)
{
    applySendState(list.sendState());
    applyHolder(list.holder(), firstBuild);
    // An absent field keeps the last known state, which is then shown again.
    if (!list.connectionState().isEmpty())
        m_connectionState = wholeNumber(list.connectionState());
    showConnectionState();
}

void ChannelWidget::applySendState(const QString &field)
{
    // Absent is not 0: wholeNumber() would turn the empty text into 0, the state for done, and a
    // list that was never sent would be reported as sent.
    if (field.isEmpty())
        return;
    showSendStatus(m_ui->KanaalTRI, m_ui->lbKanaallijstVerzonden, m_ui->KanaalErr,
                   m_ui->KanaalErrText, wholeNumber(field), tr("Channelnumber: "),
                   lastChannelError);
}

// Shows who holds the list. Only the first build decides m_listHeldHere, which the closing request
// reports later; the answers after it change nothing but the label.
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
    // Longer than one character is a name. Of the single characters, "0" and anything but a digit
    // hide the label, "2" sets the text for someone else, and the rest, such as "1", leave it
    // alone.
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
    // Stands for every state that neither test below accepts, 0 and negative ones included. With a
    // data store the status tick passes the same label to showLineStateText() each second.
    QString text = tr("Disconnected");
    if (m_connectionState >= 1 && m_connectionState <= stationline::lastConnectedState)
        text = tr("Connected");
    else if (m_connectionState == stationline::passiveState)
        text = tr("Connected (passive)");
    m_ui->Verbinding->setText(text);
    m_ui->Verbinding->show();
}

void ChannelWidget::finishFirstBuild()
{
    QComboBox *lists = m_ui->kanaalLijsten;
    // Only the blank entry is there, so there is nothing to choose and the column for stored
    // values has nothing to show.
    if (lists->count() <= 1) {
        lists->setEnabled(false);
        m_ui->treeView->setColumnHidden(Column::StoredColumn, true);
    }
    lists->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (!mayWrite(int(Privilege::ChannelList)))
        return;
    // Once, however often the tree is built first.
    disconnect(lists, qOverload<int>(&QComboBox::currentIndexChanged), this, nullptr);
    // The slot works with the name, so the index is turned into its text here; index -1, nothing
    // chosen, gives an empty one.
    connect(lists, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, lists](int index) { predefKanaalChanged(lists->itemText(index)); });
}

// Comparing and editing.

void ChannelWidget::checkChannel(const QModelIndex &index)
{
    // A channel that check() answers with false takes the label of an earlier send away, as that
    // label no longer fits what the list holds.
    if (!m_model->check(index))
        m_ui->lbKanaallijstVerzonden->hide();
}

void ChannelWidget::setEditing(const QModelIndex &index)
{
    // Holds back the regular refresh in updateStatusInfo() until a row change or takeTypedValues()
    // clears it.
    m_editing = true;
    // The editor takes the keys at once: left on the tree, the first one would only focus it.
    const QModelIndex cell = index.siblingAtColumn(Column::CentralColumn);
    // Comes before the lookup below, which finds the line edit only once the editor exists.
    celleditors::openPersistent(m_ui->treeView, cell);
    // textEdited follows the user's typing and not texts set by code. The model does not have the
    // value yet, so the mark is forced with true.
    if (auto *editor =
            qobject_cast<QLineEdit *>(celleditors::typingWidget(m_ui->treeView->indexWidget(cell))))
        connect(editor, &QLineEdit::textEdited, this, [this] { markUnsent(true); });
}

void ChannelWidget::markUnsent(bool typing)
{
    unsentedits::mark(this, typing || m_model->hasUnsentValues());
}

void ChannelWidget::closeEditor(const QModelIndex &index)
{
    // What the editor holds is taken first: a Return whose own commit is still queued, a row
    // change or a send would otherwise drop it.
    if (index.isValid())
        celleditors::commitPersistent(m_ui->treeView, index.siblingAtColumn(Column::CentralColumn));
}

// Brings every open editor's value into the model before a send or a close looks at it. All
// channels are tried, not just the current row.
void ChannelWidget::takeTypedValues()
{
    for (const QModelIndex &index : m_model->channelIndexes()) {
        if (celleditors::commitPersistent(m_ui->treeView,
                                          index.siblingAtColumn(Column::CentralColumn)))
            checkChannel(index);
    }
    // No typing is under way any more, so the status tick may count toward a refresh again.
    m_editing = false;
    // A value taken without leaving its row is compared too.
    if (const QModelIndex current = m_ui->treeView->currentIndex(); m_model->channel(current))
        checkChannel(current);
}

void ChannelWidget::treeItemDoubleClicked(const QModelIndex &index)
{
    // Rows without a channel, such as groups, and the other columns open no editor.
    if (index.column() == Column::CentralColumn && m_model->channel(index))
        setEditing(index);
}

void ChannelWidget::currentItemChanged(const QModelIndex &current, const QModelIndex &previous)
{
    Q_UNUSED(current)
    m_editing = false;
    // The commit has to come before the check, which would otherwise compare the value from before
    // the typing.
    closeEditor(previous);
    if (m_model->channel(previous))
        checkChannel(previous);
}

void ChannelWidget::keyReleaseEvent(QKeyEvent *event)
{
    // Only Key_Return moves on; the keypad's Key_Enter is a different key and goes to the base
    // class like the rest.
    if (event->key() != Qt::Key_Return || !keypresses::sawPress(this, event)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    QTreeView *tree = m_ui->treeView;
    const QModelIndex current = tree->currentIndex();
    closeEditor(current);
    if (!current.isValid())
        return;
    // indexBelow() walks the rows as displayed, so a collapsed group is met as one row. It is
    // expanded first, and the step after that lands on its first child.
    QModelIndex target = tree->indexBelow(current.siblingAtColumn(Column::NameColumn));
    if (target.isValid() && m_model->rowCount(target) > 0) {
        tree->expand(target);
        target = tree->indexBelow(target);
    }
    // Below the last row, or at a group directly inside a group, the cursor stays where it is.
    if (!target.isValid() || m_model->rowCount(target) > 0)
        return;
    // Comes before setEditing(): the row change runs currentItemChanged() at once, which clears
    // m_editing. The other way round, refreshes would go on during the typing.
    tree->setCurrentIndex(target.siblingAtColumn(Column::CentralColumn));
    setEditing(target);
}

void ChannelWidget::resizeEvent(QResizeEvent *event)
{
    QHeaderView *header = m_ui->treeView->header();
    // A resize can come while the header has fewer sections than the columns sized here.
    if (header->count() >= Column::ColumnCount) {
        const int width = m_ui->treeView->width() - headerMargin;
        // A tree 1004 pixels wide leaves 1000: 400 for the name and 150 for each column from
        // UnitColumn to StoredColumn.
        header->resizeSection(Column::NameColumn, int(width * nameShare));
        for (int column = Column::UnitColumn; column <= Column::StoredColumn; ++column)
            header->resizeSection(column, int(width * columnShare));
    }
    QWidget::resizeEvent(event);
}

// Sending.

void ChannelWidget::sendSetpoints(bool b)
{
    Q_UNUSED(b)
    m_ui->lbKanaallijstVerzonden->hide();
    // Asked again at each send, because the state of the button alone does not decide.
    if (!mayWrite(int(Privilege::ChannelList)))
        return;
    // A value still in its editor goes, marked, with the others.
    takeTypedValues();
    const bool changedOnly = m_ui->rbUpdateChanges->isChecked();
    QStringList items;
    QString refusal;
    // All or nothing: one refused value stops the send, and the values that were fine stay unsent
    // with it.
    if (!m_model->setpointItems(changedOnly, &items, &refusal)) {
        warn(refusal);
        return;
    }
    if (items.isEmpty()) {
        warn(changedOnly ? tr("No changes to send") : tr("No setpoints to send"));
        return;
    }
    // Leaves before markSent(), so without a main window the values still count as unsent and
    // closing still asks about them.
    if (!m_mainWindow)
        return;
    // The items and the station number are copied into the call, which therefore does not depend
    // on this window.
    DisplayHost::post(m_mainWindow.data(), [items, station = station()](DisplayHost &host) {
        host.sendSetpoints(items, int(Privilege::ChannelList), station);
    });
    // Changes what hasUnsentValues() answers, so the mark is renewed after it and not before.
    m_model->markSent();
    markUnsent();
    // The list is asked for at once, behind the setpoints: the window shows what the server
    // now holds and how the send goes, not the values it was opened with.
    m_tickCount = 0;
    QMetaObject::invokeMethod(this, &ChannelWidget::refresh, Qt::QueuedConnection);
    // A send also runs the slot of opslaanKnop, and only when the setpoints were really posted.
    opslaanSetpoints(true);
}

// The line and the status tick.

void ChannelWidget::BelKnop(bool b)
{
    Q_UNUSED(b)
    if (!mayUseLine())
        return;
    const int state = lineState("STAT");
    // A line in any state above 0 is taken already and is not called again; the passive state is
    // the exception.
    if (state > 0 && state != stationline::passiveState)
        return;
    sendLineRequest(QStringLiteral("1"));
    // Records that the call was asked for here, not that it succeeded. The destructor passes it on
    // as the wish to release the line.
    m_connectedHere = true;
}

void ChannelWidget::VerbreekKnop(bool)
{
    if (m_mainWindow)
        releaseLine();
}

// Runs each second: sets the buttons by the line state, then counts toward the next refresh.
// Without a data store only the counting is left.
void ChannelWidget::updateStatusInfo()
{
    if (m_dataStore) {
        const int state = showLineStateText(m_ui->Verbinding);
        const bool mayConnect = mayWrite(int(Privilege::StationConnection));
        const bool maySend = mayWrite(int(Privilege::ChannelList));
        QPushButton *disconnect = m_ui->verbreekKnop;
        QPushButton *send = m_ui->sendButton;
        // States above lastBusyState other than the passive one match no branch and leave both
        // buttons as they were. Each change is tied to its privilege, so the tick cannot enable
        // what the constructor disabled.
        if (state <= 0) {
            if (mayConnect)
                disconnect->setEnabled(false);
            if (maySend && m_connectable)
                send->setEnabled(false);
        } else if (state <= stationline::lastBusyState) {
            if (mayConnect)
                disconnect->setEnabled(true);
            if (maySend)
                send->setEnabled(true);
        } else if (state == stationline::passiveState) {
            if (mayConnect)
                disconnect->setEnabled(false);
            if (maySend)
                send->setEnabled(true);
        }
        // Decided apart from the state above: a value above 0 blocks the button whatever the line
        // shows.
        if (lineState("AVB") > 0)
            m_ui->belKnop->setEnabled(false);
        else if (mayConnect)
            m_ui->belKnop->setEnabled(true);
    }
    // The count stands still rather than starting over: at 7 when an editor opens, it takes three
    // more ticks after the typing ends.
    if (m_editing)
        return;
    if (++m_tickCount >= ticksPerRefresh) {
        m_tickCount = 0;
        QMetaObject::invokeMethod(this, &ChannelWidget::refresh, Qt::QueuedConnection);
    }
}

void ChannelWidget::refresh()
{
    // request() narrows the number to 16 bits without a sign, where -1 would become 65535.
    if (station() > 0)
        requestList(QStringLiteral("$"));
}

// Closing.

void ChannelWidget::closeEvent(QCloseEvent *event)
{
    // A value still in its editor counts as typed.
    takeTypedValues();
    if (m_model->hasUnsentValues()) {
        // The question runs its own event loop, in which a log-off can delete this window. After
        // that no member may be touched, so the pointer is tested before anything else.
        const QPointer<ChannelWidget> alive(this);
        const bool drop =
            QMyMessageBox::question(this, tr("Vistrel"),
                                    tr("The channellist holds values that were not sent. "
                                       "Closing drops them.\nClose anyway?"),
                                    QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) == QMessageBox::Yes;
        if (!alive)
            return;
        if (!drop) {
            // An ignored event keeps the window open, and the base class never hears of the close.
            event->ignore();
            return;
        }
    }
    StationLineWindow::closeEvent(event);
}

void ChannelWidget::sendClosingRequest(bool release)
{
    // Set before the request, and also when there is no client to take it: the destructor then
    // does not ask a second time.
    m_closingRequestSent = true;
    // The place gives each flag its meaning: first whether this window held the list, then whether
    // the line is to be released.
    requestList(closingFlag(m_listHeldHere) + closingFlag(release));
}
