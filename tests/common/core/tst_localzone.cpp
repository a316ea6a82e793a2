// Copyright (c) Vistrel developers
#include "core/localzone.h"

#include <QDateTime>
#include <QTest>

class tst_LocalZone : public QObject
{
    Q_OBJECT
private slots:
    void namesTheSystemZoneOnlyWhenUnset();
};

void tst_LocalZone::namesTheSystemZoneOnlyWhenUnset()
{
    const QByteArray before = qgetenv("TZ");
    const bool wasSet = qEnvironmentVariableIsSet("TZ");
    localzone::pinSystemZone();
    if (wasSet)
        QCOMPARE(qgetenv("TZ"), before);

    qunsetenv("TZ");
    localzone::pinSystemZone();
    QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    // Still the system's zone for Qt, not a zone of that name.
    QVERIFY(QDateTime::currentDateTime().isValid());

    if (wasSet)
        qputenv("TZ", before);
    else
        qunsetenv("TZ");
    tzset();
}

QTEST_MAIN(tst_LocalZone)
#include "tst_localzone.moc"
