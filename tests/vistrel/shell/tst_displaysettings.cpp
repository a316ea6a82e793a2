// Copyright (c) Vistrel developers
#include "shell/displaysettings.h"
#include "core/inifile.h"

#include "crypto/cipherkeys.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTest>

namespace {
// Every key of the file with the value the settings hold for it.
QMap<QByteArray, QVariant> valuesOf(const DisplaySettings &s)
{
    // A setting left out of this map is left out of the comparisons made through keysOf(), so a
    // new one belongs here and in changedEverywhere(). The map sorts by key, which gives two sets
    // of settings the same line order. Map and MAP are spelled apart and count as different keys.
    // The allowed programs are absent and have a test of their own.
    return {
        {"TCPIPPort", s.tcpipPort},
        {"TCPIPAddress", s.tcpipAddress},
        {"Compressie", s.compression},
        {"IconSize", s.iconSize},
        {"UseStdReportModule", s.useStdReportModule},
        {"Logon/RememberLastUser", s.rememberLastUser},
        {"Logon/LastUser", s.lastUser},
        {"MTWebAddress", s.mtWebAddress},
        {"MaintenanceTool", s.maintenanceTool},
        {"LumaExportWebAddress", s.lumaExportWebAddress},
        {"WeatherInfoWebAddress", s.weatherInfoWebAddress},
        {"Map/StatusIconStyle", s.statusIconStyle},
        {"Map/MapType", s.mapType},
        {"Map/DefaultLatitude", s.mapDefaultLatitude},
        {"Map/DefaultLongitude", s.mapDefaultLongitude},
        {"Map/DefaultZoomLevel", s.mapDefaultZoomLevel},
        {"MovingReport", s.movingReport},
        {"MovingGraph", s.movingGraph},
        {"QtGraphModule", s.qtGraphModule},
        {"ShowUser", s.showUser},
        {"WMS/BoundingBox", s.wmsBoundingBox},
        {"WMS/Host", s.wmsHost},
        {"WMS/SLD", s.wmsSld},
        {"WMS/Version", s.wmsVersion},
        {"WMS/Format", s.wmsFormat},
        {"WMS/SRS", s.wmsSrs},
        {"WMS/Exceptions", s.wmsExceptions},
        {"WMS/Layers", s.wmsLayers},
        {"WMS/Style", s.wmsStyle},
        {"WMS/Service", s.wmsService},
        {"WMS/DefaultLayer", s.wmsDefaultLayer},
        {"WMST/BoundingBox", s.wmstBoundingBox},
        {"WMST/Host", s.wmstHost},
        {"WMST/SLD", s.wmstSld},
        {"WMST/Version", s.wmstVersion},
        {"WMST/Format", s.wmstFormat},
        {"WMST/SRS", s.wmstSrs},
        {"WMST/Exceptions", s.wmstExceptions},
        {"WMST/Layers", s.wmstLayers},
        {"WMST/Style", s.wmstStyle},
        {"WMST/Service", s.wmstService},
        {"WMST/TileMatrixSet", s.wmstTileMatrixSet},
        {"REDUNDANCY/UseRDD", s.useRedundancy},
        {"REDUNDANCY/TCPIPPort", s.alternateTcpipPort},
        {"REDUNDANCY/TCPIPAddress", s.alternateTcpipAddress},
        {"MAP/EnableProxy", s.proxyEnabled},
        {"MAP/ProxyType", int(s.proxyType)},
        {"MAP/ProxyPort", s.proxyPort},
        {"MAP/ProxyHostName", s.proxyHostName},
        {"MAP/ProxyUsername", s.proxyUsername},
        {"MAP/ProxyPassword", s.proxyPassword},
        {"CACHE/UseCache", s.useCache},
    };
}

// "key=value" lines, so that a failed comparison names the key.
QStringList keysOf(const DisplaySettings &s)
{
    // A port of 7001 becomes "TCPIPPort=7001". Going through text also means that values of
    // different types compare equal when they print alike.
    QStringList lines;
    const QMap<QByteArray, QVariant> values = valuesOf(s);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        lines << QString::fromLatin1(it.key()) + QLatin1Char('=') + it.value().toString();
    return lines;
}

// A value other than the default for every key.
DisplaySettings changedEverywhere()
{
    // Each value must differ from the default, since a key that was lost on the way would
    // otherwise read back as the default and pass unnoticed. A changed default can therefore call
    // for a new value here.
    DisplaySettings s;
    s.tcpipPort = 7001;
    s.tcpipAddress = QStringLiteral("tarnel.example");
    s.compression = -1;
    s.iconSize = 32;
    s.useStdReportModule = true;
    s.rememberLastUser = true;
    s.lastUser = QStringLiteral("operator");
    // The comma matters: in an ini file an unquoted comma splits a value into a list, so the
    // address must survive being written and read.
    s.mtWebAddress = QStringLiteral("https://mt.example/a?b=1,2");
    s.maintenanceTool = 1;
    s.lumaExportWebAddress = QStringLiteral("https://export.example");
    s.weatherInfoWebAddress = QStringLiteral("https://weather.example");
    s.statusIconStyle = 2;
    s.mapType = QStringLiteral("wms");
    s.mapDefaultLatitude = QStringLiteral("52.1");
    s.mapDefaultLongitude = QStringLiteral("5.2");
    s.mapDefaultZoomLevel = 11;
    // These three are on by default, so off is the value that shows a change.
    s.movingReport = s.movingGraph = s.qtGraphModule = false;
    s.showUser = true;
    s.wmsBoundingBox = QStringLiteral("3.1,51.2,7.2,53.6");
    s.wmsHost = QStringLiteral("https://wms.example");
    s.wmsSld = QStringLiteral("sld");
    s.wmsVersion = QStringLiteral("1.3.0");
    s.wmsFormat = QStringLiteral("image/jpeg");
    s.wmsSrs = QStringLiteral("EPSG:28992");
    s.wmsExceptions = QStringLiteral("XML");
    s.wmsLayers = QStringLiteral("roads,water");
    s.wmsStyle = QStringLiteral("default");
    s.wmsService = QStringLiteral("WMS2");
    s.wmsDefaultLayer = QStringLiteral("water");
    s.wmstBoundingBox = QStringLiteral("1,2,3,4");
    s.wmstHost = QStringLiteral("https://wmts.example");
    s.wmstSld = QStringLiteral("tsld");
    s.wmstVersion = QStringLiteral("1.0.1");
    s.wmstFormat = QStringLiteral("image/gif");
    s.wmstSrs = QStringLiteral("EPSG:3857");
    s.wmstExceptions = QStringLiteral("blank");
    s.wmstLayers = QStringLiteral("tiles");
    s.wmstStyle = QStringLiteral("tstyle");
    s.wmstService = QStringLiteral("WMTS");
    s.wmstTileMatrixSet = QStringLiteral("EPSG:3857");
    s.useRedundancy = true;
    s.alternateTcpipPort = 7002;
    s.alternateTcpipAddress = QStringLiteral("tarnel2.example");
    s.proxyEnabled = true;
    s.proxyType = QNetworkProxy::Socks5Proxy;
    s.proxyPort = 1080;
    s.proxyHostName = QStringLiteral("proxy.example");
    s.proxyUsername = QStringLiteral("mapuser");
    // Holds characters with a meaning of their own in ini files and lists, and the start "s3cr"
    // that a test searches for in the stored file.
    s.proxyPassword = QStringLiteral("s3cr;et|pw");
    s.useCache = false;
    return s;
}

// Translates the proxy type texts as an older Dutch installation stored them.
class DutchProxyTypes : public QTranslator
{
public:
    // A QTranslator that has loaded no file reports itself empty, so this one states that it has
    // texts to give.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Answers for one text in one context. The null string returned otherwise tells Qt that
        // there is no translation, so the source text is used.
        if (QLatin1String(context) == QLatin1String("MainWindow") &&
            QLatin1String(sourceText) == QLatin1String("Http Caching"))
            return QStringLiteral("Http-cache");
        return {};
    }
};
} // namespace

// The tests work on a real ini file in a temporary folder: writeFile() puts raw text there,
// readFile() parses it into settings, and save() writes settings back. QTest runs init() before
// each test function and each data row, so no file is passed on from one to the next.
class tst_DisplaySettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void emptyFileGivesTheDefaults();
    void everyKeyRoundTrips();
    void readsWithFixUps_data();
    void readsWithFixUps();
    void readsMapKeysFromTheWindowsSection();
    void readsTheProxyPassword_data();
    void readsTheProxyPassword();
    void storesTheProxyTypeInEnglish();
    void keepsTheLastUserUnlessRemembered();
    void writesAnEmptyMapTypeAsNokia();
    void readsTheAllowedProgramsButNeverWritesThem();

private:
    void writeFile(const QByteArray &text);
    QByteArray fileText() const;
    // Makes a new IniFile for each call, so a test compares what was stored and not the settings
    // it still holds.
    DisplaySettings readFile() const { return DisplaySettings::read(IniFile(m_path)); }
    void save(DisplaySettings &settings);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void tst_DisplaySettings::init()
{
    // Replacing the pointer destroys the earlier folder, which removes its files, and the path
    // must then be set to the new one.
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("vistrel.ini"));
}

void tst_DisplaySettings::writeFile(const QByteArray &text)
{
    QFile file(m_path);
    // A failed check here leaves this helper alone: the test is marked as failed, but the caller
    // goes on with its next line.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray tst_DisplaySettings::fileText() const
{
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the settings by reference to non-const because write() may adjust them: an empty map type
// comes back as "nokia".
void tst_DisplaySettings::save(DisplaySettings &settings)
{
    IniFile file(m_path);
    settings.write(file);
    // The values reach the disk with this call, so it must come before a test reads the file.
    QVERIFY(file.save());
}

void tst_DisplaySettings::emptyFileGivesTheDefaults()
{
    writeFile("");

    // Compares against a default-constructed object, which catches a key whose reading falls back
    // to something else. The checks below pin the defaults themselves, because both sides of this
    // comparison would change together.
    QCOMPARE(keysOf(readFile()), keysOf(DisplaySettings()));
    const QMap<QByteArray, QVariant> read = valuesOf(readFile());
    // The defaults themselves, as a fresh workstation sees them.
    QCOMPARE(read.value("TCPIPPort").toInt(), 6178);
    QCOMPARE(read.value("TCPIPAddress").toString(), QStringLiteral("localhost"));
    QCOMPARE(read.value("Compressie").toInt(), 0);
    QCOMPARE(read.value("Map/MapType").toString(), QStringLiteral("nokia"));
    QCOMPARE(read.value("Map/DefaultLatitude").toString(), QStringLiteral("51.774346"));
    QCOMPARE(read.value("Map/DefaultLongitude").toString(), QStringLiteral("4.630651"));
    QCOMPARE(read.value("Map/DefaultZoomLevel").toInt(), 8);
    // The key doubles as the failure message, since a bare boolean check would not tell which one
    // was wrong.
    for (const char *on : {"MovingReport", "MovingGraph", "QtGraphModule", "CACHE/UseCache"})
        QVERIFY2(read.value(on).toBool(), on);
    for (const char *off : {"UseStdReportModule", "Logon/RememberLastUser", "ShowUser",
                            "REDUNDANCY/UseRDD", "MAP/EnableProxy"})
        QVERIFY2(!read.value(off).toBool(), off);
    QCOMPARE(read.value("MAP/ProxyType").toInt(), int(QNetworkProxy::HttpProxy));
    QCOMPARE(read.value("WMS/Version").toString(), QStringLiteral("1.1.1"));
    QCOMPARE(read.value("WMST/Version").toString(), QStringLiteral("1.0.0"));
    QCOMPARE(read.value("WMS/SRS").toString(), QStringLiteral("EPSG:4326"));
    QCOMPARE(read.value("WMST/SRS").toString(), QStringLiteral("EPSG:900913"));
    QCOMPARE(read.value("WMST/TileMatrixSet").toString(), QStringLiteral("EPSG:900913"));
    QCOMPARE(read.value("WMS/Service").toString(), QStringLiteral("WMS"));
    QCOMPARE(read.value("WMST/Service").toString(), QStringLiteral("WMST"));
}

void tst_DisplaySettings::everyKeyRoundTrips()
{
    DisplaySettings written = changedEverywhere();
    save(written);

    const DisplaySettings read = readFile();

    QCOMPARE(keysOf(read), keysOf(written));
    const QByteArray text = fileText();
    // Looks at the raw text as well: the comparison above would also pass if writing and reading
    // shared the same mistake in a key name.
    QVERIFY(text.contains("TCPIPPort=7001"));
    QVERIFY(text.contains("ProxyType=Socks5"));
    // The password must not appear in the file in readable form, not even its beginning.
    QVERIFY(!text.contains("s3cr"));
    // Written again, the file reads the same.
    DisplaySettings again = read;
    // Starts from settings that were read rather than built, so a value that changes a little with
    // each pass, such as one ciphered twice, would show here.
    save(again);
    QCOMPARE(keysOf(readFile()), keysOf(written));
}

void tst_DisplaySettings::readsWithFixUps_data()
{
    // Each row gives the text of the whole file, the one key to look at and the value the settings
    // must hold for it.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QVariant>("value");
    // The main port falls back to 6178 for zero, for text and for numbers above 65535. Cut to 16
    // bits, 70000 would have become 4464, so the range has to be checked on the full number.
    QTest::newRow("port 0") << QByteArray("TCPIPPort=0") << QByteArray("TCPIPPort")
                            << QVariant(6178);
    QTest::newRow("port not a number")
        << QByteArray("TCPIPPort=abc") << QByteArray("TCPIPPort") << QVariant(6178);
    QTest::newRow("port out of range")
        << QByteArray("TCPIPPort=70000") << QByteArray("TCPIPPort") << QVariant(6178);
    QTest::newRow("empty address") << QByteArray("TCPIPAddress=") << QByteArray("TCPIPAddress")
                                   << QVariant(QStringLiteral("localhost"));
    // The rows mark the limits from outside: 10 and -2 fall back to 0, while -1 is a valid value
    // and stays.
    QTest::newRow("compression 10")
        << QByteArray("Compressie=10") << QByteArray("Compressie") << QVariant(0);
    QTest::newRow("compression -1")
        << QByteArray("Compressie=-1") << QByteArray("Compressie") << QVariant(-1);
    QTest::newRow("compression -2")
        << QByteArray("Compressie=-2") << QByteArray("Compressie") << QVariant(0);
    // As a signed 16-bit number 65535 would be -1 and pass as valid, so it must be judged before
    // any narrowing.
    QTest::newRow("compression as 16 bits")
        << QByteArray("Compressie=65535") << QByteArray("Compressie") << QVariant(0);
    QTest::newRow("compression not a number")
        << QByteArray("Compressie=fast") << QByteArray("Compressie") << QVariant(0);
    QTest::newRow("icon size not a number")
        << QByteArray("IconSize=big") << QByteArray("IconSize") << QVariant(0);
    // Text gives 0 here and not the default zoom level of 8, which applies when the key is absent.
    QTest::newRow("zoom level not a number") << QByteArray("[Map]\nDefaultZoomLevel=far")
                                             << QByteArray("Map/DefaultZoomLevel") << QVariant(0);
    // Reading keeps the empty value; it is replaced when the settings are written.
    QTest::newRow("empty map type stays empty")
        << QByteArray("[Map]\nMapType=") << QByteArray("Map/MapType") << QVariant(QString());
    // Bars are accepted as separators and turned into commas, so both notations give the same
    // value.
    QTest::newRow("bounding box with bars")
        << QByteArray("[WMS]\nBoundingBox=3.1|51.2|7.2|53.6") << QByteArray("WMS/BoundingBox")
        << QVariant(QStringLiteral("3.1,51.2,7.2,53.6"));
    // Unquoted commas make QSettings deliver a list, which must be joined again to get the one
    // text back.
    QTest::newRow("bounding box with unquoted commas")
        << QByteArray("[WMS]\nBoundingBox=3.1,51.2,7.2,53.6") << QByteArray("WMS/BoundingBox")
        << QVariant(QStringLiteral("3.1,51.2,7.2,53.6"));
    QTest::newRow("tile bounding box with bars")
        << QByteArray("[WMST]\nBoundingBox=1|2|3|4") << QByteArray("WMST/BoundingBox")
        << QVariant(QStringLiteral("1,2,3,4"));
    // Zero is kept here, unlike for the main port, where it gives the default.
    QTest::newRow("alternate port 0 stays") << QByteArray("[REDUNDANCY]\nTCPIPPort=0")
                                            << QByteArray("REDUNDANCY/TCPIPPort") << QVariant(0);
    QTest::newRow("proxy type in other letters")
        << QByteArray("[MAP]\nProxyType=SOCKS5") << QByteArray("MAP/ProxyType")
        << QVariant(int(QNetworkProxy::Socks5Proxy));
    // Two steps at once: the text is recognised by its translation, "Http-cache", and the
    // difference in capitals is ignored.
    QTest::newRow("proxy type translated")
        << QByteArray("[MAP]\nProxyType=http-cache") << QByteArray("MAP/ProxyType")
        << QVariant(int(QNetworkProxy::HttpCachingProxy));
    // A name that matches no type gives the HTTP proxy, the same as the default.
    QTest::newRow("proxy type unknown")
        << QByteArray("[MAP]\nProxyType=Gopher") << QByteArray("MAP/ProxyType")
        << QVariant(int(QNetworkProxy::HttpProxy));
}

void tst_DisplaySettings::readsWithFixUps()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, key);
    QFETCH(QVariant, value);
    DutchProxyTypes dutch;
    // Has to be in place while the file is read, because the translated name is looked up then.
    QCoreApplication::installTranslator(&dutch);
    writeFile(file);

    const QVariant read = valuesOf(readFile()).value(key);
    // Removed before the comparison, which leaves the function at once when it fails.
    QCoreApplication::removeTranslator(&dutch);

    // Compared as text, so the 6178 of a row matches whatever integer type the setting has.
    QCOMPARE(read.toString(), value.toString());
}

void tst_DisplaySettings::readsMapKeysFromTheWindowsSection()
{
    // The proxy keys stand under [Map] here, whereas valuesOf() lists them under MAP. Both places
    // have to be understood when reading.
    writeFile("[Map]\nMapType=wms\nDefaultZoomLevel=10\nEnableProxy=true\n"
              "ProxyHostName=proxy.example\nProxyPort=8080\n");

    DisplaySettings settings = readFile();

    QCOMPARE(settings.mapType, QStringLiteral("wms"));
    QCOMPARE(settings.mapDefaultZoomLevel, 10);
    QVERIFY(settings.proxyEnabled);
    QCOMPARE(settings.proxyHostName, QStringLiteral("proxy.example"));
    QCOMPARE(settings.proxyPort, 8080);
    save(settings);
    QCOMPARE(keysOf(readFile()), keysOf(settings));
    // Saving moves the proxy keys: the settings read back the same, but the old place no longer
    // holds the switch.
    QVERIFY(!IniFile(m_path).settings().contains(QStringLiteral("Map/EnableProxy")));
}

void tst_DisplaySettings::readsTheProxyPassword_data()
{
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Settings);
    // With a checksum inside the ciphered text, a damaged value can be recognised instead of
    // decrypting to nonsense.
    cipher.setIntegrityProtectionMode(SimpleCrypt::IntegrityProtectionMode::IntegritySha1);
    const QString ciphered = cipher.encryptToString(QStringLiteral("geheim"));
    QString tampered = ciphered;
    // Swaps one character for an A, or for a B where an A already stands, so the damaged text is
    // sure to differ.
    tampered[tampered.size() - 3] =
        tampered.at(tampered.size() - 3) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');

    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("password");
    QTest::newRow("ciphered") << ciphered << "geheim";
    // A plain word in the file is taken as the password itself, so it can be entered with an
    // editor.
    QTest::newRow("typed in by hand") << "geheim"
                                      << "geheim";
    // A damaged value gives an empty password and is not mistaken for one typed by hand.
    QTest::newRow("ciphered but damaged") << tampered << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_DisplaySettings::readsTheProxyPassword()
{
    QFETCH(QString, stored);
    QFETCH(QString, password);
    {
        // The block ends the life of the QSettings object, whose destructor writes the value to
        // disk before readFile() opens the file.
        QSettings file(m_path, QSettings::IniFormat);
        file.setValue(QStringLiteral("MAP/ProxyPassword"), stored);
    }

    DisplaySettings settings = readFile();

    QCOMPARE(settings.proxyPassword, password);
    save(settings);
    const QString written = QSettings(m_path, QSettings::IniFormat)
                                .value(QStringLiteral("MAP/ProxyPassword"))
                                .toString();
    // An empty password is stored as empty, so no ciphered text appears for a password that isn't
    // set.
    QCOMPARE(written.isEmpty(), password.isEmpty());
    // Holds for the typed row too: after one save, the plain "geheim" has been replaced by
    // something else.
    QVERIFY(password.isEmpty() || written != password);
    QCOMPARE(readFile().proxyPassword, password);
}

void tst_DisplaySettings::storesTheProxyTypeInEnglish()
{
    DutchProxyTypes dutch;
    // Installed during the save, so a name passed through translation would be stored as
    // "Http-cache".
    QCoreApplication::installTranslator(&dutch);
    DisplaySettings settings;
    settings.proxyType = QNetworkProxy::HttpCachingProxy;
    save(settings);
    // From here on the English names are the only ones known, so reading the type back proves that
    // the file does not depend on the language.
    QCoreApplication::removeTranslator(&dutch);

    QVERIFY(fileText().contains("ProxyType=Http Caching"));
    QCOMPARE(readFile().proxyType, QNetworkProxy::HttpCachingProxy);
    settings.proxyType = QNetworkProxy::DefaultProxy;
    save(settings);
    // The line end is part of the search, as "Http" alone would also match "Http Caching". A type
    // of DefaultProxy is thus stored as plain Http.
    QVERIFY(fileText().contains("ProxyType=Http\n"));
}

void tst_DisplaySettings::keepsTheLastUserUnlessRemembered()
{
    // RememberLastUser is absent and so off, which makes the save leave the stored name as it is.
    writeFile("[Logon]\nLastUser=earlier\n");
    DisplaySettings settings = readFile();
    settings.lastUser = QStringLiteral("later");

    save(settings);
    QCOMPARE(readFile().lastUser, QStringLiteral("earlier"));
    // The settings still hold "later" after the first save, so switching the option on is enough
    // to get it stored.
    settings.rememberLastUser = true;
    save(settings);

    QCOMPARE(readFile().lastUser, QStringLiteral("later"));
}

void tst_DisplaySettings::writesAnEmptyMapTypeAsNokia()
{
    DisplaySettings settings;
    settings.mapType.clear();

    save(settings);

    // The object itself is corrected by the save, so it agrees with the file afterwards.
    QCOMPARE(settings.mapType, QStringLiteral("nokia"));
    QCOMPARE(readFile().mapType, QStringLiteral("nokia"));
}

void tst_DisplaySettings::readsTheAllowedProgramsButNeverWritesThem()
{
    QVERIFY(DisplaySettings().allowedPrograms.isEmpty());
    // Commas separate the entries and the blanks around them are dropped. A blank inside a path
    // stays, and quotes keep a comma within an entry, so this line gives three programs.
    writeFile("[Execute]\nAllowedPrograms=/usr/bin/viewer, /opt/report tool/run , \"/opt/a,b\"\n");

    DisplaySettings settings = readFile();
    QCOMPARE(settings.allowedPrograms,
             (QStringList{QStringLiteral("/usr/bin/viewer"), QStringLiteral("/opt/report tool/run"),
                          QStringLiteral("/opt/a,b")}));

    // Only the file's owner names what may start: the Options dialog never writes the list.
    settings.allowedPrograms = QStringList{QStringLiteral("/bin/sh")};
    save(settings);
    // Three entries mean that the list in the file survived the save and the single program set
    // above was ignored.
    QCOMPARE(readFile().allowedPrograms.size(), 3);
}

QTEST_GUILESS_MAIN(tst_DisplaySettings)
#include "tst_displaysettings.moc"
