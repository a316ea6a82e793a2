// Copyright (c) Vistrel developers
#include "reports/reporttemplatewidget.h"

#include "core/clock.h"
#include "core/timeunits.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "reports/logging.h"
#include "reports/reportresources.h"
#include "trend/savetrenddialog.h"
#include "ui/childmessageboxes.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_reporttemplatewidget.h"
#include "web/webviewfactory.h"
#include "wire/compression.h"
#include "ui/plaintextlabels.h"
#include "core/filesave.h"

#include <QEventLoop>
#include <QHeaderView>
#include <QPalette>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardItemModel>

#include <memory>

namespace {

using timeunits::daysPerWeek;

constexpr double templateZoomStep = 0.1;
constexpr double templateZoomFloor = 0.3;
constexpr int templateStatusIconWidth = 16;
constexpr int templateDefaultIconSize = 32;
// Counts the steps between the first and last day of a week, both included: from Monday 4 to
// Sunday 10 March is six.
constexpr int daysBeforeYesterdayInWeek = 6;
// With both ends included this spans 365 days: 364 days back from 31 December 2023 is 1 January
// 2023.
constexpr int yearBackDays = 364;
const QTime templateDayStart(0, 0, 0);
// Periods include their end, so a day runs up to its last second and not to the next midnight.
const QTime templateDayEnd(23, 59, 59);

QDate today()
{
    return Clock::instance().now().date();
}

} // namespace

// Without a client the form gets no starting period, sends no requests, and leaves the period,
// zoom, print and export buttons unconnected; the station lists and item buttons still work. A
// store may be absent too, and then the lists stay empty.
ReportTemplateWidget::ReportTemplateWidget(TcpClient *client, DBMemory *store, QWidget *parent,
                                           int iconSize, bool showSettings)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ReportTemplateWidget>())
    , m_mainWindow(parent)
    , m_store(store)
{
    initReportResources();
    m_ui->setupUi(this);
    // Names, periods and answers of the server are shown as the texts they are.
    showLabelsAsPlainText(this);
    // The web engine costs tens of megabytes that stay once loaded: the view is made when the
    // first page is shown, and a blank page holds its place until then.
    m_pagePlaceholder = new QWidget(this);
    m_pagePlaceholder->setAutoFillBackground(true);
    QPalette blank = m_pagePlaceholder->palette();
    blank.setColor(QPalette::Window, Qt::white);
    m_pagePlaceholder->setPalette(blank);
    m_ui->verticalLayout_6->insertWidget(1, m_pagePlaceholder, 1);
    m_selected = new QStandardItemModel(0, 2, this);
    m_selected->setHorizontalHeaderLabels({tr("Report Item"), tr("Station")});
    m_ui->twMSMTSelected->setModel(m_selected);
    m_ui->twMSMTSelected->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->twMSMTSelected->horizontalHeader()->setStretchLastSection(true);
    // The request follows the rows' order, which the operator sets with the move buttons.
    m_ui->twMSMTSelected->setSortingEnabled(false);
    // The default recorder writes to the store; setConfigurationRecorder can replace it. The store
    // is tested at the time of the call, since the form may have none.
    m_recordConfiguration = [this](const QString &name) {
        if (m_store)
            m_store->recordConfiguration(ConfigurationNames::Kind::Report, name);
    };

    m_compression = compressionLevel();
    if (iconSize > 0)
        setIconSize(QSize(iconSize, iconSize));
    if (client)
        m_registration.reset(client, this);

    if (client) {
        const QDate now = today();
        m_ui->startDate->setDateTime(QDateTime(QDate(now.year(), now.month(), 1), templateDayStart));
        m_ui->endDate->setDateTime(
            QDateTime(QDate(now.year(), now.month(), now.daysInMonth()), templateDayEnd));
        // Checked before connectForm connects the toggled signals. Afterwards it would run
        // toggleMaandButton, which replaces the period just set and queues a refresh before a
        // layout can be chosen.
        m_ui->monthButton->setChecked(true);
        m_ui->startDate->setEnabled(false);
    }
    connectForm(client != nullptr);
    fillStationLists();

    // The blank first entry means that no layout is chosen, and buildReportParameters refuses it.
    // It is added before the slots are connected, because the first entry of an empty combo
    // becomes current and sends the signal.
    m_ui->cbSSTReportLayout->addItem(QString());
    m_ui->cbMSFTReportLayout->addItem(QString());
    m_ui->cbRegionReportLayout->addItem(QString());
    connect(m_ui->cbSSTReportLayout, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ReportTemplateWidget::sstReportLayoutSelected);
    connect(m_ui->cbMSFTReportLayout, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ReportTemplateWidget::msftReportLayoutSelected);

    m_ui->settingsBox->setVisible(showSettings);
    m_ui->pbSettings->setChecked(showSettings);
    connect(m_ui->pbSettings, &QPushButton::clicked, this, &ReportTemplateWidget::advancedClicked);

    if (client) {
        queueRequest([](TcpClient *link, qint16 reference) {
            link->RequestStationReportList(reference, QStringLiteral("NL"));
        });
        commandReportError(0, tr("Requesting station templates ...."));
        queueRequest([](TcpClient *link, qint16 reference) {
            link->RequestStationTemplates(reference, -1);
        });
    }
}

ReportTemplateWidget::~ReportTemplateWidget()
{
    // Open dialogs are closed while the form they belong to is still whole.
    closeChildDialogs(this);
    delete m_saveDialog;
}

// Creates the view on first use and returns the same one afterwards. Code that must not load the
// web engine, such as applyZoom, tests m_webView instead of calling this.
WebView *ReportTemplateWidget::webView()
{
    if (m_webView)
        return m_webView;
    m_webView = WebViewFactory::instance().create(WebView::serverPage(), this);
    m_webView->setZoomFactor(m_zoomFactor);
    // replaceWidget returns the layout item of the old widget and leaves it to the caller to
    // delete. The placeholder itself is a separate object and is deleted after it has left the
    // layout.
    delete m_ui->verticalLayout_6->replaceWidget(m_pagePlaceholder, m_webView);
    delete m_pagePlaceholder;
    m_webView->show();
    return m_webView;
}

void ReportTemplateWidget::setConfigurationRecorder(ConfigurationRecorder recorder)
{
    m_recordConfiguration = std::move(recorder);
}

// Connects the form according to the link and the rights of the user. Without a store both rights
// count as missing. Settings of automatic reports and saving need the write right, export the read
// right; their buttons are disabled rather than hidden.
void ReportTemplateWidget::connectForm(bool withLink)
{
    const bool writer = m_store && m_store->hasPrivilege(Privilege::Reports, Access::Write);
    const bool reader = m_store && m_store->hasPrivilege(Privilege::Reports, Access::Read);
    if (withLink) {
        connect(m_ui->endDate, &QDateEdit::dateChanged, this, &ReportTemplateWidget::endDateChanged);
        connect(m_ui->monthButton, &QPushButton::toggled, this, &ReportTemplateWidget::toggleMaandButton);
        connect(m_ui->weekButton, &QPushButton::toggled, this, &ReportTemplateWidget::toggleWeekButton);
        connect(m_ui->yearButton, &QPushButton::toggled, this, &ReportTemplateWidget::toggleJaarButton);
        connect(m_ui->dayButton, &QPushButton::toggled, this, &ReportTemplateWidget::toggleDagButton);
        connect(m_ui->freeDateButton, &QPushButton::toggled, this,
                &ReportTemplateWidget::toggleFreeDateButton);
        connect(m_ui->refreshButton, &QPushButton::clicked, this, &ReportTemplateWidget::doRefresh);
        connect(m_ui->zoomInButton, &QPushButton::clicked, this, &ReportTemplateWidget::zoomIn);
        connect(m_ui->zoomOutButton, &QPushButton::clicked, this, &ReportTemplateWidget::zoomOut);
        connect(m_ui->zoomResetButton, &QPushButton::clicked, this, &ReportTemplateWidget::zoomReset);
        connect(m_ui->printButton, &QPushButton::clicked, this, &ReportTemplateWidget::print);
        if (writer)
            connect(m_ui->autoReportButton, &QPushButton::clicked, this,
                    &ReportTemplateWidget::requestAutoReportSettings);
        else
            m_ui->autoReportButton->setEnabled(false);
        if (reader)
            connect(m_ui->exportButton, &QPushButton::clicked, this, &ReportTemplateWidget::exportReport);
        else
            m_ui->exportButton->setEnabled(false);
        connect(m_ui->moveUp, &QPushButton::clicked, this, &ReportTemplateWidget::moveSelectionUp);
        connect(m_ui->moveDown, &QPushButton::clicked, this, &ReportTemplateWidget::moveSelectionDown);
    }
    connect(m_ui->lbMSMTStations, &QListWidget::itemSelectionChanged, this,
            &ReportTemplateWidget::MSMTStationSelected);
    connect(m_ui->addOneButton, &QPushButton::clicked, this, &ReportTemplateWidget::MSMTAddOne);
    // The slot works on the selected items and not on the one passed in, so a double click adds
    // all that are selected.
    connect(m_ui->lbMSMTTags, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *) { MSMTAddOne(); });
    connect(m_ui->addAllButton, &QPushButton::clicked, this, &ReportTemplateWidget::MSMTAddAll);
    connect(m_ui->removeOneButton, &QPushButton::clicked, this, &ReportTemplateWidget::MSMTRemoveOne);
    connect(m_ui->removeAllButton, &QPushButton::clicked, this, &ReportTemplateWidget::MSMTRemoveAll);
    m_ui->pbMSMTSave->hide();
    if (writer) {
        connect(m_ui->saveButton, &QPushButton::clicked, this, &ReportTemplateWidget::saveReport);
    } else {
        m_ui->pbMSMTSave->setEnabled(false);
        m_ui->saveButton->setEnabled(false);
    }
}

// Read from a property of the parent window, so this form needs no knowledge of its class. -1
// stands for no window or no such property.
qint16 ReportTemplateWidget::compressionLevel() const
{
    if (!m_mainWindow)
        return -1;
    const QVariant level = m_mainWindow->property("Compressie");
    return level.isValid() ? qint16(level.toInt()) : qint16(-1);
}

// A width of zero or less falls back to the default size, so a caller need not check its value
// first.
void ReportTemplateWidget::setIconSize(const QSize &iconSize)
{
    const QSize size = iconSize.width() > 0
                           ? iconSize
                           : QSize(templateDefaultIconSize, templateDefaultIconSize);
    for (QPushButton *button : {m_ui->freeDateButton, m_ui->dayButton, m_ui->weekButton,
                                m_ui->monthButton, m_ui->yearButton, m_ui->refreshButton,
                                m_ui->autoReportButton})
        button->setIconSize(size);
}

// Periods.

void ReportTemplateWidget::setPeriodDates(const QDateTime &start, const QDateTime &end)
{
    m_ui->startDate->setDateTime(start);
    // Setting the end can run endDateChanged, which touches the start only while the day button is
    // checked; the day period has the same date at both ends, so the start keeps its value.
    m_ui->endDate->setDateTime(end);
}

// Queued, so the refresh runs once control is back in the event loop and the click has been
// handled completely. doRefresh can open a message box, which would otherwise hold up the button's
// signal.
void ReportTemplateWidget::invokeRefresh()
{
    QMetaObject::invokeMethod(this, &ReportTemplateWidget::doRefresh, Qt::QueuedConnection);
}

// A button that is released sends the signal too, and only the one pressed may set the period. A
// moving report covers today, any other covers yesterday, the last complete day.
void ReportTemplateWidget::toggleDagButton(bool b)
{
    if (!b)
        return;
    m_ui->startDate->setEnabled(false);
    const QDate day = m_movingReport ? today() : today().addDays(-1);
    setPeriodDates(QDateTime(day, templateDayStart), QDateTime(day, templateDayEnd));
    invokeRefresh();
}

void ReportTemplateWidget::toggleWeekButton(bool b)
{
    if (!b)
        return;
    m_ui->startDate->setEnabled(false);
    const QDate now = today();
    if (m_movingReport) {
        // On a Monday the week is the one just completed.
        int back = now.dayOfWeek() - 1;
        if (back == 0)
            back = daysPerWeek;
        const QDate monday = now.addDays(-back);
        setPeriodDates(QDateTime(monday, templateDayStart),
                       QDateTime(monday.addDays(daysBeforeYesterdayInWeek), templateDayEnd));
    } else {
        // Seven complete days that end yesterday: on 14 March 2024 the period runs from 7 to 13
        // March.
        const QDate yesterday = now.addDays(-1);
        setPeriodDates(QDateTime(yesterday.addDays(-daysBeforeYesterdayInWeek), templateDayStart),
                       QDateTime(yesterday, templateDayEnd));
    }
    invokeRefresh();
}

void ReportTemplateWidget::toggleMaandButton(bool b)
{
    if (!b)
        return;
    m_ui->startDate->setEnabled(false);
    const QDate now = today();
    if (m_movingReport) {
        // A moving month is the whole calendar month, including the days still to come.
        setPeriodDates(QDateTime(QDate(now.year(), now.month(), 1), templateDayStart),
                       QDateTime(QDate(now.year(), now.month(), now.daysInMonth()), templateDayEnd));
    } else {
        const QDate yesterday = now.addDays(-1);
        setPeriodDates(QDateTime(yesterday.addDays(-yesterday.daysInMonth()), templateDayStart),
                       QDateTime(yesterday, templateDayEnd));
    }
    invokeRefresh();
}

void ReportTemplateWidget::toggleJaarButton(bool b)
{
    if (!b)
        return;
    m_ui->startDate->setEnabled(false);
    const QDate now = today();
    if (m_movingReport) {
        setPeriodDates(QDateTime(QDate(now.year(), 1, 1), templateDayStart),
                       QDateTime(QDate(now.year(), 12, 31), templateDayEnd));
    } else {
        const QDate yesterday = now.addDays(-1);
        // A leap year needs one more step to reach the same span: 365 days back from 31 December
        // 2024 is 1 January 2024. The year that counts is that of yesterday, which on 1 January is
        // the old year.
        const int back = QDate::isLeapYear(yesterday.year()) ? yearBackDays + 1 : yearBackDays;
        setPeriodDates(QDateTime(yesterday.addDays(-back), templateDayStart),
                       QDateTime(yesterday, templateDayEnd));
    }
    invokeRefresh();
}

// Keeps the dates as they are and opens the start date for editing; the other period buttons lock
// it.
void ReportTemplateWidget::toggleFreeDateButton(bool b)
{
    if (!b)
        return;
    m_ui->startDate->setEnabled(true);
    invokeRefresh();
}

// In day mode the start follows the end, so picking another end date moves the whole day. setDate
// leaves the time of day alone, and the start stays at midnight.
void ReportTemplateWidget::endDateChanged(const QDate &date)
{
    if (!m_ui->dayButton->isChecked())
        return;
    const QSignalBlocker blocker(m_ui->startDate);
    m_ui->startDate->setDate(date);
}

void ReportTemplateWidget::advancedClicked(bool b)
{
    m_ui->settingsBox->setVisible(b);
}

// Zoom and print.

void ReportTemplateWidget::zoomIn()
{
    m_zoomFactor += templateZoomStep;
    applyZoom();
}

void ReportTemplateWidget::zoomOut()
{
    if (m_zoomFactor > templateZoomFloor)
        m_zoomFactor -= templateZoomStep;
    applyZoom();
}

void ReportTemplateWidget::zoomReset()
{
    m_zoomFactor = 1.0;
    applyZoom();
}

void ReportTemplateWidget::applyZoom()
{
    // A view made later takes the factor over.
    if (m_webView)
        m_webView->setZoomFactor(m_zoomFactor);
}

void ReportTemplateWidget::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageMargins(QMarginsF(10.01, 4.239, 4.239, 4.239), QPageLayout::Millimeter);
    QPrintPreviewDialog preview(&printer);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &ReportTemplateWidget::doPrint);
    // The preview asks for its pages through paintRequested while exec runs, so doPrint must be
    // connected before this.
    Prompter::instance().exec(preview);
}

void ReportTemplateWidget::doPrint(QPrinter *qp)
{
    // The engine lays the page out for the paper itself; the preview waits for its pages.
    QEventLoop loop;
    bool finished = false;
    // The callback refers to local variables, which holds because this method does not return
    // before the callback has run.
    webView()->print(qp, [&loop, &finished](bool ok) {
        if (!ok)
            qCWarning(lcReports) << "the report page was not printed";
        finished = true;
        loop.quit();
    });
    // The callback may already have run inside print(). Its quit() then came before the loop
    // started and has no effect, so entering the loop would wait for ever.
    if (!finished)
        loop.exec();
}

void ReportTemplateWidget::doNOTSaveTrend()
{
    // deleteLater leaves the dialog in place until control is back in the event loop, so this can
    // be called from one of the dialog's own signals.
    if (m_saveDialog)
        m_saveDialog->deleteLater();
    m_saveDialog = nullptr;
}

// Answers 150 and 199.

QString ReportTemplateWidget::readPayload(qint16 compression, const QByteArray &payload) const
{
    // Latin-1 turns each byte into one character, so the conversion cannot fail on any content.
    return QString::fromLatin1(wire::unpackPayload(compression, payload));
}

void ReportTemplateWidget::responseStationReportTypeList(qint16 iCompressie,
                                                         const QByteArray &stationReportList)
{
    if (!m_store)
        return;
    const ReportCatalogue::Layouts layouts =
        ReportCatalogue::readLayoutList(readPayload(iCompressie, stationReportList));
    // Clearing the combo and adding the blank entry both send the index signal, but with an empty
    // text, so sstReportLayoutSelected returns and the station list keeps its entries.
    m_ui->cbSSTReportLayout->clear();
    m_ui->cbSSTReportLayout->addItem(QString());
    m_ui->cbRegionReportLayout->clear();
    m_ui->cbRegionReportLayout->addItem(QString());
    const QIcon icon(QStringLiteral(":/reportitem"));
    // The file name goes in as the entry's data, where layoutFileName finds it for the request;
    // the text is for display and for the match in restorePendingSelection.
    const auto fill = [&icon](QComboBox *combo, const QVector<ReportCatalogue::Layout> &items) {
        for (const ReportCatalogue::Layout &layout : items)
            combo->addItem(icon, layout.text, layout.fileName);
    };
    fill(m_ui->cbSSTReportLayout, layouts.predefined);
    fill(m_ui->cbMSFTReportLayout, layouts.multiStation);
    fill(m_ui->cbRegionReportLayout, layouts.region);
    fill(m_ui->cbMSMTReportLayout, layouts.freeSelection);
    m_templatesLoaded = true;
    commandReportError(1, tr("Report templates loaded"));
    // A configuration that was put aside is applied only now, when the combos hold the layouts it
    // can refer to.
    if (!m_deferredConfigurationName.isEmpty()) {
        // Copies: the answer clears the deferred members before it reads its arguments.
        const QString name = m_deferredConfigurationName;
        const QByteArray data = m_deferredConfigurationData;
        responseReportConfiguration(name, m_deferredConfigurationCompression, data);
    }
}

void ReportTemplateWidget::responseStationTemplates(qint16 iCompressie,
                                                    const QByteArray &stationTemplates)
{
    if (!m_store)
        return;
    m_catalogue.readStationTemplates(readPayload(iCompressie, stationTemplates));
}

// Status, refresh and the report answer.

void ReportTemplateWidget::commandReportError(qint16 errorCode, const QString &errorMessage)
{
    // Only the sign of the code counts: negative is an error, 0 is work in progress and above 0 is
    // success.
    const QString icon = errorCode < 0    ? QStringLiteral(":/error")
                         : errorCode == 0 ? QStringLiteral(":/info")
                                          : QStringLiteral(":/ok");
    m_ui->lastStatusIcon->setPixmap(QPixmap(icon).scaledToWidth(templateStatusIconWidth));
    // A pixmap does not tell which file it came from, so the name is kept beside it and can be
    // read back.
    m_ui->lastStatusIcon->setProperty("statusIcon", icon);
    m_ui->lastStatus->setText(errorMessage.left(statusLength));
}

void ReportTemplateWidget::sendReportRequest(const QString &parameters)
{
    // The text is captured by copy, so the request does not depend on the caller's string still
    // existing when it is sent.
    queueRequest([parameters](TcpClient *client, qint16 reference) {
        client->RequestReport(reference, parameters);
    });
}

// Builds the request from the current tab. When a layout or selection is missing nothing is sent,
// and both the status line and a message box say so.
void ReportTemplateWidget::doRefresh()
{
    QString parameters;
    if (buildReportParameters(parameters)) {
        commandReportError(0, tr("Requesting report ...."));
        sendReportRequest(parameters);
        return;
    }
    commandReportError(-1, tr("Make a selection first"));
    QMyMessageBox::critical(this, tr("Vistrel"), tr("Make a selection first"));
}

void ReportTemplateWidget::responseReport(const QString &fileName, qint16 iCompressie,
                                          const QByteArray &reportData)
{
    if (!m_store)
        return;
    QByteArray bytes = wire::unpackPayload(iCompressie, reportData);
    // The page ends at the first zero byte; whatever follows it is dropped before the text goes to
    // the view. Data without a zero byte is used whole.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // Every report opens at normal size. The member is reset first because webView() gives it to a
    // view it has just made; an existing view needs the explicit call. After this line m_webView
    // is certain to be set.
    m_zoomFactor = 1.0;
    webView()->setZoomFactor(1.0);
    m_webView->setHtml(QString::fromLatin1(bytes), QUrl());
    commandReportError(1, tr("Report loaded"));
    // A name is pending when the report was asked for through loadReport. A report from doRefresh
    // came from the form itself, which then needs no change.
    if (!m_pendingReportName.isEmpty())
        restorePendingSelection(fileName);
}

// Sets layout, station and period to those of the report just shown, without asking for it again.
// If the file name cannot be split or no layout matches, the tab and station stay as they are, but
// the period is still restored.
void ReportTemplateWidget::restorePendingSelection(const QString &fileName)
{
    if (!m_pendingStation.isEmpty()) {
        const int dot = fileName.indexOf(QLatin1Char('.'));
        // Cuts at the first dot, so "day.x.html" gives "day". A name that begins with a dot is
        // kept whole, as nothing would be left of it.
        const QString name = dot >= 1 ? fileName.left(dot) : fileName;
        QString prefix, title, kind, language, number;
        if (ReportCatalogue::classifyTemplateName(name, prefix, title, kind, language, number)) {
            QComboBox *combo = m_ui->cbSSTReportLayout;
            int found = -1;
            for (int i = 0; i < combo->count() && found < 0; ++i) {
                // The combo shows a title alone or with its prefix in brackets: the title Day with
                // the prefix AB is found as "Day (AB)". The first match ends the search.
                const QString text = combo->itemText(i);
                if ((prefix.isEmpty() && text == title) ||
                    text == title + QStringLiteral(" (") + prefix + QLatin1Char(')'))
                    found = i;
            }
            if (found >= 0) {
                m_ui->tabWidget->setCurrentIndex(Predefined);
                {
                    // The signal is blocked and the slot called by hand below, so the station list
                    // is filled exactly once. The signal alone would not do: it is not sent when
                    // the layout is already the current one.
                    const QSignalBlocker blocker(combo);
                    combo->setCurrentIndex(found);
                }
                sstReportLayoutSelected(found);
                const int station = m_pendingStation.toInt();
                for (int i = 0; i < m_ui->lbSSTStations->count(); ++i) {
                    QListWidgetItem *entry = m_ui->lbSSTStations->item(i);
                    if (entry->data(Qt::UserRole).toInt() == station)
                        entry->setSelected(true);
                }
            }
        }
    }
    const QString stampFormat = QStringLiteral("yyyyMMddhhmmss");
    constexpr int shortestStamp = 14;
    // A stamp that is too short or does not form a valid time leaves the date on the form as it
    // was.
    if (m_pendingStart.size() >= shortestStamp) {
        const QDateTime start = QDateTime::fromString(m_pendingStart, stampFormat);
        if (start.isValid()) {
            // Blocked so that taking over the period does not set off the handlers of a change
            // made by the operator.
            const QSignalBlocker blocker(m_ui->startDate);
            m_ui->startDate->setDateTime(start);
        }
    }
    if (m_pendingEnd.size() >= shortestStamp) {
        QDateTime end = QDateTime::fromString(m_pendingEnd, stampFormat);
        if (end.isValid()) {
            // A report of whole days ends at the last second of its last day.
            end.setTime(templateDayEnd);
            const QSignalBlocker blocker(m_ui->endDate);
            m_ui->endDate->setDateTime(end);
        }
    }
    for (QPushButton *button :
         {m_ui->dayButton, m_ui->yearButton, m_ui->monthButton, m_ui->weekButton}) {
        // Without the blocker the day button would run toggleDagButton, which overwrites the
        // period just restored and queues another request.
        const QSignalBlocker blocker(button);
        button->setChecked(button == m_ui->dayButton);
    }
    // Cleared so that the next report leaves the operator's choices on the form alone. The name is
    // what responseReport tests.
    m_pendingReportName.clear();
    m_pendingStation.clear();
    m_pendingStart.clear();
    m_pendingEnd.clear();
}

// Exports.

void ReportTemplateWidget::exportReport()
{
    const QString fileName = Prompter::instance().saveFileName(
        this, tr("Export Report"), QStringLiteral("."),
        tr("Report files (*.pdf)") + QStringLiteral(";;") + tr("CSV files (*.csv)"));
    if (fileName.isEmpty())
        return;
    // Any name that does not end in csv is exported as PDF. That path prints the page in the view,
    // while CSV is a new request built from the current selection and may differ from the page
    // shown.
    if (!fileName.endsWith(QLatin1String("csv"), Qt::CaseInsensitive)) {
        exportPdf(fileName);
        return;
    }
    QString parameters;
    if (!buildReportParameters(parameters)) {
        commandReportError(-1, tr("Error composing csv request ...."));
        QMyMessageBox::critical(this, tr("Vistrel"), tr("Make a selection first"));
        return;
    }
    // Tested before the file name is kept, so no export is left waiting for an answer when there
    // is no link to ask.
    if (!m_registration.client())
        return;
    // The answer is written to this file only, whatever name it carries.
    m_pendingCsvFile = fileName;
    commandReportError(0, tr("Requesting csv ...."));
    // The file name comes first, followed by the same fields as a report request:
    // file|start|end|layout|selection.
    const QString request = fileName + QLatin1Char('|') + parameters;
    queueRequest([request](TcpClient *client, qint16 reference) {
        client->RequestReportCSV(reference, request);
    });
}

void ReportTemplateWidget::exportPdf(const QString &fileName)
{
    // The printer would write through a link to wherever it points.
    if (const QString refusal = filesave::linkRefusal(fileName); !refusal.isEmpty()) {
        commandReportError(-1, refusal);
        return;
    }
    // Printing can go on after this method returns. The callback holds a share of the printer and
    // so keeps it alive until the work is done.
    auto printer = std::make_shared<QPrinter>(QPrinter::ScreenResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(fileName);
    // The form may be closed while the page is being printed; the pointer then becomes null and
    // the callback leaves without touching it.
    QPointer<ReportTemplateWidget> window(this);
    webView()->print(printer.get(), [window, printer, fileName](bool ok) {
        if (!window)
            return;
        if (ok)
            window->commandReportError(1, tr("Report exported to %1").arg(fileName));
        else
            window->commandReportError(-1, tr("Error writing PDF file %1").arg(fileName));
    });
}

void ReportTemplateWidget::responseReportCSV(const QString &fileName, qint16 iCompressie,
                                             const QByteArray &reportData)
{
    if (!m_store)
        return;
    if (m_pendingCsvFile.isEmpty()) {
        qCWarning(lcReports) << "a CSV answer came without an export on its way; dropped";
        commandReportError(-1, tr("CSV data received that no export asked for"));
        return;
    }
    // The target is copied and the member cleared before the checks, so each export accepts one
    // answer, even a faulty one. A second answer is then dropped above.
    const QString target = m_pendingCsvFile;
    m_pendingCsvFile.clear();
    const QByteArray data = wire::unpackPayload(iCompressie, reportData);
    // The received name is only tested for a dot and is not used as a path. Nothing is written for
    // a name without one or for empty data, so an existing file at the target is left as it was.
    if (!fileName.contains(QLatin1Char('.'))) {
        commandReportError(-1, tr("Invalid filename received"));
        return;
    }
    if (data.isEmpty()) {
        commandReportError(-1, tr("Error in received CSV data"));
        return;
    }
    QString problem;
    if (!filesave::write(target, data, filesave::Access::Shared, &problem)) {
        commandReportError(-1, tr("Error writing CSV file") + QStringLiteral(": ") + problem);
        return;
    }
    commandReportError(1, tr("CSV file received"));
}
