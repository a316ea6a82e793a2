// Copyright (c) Vistrel developers
#pragma once
#include "net/tcpclient.h"
#include "net/widgetregistration.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class LumaDataWidget;
}
class DBMemory;
class WebView;

/// The documentation of one station as the server keeps it: the station's information page
/// on the left, and on the right a tool box whose pages group the station's documents as
/// buttons. A button fetches its document from the server, which is saved in the cache folder
/// "lumadata" and opened on the desktop when the operator agrees. Only what the window asked
/// for is written: the station page under its own name, and one document per button click.
class LumaDataWidget : public QWidget
{
    Q_OBJECT
public:
    /// The cache folder of the station pages and documents.
    static constexpr char folderName[] = "lumadata";

    /// Asks the server for the station's page and document list when `stationNumber` is above
    /// 0; a page that the data store's file map holds already is shown from there.
    LumaDataWidget(TcpClient *client, DBMemory *dataStore, int stationNumber, QWidget *mainWindow,
                   int iconSize);
    ~LumaDataWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    qint16 widgetRef() const;
    WebView *pageView() const { return m_pageView; }
    int iconSize() const { return m_iconSize; }
    /// "BG" and the station number in at least three digits, ".html".
    static QString stationPageName(int stationNumber);

public slots:
    void setIconSize(const QSize &iconSize);
    /// A file from the server (answer 131): the station page while the window waits for it,
    /// saved under the page's name and shown; any other file is dropped.
    void addFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba);
    /// The document list (answer 154): records split by ";", each a group, then caption and
    /// id pairs split by "|".
    void responseLumaDataInfo(qint16 iCompressie, const QByteArray &qbLumaDataInfo);
    /// A document (answer 156), saved and offered for opening when it answers a click of the
    /// operator's; dropped otherwise.
    void responseLumaDataFile(const QString &fileName, qint16 iCompressie,
                              const QByteArray &qbLumaDataFile);
    /// Asks the server for the document with that id.
    void LumadataDocClicked(const QString &text);

private:
    void addDocumentPage(const QString &record);
    void showPage(const QString &path);

    std::unique_ptr<Ui::LumaDataWidget> m_ui;
    QPointer<DBMemory> m_dataStore;
    int m_stationNumber;
    WidgetRegistration m_registration;
    int m_iconSize;
    WebView *m_pageView;
    bool m_pageAsked = false;
    /// Document requests whose answers have not come yet; the answers name no id, so each
    /// answer takes one.
    int m_documentsAsked = 0;
};
