// Copyright (c) Vistrel developers
#include "analysis/analyseobjectproperties.h"

#include "analysis/analysisresources.h"
#include "ui/dialogkeys.h"
#include "ui/qmymessagebox.h"
#include "ui_analyseobjectproperties.h"

namespace {
// Lets the user pick a station and a scale in percent, and closes with OK only when the typed
// scale passes its rule. The constructor fills the widgets and ties spin box and slider together;
// from then on the widgets hold the state, and the getters read them directly, also after the
// dialog has closed.
constexpr int fullScale = 100;
} // namespace

AnalyseObjectProperties::AnalyseObjectProperties(QWidget *parent, const QStringList &stations,
                                                 const QString &current, int scale,
                                                 bool ownCoordinates)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AnalyseObjectProperties>())
{
    analysisresources::init();
    m_ui->setupUi(this);
    for (const QString &station : stations)
        m_ui->cbStationNames->addItem(QIcon(QStringLiteral(":/station_normal")), station);
    // No exact match gives -1, and the selection then stays as filling the list left it.
    const int index = m_ui->cbStationNames->findText(current, Qt::MatchExactly);
    if (index >= 0)
        m_ui->cbStationNames->setCurrentIndex(index);
    // Both run 1 to 800, so that a stored scale comes back as it was.
    connect(m_ui->sbScale, qOverload<int>(&QSpinBox::valueChanged), m_ui->horizontalSlider,
            &QSlider::setValue);
    connect(m_ui->horizontalSlider, &QSlider::valueChanged, m_ui->sbScale, &QSpinBox::setValue);
    // Set after the connections, so that the slider follows. With 150 the box moves the slider to
    // 150, the slider sets 150 back, and the unchanged value emits nothing, which ends the round.
    m_ui->sbScale->setValue(scale);
    m_ui->cbOwnCoords->setVisible(ownCoordinates);
    m_ui->cbOwnCoords->hide();
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->pbOk, &QPushButton::clicked, this, &AnalyseObjectProperties::okButton);
    connect(m_ui->pbReset, &QPushButton::clicked, this, &AnalyseObjectProperties::resetButton);
    dialogkeys::setUp(this, m_ui->pbOk);
}

AnalyseObjectProperties::~AnalyseObjectProperties() = default;

void AnalyseObjectProperties::okButton()
{
    // A cleared scale would otherwise go as the last value the box held.
    if (const QString refusal = fieldtable::refusal(typedFields()); !refusal.isEmpty()) {
        QMyMessageBox::critical(this, windowTitle(), refusal);
        return;
    }
    accept();
}

QVector<fieldtable::Field> AnalyseObjectProperties::typedFields() const
{
    const QSpinBox *scale = m_ui->sbScale;
    // The limits come from the spin box itself, so the check follows the form when its range
    // changes.
    return {{fieldcheck::Rule::whole(tr("Scale"), scale->minimum(), scale->maximum()),
             m_ui->sbScale}};
}

void AnalyseObjectProperties::resetButton()
{
    // The slider moves along through valueChanged; the station stays as chosen.
    m_ui->sbScale->setValue(fullScale);
}

QString AnalyseObjectProperties::stationName() const
{
    return m_ui->cbStationNames->currentText();
}

int AnalyseObjectProperties::scale() const
{
    return m_ui->sbScale->value();
}

bool AnalyseObjectProperties::ownCoordinates() const
{
    return m_ui->cbOwnCoords->isChecked();
}
