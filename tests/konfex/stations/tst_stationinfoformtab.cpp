// Copyright (c) Vistrel developers
#include "stations/stationinfoformtab.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {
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
};

void tst_StationInfoFormTab::showsTheRecordReadOnlyInFourTabs()
{
    StationRecord record;
    record.setRecordNumber(4);
    record.setName(QStringLiteral("Gemaal Oost"));
    record.setParity(QStringLiteral("E"));
    record.setConnectionTime2(QStringLiteral("06:30"));
    record.setCity(QStringLiteral("Zwolle"));
    StationInfoFormTab form(record);
    QCOMPARE(form.tabWidget()->count(), 4);
    QCOMPARE(form.tabWidget()->tabText(2), QStringLiteral("Auto collect"));
    QCOMPARE(fieldText(form, "Name"), QStringLiteral("Gemaal Oost"));
    QCOMPARE(fieldText(form, "Pariteit"), QStringLiteral("E"));
    QCOMPARE(fieldText(form, "Connection time 2"), QStringLiteral("06:30"));
    QCOMPARE(fieldText(form, "Initialisation string"), QString());
    const QList<QLineEdit *> fields = form.findChildren<QLineEdit *>();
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
    QCOMPARE(shownPhoto(form).size(), QSize(50, 25));

    record.setPhoto({}); // a record without a photo keeps the one shown
    form.setStation(record);
    QCOMPARE(shownPhoto(form).size(), QSize(50, 25));

    record.setPhoto(pngOf(10, 40));
    StationInfoFormTab narrow(record);
    QCOMPARE(shownPhoto(narrow).size(), QSize(50, 200));
    QCOMPARE(narrow.findChild<QLabel *>(QStringLiteral("Photo"))->size(), QSize(50, 50));
}

QTEST_MAIN(tst_StationInfoFormTab)
#include "tst_stationinfoformtab.moc"
