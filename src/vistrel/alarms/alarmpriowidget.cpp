// Copyright (c) Vistrel developers
// The alarm priorities of a station: construction, answers, the status tick, sending, the line
// buttons, stored lists, the context menu, printing and closing.
#include "alarms/alarmpriowidget.h"

#include "alarms/alarmpriodelegate.h"
#include "alarms/alarmpriomodel.h"
#include "alarms/alarmpriotext.h"
#include "alarms/alarmresources.h"
#include "alarms/logging.h"
#include "core/clock.h"
#include "core/fieldcheck.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "data/stationline.h"
#include "host/displayhost.h"
#include "net/compressionsetting.h"
#include "net/tcpclient.h"
#include "reports/tdpreviewdialog.h"
#include "ui/buttonicons.h"
#include "ui/childmessageboxes.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_alarmpriowidget.h"
#include "wire/compression.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPrinter>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QTimer>

namespace {

// Runs the window in which an operator views and changes one station's alarm priorities. The
// constructor asks for the priority names; their answer builds the context menu and asks for the
// priorities, whose first answer with points fills the table. From then on a timer refreshes line
// state and buttons and repeats the request every tenth tick, but these later answers touch the
// rows only after a completed send, so edits stay. Sending, storing and setting a priority test
// the user's rights again before they act. Choosing a stored list shows an extra column to compare
// with.
constexpr int rowHeight = 22;
constexpr int decimal = 10;
constexpr int lastAlarmError = -1000;
constexpr int criticalBox = 3;
constexpr int noStatus = 1;
constexpr int changedStatus = 2;
// The argument of an ordinary request for the priorities; sendClosingRequest passes the closing
// flag through the same request instead.
const char plainRequest[] = "*";

/// Presents some of a model's columns only: the printed copy leaves the hidden ones out.
class PresentedColumns : public QSortFilterProxyModel
{
public:
    PresentedColumns(const QSet<int> &columns, QObject *parent)
        : QSortFilterProxyModel(parent)
        , m_columns(columns)
    {}

protected:
    bool filterAcceptsColumn(int column, const QModelIndex &) const override
    {
        // The column number is the source model's, so the set must be filled with source numbers,
        // as printButtonClicked does. The accepted columns close up in the proxy: with 1 and 3
        // accepted, source column 3 becomes proxy column 1.
        return m_columns.contains(column);
    }

private:
    QSet<int> m_columns;
};

/// Why a name cannot name a stored list; empty when it can. The server files the list under
/// its name, and the name travels in ";"- and "|"-separated texts.
/// The name of a stored list: it comes back in the list of lists, whose records ";" and "|"
/// separate, and names a file on the server, so it holds no path either.
fieldcheck::Rule listNameRule()
{
    fieldcheck::Rule rule =
        fieldcheck::Rule::text(QCoreApplication::translate("AlarmPrioWidget", "Filename"), -1, true,
                               fieldcheck::separators() + QStringLiteral("/\\"));
    // Gives the reason for refusing a name, or an empty text to accept it.
    rule.further = [](const QString &name) {
        for (const QChar c : name) {
            if (c.category() == QChar::Other_Control)
                return QCoreApplication::translate("AlarmPrioWidget",
                                                   "it may not hold a control character");
        }
        // Two dots are refused anywhere in the name, so "a..b" fails as well as "..", while "a.b"
        // passes.
        if (name.contains(QLatin1String("..")))
            return QCoreApplication::translate("AlarmPrioWidget", "it may not hold \"..\"");
        return QString();
    };
    return rule;
}

} // namespace

AlarmPrioWidget::AlarmPrioWidget(TcpClient *tcpClient, DBMemory *dataStore,
                                 const QString &stationNumber, int iconSize, QWidget *mainWindow)
    : StationLineWindow(tcpClient, dataStore, stationNumber, mainWindow)
    , m_ui(std::make_unique<Ui::AlarmPrioWidget>())
{
    // Has to come before setupUi and the later icon lookups by resource path, since a path that is
    // not registered yet gives an empty icon.
    initAlarmResources();
    m_ui->setupUi(this);
    // With 0 or less the buttons keep the size the form gives them.
    if (iconSize > 0)
        setIconSize(QSize(iconSize, iconSize));
    // Nothing is known of a transfer yet. The first priorities answer that unpacks shows
    // Verbinding again; the other four belong to the send status.
    for (QLabel *label : {m_ui->Verbinding, m_ui->SltTRI, m_ui->SltVerzonden, m_ui->SltError,
                          m_ui->SltErrorText})
        label->hide();

    // These two rights decide which buttons are connected at all, once for the window's life. The
    // enabled state is worked out again on each tick by showLineState, which reads the rights
    // anew.
    const bool mayChange = mayWrite(int(Privilege::AlarmPriorities));
    const bool mayConnect = mayWrite(int(Privilege::StationConnection));
    m_ui->sendButton->setEnabled(mayChange);
    if (mayChange)
        connect(m_ui->sendButton, &QPushButton::clicked, this,
                &AlarmPrioWidget::sendAlarmPriorities);
    m_ui->belKnop->setEnabled(mayConnect);
    m_ui->verbreekKnop->setEnabled(mayConnect);
    // Storing a list changes what the server holds for the station: it needs both rights.
    m_ui->opslaanKnop->setEnabled(mayConnect && mayChange);
    if (mayConnect) {
        connect(m_ui->belKnop, &QPushButton::clicked, this, &AlarmPrioWidget::BelKnop);
        connect(m_ui->verbreekKnop, &QPushButton::clicked, this, &AlarmPrioWidget::VerbreekKnop);
    }
    if (mayConnect && mayChange)
        connect(m_ui->opslaanKnop, &QPushButton::clicked, this,
                &AlarmPrioWidget::opslaanSetpoints);
    connect(m_ui->printButton, &QPushButton::clicked, this, &AlarmPrioWidget::printButtonClicked);
    // Without a store, or with an extra info number of 0 or less, the station counts as one that
    // cannot be called. Its call and release buttons are hidden, and showLineState then does not
    // disable sending while the line is idle.
    m_stationCanBeCalled =
        m_dataStore && m_dataStore->station(m_stationNumber).extraInfoNumber() > 0;
    if (!m_stationCanBeCalled) {
        m_ui->belKnop->hide();
        m_ui->verbreekKnop->hide();
    }
    m_ui->refreshKnop->setEnabled(false);
    m_ui->refreshKnop->hide();
    // Stays disabled until responseAlPrioBuList brings at least one name or the user stores a
    // list.
    m_ui->alarmprioLijsten->setEnabled(false);

    m_model = new AlarmPrioModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    // Must precede the connection of modelReset to buildTable. Qt calls slots in the order of
    // connection, so the proxy and the table have already reset when buildTable opens the boxes;
    // boxes opened earlier would be lost in the table's own reset.
    m_proxy->setSourceModel(m_model);
    QTableView *table = m_ui->tableView;
    table->setModel(m_proxy);
    table->setItemDelegateForColumn(AlarmPrioModel::PriorityColumn,
                                    new AlarmPrioDelegate(mayChange, this));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No click or key starts an editor, because buildTable keeps one open in each row's priority
    // cell.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's minimum would make rows taller than the list's 22 pixels.
    table->verticalHeader()->setMinimumSectionSize(rowHeight);
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Column -1 means no sorting: the rows stand in the model's order until the user picks a
    // column.
    table->sortByColumn(-1, Qt::AscendingOrder);
    // The stored column comes back when a list is chosen in predefAlPrioChanged.
    for (const int column : {AlarmPrioModel::CodeColumn, AlarmPrioModel::StoredColumn,
                             AlarmPrioModel::ItemColumn, AlarmPrioModel::SubItemColumn})
        table->setColumnHidden(column, true);
    // Rows come and go with a new table only: their boxes are opened with it.
    connect(m_model, &QAbstractItemModel::modelReset, this, &AlarmPrioWidget::buildTable);

    // The status box tells the line's state from the start, not from the first tick.
    showLineState();
    m_statusTimer = new QTimer(this);
    connect(m_statusTimer, &QTimer::timeout, this, &AlarmPrioWidget::updateStatusInfo);
    m_statusTimer->start(tickMs);

    // Without a link the window still opens and its timer runs, but the table stays empty.
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    const qint16 widgetRef = m_registration.widgetRef();
    // Starts the chain of answers: responseAlarmPrioDescription sends the first request for the
    // priorities itself, so that the names are there when the rows arrive.
    client->RequestAlarmPrioDescription(widgetRef, -1);
    if (mayChange) {
        // Stored lists and the context menu are of use only to a user who may change priorities,
        // so others neither ask for the lists nor get the menu.
        client->requestAlPrioBuList(widgetRef, quint16(station()));
        connect(table, &QWidget::customContextMenuRequested, this,
                &AlarmPrioWidget::showAlarmContextMenu);
    }
}

// The closing request has to leave from this destructor: once it has ended, the base class can no
// longer reach this class's sendClosingRequest or its members.
AlarmPrioWidget::~AlarmPrioWidget()
{
    // Deleted without being closed (a log-off deletes the windows): the server still hears
    // once that the window is gone, and whether the line it called may be released.
    if (!m_closingRequestSent)
        sendClosingRequest(m_connectedHere);
    // A box or the print preview may be open on the stack of the code that asked: they leave
    // the window, so that it does not delete them under that code, and close.
    closeChildDialogs(this);
}

QTableView *AlarmPrioWidget::tableView() const
{
    return m_ui->tableView;
}

// Text that is not a number gives 0, which BelKnop takes as a line that is not busy. Needs a
// store.
int AlarmPrioWidget::tagNumber(const QString &tag) const
{
    return m_dataStore->getTagValue(tag).toInt(nullptr, decimal);
}

qint16 AlarmPrioWidget::compressionLevel() const
{
    return compressionsetting::of(m_mainWindow, -1);
}

void AlarmPrioWidget::setIconSize(const QSize &iconSize)
{
    buttonicons::setIconSize(
        {m_ui->verbreekKnop, m_ui->belKnop, m_ui->sendButton, m_ui->printButton}, iconSize);
}

// Serves the first request, the periodic ones and the closing one. The lambda holds copies of the
// number and the argument, so it does not reach back into the window when it runs.
void AlarmPrioWidget::requestPriorities(const QString &argument)
{
    const quint16 number = quint16(station());
    m_registration.request([number, argument](TcpClient &client, qint16 widgetRef) {
        client.RequestAlarmPriorities(widgetRef, -1, number, argument);
    });
}

// Answers.

void AlarmPrioWidget::responseAlarmPrioDescription(qint16 iCompressie, const QByteArray &baDesc)
{
    const QByteArray text = wire::unpackPayload(iCompressie, baDesc);
    // The answer is laid over the names the model already has. An empty text therefore keeps those
    // names, and the menu and the first request for priorities still follow.
    QMap<QString, QString> names = m_model->priorityNames();
    if (!text.isEmpty())
        alarmpriotext::applyNames(QString::fromLatin1(text), &names);
    m_model->setPriorityNames(names);
    buildPriorityMenu();
    m_ui->tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    requestPriorities(QLatin1String(plainRequest));
}

void AlarmPrioWidget::buildPriorityMenu()
{
    // The description may be answered more than once, so the old menu goes first; on the first
    // call the pointer is null and the delete does nothing.
    delete m_contextMenu;
    m_contextMenu = new QMenu(m_ui->tableView);
    const QMap<QString, QString> &names = m_model->priorityNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        // Copied because the action's lambda outlives the loop and its iterator.
        const QString code = it.key();
        m_contextMenu->addAction(tr("Set to ") + it.value(), this,
                                 [this, code] { setPriorityClicked(code); });
    }
}

void AlarmPrioWidget::responseAlarmPriorities(qint16 iCompressie,
                                              const QByteArray &alarmPriorities)
{
    // Tells a payload that failed to unpack from one that is merely empty; a failed one must
    // change neither the status nor the rows.
    bool unpacked = false;
    const QByteArray text = wire::unpackPayload(iCompressie, alarmPriorities,
                                                wire::defaultUncompressLimit, &unpacked);
    if (!unpacked) {
        qCWarning(lcAlarmPriorities)
            << "priorities of" << alarmPriorities.size() << "bytes could not be unpacked";
        return;
    }
    const AlarmPrioAnswer answer = alarmpriotext::readAnswer(QString::fromLatin1(text));
    // Evaluated before the row count is looked at, so the status labels follow the transfer even
    // while the table is still empty.
    const bool completed = answer.hasSendStatus && applySendStatus(answer.sendStatus);
    m_ui->Verbinding->show();
    m_sendFollowsConnection = answer.sendFollowsConnection;
    // When sending does not depend on the connection, the button is released here, since
    // showLineState enables it only while m_sendFollowsConnection is set.
    if (!m_sendFollowsConnection && mayWrite(int(Privilege::AlarmPriorities)))
        m_ui->sendButton->setEnabled(true);
    // An empty table takes the points whole, which resets the model and so opens the boxes. An
    // answer without points leaves it empty, and the next answer gets the same chance.
    if (m_model->rowCount() == 0) {
        if (!answer.points.isEmpty())
            m_model->setPoints(answer.points);
        return;
    }
    // Only a completed send changes the rows: unsent changes survive the periodic answers.
    if (!completed)
        return;
    // After a completed send the codes are matched by reference, not by position. Points without a
    // reference are skipped, and of two with the same reference the later one counts.
    QMap<QString, QString> codes;
    for (const AlarmPoint &point : answer.points) {
        if (!point.reference.isEmpty())
            codes.insert(point.reference, point.code);
    }
    m_model->takeCodes(codes);
}

bool AlarmPrioWidget::applySendStatus(int status)
{
    return showSendStatus(m_ui->SltTRI, m_ui->SltVerzonden, m_ui->SltError, m_ui->SltErrorText,
                          status, tr("Alarmnumber: "), lastAlarmError);
}

void AlarmPrioWidget::buildTable()
{
    QTableView *table = m_ui->tableView;
    // Walks the proxy's rows, because the table knows only the proxy's indexes.
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        table->openPersistentEditor(m_proxy->index(row, AlarmPrioModel::PriorityColumn));
    QHeaderView *header = table->horizontalHeader();
    table->resizeColumnsToContents();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
}

void AlarmPrioWidget::responseSendAlarmPriorities(const QString &status)
{
    // Text that is not a number becomes 0 and so reports the general error. "1" tells that nothing
    // changed, "2" that the priorities changed, and a code of 3 or more opens no box.
    const int code = status.toInt(nullptr, decimal);
    if (code == noStatus)
        QMyMessageBox::information(this, tr("Vistrel"), tr("No changes in alarmpriorities"));
    else if (code == changedStatus)
        QMyMessageBox::information(this, tr("Vistrel"), tr("Alarmpriorities changed"));
    else if (code <= 0)
        QMyMessageBox::critical(this, tr("Vistrel"),
                                tr("General error while saving alarmpriorities"));
}

// The status tick.

void AlarmPrioWidget::updateStatusInfo()
{
    showLineState();
    // Ticks 1 to 9 only refresh the line state; the tenth sends the request and starts again at 0.
    // At 1000 ms a tick that is one request in about 10 seconds.
    if (++m_tickCount >= ticksPerRequest) {
        m_tickCount = 0;
        requestPriorities(QLatin1String(plainRequest));
    }
}

void AlarmPrioWidget::showLineState()
{
    if (m_dataStore) {
        const int state = showLineStateText(m_ui->Verbinding);
        const bool mayConnect = mayWrite(int(Privilege::StationConnection));
        const bool maySend = mayWrite(int(Privilege::AlarmPriorities));
        // On a busy line the release button opens up, and the send button too if it follows the
        // connection. Otherwise release is disabled, and sending as well, except for a station
        // that cannot be called: waiting for a connection would lock its button for good.
        if (state >= 1 && state <= stationline::lastBusyState) {
            if (mayConnect)
                m_ui->verbreekKnop->setEnabled(true);
            if (maySend && m_sendFollowsConnection)
                m_ui->sendButton->setEnabled(true);
        } else {
            m_ui->verbreekKnop->setEnabled(false);
            if (m_sendFollowsConnection && m_stationCanBeCalled)
                m_ui->sendButton->setEnabled(false);
        }
        // Decided apart from the state above: calling needs the right and an "AVB" value of 0 or
        // less.
        m_ui->belKnop->setEnabled(lineState("AVB") <= 0 && mayConnect);
    }
}

// Sending.

void AlarmPrioWidget::sendAlarmPriorities(bool b)
{
    Q_UNUSED(b)
    if (!m_registration.client() || !m_dataStore || !mayWrite(int(Privilege::AlarmPriorities)))
        return;
    // Taken from the model now, so the request carries the table as it was at the click, whatever
    // is edited before it runs.
    const QStringList list = m_model->sendList(m_stationNumber);
    const quint16 userId = m_dataStore->userId();
    qCInfo(lcAlarmPriorities) << "sending" << list.size() - 1 << "priorities of station"
                              << m_stationNumber;
    m_registration.request([list, userId](TcpClient &client, qint16 widgetRef) {
        client.sendAlarmPriorities(widgetRef, list, userId);
    });
}

// The line.

void AlarmPrioWidget::BelKnop(bool b)
{
    Q_UNUSED(b)
    if (!mayUseLine())
        return;
    // The line state through its field reference, where the store has recorded it.
    const QString reference = stationline::stateReference(station());
    const int state = m_dataStore->hasTagRef(reference)
                          ? tagNumber(m_dataStore->tagForTagRef(reference))
                          : lineState("STAT");
    // A line that is already busy is not called a second time, and m_connectedHere stays as it
    // was.
    if (state >= 1 && state <= stationline::lastBusyState)
        return;
    sendLineRequest(QStringLiteral("1"));
    // Remembered for the destructor, which passes it on in the closing request to tell whether the
    // line may be released.
    m_connectedHere = true;
}

void AlarmPrioWidget::VerbreekKnop(bool)
{
    releaseLine();
}

// The context menu.

void AlarmPrioWidget::showAlarmContextMenu(const QPoint &point)
{
    // There is no menu until the priority names have been answered.
    if (!m_contextMenu)
        return;
    // A scroll area reports the position in its viewport's coordinates, so mapping from the table
    // itself would shift the menu by the headers.
    const QPoint global = m_ui->tableView->viewport()->mapToGlobal(point);
    if (m_menuRunner)
        m_menuRunner(*m_contextMenu, global);
    else
        m_contextMenu->exec(global);
}

void AlarmPrioWidget::setPriorityClicked(const QString &prio)
{
    if (!mayWrite(int(Privilege::AlarmPriorities)))
        return;
    // Each row once, however many of its cells are selected.
    QSet<int> rows;
    // The selection holds proxy indexes while setCode takes model rows. All are mapped before the
    // first change, because a changed code can make a sorted proxy move its rows.
    const QModelIndexList selected = m_ui->tableView->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected)
        rows.insert(m_proxy->mapToSource(index).row());
    for (const int row : qAsConst(rows))
        m_model->setCode(row, prio);
}

// Stored lists.

void AlarmPrioWidget::responseAlPrioBuList(qint16 iCompressie, const QByteArray &baDesc)
{
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baDesc));
    QComboBox *lists = m_ui->alarmprioLijsten;
    // Cut before the box is cleared and filled, otherwise each change of the current entry would
    // run predefAlPrioChanged. The connection is made again at the end.
    disconnect(lists, nullptr, this, nullptr);
    lists->clear();
    // The blank first entry stands for no stored list: choosing it hides the stored column.
    lists->addItem(QString());
    const QIcon icon(QStringLiteral(":/alarmprioriteit"));
    const QStringList names = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &name : names)
        lists->addItem(icon, name);
    // The blank entry always counts, so "a;b" gives 3 entries and enables the box, while a text
    // without names gives 1 and disables it.
    const bool any = lists->count() > 1;
    lists->setEnabled(any);
    if (!any)
        m_ui->tableView->setColumnHidden(AlarmPrioModel::StoredColumn, true);
    lists->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (mayWrite(int(Privilege::AlarmPriorities)))
        connect(lists, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, lists](int index) { predefAlPrioChanged(lists->itemText(index)); });
}

void AlarmPrioWidget::predefAlPrioChanged(const QString &text)
{
    QTableView *table = m_ui->tableView;
    if (text.isEmpty()) {
        table->setColumnHidden(AlarmPrioModel::StoredColumn, true);
        m_model->clearStoredPriorities();
        return;
    }
    // Shown before the values are there; responseAlPrioList fills the column when the server
    // answers.
    table->setColumnHidden(AlarmPrioModel::StoredColumn, false);
    const quint16 number = quint16(station());
    m_registration.request([number, text](TcpClient &client, qint16 widgetRef) {
        client.requestAlPrioBu(widgetRef, number, text);
    });
}

void AlarmPrioWidget::responseAlPrioList(qint16 iCompressie, const QByteArray &baDesc)
{
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baDesc));
    // An empty text leaves the stored priorities in the table as they were.
    if (text.isEmpty())
        return;
    m_model->setStoredPriorities(alarmpriotext::readStoredList(text));
    // Only the list's column: the others keep what the user gave them, the description the rest.
    m_ui->tableView->resizeColumnToContents(AlarmPrioModel::StoredColumn);
}

void AlarmPrioWidget::opslaanSetpoints(bool b)
{
    Q_UNUSED(b)
    if (!mayWrite(int(Privilege::StationConnection)) ||
        !mayWrite(int(Privilege::AlarmPriorities))) {
        warn(tr("You are not authorized to store alarm priority lists"));
        return;
    }
    // The prompt and the question below run their own event loops, in which this window can be
    // deleted. After each of them the pointer is tested before any member is used.
    const QPointer<AlarmPrioWidget> alive(this);
    QString name = tr("AlarmPriolist_") +
                   Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    if (!Prompter::instance().text(this, tr("Save alarm prio"), tr("Filename"), &name) || !alive ||
        name.isEmpty())
        return;
    if (const QString problem = fieldcheck::check(listNameRule(), name); !problem.isEmpty()) {
        warn(problem + QLatin1Char('\n') + tr("The list was not stored."));
        return;
    }
    QComboBox *lists = m_ui->alarmprioLijsten;
    // Names differing only in case count as different lists. A new name joins the box at once,
    // without waiting for the server; a known one needs the user's consent to be replaced.
    if (lists->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        lists->addItem(QIcon(QStringLiteral(":/alarmprioriteit")), name);
    } else if (QMyMessageBox::question(this, tr("Vistrel"),
                                       tr("File already exists. Do you want to replace it?")) !=
                   QMessageBox::Yes ||
               !alive) {
        return;
    }
    lists->setEnabled(true);
    if (!m_mainWindow)
        return;
    TcpClient *client = m_registration.client();
    if (!client) {
        DisplayHost::post(m_mainWindow.data(),
                          [text = tr("Error saving ") + name](DisplayHost &host) {
                              host.showMessage(text, criticalBox);
                          });
        return;
    }
    // Read after the prompts, so the stored list holds the table as it stands once the user has
    // answered.
    const QStringList list = m_model->sendList(m_stationNumber);
    const qint16 widgetRef = m_registration.widgetRef();
    const quint16 number = quint16(station());
    qCInfo(lcAlarmPriorities) << "storing a priority list of station" << m_stationNumber;
    // Queued on the client, so the call runs in the client's own thread and is dropped if the
    // client is deleted first. The lambda carries copies and needs nothing of the window.
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, number, name, list] {
            client->requestToStoreAlarmPrioList(widgetRef, number, name, list);
        },
        Qt::QueuedConnection);
}

// Printing.

void AlarmPrioWidget::printButtonClicked()
{
    QTableView *table = m_ui->tableView;
    QSet<int> shown;
    for (int column = 0; column < AlarmPrioModel::ColumnCount; ++column) {
        if (!table->isColumnHidden(column))
            shown.insert(column);
    }
    // The printed copy reads the priority names from the model; the boxes are widgets the
    // page painter does not see.
    PresentedColumns columns(shown, nullptr);
    // Built on the table's proxy rather than the model, so the print keeps the order the user
    // sorted the rows in.
    columns.setSourceModel(m_proxy);
    QTableView view;
    view.setModel(&columns);
    int printed = 0;
    for (int column = 0; column < AlarmPrioModel::ColumnCount; ++column) {
        // The printed view numbers its columns without gaps, so its index advances only for shown
        // ones: with columns 1 and 3 shown, the width of column 3 goes to printed column 1.
        if (shown.contains(column))
            view.setColumnWidth(printed++, table->columnWidth(column));
    }
    QString title = tr("Alarmpriorities - ");
    const QString name =
        m_dataStore ? m_dataStore->station(m_stationNumber).name() : QString();
    if (!m_stationNumber.isEmpty() && !name.isEmpty())
        title += name;
    QPrinter printer(QPrinter::HighResolution);
    // The guarded pointer turns null if the dialog is deleted while it runs, and the delete below
    // then does nothing.
    const QPointer<TDPreviewDialog> preview = new TDPreviewDialog(&view, &printer, this);
    preview->setTitle(title);
    Prompter::instance().exec(*preview);
    delete preview;
}

// Closing.

void AlarmPrioWidget::sendClosingRequest(bool release)
{
    // Set before the request goes out, so the destructor does not send a second one.
    m_closingRequestSent = true;
    requestPriorities(closingFlag(release));
}
