// Copyright (c) Vistrel developers
#include "analysis/design/analysesave.h"

#include "ui_analysesave.h"

#include "data/dbmemory.h"
#include "ui/dialogkeys.h"
#include "ui/qmymessagebox.h"

#include <QIcon>

#include <algorithm>

namespace {
// Builds a tree of station groups and checks the name typed for an analysis. Group paths use "|"
// inside the dialog and "{}" in file names, so they are converted on the way in and on the way
// out. The constructor fills the tree first and then selects the current file's group through the
// path map that filling created. After the dialog is accepted, the caller combines groupPath() and
// analysisName().
const QLatin1Char groupSeparator('|');
const QLatin1String storedPrefix("stored\\");
/// What joins the levels of a group in a file name.
const QLatin1String levelSeparator("{}");
} // namespace

AnalyseSave::AnalyseSave(const QString &currentFile, DBMemory *dataStore, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AnalyseSave>())
    , m_currentFile(currentFile)
    , m_dataStore(dataStore)
{
    m_ui->setupUi(this);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &AnalyseSave::reject);
    connect(m_ui->pbSave, &QPushButton::clicked, this, &AnalyseSave::saveButton);
    fillGroups();
    preselect(m_currentFile);
    dialogkeys::setUp(this, m_ui->pbSave);
}

AnalyseSave::~AnalyseSave() = default;

QString AnalyseSave::analysisName() const
{
    return m_ui->leAnalysis->text();
}

QString AnalyseSave::groupPath() const
{
    const QTreeWidgetItem *item = m_ui->treeWidget->currentItem();
    if (!item)
        return tr("Main");
    // Uses the stored full path, not the visible text, which is just the last level: "North|Pump"
    // becomes "North{}Pump". The replacement works on a temporary string, so the item keeps its
    // "|" form.
    return item->data(0, Qt::UserRole).toString().replace(groupSeparator, levelSeparator);
}

fieldcheck::Rule AnalyseSave::nameRule()
{
    // The file name is "<group>_<name>.ana" on the server: "_" and "." would cut it, "/" and
    // "\\" name a folder, ";" and "|" separate the server's name lists.
    constexpr int longestName = 100;
    return fieldcheck::Rule::text(tr("Name"), longestName, true, QStringLiteral("|;_./\\"));
}

void AnalyseSave::saveButton()
{
    const QString name = analysisName();
    const fieldcheck::Rule rule = nameRule();
    // The general check runs first, but an empty name or a forbidden character replaces its text
    // with a more specific one. Its other complaints, such as a name that is too long, stand as
    // they are. A missing group is reported once the name itself is fine.
    QString problem = fieldcheck::check(rule, name);
    if (name.isEmpty())
        problem = tr("Enter a filename");
    else if (std::any_of(name.cbegin(), name.cend(),
                         [&rule](QChar c) { return rule.forbidden.contains(c); }) ||
             name.contains(levelSeparator))
        problem = tr("Enter a valid filename without _|;{}./\\");
    else if (problem.isEmpty() && !m_ui->treeWidget->currentItem())
        problem = tr("Select a group");
    if (!problem.isEmpty()) {
        QMyMessageBox::critical(this, tr("AnalysisTool"), problem, QMessageBox::Ok);
        return;
    }
    accept();
}

QTreeWidgetItem *AnalyseSave::addGroupItem(QTreeWidgetItem *parent, const QString &text,
                                           const QString &path)
{
    // A null parent makes a top-level item. The tree widget owns the items, and the map holds
    // plain pointers for lookup by full path.
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_ui->treeWidget);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, path);
    item->setIcon(0, QIcon(QStringLiteral(":/groep")));
    m_groupItems.insert(path, item);
    return item;
}

void AnalyseSave::fillGroups()
{
    QStringList groups;
    if (m_dataStore) {
        for (const StationEntry &station : m_dataStore->stations()) {
            if (!station.name().isEmpty() && !station.groups().isEmpty())
                groups.append(station.groups());
        }
    }
    groups.removeDuplicates();
    // Sorting puts a parent path before its children, so "North" is added before "North|Pump".
    // Otherwise the plain "North" branch below would add a second item for a level already created
    // from the longer path.
    groups.sort(Qt::CaseSensitive);
    m_ui->treeWidget->setColumnCount(1);
    m_ui->treeWidget->setHeaderLabels({tr("Group")});
    for (const QString &group : qAsConst(groups)) {
        if (!group.contains(groupSeparator)) {
            addGroupItem(nullptr, group, group);
            continue;
        }
        // The deepest level already in the tree is where the new levels go.
        const QStringList parts = group.split(groupSeparator);
        QString prefix;
        QString base;
        for (int i = 0; i < parts.size(); ++i) {
            prefix = i == 0 ? parts.at(i) : prefix + groupSeparator + parts.at(i);
            if (!m_groupItems.contains(prefix))
                break;
            base = prefix;
        }
        QTreeWidgetItem *parent = base.isEmpty() ? nullptr : m_groupItems.value(base);
        QString path = parent ? base : QString();
        // With "North|Pump" in the tree, "North|Pump|Day" leaves "|Day" here. Dropping the leading
        // separator gives "Day", which is then added under "North|Pump". If no level is known yet,
        // the whole path is built from the top.
        QString rest = parent ? group.mid(base.size()) : group;
        if (parent && rest.startsWith(groupSeparator))
            rest.remove(0, 1);
        for (const QString &part : rest.split(groupSeparator)) {
            // Skips empty levels, which would otherwise become nodes without text.
            if (part.isEmpty())
                continue;
            if (!path.isEmpty())
                path += groupSeparator;
            path += part;
            parent = addGroupItem(parent, part, path);
        }
    }
}

void AnalyseSave::preselect(QString fileName)
{
    // Takes the name apart from the left: "stored\\North{}Pump_Day.ana" loses its prefix, yields
    // the group "North|Pump" and leaves "Day" for the name field.
    if (fileName.startsWith(storedPrefix, Qt::CaseInsensitive))
        fileName.remove(0, storedPrefix.size());
    QString group;
    if (!fileName.isEmpty()) {
        const int underscore = fileName.indexOf(QLatin1Char('_'));
        // An underscore in first position has no group before it, so the name stays whole.
        if (underscore >= 1) {
            group = fileName.left(underscore).replace(levelSeparator, QLatin1String("|"));
            fileName = fileName.mid(underscore + 1);
        }
        const int dot = fileName.lastIndexOf(QLatin1Char('.'));
        if (dot >= 1)
            fileName.truncate(dot);
    }
    if (!group.isEmpty()) {
        // A group that no station has any more selects nothing here, whereas a file name without a
        // group falls back to the first top-level item.
        if (QTreeWidgetItem *item = m_groupItems.value(group)) {
            m_ui->treeWidget->setCurrentItem(item);
            item->setSelected(true);
            m_ui->treeWidget->scrollToItem(item);
        }
    } else if (m_ui->treeWidget->topLevelItemCount() > 0) {
        m_ui->treeWidget->setCurrentItem(m_ui->treeWidget->topLevelItem(0));
    }
    m_ui->leAnalysis->setText(fileName);
}
