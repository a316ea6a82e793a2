// Copyright (c) Vistrel developers
#include "stations/linkgadget.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "pictures/tof/tofobject.h"
#include "stations/livestatusobjects.h"
#include "stations/logging.h"
#include "stations/panelsupport.h"
#include "stations/qgraphicstextitemsized.h"
#include "stations/stationinfocache.h"
#include "ui_linkgadget.h"
#include "wire/compression.h"

#include <QGraphicsScene>
#include <QLinearGradient>
#include <QTextBlockFormat>
#include <QTextCursor>

namespace {
// Draws a station and its linked stations as coloured boxes joined by lines. A new station clears
// everything and sends a request; the answer fills the two station lists, the status map and the
// live objects, and drawStationInfo() builds the scene from these. When a live tag changes,
// addToUpdateList() reads that one station's status again and redraws. The scene holds no state of
// its own and is rebuilt on every draw. m_station must be set before the request, because an
// answer for another number is dropped.
constexpr int sceneSide = 180;
constexpr int smallestWidth = 170;
constexpr int smallestHeight = 40;
constexpr int arrowLength = 4;
// The node layout, in scene pixels.
constexpr int margin = 10;
constexpr int gridColumns = 3;
constexpr int boxInset = 20;
constexpr int rowInset = 16;
constexpr int top = 20;
constexpr int shadowOffset = 2;
constexpr int currentColumn = 1;
constexpr int rightColumn = 2;
constexpr int boldWeight = 75;
const QColor running(0, 255, 0);
const QColor alarmed(255, 0, 0);
const QColor quiet(235, 235, 235);

bool isDigitsOnly(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

/// Station texts as keys: "012" and "12" are one station.
QString keyOf(const QString &station)
{
    return isDigitsOnly(station) ? QString::number(station.toInt(nullptr, 10)) : station;
}

// Text that is no number converts to 0 and so counts as not positive.
bool isPositive(const QString &value)
{
    return value.toDouble() > 0.0;
}

// A running pump takes precedence over alarms: status 3, with both bits set, gives green.
QColor statusColour(int status)
{
    if (status & LinkGadget::PumpRunning)
        return running;
    if (status & LinkGadget::ActiveAlarms)
        return alarmed;
    return quiet;
}

QBrush linkedBoxBrush(const QColor &colour)
{
    // Both points lie above and left of every box, so the padding fills the box with the
    // colour: the gradient is kept as the boxes have always been drawn.
    QLinearGradient gradient(QPointF(0.2, 0.187955), QPointF(0.0454545, 0.04));
    // The boxes are added with scene coordinates in their rectangles, so they lie before the
    // gradient's start point, where padding repeats the colour of the first stop.
    gradient.setSpread(QGradient::PadSpread);
    gradient.setColorAt(0.0170455, colour);
    gradient.setColorAt(1.0, Qt::white);
    return QBrush(gradient);
}
} // namespace

// m_station already holds the station here, so updateStationInfo() would see no change and return;
// the request is therefore sent directly. The scene has to exist before clearStationInfo(), which
// empties it.
LinkGadget::LinkGadget(TcpClient *client, DBMemory *memory, const QString &station,
                       qint16 compression, QWidget *parent)
    : StationGadget(client, memory, compression, parent)
    , m_ui(std::make_unique<Ui::LinkGadget>())
    , m_station(station)
    , m_objects(std::make_unique<LiveStatusObjects>(this, memory, QLatin1String(updateListName)))
{
    m_ui->setupUi(this);
    m_scene = new QGraphicsScene(0, 0, sceneSide, sceneSide, this);
    m_ui->graphicsView->setScene(m_scene);
    clearStationInfo();
    requestLink(station);
}

LinkGadget::~LinkGadget()
{
    releaseStationObjects();
}

QSize LinkGadget::sizeHint() const
{
    return m_ui->graphicsView->sizeHint();
}

QSize LinkGadget::minimumSizeHint() const
{
    return {smallestWidth, smallestHeight};
}

QPolygonF LinkGadget::arrowHead(const QPoint &tip)
{
    // For tip (50, 30) the corners are (46, 26) and (46, 34); the tip is repeated at the end to
    // close the outline.
    return QPolygonF({tip, QPointF(tip.x() - arrowLength, tip.y() - arrowLength),
                      QPointF(tip.x() - arrowLength, tip.y() + arrowLength), tip});
}

QStringList LinkGadget::liveTags(int station)
{
    const QString number =
        QStringLiteral("%1").arg(station, panelsupport::stationDigits, 10, QLatin1Char('0'));
    // The alarm total is filed under "COM" with the station number in the middle, whereas the pump
    // tags start with the number itself.
    return {QStringLiteral("COM.%1.ALTVTOT").arg(number), number + QLatin1String(".P1RUN"),
            number + QLatin1String(".P2RUN")};
}

int LinkGadget::stationStatus(const QString &station) const
{
    if (!store())
        return 0;
    const StationEntry entry = store()->station(station);
    // The store's entry counts only if it carries the number asked for; otherwise the station is
    // treated as unknown.
    if (station.toInt(nullptr, 10) != entry.numberValue())
        return 0;
    // Resolves a field to its tag and then to its value. The flag is reset first because an
    // unresolved tag skips getTagValue(), and the result of the previous field would otherwise
    // remain in it.
    const auto liveValue = [this, &entry](const char *field, bool *valid) {
        const QString tag = store()->tagForTagRef(entry.fieldTag(QLatin1String(field)));
        *valid = false;
        return tag.isEmpty() ? QString() : store()->getTagValue(tag, valid);
    };
    bool valid = false;
    const QString alarms = liveValue("ALTVTOT", &valid);
    int status = valid && isPositive(alarms) ? ActiveAlarms : 0;
    // One running pump is enough. An alarm total of 3 with P2RUN at 1 gives ActiveAlarms |
    // PumpRunning, which is 3.
    for (const char *pump : {"P1RUN", "P2RUN"}) {
        const QString value = liveValue(pump, &valid);
        if (valid && isPositive(value))
            status |= PumpRunning;
    }
    return status;
}

void LinkGadget::requestLink(const QString &station)
{
    // The values are read beforehand so that the lambda carries copies of them and not the gadget.
    const qint16 reference = widgetRef();
    const quint16 number = quint16(station.toInt(nullptr, 10));
    const qint16 packing = compression();
    panelsupport::request(
        link(), [=](TcpClient &client) { client.requestStationLink(reference, number, packing); });
}

void LinkGadget::updateStationInfo(const QString &lokRef)
{
    // Compared as numbers, so "012" and "12" are the same station. Empty text counts as 0, which
    // means that an empty station is not requested while none is set.
    if (lokRef.toInt(nullptr, 10) == m_station.toInt(nullptr, 10))
        return;
    m_station = lokRef;
    clearStationInfo();
    requestLink(lokRef);
}

// Leaves m_station alone: after a clear, the same station is requested again only once
// resetStationNumber() has been called.
void LinkGadget::clearStationInfo()
{
    m_scene->clear();
    m_status.clear();
    m_right.clear();
    m_left.clear();
    releaseStationObjects();
}

void LinkGadget::resetStationNumber()
{
    m_station.clear();
}

void LinkGadget::releaseStationObjects()
{
    m_objects->release();
}

void LinkGadget::responseStationLink(qint16 iCompressie, const QByteArray &baDesc)
{
    // Status and live objects both come from the store, so without it the answer cannot be used.
    if (baDesc.isEmpty() || !store())
        return;
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baDesc));
    if (text.isEmpty())
        return;
    // "12;13|14;11" means station 12 with 13 and 14 on the right and 11 on the left.
    const QStringList parts = text.split(QLatin1Char(';'));
    const QString current = parts.at(0);
    // The answer to a station asked for before the gadget moved on would draw the wrong one.
    if (current.toInt(nullptr, 10) != m_station.toInt(nullptr, 10)) {
        qCDebug(lcStationPanels) << "link answer for another station dropped";
        return;
    }
    // An answer may lack the second or third part, and the lists of an earlier answer would then
    // remain.
    m_right.clear();
    m_left.clear();
    // The number is the same, but from here on the box shows the station as the answer spells it.
    m_station = current;
    m_status.insert(keyOf(current), stationStatus(current));
    if (current.toInt(nullptr, 10) > 0)
        makeStationObject(current);
    if (parts.size() > 1)
        addLinkedStations(parts.at(1), m_right);
    if (parts.size() > 2)
        addLinkedStations(parts.at(2), m_left);
    drawStationInfo();
}

void LinkGadget::addLinkedStations(const QString &part, QStringList &stations)
{
    // Splitting an empty part yields one empty string; it gets no object here and no box in
    // drawStationInfo(). Other text that is no number does get a box, which is grey because it has
    // no status.
    stations = part.split(QLatin1Char('|'));
    for (const QString &station : qAsConst(stations)) {
        if (!isDigitsOnly(station))
            continue;
        makeStationObject(station);
        m_status.insert(keyOf(station), stationStatus(station));
    }
}

void LinkGadget::makeStationObject(const QString &station)
{
    m_objects->followChanges(keyOf(station), station.toInt(nullptr, 10),
                             liveTags(station.toInt(nullptr, 10)));
}

void LinkGadget::addToUpdateList(const QRectF &r)
{
    // The store's notice identifies the station by the rectangle of its object; a rectangle that
    // belongs to none is ignored.
    const QString key = m_objects->keyOf(r);
    if (key.isEmpty())
        return;
    m_status.insert(key, stationStatus(key));
    drawStationInfo();
}

void LinkGadget::resizeEvent(QResizeEvent *event)
{
    // The scene rectangle has to be set before drawing, since drawNode() derives all its sizes
    // from the width.
    m_scene->setSceneRect(m_ui->graphicsView->geometry());
    drawStationInfo();
    QWidget::resizeEvent(event);
}

void LinkGadget::drawStationInfo()
{
    if (!m_ui->graphicsView->scene())
        return;
    // This deletes the items as well, so no pointer to a box or label may be kept from one draw to
    // the next.
    m_scene->clear();
    drawNode(0, currentColumn, m_station, m_status.value(keyOf(m_station)));
    int row = 0;
    for (const QString &station : qAsConst(m_left)) {
        // The row advances only for stations that are drawn, so empty entries leave no gaps.
        if (!station.isEmpty())
            drawNode(row++, 0, station, m_status.value(keyOf(station)));
    }
    row = 0;
    for (const QString &station : qAsConst(m_right)) {
        if (!station.isEmpty())
            drawNode(row++, rightColumn, station, m_status.value(keyOf(station)));
    }
}

void LinkGadget::drawNode(int row, int column, const QString &station, int status)
{
    // With a width of 180 a column is (180 - 10 - 1) / 3 = 56, a box 36 and a row step 40. The
    // boxes then start at x = 10, 66 and 122, the first row at y = 20 and the second at y = 60.
    const int width = int(m_scene->sceneRect().width());
    const int columnWidth = (width - margin - 1) / gridColumns;
    const int box = columnWidth - boxInset;
    const int rowStep = columnWidth - rowInset;
    const int halfBox = box / 2;
    const int x0 = columnWidth * column + margin;
    const int y0 = rowStep * row + top;
    const int firstRowMiddle = halfBox + top;
    const QPen outline(QBrush(Qt::black, Qt::SolidPattern), 1, Qt::SolidLine, Qt::SquareCap,
                       Qt::BevelJoin);
    const QPen line;
    const QBrush black(Qt::black, Qt::SolidPattern);
    const bool current = row == 0 && column == currentColumn;

    // The shadow is added before the box, because items added later lie on top and the box must
    // cover all but its edge.
    m_scene->addRect(x0 + shadowOffset, y0 + shadowOffset, box, box, outline, black);
    const QColor colour = statusColour(status);
    m_scene->addRect(x0, y0, box, box, outline,
                     current ? QBrush(colour, Qt::SolidPattern) : linkedBoxBrush(colour));

    auto *label = new QGraphicsTextItemSized;
    label->setPlainText(station);
    // The block alignment centres within the text width only.
    label->setTextWidth(box);
    // textCursor() returns a copy, which is set back below once its selection is cleared, so that
    // the label does not show its text as selected.
    QTextCursor cursor = label->textCursor();
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    cursor.mergeBlockFormat(centred);
    cursor.clearSelection();
    label->setTextCursor(cursor);
    label->setRect(x0 + shadowOffset, y0 + shadowOffset, x0 + box + shadowOffset,
                   y0 + box + shadowOffset);
    label->setToolTip(toolTipOf(station));
    if (current) {
        QFont font = label->font();
        font.setWeight(boldWeight);
        label->setFont(font);
    }
    m_scene->addItem(label);

    // In the first row the left and middle boxes draw the arrow to their right neighbour. At width
    // 180 the left one runs from x = 46 to the middle box at x = 66, at y = 38.
    if (row == 0 && column != rightColumn) {
        const QPoint tip((column + 1) * columnWidth + margin, firstRowMiddle);
        m_scene->addLine(x0 + box, firstRowMiddle, tip.x(), tip.y(), line);
        m_scene->addPolygon(arrowHead(tip), outline, black);
    } else if (row > 0 && column == 0) {
        // Lower left boxes have no arrow head of their own: the line goes to x = 56 and up to y =
        // 38, where it joins the arrow of the first row.
        m_scene->addLine(x0 + box, y0 + halfBox, columnWidth, y0 + halfBox, line);
        m_scene->addLine(columnWidth, y0 + halfBox, columnWidth, firstRowMiddle, line);
    } else if (row > 0 && column == rightColumn) {
        // Lower right boxes branch off at x = 112 from the line that leaves the middle box, and
        // each gets its own head at its left edge.
        const int joint = rightColumn * columnWidth;
        m_scene->addLine(x0, y0 + halfBox, joint, y0 + halfBox, line);
        m_scene->addLine(joint, y0 + halfBox, joint, firstRowMiddle, line);
        m_scene->addPolygon(arrowHead(QPoint(x0, y0 + halfBox)), outline, black);
    }
}

QString LinkGadget::toolTipOf(const QString &station) const
{
    // Text that is no number is not looked up; it serves as the tool tip itself, as does a station
    // without an entry.
    const StationEntry *entry =
        isDigitsOnly(station) ? StationInfoCache::entry(store(), station) : nullptr;
    if (!entry)
        return station;
    return QString::number(entry->referenceNumber()) + QLatin1Char('\n') + entry->name();
}
