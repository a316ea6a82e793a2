// Copyright (c) Vistrel developers
#include "process/instancecounter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

InstanceCounter *s_installed = nullptr;

// The kernel marks the link of a replaced executable; the process is still an instance.
QString executableFileName(const QString &linkTarget)
{
    static const QLatin1String deletedMark(" (deleted)");
    QString name = QFileInfo(linkTarget).fileName();
    if (name.endsWith(deletedMark))
        name.chop(deletedMark.size());
    return name;
}

// The real user id: the first number of the "Uid:" line of a status file.
bool realUserId(const QString &statusPath, uint *userId)
{
    QFile status(statusPath);
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // Files under /proc report a size of 0: read a fixed amount instead of up to the end.
    constexpr qint64 maxStatusSize = 16 * 1024;
    const QList<QByteArray> lines = status.read(maxStatusSize).split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith("Uid:"))
            continue;
        const QList<QByteArray> fields = line.mid(4).simplified().split(' ');
        bool ok = false;
        *userId = fields.value(0).toUInt(&ok);
        return ok;
    }
    return false;
}

QString ownExecutableName()
{
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return executableFileName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
}

} // namespace

InstanceCounter::~InstanceCounter() = default;

int InstanceCounter::count() const
{
    return countProcesses(QStringLiteral("/proc"), ::getuid(), ownExecutableName());
}

InstanceCounter &InstanceCounter::instance()
{
    static InstanceCounter processList;
    return s_installed ? *s_installed : processList;
}

void InstanceCounter::install(InstanceCounter *counter)
{
    s_installed = counter;
}

int InstanceCounter::countProcesses(const QString &procRoot, uint userId,
                                    const QString &executableName)
{
    const QDir root(procRoot);
    if (executableName.isEmpty() || !root.exists())
        return 0;
    int count = 0;
    const QStringList entries = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isProcess = false;
        entry.toUInt(&isProcess);
        if (!isProcess)
            continue;
        const QString folder = root.filePath(entry);
        uint owner = 0;
        if (!realUserId(folder + QStringLiteral("/status"), &owner) || owner != userId)
            continue;
        // Unreadable for processes of other users; those are not counted either way.
        const QString target = QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget();
        if (!target.isEmpty() &&
            executableFileName(target).compare(executableName, Qt::CaseInsensitive) == 0)
            ++count;
    }
    return count;
}

FixedInstanceCounter::FixedInstanceCounter(int count)
    : m_count(count)
{
    install(this);
}

FixedInstanceCounter::~FixedInstanceCounter()
{
    if (&instance() == this)
        install(nullptr);
}
