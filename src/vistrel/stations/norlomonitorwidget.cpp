// Copyright (c) Vistrel developers
#include "stations/norlomonitorwidget.h"

#include "data/dbmemory.h"
#include "net/compressionsetting.h"
#include "net/requestprogress.h"
#include "net/tcpclient.h"
#include "stations/panelsupport.h"
#include "ui_norlomonitorwidget.h"
#include "wire/compression.h"

#include <QListWidgetItem>
#include <QTimer>

namespace {
// Shows numbered status lines in a list and refreshes them on a timer. Each request is queued on
// the link; the answer is unpacked, split into lines and parsed, and each line then either appends
// a row or updates one. Which of the two happens depends on whether the list was empty when the
// answer came. The rows are tracked by line number in two maps, one for the item and one for the
// status last shown.
constexpr int numberWidth = 5;
constexpr int commentStatus = 2;
const QChar lineSeparator = QLatin1Char('|');
const QChar fieldSeparator = QLatin1Char(';');
} // namespace

NorloMonitorWidget::NorloMonitorWidget(TcpClient *client, DBMemory *memory, int iconSize,
                                       QWidget *mainWindow)
    : QWidget(mainWindow)
    , m_ui(std::make_unique<Ui::NorloMonitorWidget>())
    , m_mainWindow(mainWindow)
    , m_memory(memory)
    , m_iconSize(iconSize)
{
    panelsupport::initResources();
    m_ui->setupUi(this);
    // The registration must stand before requestLines, which reads the widget reference from it.
    if (client)
        m_registration.reset(client, this);
    if (mainWindow)
        m_compression = compressionsetting::of(mainWindow, -1);
    // Without a link no timer is made, so refreshTimer() stays null.
    if (client) {
        requestLines();
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &NorloMonitorWidget::updateNorloInfo);
        m_timer->start(refreshIntervalMs);
    }
    requestprogress::update(m_mainWindow, requestprogress::requested);
}

NorloMonitorWidget::~NorloMonitorWidget() = default;

QString NorloMonitorWidget::statusIcon(int status)
{
    switch (status) {
    case 1:
        return QStringLiteral(":/statovz_verbinding");
    case commentStatus:
        return QStringLiteral(":/statovz_active");
    case 3:
        return QStringLiteral(":/statovz_storing");
    default:
        return QStringLiteral(":/norloneutral");
    }
}

QString NorloMonitorWidget::linePrefix(int number)
{
    // 42 gives three blanks, "42" and three blanks, eight characters like the dashes. A number of
    // more than five digits is not cut and makes the prefix longer.
    if (number < 1)
        return QStringLiteral("-----   ");
    return QStringLiteral("%1   ").arg(number, numberWidth, 10, QLatin1Char(' '));
}

void NorloMonitorWidget::setIconSize(const QSize &iconSize)
{
    // An invalid QSize has width -1, which becomes 0 here.
    m_iconSize = qMax(0, iconSize.width());
}

void NorloMonitorWidget::updateNorloInfo()
{
    // Leaving before the progress start means no progress is begun for a request that cannot be
    // sent.
    if (!m_registration.client())
        return;
    requestprogress::start(m_mainWindow, tr("Requesting Norlo status"));
    requestLines();
}

void NorloMonitorWidget::requestLines()
{
    // The members are copied so that the queued lambda holds plain values and not this; the widget
    // may be gone when it runs.
    const qint16 reference = m_registration.widgetRef();
    const qint16 type = m_type;
    const qint16 compression = m_compression;
    panelsupport::request(m_registration.client(), [=](TcpClient &link) {
        link.requestNorloMonitor(reference, type, compression);
    });
}

void NorloMonitorWidget::responseNorloMonitor(qint16 iType, qint16 iCompressie,
                                              const QByteArray &baLines)
{
    Q_UNUSED(iType)
    requestprogress::update(m_mainWindow, requestprogress::answered);
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baLines));
    if (!text.isEmpty()) {
        // Decided once, before the loop: after the first append the count is no longer 0, and the
        // remaining lines would go to updateRow, which drops lines without a row.
        const bool fill = m_ui->listWidget->count() == 0;
        const QStringList lines = text.split(lineSeparator);
        for (const QString &line : lines) {
            if (fill)
                appendRow(parseLine(line));
            else
                updateRow(parseLine(line));
        }
    }
    requestprogress::update(m_mainWindow, requestprogress::done);
}

NorloMonitorWidget::Line NorloMonitorWidget::parseLine(const QString &line)
{
    // Only the first two separators split: "12;1;Pump;on" gives number 12, status 1 and text
    // "Pump;on". "12;Pump" leaves the status at 0, and a line without a separator is all text with
    // number 0. A field that is not a number also reads as 0.
    Line parsed;
    const int first = line.indexOf(fieldSeparator);
    if (first < 0) {
        parsed.text = line;
        return parsed;
    }
    parsed.number = line.leftRef(first).toInt(nullptr, 10);
    const int second = line.indexOf(fieldSeparator, first + 1);
    if (second < 0) {
        parsed.text = line.mid(first + 1);
        return parsed;
    }
    parsed.status = line.midRef(first + 1, second - first - 1).toInt(nullptr, 10);
    parsed.text = line.mid(second + 1);
    return parsed;
}

void NorloMonitorWidget::appendRow(const Line &line)
{
    const QString prefix = linePrefix(line.number);
    auto *item =
        new QListWidgetItem(QIcon(statusIcon(line.status)), prefix + line.text, m_ui->listWidget);
    item->setData(Qt::UserRole, prefix);
    // A line without a number is shown but enters neither map, so later answers never touch its
    // row.
    if (line.number < 1)
        return;
    m_statusMap.insert(line.number, line.status);
    // If a number comes twice in the first fill, the later row replaces the earlier one here and
    // alone receives the updates.
    m_rowOfLine.insert(line.number, item);
}

void NorloMonitorWidget::updateRow(const Line &line)
{
    // The row is found by its line number: rows are never added after the first fill, and the
    // server need not list the lines in order or without gaps.
    QListWidgetItem *item = m_rowOfLine.value(line.number);
    if (line.number < 1 || !item)
        return;
    // A comment line keeps the text it came with.
    const QString text = linePrefix(line.number) + line.text;
    // The status tested is the one just received, so a line that turns into a comment keeps its
    // earlier text while its icon still changes below.
    if (line.status != commentStatus && item->text() != text)
        item->setText(text);
    if (line.status == m_statusMap.value(line.number))
        return;
    item->setIcon(QIcon(statusIcon(line.status)));
    m_statusMap.insert(line.number, line.status);
}
