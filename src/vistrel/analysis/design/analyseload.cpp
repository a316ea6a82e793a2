// Copyright (c) Vistrel developers
#include "analysis/design/analyseload.h"

#include "ui_analyseload.h"

#include "analysis/analysisfile.h"
#include "ui/qmymessagebox.h"

#include <QIcon>

namespace {
const QLatin1Char entrySeparator('|');
} // namespace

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
    for (const QString &fileName : fileNames) {
        QString group;
        QString name;
        splitFileName(fileName, group, name);
        m_entries[group].append(name + entrySeparator + fileName);
    }
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (!it.key().isEmpty())
            m_ui->cbGroups->addItem(QIcon(QStringLiteral(":/groep")), it.key());
    }
    if (m_ui->cbGroups->currentIndex() < 0 && m_ui->cbGroups->count() > 0)
        m_ui->cbGroups->setCurrentIndex(0);
}

AnalyseLoad::~AnalyseLoad() = default;

void AnalyseLoad::splitFileName(const QString &fileName, QString &group, QString &name)
{
    analysisfile::splitName(fileName, group, name);
}

QString AnalyseLoad::selectedFile() const
{
    if (m_ui->cbAnalyseObject->currentIndex() < 0)
        return {};
    const QString entry = m_ui->cbAnalyseObject->currentData().toString();
    const int separator = entry.indexOf(entrySeparator);
    return separator >= 1 ? entry.mid(separator + 1) : QString();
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
    if (iSelection < 0)
        return;
    const QString group = m_ui->cbGroups->itemText(iSelection);
    if (group.isEmpty())
        return;
    m_ui->cbAnalyseObject->clear();
    for (const QString &entry : m_entries.value(group)) {
        const int separator = entry.indexOf(entrySeparator);
        m_ui->cbAnalyseObject->addItem(QIcon(QStringLiteral(":/analysetool")),
                                       separator >= 1 ? entry.left(separator) : entry, entry);
    }
    if (m_ui->cbAnalyseObject->currentIndex() > 0)
        m_ui->cbAnalyseObject->setCurrentIndex(0);
}
