// Copyright (c) Vistrel developers
#include "maps/layerwidget.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "ui/indicatorstyle.h"
#include "wire/compression.h"

#include "ui_layerwidget.h"

#include <QCheckBox>

namespace {
// Lets the operator choose the map's layer and the station types shown on it. The constructor just
// stores the link; setServerLink registers the widget and queues the request for types, and
// responseStationTypes turns the answer into check boxes and two maps keyed by type name. Clicking
// a box gathers the stations of the checked types and emits them, while the radio buttons report
// the layer. The box text is the key into both maps, so it must stay equal to the type name.
enum Layer { StatusLayer = 0, DataOkLayer = 1, StationTypesLayer = 2 };
/// Name, label, information, picture and at least one station.
constexpr int minimumTypeFields = 5;
// Counted in the whole record, with the name as field 0; pictureEntry counts after the name has
// been removed.
constexpr int firstStationField = 4;
constexpr int pictureEntry = 2; // in a type's information: label, information, picture
} // namespace

LayerWidget::LayerWidget(QWidget *mapWidget, QObject *tcpClient, DBMemory *dbMemory)
    : QWidget(mapWidget)
    , m_ui(std::make_unique<Ui::LayerWidget>())
    , tcpClient(tcpClient)
    , dbMemory(dbMemory)
{
    m_ui->setupUi(this);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    for (QRadioButton *button : {m_ui->rbStatus, m_ui->rbDataOk, m_ui->rbRain}) {
        // Transparent, with the circle drawn also while the layer is not chosen.
        button->setStyleSheet(indicatorstyle::transparentButton());
        // Switching layers fires this for the button going off as well as the one coming on.
        connect(button, &QRadioButton::toggled, this, &LayerWidget::switchLayer);
    }
}

LayerWidget::~LayerWidget()
{
    // The link is a guarded pointer: if the client is already gone the cast gives null and nothing
    // is unregistered.
    if (auto *client = qobject_cast<TcpClient *>(tcpClient.data()))
        client->unregisterWidget(widgetRef);
}

void LayerWidget::clearTypes()
{
    // Deleted at once, not later, so this must not run from a check box's own signal. No signal
    // tells the map that the types are gone.
    qDeleteAll(m_ui->gbTypes->findChildren<QCheckBox *>());
    m_typeInfo.clear();
    m_typeStations.clear();
}

void LayerWidget::setServerLink(QObject *newLink)
{
    // The reference belongs to the old client, so it is given back before either member is
    // replaced.
    if (auto *client = qobject_cast<TcpClient *>(tcpClient.data()))
        client->unregisterWidget(widgetRef);
    tcpClient = newLink;
    widgetRef = 0;
    // A second link asks for the types again: what the first brought goes, or every type
    // would stand twice.
    clearTypes();
    auto *client = qobject_cast<TcpClient *>(newLink);
    if (!client)
        return;
    widgetRef = client->registerWidget(this);
    if (dbMemory && dbMemory->tarnelDllServer()) {
        // Copied so that the queued call uses this registration's number, even if widgetRef
        // changes before it runs. The client is the call's context, so the call is dropped if the
        // client is destroyed first.
        const qint16 reference = widgetRef;
        QMetaObject::invokeMethod(
            client, [=] { client->requestStationTypes(reference); }, Qt::QueuedConnection);
    }
}

int LayerWidget::activeLayer() const
{
    if (m_ui->rbDataOk->isChecked())
        return DataOkLayer;
    if (m_ui->rbRain->isChecked())
        return StationTypesLayer;
    return StatusLayer;
}

void LayerWidget::switchLayer(bool b)
{
    if (b)
        emit layerChosen(activeLayer());
}

void LayerWidget::setActiveLayer(int iLayer)
{
    // Any of the three may become the chosen one, and its toggled signal would send layerChosen
    // back to the map.
    const QSignalBlocker status(m_ui->rbStatus);
    const QSignalBlocker dataOk(m_ui->rbDataOk);
    const QSignalBlocker rain(m_ui->rbRain);
    QRadioButton *chosen = iLayer == DataOkLayer        ? m_ui->rbDataOk
                           : iLayer == StationTypesLayer ? m_ui->rbRain
                                                         : m_ui->rbStatus;
    chosen->setChecked(true);
}

void LayerWidget::responseStationTypes(qint16 iCompressie, const QByteArray &qbaData)
{
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, qbaData));
    // An empty result ends here without stationTypesReceived, and the types already listed stay.
    if (text.isEmpty())
        return;
    const QStringList records = text.split(QLatin1Char(';'));
    for (const QString &record : records) {
        // "Rain|R|info|pic|S1|S2" stores R, info, pic, S1, S2 as information and S1, S2 as
        // stations. A trailing ";" yields a record of one field, which is skipped.
        const QStringList fields = record.split(QLatin1Char('|'));
        if (fields.size() < minimumTypeFields)
            continue;
        const QString &name = fields.constFirst();
        if (name.isEmpty())
            continue;
        auto *box = new QCheckBox(name, m_ui->gbTypes);
        box->setStyleSheet(indicatorstyle::transparentButton());
        box->setChecked(true);
        connect(box, &QCheckBox::clicked, this, &LayerWidget::typeClicked);
        // Appending means a repeated name keeps its first record in front, where typePicture
        // looks.
        m_typeInfo[name] += fields.mid(1);
        m_typeStations[name] += fields.mid(firstStationField);
        m_ui->verticalLayout_3->addWidget(box);
    }
    // Sent even if every record was skipped.
    emit stationTypesReceived();
}

QStringList LayerWidget::visibleStations() const
{
    QStringList stations;
    const auto boxes = m_ui->gbTypes->findChildren<QCheckBox *>();
    for (const QCheckBox *box : boxes) {
        // Boxes are read afresh on each call, so the result follows their present state; a name
        // without stations adds nothing.
        if (box->isChecked() && !box->text().isEmpty())
            stations += m_typeStations.value(box->text());
    }
    return stations;
}

void LayerWidget::typeClicked(bool b)
{
    Q_UNUSED(b)
    emit stationsChosen(visibleStations());
}

QString LayerWidget::typePicture(const QString &type) const
{
    // Both lookups fall back to an empty value, so an unknown type needs no check. For R, info,
    // pic, S1 this gives pic.
    return m_typeInfo.value(type).value(pictureEntry);
}

void LayerWidget::responseDatabaseFile(qint16 iCompressie, const QString &fileName,
                                       const QByteArray &ba)
{
    Q_UNUSED(iCompressie)
    Q_UNUSED(fileName)
    Q_UNUSED(ba)
}
