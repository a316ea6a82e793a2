// Copyright (c) Vistrel developers
#include "shell/options.h"

#include "accesslevels.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "documentserver.h"
#include "fieldinventory.h"
#include "fieldtyping.h"
#include "host/iconsizehandle.h"
#include "recordingmap.h"
#include "scriptedprompter.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "testtext.h"
#include "workingfolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QToolBar>

using accesslevel::read;

/// A module window whose tool icons take the Options' icon size.
class SizedWindowDouble : public QWidget, public IconSizeHandle
{
    Q_OBJECT
    Q_INTERFACES(IconSizeHandle)
public:
    using QWidget::QWidget;
    // Holds the last size received; a test sets it to a value it does not expect before changing
    // the option.
    QSize size;
    void setIconSize(const QSize &iconSize) override { size = iconSize; }
};

/// The Options dialog against a main window whose settings come from an ini file.
class tst_Options : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheIniFileAndStoresEveryFieldOnOk();
    void listsTheInstalledProviders_data();
    void listsTheInstalledProviders();
    void anUninstalledMapTypeBecomesOviMap();
    void numbersOutsideTheirRangeKeepOkDisabled_data();
    void numbersOutsideTheirRangeKeepOkDisabled();
    void okNeedsTheOptionsRight();
    void refusesEveryFieldItCannotSave();
    void theNewProxyIsInPlaceBeforeTheProviderSwitch();
    void iconSizesReachToolBarsAndModuleWindows();
    void fetchFillsTheLayerBoxBreadthFirst();
    void aRefusedFetchReenablesFetchWithAnError();
    void anAnswerWithoutLayersKeepsTheListAndSaysWhy_data();
    void anAnswerWithoutLayersKeepsTheListAndSaysWhy();

private:
    // Looks a widget up by type and object name, so a renamed field and one of another class both
    // end here. It returns a value and so cannot use QVERIFY; qFatal stops the whole run instead
    // of handing a null pointer to the caller.
    template<typename T>
    T *field(Options &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no field %s", name);
        return widget;
    }
    QPushButton *okButton(Options &dialog)
    {
        return field<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    }
    // Reads through QSettings on the ini file and not from the window's settings, so a test sees
    // what was really stored. A missing key gives an invalid QVariant, which reads as an empty
    // string or 0.
    QVariant stored(const QString &key) const
    {
        return QSettings(m_ini, QSettings::IniFormat).value(key);
    }

    std::unique_ptr<WorkingFolder> m_folder;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<MainWindow> m_window;
    // Set anew by init() and handed to the window there. The tests use it to see which calls
    // reached the map and in what order.
    RecordingMap *m_map = nullptr;
    QString m_ini;
    const QStringList m_providers{s("nokia"), s("openstreetmap"), s("wms"), s("wmsTiled")};
};

void tst_Options::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_Options::init()
{
    // Comes first because the ini file is placed in this folder, and the main window is created
    // while it is the working folder.
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isEntered());
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_ini = m_folder->filePath(s("options.ini"));
    {
        // The inner scope matters: the QSettings destructor writes pending values to the file
        // before setConfiguration() reads it below.
        QSettings file(m_ini, QSettings::IniFormat);
        file.setValue(s("TCPIPAddress"), s("server.local"));
        file.setValue(s("TCPIPPort"), 7001);
        file.setValue(s("Compressie"), 6);
        // The icon size list has no entry for 48, and the zoom level 20 further down is above what
        // its spin box can show. The first test relies on both to check that such values survive
        // an OK.
        file.setValue(s("IconSize"), 48);
        file.setValue(s("MaintenanceTool"), 1);
        file.setValue(s("Map/MapType"), s("openstreetmap"));
        file.setValue(s("Map/DefaultLatitude"), s("52.123456789"));
        file.setValue(s("Map/DefaultLongitude"), s("4.5"));
        file.setValue(s("Map/DefaultZoomLevel"), 20);
        file.setValue(s("Map/StatusIconStyle"), 2);
        file.setValue(s("WMS/BoundingBox"), s("1|2|3|4"));
        file.setValue(s("WMS/Layers"), s("a|b"));
        file.setValue(s("WMST/Layers"), s("t1"));
        file.setValue(s("REDUNDANCY/UseRDD"), true);
        file.setValue(s("REDUNDANCY/TCPIPPort"), 7002);
        file.setValue(s("MAP/ProxyType"), s("Socks5"));
    }
    m_window = std::make_unique<MainWindow>(QStringList{s("Vistrel")}, MainWindow::LogOn::Later);
    m_window->setConfiguration(m_ini);
    m_window->dataStore().user().setUserLevel(1);
    // Saving needs this right. okNeedsTheOptionsRight() takes it away again by setting the
    // privilege to 0.
    m_window->dataStore().user().setPrivilege(int(Privilege::Options), read);
    m_map = new RecordingMap;
    m_window->setOverviewMap(m_map);
    // The application proxy is global to the process and accepting the dialog can change it.
    // Without this reset, a proxy set by one test would also catch the layer requests of later
    // ones.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void tst_Options::cleanup()
{
    // The window goes before the folder, because its configuration file lives there.
    m_window.reset();
    m_prompter.reset();
    m_folder.reset();
}

void tst_Options::showsTheIniFileAndStoresEveryFieldOnOk()
{
    Options dialog(m_window.get(), m_providers);
    QCOMPARE(field<QLineEdit>(dialog, "IPAddress")->text(), s("server.local"));
    QCOMPARE(field<QLineEdit>(dialog, "IPPort")->text(), s("7001"));
    // 48 matches no entry, so the list falls back to "Default" while the setting itself keeps 48.
    QCOMPARE(field<QComboBox>(dialog, "iconSize")->currentText(), s("Default"));
    QVERIFY(field<QRadioButton>(dialog, "otherButton")->isChecked());
    QCOMPARE(field<QComboBox>(dialog, "cbMapType")->currentText(), s("Open Street Map"));
    // The stored 20 is cut to 17 for display. The check after accept() expects 20 in the file, so
    // the dialog must tell a value it could not show from one the user changed.
    QCOMPARE(field<QSpinBox>(dialog, "sbZoomLevel")->value(), 17);
    QVERIFY(field<QRadioButton>(dialog, "rbBalloonIcon")->isChecked());
    // Lists are stored with bars between the parts. The bounding box shows them as commas and the
    // layer box as line breaks, and saving turns both back into bars.
    QCOMPARE(field<QLineEdit>(dialog, "leWMSBoundingBox")->text(), s("1,2,3,4"));
    QCOMPARE(field<QPlainTextEdit>(dialog, "teWMSLayers")->toPlainText(), s("a\nb"));
    QVERIFY(field<QGroupBox>(dialog, "gbRDD")->isEnabled());
    QCOMPARE(field<QComboBox>(dialog, "cbProxyType")->currentText(), s("Socks5"));
    QCOMPARE(field<QLineEdit>(dialog, "leProxyPassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(field<QListWidget>(dialog, "listWidget")->currentRow(), 0);

    // VISTREL_SCREENSHOT=<base> keeps a picture of each page, "<base>-<row>.png".
    const QString screenshot = qEnvironmentVariable("VISTREL_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *pages = field<QListWidget>(dialog, "listWidget");
        for (int row = 0; row < pages->count(); ++row) {
            pages->setCurrentRow(row);
            QVERIFY(dialog.grab().save(s("%1-%2.png").arg(screenshot).arg(row)));
        }
    }

    // A bar separates layers in the file, so one inside a name has to be replaced, and a semicolon
    // is treated alike. "x;y|z" and "b" on two lines are therefore stored as "x_y_z|b".
    field<QPlainTextEdit>(dialog, "teWMSLayers")->setPlainText(s("x;y|z\nb"));
    field<QPlainTextEdit>(dialog, "teWMSTLayers")->setPlainText(s("t1\nt2"));
    field<QLineEdit>(dialog, "leWMSDefaultLayer")->setText(s("d|e"));
    field<QLineEdit>(dialog, "leLatitude")->setText(s("51.987654321"));
    // Switching this off disables the group, yet the port inside it is still saved: 7002 is
    // expected in the file below.
    field<QCheckBox>(dialog, "cbUseRDD")->setChecked(false);
    QVERIFY(!field<QGroupBox>(dialog, "gbRDD")->isEnabled());
    // Drops calls made while the window was set up, so the comparison at the end sees just what
    // accept() caused.
    m_map->calls.clear();
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const auto file = [this](const char *key) { return stored(QLatin1String(key)); };
    QCOMPARE(file("TCPIPPort").toString(), s("7001"));
    QCOMPARE(file("Compressie").toInt(), 6);
    // What the lists and ranges cannot show stays as stored while nobody changes it.
    QCOMPARE(file("IconSize").toInt(), 48);
    QCOMPARE(file("MaintenanceTool").toInt(), 1);
    QCOMPARE(file("Map/DefaultZoomLevel").toInt(), 20);
    QCOMPARE(file("Map/DefaultLatitude").toString(), s("51.987654321"));
    QCOMPARE(file("Map/StatusIconStyle").toInt(), 2);
    QCOMPARE(file("Map/MapType").toString(), s("openstreetmap"));
    QCOMPARE(file("WMS/BoundingBox").toString(), s("1|2|3|4"));
    QCOMPARE(file("WMS/Layers").toString(), s("x_y_z|b"));
    QCOMPARE(file("WMS/DefaultLayer").toString(), s("d_e"));
    QCOMPARE(file("WMST/Layers").toString(), s("t1|t2"));
    QCOMPARE(file("REDUNDANCY/UseRDD").toBool(), false);
    QCOMPARE(file("REDUNDANCY/TCPIPPort").toInt(), 7002);
    QCOMPARE(file("MAP/ProxyType").toString(), s("Socks5"));
    // The map takes the view rounded to single precision, after the dialog has returned.
    QVERIFY(m_map->calls.isEmpty());
    // A float keeps about seven significant digits, so the map gets a slightly different latitude
    // from the 51.987654321 in the file. The expected text is built with the same conversion. Note
    // that the zoom level passed on is the stored 20 and not the 17 on screen, and that no
    // provider switch is listed because the map type did not change.
    const QString latitude = QVariant(double(float(51.987654321))).toString();
    QTRY_COMPARE(m_map->calls, (QStringList{s("setDefaultMapCoords:%1,4.5,20").arg(latitude),
                                            s("setStationIconStyle:2")}));
}

void tst_Options::listsTheInstalledProviders_data()
{
    QTest::addColumn<QStringList>("providers");
    QTest::addColumn<QStringList>("mapTypes");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("wmsPage");
    QTest::addColumn<bool>("wmsTiledPage");
    // One WMS provider is enough to keep both WMS entries in the page list, which makes six; the
    // page of the provider that is missing is disabled. With neither installed both entries go and
    // four remain.
    QTest::newRow("wms only") << QStringList{s("wms")} << QStringList{s("WMS Map")} << 6 << true
                              << false;
    // "Nokia" is recognised despite its capital and shown as "Ovi Map", while a provider without a
    // known title is shown by its own name. The box does not follow the order in which the
    // providers were given.
    QTest::newRow("no wms") << QStringList{s("Nokia"), s("foo")}
                            << QStringList{s("foo"), s("Ovi Map")} << 4 << false << false;
    QTest::newRow("offline by its name")
        << QStringList{s("wmsTiled"), s("offline")} << QStringList{s("offline"), s("WMS Tiled Map")}
        << 6 << false << true;
}

void tst_Options::listsTheInstalledProviders()
{
    QFETCH(QStringList, providers);
    QFETCH(QStringList, mapTypes);
    QFETCH(int, entries);
    QFETCH(bool, wmsPage);
    QFETCH(bool, wmsTiledPage);
    Options dialog(m_window.get(), providers);
    QCOMPARE(field<QListWidget>(dialog, "listWidget")->count(), entries);
    QStringList shown;
    auto *mapType = field<QComboBox>(dialog, "cbMapType");
    for (int i = 0; i < mapType->count(); ++i)
        shown << mapType->itemText(i);
    QCOMPARE(shown, mapTypes);
    QCOMPARE(field<QWidget>(dialog, "wms_page")->isEnabled(), wmsPage);
    QCOMPARE(field<QWidget>(dialog, "wmsTiled_page")->isEnabled(), wmsTiledPage);
    // Row 5 is the last of the six entries and must lead to the tiled page, also in the "wms only"
    // case where that page is disabled.
    if (entries == 6) {
        field<QListWidget>(dialog, "listWidget")->setCurrentRow(5);
        QCOMPARE(field<QStackedWidget>(dialog, "stackedWidget")->currentWidget(),
                 field<QWidget>(dialog, "wmsTiled_page"));
    }
}

void tst_Options::anUninstalledMapTypeBecomesOviMap()
{
    // Changed in memory only; the ini file still says "openstreetmap". Finding "google" in the
    // file after accept() thus proves that the dialog wrote the setting back unchanged.
    m_window->settings().mapType = s("google");
    {
        // Shown as Ovi Map, and kept as stored while nobody picks another.
        Options dialog(m_window.get(), {s("Nokia"), s("wms")});
        QCOMPARE(field<QComboBox>(dialog, "cbMapType")->currentText(), s("Ovi Map"));
        // The provider is reported in lower case even though it was installed as "Nokia".
        QCOMPARE(dialog.selectedMapProvider(), s("nokia"));
        dialog.accept();
        QCOMPARE(stored(s("Map/MapType")).toString(), s("google"));
        QVERIFY(!m_map->calls.contains(s("setMapProvider:nokia")));
    }
    // Starts from the same uninstalled "google", but now the user picks an entry. That choice
    // replaces the stored type and makes the map switch.
    Options dialog(m_window.get(), {s("Nokia"), s("wms")});
    auto *mapType = field<QComboBox>(dialog, "cbMapType");
    mapType->setCurrentIndex(mapType->findText(s("WMS Map")));
    dialog.accept();
    QCOMPARE(stored(s("Map/MapType")).toString(), s("wms"));
    QVERIFY(m_map->calls.contains(s("setMapProvider:wms")));
}

void tst_Options::numbersOutsideTheirRangeKeepOkDisabled_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("port 70000") << s("IPPort") << s("70000") << false;
    QTest::newRow("port not a number") << s("IPPort") << s("web") << false;
    // 65535 is the last port accepted, where 70000 is refused. For compression the lower limit is
    // -1, so -2 is refused, and 10 lies above the upper limit.
    QTest::newRow("highest port") << s("IPPort") << s("65535") << true;
    QTest::newRow("alternate port -1") << s("leRDDPort") << s("-1") << false;
    QTest::newRow("compression 10") << s("Compressie") << s("10") << false;
    QTest::newRow("compression -2") << s("Compressie") << s("-2") << false;
    QTest::newRow("default compression") << s("Compressie") << s("-1") << true;
}

void tst_Options::numbersOutsideTheirRangeKeepOkDisabled()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    Options dialog(m_window.get(), m_providers);
    // Shows that the values from the ini file are valid, so a disabled button further on is due to
    // the text typed below.
    QVERIFY(okButton(dialog)->isEnabled());
    // The temporary from toLatin1() lives until the end of this statement, which is long enough
    // for the lookup by name.
    field<QLineEdit>(dialog, fieldName.toLatin1().constData())->setText(text);
    QCOMPARE(okButton(dialog)->isEnabled(), accepted);
    QCOMPARE(field<QLabel>(dialog, "lblNote")->text().isEmpty(), accepted);
    // Called directly, past the disabled button, because accept() has to refuse bad input by
    // itself as well. A refused dialog keeps its initial result, which equals Rejected.
    dialog.accept();
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // The port changes in one row only, where 65535 is accepted for IPPort. In the accepted
    // compression row it must still be 7001.
    QCOMPARE(stored(s("TCPIPPort")).toString(),
             accepted && fieldName == s("IPPort") ? text : s("7001"));
}

void tst_Options::refusesEveryFieldItCannotSave()
{
    Options dialog(m_window.get(), m_providers);
    // Taken before anything is typed, so that the comparison after the loop shows whether a
    // refused accept() wrote to the file.
    const QByteArray before = [this] {
        QFile file(m_ini);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QVector<fieldtable::Field> fields = dialog.typedFields();
    // A field added to or removed from typedFields() changes this number, so it must be updated
    // along with the dialog.
    QCOMPARE(fields.size(), 37);
    for (const fieldtable::Field &typed : fields) {
        // Put back after the bad inputs, so that one field at a time is wrong and the note can be
        // expected to name that one.
        const QString held = fieldtyping::shownText(typed.widget);
        for (const fieldinventory::Input &input : fieldinventory::badInputs(typed.rule)) {
            const QString what = typed.widget->objectName() + QLatin1String(", ") +
                                 QLatin1String(input.what);
            // The layer lists hold a name a line.
            if (qobject_cast<QPlainTextEdit *>(typed.widget) &&
                input.text.contains(QLatin1Char('\n')))
                continue;
            fieldtyping::typeInto(typed.widget, input.text);
            // A spin box takes no text outside its range.
            if (fieldtyping::shownText(typed.widget) != input.text) {
                // Any other widget that alters the typed text fails here, because the bad value
                // would then not have been tried at all.
                QVERIFY2(qobject_cast<QSpinBox *>(typed.widget), qPrintable(what));
                continue;
            }
            QVERIFY2(!okButton(dialog)->isEnabled(), qPrintable(what));
            const QString note = field<QLabel>(dialog, "lblNote")->text();
            // The note has to open with the field's name from its rule and a colon, which tells
            // the user where to look.
            QVERIFY2(note.startsWith(typed.rule.field + QLatin1String(": ")),
                     qPrintable(what + QLatin1String(": ") + note));
            dialog.accept();
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        // OK must come back once the old text is restored. If it stayed disabled, the checks on
        // the next field would pass for the wrong reason.
        fieldtyping::typeInto(typed.widget, held);
        QVERIFY2(okButton(dialog)->isEnabled(), qPrintable(typed.widget->objectName()));
    }
    QFile file(m_ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // A good value of each kind is saved.
    field<QLineEdit>(dialog, "leLatitude")->setText(s("-33.5"));
    field<QLineEdit>(dialog, "leProxyHost")->setText(s("proxy.local"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(stored(s("Map/DefaultLatitude")).toString(), s("-33.5"));
}

void tst_Options::okNeedsTheOptionsRight()
{
    Options dialog(m_window.get(), m_providers);
    field<QLineEdit>(dialog, "IPAddress")->setText(s("elsewhere"));
    // The right is withdrawn while the dialog is already open, so it has to be checked again at
    // the moment of saving and not just on opening.
    m_window->dataStore().user().setPrivilege(int(Privilege::Options), 0);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!field<QLabel>(dialog, "lblNote")->text().isEmpty());
    // A refusal must leave both copies alone: the settings in memory and those in the ini file.
    QCOMPARE(m_window->settings().tcpipAddress, s("server.local"));
    QCOMPARE(stored(s("TCPIPAddress")).toString(), s("server.local"));
}

void tst_Options::theNewProxyIsInPlaceBeforeTheProviderSwitch()
{
    Options dialog(m_window.get(), m_providers);
    field<QGroupBox>(dialog, "gbEnableProxy")->setChecked(true);
    field<QLineEdit>(dialog, "leProxyHost")->setText(s("proxy.example"));
    field<QSpinBox>(dialog, "sbProxyPort")->setValue(3128);
    field<QLineEdit>(dialog, "leProxyPassword")->setText(s("geheim"));
    // Moving from "openstreetmap" to another type is what triggers the provider switch; without it
    // the map would record no proxy.
    field<QComboBox>(dialog, "cbMapType")->setCurrentText(s("WMS Map"));
    dialog.accept();
    // The map double notes the application proxy's host at the moment it is told to switch. Had
    // accept() switched first, it would have noted the old state from init(), which has no proxy.
    QCOMPARE(m_map->proxyAtProviderSwitch, s("proxy.example"));
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::Socks5Proxy);
    QCOMPARE(QNetworkProxy::applicationProxy().port(), quint16(3128));
    QCOMPARE(QNetworkProxy::applicationProxy().password(), s("geheim"));
    const auto file = [this](const char *key) { return stored(QLatin1String(key)); };
    QCOMPARE(file("Map/MapType").toString(), s("wms"));
    // The running proxy gets the password as typed, whereas the file must not hold it in that
    // form.
    QVERIFY(file("MAP/ProxyPassword").toString() != s("geheim"));
}

void tst_Options::iconSizesReachToolBarsAndModuleWindows()
{
    // Both are children of the main window, which deletes them and through which the new size has
    // to reach them.
    auto *alarms = new SizedWindowDouble(m_window.get());
    auto *picture = new SizedWindowDouble(m_window.get());
    // A start value that neither of the two choices below produces, so a match proves that
    // setIconSize() was called.
    alarms->size = picture->size = QSize(-1, -1);
    {
        Options dialog(m_window.get(), m_providers);
        field<QComboBox>(dialog, "iconSize")->setCurrentIndex(2);
        dialog.accept();
    }
    // The tool bar has its new size as soon as accept() returns. The module windows are given
    // time, since their size may arrive through the event loop.
    QCOMPARE(m_window->toolBar(MainWindow::ToolBar::Main)->iconSize(), QSize(64, 64));
    QTRY_COMPARE(alarms->size, QSize(64, 64));
    QTRY_COMPARE(picture->size, QSize(64, 64));

    Options dialog(m_window.get(), m_providers);
    field<QComboBox>(dialog, "iconSize")->setCurrentIndex(0);
    dialog.accept();
    QCOMPARE(m_window->toolBar(MainWindow::ToolBar::Tools)->iconSize(), QSize(24, 24));
    // For index 0 the tool bars get a concrete 24 by 24, but module windows are handed QSize(0, 0)
    // instead of that size.
    QTRY_COMPARE(alarms->size, QSize(0, 0));
}

void tst_Options::fetchFillsTheLayerBoxBreadthFirst()
{
    QFile fixture(QFINDTESTDATA("../../fixtures/wms/nestedlayers.xml"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    DocumentServer server(fixture.readAll());
    Options dialog(m_window.get(), m_providers);
    field<QLineEdit>(dialog, "leWMSHost")->setText(server.base());
    // The path is given without a leading slash; the request recorded below shows that one is put
    // between host and path.
    field<QLineEdit>(dialog, "leWMSSLD")->setText(s("geo/wms"));
    auto *fetch = field<QPushButton>(dialog, "fetchLayers");
    auto *layers = field<QPlainTextEdit>(dialog, "teWMSLayers");

    // The answer must be ready before the click, because the question is asked while click() is
    // still running. After "No" the button stays usable and the list is untouched.
    m_prompter->answerDialog(QMessageBox::No);
    fetch->click();
    QVERIFY(fetch->isEnabled());
    QCOMPARE(layers->toPlainText(), s("a\nb"));

    m_prompter->answerDialog(QMessageBox::Yes);
    fetch->click();
    QCOMPARE(m_prompter->questions().last().text,
             s("Are you sure you want to replace the available layers?"));
    // The button is disabled while a request is under way and enabled again when it ends, so the
    // fetch tests use it as the sign of completion.
    QVERIFY(!fetch->isEnabled());
    QTRY_VERIFY(fetch->isEnabled());
    // Layers of one level come before those nested deeper, so the order differs from the order in
    // which a nested document is read.
    QCOMPARE(layers->toPlainText(), s("achtergrond\nleidingen\ngemalen\npersleidingen\n"
                                      "vrijverval\nrioolgemalen"));
    // Exactly one request is recorded for two clicks, which also proves that answering "No" sent
    // nothing.
    QCOMPARE(server.targets(),
             QStringList{s("/geo/wms?service=wms&version=1.1.1&request=GetCapabilities")});
    QVERIFY(field<QLabel>(dialog, "lblFetchError")->text().isEmpty());
    // Fetched, then cancelled: the stored list stays.
    dialog.reject();
    QCOMPARE(stored(s("WMS/Layers")).toString(), s("a|b"));
}

void tst_Options::aRefusedFetchReenablesFetchWithAnError()
{
    quint16 closedPort = 0;
    {
        // Listening without a port number lets the system pick a free one. The probe closes at the
        // end of this scope, so connecting to that port is then refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    Options dialog(m_window.get(), m_providers);
    field<QLineEdit>(dialog, "leWMSHost")->setText(s("http://127.0.0.1:%1").arg(closedPort));
    auto *fetch = field<QPushButton>(dialog, "fetchLayers");
    m_prompter->answerDialog(QMessageBox::Yes);
    fetch->click();
    QTRY_VERIFY(fetch->isEnabled());
    QVERIFY(!field<QLabel>(dialog, "lblFetchError")->text().isEmpty());
    QCOMPARE(field<QPlainTextEdit>(dialog, "teWMSLayers")->toPlainText(), s("a\nb"));

    // A host without scheme is refused before anything is sent.
    field<QLineEdit>(dialog, "leWMSHost")->setText(s("kaart.example"));
    // Emptied so that the message left by the refused connection cannot satisfy the check at the
    // end.
    field<QLabel>(dialog, "lblFetchError")->clear();
    // The question comes before the host is examined, so an answer is needed here even though no
    // request follows.
    m_prompter->answerDialog(QMessageBox::Yes);
    fetch->click();
    QTRY_VERIFY(fetch->isEnabled());
    QVERIFY(field<QLabel>(dialog, "lblFetchError")->text().contains(s("http://")));
}

void tst_Options::anAnswerWithoutLayersKeepsTheListAndSaysWhy_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("says");
    // This answer does contain a named layer, "x", but its version is not accepted. The message
    // must name the version and the layer must not reach the list.
    QTest::newRow("WMS 1.3.0")
        << QByteArray("<WMS_Capabilities version=\"1.3.0\"><Capability><Layer><Name>x</Name>"
                      "</Layer></Capability></WMS_Capabilities>")
        << s("1.3.0");
    // The message is split by a nested element; its text has to be put together again to read "No
    // such service".
    QTest::newRow("exception report")
        << QByteArray("<ServiceExceptionReport><ServiceException>No <b>such</b> service"
                      "</ServiceException></ServiceExceptionReport>")
        << s("No such service");
    // The layer has a title but no name, and a title alone cannot be used to fill the list.
    QTest::newRow("no named layer")
        << QByteArray("<WMT_MS_Capabilities version=\"1.1.1\"><Capability><Layer><Title>t"
                      "</Title></Layer></Capability></WMT_MS_Capabilities>")
        << s("no layer with a name");
}

void tst_Options::anAnswerWithoutLayersKeepsTheListAndSaysWhy()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, says);
    DocumentServer server(answer);
    Options dialog(m_window.get(), m_providers);
    field<QLineEdit>(dialog, "leWMSHost")->setText(server.base());
    auto *fetch = field<QPushButton>(dialog, "fetchLayers");
    m_prompter->answerDialog(QMessageBox::Yes);
    fetch->click();
    QTRY_VERIFY(fetch->isEnabled());

    const auto *error = field<QLabel>(dialog, "lblFetchError");
    QVERIFY2(error->text().contains(says), qPrintable(error->text()));
    // The label shows words that came from the server, so it must not interpret them as rich text.
    QCOMPARE(error->textFormat(), Qt::PlainText);
    QCOMPARE(field<QPlainTextEdit>(dialog, "teWMSLayers")->toPlainText(), s("a\nb"));
    // A failed fetch does not block saving, and OK then writes the old list back: "a" and "b" on
    // two lines become "a|b".
    dialog.accept();
    QCOMPARE(stored(s("WMS/Layers")).toString(), s("a|b"));
}

QTEST_MAIN(tst_Options)
#include "tst_options.moc"
