// Copyright (c) Vistrel developers
#include "demosavedanalyses.h"

namespace {
// Keeps saved analyses in memory under their upper-cased names, so lookups ignore case while
// names() still gives the spelling last saved. save() and remove() change both maps together,
// since a name in just one of them would be listed without a text or kept without being listed.
constexpr qint16 savedStatus = 1;
constexpr qint16 refusedStatus = 0;
constexpr int removedStatus = 1;
constexpr int missingStatus = -1;
} // namespace

bool DemoSavedAnalyses::isStored(const QString &name)
{
    // "stored\.ana" has 11 characters, so a name needs at least 12, such as "stored\a.ana"; sizeof
    // counts the closing zero, hence the - 1.
    return name.startsWith(QLatin1String("stored\\"), Qt::CaseInsensitive)
           && name.endsWith(QLatin1String(".ana"), Qt::CaseInsensitive)
           && name.size() > int(sizeof("stored\\.ana") - 1);
}

qint16 DemoSavedAnalyses::save(const QString &fileName, const QByteArray &text)
{
    if (!isStored(fileName))
        return refusedStatus;
    m_files.insert(fileName.toUpper(), text);
    m_names.insert(fileName.toUpper(), fileName);
    return savedStatus;
}

QString DemoSavedAnalyses::remove(const QStringList &fileNames)
{
    QStringList records;
    for (const QString &name : fileNames) {
        // A name given twice is removed once and reported as missing the second time.
        const bool removed = m_files.remove(name.toUpper()) > 0;
        m_names.remove(name.toUpper());
        records << name + QLatin1Char(';')
                       + QString::number(removed ? removedStatus : missingStatus);
    }
    return records.join(QLatin1Char('|'));
}

bool DemoSavedAnalyses::contains(const QString &fileName) const
{
    return m_files.contains(fileName.toUpper());
}

QByteArray DemoSavedAnalyses::file(const QString &fileName) const
{
    return m_files.value(fileName.toUpper());
}

QStringList DemoSavedAnalyses::names() const
{
    return m_names.values();
}
