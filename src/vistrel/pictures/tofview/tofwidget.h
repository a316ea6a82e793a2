// Copyright (c) Vistrel developers
#pragma once
#include "host/iconsizehandle.h"
#include "pictures/common/picturewindow.h"

#include <QRectF>

class QHBoxLayout;
class QVBoxLayout;
class TofView;

/// The window of one TOF picture ("PUMP.TOF", or "PUMP.TOF#7" for station 7): it fetches the
/// picture and the files it names into the store's file cache, builds the view when all are
/// there, gives the picture's tags their first values and subscribes the rest, follows the
/// station's communication status (icon and connection state), blinks the picture, and at the
/// end releases exactly the tags it took, keeping their last values in the cache.
class tofWidget : public PictureWindow, public IconSizeHandle
{
    Q_OBJECT
    Q_INTERFACES(IconSizeHandle)
public:
    /// Blink period of the picture (milliseconds).
    static constexpr int blinkIntervalMs = 500;
    /// The layout settles once this long after loading (milliseconds).
    static constexpr int settleDelayMs = 1500;

    tofWidget(TcpClient *tcpClient, DBMemory *dataStore, int stationNumber,
              const QString &pictureName, bool useSmartTrend, QWidget *mainWindow, int iconSize,
              TofView *hostView = nullptr);
    ~tofWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QWidget *mainWindow() const { return m_owner; }
    TofView *view() const { return m_view; }
    /// The resource name of the connection icon shown on the tab; empty before any.
    QString connectionIcon() const { return m_connectionIcon; }
    /// Names of embedded sub-pictures; no caller embeds any, so the list stays empty.
    QStringList subPictures() const override { return m_subPictureNames; }
    void removeSubPicture(const QString &name) override;
    bool forgetSubPicture(const QString &name);

    /// The part files a picture names, in order of first appearance: tables, images and
    /// pages on the key lines that name files (metafiles asked as SVG), and the station's
    /// ini file ("DG007.INI") when a line reads its system tags and the station is above 0.
    static QStringList partFileList(const QByteArray &picture, int stationNumber);

    /// The text after "GRAPHMODULE " of the station graph: empty for none.
    QString graphName() const;
    /// The Options' icon size, kept for the station graph's tool bar.
    void setIconSize(const QSize &size) override { PictureWindow::setIconSize(size); }

public slots:
    void closeMe();
    void receiveFile(const QString &fileName, const QByteArray &Qb);
    void loadPicture3();
    void blinkObjects() override;
    void updateProgressBar(const QString &text, int percent);
    void myUpdate();
    void addToUpdateList(QRectF r);

protected:
    QWidget *pictureWidget() const override;

private:
    void createStationStatusObjects(int station);
    int statusValue() const;
    void updateConnectionIcon();
    void becomeSeparateWindow();
    /// The station tool bar (station layout) and the graph panel of a fresh load.
    void buildStationParts();
    void releasePictureTags();

    TofView *m_view = nullptr;
    TofView *m_hostView = nullptr;
    QHBoxLayout *m_pictureRow = nullptr;
    QVBoxLayout *m_columns = nullptr;
    QStringList m_subPictureNames;
    bool m_useSmartTrend = false;
    /// Every tag reference the parse took, one entry per reference.
    QStringList m_acquiredTags;
    QString m_connectionIcon;
};
