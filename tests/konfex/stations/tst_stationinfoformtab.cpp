// Copyright (c) Vistrel developers
#include "stations/stationinfoformtab.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {
// Encodes a plain blue image through a buffer open on the returned array, so the form gets real
// PNG bytes to decode and not a ready pixmap. The pixels have to be filled: an image built from a
// size and a format starts uninitialised.
QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString fieldText(const StationInfoFormTab &form, const char *name)
{
    const auto *field = form.findChild<QLineEdit *>(QString::fromLatin1(name));
    return field ? field->text() : QStringLiteral("<none>");
}

// Needs the "Photo" label to exist, as the lookup is not checked. A label without a picture gives
// a null pixmap, which the tests read as a refused photo.
QPixmap shownPhoto(const StationInfoFormTab &form)
{
    return form.findChild<QLabel *>(QStringLiteral("Photo"))->pixmap(Qt::ReturnByValue);
}
} // namespace

class tst_StationInfoFormTab : public QObject
{
    Q_OBJECT
private slots:
    void showsTheRecordReadOnlyInFourTabs();
    void scalesPhotosAndShowsOneThatArrivesLater();
    void refusesPhotosThatAreNoSmallRaster_data();
    void refusesPhotosThatAreNoSmallRaster();
};

void tst_StationInfoFormTab::showsTheRecordReadOnlyInFourTabs()
{
    StationRecord record;
    record.setRecordNumber(4);
    record.setName(QStringLiteral("Gemaal Oost"));
    record.setParity(QStringLiteral("E"));
    record.setConnectionTime2(QStringLiteral("06:30"));
    record.setCity(QStringLiteral("Zwolle"));
    // The plant number as the station list and the station window show it.
    record.setPlantNumber(QStringLiteral("1"));
    record.setProtocol(QStringLiteral("MODBUS"));
    record.setNodeNumber(1);
    StationInfoFormTab form(record);
    QCOMPARE(form.tabWidget()->count(), 4);
    QCOMPARE(form.tabWidget()->tabText(2), QStringLiteral("Auto collect"));
    QCOMPARE(fieldText(form, "Name"), QStringLiteral("Gemaal Oost"));
    QCOMPARE(fieldText(form, "Plant number"), QStringLiteral("1/1"));
    QCOMPARE(fieldText(form, "Pariteit"), QStringLiteral("E"));
    QCOMPARE(fieldText(form, "Connection time 2"), QStringLiteral("06:30"));
    QCOMPARE(fieldText(form, "Initialisation string"), QString());
    const QList<QLineEdit *> fields = form.findChildren<QLineEdit *>();
    // The search goes through the pages of the tabs too, so the count covers the whole form and
    // changes when a line edit is added or dropped.
    QCOMPARE(fields.size(), 25);
    for (const QLineEdit *field : fields)
        QVERIFY(!field->isEnabled());

    record.setCity(QStringLiteral("Kampen"));
    form.setStation(record);
    QCOMPARE(fieldText(form, "City"), QStringLiteral("Kampen"));
}

void tst_StationInfoFormTab::scalesPhotosAndShowsOneThatArrivesLater()
{
    StationRecord record;
    record.setPhoto("not an image");
    StationInfoFormTab form(record);
    QVERIFY(shownPhoto(form).isNull());

    record.setPhoto(pngOf(200, 100));
    form.setStation(record);
    // Scaled to a width of 50 with the proportions kept: 200 x 100 shrinks by 4 to 50 x 25.
    QCOMPARE(shownPhoto(form).size(), QSize(50, 25));

    record.setPhoto({}); // a record without a photo keeps the one shown
    form.setStation(record);
    QCOMPARE(shownPhoto(form).size(), QSize(50, 25));

    record.setPhoto(pngOf(10, 40));
    StationInfoFormTab narrow(record);
    // Small photos grow by the same rule: 10 x 40 times 5 is 50 x 200. The label stays 50 x 50 and
    // does not follow the height of its picture.
    QCOMPARE(shownPhoto(narrow).size(), QSize(50, 200));
    QCOMPARE(narrow.findChild<QLabel *>(QStringLiteral("Photo"))->size(), QSize(50, 50));
}

void tst_StationInfoFormTab::refusesPhotosThatAreNoSmallRaster_data()
{
    QTest::addColumn<QByteArray>("photo");
    // Headers alone, each claiming 60000 x 60000 pixels.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // 0xea60 is 60000, stored high byte first here and low byte first in the GIF below. At four
    // bytes a pixel such an image would take over 14 GB.
    png += QByteArray::fromHex("0000ea600000ea600806000000") + QByteArray(4, '\0');
    QTest::newRow("PNG claiming 60000 x 60000") << png;
    QTest::newRow("GIF claiming 60000 x 60000")
        << QByteArray::fromHex("47494638396160ea60ea000000") + QByteArray(16, '\0');
    // A vector format's reader follows references of its own, whatever its size.
    QTest::newRow("SVG") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" "
                                       "height=\"10\"><rect width=\"10\" height=\"10\"/></svg>");
}

void tst_StationInfoFormTab::refusesPhotosThatAreNoSmallRaster()
{
    QFETCH(QByteArray, photo);
    StationRecord record;
    record.setPhoto(photo);
    StationInfoFormTab form(record);
    QVERIFY(shownPhoto(form).isNull());
}

QTEST_MAIN(tst_StationInfoFormTab)
#include "tst_stationinfoformtab.moc"
