// Copyright (c) Vistrel developers
// The protocol and transport libraries on a fixture catalogue, and the built-in catalogue.
#include "protocols/choicelist.h"
#include "protocols/iprotocol.h"
#include "protocols/itransport.h"
#include "protocols/protocol.h"
#include "protocols/protocolcatalogue.h"
#include "protocols/transport.h"
#include "records/configtag.h"
#include "records/stationconfiguration.h"
#include "records/telegram.h"

#include <QTemporaryFile>
#include <QTest>

#include "testtext.h"

using protocols::ProtocolCatalogue;

class tst_ProtocolCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void protocolOperations();
    void protocolObjects();
    void transportOperations();
    void choiceLists_data();
    void choiceLists();
    void badFileKeepsTheCatalogueInUse();
    void builtInCatalogueAgreesWithTheRtuIdReader();
};

void tst_ProtocolCatalogue::init()
{
    QString error;
    QVERIFY2(ProtocolCatalogue::installFile(QFINDTESTDATA("../../fixtures/protocols/catalogue.json"),
                                            &error),
             qPrintable(error));
}

void tst_ProtocolCatalogue::cleanup()
{
    ProtocolCatalogue::install(nullptr);
}

void tst_ProtocolCatalogue::protocolOperations()
{
    const Protocol protocol;
    QCOMPARE(protocol.availableProtocols(),
             (std::vector<std::string>{"ALPHA", "NULLOBJ", "PLAIN"}));
    const std::vector<PROTOCOLNAMES> names = protocol.protocolNames("ALPHA");
    QCOMPARE(names.size(), size_t(3)); // the empty ones are the caller's to skip
    QCOMPARE(names.at(0).name, std::string("Alpha"));
    QCOMPARE(names.at(2).code, std::string());
    QCOMPARE(protocol.protocolNames("PLAIN").at(0).name, std::string("Plain"));
    QVERIFY(protocol.protocolNames("NONE").empty());
    const protocols::OptionMap options = protocol.options("ALPHA");
    QCOMPARE(options.at("NODENUMBER"), std::string("3"));
    QCOMPARE(options.at("TYPE"), std::string("1|Fast;2|Slow;;Auto"));
    QCOMPARE(protocol.options("NULLOBJ").at("PASSWORD"), std::string("secret"));
    QVERIFY(protocol.options("NONE").empty());
}

void tst_ProtocolCatalogue::protocolObjects()
{
    const Protocol protocol;
    QVERIFY(!protocol.protocol("NULLOBJ"));
    QVERIFY(!protocol.protocol("NONE"));
    IProtocol *alpha = protocol.protocol("ALPHA");
    QVERIFY(alpha);
    QCOMPARE(alpha->stationOptions().count("NODENUMBER"), size_t(1));

    ConfigTag analog;
    analog.setDataType("ANALOG");
    ConfigTag other;
    other.setDataType("DIGITAL");
    QCOMPARE(alpha->tagRawDataType(analog), std::string("WORD"));
    QCOMPARE(alpha->tagRawDataType(other), std::string("BIT"));
    QCOMPARE(protocol.protocol("PLAIN")->tagRawDataType(analog), std::string());

    const std::vector<Telegram> telegrams = alpha->stationTelegrams(StationConfiguration());
    QCOMPARE(telegrams.size(), size_t(2));
    QCOMPARE(telegrams.at(1).number(), 2);
    QCOMPARE(telegrams.at(1).start(), std::string("16"));
    QCOMPARE(telegrams.at(1).when(), std::string("H"));
    QVERIFY(protocol.protocol("PLAIN")->stationTelegrams(StationConfiguration()).empty());

    // A catalogue installed later leaves the objects of an existing Protocol valid.
    ProtocolCatalogue::install(nullptr);
    QCOMPARE(alpha->code(), std::string("ALPHA"));
}

void tst_ProtocolCatalogue::transportOperations()
{
    const Transport transport;
    QCOMPARE(transport.availableTransports(),
             (std::vector<std::string>{"NOT_USED", "SER", "NOOBJ"}));
    QCOMPARE(transport.transportName("SER"), std::string("Serial"));
    QCOMPARE(transport.transportName("NOT_USED"), std::string());
    QCOMPARE(transport.options("SER").at("CONNECTIONADDRESS"), std::string("0612"));
    QVERIFY(transport.options("NOT_USED").empty());
    QVERIFY(transport.transport("NOT_USED"));
    QVERIFY(!transport.transport("NOOBJ"));
    QCOMPARE(transport.transport("SER")->transportOptions().at("BAUDRATE"),
             std::string("1200;9600"));
}

void tst_ProtocolCatalogue::choiceLists_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("coded, bare, empty item") << s("1|Fast;2|Slow;;Auto")
                                             << QStringList{s("1"), s("2"), s("Auto")}
                                             << QStringList{s("Fast"), s("Slow"), s("Auto")};
    QTest::newRow("bar first is bare") << s("|x") << QStringList{s("|x")} << QStringList{s("|x")};
    QTest::newRow("empty text skipped") << s("5|") << QStringList{} << QStringList{};
    QTest::newRow("split at the first bar") << s("a|b|c") << QStringList{s("a")} << QStringList{s("b|c")};
    QTest::newRow("nothing") << s("") << QStringList{} << QStringList{};
}

void tst_ProtocolCatalogue::choiceLists()
{
    QFETCH(QString, value);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, texts);
    QStringList gotCodes;
    QStringList gotTexts;
    for (const protocols::Choice &choice : protocols::parseChoices(value)) {
        gotCodes << choice.code;
        gotTexts << choice.text;
    }
    QCOMPARE(gotCodes, codes);
    QCOMPARE(gotTexts, texts);
}

void tst_ProtocolCatalogue::badFileKeepsTheCatalogueInUse()
{
    QTemporaryFile broken;
    QVERIFY(broken.open());
    broken.write("{ \"protocols\": [");
    broken.close();
    QString error;
    QVERIFY(!ProtocolCatalogue::installFile(broken.fileName(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!ProtocolCatalogue::installFile(QStringLiteral("/nonexistent/catalogue.json"), &error));
    QCOMPARE(Protocol().availableProtocols().front(), std::string("ALPHA"));
}

void tst_ProtocolCatalogue::builtInCatalogueAgreesWithTheRtuIdReader()
{
    ProtocolCatalogue::install(nullptr);
    const Protocol protocol;
    QCOMPARE(protocol.availableProtocols().size(), size_t(41));
    QCOMPARE(Transport().availableTransports().size(), size_t(23));
    // The station list stores an RTU ID suffix in these options; the dialog must show the same.
    for (const char *code : {"LOGIMAC", "MODBUS", "COMLI", "MJKCOMLI"})
        QVERIFY2(protocol.options(code).count("NODENUMBER"), code);
    QVERIFY(protocol.options("SMCOMLI").count("TYPE"));
    QVERIFY(protocol.options("LANDU").count("PASSWORD"));
    for (const std::string &code : protocol.availableProtocols())
        QVERIFY(protocol.protocol(code));
}

QTEST_GUILESS_MAIN(tst_ProtocolCatalogue)
#include "tst_protocolcatalogue.moc"
