// Copyright (c) Vistrel developers
#include "analysis/analysischoice.h"

#include "analysis/analysisfile.h"

#include <QComboBox>
#include <QIcon>

namespace {
// Separates the name from the file name in an entry. Readers split at its first occurrence, so the
// name must come first.
const QLatin1Char entrySeparator('|');
} // namespace

void AnalysisChoice::addFile(const QString &fileName)
{
    QString group;
    QString name;
    // splitName puts a name without a group under the translated "Main", so such a file is listed
    // there. "stored\north_pump.ana" goes to group "north" as "pump|stored\north_pump.ana".
    analysisfile::splitName(fileName, group, name);
    if (!group.isEmpty())
        m_groups[group].append(name + entrySeparator + fileName);
}

void AnalysisChoice::fillGroups(QComboBox *groups) const
{
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        // Groups already in the combo are skipped, so this can be called again after more files
        // have been added.
        if (groups->findText(it.key()) < 0)
            groups->addItem(QIcon(QStringLiteral(":/groep")), it.key());
    }
    if (groups->currentIndex() < 0 && groups->count() > 0)
        groups->setCurrentIndex(0);
}

void AnalysisChoice::showGroup(const QString &group, QComboBox *analyses) const
{
    // An empty group leaves the list as it is, while an unknown one empties it.
    if (group.isEmpty())
        return;
    analyses->clear();
    for (const QString &entry : m_groups.value(group)) {
        const int separator = entry.indexOf(entrySeparator);
        analyses->addItem(QIcon(QStringLiteral(":/analysetool")),
                          separator > 0 ? entry.left(separator) : entry, entry);
    }
    if (analyses->currentIndex() > 0)
        analyses->setCurrentIndex(0);
}

QString AnalysisChoice::chosenFile(const QComboBox *analyses)
{
    if (analyses->currentIndex() < 0)
        return {};
    const QString entry = analyses->currentData().toString();
    const int separator = entry.indexOf(entrySeparator);
    // For "pump|stored\north_pump.ana" this gives "stored\north_pump.ana"; an entry without a
    // separator gives an empty name.
    return separator > 0 ? entry.mid(separator + 1) : QString();
}
