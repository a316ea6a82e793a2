// Copyright (c) Vistrel developers
#pragma once
#include "analysis/analysischoice.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui { class AnalyseLoad; }
class DBMemory;

/// Offers the stored analyses by group for loading.
class AnalyseLoad : public QDialog
{
    Q_OBJECT
public:
    AnalyseLoad(const QStringList &fileNames, DBMemory *dataStore, QWidget *parent = nullptr);
    ~AnalyseLoad() override;

    /// The full file name of the chosen analysis; empty when none is chosen.
    QString selectedFile() const;
    static void splitFileName(const QString &fileName, QString &group, QString &name);

private slots:
    void loadButton();
    void groupChanged(int iSelection);

private:
    std::unique_ptr<Ui::AnalyseLoad> m_ui;
    DBMemory *m_dataStore = nullptr; ///< kept for callers; not read
    AnalysisChoice m_choice;
};
