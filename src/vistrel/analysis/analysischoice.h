// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

class QComboBox;

/// The analyses to choose from, by group: a group combo, and an analysis combo that lists the
/// names of the chosen group's analyses, each item carrying "name|file name". Both the period
/// dialog of the player and the designer's load dialog choose this way.
class AnalysisChoice
{
public:
    /// Files whose name gives no group are not offered.
    void addFile(const QString &fileName);
    /// Adds the groups the combo lacks and selects the first when none is selected.
    void fillGroups(QComboBox *groups) const;
    /// Lists the analyses of `group` in `analyses`.
    void showGroup(const QString &group, QComboBox *analyses) const;
    /// The file name of the chosen analysis; empty when none is chosen.
    static QString chosenFile(const QComboBox *analyses);

private:
    QMap<QString, QStringList> m_groups; ///< group → "name|file name"
};
