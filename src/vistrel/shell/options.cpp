// Copyright (c) Vistrel developers
#include "shell/options.h"

#include "ui_options.h"

#include "data/dbmemory.h"
#include "data/privileges.h"
#include "geomap/geoserviceprovider.h"
#include "host/iconsizehandle.h"
#include "host/overviewmaphandle.h"
#include "shell/connectiontest.h"
#include "shell/displaysettings.h"
#include "ui/fieldtable.h"
#include "shell/logging.h"
#include "shell/mainwindow.h"
#include "ui/dialogkeys.h"
#include "shell/parser.h"
#include "shell/wmscapabilities.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QQueue>
#include <QSpinBox>
#include <QToolBar>

#include <algorithm>
#include <limits>

namespace {
// Lets the user edit the display settings and applies them to the running main window. The
// constructor fills the pick lists, then readSettings() copies the settings into the controls and
// remembers what the lossy ones show. Every edit of a typed field runs the rules of typedFields()
// again, which enables or disables Ok. accept() repeats that check and tests the user's right
// before applySettings() writes the settings, switches proxy and map, saves and resizes icons.
// Connection tests and the WMS layer fetch run asynchronously beside this and end in their own
// slots.
enum Page { ConnectionPage, GeneralPage, MaintenancePage, LumaExportPage, WmsPage, WmsTiledPage };
// Row numbers of the icon size pick box. They must follow the order in which the constructor adds
// its three entries, because readSettings() and writeSettings() translate between row and pixels
// through them.
enum IconSizeItem { DefaultIconSize, IconSize32, IconSize64 };
constexpr int smallIcons = 32;
constexpr int largeIcons = 64;
/// The tool bars' size when the settings name none (pixels).
constexpr int defaultToolBarIcons = 24;
// The statusIconStyle value for the balloon button. Style 1 selects the status icon button, and
// other values show as the default button.
constexpr int ballonIconStyle = 2;
constexpr int otherMaintenanceTool = 1;
constexpr int largestCompression = 9;
constexpr int smallestCompression = -1;

/// The tool bars that take the icon size; the Info bar keeps its own.
constexpr MainWindow::ToolBar sizedToolBars[] = {
    MainWindow::ToolBar::Main, MainWindow::ToolBar::Window, MainWindow::ToolBar::Navigation,
    MainWindow::ToolBar::Tools, MainWindow::ToolBar::Settings};

/// A layer list as the settings hold it: one name a line becomes names separated by "|", and
/// the payload separators inside a name become "_".
QString storedLayers(QString text)
{
    // The separators inside names go first. In the other order the "|" just put in for a line
    // break would itself become "_". Example: the lines "a;b" and "c|d" become "a_b|c_d".
    text.replace(QLatin1Char(';'), QLatin1Char('_')).replace(QLatin1Char('|'), QLatin1Char('_'));
    return text.replace(QLatin1Char('\n'), QLatin1Char('|'));
}

// Undoes the joining of storedLayers(): "a|b" shows as two lines. A "_" that replaced a separator
// stays, since nothing tells it from one the user typed.
QString shownLayers(QString layers)
{
    return layers.replace(QLatin1Char('|'), QLatin1Char('\n'));
}

/// The settings hold a box with commas, as the map reads it; the file holds "|" (older
/// windows may have left it in memory).
QString shownBox(QString box)
{
    return box.replace(QLatin1Char('|'), QLatin1Char(','));
}

/// What a control shows: a pick box's entry, a button's check, a spin box's value, a text.
QVariant shownValue(const QWidget *control)
{
    // Radio buttons and check boxes both arrive at the QAbstractButton branch. A control of
    // another kind gives an invalid value, so a new kind added to the list in readSettings() needs
    // a branch here before changed() can notice its edits.
    if (const auto *box = qobject_cast<const QComboBox *>(control))
        return box->currentIndex();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isChecked();
    if (const auto *spin = qobject_cast<const QSpinBox *>(control))
        return spin->value();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(control))
        return text->toPlainText();
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    return {};
}

/// The number the field holds when it is a whole number from `minimum` to `maximum`.
bool fieldNumber(const QString &text, int minimum, int maximum, int *value)
{
    // Surrounding blanks are accepted, other text is not: " 80 " gives 80, "80a" fails. On failure
    // `value` is left untouched, and so the callers below set it to 0 first.
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < minimum || number > maximum)
        return false;
    *value = number;
    return true;
}

/// The field's port; 0 when it holds none.
quint16 portNumber(const QString &text)
{
    // A number outside the port range gives 0 and does not wrap: "70000" is refused by the limit,
    // where a bare cast to quint16 would have made it 4464.
    int value = 0;
    fieldNumber(text, 0, std::numeric_limits<quint16>::max(), &value);
    return quint16(value);
}

/// The field's number; 0 when it holds none.
int numberOf(const QString &text)
{
    int value = 0;
    fieldNumber(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &value);
    return value;
}

// Routes both outcomes of a socket's connection attempt to the dialog. The lambda drops the error
// code because the failed slots take no argument, and the dialog is its context object, so the
// connection ends with the dialog.
void connectTest(QTcpSocket &socket, Options *dialog, void (Options::*connected)(),
                 void (Options::*failed)())
{
    QObject::connect(&socket, &QTcpSocket::connected, dialog, connected);
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, dialog,
                     [dialog, failed](QAbstractSocket::SocketError) { (dialog->*failed)(); });
}
} // namespace

// Offers the map services installed on this machine. The other constructor takes the list from its
// caller.
Options::Options(MainWindow *mainWindow)
    : Options(mainWindow, GeoServiceProvider::availableServiceProviders())
{}

// The order matters. The fixed pages are added before buildProviderTable() appends the WMS rows,
// and the pick boxes are filled before readSettings() selects entries in them. The text signals
// are connected after that, so filling the fields does not run the whole check once per field.
Options::Options(MainWindow *mainWindow, const QStringList &providers)
    : QDialog(mainWindow)
    , m_ui(std::make_unique<Ui::Options>())
    , m_mainWindow(mainWindow)
{
    m_ui->setupUi(this);
    // The fetch error may quote a WMS server's own text.
    m_ui->lblFetchError->setTextFormat(Qt::PlainText);
    addPages();
    m_ui->iconSize->addItems({tr("Default"), tr("32 x 32"), tr("64 x 64")});
    m_ui->cbProxyType->addItem(tr("Socks5"), int(QNetworkProxy::Socks5Proxy));
    m_ui->cbProxyType->addItem(tr("Http"), int(QNetworkProxy::HttpProxy));
    m_ui->cbProxyType->addItem(tr("Http Caching"), int(QNetworkProxy::HttpCachingProxy));
    m_ui->cbProxyType->addItem(tr("Ftp Caching"), int(QNetworkProxy::FtpCachingProxy));
    // Http is the preset for a dialog without a main window. With one, readSettings() selects the
    // stored type afterwards.
    m_ui->cbProxyType->setCurrentIndex(m_ui->cbProxyType->findData(int(QNetworkProxy::HttpProxy)));
    buildProviderTable(providers);
    m_ui->gbRDD->setEnabled(m_ui->cbUseRDD->isChecked());

    // Without a main window the controls keep their form values, and the buttons for fetching
    // layers and clearing the cache stay unconnected. accept() then just closes the dialog.
    if (m_mainWindow) {
        readSettings(m_mainWindow->settings());
        m_ui->cbUseCache->setChecked(m_mainWindow->dataStore().useCache());
        connect(m_ui->fetchLayers, &QPushButton::clicked, this, &Options::fetchWMSLayers);
        connect(m_ui->cbUseRDD, &QCheckBox::toggled, m_ui->gbRDD, &QWidget::setEnabled);
        connect(m_ui->pbClearCache, &QPushButton::clicked, m_mainWindow, &MainWindow::clearCache);
    }
    connect(m_ui->pbUseCurrentCoords, &QPushButton::clicked, this, &Options::useCurrentCoords);
    connect(m_ui->testConnection, &QPushButton::clicked, this, &Options::checkConnection);
    connect(m_ui->testRDDConnection, &QPushButton::clicked, this, &Options::RDDCheckConnection);
    connectTest(m_serverSocket, this, &Options::connectionOK, &Options::connectionError);
    connectTest(m_alternateSocket, this, &Options::RDDConnectionOK, &Options::RDDConnectionError);
    // The table mixes line edits, multi-line edits and spin boxes, and each kind reports typing
    // differently. A widget of a further kind is watched only if it contains a line edit.
    for (const fieldtable::Field &typed : typedFields()) {
        if (auto *edit = qobject_cast<QLineEdit *>(typed.widget))
            connect(edit, &QLineEdit::textChanged, this, &Options::updateOkButton);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(typed.widget))
            connect(text, &QPlainTextEdit::textChanged, this, &Options::updateOkButton);
        // A spin box tells no change while its text is no number, such as when cleared.
        else if (auto *box = typed.widget->findChild<QLineEdit *>())
            connect(box, &QLineEdit::textChanged, this, &Options::updateOkButton);
    }
    // The connections above react to later edits only, so the values just loaded need this first
    // check to set the Ok button and the note.
    updateOkButton();
    dialogkeys::setUp(this, m_ui->buttonBox->button(QDialogButtonBox::Ok));
}

Options::~Options() = default;

void Options::addPages()
{
    // These four rows must keep the order of the first Page values. The two WMS rows come later
    // from buildProviderTable(), at the end, so that they match WmsPage and WmsTiledPage.
    m_ui->listWidget->addItems(
        {tr("TCPIP Connection"), tr("General"), tr("Maintenance Tool"), tr("Luma Export")});
    m_ui->listWidget->setCurrentRow(ConnectionPage);
}

void Options::buildProviderTable(const QStringList &providers)
{
    const std::pair<const char *, QString> known[] = {
        {"nokia", tr("Ovi Map")},
        {"openstreetmap", tr("Open Street Map")},
        {"wmsTiled", tr("WMS Tiled Map")},
        {"wms", tr("WMS Map")},
    };
    // Known services are matched in any case but stored under the spelling of the table: "WMS"
    // gets the key "wms". The exact lookups of "wms" and "wmsTiled" below depend on this. An
    // unknown service keeps its own id as both key and label.
    for (const QString &provider : providers) {
        const auto match = std::find_if(std::begin(known), std::end(known), [&provider](auto &k) {
            return provider.compare(QLatin1String(k.first), Qt::CaseInsensitive) == 0;
        });
        if (match == std::end(known))
            m_providers.insert(provider, provider);
        else
            m_providers.insert(QLatin1String(match->first), match->second);
    }
    // Each entry shows the label and carries the id as its data. readSettings() finds the stored
    // service by that data, while selectedMapProvider() goes back from the label.
    for (auto it = m_providers.cbegin(); it != m_providers.cend(); ++it) {
        if (!it.value().isEmpty())
            m_ui->cbMapType->addItem(it.value(), it.key());
    }

    const bool wms = m_providers.contains(QStringLiteral("wms"));
    const bool wmsTiled = m_providers.contains(QStringLiteral("wmsTiled"));
    m_ui->wms_page->setEnabled(wms);
    m_ui->wmsTiled_page->setEnabled(wmsTiled);
    // One installed WMS service is enough to get both rows, with the page of the absent one
    // disabled. With neither, no row is added and both pages are hidden.
    if (!wms && !wmsTiled) {
        m_ui->wms_page->hide();
        m_ui->wmsTiled_page->hide();
        return;
    }
    m_ui->listWidget->addItems({tr("WMS"), tr("WMS Tiled")});
}

// Turns the label in the pick box back into the service id, for example "WMS Map" (untranslated)
// into "wms". Text that matches no label is returned as it is; an empty pick box gives an empty
// string, which applySettings() takes as "keep the present service".
QString Options::selectedMapProvider() const
{
    const QString shown = m_ui->cbMapType->currentText();
    for (auto it = m_providers.cbegin(); it != m_providers.cend(); ++it) {
        if (it.value() == shown)
            return it.key();
    }
    return shown;
}

// Copies the settings into the controls and finally records what the lossy ones show. The pick
// boxes must already be filled, or the stored map service and proxy type would find no entry.
void Options::readSettings(const DisplaySettings &settings)
{
    m_ui->IPAddress->setText(settings.tcpipAddress);
    m_ui->IPPort->setText(QString::number(settings.tcpipPort));
    m_ui->Compressie->setText(QString::number(settings.compression));
    // A size without an entry shows as Default. A stored 48 therefore looks like Default, yet it
    // remains 48 on saving unless the user picks another entry, because writeSettings() asks
    // changed() first.
    m_ui->iconSize->setCurrentIndex(settings.iconSize == largeIcons   ? IconSize64
                                    : settings.iconSize == smallIcons ? IconSize32
                                                                      : DefaultIconSize);
    m_ui->leWebAddress->setText(settings.mtWebAddress);
    // Every number but 1 shows as the second button. Such a number survives saving as long as
    // neither button changes.
    if (settings.maintenanceTool == otherMaintenanceTool)
        m_ui->otherButton->setChecked(true);
    else
        m_ui->feltrixButton->setChecked(true);
    if (settings.useStdReportModule)
        m_ui->rbStandardReportModule->setChecked(true);
    else
        m_ui->rbAdvancedReportModule->setChecked(true);
    m_ui->cbMovingReport->setChecked(settings.movingReport);
    m_ui->cbMovingGraph->setChecked(settings.movingGraph);
    m_ui->cbQtGraphModule->setChecked(settings.qtGraphModule);
    m_ui->cbRememberLastUser->setChecked(settings.rememberLastUser);
    m_ui->cbShowUser->setChecked(settings.showUser);
    m_ui->leWeatherInfoWebAddress->setText(settings.weatherInfoWebAddress);

    // The stored id may differ in case from the installed one ("WMS").
    int mapType = -1;
    for (int i = 0; i < m_ui->cbMapType->count() && mapType < 0; ++i) {
        if (m_ui->cbMapType->itemData(i).toString().compare(settings.mapType,
                                                            Qt::CaseInsensitive) == 0)
            mapType = i;
    }
    // The fallback is found by its translated label, so it must be the same tr() text as in
    // buildProviderTable(). When that service is not installed either, the pick box stays on its
    // current entry.
    if (mapType < 0)
        mapType = m_ui->cbMapType->findText(tr("Ovi Map"));
    if (mapType >= 0)
        m_ui->cbMapType->setCurrentIndex(mapType);

    m_ui->leLatitude->setText(settings.mapDefaultLatitude);
    m_ui->leLongitude->setText(settings.mapDefaultLongitude);
    // A spin box clamps the value to its own range. The snapshot below is taken from the clamped
    // value, so a stored zoom level outside the range is not overwritten unless the user changes
    // the box.
    m_ui->sbZoomLevel->setValue(settings.mapDefaultZoomLevel);
    if (settings.statusIconStyle == 1)
        m_ui->rbStatusIcon->setChecked(true);
    else if (settings.statusIconStyle == ballonIconStyle)
        m_ui->rbBalloonIcon->setChecked(true);
    else
        m_ui->rbDefaultIcon->setChecked(true);

    m_ui->leWMSBoundingBox->setText(shownBox(settings.wmsBoundingBox));
    m_ui->leWMSHost->setText(settings.wmsHost);
    m_ui->leWMSSLD->setText(settings.wmsSld);
    m_ui->leWMSVersion->setText(settings.wmsVersion);
    m_ui->leWMSFormat->setText(settings.wmsFormat);
    m_ui->leWMSSRS->setText(settings.wmsSrs);
    m_ui->leWMSExceptions->setText(settings.wmsExceptions);
    m_ui->leWMSStyle->setText(settings.wmsStyle);
    m_ui->leWMSService->setText(settings.wmsService);
    m_ui->leWMSDefaultLayer->setText(settings.wmsDefaultLayer);
    m_ui->teWMSLayers->setPlainText(shownLayers(settings.wmsLayers));

    m_ui->leWMSTBoundingBox->setText(shownBox(settings.wmstBoundingBox));
    m_ui->leWMSTHost->setText(settings.wmstHost);
    m_ui->leWMSTSLD->setText(settings.wmstSld);
    m_ui->leWMSTVersion->setText(settings.wmstVersion);
    m_ui->leWMSTFormat->setText(settings.wmstFormat);
    m_ui->leWMSTSRS->setText(settings.wmstSrs);
    m_ui->leWMSTExceptions->setText(settings.wmstExceptions);
    m_ui->leWMSTStyle->setText(settings.wmstStyle);
    m_ui->leWMSTService->setText(settings.wmstService);
    m_ui->leWMSTTileMatrixSet->setText(settings.wmstTileMatrixSet);
    m_ui->teWMSTLayers->setPlainText(shownLayers(settings.wmstLayers));

    m_ui->leLumaExportWebAddress->setText(settings.lumaExportWebAddress);
    m_ui->leRDDPort->setText(QString::number(settings.alternateTcpipPort));
    m_ui->leRDDIPAddress->setText(settings.alternateTcpipAddress);
    m_ui->cbUseRDD->setChecked(settings.useRedundancy);
    // Set directly because the check box's toggled signal is connected only after the constructor
    // has called this method, and it would not fire anyway when the check stays the same.
    m_ui->gbRDD->setEnabled(settings.useRedundancy);

    // A stored type without an entry, such as QNetworkProxy::NoProxy, shows as Http. The snapshot
    // then holds the Http row, so saving without touching the box leaves the stored type alone.
    const int proxyType = m_ui->cbProxyType->findData(int(settings.proxyType));
    m_ui->cbProxyType->setCurrentIndex(
        proxyType >= 0 ? proxyType : m_ui->cbProxyType->findData(int(QNetworkProxy::HttpProxy)));
    m_ui->sbProxyPort->setValue(settings.proxyPort);
    m_ui->leProxyHost->setText(settings.proxyHostName);
    m_ui->leProxyUserName->setText(settings.proxyUsername);
    m_ui->leProxyPassword->setText(settings.proxyPassword);
    m_ui->gbEnableProxy->setChecked(settings.proxyEnabled);

    // The snapshot has to follow the last setter, or changed() would take the loading itself for
    // an edit. It lists the controls that cannot show every stored value exactly or whose text is
    // converted on saving. A further control of that sort must be added here and guarded in
    // writeSettings().
    m_shown.clear();
    const Ui::Options &ui = *m_ui;
    for (const QWidget *control : std::initializer_list<const QWidget *>{
             ui.iconSize, ui.otherButton, ui.feltrixButton, ui.cbMapType, ui.sbZoomLevel,
             ui.rbStatusIcon, ui.rbBalloonIcon, ui.rbDefaultIcon, ui.teWMSLayers,
             ui.leWMSDefaultLayer, ui.teWMSTLayers, ui.cbProxyType, ui.sbProxyPort})
        m_shown.insert(control, shownValue(control));
}

// Compares with the display at loading time, not with the stored setting. Picking another entry
// and then going back therefore counts as unchanged.
bool Options::changed(const QWidget *control) const
{
    return shownValue(control) != m_shown.value(control);
}

// Most texts and check boxes are written straight back. Controls that may show less than the
// setting holds are written only after an edit, so that opening the dialog and pressing Ok does
// not replace values it could not display.
void Options::writeSettings(DisplaySettings &settings) const
{
    settings.tcpipAddress = m_ui->IPAddress->text();
    // By the time accept() gets here, typedFields() has limited the port to 0 to 65535 and the
    // compression to -1 to 9, so these casts cut nothing off. Text that is no whole number would
    // be written as 0.
    settings.tcpipPort = quint16(numberOf(m_ui->IPPort->text()));
    settings.compression = qint16(numberOf(m_ui->Compressie->text()));
    const int iconItem = m_ui->iconSize->currentIndex();
    // Default is stored as 0, not as a pixel size. applySettings() turns the 0 into 24 pixels for
    // the tool bars.
    if (changed(m_ui->iconSize))
        settings.iconSize = iconItem == IconSize32   ? smallIcons
                            : iconItem == IconSize64 ? largeIcons
                                                     : 0;
    settings.mtWebAddress = m_ui->leWebAddress->text();
    // Both buttons are compared, so a change is noticed whichever of the two it shows on.
    if (changed(m_ui->otherButton) || changed(m_ui->feltrixButton))
        settings.maintenanceTool = m_ui->otherButton->isChecked() ? otherMaintenanceTool : 0;
    settings.lumaExportWebAddress = m_ui->leLumaExportWebAddress->text();
    settings.weatherInfoWebAddress = m_ui->leWeatherInfoWebAddress->text();
    settings.useStdReportModule = m_ui->rbStandardReportModule->isChecked();
    settings.rememberLastUser = m_ui->cbRememberLastUser->isChecked();
    settings.movingReport = m_ui->cbMovingReport->isChecked();
    settings.movingGraph = m_ui->cbMovingGraph->isChecked();
    settings.qtGraphModule = m_ui->cbQtGraphModule->isChecked();
    // A typed coordinate is kept as the map reads it, with a point ("52,1" as 52.1); one left
    // as it was stays as stored.
    const auto coordinate = [](const QString &typed, const QString &stored) {
        // The comparison is with the stored text itself, so an unedited coordinate skips the
        // conversion and keeps its exact spelling.
        return typed == stored ? stored : fieldcheck::decimalText(typed);
    };
    settings.mapDefaultLatitude = coordinate(m_ui->leLatitude->text(), settings.mapDefaultLatitude);
    settings.mapDefaultLongitude =
        coordinate(m_ui->leLongitude->text(), settings.mapDefaultLongitude);
    if (changed(m_ui->sbZoomLevel))
        settings.mapDefaultZoomLevel = m_ui->sbZoomLevel->value();
    if (changed(m_ui->rbStatusIcon) || changed(m_ui->rbBalloonIcon) || changed(m_ui->rbDefaultIcon))
        settings.statusIconStyle = m_ui->rbStatusIcon->isChecked()    ? 1
                                   : m_ui->rbBalloonIcon->isChecked() ? ballonIconStyle
                                                                      : 0;
    settings.showUser = m_ui->cbShowUser->isChecked();

    // Written as shown, without a changed() guard: a box that was held with "|" is stored with
    // commas from now on.
    settings.wmsBoundingBox = m_ui->leWMSBoundingBox->text();
    settings.wmsHost = m_ui->leWMSHost->text();
    settings.wmsSld = m_ui->leWMSSLD->text();
    settings.wmsVersion = m_ui->leWMSVersion->text();
    settings.wmsFormat = m_ui->leWMSFormat->text();
    settings.wmsSrs = m_ui->leWMSSRS->text();
    settings.wmsExceptions = m_ui->leWMSExceptions->text();
    settings.wmsStyle = m_ui->leWMSStyle->text();
    settings.wmsService = m_ui->leWMSService->text();
    // The guard keeps an untouched list exactly as stored. Without it, a stored name holding ";"
    // would come back with "_" merely because the dialog was accepted.
    if (changed(m_ui->teWMSLayers))
        settings.wmsLayers = storedLayers(m_ui->teWMSLayers->toPlainText());
    // The default layer goes through the same conversion as the list, so that both spell a name
    // alike: "roads;main" becomes "roads_main" in either place.
    if (changed(m_ui->leWMSDefaultLayer))
        settings.wmsDefaultLayer = storedLayers(m_ui->leWMSDefaultLayer->text());
    settings.wmstBoundingBox = m_ui->leWMSTBoundingBox->text();
    settings.wmstHost = m_ui->leWMSTHost->text();
    settings.wmstSld = m_ui->leWMSTSLD->text();
    settings.wmstVersion = m_ui->leWMSTVersion->text();
    settings.wmstFormat = m_ui->leWMSTFormat->text();
    settings.wmstSrs = m_ui->leWMSTSRS->text();
    settings.wmstExceptions = m_ui->leWMSTExceptions->text();
    settings.wmstStyle = m_ui->leWMSTStyle->text();
    settings.wmstService = m_ui->leWMSTService->text();
    settings.wmstTileMatrixSet = m_ui->leWMSTTileMatrixSet->text();
    if (changed(m_ui->teWMSTLayers))
        settings.wmstLayers = storedLayers(m_ui->teWMSTLayers->toPlainText());

    settings.useRedundancy = m_ui->cbUseRDD->isChecked();
    settings.alternateTcpipPort = quint16(numberOf(m_ui->leRDDPort->text()));
    settings.alternateTcpipAddress = m_ui->leRDDIPAddress->text();
    settings.proxyEnabled = m_ui->gbEnableProxy->isChecked();
    // The entry's data, not its row, is the proxy type, so the entries can be reordered in the
    // constructor without changing what is stored.
    if (changed(m_ui->cbProxyType))
        settings.proxyType = QNetworkProxy::ProxyType(m_ui->cbProxyType->currentData().toInt());
    settings.proxyHostName = m_ui->leProxyHost->text();
    if (changed(m_ui->sbProxyPort))
        settings.proxyPort = m_ui->sbProxyPort->value();
    settings.proxyUsername = m_ui->leProxyUserName->text();
    settings.proxyPassword = m_ui->leProxyPassword->text();
}

// The one table of checked fields, pairing a rule with the widget that holds the text. The
// constructor uses it to watch for edits and invalidInput() to judge them, so a typed field added
// to the form needs a row here to get either. The rows are built anew on each call and point into
// the form, which must outlive them.
QVector<fieldtable::Field> Options::typedFields() const
{
    using fieldcheck::Rule;
    constexpr int longestName = fieldtable::longestText;
    constexpr int longestAddress = 2048;
    constexpr int largestPort = std::numeric_limits<quint16>::max();
    constexpr double highestLatitude = 90;
    constexpr double highestLongitude = 180;
    // The layer lists join their names with "|" and put "_" for the separators a name holds.
    const QString anyCharacter;
    // Takes the limits from the spin box itself, so that the rule follows when the range is
    // changed in the form.
    const auto spin = [](const QString &field, const QSpinBox *box) {
        return Rule::whole(field, box->minimum(), box->maximum());
    };
    const Ui::Options &ui = *m_ui;
    return {
        {Rule::text(tr("IP Address"), longestName), ui.IPAddress},
        {Rule::whole(tr("Port"), 0, largestPort), ui.IPPort},
        {Rule::whole(tr("Compression"), smallestCompression, largestCompression), ui.Compressie},
        {Rule::text(tr("Alternate IP Address"), longestName), ui.leRDDIPAddress},
        {Rule::whole(tr("Alternate Port"), 0, largestPort), ui.leRDDPort},
        {Rule::text(tr("Weather Web Address"), longestAddress), ui.leWeatherInfoWebAddress},
        {Rule::decimal(tr("Latitude"), -highestLatitude, highestLatitude, false), ui.leLatitude},
        {Rule::decimal(tr("Longitude"), -highestLongitude, highestLongitude, false),
         ui.leLongitude},
        {spin(tr("ZoomLevel"), ui.sbZoomLevel), ui.sbZoomLevel},
        {Rule::text(tr("Proxy Host"), longestName), ui.leProxyHost},
        {spin(tr("Proxy Port"), ui.sbProxyPort), ui.sbProxyPort},
        {Rule::text(tr("Proxy Username"), longestName), ui.leProxyUserName},
        {Rule::text(tr("Proxy Password"), longestName, false, anyCharacter), ui.leProxyPassword},
        {Rule::text(tr("Maintenance Web Address"), longestAddress), ui.leWebAddress},
        {Rule::text(tr("Luma Export Web Address"), longestAddress), ui.leLumaExportWebAddress},
        {Rule::text(tr("WMS Bounding Box"), longestName), ui.leWMSBoundingBox},
        {Rule::text(tr("WMS Host"), longestAddress), ui.leWMSHost},
        {Rule::text(tr("WMS SLD"), longestAddress), ui.leWMSSLD},
        {Rule::text(tr("WMS Service"), longestName), ui.leWMSService},
        {Rule::text(tr("WMS Version"), longestName), ui.leWMSVersion},
        {Rule::text(tr("WMS Format"), longestName), ui.leWMSFormat},
        {Rule::text(tr("WMS SRS"), longestName), ui.leWMSSRS},
        {Rule::text(tr("WMS Style"), longestName), ui.leWMSStyle},
        {Rule::text(tr("WMS Exceptions"), longestName), ui.leWMSExceptions},
        {Rule::text(tr("WMS Available Layers"), longestName, false, anyCharacter),
         ui.teWMSLayers},
        {Rule::text(tr("WMS Default layer"), longestName, false, anyCharacter),
         ui.leWMSDefaultLayer},
        {Rule::text(tr("WMS Tiled Bounding Box"), longestName), ui.leWMSTBoundingBox},
        {Rule::text(tr("WMS Tiled Host"), longestAddress), ui.leWMSTHost},
        {Rule::text(tr("WMS Tiled SLD"), longestAddress), ui.leWMSTSLD},
        {Rule::text(tr("WMS Tiled Version"), longestName), ui.leWMSTVersion},
        {Rule::text(tr("WMS Tiled Format"), longestName), ui.leWMSTFormat},
        {Rule::text(tr("WMS Tiled SRS"), longestName), ui.leWMSTSRS},
        {Rule::text(tr("WMS Tiled Exceptions"), longestName), ui.leWMSTExceptions},
        {Rule::text(tr("WMS Tiled Layers"), longestName, false, anyCharacter), ui.teWMSTLayers},
        {Rule::text(tr("WMS Tiled Style"), longestName), ui.leWMSTStyle},
        {Rule::text(tr("WMS Tiled Service"), longestName), ui.leWMSTService},
        {Rule::text(tr("WMS Tiled Tile Matrix Set"), longestName), ui.leWMSTTileMatrixSet},
    };
}

// An empty result means that every field passes. updateOkButton() and accept() both rely on that
// meaning.
QString Options::invalidInput() const
{
    return fieldtable::refusal(typedFields());
}

// Runs after each edit of a typed field. The note is overwritten every time, so an empty problem
// also clears an earlier message, including the one about the missing right from accept().
void Options::updateOkButton()
{
    const QString problem = invalidInput();
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
    m_ui->lblNote->setText(problem);
}

void Options::accept()
{
    // The disabled Ok button does not cover a direct call of accept(), so the fields are checked
    // here once more, before anything is written.
    if (!invalidInput().isEmpty())
        return;
    if (!m_mainWindow) {
        QDialog::accept();
        return;
    }
    // The right may have been taken away while the dialog was open.
    const DBMemory &store = m_mainWindow->dataStore();
    // Either right is enough; the change is refused when both are missing. The dialog then stays
    // open with its input and shows the reason in the note.
    if (!store.hasPrivilege(Privilege::Options, Access::Read) &&
        !store.hasPrivilege(Privilege::Options, Access::Write)) {
        m_ui->lblNote->setText(tr("You have no right to change the options."));
        return;
    }
    applySettings();
    QDialog::accept();
}

// Puts the form's values into effect. All settings are written first because the later steps read
// them: the proxy, then the map, then the saved file, then the icon sizes. Needs a main window,
// which accept() has checked.
void Options::applySettings()
{
    DisplaySettings &settings = m_mainWindow->settings();
    writeSettings(settings);
    m_mainWindow->dataStore().setUseCache(m_ui->cbUseCache->isChecked());
    // The map's provider switch reads the application proxy: the new one is in place first.
    settings.applyMapProxy();
    m_mainWindow->applyMapSettings();

    const QString provider = selectedMapProvider();
    // Without an installed provider the map keeps the service it has; a stored one the list
    // shows otherwise (in another case, not installed) stays until another is picked.
    if (!provider.isEmpty() && provider != settings.mapType && changed(m_ui->cbMapType)) {
        settings.mapType = provider;
        // The cast gives null when there is no map or it does not offer this interface. The new
        // service is then still stored, just not switched in the running map.
        if (auto *map = qobject_cast<OverviewMapHandle *>(m_mainWindow->overviewMap()))
            map->setMapProvider(provider);
    }
    // Comes after the map service has been updated, so that the new choice is part of what gets
    // saved.
    m_mainWindow->writeSettings();

    // Only the tool bars get 24 pixels in place of 0. The setting keeps its 0, and the modules
    // below are sent the unchanged setting.
    const int side = settings.iconSize > 0 ? settings.iconSize : defaultToolBarIcons;
    for (MainWindow::ToolBar which : sizedToolBars) {
        if (QToolBar *toolBar = m_mainWindow->toolBar(which))
            toolBar->setIconSize(QSize(side, side));
    }
    sendIconSizeToModules(settings.iconSize);
}

// Searches the main window's descendants at any depth for widgets that take an icon size. Default
// reaches them as a 0 by 0 size, which differs from the 24 pixels used for the tool bars.
void Options::sendIconSizeToModules(int iconSize)
{
    const QSize size = iconSize > 0 ? QSize(iconSize, iconSize) : QSize(0, 0);
    const QList<QWidget *> windows = m_mainWindow->findChildren<QWidget *>();
    for (QWidget *window : windows) {
        // The widget is the context of the queued call, so a call still waiting when the widget is
        // destroyed is dropped and `sized` is not used after its object is gone.
        if (auto *sized = qobject_cast<IconSizeHandle *>(window))
            QMetaObject::invokeMethod(
                window, [sized, size] { sized->setIconSize(size); }, Qt::QueuedConnection);
    }
}

// Tests the address and port as typed, before they are saved. A port field without a valid number
// is passed on as 0. The outcome arrives later in connectionOK() or connectionError().
void Options::checkConnection()
{
    connectiontest::start(m_serverSocket, m_ui->testConnection, m_ui->IPAddress->text(),
                          portNumber(m_ui->IPPort->text()));
}

void Options::connectionOK()
{
    connectiontest::finish(m_serverSocket, m_ui->testConnection, true);
}

void Options::connectionError()
{
    connectiontest::finish(m_serverSocket, m_ui->testConnection, false);
}

// The alternate server has its own socket and button, so the result of one test cannot end up on
// the button of the other, even when both run at once.
void Options::RDDCheckConnection()
{
    connectiontest::start(m_alternateSocket, m_ui->testRDDConnection, m_ui->leRDDIPAddress->text(),
                          portNumber(m_ui->leRDDPort->text()));
}

void Options::RDDConnectionOK()
{
    connectiontest::finish(m_alternateSocket, m_ui->testRDDConnection, true);
}

void Options::RDDConnectionError()
{
    connectiontest::finish(m_alternateSocket, m_ui->testRDDConnection, false);
}

void Options::useCurrentCoords()
{
    double latitude = 0;
    double longitude = 0;
    int zoomLevel = 0;
    // Without a main window or usable map coordinates the three fields keep what they held.
    if (!m_mainWindow || !m_mainWindow->currentMapCoords(&latitude, &longitude, &zoomLevel))
        return;
    // This format writes a decimal point and six decimals in any locale: 52.1 becomes "52.100000".
    // Setting the text also triggers the field check, as typing would.
    m_ui->leLongitude->setText(QString::asprintf("%f", longitude));
    m_ui->leLatitude->setText(QString::asprintf("%f", latitude));
    m_ui->sbZoomLevel->setValue(zoomLevel);
}

void Options::fetchWMSLayers()
{
    if (QMyMessageBox::question(this, tr("Vistrel"),
                                tr("Are you sure you want to replace the available layers?"),
                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Blocks a second fetch while one is running. Both slots that end a fetch enable the button
    // again, and a new way of ending one would have to do the same.
    m_ui->fetchLayers->setEnabled(false);
    m_ui->lblFetchError->clear();
    // Destroys the parser of the previous fetch together with its connections, so that no late
    // signal from it can reach the dialog during the new one.
    m_capabilities.reset();
    // The request is built from the fields as they stand, so a server can be tried before its
    // settings are saved.
    const QMap<QString, QVariant> request{
        {QStringLiteral("Host"), m_ui->leWMSHost->text().trimmed()},
        {QStringLiteral("SLD"), m_ui->leWMSSLD->text().trimmed()},
        {QStringLiteral("Version"), m_ui->leWMSVersion->text()},
        {QStringLiteral("Service"), m_ui->leWMSService->text()},
    };
    m_capabilities = std::make_unique<parser>(request);
    connect(m_capabilities.get(), &parser::NetworkFinished, this,
            &Options::wmsCapabilitiesFinished);
    connect(m_capabilities.get(), &parser::NetworkFailed, this, &Options::wmsCapabilitiesFailed);
    // Started after both signals are connected, so that even an immediate failure is received.
    m_capabilities->requestCapabilities();
}

void Options::wmsCapabilitiesFinished()
{
    // When the answer cannot be parsed, the layer list stays as it was and the button below is
    // still enabled.
    if (m_capabilities && m_capabilities->parseCapabilities() && m_capabilities->capabilities()) {
        QQueue<WmsLayer> queue;
        for (const WmsLayer &layer : m_capabilities->capabilities()->layers())
            queue.enqueue(layer);
        QStringList names;
        // Walks the layer tree level by level. Example: an unnamed root holding A and B, where A
        // holds A1, gives A, B, A1. A queue is used instead of recursion, so nesting depth costs
        // no call stack.
        while (!queue.isEmpty()) {
            const WmsLayer layer = queue.dequeue();
            // In WMS a layer without a name is just a heading and cannot be requested. It is left
            // out of the list, but its children are still queued below.
            if (!layer.name().isEmpty())
                names << layer.name();
            for (const WmsLayer &child : layer.layers())
                queue.enqueue(child);
        }
        if (names.isEmpty()) {
            m_ui->lblFetchError->setText(
                tr("The WMS server offers no layer with a name. The layer list was kept."));
        } else {
            // The names go into the edit field only. They reach the settings, joined with "|",
            // when the dialog is accepted; Cancel leaves the stored list as it was.
            m_ui->teWMSLayers->clear();
            m_ui->teWMSLayers->setPlainText(names.join(QLatin1Char('\n')));
        }
    }
    m_ui->fetchLayers->setEnabled(true);
}

// Shows the parser's message and leaves the layer list alone. The log line omits the message text.
// The parser is not deleted here, since it is the sender of the signal being handled; the next
// fetch replaces it.
void Options::wmsCapabilitiesFailed(const QString &message)
{
    qCInfo(lcShell) << "WMS layer names not fetched";
    m_ui->lblFetchError->setText(message);
    m_ui->fetchLayers->setEnabled(true);
}
