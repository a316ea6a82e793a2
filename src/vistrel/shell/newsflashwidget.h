// Copyright (c) Vistrel developers
#pragma once
#include "net/tcpclient.h"
#include "net/widgetregistration.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class NewsFlashWidget;
}
class DBMemory;
class WebView;

/// The news flash: an HTML page that the server hands out as a file, saved in the cache
/// folder "newsflash" and shown without scripts. The dialog asks the server for the current
/// one, or shows one that the server pushed.
class NewsFlashWidget : public QDialog
{
    Q_OBJECT
public:
    static constexpr char folderName[] = "newsflash";

    /// Shows "Waiting" and asks the server for the news flash.
    NewsFlashWidget(TcpClient *client, DBMemory *dataStore, QWidget *parent);
    /// Shows a news flash that the server pushed.
    NewsFlashWidget(TcpClient *client, DBMemory *dataStore, const QString &fileName,
                    qint16 iCompressie, const QByteArray &data, QWidget *parent);
    ~NewsFlashWidget() override;

    qint16 widgetRef() const;
    WebView *pageView() const { return m_pageView; }
    /// The name of the last news flash received.
    const QString &fileName() const { return m_fileName; }

public slots:
    /// Answer 360 for this dialog: saves the page and shows it when it is HTML.
    void ResponseNewsFlash(const QString &fileName, qint16 iCompressie, const QByteArray &qbaData);

private:
    std::unique_ptr<Ui::NewsFlashWidget> m_ui;
    WidgetRegistration m_registration;
    QPointer<DBMemory> m_dataStore;
    QString m_fileName;
    WebView *m_pageView;
};
