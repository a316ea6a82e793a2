// Copyright (c) Vistrel developers
#pragma once
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "shell/downloadprogress.h"
#include "web/webview.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

class DBMemory;
class QBoxLayout;
class QPushButton;
class WebDownload;
struct DisplaySettings;

/// The base of the windows that show a page of an outside service. It makes the web view,
/// builds the page address anew at every refresh from the current settings and the logged-on
/// user's credentials for the service, takes in the documents that a page hands out, and
/// zooms, prints and exports the page for the windows that offer it.
///
/// Credentials go into an address only over https, and into the addresses of popups only for
/// the service's own host.
class WebPageWindow : public QWidget
{
    Q_OBJECT
public:
    ~WebPageWindow() override;

    /// The reference the server link gave; 0 without a server link.
    qint16 widgetRef() const;
    WebView *pageView() const { return m_pageView; }
    qreal zoomFactor() const { return m_zoomFactor; }
    /// Progress reports since the current download started.
    int progressCount() const { return m_progress.count(); }
    /// The folder below the cache location that receives the documents of the page.
    QString attachmentFolder() const;
    /// The icon size of the module windows in pixels, as last set; 0 the default.
    int iconSize() const { return m_iconSize; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    /// The main window's icon size changed: the window's sized buttons take it, 32 × 32 for a
    /// width of 0 or less.
    void setIconSize(const QSize &size);
    /// Builds the address anew and loads it; an address that cannot be built shows a note.
    void doRefresh();
    // The zoom stays within the range the view can show; a refresh keeps it.
    void zoomIn();
    void zoomOut();
    void zoomReset();
    void print();
    /// Writes the page as a PDF file that the operator names.
    void exportReport();

protected:
    struct Setup
    {
        /// Folder below the cache location for the documents of the page.
        const char *attachmentFolder;
        WebView::Options view;
        /// Caption and filter of the PDF export question, in the window's own context.
        const char *exportCaption = nullptr;
        const char *exportFilter = nullptr;
        /// A window without a button column asks for little room in its sub-window.
        bool compact = false;
    };
    /// The buttons of a window's column; a window passes those it has.
    struct Buttons
    {
        QPushButton *refresh = nullptr;
        QPushButton *zoomReset = nullptr;
        QPushButton *zoomIn = nullptr;
        QPushButton *zoomOut = nullptr;
        QPushButton *exportPdf = nullptr;
        QPushButton *print = nullptr;
    };
    static constexpr qreal zoomStep = 0.1;

    WebPageWindow(const Setup &setup, TcpClient *client, DBMemory *dataStore,
                  const DisplaySettings *settings, QWidget *mainWindow, int iconSize);

    /// The page address from the settings in force; an empty address when the setting that
    /// it needs is empty. Runs at every refresh.
    virtual QUrl pageAddress() = 0;

    /// Places the view first in `layout` and asks for the first load once the window stands.
    void placeView(QBoxLayout *layout);
    DBMemory *dataStore() const { return m_dataStore; }
    const DisplaySettings *settings() const { return m_settings; }

    /// The address the setting holds, as typed ("portal.example" reads as a web address).
    static QUrl serviceAddress(const QString &setting);
    /// `base` with "/" and `page` added to its path.
    static QUrl withPage(const QUrl &base, const QString &page);
    /// The log-in items of the digital-maintenance service: user name and password digest of
    /// the logged-on user, "lumadata=true" for the portal pages, then the source.
    QUrlQuery loginQuery(bool lumaData) const;
    /// `address` with the items after its own query, when it is reached over https; without
    /// them (and a warning in the log) otherwise.
    static QUrl withCredentials(const QUrl &address, const QUrlQuery &items);

    /// Connects the buttons to the slots of the same purpose.
    void connectButtons(const Buttons &buttons);
    /// The buttons that follow the icon size; they take it at once when it is above 0.
    void setSizedButtons(const QList<QPushButton *> &buttons);

private:
    void zoomBy(qreal step);
    void takeDownload(WebDownload *download);
    void showProgress(int percent);
    void saveDocument(const QString &name, const QByteArray &data);

    WidgetRegistration m_registration;
    DBMemory *m_dataStore;
    const DisplaySettings *m_settings;
    QPointer<QWidget> m_mainWindow;
    Setup m_setup;
    WebView *m_pageView;
    qreal m_zoomFactor = 1.0;
    int m_iconSize;
    QList<QPushButton *> m_sizedButtons;
    DownloadProgress m_progress;
};
