// Copyright (c) Vistrel developers
#include "process/instancecounter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class tst_InstanceCounter : public QObject
{
    Q_OBJECT
private slots:
    void countsSameUserAndExecutableIgnoringCase();
    void unreadableProcessListCountsNone();
    void countsThisProcess();
    void fixedCounterStandsInWhileItLives();
};

namespace {

constexpr uint me = 1000;

// One process folder of a /proc layout: its status file and its executable link.
void addProcess(const QString &root, const QString &pid, uint userId, const QString &executable)
{
    QVERIFY(QDir(root).mkpath(pid));
    QFile status(root + QLatin1Char('/') + pid + QStringLiteral("/status"));
    QVERIFY(status.open(QIODevice::WriteOnly));
    status.write("Name:\tx\nUmask:\t0022\nUid:\t" + QByteArray::number(userId) + "\t" +
                 QByteArray::number(userId) + "\t0\t0\nGid:\t0\n");
    if (!executable.isEmpty())
        QVERIFY(QFile::link(executable, root + QLatin1Char('/') + pid + QStringLiteral("/exe")));
}

} // namespace

void tst_InstanceCounter::countsSameUserAndExecutableIgnoringCase()
{
    QTemporaryDir proc;
    const QString root = proc.path();
    addProcess(root, QStringLiteral("100"), me, QStringLiteral("/usr/bin/vistrel"));
    addProcess(root, QStringLiteral("101"), me, QStringLiteral("/opt/x/VISTREL (deleted)"));
    addProcess(root, QStringLiteral("102"), me + 1, QStringLiteral("/usr/bin/vistrel"));
    addProcess(root, QStringLiteral("103"), me, QStringLiteral("/usr/bin/vistrel2"));
    addProcess(root, QStringLiteral("104"), me, QString()); // executable not readable
    addProcess(root, QStringLiteral("self"), me, QStringLiteral("/usr/bin/vistrel"));
    QVERIFY(QDir(root).mkpath(QStringLiteral("105"))); // no status file
    QCOMPARE(InstanceCounter::countProcesses(root, me, QStringLiteral("Vistrel")), 2);
}

void tst_InstanceCounter::unreadableProcessListCountsNone()
{
    QCOMPARE(InstanceCounter::countProcesses(QStringLiteral("/nonexistent/proc"), me,
                                             QStringLiteral("vistrel")),
             0);
}

void tst_InstanceCounter::countsThisProcess()
{
    QVERIFY(InstanceCounter::instance().count() >= 1);
    QCOMPARE(InstanceCounter::countProcesses(QStringLiteral("/proc"), ::getuid(),
                                             QStringLiteral("no-such-program-here")),
             0);
}

void tst_InstanceCounter::fixedCounterStandsInWhileItLives()
{
    const int real = InstanceCounter::instance().count();
    {
        FixedInstanceCounter fixed(5);
        QCOMPARE(InstanceCounter::instance().count(), 5);
        fixed.setCount(0);
        QCOMPARE(InstanceCounter::instance().count(), 0);
    }
    QCOMPARE(InstanceCounter::instance().count(), real);
}

QTEST_GUILESS_MAIN(tst_InstanceCounter)
#include "tst_instancecounter.moc"
