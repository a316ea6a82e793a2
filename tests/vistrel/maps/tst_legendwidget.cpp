// Copyright (c) Vistrel developers
#include "maps/customlegendwidget.h"
#include "maps/legendwidget.h"
#include "maps/standardlegendwidget.h"

#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "fakeserver.h"
#include "mainwindowdouble.h"
#include "net/tcpclient.h"
#include "wire/framewriter.h"
#include "testimages.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTest>

/// The legend panel asks for the site's legend picture and switches between the built-in
/// legend and the picture as the answers say.
class tst_LegendWidget : public QObject, DisplayLinkTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void asksForTheLegendPictureInTheUsersName();
    void answersSwitchBetweenBuiltInAndCustomLegend_data();
    void answersSwitchBetweenBuiltInAndCustomLegend();
    void sendsNothingWithoutADataStore();
    void anUndecodedLegendShowsNoPlaceholder();

private:
    void answer(LegendWidget &legend, qint16 packing, const QByteArray &bytes);
};

namespace {
// The 8 by 6 size is what the test later looks for, to see that this picture was decoded.
QByteArray legendPng()
{
    return filledPng(QSize(8, 6), Qt::red, QImage::Format_ARGB32);
}
} // namespace

void tst_LegendWidget::init()
{
    QVERIFY(startLink());
    // A user is logged on with an empty privilege list, so the legend request must not depend on a
    // privilege.
    displaylinkbench::logOn(*m_store, {});
}

void tst_LegendWidget::cleanup()
{
    endLink();
}

// Hands the legend an answer directly, without the server. The bytes are packed as the packing
// number says, and empty bytes play the part of a file that does not exist.
void tst_LegendWidget::answer(LegendWidget &legend, qint16 packing, const QByteArray &bytes)
{
    legend.responseDatabaseFile(packing, QLatin1String(LegendWidget::legendFile),
                                fake::packed(bytes, packing));
}

void tst_LegendWidget::asksForTheLegendPictureInTheUsersName()
{
    LegendWidget legend(m_host.get(), m_client, m_store.get());
    legend.requestLegend();
    // Sending is asynchronous: sync() waits until the server has read what was sent, and only then
    // is its request list complete.
    QVERIFY(displaylinkbench::sync(m_client, *m_server));
    const auto requests = m_server->requests(270);
    QCOMPARE(requests.size(), 1);
    // The complete frame is compared, so the field order, the integer widths and the backslashes
    // in the path all count.
    QCOMPARE(requests.constFirst().frame,
             wire::FrameWriter::frame(270, legend.reference(), quint16(5), qint16(-1),
                                      QStringLiteral("prog\\display\\pic\\legend.png")));
}

void tst_LegendWidget::answersSwitchBetweenBuiltInAndCustomLegend_data()
{
    QTest::addColumn<qint16>("packing");
    QTest::newRow("plain") << qint16(0);
    QTest::newRow("compressed") << qint16(6);
}

void tst_LegendWidget::answersSwitchBetweenBuiltInAndCustomLegend()
{
    QFETCH(qint16, packing);
    LegendWidget legend(m_host.get(), m_client, m_store.get());
    // Kept so that a later pointer comparison can show whether the widget was replaced.
    ILegendWidget *builtIn = legend.currentLegend();
    QVERIFY(dynamic_cast<StandardLegendWidget *>(builtIn));

    answer(legend, packing, QByteArray());
    QCOMPARE(legend.currentLegend(), builtIn); // no file: nothing rebuilt

    answer(legend, packing, legendPng());
    auto *custom = dynamic_cast<CustomLegendWidget *>(legend.currentLegend());
    QVERIFY(custom);
    // The right size shows that the bytes were unpacked and decoded, not merely that the widget
    // was swapped.
    QCOMPARE(custom->picture().size(), QSize(8, 6));

    answer(legend, packing, legendPng());
    // A second picture goes into the custom widget already shown. The cast gives both sides of
    // QCOMPARE the same type.
    QCOMPARE(legend.currentLegend(), static_cast<ILegendWidget *>(custom));

    answer(legend, packing, QByteArray());
    // The type alone is checked here, which leaves open whether the first built-in legend returns
    // or a new one is made.
    QVERIFY(dynamic_cast<StandardLegendWidget *>(legend.currentLegend()));
    QVERIFY(!legend.isCustomShown());
}

void tst_LegendWidget::sendsNothingWithoutADataStore()
{
    LegendWidget legend(m_host.get(), m_client, nullptr);
    legend.requestLegend();
    // A request sent by mistake would reach the server before sync() returns, so the empty list
    // below is meaningful.
    QVERIFY(displaylinkbench::sync(m_client, *m_server));
    QVERIFY(m_server->requests(270).isEmpty());
}

void tst_LegendWidget::anUndecodedLegendShowsNoPlaceholder()
{
    CustomLegendWidget legend;
    // These bytes are no image format, so decoding fails and the label must have neither text nor
    // pixmap.
    legend.setLegendImage("no image");
    const auto *label = legend.findChild<QLabel *>();
    QVERIFY(label);
    QVERIFY(label->text().isEmpty());
    QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
}

QTEST_MAIN(tst_LegendWidget)
#include "tst_legendwidget.moc"
