// Copyright (c) Vistrel developers
#include "analysis/design/analyseload.h"

#include "ui_analyseload.h"

#include "analysis/analysisfile.h"
#include "ui/qmymessagebox.h"


// Lets the user pick a stored analysis in two steps, first the group and then an analysis within
// it. AnalysisChoice holds the file names and fills both boxes, and the dialog passes box changes
// and the final choice on to it. The caller reads selectedFile() after the dialog is accepted.
AnalyseLoad::AnalyseLoad(const QStringList &fileNames, DBMemory *dataStore, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AnalyseLoad>())
    , m_dataStore(dataStore)
{
    m_ui->setupUi(this);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &AnalyseLoad::reject);
    connect(m_ui->pbLoad, &QPushButton::clicked, this, &AnalyseLoad::loadButton);
    connect(m_ui->cbGroups, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AnalyseLoad::groupChanged);
    for (const QString &fileName : fileNames)
        m_choice.addFile(fileName);
    // Comes after the connections and the addFile() calls, so a group change raised while filling
    // reaches groupChanged() with all files known.
    m_choice.fillGroups(m_ui->cbGroups);
}

AnalyseLoad::~AnalyseLoad() = default;

void AnalyseLoad::splitFileName(const QString &fileName, QString &group, QString &name)
{
    analysisfile::splitName(fileName, group, name);
}

QString AnalyseLoad::selectedFile() const
{
    return AnalysisChoice::chosenFile(m_ui->cbAnalyseObject);
}

void AnalyseLoad::loadButton()
{
    if (m_ui->cbAnalyseObject->currentIndex() < 0) {
        QMyMessageBox::critical(this, tr("AnalysisTool"), tr("Select an analysis"),
                                QMessageBox::Ok);
        return;
    }
    accept();
}

void AnalyseLoad::groupChanged(int iSelection)
{
    // A combo box reports -1 when it has no current entry, and then there is no group to show.
    if (iSelection >= 0)
        m_choice.showGroup(m_ui->cbGroups->itemText(iSelection), m_ui->cbAnalyseObject);
}
