// Copyright (c) Vistrel developers
#include "analysis/analyseperiode.h"

#include "analysis/analysisfile.h"
#include "analysis/analysisresources.h"
#include "core/clock.h"
#include "net/tcpclient.h"
#include "ui/dialogkeys.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"
#include "ui_analyseperiode.h"
#include "wire/compression.h"


namespace {
// Collects a replay period, step and interval and, if asked to, the analysis to replay. With the
// choice on, the constructor registers with the client and queues a request for the names; the
// answer arrives in responseAnalysisObjects, fills the groups, and a change of group fills the
// analysis box. OK checks the period, then the numbers, then the analysis, and reports the first
// failure while the dialog stays open. The caller reads the result from the widgets through the
// getters.
constexpr int defaultStepMinutes = 5;
constexpr int defaultIntervalSeconds = 5;
constexpr int daysBefore = 7;

QDateTime thisMinute()
{
    QDateTime now = Clock::instance().now();
    // Drops seconds and milliseconds: 14:37:52 becomes 14:37:00.
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    return now;
}
} // namespace

AnalysePeriode::AnalysePeriode(QObject *serverLink, bool withChoice, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AnalysePeriode>())
    , m_client(qobject_cast<TcpClient *>(serverLink))
{
    analysisresources::init();
    m_ui->setupUi(this);
    m_ui->spStepSize->setValue(defaultStepMinutes);
    m_ui->spInterval->setValue(defaultIntervalSeconds);
    // The reference tells the client whom an answer is for, and the destructor hands it back.
    // Without a client it stays 0 and is not used.
    if (m_client)
        m_widgetRef = m_client->registerWidget(this);
    // Read once for both ends, so that they lie exactly seven days apart.
    const QDateTime now = thisMinute();
    m_ui->deStart->setDateTime(now.addDays(-daysBefore));
    m_ui->deEnd->setDateTime(now);
    // The window keeps to the size its layout asks for, so it grows and shrinks as the settings
    // box is shown and hidden.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_ui->settingsBox->hide();
    connect(m_ui->pbSettings, &QPushButton::toggled, m_ui->settingsBox, &QWidget::setVisible);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->pbOk, &QPushButton::clicked, this, &AnalysePeriode::okButton);
    dialogkeys::setUp(this, m_ui->pbOk);
    // Connected before the names are requested, so that a group becoming current while the box is
    // filled already reaches groupChanged.
    connect(m_ui->cbGroups, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AnalysePeriode::groupChanged);
    if (!withChoice) {
        // okButton recognises this mode by the hidden analysis box and then asks for no selection.
        for (QWidget *widget : {static_cast<QWidget *>(m_ui->lbAnalysis),
                                static_cast<QWidget *>(m_ui->cbAnalyseObject),
                                static_cast<QWidget *>(m_ui->lbGroup),
                                static_cast<QWidget *>(m_ui->cbGroups)})
            widget->hide();
        return;
    }
    if (!m_client)
        return;
    TcpClient *client = m_client;
    const qint16 ref = m_widgetRef;
    // Queued, so the request runs from the event loop of the client's thread, and is dropped if
    // the client is deleted first. The lambda copies the reference and does not touch the dialog,
    // which may be gone by then.
    QMetaObject::invokeMethod(
        client, [client, ref] { client->requestAnalysisObjectNames(ref, 0, -1); },
        Qt::QueuedConnection);
}

AnalysePeriode::~AnalysePeriode()
{
    if (m_client)
        m_client->unregisterWidget(m_widgetRef);
}

void AnalysePeriode::splitAnalysisName(const QString &fileName, QString &group, QString &name)
{
    analysisfile::splitName(fileName, group, name);
}

void AnalysePeriode::responseAnalysisObjects(qint16 iCompressie, QByteArray baNames)
{
    if (baNames.isEmpty())
        return;
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baNames));
    // Splitting an empty text would still give one part, an empty file name.
    if (text.isEmpty())
        return;
    for (const QString &file : text.split(QLatin1Char('|')))
        m_choice.addFile(file);
    m_choice.fillGroups(m_ui->cbGroups);
}

void AnalysePeriode::groupChanged(int iSelection)
{
    // A combo box without a current item reports -1, which has no group text to show.
    if (iSelection >= 0)
        m_choice.showGroup(m_ui->cbGroups->itemText(iSelection), m_ui->cbAnalyseObject);
}

void AnalysePeriode::okButton()
{
    // Equal dates pass, so a period of no length is accepted.
    if (m_ui->deEnd->dateTime() < m_ui->deStart->dateTime()) {
        QMyMessageBox::critical(this, tr("AnalysisTool"),
                                tr("Startdate should be lower then Enddate"), QMessageBox::Ok,
                                QMessageBox::NoButton);
        return;
    }
    // A cleared box would otherwise go as the last number it held.
    if (const QString refusal = fieldtable::refusal(typedFields()); !refusal.isEmpty()) {
        QMyMessageBox::critical(this, tr("AnalysisTool"), refusal, QMessageBox::Ok,
                                QMessageBox::NoButton);
        return;
    }
    // isHidden tells whether the box itself was hidden, as the constructor does without the
    // choice; the state of the parent window does not count.
    if (!m_ui->cbAnalyseObject->isHidden() && m_ui->cbAnalyseObject->currentIndex() < 0) {
        QMyMessageBox::critical(this, tr("AnalysisTool"), tr("Select an analysis"),
                                QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    accept();
}

QVector<fieldtable::Field> AnalysePeriode::typedFields() const
{
    const auto spin = [](const QString &field, const QSpinBox *box) {
        return fieldcheck::Rule::whole(field, box->minimum(), box->maximum());
    };
    return {{spin(tr("Stepsize"), m_ui->spStepSize), m_ui->spStepSize},
            {spin(tr("Interval"), m_ui->spInterval), m_ui->spInterval}};
}

QString AnalysePeriode::selectedAnalysis() const
{
    return AnalysisChoice::chosenFile(m_ui->cbAnalyseObject);
}

void AnalysePeriode::period(QDateTime &start, QDateTime &end) const
{
    start = m_ui->deStart->dateTime();
    end = m_ui->deEnd->dateTime();
}

int AnalysePeriode::stepSize() const
{
    return m_ui->spStepSize->value();
}

int AnalysePeriode::interval() const
{
    return m_ui->spInterval->value();
}

void AnalysePeriode::setPeriod(const QDateTime &start, const QDateTime &end)
{
    // The order of the two dates is not checked here but when OK is pressed.
    m_ui->deStart->setDateTime(start);
    m_ui->deEnd->setDateTime(end);
}

void AnalysePeriode::setStepSize(int minutes)
{
    m_ui->spStepSize->setValue(minutes);
}

void AnalysePeriode::setInterval(int seconds)
{
    m_ui->spInterval->setValue(seconds);
}
