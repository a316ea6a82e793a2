// Copyright (c) Vistrel developers
#include "alarms/alarmbalkwidget.h"

#include "alarms/alarmresources.h"
#include "alarms/logging.h"
#include "core/wallclockstamp.h"
#include "data/dbmemory.h"
#include "host/displayhost.h"
#include "lists/liststamp.h"
#include "net/tcpclient.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofobject.h"
#include "ui_alarmbalkwidget.h"
#include "wire/compression.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Shows one alarm line and three counters, fed from one of two sources. With a link,
// updateAlarmBar asks the server and responseAlarmBar shows the answer. As long as no answer has
// come, buildAlarmBalk can bind a hidden object to each station's summary tag; addToUpdateList
// then schedules updateAlarmBalk, which picks the alarm to show and adds up the counts. An answer
// sets m_serverFed, which shuts the tag path until setTcpClient is given null. Both paths show an
// alarm through showAlarm and showCounts.
constexpr int badgeGap = 3;
constexpr int iconSide = 16;
constexpr int valueLength = 255;
constexpr int decimal = 10;
/// Asks the server for the packing it likes.
constexpr qint16 defaultPacking = -1;
const QString barStyle =
    QStringLiteral("background-color: qlineargradient(spread:pad, x1:0.44, y1:1, x2:0.44, y2:0, "
                   "stop:0.107955 rgba(215, 215, 215, 255), stop:1 rgba(255, 255, 255, 255))");
const QString separator = QStringLiteral(" - ");

// The parts of answer 370.
enum AnswerPart {
    AnswerState,
    AnswerStamp,
    AnswerGroup,
    AnswerStationFirst,
    AnswerStationSecond,
    AnswerText,
    // Index 6 is not read, so the numbering jumps to 7 and AnswerParts comes to 11, the fewest
    // parts an answer needs.
    AnswerPriority = 7,
    AnswerActive,
    AnswerDropped,
    AnswerAcknowledged,
    AnswerParts
};

// The parts of a station's summary tag.
enum TagPart {
    TagText,
    TagStamp = 2,
    TagState = 4,
    TagPriority,
    TagActive,
    TagDropped,
    TagAcknowledged,
    TagParts
};

// Text that is no decimal integer gives 0, which the callers take as no alarm for a state and as
// none for a count.
int toInt(const QString &text)
{
    return text.toInt(nullptr, decimal);
}

// States outside 1 to 3 have no icon; showAlarm uses the empty name to record state 0.
QString iconName(int state)
{
    switch (state) {
    case 1:
        return QStringLiteral(":/alarmrood");
    case 2:
        return QStringLiteral(":/alarmgeel");
    case 3:
        return QStringLiteral(":/alarmgrijs");
    }
    return {};
}

QPixmap stateIcon(int state)
{
    const QString name = iconName(state);
    return name.isEmpty() ? QPixmap()
                          : QPixmap(name).scaledToWidth(iconSide, Qt::SmoothTransformation);
}

} // namespace

AlarmBalkWidget::AlarmBalkWidget(TcpClient *tcpClient, DBMemory *memory, int, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::AlarmBalkWidget>())
    , m_mainWindow(parent)
    , m_memory(memory)
{
    initAlarmResources();
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_refresh.setInterval(refreshIntervalMs);
    connect(&m_refresh, &QTimer::timeout, this, &AlarmBalkWidget::updateAlarmBar);
    m_subscriptionCheck.setSingleShot(true);
    m_subscriptionCheck.setInterval(subscriptionCheckMs);
    connect(&m_subscriptionCheck, &QTimer::timeout, this, &AlarmBalkWidget::checkTagSubscriptions);
    // With an interval of 0 the timer fires when control is back in the event loop, so a burst of
    // changes in one go costs a single redraw.
    m_redraw.setSingleShot(true);
    m_redraw.setInterval(0);
    connect(&m_redraw, &QTimer::timeout, this, &AlarmBalkWidget::updateAlarmBalk);
    if (tcpClient)
        setTcpClient(tcpClient);
    m_ui->alarmText->setStyleSheet(barStyle);
    // A long alarm line is cut at the bar's end rather than pushing the counters out of it.
    m_ui->alarmText->setMinimumWidth(1);
    m_ui->alarmText->setText(tr("No active alarms"));
    for (QLabel *counter : {m_ui->nrActAlarms, m_ui->nrDroppedAlarms, m_ui->nrAckedAlarms})
        counter->setText(QStringLiteral("0"));
}

AlarmBalkWidget::~AlarmBalkWidget()
{
    // The store must never call back through an object of a bar that is gone.
    releaseTagObjects();
    if (m_memory)
        m_memory->removeItemFromUpdateList(QLatin1String(updateListName));
}

QPixmap AlarmBalkWidget::iconWithCount(const QPixmap &icon, const QString &text)
{
    const QFontMetrics metrics(QApplication::font());
    const QSize textSize(metrics.horizontalAdvance(text), metrics.height());
    // An icon of 16 by 16 with a text of 14 by 15 gives a badge of 33 by 16: 16 + 3 + 14 wide and
    // as high as the taller of the two. The text starts at x 19.
    QPixmap badge(icon.width() + textSize.width() + badgeGap,
                  qMax(icon.height(), textSize.height()));
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.drawPixmap(0, 0, icon);
    painter.drawText(QRect(QPoint(icon.width() + badgeGap, 0), textSize), 0, text);
    return badge;
}

// Station number 12 has the tag "AA12". Building, checking and reading the tags all go through
// this method, so the names agree.
QString AlarmBalkWidget::summaryTag(const StationEntry &station)
{
    return QLatin1String("AA") + QString::number(station.numberValue());
}

QString AlarmBalkWidget::text() const
{
    return m_ui->alarmText->text();
}

void AlarmBalkWidget::setTcpClient(TcpClient *tcpClient)
{
    // Without a link the bar can go back to the tags: m_serverFed is cleared so that
    // buildAlarmBalk and updateAlarmBalk work again, and the refresh stops.
    if (!tcpClient) {
        m_registration.reset();
        m_serverFed = false;
        m_refresh.stop();
        return;
    }
    m_registration.reset(tcpClient, this);
    // A server of another release may not know the summary; the tags still work.
    if (!m_memory || !m_memory->versionConflict())
        updateAlarmBar();
}

void AlarmBalkWidget::setIconSize(const QSize &) {}

void AlarmBalkWidget::updateAlarmBar()
{
    if (!m_registration.client() || !m_memory)
        return;
    const quint16 userId = quint16(m_memory->user().id());
    m_registration.request([userId](TcpClient &client, qint16 widgetRef) {
        client.RequestAlarmBar(widgetRef, defaultPacking, userId);
    });
}

QString AlarmBalkWidget::priorityText(const QString &code) const
{
    return m_memory && !code.isEmpty() ? m_memory->alarmPrioDescription(code) : code;
}

void AlarmBalkWidget::responseAlarmBar(qint16 iCompressie, const QByteArray &alarmBar)
{
    // Set before the payload is unpacked: even an empty answer shows that the server knows the
    // request, and the tag path is shut from here on.
    m_serverFed = true;
    m_subscriptionCheck.stop();
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, alarmBar));
    // An empty answer leaves the shown alarm as it is, while "-" clears the bar.
    if (text.isEmpty())
        return;
    if (text == QLatin1String("-")) {
        Clear();
        return;
    }
    const QStringList parts = text.split(QLatin1Char(';'));
    // An answer with fewer than 11 parts counts as state 0, so the fixed positions below are read
    // only when they exist, and the bar keeps its content otherwise.
    const int state = parts.size() >= AnswerParts ? toInt(parts.at(AnswerState)) : 0;
    if (state != 0) {
        const ListStamp stamp = ListStamp::fromDigits(parts.at(AnswerStamp));
        const QString time = stamp.isValid()
                                 ? wallclock::write(stamp.date(), stamp.time(),
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 : parts.at(AnswerStamp);
        const QString station =
            parts.at(AnswerStationFirst) + QLatin1Char(' ') + parts.at(AnswerStationSecond);
        QStringList line{time};
        if (!parts.at(AnswerGroup).isEmpty())
            line.append(parts.at(AnswerGroup));
        line << station << parts.at(AnswerText) << priorityText(parts.at(AnswerPriority));
        showAlarm(state, line.join(separator));
        showCounts({toInt(parts.at(AnswerActive)), toInt(parts.at(AnswerDropped)),
                    toInt(parts.at(AnswerAcknowledged))});
    }
    // The timer is started here rather than with the link, so a server that does not answer is not
    // polled by it.
    if (!m_refresh.isActive())
        m_refresh.start();
}

void AlarmBalkWidget::buildAlarmBalk()
{
    if (m_serverFed || !m_memory)
        return;
    QStringList tags;
    const QStringList keys = m_memory->stationKeys();
    for (const QString &key : keys) {
        if (key.isEmpty())
            continue;
        const QString tag = summaryTag(m_memory->station(key));
        const QString expression = QLatin1Char('@') + tag;
        auto *object = new tofObject(this);
        object->setTagName(tag);
        object->setAltTagName(expression);
        object->alfanumeric = 1;
        object->characters = valueLength;
        object->visibleState = false;
        // Both coordinates get the same number, and addToUpdateList reacts only to a rectangle
        // whose x equals its y. Key "12" gives 12 for both.
        object->xl = float(key.toInt(nullptr, decimal));
        object->yl = object->xl;
        PictureObjectEvaluator::of(*m_memory).registerObjectExpression(
            QLatin1String(updateListName), expression, object);
        m_memory->addTag(tag);
        PictureObjectEvaluator::of(*m_memory).evaluateObject(object);
        // A repeated call finds the object of the earlier one under the same key. It is released
        // before the map entry is overwritten, as the map would lose the pointer.
        if (tofObject *replaced = m_tagObjects.value(key))
            releaseTagObject(replaced);
        m_tagObjects.insert(key, object);
        tags.append(tag);
    }
    if (tags.isEmpty() || !m_registration.client())
        return;
    m_registration.request([tags](TcpClient &client, qint16) { client.RequestTagRefs(tags); });
    m_checksLeft = subscriptionChecks;
    m_subscriptionCheck.start();
}

void AlarmBalkWidget::checkTagSubscriptions()
{
    if (m_serverFed || !m_memory || !m_registration.client())
        return;
    const QStringList keys = m_memory->stationKeys();
    for (const QString &key : keys) {
        if (key.isEmpty() || m_memory->hasTagRef(summaryTag(m_memory->station(key))))
            continue;
        // One station without a reference is enough to wait. With 3 checks left, the first two
        // firings restart the single-shot timer, and the third logs the warning and shows what is
        // there.
        if (--m_checksLeft > 0) {
            m_subscriptionCheck.start();
            return;
        }
        qCWarning(lcAlarmBar) << "not every station's summary was answered; showing the rest";
        break;
    }
    updateAlarmBalk();
}

void AlarmBalkWidget::addToUpdateList(const QRectF &r)
{
    // A redraw already waiting covers this change too, as updateAlarmBalk reads the stations' tags
    // anew.
    if (r.x() == r.y() && !m_redraw.isActive())
        m_redraw.start();
}

void AlarmBalkWidget::updateAlarmBalk()
{
    if (m_serverFed || !m_memory)
        return;
    int best = 0;
    QString bestText;
    QString bestStamp;
    QString bestPriority;
    QString bestName;
    QString bestGroup;
    Counts totals;
    const QStringList keys = m_memory->stationKeys();
    for (const QString &key : keys) {
        if (key.isEmpty())
            continue;
        const StationEntry &entry = m_memory->station(key);
        if (entry.name().isEmpty())
            continue;
        const QString value = m_memory->getTagValue(summaryTag(entry));
        if (value.isEmpty())
            continue;
        const QStringList parts = value.split(QLatin1Char(';'));
        if (parts.size() > TagState + 1) {
            // State 1 at one station beats state 2 at another, whatever their stamps. Stamps are
            // compared as text, which follows time only when they have equal length and the
            // largest unit first.
            const int state = toInt(parts.at(TagState));
            // The lowest state wins (active before dropped before acknowledged), then the
            // latest stamp; an earlier station keeps its place on equal stamps.
            if (state > 0 &&
                (best == 0 || state < best || (state == best && parts.at(TagStamp) > bestStamp))) {
                best = state;
                bestText = parts.at(TagText);
                bestStamp = parts.at(TagStamp);
                bestPriority = parts.at(TagPriority);
                bestName = entry.name();
                bestGroup = entry.groups();
            }
        }
        // The counts are added whatever the station's state, not just for the chosen alarm. They
        // need 9 parts and the alarm only 6, so a tag with 6 to 8 parts can supply the line but no
        // counts.
        if (parts.size() >= TagParts) {
            totals.active += toInt(parts.at(TagActive));
            totals.dropped += toInt(parts.at(TagDropped));
            totals.acknowledged += toInt(parts.at(TagAcknowledged));
        }
    }
    if (best == 0) {
        showAlarm(3, tr("No active alarms"));
        // showAlarm has just recorded 3 for the sake of the icon; with no alarm shown, the state
        // has to read 0.
        m_shownState = 0;
        showCounts({});
        return;
    }
    const ListStamp stamp = ListStamp::fromDigits(bestStamp);
    const QString time = stamp.isValid() ? wallclock::write(stamp.date(), stamp.time(),
                                                            QStringLiteral("dd-MMM-yyyy hh:mm:ss"),
                                                            QLocale())
                                         : QString();
    QStringList line{time};
    if (!bestGroup.isEmpty())
        line.append(bestGroup);
    line << bestName << bestText << priorityText(bestPriority);
    showAlarm(best, line.join(separator));
    showCounts(totals);
}

void AlarmBalkWidget::showAlarm(int state, const QString &line)
{
    m_shownState = iconName(state).isEmpty() ? 0 : state;
    m_ui->alarmIcon->setPixmap(stateIcon(state));
    m_ui->alarmText->setText(line);
}

void AlarmBalkWidget::showCounts(const Counts &counts)
{
    m_counts = counts;
    const QPixmap active = stateIcon(1);
    // stateIcon fixes the width at 16 and this the height: a picture that came out 16 by 12 ends
    // about 21 wide and 16 high.
    const QPixmap dropped = stateIcon(2).scaledToHeight(iconSide, Qt::SmoothTransformation);
    const QPixmap acknowledged = stateIcon(3).scaledToHeight(iconSide, Qt::SmoothTransformation);
    m_ui->nrActAlarms->setPixmap(iconWithCount(active, QString::number(counts.active)));
    m_ui->nrDroppedAlarms->setPixmap(iconWithCount(dropped, QString::number(counts.dropped)));
    m_ui->nrAckedAlarms->setPixmap(
        iconWithCount(acknowledged, QString::number(counts.acknowledged)));
}

// Leaves the pointer in m_tagObjects, so the caller has to overwrite or clear the entry. The tag
// name is taken first because it is read from the object, which is gone at the end.
void AlarmBalkWidget::releaseTagObject(tofObject *object)
{
    QString tag = object->stringSource;
    // "@AA12" becomes "AA12", the form in which buildAlarmBalk added the tag.
    if (tag.startsWith(QLatin1Char('@')))
        tag.remove(0, 1);
    QString tagRef;
    if (m_memory && !tag.isEmpty())
        m_memory->releaseTag(tag, tagRef);
    // Destroying the object takes it off the store's update lists.
    delete object;
}

void AlarmBalkWidget::releaseTagObjects()
{
    for (tofObject *object : qAsConst(m_tagObjects))
        releaseTagObject(object);
    m_tagObjects.clear();
}

// Ends the tag path's pending work as well: a redraw or check still waiting would otherwise fire
// after the clearing. The refresh timer is left alone, so a bar that is already polling goes on.
void AlarmBalkWidget::Clear()
{
    releaseTagObjects();
    m_subscriptionCheck.stop();
    m_redraw.stop();
    if (m_memory)
        m_memory->removeItemFromUpdateList(QLatin1String(updateListName));
    m_ui->alarmText->setStyleSheet(barStyle);
    m_ui->alarmText->setText(QStringLiteral("Er zijn geen alarmen actief"));
    m_ui->alarmIcon->clear();
    m_shownState = 0;
    m_counts = {};
    for (QLabel *counter : {m_ui->nrActAlarms, m_ui->nrDroppedAlarms, m_ui->nrAckedAlarms})
        counter->setText(QStringLiteral("0"));
}

void AlarmBalkWidget::mousePressEvent(QMouseEvent *event)
{
    // Accepted whatever the check below says, so the press does not travel on to the parent
    // widget.
    event->accept();
    // Only a logged-on user with some right on the alarm list: the check with mask 0 tells
    // whether the user has none at all.
    if (event->button() != Qt::LeftButton || !m_memory || m_memory->userLevel() <= 0 ||
        m_memory->hasPrivilege(Privilege::AlarmList, Access::None))
        return;
    DisplayHost::post(m_mainWindow, [](DisplayHost &host) { host.openAlarmList(); });
}

void AlarmBalkWidget::closeEvent(QCloseEvent *event)
{
    // An accepted close also deletes the bar, as the constructor sets WA_DeleteOnClose.
    event->accept();
}

void AlarmBalkWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts come back translated; the bar keeps the alarm it shows.
        const QString line = m_ui->alarmText->text();
        m_ui->retranslateUi(this);
        m_ui->alarmText->setText(line);
    }
    QWidget::changeEvent(event);
}
