// Copyright (c) Vistrel developers
#include "analysis/design/analysefileremove.h"

#include "ui_analysefileremove.h"

#include "analysis/analysisfile.h"

#include <QIcon>

// Fills a check list with one unticked entry per stored analysis and reports which ones the user
// ticked. Each entry shows a display name but carries its full file name, and checkedFiles() reads
// that back. Nothing is deleted here: the caller removes the files after the dialog is accepted.
AnalyseFileRemove::AnalyseFileRemove(const QStringList &fileNames, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AnalyseFileRemove>())
{
    m_ui->setupUi(this);
    for (const QString &fileName : fileNames) {
        auto *item = new QListWidgetItem(QIcon(QStringLiteral(":/analysetool")),
                                         analysisfile::displayName(fileName));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An explicit state is what makes the list draw a check box at all.
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, fileName);
        m_ui->listWidget->addItem(item); // sorting places it
    }
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &AnalyseFileRemove::reject);
    connect(m_ui->pbOk, &QPushButton::clicked, this, &AnalyseFileRemove::okButton);
}

AnalyseFileRemove::~AnalyseFileRemove() = default;

QStringList AnalyseFileRemove::checkedFiles() const
{
    QStringList files;
    for (int row = 0; row < m_ui->listWidget->count(); ++row) {
        const QListWidgetItem *item = m_ui->listWidget->item(row);
        const QString file = item->data(Qt::UserRole).toString();
        // An entry without a stored file name is left out even when ticked.
        if (item->checkState() == Qt::Checked && !file.isEmpty())
            files.append(file);
    }
    return files;
}

void AnalyseFileRemove::okButton()
{
    accept();
}
