// Copyright (c) Vistrel developers
#pragma once
#include "host/pictureobjectowner.h"

#include <QGraphicsView>
#include <QList>
#include <QRectF>
#include <QStringList>

class DBMemory;
class QGraphicsScene;
class tofGroup;
class tofObject;
class TofParser;

/// The graphics view of one TOF picture: it owns the scene the parser fills, keeps the
/// picture's own settings (extent, window mode, location, open and close actions), fits the
/// picture into the widget, repaints what the store and the blink ask for, and passes the
/// requests of the objects' click actions on to the main window after its own checks.
class TofView : public QGraphicsView, public PictureObjectOwner
{
    Q_OBJECT
    Q_INTERFACES(PictureObjectOwner)
public:
    /// `serverLink` is handed to graph objects; `window` is the picture window (the parent).
    TofView(QObject *serverLink, DBMemory *dataStore, QWidget *window);
    ~TofView() override;

    /// Reads a picture file into objects in the scene (added to what is there). Expressions
    /// are completed for the station (three digits at least) and the picture `name`; every tag
    /// they name goes to `tags` (duplicates included: one entry per reference taken), and with
    /// `registerTags` each object is registered with the store for its tags.
    void parseTof(const QByteArray &data, const QString &name, int stationNumber, QStringList *tags,
                  bool registerTags);
    /// Doubles each single "=" of an expression, the comparison of picture files; "<=", ">=",
    /// "!=" and "==" are comparisons already and stay.
    static QString convertEquals(const QString &expression);
    /// The header object's extent and fill colour become the scene's rectangle and background.
    void applyPictureHeader(const tofObject *header);
    /// Copies of the scene's objects, bottom to top, in a new group of the picture's size that
    /// the caller owns; with `reset` each copy starts from its static state.
    tofGroup *groupItems(bool reset);
    void runOpenActions();
    void runCloseActions();

    QRect pictureRect() const;
    void setPictureRect(int left, int top, int right, int bottom);
    QString locationText() const { return m_locationText; }
    int locationNumber() const { return m_locationNumber; }
    int windowMode() const { return m_windowMode; }
    QString pictureName() const { return m_pictureName; }
    QStringList openActions() const { return m_openActions; }
    QStringList closeActions() const { return m_closeActions; }
    bool keepAspect() const { return m_keepAspect; }
    void setKeepAspect(bool keep) { m_keepAspect = keep; }
    QGraphicsScene *pictureScene() const { return m_scene; }
    DBMemory *dataStore() const { return m_dataStore; }
    QObject *serverLink() const { return m_serverLink; }
    QWidget *pictureWindow() const { return m_window; }

    /// Reads a cached file as Latin-1 text; false when the cache lacks it.
    bool readTextFile(const QString &name, QString *text) const override;
    /// Asks the picture window to forget a sub-picture; false without one or when unknown.
    bool forgetOpenedPicture(const QString &name);

public slots:
    void setActiveConnection(qint16 iNewState);
    void evaluateObjects();
    void addToUpdateList(QRectF r);
    void BlinkObjects();
    void sendSetpoint(const QString &tagRef, const QString &valueToBeParsed,
                      const QString &condition, const QString &ackText, const QString &min,
                      const QString &max) override;
    void closeTofWidget(const QString &toClose) override;
    void openTofWidget(const QString &toOpen) override;
    void processMenuItem(const QString &action) override;
    void openSubTofWidget(const QString &toOpen) override;
    void askvalSetpoint(const QString &sendTo, const QString &formulaToAppend) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TofParser;
    /// The main window of the picture window, or null (mini pictures have none).
    QObject *mainWindow() const;
    /// The top-level picture objects of the scene.
    QList<tofObject *> topObjects() const;
    /// Runs actions through a scratch object owned by this view.
    void runActions(const QStringList &actionList, bool direct);

    QGraphicsScene *m_scene = nullptr;
    float m_sceneX = 0;
    float m_sceneWidth = 1280;
    float m_sceneY = 0;
    float m_sceneHeight = 1024;
    bool m_keepAspect = true;
    QList<QRectF> m_updateRects;
    QString m_pictureName;
    QString m_locationText;
    int m_windowMode = 0;
    int m_locationNumber = 0;
    DBMemory *m_dataStore = nullptr;
    QObject *m_serverLink = nullptr;
    QStringList m_openActions;
    QStringList m_closeActions;
    QWidget *m_window = nullptr;
};
