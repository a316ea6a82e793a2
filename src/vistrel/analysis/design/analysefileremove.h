// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui { class AnalyseFileRemove; }

/// Offers the stored analyses as a check list for removal.
class AnalyseFileRemove : public QDialog
{
    Q_OBJECT
public:
    explicit AnalyseFileRemove(const QStringList &fileNames, QWidget *parent = nullptr);
    ~AnalyseFileRemove() override;

    /// The full file names of the checked entries, in list order.
    QStringList checkedFiles() const;

private slots:
    void okButton();

private:
    std::unique_ptr<Ui::AnalyseFileRemove> m_ui;
};
