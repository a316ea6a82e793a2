// Copyright (c) Vistrel developers
// The configuration program's dialogs that take typing and Return: Return where the operator
// types applies the dialog, as it does in the shared dialogs.
#include "editors/configtageditor.h"
#include "editors/configstationproperties.h"
#include "editors/configtagproperties.h"
#include "lists/defaulttrendsettings.h"
#include "lists/trendmetatags.h"
#include "protocols/protocolcatalogue.h"

#include "../editors/configtagfixture.h"
#include "../editors/editorhostdouble.h"
#include "../editors/stationpropertiesfixture.h"
#include "dialogreturn.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "trenddialoglink.h"

#include "wire/framewriter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {
namespace configdialogsreturn {

constexpr quint16 askTrends = 288;
constexpr quint16 trendsAnswer = 289;
constexpr quint16 saveTrends = 290;
constexpr quint16 askMetaTags = 294;
constexpr quint16 metaTagsAnswer = 295;
constexpr quint16 saveMetaTags = 296;

/// The server answers the list request `asked` with `answer` carrying `records`.
void answer(TrendDialogLink &link, quint16 asked, quint16 answer, const QByteArray &records)
{
    link.server.respondTo(asked, [answer, records](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 ref = reader.readInt16();
        const qint16 level = reader.readInt16();
        return QList<QByteArray>{
            wire::FrameWriter::frame(answer, ref, level, fake::packed(records, level))};
    });
}

/// A trend dialog that asks the server for its list when it opens and sends the list back on
/// Apply: what it gave is the list the server received.
template<typename Dialog>
class TrendScene : public dialogreturn::Scene
{
public:
    TrendScene(quint16 asked, quint16 answered, const QByteArray &records, quint16 saved)
        : m_saved(saved)
    {
        answer(m_link, asked, answered, records);
        m_dialog = std::make_unique<Dialog>(m_link.at(0));
        auto *apply = m_dialog->template findChild<QPushButton *>(s("pbApply"));
        QTest::qWaitFor([apply] { return apply->isEnabled(); }); // the list has come
    }
    QDialog &dialog() override { return *m_dialog; }
    QString typed() override
    {
        const auto &server = m_link.server;
        const quint16 saved = m_saved;
        if (!QTest::qWaitFor([&server, saved] { return !server.requests(saved).isEmpty(); }))
            return s("nothing sent");
        if (server.requests(saved).size() != 1)
            return s("sent more than once");
        return QString::fromLatin1(m_link.lastPayload(saved));
    }

private:
    TrendDialogLink m_link;
    std::unique_ptr<Dialog> m_dialog;
    quint16 m_saved;
};

/// The tag dialog on the second of the fixture's three tags: what it gave is where it stands
/// and how many rows the table has, for Return in a field must neither step nor add a row.
class TagPropertiesScene : public dialogreturn::Scene
{
public:
    TagPropertiesScene()
        : m_editor(tagfixture::station(), &m_host)
    {
        constexpr int row = 1;
        ConfigTag tag = m_editor.stationConfiguration().tags().at(m_editor.rowId(row));
        m_editor.readRow(row, tag);
        m_dialog = std::make_unique<konfex::ConfigTagProperties>(tag, row + 1, m_editor.rowCount(),
                                                                 &m_editor);
    }
    QDialog &dialog() override { return *m_dialog; }
    QString typed() override
    {
        const auto *table = m_editor.findChild<QTableWidget *>(s("tableWidget"));
        return m_dialog->findChild<QLabel *>(s("lbXOfY"))->text() +
               s(", %1 rows").arg(table->rowCount());
    }

private:
    EditorHostDouble m_host;
    konfex::ConfigTagEditor m_editor;
    std::unique_ptr<konfex::ConfigTagProperties> m_dialog;
};

/// The station dialog on the second of two stations of the fixture catalogue: what it gave is
/// the name it shows, for Return in a field must not step to another station.
class StationPropertiesScene : public dialogreturn::Scene
{
public:
    StationPropertiesScene()
    {
        m_catalogue = protocols::ProtocolCatalogue::installFile(
            QFINDTESTDATA("../../fixtures/protocols/catalogue.json"));
        konfex::DBMemory &store = m_editor.store;
        m_dialog = std::make_unique<konfex::ConfigStationProperties>(
            store.configStation(2), 2, 2, stationpropertiesfixture::propertyGroups,
            stationpropertiesfixture::propertyTemplates, m_editor.editor.get());
    }
    ~StationPropertiesScene() override
    {
        m_dialog.reset();
        protocols::ProtocolCatalogue::install(nullptr);
    }
    QDialog &dialog() override { return *m_dialog; }
    QString typed() override
    {
        if (!m_catalogue)
            return s("no protocol catalogue");
        return m_dialog->findChild<QLineEdit *>(s("leName"))->text();
    }

private:
    bool m_catalogue = false;
    stationpropertiesfixture::TwoStationEditor m_editor;
    std::unique_ptr<konfex::ConfigStationProperties> m_dialog;
};

} // namespace configdialogsreturn
} // namespace

class tst_ConfigDialogsReturn : public QObject
{
    Q_OBJECT
private slots:
    void dialogsTakeTypingAndReturn_data();
    void dialogsTakeTypingAndReturn();
};

void tst_ConfigDialogsReturn::dialogsTakeTypingAndReturn_data()
{
    using namespace configdialogsreturn;
    QTest::addColumn<dialogreturn::Case>("dialogCase");
    QTest::addColumn<QString>("keys"); // typed where the dialog opens
    QTest::addColumn<QString>("expected");

    // Return applies; the colour button next to the list opens nothing.
    QTest::newRow("Default trend settings: a tag name in the first trend")
        << dialogreturn::Case{[] {
                                  return std::make_unique<TrendScene<konfex::DefaultTrendSettings>>(
                                      askTrends, trendsAnswer, ";3;#102030;0;5;0;;0;LEVEL;1;0;2",
                                      saveTrends);
                              },
                              s("lwTrends"), QString(), false}
        << s("\tFLOW") << s(";3;#102030;0;5;0;;0;LEVEL;1;0;2|;1;#ff0000;;;0;;0;FLOW;0;0;0");
    QTest::newRow("Trend metatags: one added, Return from its field")
        << dialogreturn::Case{[] {
                                  return std::make_unique<TrendScene<konfex::TrendMetaTags>>(
                                      askMetaTags, metaTagsAnswer, "LEVEL", saveMetaTags);
                              },
                              s("leMetaTag"), s("leMetaTag"), false}
        << s("flow\t ") // Tab to Add, Space presses it
        << s("LEVEL|FLOW");
    QTest::newRow("Tag properties: Return in the field it opens in means OK")
        << dialogreturn::Case{[] { return std::make_unique<TagPropertiesScene>(); }, s("leItem")}
        << QString() << s("2 / 3, 3 rows");
    QTest::newRow("Station properties: Return in the field it opens in means OK")
        << dialogreturn::Case{[] { return std::make_unique<StationPropertiesScene>(); }}
        << QString() << s("Twee");
}

void tst_ConfigDialogsReturn::dialogsTakeTypingAndReturn()
{
    QFETCH(dialogreturn::Case, dialogCase);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    ScriptedPrompter prompter;
    const QStringList faults = dialogreturn::typeAndReturn(dialogCase, prompter, keys, expected);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_ConfigDialogsReturn)
#include "tst_configdialogsreturn.moc"
