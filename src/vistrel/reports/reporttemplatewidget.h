// Copyright (c) Vistrel developers
#pragma once
#include "host/iconsizehandle.h"
#include "host/reportwindowhandle.h"
#include "reports/reportcatalogue.h"
// The registration hands out its link: the type must be complete wherever it is used.
#include "net/tcpclient.h"
#include "net/widgetregistration.h"

#include <QPair>
#include <QPointer>
#include <QSize>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class ReportTemplateWidget;
}
class AutoReportRecord;
class DBMemory;
class QDate;
class QDateTime;
class QListWidget;
class QListWidgetItem;
class QPrinter;
class QStandardItemModel;
class SaveTrendDialog;
class WebView;

/// The template report window: the operator picks a report layout (a template on the server),
/// a period and stations, report items or a region on four tabs; the server renders the report
/// as HTML (200/201), which the window shows, prints and exports as PDF, or sends as CSV
/// (230/231). Selections are saved on the server under a name (223, 225) and the server can
/// make their reports by itself (the automatic report entry, 243/241).
class ReportTemplateWidget : public QWidget, public ReportWindowHandle, public IconSizeHandle
{
    Q_OBJECT
    Q_INTERFACES(ReportWindowHandle IconSizeHandle)
public:
    /// The tabs of `tabWidget`.
    enum Tab { MultiStation = 0, FreeSelection = 1, Predefined = 2, Region = 3 };
    /// Records a configuration saved on the server in the lists of known names.
    using ConfigurationRecorder = std::function<void(const QString &name)>;
    /// The longest status text (characters).
    static constexpr int statusLength = 200;

    /// `parent` is the main window: it lends its "Compressie" property. Link and store are not
    /// owned; either may be null. `showSettings` shows the selection panel at once.
    ReportTemplateWidget(TcpClient *client, DBMemory *store, QWidget *parent, int iconSize,
                         bool showSettings);
    ~ReportTemplateWidget() override;

    /// Running periods (true, the default) or the last completed ones.
    void setMovingReport(bool moving) { m_movingReport = moving; }
    /// By default a saved name goes straight into the data store's lists.
    void setConfigurationRecorder(ConfigurationRecorder recorder);

    /// Appends the report parameter string of the current tab; false, appending nothing, when
    /// the selection is incomplete.
    bool buildReportParameters(QString &parameters) const;
    /// The configuration text of the current tab, as it is saved.
    QString configurationText() const;

    qint16 widgetRef() const { return m_registration.widgetRef(); }
    /// Queues `request(client, widgetRef)` on the link, after the current call; nothing without
    /// a link.
    template<typename Request>
    void queueRequest(Request request)
    {
        TcpClient *client = m_registration.client();
        if (!client)
            return;
        const qint16 reference = widgetRef();
        QMetaObject::invokeMethod(
            client, [client, reference, request] { request(client, reference); },
            Qt::QueuedConnection);
    }
    /// The view of the report page, made on first use.
    WebView *webView();
    double zoomFactor() const { return m_zoomFactor; }
    const QString &currentConfigurationName() const { return m_currentConfigurationName; }
    void setCurrentConfigurationName(const QString &name) { m_currentConfigurationName = name; }
    const QString &pendingReportName() const { return m_pendingReportName; }
    QStandardItemModel *selectedItems() const { return m_selected; }
    SaveTrendDialog *saveDialog() const;
    const ReportCatalogue &catalogue() const { return m_catalogue; }

public slots:
    void setIconSize(const QSize &iconSize) override;
    void toggleMaandButton(bool);
    void toggleWeekButton(bool b);
    void toggleJaarButton(bool b);
    void toggleDagButton(bool b);
    void toggleFreeDateButton(bool b);
    void endDateChanged(const QDate &date);
    void advancedClicked(bool b);
    void zoomIn();
    void zoomOut();
    void zoomReset();
    void print();
    void doPrint(QPrinter *qp);
    void doNOTSaveTrend();
    void responseStationReportTypeList(qint16 iCompressie, const QByteArray &stationReportList);
    void responseStationTemplates(qint16 iCompressie, const QByteArray &stationTemplates);

    // Selections.
    void msftReportLayoutSelected(int iIndex);
    void sstReportLayoutSelected(int iIndex);
    void msmtReportLayoutSelected(int iIndex);
    void MSMTStationSelected();
    void MSMTAddOne();
    void MSMTAddAll();
    void MSMTRemoveOne();
    void MSMTRemoveAll();
    void moveSelectionUp();
    void moveSelectionDown();
    void loadReport(const QString &startDate, const QString &endDate, const QString &lokRef,
                    const QString &templateName) override;

    // What the main window sets before it asks for a saved configuration.
    void setStationText(const QString &station) override;
    void setPeriod(const QString &start, const QString &end) override;
    void setConfigurationName(const QString &name) override;

    // Answers and exports.
    void commandReportError(qint16 errorCode, const QString &errorMessage);
    void doRefresh();
    void responseReport(const QString &fileName, qint16 iCompressie,
                        const QByteArray &reportData);
    void exportReport();
    void responseReportCSV(const QString &fileName, qint16 iCompressie,
                           const QByteArray &reportData);

    // Saved configurations.
    void saveReport();
    void doSaveTrend();
    void responseSaveReportConfiguration(const QString &fileName, qint16 iReturnCode);
    void requestReportConfiguration(const QString &templateName) override;
    void responseReportConfiguration(const QString &fileName, qint16 iCompressie,
                                     const QByteArray &baConfig);

    // The automatic report entry.
    void requestAutoReportSettings();
    void responseAutoReportEntry(const QString &fileName, qint16 iCompressie,
                                 const QByteArray &baLines);
    void responseSaveAutoReportSettings(qint16 iStatus);

private:
    void connectForm(bool withLink);
    void fillStationLists();
    QListWidgetItem *addStationEntry(QListWidget *list, const QString &key);
    QString stationLabel(const QString &key) const;
    /// Whether the store knows the station under this key.
    bool knowsStation(const QString &key) const;
    void setPeriodDates(const QDateTime &start, const QDateTime &end);
    void choosePeriod(int days);
    void invokeRefresh();
    void appendSelectedRow(const QString &name, const QString &key, const QString &label);
    QString layoutFileName(Tab tab) const;
    QString layoutText(Tab tab) const;
    QStringList selectedKeys(const QListWidget *list) const;
    /// The chosen items of the free selection that the catalogue knows: key and item code.
    QVector<QPair<QString, QString>> chosenItemCodes() const;
    /// The rows selected among the chosen items; the selection is cleared.
    QList<int> takeSelectedRows();
    QString firstSelectedData(const QListWidget *list) const;
    void moveSelection(int step);
    void restorePendingSelection(const QString &fileName);
    void sendReportRequest(const QString &parameters);
    void exportPdf(const QString &fileName);
    void applyZoom();
    qint16 compressionLevel() const;
    /// The configuration restore of one tab; returns the report parameters (may be empty).
    QString restoreTab(int tab, const QString &layout, const QStringList &selection,
                       const QString &start, const QString &end);
    bool chooseLayout(Tab tab, const QString &fileName);
    void sendAutoReportEntry(const AutoReportRecord &record);
    QString readPayload(qint16 compression, const QByteArray &payload) const;

    std::unique_ptr<Ui::ReportTemplateWidget> m_ui;
    WidgetRegistration m_registration;
    QPointer<QWidget> m_mainWindow;
    DBMemory *m_store = nullptr;
    qint16 m_compression = -1;
    QString m_pendingReportName;
    QString m_pendingStation;
    QString m_pendingStart;
    QString m_pendingEnd;
    ReportCatalogue m_catalogue;
    double m_zoomFactor = 1.0;
    QPointer<SaveTrendDialog> m_saveDialog;
    QString m_currentConfigurationName;
    bool m_templatesLoaded = false;
    QString m_deferredConfigurationName;
    qint16 m_deferredConfigurationCompression = -1;
    QByteArray m_deferredConfigurationData;
    int m_pendingPredefinedStation = -1;
    bool m_movingReport = true;
    WebView *m_webView = nullptr;
    QPointer<QWidget> m_pagePlaceholder;
    QStandardItemModel *m_selected = nullptr;
    /// The file the operator chose for the CSV export on its way; empty when none.
    QString m_pendingCsvFile;
    ConfigurationRecorder m_recordConfiguration;
};
