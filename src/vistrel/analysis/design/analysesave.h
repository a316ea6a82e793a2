// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QDialog>
#include <QMap>

#include <memory>

namespace Ui { class AnalyseSave; }
class DBMemory;
class QTreeWidgetItem;

/// Asks for the group (from the stations' group paths) and the name under which an analysis
/// is saved.
class AnalyseSave : public QDialog
{
    Q_OBJECT
public:
    AnalyseSave(const QString &currentFile, DBMemory *dataStore, QWidget *parent = nullptr);
    ~AnalyseSave() override;

    QString analysisName() const;
    /// The rule of the typed name; "{}" is refused besides, the group levels' separator.
    static fieldcheck::Rule nameRule();
    /// The chosen group with "{}" for "|", or "Main" when none is current.
    QString groupPath() const;

private slots:
    void saveButton();

private:
    void fillGroups();
    QTreeWidgetItem *addGroupItem(QTreeWidgetItem *parent, const QString &text,
                                  const QString &path);
    void preselect(QString fileName);

    std::unique_ptr<Ui::AnalyseSave> m_ui;
    QString m_currentFile;
    DBMemory *m_dataStore = nullptr;
    QMap<QString, QTreeWidgetItem *> m_groupItems;
};
