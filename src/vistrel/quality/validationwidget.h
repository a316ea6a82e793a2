// Copyright (c) Vistrel developers
#pragma once
#include "net/tcpclient.h" // WidgetRegistration needs the whole class
#include "net/widgetregistration.h"
#include "core/fieldcheck.h"
#include "quality/validationanswer.h"

#include <QDateTime>
#include <QDialog>
#include <QMap>
#include <QModelIndexList>
#include <QStringList>
#include <QVariant>
#include <QPointer>

#include <memory>

namespace Ui {
class ValidationWidget;
}
class DBMemory;
class ValidationSampleModel;
class QComboBox;
class QLineEdit;
class QModelIndex;

/// The validation window: a trend's validation settings (minimum, maximum, deltas with their
/// times, sample frequency), the validated samples of a period with each violated rule marked,
/// and the operator's corrections of them, enrolled on the server. Privilege 45 at write level
/// sends settings and corrections.
class ValidationWidget : public QDialog
{
    Q_OBJECT
public:
    /// `station` is preselected once the settings arrive (0: none).
    ValidationWidget(TcpClient *tcpClient, DBMemory *dbMemory, int station,
                     QWidget *parent = nullptr);
    ~ValidationWidget() override;

    /// Reads one validation data answer into both collections (neither is emptied first).
    static void parseValidationData(qint16 iCompressie, const QByteArray &payload,
                                    validationanswer::Samples &allSamples,
                                    validationanswer::Samples &violationSamples);
    /// The rules of the seven settings fields, in the order of the settings text: sample
    /// frequency, minimum, maximum, positive delta and its time, negative delta and its time.
    static QVector<fieldcheck::Rule> settingsRules();
    /// The rule of the minimum or maximum a Min or Max correction takes from the settings
    /// field `field`: a number a corrected cell can hold, written with a point.
    static fieldcheck::Rule correctionLimitRule(const QString &field);
    /// The table's rows, for views and tests.
    ValidationSampleModel *sampleModel() const { return m_model; }

public slots:
    void ResponseValidation(qint16 iCompressie, QByteArray qbaData);
    void responseTrendRefsAndInfo(qint16 iCompressie, QByteArray baDesc);
    void stationSelectionChanged(int iIndex);
    void objectSelectionChanged(int iIndex);
    void updateClicked();
    void enrollValidationSettingsClicked();
    void receiveValidationData(qint16 iCompressie, QByteArray trendData);
    void clearTableView();
    void enRollClicked();
    void revalidateClicked();
    void showContextMenu(QPoint);
    void responseUpdateCorrectionData(QString statusText, qint16 iStatus);
    void responseUpdateValidationConfig(QString statusText, qint16 iStatus);
    void nextClicked();
    void prevClicked();
    /// A double click on a corrected value corrects that one sample.
    void itemDoubleClicked(const QModelIndex &index);
    void showAllDataClicked(bool b);
    void requestEndTrendMarker();

private:
    bool canWrite() const;
    void setBusy(bool settingsPending);
    QList<QLineEdit *> settingsFields() const;
    QStringList settingsTexts() const;
    /// The settings fields as they are sent: a value the server holds, left as shown, as it
    /// came (blanks and all); a typed one trimmed.
    QStringList sentSettings() const;
    /// True when the operator keeps settings typed and not sent, or corrections not sent: the
    /// box goes back to the entry still shown, the one of data `shown`. Asks first; nothing
    /// changed, nothing asked.
    bool keepsUnsentEdits(QComboBox *box, const QVariant &shown);
    /// True when the table holds no corrections that were not sent, or the operator lets them
    /// go (the table is emptied then). Asks first.
    bool dropsUnsentCorrections();
    /// Asks for the samples of the object shown when the period or object changed, else
    /// shows those held again.
    void requestSamples();
    QString currentTrendRef() const;
    QString currentStationKey() const;
    void showSamples(const validationanswer::Samples &samples);
    /// Rows of the selected corrected values, in selection order, each once.
    QList<int> selectedRows() const;
    void correctRows(const QList<int> &rows);
    void applyCorrection(const QList<int> &rows, const QString &value, const QString &operation,
                         const QString &comment);
    void applyFormula(const QList<int> &rows, const QString &formula, const QString &comment);
    void clearSelection();
    void showStatus(const QString &title, const QString &statusText, qint16 status);

    std::unique_ptr<Ui::ValidationWidget> m_ui;
    QPointer<QWidget> owner;
    WidgetRegistration m_registration;
    DBMemory *dbMemory = nullptr;
    QMap<QString, QString> params;
    validationanswer::Samples allSamples;
    validationanswer::Samples violationSamples;
    QDateTime lastBegin;
    QDateTime lastEnd;
    QString lastTrendRef;
    int decimals = 0;
    int presetStation = 0;
    ValidationSampleModel *m_model = nullptr;
    /// The station and object whose settings the fields show, and the texts they showed.
    QVariant m_shownStation;
    QVariant m_shownObject;
    QStringList m_shownSettings;
};
